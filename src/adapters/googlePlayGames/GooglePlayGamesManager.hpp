#pragma once
#include "framework/extensions/gameCenter/IGameCenter.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
struct PackageEvent;
}

namespace adapters {

// The game's game services over the game-services package (Google Play Games). Views and reports
// go to the package only while the session is started and the player signed in; otherwise they are
// dropped for good. Keys become service ids through the facade's table, and back for the reports of
// success. Every outcome goes to analytics under "GameCenter" and to the console.
//
// The login callback stays until resetCallbackLogin or the next login: a receiver that can go before
// the answer comes forgets it with resetCallbackLogin (or holds itself weakly in it).
class GooglePlayGamesManager : public IGameCenter {
public:
    GooglePlayGamesManager() = default;
    ~GooglePlayGamesManager() override;
    GooglePlayGamesManager(const GooglePlayGamesManager&) = delete;
    GooglePlayGamesManager& operator=(const GooglePlayGamesManager&) = delete;

    bool isSupported() override;
    void startSession(std::shared_ptr<IGameCenter> adapter, const std::string& id,
                      const nlohmann::json& parameters) override;
    void showAchievements() override;
    void showLeaderboardForCategory(const std::string& key) override;
    // The callback is never called.
    void reportScoreForCategory(std::int32_t score, const std::string& key, ScoreCallback callback = {}) override;
    // 100 unlocks; any other percent increments by that many steps.
    void reportAchievement(const std::string& key, double percent) override;
    void resetAchievements() override {}
    void showChallenger() override {}
    void inviteFriends(const std::vector<std::string>&) override {}
    void loadFriends() override {}
    void revealAchievement(const std::string& key) override;
    void login(LoginCallback callback) override;
    void logout() override;
    bool isLogin() override { return _isLogin; }
    void resetCallbackLogin() override { _callBackFunctionLogin = nullptr; }

private:
    bool signedIn() const { return _sessionStarted && _isLogin; }
    void callLogin(std::int32_t result);

    void onSignedIn();
    void onSignedOut();
    void onScoreSubmitted(const platform::PackageEvent& e);
    void onAchievementUnlocked(const platform::PackageEvent& e);
    void onAchievementIncremented(const platform::PackageEvent& e);
    void onAchievementRevaled(const platform::PackageEvent& e);
    void onAchievementsLoaded();
    void onLeaderboardsLoaded();
    void onScoresLoaded();
    void onViewDismissed();
    void onGamesError(const platform::PackageEvent& e);

    bool _sessionStarted = false;
    bool _isLogin = false;
    LoginCallback _callBackFunctionLogin;
    // The package's listeners, taken back when the adapter goes.
    std::vector<std::uint64_t> listeners_;
};

} // namespace adapters
