#pragma once
#include <memory>

// The highest unlocked level (0-based) of every game mode, kept in the local store "LevelUnlock"
// under "Mode<id>".
class ZOLK_ManagerUnlockLevels {
    class SingletonEnforcer;

public:
    static constexpr const char* LEVEL_UNLOCK = "LevelUnlock";
    static constexpr const char* MODE = "Mode";

    explicit ZOLK_ManagerUnlockLevels(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_ManagerUnlockLevels> getInstance();

    // Saves the level when it is above the one kept (or none is kept); true when saved.
    bool checkSaveLevel(int level, int mode);
    // 0 when nothing is kept.
    int getlevelUnlock(int mode);
};
