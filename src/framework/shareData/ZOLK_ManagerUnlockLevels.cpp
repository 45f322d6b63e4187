#include "framework/shareData/ZOLK_ManagerUnlockLevels.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"

#include <cmath>
#include <limits>
#include <string>

class ZOLK_ManagerUnlockLevels::SingletonEnforcer {};

namespace {

std::string keyOf(int mode) { return ZOLK_ManagerUnlockLevels::MODE + std::to_string(mode); }

// The kept level as a whole number (a fraction cut toward zero), or false when none is kept or what
// is kept is not a number, which counts as none.
bool storedLevel(int mode, int& level) {
    auto stored = ZOLK_SharedData::readKeyData(ZOLK_ManagerUnlockLevels::LEVEL_UNLOCK, keyOf(mode));
    if (!stored || !stored->is_number()) return false;
    double value = stored->get<double>();
    if (!std::isfinite(value)) return false;
    value = std::trunc(value);
    if (value < std::numeric_limits<int>::min()) value = std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
    level = int(value);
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
