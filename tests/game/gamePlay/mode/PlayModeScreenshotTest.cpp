// Each of the eight modes mid-level at 540 x 960 and 720 x 1280, a group just cleared and its
// explosions under way, left in build/<preset>/screens for people to look at (play_<mode>_<size>.png).
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "game/gamePlay/mode/PlayingModeAction.hpp"
#include "game/gamePlay/mode/PlayingModeActionPlus.hpp"
#include "game/gamePlay/mode/PlayingModeArcade.hpp"
#include "game/gamePlay/mode/PlayingModeChaos.hpp"
#include "game/gamePlay/mode/PlayingModeClassic.hpp"
#include "game/gamePlay/mode/PlayingModeLineUp.hpp"
#include "game/gamePlay/mode/PlayingModePuzzle.hpp"
#include "game/gamePlay/mode/PlayingModeQuest.hpp"
#include "platform/display/BitmapData.hpp"

#include <cairo.h>

using namespace game;

using namespace playtest;

namespace {

// One picture to take. framesBefore is run before the first tap; width and height are filled in by
// shots for the two sizes.
struct Shot {
    const char* name;
    int modeId;
    int framesBefore;
    int width, height;
};

class PlayModeShots : public PlayTest, public ::testing::WithParamInterface<Shot> {
protected:
    // The parameter is already available in the constructor, so the screen that SetUp builds has
    // the size of the shot.
    PlayModeShots() : PlayTest(GetParam().width, GetParam().height) {}

    void begin() {
        // start is a template on the mode's class, so the id known at run time has to be turned
        // into a type here. Arcade is handled by default, as is an unknown id.
        switch (GetParam().modeId) {
        case TypeGameModes::CLASSIC: start<PlayingModeClassic>(TypeGameModes::CLASSIC); break;
        case TypeGameModes::PUZZLE: start<PlayingModePuzzle>(TypeGameModes::PUZZLE); break;
        case TypeGameModes::ACTION: start<PlayingModeAction>(TypeGameModes::ACTION); break;
        case TypeGameModes::ACTION_PLUS: start<PlayingModeActionPlus>(TypeGameModes::ACTION_PLUS); break;
        case TypeGameModes::QUEST: start<PlayingModeQuest>(TypeGameModes::QUEST); break;
        case TypeGameModes::CHAOS: start<PlayingModeChaos>(TypeGameModes::CHAOS); break;
        case TypeGameModes::LINE_UP: start<PlayingModeLineUp>(TypeGameModes::LINE_UP); break;
        default: start<PlayingModeArcade>(TypeGameModes::ARCADE); break;
        }
    }
    // Taps cells from the bottom middle upwards until one clears a group; true when one did.
    bool clearAGroup() {
        const int before = mode->score();
        // At most 10 rows * 4 columns = 40 taps, with one frame after each because a tap is
        // carried out only in the next frame. Stopping at the first gain in score leaves the
        // explosions at their start.
        for (int k = 0; k < 10; ++k)
            for (int c = 7; c <= 10; ++c) {
                tapCell(fromBottom(k), c);
                frame();
                if (mode->score() > before) return true;
            }
        return false;
    }
};

std::vector<Shot> shots() {
    std::vector<Shot> out;
    // The inner loop works on copies, so the sizes can be set freely: 2 sizes * 8 modes = 16
    // shots.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}})
        for (Shot s : {Shot{"classic", TypeGameModes::CLASSIC, 1, 0, 0}, Shot{"puzzle", TypeGameModes::PUZZLE, 1, 0, 0},
                       Shot{"action", TypeGameModes::ACTION, 30, 0, 0},
                       Shot{"actionPlus", TypeGameModes::ACTION_PLUS, 30, 0, 0},
                       Shot{"quest", TypeGameModes::QUEST, 1, 0, 0}, Shot{"chaos", TypeGameModes::CHAOS, 100, 0, 0},
                       Shot{"lineUp", TypeGameModes::LINE_UP, 60, 0, 0}, Shot{"arcade", TypeGameModes::ARCADE, 20, 0, 0}}) {
            s.width = w;
            s.height = h;
            out.push_back(s);
        }
    return out;
}

} // namespace

TEST_P(PlayModeShots, MidLevel) {
    begin();
    // Set before clearAGroup, which compares against the score at its start.
    mode->score(1240);
    frame(GetParam().framesBefore);
    ASSERT_TRUE(clearAGroup());
    frame(2);
    const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    const std::string path = testsupport::screensDir() + "/play_" + GetParam().name + "_" + size + ".png";
    // The bitmap starts as opaque black, so parts the stage leaves unpainted come out black in the
    // PNG.
    auto picture = platform::BitmapData::create(GetParam().width, GetParam().height, false, 0xFF000000);
    picture->draw(screen->runtime().stage(), {}, true);
    EXPECT_EQ(cairo_surface_write_to_png(picture->surface(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
    // A reported end would mean the picture shows a finished level.
    EXPECT_TRUE(host->reports.empty());
}

// Test names may hold only letters, digits and underscores and must be unique, which mode name
// plus size gives, as in classic_540x960.
INSTANTIATE_TEST_SUITE_P(EveryMode, PlayModeShots, ::testing::ValuesIn(shots()), [](const auto& info) {
    return std::string(info.param.name) + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});
