/*
 * Passes analytics calls to the adapter set by startSession, through the forward method of its
 * service base. Nearly all methods hand over their arguments unchanged and keep nothing. The
 * exception is logScreenShowInterstitial, which fetches the active adapter itself, because it
 * makes several calls on it and keeps a running count of shows. Until startSession has supplied a
 * supported adapter, reports are dropped and not queued for later.
 */
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

// Completed in this source file alone, which keeps other files from making a token and building a
// second facade without the complaint.
class ZOLK_Ganalytics::SingletonEnforcer {};

ZOLK_Ganalytics::ZOLK_Ganalytics(const SingletonEnforcer* token) {
    // A missing token is reported but doesn't stop construction, so the object is usable
    // afterwards.
    if (!token) ZOLK_Singleton::misuse("ZOLK_Ganalytics");
}

std::shared_ptr<ZOLK_Ganalytics> ZOLK_Ganalytics::getInstance() {
    // Static, so the captureless lambda below may take its address.
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_Ganalytics>([] { return std::make_shared<ZOLK_Ganalytics>(&token); });
}

bool ZOLK_Ganalytics::isSupported() { return supported(); }

void ZOLK_Ganalytics::startSession(std::shared_ptr<IGanalytics> adapter, const std::string& trackingId,
                                   const nlohmann::json& parameters) {
    // Moving the pointer hands over this method's share of the adapter without another reference
    // count change. This step installs the adapter; logStartSession is a separate report that
    // needs it in place.
    startAdapter(std::move(adapter), trackingId, parameters);
}

// Reports one interstitial show as a screen report followed by two events, the running number and
// the stored total. All three go straight to the adapter and not through this class's own
// trackEvent.
void ZOLK_Ganalytics::logScreenShowInterstitial() {
    IGanalytics* analytics = active();
    // Leaving before the increment means that shows without an active adapter aren't counted in
    // the running number.
    if (!analytics) return;
    analytics->logScreenShowInterstitial();
    // Raised before it is sent, so the label includes the current show: a counter at 2 becomes 3
    // and the event carries "3".
    ++_numberIntertitialShow;
    // The number travels as the label, a text. The value and extra arguments take the interface's
    // defaults, NO_VALUE and null, because the call is made through an IGanalytics pointer.
    analytics->trackEvent("AdNetwork", "show interstitial number", std::to_string(_numberIntertitialShow));
    // The total is read by name from ZOLK_GanalyticsData and is separate from the member counter,
    // so the two numbers may differ. The name must stay the same as the one the count is stored
    // under.
    const std::int64_t total = ZOLK_GanalyticsData::getCountId("number_interstitial_total");
    analytics->trackEvent("AdNetwork", "show interstitial total", std::to_string(total));
}

void ZOLK_Ganalytics::trackEvent(const std::string& category, const std::string& action, const Text& label,
                                 double value, const nlohmann::json& extra) {
    // Defaults don't travel through a member pointer, so label, value and extra are passed
    // explicitly. An absent label stays nullopt and a NaN value stays NaN; the adapter has to tell
    // them from "" and 0.
    forward(&IGanalytics::trackEvent, category, action, label, value, extra);
}

void ZOLK_Ganalytics::trackScreenView(const std::string& screenName) {
    forward(&IGanalytics::trackScreenView, screenName);
}

void ZOLK_Ganalytics::trackSocial(const std::string& network, const std::string& action, const Text& target,
                                  const nlohmann::json& extra) {
    forward(&IGanalytics::trackSocial, network, action, target, extra);
}

void ZOLK_Ganalytics::trackTransaction(const std::string& id, const std::string& affiliation, double revenue,
                                       double tax, double shipping, const Text& currency, const nlohmann::json& extra) {
    // Revenue, tax and shipping are three reals in a row, so a swap would compile unnoticed; keep
    // the interface's order.
    forward(&IGanalytics::trackTransaction, id, affiliation, revenue, tax, shipping, currency, extra);
}

void ZOLK_Ganalytics::trackItem(const std::string& transactionId, const std::string& name, const std::string& sku,
                                double price, const Text& category, double quantity, const Text& currency,
                                const nlohmann::json& extra) {
    // Price and quantity are both reals with the optional category between them. They are passed
    // separately, and no product of the two is formed here.
    forward(&IGanalytics::trackItem, transactionId, name, sku, price, category, quantity, currency, extra);
}

void ZOLK_Ganalytics::trackException(const std::string& description, bool fatal, const nlohmann::json& extra) {
    forward(&IGanalytics::trackException, description, fatal, extra);
}

void ZOLK_Ganalytics::trackTiming(const std::string& category, double interval, const Text& name, const Text& label,
                                  const nlohmann::json& extra) {
    // The interval is passed as received, with no conversion of units.
    forward(&IGanalytics::trackTiming, category, interval, name, label, extra);
}

// Takes effect after startSession alone; called earlier there is no adapter to receive it.
void ZOLK_Ganalytics::logStartSession() { forward(&IGanalytics::logStartSession); }

void ZOLK_Ganalytics::logScreenResolution(std::int32_t width, std::int32_t height) {
    forward(&IGanalytics::logScreenResolution, width, height);
}

void ZOLK_Ganalytics::logScreenAbout() { forward(&IGanalytics::logScreenAbout); }

void ZOLK_Ganalytics::logScreenPlaying() { forward(&IGanalytics::logScreenPlaying); }

void ZOLK_Ganalytics::logScreenSettings() { forward(&IGanalytics::logScreenSettings); }

void ZOLK_Ganalytics::logScreenEnterScore() { forward(&IGanalytics::logScreenEnterScore); }

void ZOLK_Ganalytics::logScreenChooseMode() { forward(&IGanalytics::logScreenChooseMode); }

void ZOLK_Ganalytics::logScreenChooseLevel() { forward(&IGanalytics::logScreenChooseLevel); }

void ZOLK_Ganalytics::logScreenPrincipalMenu() { forward(&IGanalytics::logScreenPrincipalMenu); }

void ZOLK_Ganalytics::logScreenLocalization() { forward(&IGanalytics::logScreenLocalization); }

void ZOLK_Ganalytics::logStartGame(const std::string& mode, std::int32_t level) {
    // Mode and level go on unchecked, so an adapter must cope with an empty mode or a negative
    // level. The same holds for the other level reports below.
    forward(&IGanalytics::logStartGame, mode, level);
}

void ZOLK_Ganalytics::logStartLevel(const std::string& mode, std::int32_t level) {
    forward(&IGanalytics::logStartLevel, mode, level);
}

void ZOLK_Ganalytics::logEndLevel(const std::string& mode, std::int32_t level) {
    forward(&IGanalytics::logEndLevel, mode, level);
}

void ZOLK_Ganalytics::logLeaveLevel(const std::string& mode, std::int32_t level) {
    forward(&IGanalytics::logLeaveLevel, mode, level);
}

void ZOLK_Ganalytics::logGameOver(const std::string& mode, std::int32_t level) {
    forward(&IGanalytics::logGameOver, mode, level);
}

void ZOLK_Ganalytics::adNetworkSupport(const std::string& networkId) {
    // Reports what the caller has found out about a network; the facade doesn't check the id or
    // remember the answer.
    forward(&IGanalytics::adNetworkSupport, networkId);
}

void ZOLK_Ganalytics::adNetworkNotSupport(const std::string& networkId) {
    forward(&IGanalytics::adNetworkNotSupport, networkId);
}

void ZOLK_Ganalytics::loadInterstitial(const std::string& networkId) {
    forward(&IGanalytics::loadInterstitial, networkId);
}

void ZOLK_Ganalytics::preloadInterstitial(const std::string& networkId) {
    forward(&IGanalytics::preloadInterstitial, networkId);
}

void ZOLK_Ganalytics::successInterstitial(const std::string& networkId) {
    // Independent of logScreenShowInterstitial: this report doesn't raise the running number of
    // shows.
    forward(&IGanalytics::successInterstitial, networkId);
}

void ZOLK_Ganalytics::successInterstitialPreload(const std::string& networkId) {
    forward(&IGanalytics::successInterstitialPreload, networkId);
}

void ZOLK_Ganalytics::clickInterstitial(const std::string& networkId) {
    forward(&IGanalytics::clickInterstitial, networkId);
}

void ZOLK_Ganalytics::finishInterstitial(const std::string& networkId) {
    forward(&IGanalytics::finishInterstitial, networkId);
}

void ZOLK_Ganalytics::errorInterstitial(const std::string& networkId) {
    forward(&IGanalytics::errorInterstitial, networkId);
}

void ZOLK_Ganalytics::loadBanner(const std::string& networkId) { forward(&IGanalytics::loadBanner, networkId); }

void ZOLK_Ganalytics::errorBanner(const std::string& networkId) { forward(&IGanalytics::errorBanner, networkId); }

void ZOLK_Ganalytics::successBanner(const std::string& networkId) { forward(&IGanalytics::successBanner, networkId); }

void ZOLK_Ganalytics::clickBanner(const std::string& networkId) { forward(&IGanalytics::clickBanner, networkId); }

// The adapter is told of the end, but the running number of interstitial shows isn't reset here,
// so a later show continues the count.
void ZOLK_Ganalytics::endSession() { forward(&IGanalytics::endSession); }

// Clears what the adapter holds; the counter in this object keeps its value.
void ZOLK_Ganalytics::clearData() { forward(&IGanalytics::clearData); }

void ZOLK_Ganalytics::logScreenHighScores() { forward(&IGanalytics::logScreenHighScores); }

void ZOLK_Ganalytics::logScreenInstructions() { forward(&IGanalytics::logScreenInstructions); }

void ZOLK_Ganalytics::logEnterScore(const std::string& mode, std::int32_t level) {
    forward(&IGanalytics::logEnterScore, mode, level);
}
