/*
 * Hands out the shared holder of the level managers through ZOLK_Singleton; the token type is
 * complete only here, and a null token is reported as misuse.
 */
#include "game/resources/GetLevelsData.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

namespace game {

class GetLevelsData::SingletonEnforcer {};

GetLevelsData::GetLevelsData(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("GetLevelsData");
}

std::shared_ptr<GetLevelsData> GetLevelsData::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<GetLevelsData>([] { return std::make_shared<GetLevelsData>(&token); });
}

} // namespace game
