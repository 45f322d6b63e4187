/*
 * Passes each user-data call on to the adapter held by the facade base, adding no logic or state
 * of its own. The shared object comes from getInstance, and startSession must supply an adapter
 * before the other calls can reach one. Each method names its IMofiler counterpart by member
 * pointer, so the adapter's own override runs.
 */
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

class ZOLK_MofilerManager::SingletonEnforcer {};

ZOLK_MofilerManager::ZOLK_MofilerManager(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_MofilerManager");
}

std::shared_ptr<ZOLK_MofilerManager> ZOLK_MofilerManager::getInstance() {
    // Static, so the lambda can use it without a capture and its address stays valid. The lambda
    // sits inside a member function, which gives it access to the private token type.
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_MofilerManager>([] { return std::make_shared<ZOLK_MofilerManager>(&token); });
}

bool ZOLK_MofilerManager::isSupported() { return supported(); }

void ZOLK_MofilerManager::startSession(std::shared_ptr<IMofiler> adapter, const std::string& appKey,
                                       const std::string& appName, const std::string& version,
                                       const std::string& endpoint, std::int64_t playerId,
                                       const nlohmann::json& parameters) {
    // The adapter is moved, so the local pointer is empty afterwards; the session arguments follow
    // in the order of the interface.
    startAdapter(std::move(adapter), appKey, appName, version, endpoint, playerId, parameters);
}

void ZOLK_MofilerManager::injectValue(const std::string& key, const std::string& value) {
    forward(&IMofiler::injectValue, key, value);
}

void ZOLK_MofilerManager::setIdentity(const std::string& key, const std::string& value) {
    forward(&IMofiler::setIdentity, key, value);
}

void ZOLK_MofilerManager::flushData() { forward(&IMofiler::flushData); }

void ZOLK_MofilerManager::setReadPhoneState(bool flag) { forward(&IMofiler::setReadPhoneState, flag); }

void ZOLK_MofilerManager::showBanner(const std::string& adNetwork, const std::string& adType, const std::string& adSize,
                                     const std::string& placement) {
    forward(&IMofiler::showBanner, adNetwork, adType, adSize, placement);
}

void ZOLK_MofilerManager::showInterstitial(const std::string& adNetwork, const std::string& adType,
                                           const std::string& placement) {
    forward(&IMofiler::showInterstitial, adNetwork, adType, placement);
}
