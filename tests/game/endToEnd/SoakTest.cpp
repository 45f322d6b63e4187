// The real game under a long run of random input: taps anywhere, taps on what is visible and tappable
// (buttons, and the cubes while a level runs), drags, the device Back key, Space, the arrows, Enter and
// typed text, with a random number of frames between. Under the sanitizers a run must end without a
// crash, a report or a leak, with every screen reached, no screen stuck, and stores that still parse
// and boot the game again.
//
// ctest runs a short run on a few seeds. scripts/soak.sh runs the long one by hand through this same
// test: TESSARIX_SOAK_SEED picks the one seed, TESSARIX_SOAK_ACTIONS the count, TESSARIX_SOAK_VERBOSE=1
// prints every action (for a replay of a failure, which names its seed and action).
#include "game/RealGame.hpp"

#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/gamePlay/mode/PlayTestSupport.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/states/StateChooseModePlay.hpp"
#include "platform/display/Event.hpp"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>

using namespace game;
#define TESSARIX_SOAK_DEATH_CALLBACK 1
#endif

namespace {

namespace fs = std::filesystem;
namespace key = platform::Keyboard;

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : fallback;
}

// The seeds ctest runs; the script sets one of its own.
std::vector<std::uint64_t> soakSeeds() {
    if (const long seed = envNumber("TESSARIX_SOAK_SEED", 0)) return {std::uint64_t(seed)};
    return {1, 2, 3};
}

// Where a sanitizer's report or a crash leaves the run: printed when the process dies.
struct Where {
    std::uint64_t seed = 0;
    long action = -1;
    char what[160] = {};
};
Where where;

#ifdef TESSARIX_SOAK_DEATH_CALLBACK
void printWhere() {
    if (where.action < 0) {
        // A leak found at exit, or a fault in the checks after the run.
        std::fprintf(stderr, "\nsoak: died after the run on seed %llu; replay: TESSARIX_SOAK_SEED=%llu\n",
                     (unsigned long long)where.seed, (unsigned long long)where.seed);
        return;
    }
    std::fprintf(stderr, "\nsoak: died on seed %llu at action %ld (%s); replay: TESSARIX_SOAK_SEED=%llu "
                         "TESSARIX_SOAK_ACTIONS=%ld\n",
                 (unsigned long long)where.seed, where.action, where.what, (unsigned long long)where.seed,
                 where.action + 1);
}
#endif

// The screens and windows a player can be on, as the soak tells them apart.
std::string screenOf(gametest::RealGame& game) {
    const std::string state = game.state();
    auto& driver = game.driver();
    if (state == "StateChooseModePlay" && driver.findVisible("btnFacebook")) return "arcade pop-up";
    if (state == "StatePlayingGame") {
        if (driver.isTextVisible("Resume")) return "pause";
        if (driver.findVisible("btnText00")) return "instructions window";
        return "playing";
    }
    static const std::map<std::string, std::string> names = {
        {"StateShowLogo", "logo"},
        {"StatePrincipalMenu", "menu"},
        {"StateChooseModePlay", "mode choice"},
        {"StateChooseLevel", "level choice"},
        {"StateShowInterstitial", "gate"},
        {"StateLevelComplete", "level complete"},
        {"StateGameOver", "game over"},
        {"StateEnterScore", "name entry"},
        {"StateHighScore", "high scores"},
        {"StateAbout", "about"},
        {"StateInstructions", "instructions"},
    };
    auto it = names.find(state);
    return it == names.end() ? state : it->second;
}

// The instructions screen is not among them: the menu offers it only on the web and on a personal
// Android device, and the game runs as an Android phone. A lost level shows the game over, which hands
// on to the name entry within its first frame when the score makes the table; so a run must have
// reached one of the two.
const std::vector<std::string> everyScreen = {
    "menu",    "mode choice",    "level choice", "gate",        "instructions window", "playing",
    "pause",   "level complete", "high scores",  "about",       "arcade pop-up",
};
bool lostALevel(const std::map<std::string, long>& reached) {
    return reached.count("game over") || reached.count("name entry");
}

// Every visible object a tap can work on: buttons (the framework's buttons put their picture in
// button mode) under visible parents.
void collectTappable(const platform::DisplayObjectPtr& node, std::vector<platform::DisplayObjectPtr>& out) {
    if (!node->visible() || node->alpha() <= 0) return;
    if (node->buttonMode() && node->mouseEnabled()) out.push_back(node);
    if (auto* box = node->asContainer())
        for (auto& child : box->children()) collectTappable(child, out);
}

class Soak {
public:
    Soak(std::uint64_t seed, long actions, std::string dataDir)
        : seed_(seed), actions_(actions), rng_(seed), game_(std::move(dataDir), 540, 960, seed),
          verbose_(envNumber("TESSARIX_SOAK_VERBOSE", 0) != 0) {}

    gametest::RealGame& game() { return game_; }
    const std::map<std::string, long>& reached() const { return reached_; }
    const std::set<int>& modesPlayed() const { return modesPlayed_; }
    int quits() const { return quits_; }

    // Runs every action; false (with the reason in failure()) on a stuck screen or a game that
    // will not boot again.
    bool run() {
        if (!game_.boot()) return fail("the game did not boot to the menu");
        std::string last;
        long since = 0;
        for (long i = 0; i < actions_; ++i) {
            where.action = i;
            const std::string screen = screenOf(game_);
            ++reached_[screen];
            if (screen == "playing" || screen == "instructions window" || screen == "pause")
                modesPlayed_.insert(SettingsGamePlay::getInstance()->currentModeGame());
            if (screen == "instructions window" && last != screen)
                ++levelsStarted_[SettingsGamePlay::getInstance()->currentModeGame()];
            if (screen != last) {
                last = screen;
                since = 0;
            } else if (++since > stuckLimit(screen)) {
                return fail("stuck on " + screen + " for " + std::to_string(since) + " actions at action " +
                            std::to_string(i));
            }
            act(screen);
            settle();
            if (game_.runtime().quitRequested()) {
                // The game asked to end (its Exit): a new process starts on the same files.
                ++quits_;
                if (!game_.restart()) return fail("no menu after the game quit at action " + std::to_string(i));
                last.clear();
            }
        }
        return true;
    }
    const std::string& failure() const { return failure_; }

private:
    // A level can last long under random play; everywhere else a few hundred random actions always
    // find the way out.
    static long stuckLimit(const std::string& screen) { return screen == "playing" ? 20000 : 3000; }

    bool fail(std::string why) {
        failure_ = "seed " + std::to_string(seed_) + ": " + std::move(why);
        return false;
    }
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int below(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
    void note(const std::string& what) {
        std::snprintf(where.what, sizeof where.what, "%s", what.c_str());
        if (verbose_) std::fprintf(stderr, "soak %llu #%ld [%s] %s\n", (unsigned long long)seed_, where.action,
                                   game_.state().c_str(), what.c_str());
    }

    void tapAt(double x, double y, const std::string& what) {
        std::ostringstream s;
        s << "tap " << what << " at " << int(x) << "," << int(y);
        note(s.str());
        game_.driver().tap(x, y);
    }
    void tapObject(const platform::DisplayObjectPtr& obj, const std::string& what) {
        const platform::Rect r = obj->getBounds(&game_.driver().stage());
        // Somewhere inside, not always the centre.
        tapAt(r.x + r.width * (0.2 + 0.6 * uniform()), r.y + r.height * (0.2 + 0.6 * uniform()), what);
    }

    void act(const std::string& screen) {
        auto& driver = game_.driver();
        const double w = driver.stage().stageWidth(), h = driver.stage().stageHeight();
        const double roll = uniform();
        if (roll < 0.12) {
            static const std::vector<std::pair<int, const char*>> keys = {
                {key::BACK, "Back"}, {key::SPACE, "Space"}, {key::LEFT, "Left"},   {key::UP, "Up"},
                {key::RIGHT, "Right"}, {key::DOWN, "Down"},   {key::ENTER, "Enter"}};
            const auto& [code, name] = keys[std::size_t(below(int(keys.size())))];
            note(std::string("key ") + name);
            driver.key(code);
            return;
        }
        if (roll < 0.14) {
            static const std::vector<std::string> pieces = {"a", "Z", "7", " ", "é", "ñ", "日", "🙂", "-", "%",
                                                            "\t", "Ann", "\xF0\x9F\x91\x8D", "'", "\"", "\\"};
            std::string text;
            for (int n = 1 + below(6); n > 0; --n) text += pieces[std::size_t(below(int(pieces.size())))];
            note("type " + std::to_string(text.size()) + " bytes");
            driver.type(text);
            return;
        }
        if (roll < 0.17) {
            // A drag: down here, moved, up elsewhere.
            const double x0 = uniform() * w, y0 = uniform() * h, x1 = uniform() * w, y1 = uniform() * h;
            note("drag " + std::to_string(int(x0)) + "," + std::to_string(int(y0)) + " to " +
                 std::to_string(int(x1)) + "," + std::to_string(int(y1)));
            driver.press(x0, y0);
            driver.move((x0 + x1) / 2, (y0 + y1) / 2);
            if (uniform() < 0.5) game_.frames(1);
            driver.move(x1, y1);
            driver.release(x1, y1);
            return;
        }
        if (roll < 0.35) {
            tapAt(uniform() * w, uniform() * h, "anywhere");
            return;
        }
        // Random taps win far more levels than they lose; until a run has lost one, a timed level is
        // left alone, so its clock runs out.
        const int modeId = SettingsGamePlay::getInstance()->currentModeGame();
        const bool loseThisOne = !lostALevel(reached_) &&
                                 (modeId == TypeGameModes::ACTION || modeId == TypeGameModes::ACTION_PLUS);
        if (screen == "playing" && loseThisOne) {
            note("wait");
            game_.frames(20 + below(40));
            return;
        }
        if (screen == "playing" && uniform() < 0.9) {
            if (auto mode = playtest::modeOnStage(); mode && !mode->ballsInMatrix().empty()) {
                const auto& cubes = mode->ballsInMatrix();
                tapObject(cubes[std::size_t(below(int(cubes.size())))], "cube");
                return;
            }
        }
        std::vector<platform::DisplayObjectPtr> tappable;
        collectTappable(game_.runtime().stagePtr(), tappable);
        // Mid-level the pause button would end most levels early through the pause window's Menu.
        if (screen == "playing")
            std::erase_if(tappable, [&](auto& o) { return o->name() == "buttonPause" && uniform() < 0.7; });
        if (tappable.empty()) {
            tapAt(uniform() * w, uniform() * h, "anywhere (nothing tappable)");
            return;
        }
        // Buttons tapped less often on this screen are likelier, so a run finds every way on early; the
        // way into the mode played least so far (its button, then the first level, always open) is
        // likelier still, so every mode is played early in a run.
        std::vector<double> weights;
        const std::string wanted = modeButton(leastPlayedMode());
        for (auto& o : tappable) {
            double weight = 1.0 / (1.0 + double(taps_[screen + "/" + o->name()]));
            if ((screen == "mode choice" && o->name() == wanted) || (screen == "level choice" && o->name() == "0"))
                weight *= 8;
            weights.push_back(weight);
        }
        const auto& target = tappable[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)];
        ++taps_[screen + "/" + target->name()];
        tapObject(target, "\"" + target->name() + "\"");
    }

    int leastPlayedMode() const {
        auto started = [&](int m) {
            auto it = levelsStarted_.find(m);
            return it == levelsStarted_.end() ? 0 : it->second;
        };
        int best = TypeGameModes::MODES[0];
        for (int m : TypeGameModes::MODES)
            if (started(m) < started(best)) best = m;
        return best;
    }
    static std::string modeButton(int mode) {
        using S = StateChooseModePlay;
        static const std::map<int, std::string> buttons = {
            {TypeGameModes::CLASSIC, S::BUTTON_CLASSIC}, {TypeGameModes::PUZZLE, S::BUTTON_PUZZLE},
            {TypeGameModes::ACTION, S::BUTTON_ACTION},   {TypeGameModes::ACTION_PLUS, S::BUTTON_ACTION_PLUS},
            {TypeGameModes::QUEST, S::BUTTON_QUEST},     {TypeGameModes::CHAOS, S::BUTTON_CHAOS},
            {TypeGameModes::LINE_UP, S::BUTTON_LINE_UP}, {TypeGameModes::ARCADE, S::BUTTON_ARCADE}};
        return buttons.at(mode);
    }

    void settle() {
        int n = 1 + below(3);
        const double wait = uniform();
        if (wait < 0.005) n = 150 + below(400); // the player looks away: timers run out
        else if (wait < 0.045) n = 20 + below(60);
        for (; n > 0 && !game_.runtime().quitRequested(); --n) {
            game_.frames(1);
            // Some screens last a frame only (game over hands on to the name entry at once).
            const std::string state = game_.state();
            if (state != "StatePlayingGame" && state != "StateChooseModePlay") reached_[screenOf(game_)] += 0;
        }
    }

    std::uint64_t seed_;
    long actions_;
    std::mt19937_64 rng_;
    gametest::RealGame game_;
    bool verbose_;
    std::map<std::string, long> reached_;
    std::map<std::string, int> taps_;
    std::set<int> modesPlayed_;
    std::map<int, int> levelsStarted_;
    int quits_ = 0;
    std::string failure_;
};

// Every file the stores left: a JSON object each, no unfinished save, nothing set aside as corrupt.
std::vector<std::string> storeFaults(const std::string& dir, int& files) {
    std::vector<std::string> faults;
    files = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        ++files;
        const std::string name = it->path().filename().string();
        if (it->path().extension() != ".json") {
            faults.push_back(name + ": not a store file");
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        const auto parsed = nlohmann::json::parse(in, nullptr, false);
        if (parsed.is_discarded()) faults.push_back(name + ": does not parse");
        else if (!parsed.is_object()) faults.push_back(name + ": not an object");
    }
    if (ec) faults.push_back(dir + ": " + ec.message());
    return faults;
}

// What a player keeps from one run to the next: the tables, the levels open, the Arcade unlock.
struct Progress {
    std::vector<std::vector<ZOLK_HighScoreData>> tables;
    std::vector<int> unlocked;
    bool arcade = false;
    friend bool operator==(const Progress&, const Progress&) = default;
};
Progress progress() {
    Progress p;
    for (int m : TypeGameModes::MODES) {
        p.tables.push_back(ZOLK_ManagerHighScores::getInstance()->getHighScoresTable(m));
        p.unlocked.push_back(ZOLK_ManagerUnlockLevels::getInstance()->getlevelUnlock(m));
    }
    p.arcade = ManagerIAP::getInstance()->isUnlockArcade();
    return p;
}
std::string describe(const Progress& p) {
    std::ostringstream s;
    for (std::size_t m = 0; m < p.tables.size(); ++m) {
        s << "mode " << m << ": level " << p.unlocked[m] << " open, scores";
        for (const auto& row : p.tables[m]) s << " " << row.name << "=" << row.score;
        s << "\n";
    }
    s << "arcade " << (p.arcade ? "unlocked" : "locked");
    return s.str();
}

class SoakRun : public ::testing::TestWithParam<std::uint64_t> {};

} // namespace

TEST_P(SoakRun, RandomTapsAndKeysReachEveryScreenAndLeaveSoundStores) {
    const std::uint64_t seed = GetParam();
    const long actions = envNumber("TESSARIX_SOAK_ACTIONS", 2000);
    where.seed = seed;
    SCOPED_TRACE("soak seed " + std::to_string(seed) + " (replay: TESSARIX_SOAK_SEED=" + std::to_string(seed) +
                 " TESSARIX_SOAK_ACTIONS=" + std::to_string(actions) + ")");
#ifdef TESSARIX_SOAK_DEATH_CALLBACK
    __sanitizer_set_death_callback(printWhere);
#endif
    const std::string dataDir = testsupport::tempDir("soak") + "/data";
    Soak soak(seed, actions, dataDir);
    const bool finished = soak.run();
    where.action = -1;

    std::ostringstream summary;
    summary << "soak seed " << seed << ", " << actions << " actions, " << soak.quits() << " quits; screens:";
    for (const auto& [screen, count] : soak.reached()) summary << " " << screen << "=" << count;
    summary << "; modes played:";
    for (int m : soak.modesPlayed()) summary << " " << m;
    std::printf("%s\n", summary.str().c_str());
    ASSERT_TRUE(finished) << soak.failure();

    for (const auto& screen : everyScreen) EXPECT_TRUE(soak.reached().count(screen)) << "never reached: " << screen;
    EXPECT_TRUE(lostALevel(soak.reached())) << "never reached: game over / name entry";
    for (int m : TypeGameModes::MODES) EXPECT_TRUE(soak.modesPlayed().count(m)) << "mode never played: " << m;

    // The process ends; its files must parse, and a new one boots on them to the menu and finds
    // what the player had.
    const Progress before = progress();
    soak.game().shutDown();
    int files = 0;
    for (const auto& fault : storeFaults(dataDir, files)) ADD_FAILURE() << fault;
    EXPECT_GT(files, 0);
    EXPECT_TRUE(soak.game().boot()) << "no menu on the stores the soak left";
    soak.game().frames(5);
    EXPECT_EQ(soak.game().state(), "StatePrincipalMenu");
    const Progress after = progress();
    EXPECT_TRUE(after == before) << "before:\n" << describe(before) << "\nafter:\n" << describe(after);
    std::printf("soak seed %llu: %d store files; %s\n", (unsigned long long)seed, files, describe(after).c_str());
    soak.game().shutDown();
    EXPECT_TRUE(storeFaults(dataDir, files).empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakRun, ::testing::ValuesIn(soakSeeds()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });
