#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/system/sharedData/ZOLK_StoredValues.hpp"

#include <limits>
#include <string>

class ZOLK_ManagerUnlockLevels::SingletonEnforcer {};

namespace {

std::string keyOf(int mode) { return ZOLK_ManagerUnlockLevels::MODE + std::to_string(mode); }

// The kept level, or false when none is kept. A kept value is a whole level index from 0 on (so
// the first level is always open): a fraction is cut toward zero, a number beyond the range goes
// to its nearer end, anything else counts as level 0; such a value is set right in the store.
bool storedLevel(int mode, int& level) {
    auto stored = ZOLK_SharedData::readKeyData(ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK, keyOf(mode));
    if (!stored) return false;
    const auto value = ZOLK_StoredValues::integer(*stored, 0, std::numeric_limits<int>::max());
    level = int(value.value_or(0));
    if (!value || *stored != *value) {
        ZOLK_StoredValues::warn("ZOLK_ManagerUnlockLevels", ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK, keyOf(mode),
                                value ? "not a whole level from 0 on" : "not a number");
        *stored = level;
    }
    return true;
}

} // namespace

ZOLK_ManagerUnlockLevels::ZOLK_ManagerUnlockLevels(const SingletonEnforcer*) {}

std::shared_ptr<ZOLK_ManagerUnlockLevels> ZOLK_ManagerUnlockLevels::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_ManagerUnlockLevels>([] { return std::make_shared<ZOLK_ManagerUnlockLevels>(&token); });
}

bool ZOLK_ManagerUnlockLevels::checkSaveLevel(int level, int mode) {
    int kept = 0;
    if (storedLevel(mode, kept) && level <= kept) return false;
    ZOLK_SharedData::saveData(LEVEL_UNLOCK, keyOf(mode), level);
    return true;
}

int ZOLK_ManagerUnlockLevels::getlevelUnlock(int mode) {
    int kept = 0;
    return storedLevel(mode, kept) ? kept : 0;
}
