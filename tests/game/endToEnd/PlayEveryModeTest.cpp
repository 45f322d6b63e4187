// Every mode played on the real game, as a player plays it: from the main menu through the mode and
// level choice, the gate and the instructions, a level won by taps chosen from the board, the next
// one lost the mode's own way, the name entry and the high scores; then a new launch on the same
// files finds the table, the unlocked level and (for Arcade) the unlock kept.
#include "game/RealGame.hpp"
#include "game/endToEnd/BoardReader.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"

#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/gamePlay/mode/PlayingModeArcade.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "platform/system/Clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

using namespace game;

namespace {

using endtoend::Group;

// How a level is played: which group to tap (none: wait), and how much play time each frame adds
// beyond its own (the virtual clock runs a long wait in fewer frames).
struct Play {
    enum class Taps { Largest, LargestOfNeededColours, Smallest, Spoil, None } taps = Taps::Largest;
    double extraMsPerFrame = 0;
    int frameLimit = 3000;
};

struct ModeCase {
    const char* name;
    int mode;
    const char* button;
    bool levelChoice; // Classic goes straight to the gate
    Play win, lose;
    // What the board and the HUD show in the frame the level ends, won and lost.
    std::function<bool(AbstractGamePlayMode&)> wonShows, lostShows;
    std::function<void(DataLevel&)> tweak = {}; // empty: the real levels
};

// The number at the end of a HUD text ("Cubes Left: 12"); a large one when there is no field.
int hudNumber(const platform::TextFieldPtr& field) {
    if (!field) return 1 << 30;
    const auto& text = field->text();
    const auto space = text.find_last_of(' ');
    return std::atoi(text.c_str() + (space == std::string::npos ? 0 : space + 1));
}
bool hudSays(const platform::TextFieldPtr& field, const std::string& label) {
    return field && field->text().rfind(label, 0) == 0;
}
bool allColourGoalsMet(AbstractGamePlayMode& m) {
    if (m.tfCubes().empty()) return false;
    for (auto& field : m.tfCubes())
        if (hudNumber(field) != 0) return false;
    return true;
}
bool cubesLeftZero(AbstractGamePlayMode& m) {
    return hudSays(m.tfRight(), "Cubes Left: ") && hudNumber(m.tfRight()) == 0;
}
bool noGroupLeft(AbstractGamePlayMode& m) {
    return m.checkIfThereIsAnyBallInMatrix() && endtoend::cubesInGroups(endtoend::read(m)) == 0;
}
bool timeUp(AbstractGamePlayMode& m) { return hudSays(m.tfLeft(), "Time Left: ") && hudNumber(m.tfLeft()) <= 0; }
bool topRowTaken(AbstractGamePlayMode& m) { return m.checkIfThereIsAnyIdleBallInRow(1); }
int arcadeBar(AbstractGamePlayMode& m) {
    auto* arcade = dynamic_cast<PlayingModeArcade*>(&m);
    return arcade ? arcade->currentSourmeter() : -1;
}

std::ostream& operator<<(std::ostream& out, const ModeCase& c) { return out << c.name; }

const char* kPlayer = "Ann";

class PlayEveryMode : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        game = std::make_unique<gametest::RealGame>(testsupport::tempDir(std::string("endtoend-") + GetParam().name) +
                                                    "/data");
        ASSERT_TRUE(game->boot());
    }
    void TearDown() override { game.reset(); }

    void applyTweak() {
        const auto& c = GetParam();
        if (!c.tweak) return;
        playtest::setManager(c.mode, std::make_shared<playtest::TweakedLevels>(playtest::realManager(c.mode), c.tweak));
    }

    // The shares a player makes on the pop-up: the first tap logs in, the second shares.
    void unlockArcade() {
        ASSERT_TRUE(game->press("buttonArcade", 2));
        ASSERT_EQ(game->state(), "StateChooseModePlay");
        ASSERT_TRUE(game->press("btnFacebook", 3));
        if (!ManagerIAP::getInstance()->isUnlockArcade()) {
            ASSERT_TRUE(game->press("btnFacebook", 3));
        }
        ASSERT_TRUE(ManagerIAP::getInstance()->isUnlockArcade());
    }

    // Main menu to the playing screen of the mode's level `level`, past its instructions; a level
    // `locked` (when given) must not open on the way.
    void startLevel(int level, int locked = -1) {
        const auto& c = GetParam();
        ASSERT_EQ(game->state(), "StatePrincipalMenu");
        ASSERT_TRUE(game->press("buttonPlay", 2));
        ASSERT_EQ(game->state(), "StateChooseModePlay");
        if (c.mode == TypeGameModes::ARCADE && !ManagerIAP::getInstance()->isUnlockArcade()) unlockArcade();
        ASSERT_TRUE(game->press(c.button, 1));
        if (c.levelChoice) {
            ASSERT_EQ(game->state(), "StateChooseLevel");
            if (locked >= 0) {
                game->press(std::to_string(locked), 2);
                ASSERT_EQ(game->state(), "StateChooseLevel") << "level " << locked << " open";
            }
            ASSERT_TRUE(game->press(std::to_string(level), 1)) << "level " << level << " not open";
        }
        passGate();
        ASSERT_EQ(SettingsGamePlay::getInstance()->currentLevel(), level);
    }

    // Through the gate (the simulated ad networks close an ad at once) and the instructions.
    void passGate() {
        ASSERT_EQ(game->state(), "StateShowInterstitial");
        ASSERT_TRUE(game->until("StatePlayingGame", 5)) << game->state();
        ASSERT_TRUE(game->press("btnText00", 2)); // the instructions' Play
    }

    // The counter of a colour's goal as the HUD shows it; 1 where the level has none.
    static int counterShown(const AbstractGamePlayMode& mode, int colour) {
        const auto& fields = mode.tfCubes();
        if (colour < 0 || colour >= int(fields.size()) || !fields[std::size_t(colour)]) return 1;
        return std::atoi(fields[std::size_t(colour)]->text().c_str());
    }

    // The tap a player makes who plays so: the largest group (of a colour still wanted, where the
    // level counts colours), or, to lose, the group whose clearing leaves the fewest cubes in groups;
    // in Classic, with no group left, or to lose at once, a lone cube spends a magic hand.
    std::optional<Group> choose(const AbstractGamePlayMode& mode, Play::Taps taps) const {
        const auto board = endtoend::read(mode);
        const auto found = endtoend::groups(board);
        const bool classic = GetParam().mode == TypeGameModes::CLASSIC;
        const bool handsLeft = SettingsGamePlay::getInstance()->magicHands() > 0;
        auto lone = [&]() -> std::optional<Group> {
            for (auto& g : found)
                if (g.size == 1) return g;
            return std::nullopt;
        };
        std::optional<Group> pick;
        switch (taps) {
        case Play::Taps::Largest: pick = endtoend::best(found, [](const Group& g) { return g.size; }); break;
        case Play::Taps::LargestOfNeededColours:
            pick = endtoend::best(found, [&](const Group& g) {
                return counterShown(mode, g.colour) > 0 ? g.size : g.size / 100.0;
            });
            break;
        case Play::Taps::Smallest: pick = endtoend::best(found, [](const Group& g) { return -g.size; }); break;
        case Play::Taps::Spoil:
            if (classic && handsLeft) pick = lone();
            if (!pick) pick = endtoend::best(found, [&](const Group& g) {
                return -endtoend::cubesInGroups(endtoend::after(board, g)) - g.size / 100.0;
            });
            break;
        case Play::Taps::None: break;
        }
        if (!pick && classic && handsLeft) pick = lone();
        return pick;
    }

    // Plays the level on screen until it ends; the state that follows. `ended` tells whether the
    // board and the HUD showed what they must in the frame the level ended.
    std::string play(const Play& how, const std::function<bool(AbstractGamePlayMode&)>& shows, bool& ended) {
        ended = false;
        auto mode = playtest::modeOnStage();
        EXPECT_TRUE(mode);
        if (!mode) return game->state();
        for (int i = 0; i < how.frameLimit && game->state() == "StatePlayingGame"; ++i) {
            if (how.extraMsPerFrame > 0) platform::Clock::advanceVirtual(how.extraMsPerFrame);
            const bool idle = !mode->checkIfThereIsAnyBallMoving();
            if (how.taps != Play::Taps::None && (idle || GetParam().mode == TypeGameModes::CHAOS)) {
                if (auto pick = choose(*mode, how.taps)) {
                    auto p = endtoend::cellPoint(*mode, pick->row, pick->column);
                    game->driver().tap(p.x, p.y);
                }
            }
            game->frames(1);
            if (mode->hasEnded() && !ended) {
                ended = true;
                EXPECT_TRUE(shows(*mode)) << "the end of " << GetParam().name << " level "
                                          << SettingsGamePlay::getInstance()->currentLevel() + 1 << ":\n"
                                          << boardtest::picture(*mode);
            }
        }
        return game->state();
    }

    std::unique_ptr<gametest::RealGame> game;
};

TEST_P(PlayEveryMode, WinsALevelLosesTheNextAndKeepsWhatWasEarned) {
    const auto& c = GetParam();
    auto run = SettingsGamePlay::getInstance();
    applyTweak();

    // A won first level: the window says so and the next level opens.
    startLevel(0);
    bool ended = false;
    ASSERT_EQ(play(c.win, c.wonShows, ended), "StateLevelComplete");
    EXPECT_TRUE(ended);
    EXPECT_TRUE(game->shown("Level Complete"));
    EXPECT_TRUE(game->shown("Next"));
    const int wonScore = run->currentScore();
    EXPECT_GT(wonScore, 0);
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(c.mode), 1);

    // Next: the second level carries the score, and is lost.
    ASSERT_TRUE(game->press("btnText00", 1));
    passGate();
    ASSERT_EQ(run->currentLevel(), 1);
    {
        auto mode = playtest::modeOnStage();
        ASSERT_TRUE(mode);
        EXPECT_EQ(mode->score(), wonScore);
        ASSERT_TRUE(mode->tfScore());
        EXPECT_EQ(mode->tfScore()->text(), std::to_string(wonScore));
    }
    ASSERT_EQ(play(c.lose, c.lostShows, ended), "StateGameOver") << "level 2 of " << c.name << " not lost";
    EXPECT_TRUE(ended);
    const int finalScore = run->currentScore();
    EXPECT_GE(finalScore, wonScore);

    // The mode's first table: any score enters it, so the name is asked for.
    ASSERT_TRUE(game->until("StateEnterScore", 3));
    EXPECT_TRUE(game->shown("Game Over"));
    EXPECT_TRUE(game->shown("Enter your name:"));
    game->driver().type(kPlayer);
    game->driver().key(13);
    ASSERT_TRUE(game->until("StateHighScore", 3));
    EXPECT_TRUE(game->shown(kPlayer));
    EXPECT_TRUE(game->shown(std::to_string(finalScore)));
    ASSERT_TRUE(game->press("btnText00", 2));
    ASSERT_EQ(game->state(), "StatePrincipalMenu");

    // A new launch on the same files.
    ASSERT_TRUE(game->restart());
    applyTweak();
    auto table = ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(c.mode);
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table[0].name, kPlayer);
    EXPECT_EQ(table[0].score, finalScore);
    EXPECT_EQ(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(c.mode), 1);
    if (c.mode == TypeGameModes::ARCADE) {
        EXPECT_TRUE(ManagerIAP::getInstance()->isUnlockArcade());
    }

    // The high-score screen opens on Classic after a launch; its arrow steps to the mode played.
    ASSERT_TRUE(game->press("buttonHighScores", 2));
    ASSERT_EQ(game->state(), "StateHighScore");
    for (int i = 0; i < c.mode; ++i) ASSERT_TRUE(game->press("btn01"));
    EXPECT_TRUE(game->shown(c.name)); // the mode's label
    EXPECT_TRUE(game->shown(kPlayer));
    EXPECT_TRUE(game->shown(std::to_string(finalScore)));
    EXPECT_TRUE(game->shown("Empty"));
    ASSERT_TRUE(game->press("btnText00", 2));

    // A new run: the second level is open in the level choice (Classic has none: it starts at the
    // first), and the score starts again from 0.
    if (c.levelChoice)
        startLevel(1, 2);
    else
        startLevel(0);
    auto mode = playtest::modeOnStage();
    ASSERT_TRUE(mode && mode->tfScore());
    EXPECT_EQ(mode->dataLevel()->level, c.levelChoice ? 1 : 0);
    EXPECT_EQ(mode->tfScore()->text(), "0");
}

using T = Play::Taps;
const ModeCase kModes[] = {
    {"Classic", TypeGameModes::CLASSIC, "buttonClassic", false, {T::Largest}, {T::Spoil},
     [](AbstractGamePlayMode& m) { return !m.checkIfThereIsAnyBallInMatrix(); },
     [](AbstractGamePlayMode& m) { return noGroupLeft(m) && SettingsGamePlay::getInstance()->magicHands() == 0; }},
    // With three colours even a spoiling player reaches the second level's 180 cubes (of 225), so
    // that level asks for the goal of level 15, the last one with three colours: then it is lost
    // the real way, with no group left.
    {"Puzzle", TypeGameModes::PUZZLE, "buttonPuzzle", true, {T::Largest}, {T::Spoil}, cubesLeftZero,
     [](AbstractGamePlayMode& m) { return noGroupLeft(m) && hudNumber(m.tfRight()) > 0; },
     [](DataLevel& d) {
         if (d.level == 1) d.cantBallsToDestroy = LevelPuzzle().getDataLevel(14)->cantBallsToDestroy;
     }},
    {"Action", TypeGameModes::ACTION, "buttonAction", true, {T::Largest}, {T::None, 1000}, cubesLeftZero,
     [](AbstractGamePlayMode& m) { return timeUp(m) && hudNumber(m.tfRight()) > 0; }},
    {"ActionPlus", TypeGameModes::ACTION_PLUS, "buttonActionPlus", true, {T::LargestOfNeededColours},
     {T::None, 1000}, allColourGoalsMet, [](AbstractGamePlayMode& m) { return timeUp(m) && !allColourGoalsMet(m); }},
    {"Quest", TypeGameModes::QUEST, "buttonQuest", true, {T::Largest}, {T::Smallest}, cubesLeftZero,
     [](AbstractGamePlayMode& m) {
         return hudSays(m.tfLeft(), "Moves Left: 0") && hudNumber(m.tfRight()) > 0;
     }},
    {"Chaos", TypeGameModes::CHAOS, "buttonChaos", true, {T::LargestOfNeededColours}, {T::None}, allColourGoalsMet,
     [](AbstractGamePlayMode& m) { return topRowTaken(m) && !allColourGoalsMet(m); }},
    {"LineUp", TypeGameModes::LINE_UP, "buttonLineUp", true, {T::Largest}, {T::None, 1000}, cubesLeftZero,
     [](AbstractGamePlayMode& m) { return topRowTaken(m) && hudNumber(m.tfRight()) > 0; }},
    {"Arcade", TypeGameModes::ARCADE, "buttonArcade", true, {T::Largest}, {T::None},
     [](AbstractGamePlayMode& m) { return arcadeBar(m) == 10000; },
     [](AbstractGamePlayMode& m) { return arcadeBar(m) == 0; }},
};

INSTANTIATE_TEST_SUITE_P(Modes, PlayEveryMode, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
