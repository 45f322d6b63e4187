/*
 * Simulates an analytics service whose calls go no further than enter(). The package makes
 * trackers and keeps the latest as the default; a tracker passes its arguments on unchanged, under
 * a name that begins with "tracker.", and ignores the returned status. Trackers hold the package
 * by reference, which stays valid because instance() never destroys it.
 */
#include "platform/packages/AnalyticsPackage.hpp"

namespace platform {

AnalyticsPackage& AnalyticsPackage::instance() {
    static auto* package = new AnalyticsPackage();
    return *package;
}

bool AnalyticsPackage::isSupported() {
    // A refusal by enter() counts as unsupported, and the scripted answer is not consulted.
    if (!enter("isSupported", {})) return false;
    return answerFor("isSupported", true) == true;
}

// Each accepted call replaces the default. An earlier tracker lives on for as long as a caller
// holds it, and a refused call leaves the default in place.
std::shared_ptr<AnalyticsTracker> AnalyticsPackage::createTracker(const std::string& trackingId) {
    if (!enter("createTracker", {trackingId})) return nullptr;
    // std::make_shared cannot reach the private constructor; this class can, as a friend.
    default_ = std::shared_ptr<AnalyticsTracker>(new AnalyticsTracker(*this));
    return default_;
}

void AnalyticsPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    // Drops only the package's own share, so trackers still held by callers keep working after a
    // reset.
    default_.reset();
}

// Nothing leaves the machine: a simulated tracker's calls end in the package's journal.
void AnalyticsTracker::trackEvent(const std::string& category, const std::string& action,
                                  const std::optional<std::string>& label, double value, const nlohmann::json& extra) {
    (void)package_.enter("tracker.trackEvent", {category, action, label, value, extra});
}

void AnalyticsTracker::trackScreenView(const std::string& screenName) {
    (void)package_.enter("tracker.trackScreenView", {screenName});
}

void AnalyticsTracker::trackSocial(const std::string& network, const std::string& action,
                                   const std::optional<std::string>& target, const nlohmann::json& extra) {
    (void)package_.enter("tracker.trackSocial", {network, action, target, extra});
}

// Values left out are not filled in here: tax and shipping go on as NaN and currency as an empty
// optional, so each argument keeps its position.
void AnalyticsTracker::trackTransaction(const std::string& id, const std::string& affiliation, double revenue,
                                        double tax, double shipping, const std::optional<std::string>& currency,
                                        const nlohmann::json& extra) {
    (void)package_.enter("tracker.trackTransaction", {id, affiliation, revenue, tax, shipping, currency, extra});
}

// The item names its transaction by id alone; nothing here checks that such a transaction was
// tracked. A quantity left out is 1, not NO_VALUE.
void AnalyticsTracker::trackItem(const std::string& transactionId, const std::string& name, const std::string& sku,
                                 double price, const std::optional<std::string>& category, double quantity,
                                 const std::optional<std::string>& currency, const nlohmann::json& extra) {
    (void)package_.enter("tracker.trackItem", {transactionId, name, sku, price, category, quantity, currency, extra});
}

void AnalyticsTracker::trackException(const std::string& description, bool fatal, const nlohmann::json& extra) {
    (void)package_.enter("tracker.trackException", {description, fatal, extra});
}

// The number comes before the texts here, while trackEvent() puts its label before the value; the
// argument list follows the parameters in both.
void AnalyticsTracker::trackTiming(const std::string& category, double interval, const std::optional<std::string>& name,
                                   const std::optional<std::string>& label, const nlohmann::json& extra) {
    (void)package_.enter("tracker.trackTiming", {category, interval, name, label, extra});
}

} // namespace platform
