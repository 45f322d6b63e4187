#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The contract of the game-services extension: sign-in, the service's leaderboard and achievement
// views, and submissions of scores and achievements. Leaderboards and achievements are named by the
// game's keys.
class IGameCenter {
public:
    // Gets the login result (ZOLK_GameCenter::LOGIN_SUCCESS or LOGIN_ERROR).
    using LoginCallback = std::function<void(std::int32_t result)>;
    using ScoreCallback = std::function<void()>;

    virtual ~IGameCenter() = default;

    virtual bool isSupported() = 0;
    virtual void startSession(std::shared_ptr<IGameCenter> adapter, const std::string& id,
                              const nlohmann::json& parameters) = 0;
    virtual void showAchievements() = 0;
    virtual void showLeaderboardForCategory(const std::string& key) = 0;
    virtual void reportScoreForCategory(std::int32_t score, const std::string& key, ScoreCallback callback = {}) = 0;
    virtual void reportAchievement(const std::string& key, double percent) = 0;
    virtual void resetAchievements() = 0;
    virtual void showChallenger() = 0;
    virtual void inviteFriends(const std::vector<std::string>& friends) = 0;
    virtual void loadFriends() = 0;
    virtual void revealAchievement(const std::string& key) = 0;
    virtual void login(LoginCallback callback) = 0;
    virtual void logout() = 0;
    virtual bool isLogin() = 0;
    virtual void resetCallbackLogin() = 0;
};
