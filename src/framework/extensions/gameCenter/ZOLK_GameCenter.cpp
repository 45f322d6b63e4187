/*
 * Passes game-service calls to the adapter given in startSession and keeps a separate table of
 * game keys and service ids. The service calls go through forward or ask of the ZOLK_ServiceFacade
 * base, and two of them write a trace line first. The table is plain local state: the forwarding
 * methods don't consult it, so the adapter receives the game's key as it was given and any
 * translation happens elsewhere.
 */
#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"

class ZOLK_GameCenter::SingletonEnforcer {};

ZOLK_GameCenter::ZOLK_GameCenter(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_GameCenter");
}

std::shared_ptr<ZOLK_GameCenter> ZOLK_GameCenter::getInstance() {
    static const SingletonEnforcer token;
    // The constructor has to be public for make_shared; the private token type is what marks a
    // proper construction.
    return ZOLK_Singleton::instance<ZOLK_GameCenter>([] { return std::make_shared<ZOLK_GameCenter>(&token); });
}

bool ZOLK_GameCenter::isSupported() { return supported(); }

void ZOLK_GameCenter::startSession(std::shared_ptr<IGameCenter> adapter, const std::string& id,
                                   const nlohmann::json& parameters) {
    startAdapter(std::move(adapter), id, parameters);
}

void ZOLK_GameCenter::showAchievements() { forward(&IGameCenter::showAchievements); }

void ZOLK_GameCenter::showLeaderboardForCategory(const std::string& key) {
    forward(&IGameCenter::showLeaderboardForCategory, key);
}

void ZOLK_GameCenter::reportScoreForCategory(std::int32_t score, const std::string& key, ScoreCallback callback) {
    // Traced before forwarding, so the line appears without an adapter too. A score of 250 for key
    // "best" gives "**report Score:best,250", key first although the score is the first argument.
    ZOLK_LogSink::trace("**report Score:" + key + "," + std::to_string(score));
    forward(&IGameCenter::reportScoreForCategory, score, key, std::move(callback));
}

void ZOLK_GameCenter::reportAchievement(const std::string& key, double percent) {
    ZOLK_LogSink::trace("**report Achievement:" + key);
    forward(&IGameCenter::reportAchievement, key, percent);
}

void ZOLK_GameCenter::resetAchievements() { forward(&IGameCenter::resetAchievements); }

void ZOLK_GameCenter::showChallenger() { forward(&IGameCenter::showChallenger); }

void ZOLK_GameCenter::inviteFriends(const std::vector<std::string>& friends) {
    forward(&IGameCenter::inviteFriends, friends);
}

void ZOLK_GameCenter::loadFriends() { forward(&IGameCenter::loadFriends); }

void ZOLK_GameCenter::revealAchievement(const std::string& key) { forward(&IGameCenter::revealAchievement, key); }

// Without a supported adapter the callback is dropped uncalled, so a caller must not wait on it
// without asking isSupported.
void ZOLK_GameCenter::login(LoginCallback callback) { forward(&IGameCenter::login, std::move(callback)); }

void ZOLK_GameCenter::logout() { forward(&IGameCenter::logout); }

bool ZOLK_GameCenter::isLogin() { return ask(false, &IGameCenter::isLogin); }

void ZOLK_GameCenter::resetCallbackLogin() { forward(&IGameCenter::resetCallbackLogin); }

void ZOLK_GameCenter::addPropToDictionary(const std::string& key, const std::string& serviceId) {
    _dictionary[key] = serviceId;
}

std::string ZOLK_GameCenter::getValueFromDictionary(const std::string& key) const {
    // Uses find because operator[] would insert a missing key and isn't allowed on a const map. An
    // id stored as "" can't be told from a missing key.
    auto it = _dictionary.find(key);
    return it == _dictionary.end() ? std::string() : it->second;
}

std::string ZOLK_GameCenter::getKeyFromDictionary(const std::string& serviceId) const {
    // Walks the whole table, as the map is ordered by key and not by id. If "a" and "b" both hold
    // "X", asking for "X" returns "a", the first in key order.
    for (const auto& [key, id] : _dictionary)
        if (id == serviceId) return key;
    return {};
}
