#include "platform/packages/GameServicesPackage.hpp"

#include <utility>

namespace platform {

namespace {
const char* const NOT_SIGNED_IN = "the player is not signed in";
}

GameServicesPackage& GameServicesPackage::instance() {
    static auto* package = new GameServicesPackage();
    return *package;
}

bool GameServicesPackage::isSupported() {
    if (!enter("isSupported", {})) return false;
    return answerFor("isSupported", true) == true;
}

PackageStatus GameServicesPackage::createClient() { return enter("createClient", {}); }

void GameServicesPackage::answerLater(const PackageStatus& status, const std::string& succeeded,
                                      nlohmann::json payload, const std::string& failed) {
    if (status)
        post(succeeded, std::move(payload));
    else if (present())
        post(failed, {{"type", failed}, {"reason", status.error}});
}

PackageStatus GameServicesPackage::signIn() {
    PackageStatus status = enter("signIn", {});
    // The state changes when the answer comes, as on a device (both run in the same pump).
    if (status) later([this] { signedIn_ = true; });
    answerLater(status, SIGN_IN_SUCCEEDED, nullptr, SIGN_IN_FAILED);
    return status;
}

PackageStatus GameServicesPackage::signOut() {
    PackageStatus status = enter("signOut", {});
    if (status) {
        later([this] { signedIn_ = false; });
        post(SIGNED_OUT);
    }
    return status;
}

PackageStatus GameServicesPackage::showLeaderboard(const std::string& leaderboardId) {
    PackageStatus status = enter("showLeaderboard", {leaderboardId});
    if (status) openView_ = leaderboardId.empty() ? "leaderboards" : "leaderboard:" + leaderboardId;
    return status;
}

PackageStatus GameServicesPackage::showAchievements() {
    PackageStatus status = enter("showAchievements", {});
    if (status) openView_ = "achievements";
    return status;
}

PackageStatus GameServicesPackage::submitScore(const std::string& leaderboardId, std::int32_t score) {
    PackageStatus status = enter("submitScore", {leaderboardId, score});
    if (status && !signedIn_) status.error = NOT_SIGNED_IN;
    answerLater(status, SCORE_SUBMITTED, {{"leaderboardId", leaderboardId}, {"score", score}}, SCORE_SUBMIT_FAILED);
    return status;
}

PackageStatus GameServicesPackage::unlockAchievement(const std::string& achievementId) {
    PackageStatus status = enter("unlockAchievement", {achievementId});
    if (status && !signedIn_) status.error = NOT_SIGNED_IN;
    answerLater(status, ACHIEVEMENT_UNLOCKED, {{"achievementId", achievementId}}, UNLOCK_FAILED);
    return status;
}

PackageStatus GameServicesPackage::incrementAchievement(const std::string& achievementId, std::int32_t steps) {
    PackageStatus status = enter("incrementAchievement", {achievementId, steps});
    if (status && !signedIn_) status.error = NOT_SIGNED_IN;
    answerLater(status, ACHIEVEMENT_INCREMENTED, {{"achievementId", achievementId}, {"steps", steps}},
                INCREMENT_FAILED);
    return status;
}

PackageStatus GameServicesPackage::revealAchievement(const std::string& achievementId) {
    PackageStatus status = enter("revealAchievement", {achievementId});
    if (status && !signedIn_) status.error = NOT_SIGNED_IN;
    answerLater(status, ACHIEVEMENT_REVEALED, {{"achievementId", achievementId}}, REVEAL_FAILED);
    return status;
}

bool GameServicesPackage::closeView() {
    if (openView_.empty()) return false;
    const bool achievements = openView_ == "achievements";
    openView_.clear();
    post(achievements ? ACHIEVEMENTS_VIEW_DISMISSED : LEADERBOARD_VIEW_DISMISSED);
    return true;
}

void GameServicesPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    signedIn_ = false;
    openView_.clear();
}

} // namespace platform
