/*
 * Turns game, screen and advertising moments into Google Analytics hits with fixed names.
 * startSession sets the session flag and creates the tracker, and the track... methods send
 * nothing unless both are there. The log... methods build the texts and pass through those
 * track... methods; several also ask getCountId for a count under a key made from the event's
 * details, and send an extra "first time" event when it is 1. The ad methods share adEvent. The
 * names are what reports group by, so changing one splits its history.
 */
#include "adapters/googleAnalytics/GoogleAnalyticsManager.hpp"

#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/packages/AnalyticsPackage.hpp"

namespace adapters {

namespace {
std::int64_t getCountId(const std::string& key) { return ZOLK_GanalyticsData::getCountId(key); }
} // namespace

// Writes the level and session numbers used in labels. 0 to 9 go through getNumberBaseCero, while
// others are plain decimals: 12 gives "12" and -1 gives "-1". Testing for negatives first keeps
// them away from the unsigned cast, which would wrap them into huge numbers.
std::string GoogleAnalyticsManager::getStringNumber(std::int64_t number) {
    if (number < 0 || number >= 10) return std::to_string(number);
    return ZOLK_StringTools::getNumberBaseCero(unsigned(number));
}

bool GoogleAnalyticsManager::isSupported() {
    const bool supported = platform::AnalyticsPackage::instance().isSupported();
    ZOLK_Console::log(supported ? "Google Analytics support" : "Google Analytics not support", "",
                      ZOLK_ConsoleMessageTypes::LOG);
    return supported;
}

// The order matters: the flag and the tracker must both be set before the two log calls, whose
// hits would otherwise be dropped. The adapter and the last parameter are not used.
void GoogleAnalyticsManager::startSession(std::shared_ptr<IGanalytics>, const std::string& trackingId,
                                          const nlohmann::json&) {
    _sessionStarted = true;
    tracker_ = platform::AnalyticsPackage::instance().createTracker(trackingId);
    logStartSession();
    auto screen = ZOLK_ScreenDevice::getInstance();
    logScreenResolution(screen->width(), screen->height());
}

// Like the other track... methods, it silently drops the hit before startSession, after endSession
// or when no tracker was created, so callers need no check of their own.
void GoogleAnalyticsManager::trackEvent(const std::string& category, const std::string& action, const Text& label,
                                        double value, const nlohmann::json& extra) {
    if (_sessionStarted && tracker_) tracker_->trackEvent(category, action, label, value, extra);
}

void GoogleAnalyticsManager::trackScreenView(const std::string& screenName) {
    if (_sessionStarted && tracker_) tracker_->trackScreenView(screenName);
}

void GoogleAnalyticsManager::trackSocial(const std::string& network, const std::string& action, const Text& target,
                                         const nlohmann::json& extra) {
    if (_sessionStarted && tracker_) tracker_->trackSocial(network, action, target, extra);
}

void GoogleAnalyticsManager::trackTransaction(const std::string& id, const std::string& affiliation, double revenue,
                                              double tax, double shipping, const Text& currency,
                                              const nlohmann::json& extra) {
    if (_sessionStarted && tracker_)
        tracker_->trackTransaction(id, affiliation, revenue, tax, shipping, currency, extra);
}

void GoogleAnalyticsManager::trackItem(const std::string& transactionId, const std::string& name,
                                       const std::string& sku, double price, const Text& category, double quantity,
                                       const Text& currency, const nlohmann::json& extra) {
    if (_sessionStarted && tracker_)
        tracker_->trackItem(transactionId, name, sku, price, category, quantity, currency, extra);
}

void GoogleAnalyticsManager::trackException(const std::string& description, bool fatal, const nlohmann::json& extra) {
    if (_sessionStarted && tracker_) tracker_->trackException(description, fatal, extra);
}

void GoogleAnalyticsManager::trackTiming(const std::string& category, double interval, const Text& name,
                                         const Text& label, const nlohmann::json& extra) {
    if (_sessionStarted && tracker_) tracker_->trackTiming(category, interval, name, label, extra);
}

// Sends a screen view and an event labelled with the session count; a count of 1 adds the "first
// time" event.
void GoogleAnalyticsManager::logStartSession() {
    // Leaving early also keeps getCountId from being called when there is no session.
    if (!_sessionStarted) return;
    const std::int64_t count = getCountId("Start_Session_Count");
    trackScreenView("Start Session");
    trackEvent("Session", "start session", getStringNumber(count));
    if (count == 1) trackEvent("Session", "start session first time");
}

// Counts each resolution under its own key. For 1280 by 720 the key is
// "Screen_Resolution_1280_720" and the label "1280x720", so a changed screen size gets a "first
// time" event of its own.
void GoogleAnalyticsManager::logScreenResolution(std::int32_t width, std::int32_t height) {
    if (!_sessionStarted) return;
    const std::string w = std::to_string(width), h = std::to_string(height);
    const std::int64_t count = getCountId("Screen_Resolution_" + w + "_" + h);
    trackEvent("Session", "screen resolution", w + "x" + h);
    if (count == 1) trackEvent("Session", "screen resolution first time", w + "x" + h);
}

// The screen methods hold just the name they send; the session check is in trackScreenView.
void GoogleAnalyticsManager::logScreenAbout() { trackScreenView("Screen About"); }
void GoogleAnalyticsManager::logScreenPlaying() { trackScreenView("Screen Playing"); }
void GoogleAnalyticsManager::logScreenShowInterstitial() { trackScreenView("Screen Show Interstitial"); }
void GoogleAnalyticsManager::logScreenSettings() { trackScreenView("Screen Settings"); }
void GoogleAnalyticsManager::logScreenEnterScore() { trackScreenView("Screen Enter Score"); }
void GoogleAnalyticsManager::logScreenChooseMode() { trackScreenView("Screen Choose Mode"); }
void GoogleAnalyticsManager::logScreenChooseLevel() { trackScreenView("Screen Choose Level"); }
void GoogleAnalyticsManager::logScreenPrincipalMenu() { trackScreenView("Screen Menu Principal"); }
void GoogleAnalyticsManager::logScreenLocalization() { trackScreenView("Screen Localization"); }
void GoogleAnalyticsManager::logScreenHighScores() { trackScreenView("Screen HighScores"); }
void GoogleAnalyticsManager::logScreenInstructions() { trackScreenView("Screen Instructions"); }

// Common path of the game events. For mode "arcade", level 12 and the prefix "Start_Game_", the
// count key is "Start_Game_arcade_12" and the label "arcade:12". The verb is sent with that label,
// the by-mode action with "arcade" alone, and the first-time action with the full label if the
// count is 1.
void GoogleAnalyticsManager::logGameEvent(const std::string& prefix, const std::string& verb,
                                          const std::string& byModeAction, const std::string& firstTimeAction,
                                          const std::string& mode, std::int32_t level) {
    if (!_sessionStarted) return;
    // The key takes the level as a plain decimal, not in the label's form. Changing a prefix or
    // this layout starts new counts, and players would be reported as first-timers again.
    const std::int64_t count = getCountId(prefix + mode + "_" + std::to_string(level));
    const std::string label = mode + ":" + getStringNumber(level);
    trackEvent("Game", verb, label);
    // An empty action means that this event has no by-mode report.
    if (!byModeAction.empty()) trackEvent("Game", byModeAction, mode);
    if (count == 1) trackEvent("Game", firstTimeAction, label);
}

// The prefix keeps these counts apart from those of the other game events with the same mode and
// level.
void GoogleAnalyticsManager::logStartGame(const std::string& mode, std::int32_t level) {
    logGameEvent("Start_Game_", "start game", "start game by mode", "start game first time", mode, level);
}

void GoogleAnalyticsManager::logStartLevel(const std::string& mode, std::int32_t level) {
    logGameEvent("Start_Level_", "start level", "start level by mode", "start level first time", mode, level);
}

void GoogleAnalyticsManager::logEndLevel(const std::string& mode, std::int32_t level) {
    // "fisrt" is how the reports have always been named.
    logGameEvent("End_Level_", "end level", "end level by mode", "end level fisrt time", mode, level);
}

void GoogleAnalyticsManager::logLeaveLevel(const std::string& mode, std::int32_t level) {
    // The empty third text leaves out the by-mode event, so leaving a level sends one event, or
    // two the first time.
    logGameEvent("Leave_Level_", "leave level", "", "leave level first time", mode, level);
}

void GoogleAnalyticsManager::logGameOver(const std::string& mode, std::int32_t level) {
    logGameEvent("GameOver_", "game over", "game over by mode", "game over first time", mode, level);
}

// Uses no count and sends no by-mode or first-time event, so it bypasses logGameEvent.
void GoogleAnalyticsManager::logEnterScore(const std::string& mode, std::int32_t level) {
    if (_sessionStarted) trackEvent("Game", "enter score", mode + ":" + getStringNumber(level));
}

// The network is the action and what happened is the label: a banner load by "AdMob" is sent as
// "AdNetwork", "AdMob", "load banner". Reports can thus be read per network.
void GoogleAnalyticsManager::adEvent(const std::string& networkId, const std::string& label) {
    trackEvent("AdNetwork", networkId, label);
}

void GoogleAnalyticsManager::adNetworkSupport(const std::string& id) { adEvent(id, "support"); }
void GoogleAnalyticsManager::adNetworkNotSupport(const std::string& id) { adEvent(id, "not support"); }
void GoogleAnalyticsManager::loadInterstitial(const std::string& id) { adEvent(id, "load interstitial"); }
void GoogleAnalyticsManager::preloadInterstitial(const std::string& id) { adEvent(id, "preload interstitial"); }
void GoogleAnalyticsManager::successInterstitial(const std::string& id) { adEvent(id, "success interstitial"); }
void GoogleAnalyticsManager::successInterstitialPreload(const std::string& id) {
    adEvent(id, "success interstitial preload");
}
void GoogleAnalyticsManager::clickInterstitial(const std::string& id) { adEvent(id, "click interstitial"); }
void GoogleAnalyticsManager::finishInterstitial(const std::string& id) { adEvent(id, "finish interstitial"); }
void GoogleAnalyticsManager::errorInterstitial(const std::string& id) { adEvent(id, "error interstitial"); }
void GoogleAnalyticsManager::loadBanner(const std::string& id) { adEvent(id, "load banner"); }
void GoogleAnalyticsManager::errorBanner(const std::string& id) { adEvent(id, "error banner"); }
void GoogleAnalyticsManager::successBanner(const std::string& id) { adEvent(id, "success banner"); }
void GoogleAnalyticsManager::clickBanner(const std::string& id) { adEvent(id, "click banner"); }

// Just closes the gate: the tracker is kept but unused until startSession sets the flag again and
// replaces it.
void GoogleAnalyticsManager::endSession() { _sessionStarted = false; }

// Clears the stored data only; the session flag and the tracker stay as they are, so a running
// session goes on sending.
void GoogleAnalyticsManager::clearData() { ZOLK_SharedData::clearData(GOOGLE_ANALYTICS_DATA); }

} // namespace adapters
