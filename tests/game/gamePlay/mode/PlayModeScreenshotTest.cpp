// Each of the eight modes mid-level at 540 x 960, a group just cleared and its explosions under
// way, left in build/<preset>/screens for people to look at (play_<mode>_540x960.png).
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

using namespace playtest;

namespace {

class PlayModeShots : public PlayTest {
protected:
    // Taps cells from the bottom middle upwards until one clears a group; true when one did.
    bool clearAGroup() {
        const int before = mode->score();
        for (int k = 0; k < 10; ++k)
            for (int c = 7; c <= 10; ++c) {
                tapCell(fromBottom(k), c);
                frame();
                if (mode->score() > before) return true;
            }
        return false;
    }
    void shoot(const std::string& name, int framesBefore) {
        mode->score(1240);
        frame(framesBefore);
        ASSERT_TRUE(clearAGroup());
        frame(2);
        const std::string path = testsupport::screensDir() + "/play_" + name + "_540x960.png";
        auto picture = platform::BitmapData::create(540, 960, false, 0xFF000000);
        picture->draw(screen->runtime().stage(), {}, true);
        EXPECT_EQ(cairo_surface_write_to_png(picture->surface(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_TRUE(host->reports.empty());
    }
};

} // namespace

TEST_F(PlayModeShots, Classic) {
    start<PlayingModeClassic>(TypeGameModes::CLASSIC);
    shoot("classic", 1);
}
TEST_F(PlayModeShots, Puzzle) {
    start<PlayingModePuzzle>(TypeGameModes::PUZZLE);
    shoot("puzzle", 1);
}
TEST_F(PlayModeShots, Action) {
    start<PlayingModeAction>(TypeGameModes::ACTION);
    shoot("action", 30);
}
TEST_F(PlayModeShots, ActionPlus) {
    start<PlayingModeActionPlus>(TypeGameModes::ACTION_PLUS);
    shoot("actionPlus", 30);
}
TEST_F(PlayModeShots, Quest) {
    start<PlayingModeQuest>(TypeGameModes::QUEST);
    shoot("quest", 1);
}
TEST_F(PlayModeShots, Chaos) {
    start<PlayingModeChaos>(TypeGameModes::CHAOS);
    shoot("chaos", 100);
}
TEST_F(PlayModeShots, LineUp) {
    start<PlayingModeLineUp>(TypeGameModes::LINE_UP);
    shoot("lineUp", 60);
}
TEST_F(PlayModeShots, Arcade) {
    start<PlayingModeArcade>(TypeGameModes::ARCADE);
    shoot("arcade", 20);
}
