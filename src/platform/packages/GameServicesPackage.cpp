/*
 * Takes the game's sign-in, score and achievement requests, and on a desktop plays the service
 * itself from a local record. A report passes enter, then the sign-in check, then keep, which
 * saves it; the resulting status is both returned to the caller and turned into an event by
 * answerLater. signedIn_ gates the reports, while openView_ and view_ follow the one view that can
 * be open. On a desktop describe has to come before the reports, since their ids are checked
 * against its lists.
 */
#include "platform/packages/GameServicesPackage.hpp"

#include "platform/packages/desktop/GameServicesRecord.hpp"
#include "platform/packages/desktop/GameServicesView.hpp"
#include "platform/system/DebugOutput.hpp"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// These texts reach the game as the error of the returned status and, for a report, as the reason
// in its failure event.
const char* const NOT_SIGNED_IN = "the player is not signed in";
const char* const NOT_DESCRIBED = "the service offers nothing with this id";

// An empty list describes nothing, so on a desktop each report is refused until describe has
// filled the lists.
bool described(const std::vector<GameServicesPackage::Item>& items, const std::string& id) {
    return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.id == id; });
}
} // namespace

GameServicesPackage::GameServicesPackage() : ServicePackage("gameServices") {}

// Defined here, where GameServicesView is complete: the header only forward-declares it, and the
// unique_ptr cannot delete an incomplete type.
GameServicesPackage::~GameServicesPackage() = default;

GameServicesPackage& GameServicesPackage::instance() {
    // Allocated once and not deleted, so no destructor runs at exit while other static objects may
    // still use the package.
    static auto* package = new GameServicesPackage();
    return *package;
}

void GameServicesPackage::describe(std::vector<Item> leaderboards, std::vector<Item> achievements) {
    leaderboards_ = std::move(leaderboards);
    achievements_ = std::move(achievements);
}

// The answer is compared with true, so a scripted value that is not a boolean counts as not
// supported.
bool GameServicesPackage::isSupported() {
    if (!enter("isSupported", {})) return false;
    return answerFor("isSupported", true) == true;
}

PackageStatus GameServicesPackage::createClient() {
    PackageStatus status = enter("createClient", {});
    // The record is read at start-up, as every store is: a damaged file is set aside now.
    if (status && desktop()) GameServicesRecord::load();
    return status;
}

// Runs save only for a good status, on a desktop and for a described id; otherwise the status
// passes through or the id is refused. The callers' lambdas capture by reference, which holds
// because save is called before this returns.
PackageStatus GameServicesPackage::keep(PackageStatus status, const std::vector<Item>& items, const std::string& id,
                                        const std::function<LocalStore::Result()>& save) {
    if (!status || !desktop()) return status;
    if (!described(items, id)) return {NOT_DESCRIBED};
    LocalStore::Result saved = save();
    if (!saved.ok) status.error = "this computer could not keep it: " + saved.message;
    return status;
}

// A failure is posted only while present() holds; without it the caller has just the returned
// status to go by.
void GameServicesPackage::answerLater(const PackageStatus& status, const std::string& succeeded,
                                      nlohmann::json payload, const std::string& failed) {
    if (status)
        post(succeeded, std::move(payload));
    else if (present())
        post(failed, {{"type", failed}, {"reason", status.error}});
}

// signedIn_ is still false when this returns, so a score submitted before the next pump is refused
// as not signed in.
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
    // The empty id is let through because it stands for the whole list. A refusal here is told by
    // the status alone, with no event.
    if (status && desktop() && !leaderboardId.empty() && !described(leaderboards_, leaderboardId)) {
        debugLine("GameServicesPackage: no leaderboard view for an id the service does not offer");
        return {NOT_DESCRIBED};
    }
    // The id "weekly" gives "leaderboard:weekly". The prefix also keeps a leaderboard whose id is
    // "achievements" from being taken for the achievements view in closeView.
    if (status) status = openView(leaderboardId.empty() ? "leaderboards" : "leaderboard:" + leaderboardId);
    return status;
}

PackageStatus GameServicesPackage::showAchievements() {
    PackageStatus status = enter("showAchievements", {});
    if (status) status = openView("achievements");
    return status;
}

// Without a desktop only the view's name is kept, which is enough for closeView to post the right
// event. A view that replaces another posts no dismissed event for the old one.
PackageStatus GameServicesPackage::openView(std::string view) {
    openView_ = std::move(view);
    if (!desktop()) return {};
    // One view at a time: a new one takes the place of the last.
    if (view_) view_->takeDown();
    view_ = GameServicesView::open(*this, openView_, [this] { closeView(); });
    if (view_) return {};
    // The name is cleared again, or closeView would report the dismissal of a view that was not
    // shown.
    openView_.clear();
    return {"there is no window to show the view in"};
}

PackageStatus GameServicesPackage::submitScore(const std::string& leaderboardId, std::int32_t score) {
    PackageStatus status = enter("submitScore", {leaderboardId, score});
    // This check holds in the simulated form too, so a test has to sign in and pump before its
    // reports succeed.
    if (status && !signedIn_) status.error = NOT_SIGNED_IN;
    status = keep(status, leaderboards_, leaderboardId,
                  [&] { return GameServicesRecord::submitScore(leaderboardId, score); });
    answerLater(status, SCORE_SUBMITTED, {{"leaderboardId", leaderboardId}, {"score", score}}, SCORE_SUBMIT_FAILED);
    return status;
}

PackageStatus GameServicesPackage::unlockAchievement(const std::string& achievementId) {
    PackageStatus status = enter("unlockAchievement", {achievementId});
    if (status && !signedIn_) status.error = NOT_SIGNED_IN;
    status = keep(status, achievements_, achievementId, [&] { return GameServicesRecord::unlock(achievementId); });
    answerLater(status, ACHIEVEMENT_UNLOCKED, {{"achievementId", achievementId}}, UNLOCK_FAILED);
    return status;
}

PackageStatus GameServicesPackage::incrementAchievement(const std::string& achievementId, std::int32_t steps) {
    PackageStatus status = enter("incrementAchievement", {achievementId, steps});
    if (status && !signedIn_) status.error = NOT_SIGNED_IN;
    // Only the desktop form refuses 0 or negative steps; the simulated one passes them on into the
    // event.
    if (status && desktop() && steps <= 0) status.error = "an increment needs at least one step";
    status = keep(status, achievements_, achievementId,
                  [&] { return GameServicesRecord::increment(achievementId, steps); });
    answerLater(status, ACHIEVEMENT_INCREMENTED, {{"achievementId", achievementId}, {"steps", steps}},
                INCREMENT_FAILED);
    return status;
}

PackageStatus GameServicesPackage::revealAchievement(const std::string& achievementId) {
    PackageStatus status = enter("revealAchievement", {achievementId});
    if (status && !signedIn_) status.error = NOT_SIGNED_IN;
    status = keep(status, achievements_, achievementId, [&] { return GameServicesRecord::reveal(achievementId); });
    answerLater(status, ACHIEVEMENT_REVEALED, {{"achievementId", achievementId}}, REVEAL_FAILED);
    return status;
}

bool GameServicesPackage::closeView() {
    if (openView_.empty()) return false;
    // Read before the name is cleared, since it picks the event below. Clearing it first makes a
    // second close return false, so one view gives one event.
    const bool achievements = openView_ == "achievements";
    openView_.clear();
    // Off the stage now; the object itself goes on the next pump, not inside its own button's handler.
    if (view_) {
        view_->takeDown();
        // The shared_ptr keeps the closure copyable, which a captured unique_ptr would not. view_
        // is null from here on, so drawnView stops returning the view at once.
        later([gone = std::shared_ptr<GameServicesView>(std::move(view_))] {});
    }
    post(achievements ? ACHIEVEMENTS_VIEW_DISMISSED : LEADERBOARD_VIEW_DISMISSED);
    return true;
}

// The view is dropped without a dismissed event, and nothing here clears what GameServicesRecord
// has kept.
void GameServicesPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    signedIn_ = false;
    openView_.clear();
    view_.reset();
    leaderboards_.clear();
    achievements_.clear();
}

} // namespace platform
