#pragma once
#include "framework/extensions/ZOLK_ServiceFacade.hpp"
#include "framework/extensions/gameCenter/IGameCenter.hpp"

#include <map>
#include <memory>
#include <string>

// The one door of the game services: forwards to the adapter it was started with while that adapter
// is supported (see ZOLK_ServiceFacade). It also holds the table from the game's keys to the ids the
// game-services account gives its leaderboards and achievements, which works with or without an
// adapter.
class ZOLK_GameCenter : public IGameCenter, private ZOLK_ServiceFacade<IGameCenter> {
    class SingletonEnforcer;

public:
    // Login results.
    static constexpr std::int32_t LOGIN_SUCCESS = 0;
    static constexpr std::int32_t LOGIN_ERROR = 1;

    // Only getInstance holds a token; without one the facade is built all the same, with a complaint.
    explicit ZOLK_GameCenter(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_GameCenter> getInstance();

    bool isSupported() override;
    void startSession(std::shared_ptr<IGameCenter> adapter, const std::string& id,
                      const nlohmann::json& parameters) override;
    void showAchievements() override;
    void showLeaderboardForCategory(const std::string& key) override;
    // Writes "**report Score:<key>,<score>" to the debug output first, supported or not.
    void reportScoreForCategory(std::int32_t score, const std::string& key, ScoreCallback callback = {}) override;
    // Writes "**report Achievement:<key>" to the debug output first, supported or not.
    void reportAchievement(const std::string& key, double percent) override;
    void resetAchievements() override;
    void showChallenger() override;
    void inviteFriends(const std::vector<std::string>& friends) override;
    void loadFriends() override;
    void revealAchievement(const std::string& key) override;
    void login(LoginCallback callback) override;
    void logout() override;
    bool isLogin() override;
    void resetCallbackLogin() override;

    // Stores the service id under the key, replacing any earlier one.
    void addPropToDictionary(const std::string& key, const std::string& serviceId);
    // The service id stored under the key, or "".
    std::string getValueFromDictionary(const std::string& key) const;
    // A key holding the service id, or "" when none does.
    std::string getKeyFromDictionary(const std::string& serviceId) const;

private:
    std::map<std::string, std::string> _dictionary;
};
