// Saves the rounds of game/endToEnd/StoreRounds.hpp through the game's own stores, without end, into
// the data directory given as its one argument, until it is killed. Each start reads the stores as
// the game does at start-up and carries on from the round each one holds; "ready" on standard output
// says the saving has begun. Exit 2 on a wrong call, 3 when a store holds the content of no round.
#include "art/symbols/Symbols.hpp"
#include "framework/shareData/ZOLK_ManagerHighScores.hpp"
#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "game/endToEnd/StoreRounds.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "platform/app/Runtime.hpp"
#include "platform/store/LocalStore.hpp"

#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    // Never outlive a parent that failed before its kill.
    alarm(60);
    platform::LocalStore::setDataDirectory(argv[1]);
    art::registerSymbols();
    // The save-failure window wants a screen.
    platform::Runtime rt(540, 960, true);
    ZOLK_Stage::getInstance()->setRuntimeStage(rt.stagePtr());
    // The first save builds that window, which takes longer than many saves: a save under a name no
    // store can have builds it and writes nothing (it logs two lines), so the kills land in saves.
    ZOLK_SharedData::saveData("", "", nullptr);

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
    }
}
