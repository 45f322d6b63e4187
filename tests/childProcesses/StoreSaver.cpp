// Saves the rounds of game/endToEnd/StoreRounds.hpp through the game's own stores, without end, into
// the data directory given as its first argument, until it is killed; with --until-eof, until its
// standard input ends, when it finishes the round, prints "rounds N" (the last round saved) and
// exits 0. It takes the data directory's lock first, as the game does. Each start reads the stores
// as the game does at start-up and carries on from the round each one holds; "ready" on standard
// output says the saving has begun. Exit 2 on a wrong call, 3 when a store holds the content of no
// round, 4 when another process holds the lock, 5 when a save failed.
#include "art/symbols/Symbols.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "game/endToEnd/StoreRounds.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/store/LocalStore.hpp"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

using namespace game;

namespace {
// True once standard input has ended (or failed); never waits.
bool inputEnded() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, 0) != 1) return false;
    char c = 0;
    return read(STDIN_FILENO, &c, 1) <= 0;
}

bool saveFailed() {
    for (const auto& m : ZOLK_Console::messages())
        if (m.origin() == "ZOLK_SharedData::saveData") return true;
    return false;
}
} // namespace

int main(int argc, char** argv) {
    const bool untilEof = argc == 3 && std::strcmp(argv[2], "--until-eof") == 0;
    if (argc != 2 && !untilEof) {
        std::fprintf(stderr, "usage: %s DATA_DIR [--until-eof]\n", argv[0]);
        return 2;
    }
    // Never outlive a parent that failed before its kill.
    alarm(60);
    platform::LocalStore::setDataDirectory(argv[1]);
    if (auto lock = platform::LocalStore::lockDataDirectory(); !lock.ok) {
        std::fprintf(stderr, "%s\n", lock.message.c_str());
        return 4;
    }
    art::registerSymbols();
    // The save-failure window wants a screen.
    platform::Runtime rt(540, 960, true);
    ZOLK_Stage::getInstance()->setRuntimeStage(rt.stagePtr());
    // The first save builds that window, which takes longer than many saves: a save under a name no
    // store can have builds it and writes nothing (it logs two lines), so the kills land in saves.
    ZOLK_SharedData::saveData("", "", nullptr);
    ZOLK_Console::getInstance()->clearLog();

    using namespace storerounds;
    int held[3] = {};
    const char* names[3] = {HIGH_SCORES, LEVEL_UNLOCK, PROFILE};
    for (int s = 0; s < 3; ++s) {
        auto k = roundOf(names[s], platform::LocalStore::open(names[s])->data());
        if (!k) {
            std::fprintf(stderr, "%s holds the content of no round\n", names[s]);
            return 3;
        }
        held[s] = *k;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);

    auto scores = ZOLK_ManagerHighScores::getInstance();
    auto unlocks = ZOLK_ManagerUnlockLevels::getInstance();
    auto profile = ManagerIAP::getInstance();
    for (int r = std::min({held[0], held[1], held[2]}) + 1;; ++r) {
        if (held[0] < r) scores->saveScore(r % MODES, "r" + std::to_string(r), r);
        if (held[1] < r) unlocks->checkSaveLevel(r, r % MODES);
        if (held[2] < r) profile->addSession();
        held[0] = held[1] = held[2] = r;
        if (saveFailed()) {
            std::fprintf(stderr, "a save of round %d failed\n", r);
            return 5;
        }
        if (untilEof && inputEnded()) {
            std::printf("rounds %d\n", r);
            return 0;
        }
    }
}
