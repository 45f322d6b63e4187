// However a level is lost, the name entry that follows has the keyboard: the field is focused when
// it opens, a press beside it leaves it focused, and what the player types goes into it.
#include "game/RealGame.hpp"
#include "game/endToEnd/BoardReader.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/states/StateEnterScore.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "platform/display/Stage.hpp"
#include "platform/system/Clock.hpp"
#include "platform/text/TextField.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace game;

namespace {

// One way to lose: the mode, what its level is made easier to lose with, and what the player does
// after Play until the level is over.
struct Loss {
    const char* name;
    int mode;
    std::function<void(DataLevel&)> tweak;
    std::function<void(gametest::RealGame&, AbstractGamePlayMode&)> play;
};

std::ostream& operator<<(std::ostream& out, const Loss& loss) { return out << loss.name; }

// A click as a hand makes it: down, held for a few frames, up.
void click(gametest::RealGame& game, platform::Point p) {
    game.driver().move(p.x, p.y);
    game.driver().press(p.x, p.y);
    game.frames(3);
    game.driver().release(p.x, p.y);
}

// Frames, each adding `extraMs` of play time beyond its own, while the level is on.
void waitOut(gametest::RealGame& game, double extraMs, int frameLimit = 2000) {
    for (int i = 0; i < frameLimit && game.state() == "StatePlayingGame"; ++i) {
        platform::Clock::advanceVirtual(extraMs);
        game.frames(1);
    }
}

class LostLevel : public ::testing::TestWithParam<Loss> {
protected:
    void SetUp() override {
        game = std::make_unique<gametest::RealGame>(testsupport::tempDir(std::string("lost-") + GetParam().name) +
                                                    "/data");
        ASSERT_TRUE(game->boot());
    }
    void TearDown() override { game.reset(); }

    platform::TextFieldPtr nameField() const {
        return std::dynamic_pointer_cast<platform::TextField>(game->driver().findVisible(StateEnterScore::TF_ENTER_TEXT));
    }
    std::unique_ptr<gametest::RealGame> game;
};

} // namespace

TEST_P(LostLevel, TheNameEntryHasTheKeyboardFromTheStart) {
    const Loss& loss = GetParam();
    playtest::setManager(loss.mode,
                         std::make_shared<playtest::TweakedLevels>(playtest::realManager(loss.mode), loss.tweak));
    auto run = SettingsGamePlay::getInstance();
    run->currentModeGame(loss.mode);
    run->currentLevel(0);
    run->currentScore(0);
    StateShowInterstitial::FIRST_TIME(true);
    game->main()->gameLoop()->changeState(StateShowInterstitial::stateClass());
    ASSERT_TRUE(game->until("StatePlayingGame"));
    ASSERT_TRUE(game->press("btnText00", 2)); // the instructions' Play
    {
        auto mode = playtest::modeOnStage();
        ASSERT_TRUE(mode);
        loss.play(*game, *mode);
    }
    ASSERT_TRUE(game->until("StateEnterScore", 600)) << game->state();
    auto field = nameField();
    ASSERT_TRUE(field);
    auto& stage = game->driver().stage();
    EXPECT_EQ(stage.focus(), field) << "focused as it opens";
    game->frames(2);
    EXPECT_EQ(stage.focus(), field) << "and still on the frames after";

    // A press on the window beside the field, as a hand still busy with the board makes it.
    auto label = game->driver().namedCentre("tf00");
    ASSERT_TRUE(label);
    click(*game, *label);
    EXPECT_EQ(stage.focus(), field) << "a press beside the field leaves it the keyboard";

    game->driver().type("Zoe");
    EXPECT_EQ(field->text(), "Zoe");
    game->driver().key(13);
    ASSERT_TRUE(game->until("StateHighScore", 3));
    EXPECT_TRUE(game->shown("Zoe"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryLoss, LostLevel,
    ::testing::Values(
        // Against the right wall, two cubes of a colour and no other pair: clearing them leaves no group.
        Loss{"NoGroupLeft", TypeGameModes::PUZZLE, nullptr,
             [](gametest::RealGame& game, AbstractGamePlayMode& mode) {
                 playtest::paintBoard(mode, {".........BBRYRY"});
                 game.frames(1);
                 click(game, endtoend::cellPoint(mode, mode.maxy() - 2, 10));
             }},
        Loss{"TimeOut", TypeGameModes::ACTION, [](DataLevel& d) { d.timeDownGameOver = 3000; },
             [](gametest::RealGame& game, AbstractGamePlayMode&) { waitOut(game, 500); }},
        // One move: the largest group spends it.
        Loss{"MovesOut", TypeGameModes::QUEST, [](DataLevel& d) { d.cantMoves = 1; },
             [](gametest::RealGame& game, AbstractGamePlayMode& mode) {
                 auto found = endtoend::groups(endtoend::read(mode));
                 auto group = endtoend::best(found, [](const endtoend::Group& g) { return g.size; });
                 ASSERT_TRUE(group);
                 click(game, endtoend::cellPoint(mode, group->row, group->column));
                 waitOut(game, 0);
             }},
        // Rows rise fast until a cube stands in the top row.
        Loss{"TopReached", TypeGameModes::LINE_UP, [](DataLevel& d) { d.cantTempAddRow = 200; },
             [](gametest::RealGame& game, AbstractGamePlayMode&) { waitOut(game, 200); }},
        // The bar drains empty in a few frames.
        Loss{"BarEmpty", TypeGameModes::ARCADE,
             [](DataLevel& d) {
                 d.startSourmeter = 300;
                 d.substractSourmeter = 100;
             },
             [](gametest::RealGame& game, AbstractGamePlayMode&) { waitOut(game, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });
