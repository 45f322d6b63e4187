/*
 * Sends sign-in, score, achievement and leaderboard requests to the game-services package and
 * turns the events that come back into analytics, console lines and the login callback.
 * startSession adds the event handlers and raises the session flag; the sign-in event then raises
 * the login flag, and the show, report and reveal calls need both. What the package returns at
 * once is ignored, so an outcome is known only through its event.
 */
#include "adapters/googlePlayGames/GooglePlayGamesManager.hpp"

#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "framework/system/messenger/ZOLK_MessengerKeys.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/packages/GameServicesPackage.hpp"

#include <functional>
#include <utility>

namespace adapters {

using platform::GameServicesPackage;
using platform::PackageEvent;

namespace {

const std::string CATEGORY = "GameCenter";

GameServicesPackage& package() { return GameServicesPackage::instance(); }

void track(const std::string& action, const IGanalytics::Text& label = std::nullopt) {
    ZOLK_Ganalytics::getInstance()->trackEvent(CATEGORY, action, label);
}

// The console takes the origin first; here it comes last so that it can default to the category.
void log(const std::string& message, const std::string& origin = CATEGORY) {
    ZOLK_Console::log(origin, message, ZOLK_ConsoleMessageTypes::LOG);
}

std::string serviceId(const std::string& key) { return ZOLK_GameCenter::getInstance()->getValueFromDictionary(key); }

// Reads a payload field as text without throwing. A payload that is no object, a missing field, or
// a value that is neither string nor number gives an empty string. Strings are taken as they are
// because dump would put quotes round them; the number 5 becomes "5".
std::string field(const PackageEvent& e, const char* name) {
    if (!e.payload.is_object()) return {};
    auto it = e.payload.find(name);
    if (it == e.payload.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->is_number() ? it->dump() : std::string();
}

// The game's key of the service id an event names.
std::string keyOf(const PackageEvent& e, const char* idField) {
    return ZOLK_GameCenter::getInstance()->getKeyFromDictionary(field(e, idField));
}

} // namespace

GooglePlayGamesManager::~GooglePlayGamesManager() {
    // The handlers hold a bare this, so they must be off the package before the object goes; an
    // event after that would call into freed memory.
    for (auto id : listeners_) package().removeListener(id);
}

// More than a query: every call sends an analytics event and writes a console line.
bool GooglePlayGamesManager::isSupported() {
    const bool supported = package().isSupported();
    track(supported ? "support" : "not support");
    log("", supported ? "GameCenter support" : "GameCenter not support");
    return supported;
}

void GooglePlayGamesManager::startSession(std::shared_ptr<IGameCenter>, const std::string&, const nlohmann::json&) {
    (void)package().createClient();
    // A second startSession asks for the client again but adds no handlers. Without this test each
    // event would be handled, tracked and answered twice.
    if (listeners_.empty()) {
        using G = GameServicesPackage;
        auto error = [this](const PackageEvent& e) { onGamesError(e); };
        auto dismissed = [this](const PackageEvent&) { onViewDismissed(); };
        // The table holds references to the event names and is used up before the block ends;
        // addListener gets each handler as a std::function.
        const std::pair<const std::string&, std::function<void(const PackageEvent&)>> handlers[] = {
            {G::SIGN_IN_SUCCEEDED, [this](const PackageEvent&) { onSignedIn(); }},
            {G::SIGN_IN_FAILED, error},
            {G::SIGNED_OUT, [this](const PackageEvent&) { onSignedOut(); }},
            {G::SCORE_SUBMITTED, [this](const PackageEvent& e) { onScoreSubmitted(e); }},
            {G::SCORE_SUBMIT_FAILED, error},
            {G::ACHIEVEMENT_UNLOCKED, [this](const PackageEvent& e) { onAchievementUnlocked(e); }},
            {G::UNLOCK_FAILED, error},
            {G::ACHIEVEMENTS_VIEW_DISMISSED, dismissed},
            {G::LEADERBOARD_VIEW_DISMISSED, dismissed},
            {G::ACHIEVEMENT_INCREMENTED, [this](const PackageEvent& e) { onAchievementIncremented(e); }},
            {G::INCREMENT_FAILED, error},
            {G::ACHIEVEMENT_REVEALED, [this](const PackageEvent& e) { onAchievementRevaled(e); }},
            {G::REVEAL_FAILED, error},
            {G::ACHIEVEMENTS_LOADED, [this](const PackageEvent&) { onAchievementsLoaded(); }},
            {G::ACHIEVEMENTS_LOAD_FAILED, error},
            {G::LEADERBOARDS_LOADED, [this](const PackageEvent&) { onLeaderboardsLoaded(); }},
            {G::LEADERBOARDS_LOAD_FAILED, error},
            {G::SCORES_LOADED, [this](const PackageEvent&) { onScoresLoaded(); }},
            {G::SCORES_LOAD_FAILED, error},
        };
        // The ids serve twice: the destructor removes the listeners by them, and a list that is
        // not empty marks the handlers as added.
        for (auto& [event, handler] : handlers) listeners_.push_back(package().addListener(event, handler));
    }
    // Raised whatever createClient returned. The login flag still holds requests back until a
    // sign-in event arrives.
    _sessionStarted = true;
}

void GooglePlayGamesManager::login(LoginCallback callback) {
    // Stored before signIn, so an answer that comes during that call already finds it. A callback
    // still waiting from an earlier login is replaced and hears nothing more. startSession has to
    // come first, since it adds the handlers that bring the answer.
    _callBackFunctionLogin = std::move(callback);
    (void)package().signIn();
}

// The login flag does not change here but in onSignedOut, so isLogin stays true until the package
// reports the sign-out.
void GooglePlayGamesManager::logout() { (void)package().signOut(); }

void GooglePlayGamesManager::showLeaderboardForCategory(const std::string& key) {
    // Tested before anything is tracked, so a dropped request leaves no trace in analytics either;
    // the other guarded requests do the same.
    if (!signedIn()) return;
    track("show Leaderboard:" + key);
    log("show Leaderboard:" + key);
    (void)package().showLeaderboard(serviceId(key));
}

void GooglePlayGamesManager::showAchievements() {
    if (!signedIn()) return;
    track("show Achievements");
    log("show Achievements");
    (void)package().showAchievements();
}

void GooglePlayGamesManager::reportScoreForCategory(std::int32_t score, const std::string& key, ScoreCallback) {
    if (!signedIn()) return;
    // Marks the request, not its outcome: "Score Saved success" follows from onScoreSubmitted once
    // the package confirms.
    track("Save Score", key);
    log("Save Score");
    (void)package().submitScore(serviceId(key), score);
}

void GooglePlayGamesManager::reportAchievement(const std::string& key, double percent) {
    if (!signedIn()) return;
    track("Save Achievement", key);
    log("Save Achievement:" + key + "," + ZOLK_StringTools::getPlainNumber(percent));
    // Exactly 100 unlocks. 99.5 goes on to the increment as 99 steps, and 150 as 150 steps.
    if (percent == 100) {
        (void)package().unlockAchievement(serviceId(key));
        return;
    }
    // Steps are whole: a fraction is dropped; what no step count can hold is refused.
    if (!(percent > -2147483649.0 && percent < 2147483648.0)) {
        // The range test is negated so that NaN, which fails both comparisons, lands here too. Its
        // bounds lie one beyond the 32-bit range because the cast cuts towards zero: 2147483647.9
        // still fits as 2147483647. Casting a value outside them would be undefined behaviour.
        ZOLK_Console::log("GooglePlayGamesManager::reportAchievement",
                          "no step count in " + ZOLK_StringTools::getPlainNumber(percent),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    (void)package().incrementAchievement(serviceId(key), static_cast<std::int32_t>(percent));
}

void GooglePlayGamesManager::revealAchievement(const std::string& key) {
    if (!signedIn()) return;
    track("Reveal Achievement", key);
    (void)package().revealAchievement(serviceId(key));
}

void GooglePlayGamesManager::callLogin(std::int32_t result) {
    // A copy: the callback may log in again or forget itself.
    if (auto callback = _callBackFunctionLogin) callback(result);
}

void GooglePlayGamesManager::onSignedIn() {
    // Raised before the callback runs, so the callback can already show a view or report a score.
    _isLogin = true;
    track("signed In");
    log("signed In");
    callLogin(ZOLK_GameCenter::LOGIN_SUCCESS);
}

void GooglePlayGamesManager::onSignedOut() {
    // The login callback is not told of a sign-out.
    _isLogin = false;
    track("signed Out");
    log("signed Out");
}

void GooglePlayGamesManager::onScoreSubmitted(const PackageEvent& e) {
    // The event names the service's id; turning it back into the game's key gives the success the
    // same label as the "Save Score" request.
    const std::string key = keyOf(e, "leaderboardId");
    track("Score Saved success", key);
    log("Score Saved success:" + key);
}

void GooglePlayGamesManager::onAchievementUnlocked(const PackageEvent& e) {
    const std::string key = keyOf(e, "achievementId");
    track("Achievement Report success", key);
    log("Achievement Report success," + key);
}

void GooglePlayGamesManager::onAchievementIncremented(const PackageEvent& e) {
    const std::string key = keyOf(e, "achievementId");
    // For key "k" and 5 steps the label reads "Achievement 'k' incremented by 5 steps!".
    track("Achievement Incremented success",
          "Achievement '" + key + "' incremented by " + field(e, "steps") + " steps!");
    log("Achievement Incremented success," + key);
}

void GooglePlayGamesManager::onAchievementRevaled(const PackageEvent& e) {
    const std::string key = keyOf(e, "achievementId");
    track("Achievement Revaled success", key);
    log("Achievement Revaled success," + key);
}

// The three load events only leave a trace; their payload is not read.
void GooglePlayGamesManager::onAchievementsLoaded() {
    track("onAchievementsLoaded");
    log("onAchievementsLoaded");
}

void GooglePlayGamesManager::onLeaderboardsLoaded() {
    track("onLeaderboardsLoaded");
    log("onLeaderboardsLoaded");
}

void GooglePlayGamesManager::onScoresLoaded() {
    track("onScoresLoaded");
    log("onScoresLoaded");
}

// Serves both the achievements and the leaderboard view. PlaudixClass also listens to ACTIVATE and
// counts a launch on it, so closing a view counts there as well.
void GooglePlayGamesManager::onViewDismissed() {
    // To the rest of the game, leaving the service's view is the application coming back to front.
    ZOLK_Messenger::getInstance()->sendMessage(ZOLK_MessengerKeys::ACTIVATE, nlohmann::json::object());
    track("onViewClosed");
    log("onViewClosed");
}

void GooglePlayGamesManager::onGamesError(const PackageEvent& e) {
    // Missing fields come out empty, so an event with neither gives just ": ".
    const std::string label = field(e, "type") + ": " + field(e, "reason");
    track("Data Error", label);
    log("Data Error:" + label);
    callLogin(ZOLK_GameCenter::LOGIN_ERROR);
}

} // namespace adapters
