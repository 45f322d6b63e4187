/*
 * Creates the shared run record through ZOLK_Singleton and keeps the score's key table.
 */
#include "game/gamePlay/SettingsGamePlay.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

namespace game {

// Complete only in this file, so no other code can make the token the constructor asks for.
class SettingsGamePlay::SingletonEnforcer {};

SettingsGamePlay::SettingsGamePlay(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("SettingsGamePlay");
}

std::shared_ptr<SettingsGamePlay> SettingsGamePlay::getInstance() {
    // Static, so the captureless lambda below may take its address.
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<SettingsGamePlay>([] { return std::make_shared<SettingsGamePlay>(&token); });
}

const std::vector<int>& SettingsGamePlay::alg() {
    static const std::vector<int> key = {5,  -11, 9,  3,  -7, 14, -2, 8,  -15, 6,  1,  -4, 12, -9, 7,  -13,
                                         10, -6,  2,  16, -3, 11, -8, 4,  -16, 13, -1, 15, -5, 9,  -12, 3};
    return key;
}

} // namespace game
