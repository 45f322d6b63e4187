/*
 * Passes the game's requests for dialogs, vibration, network type and notifications to the native
 * package and brings notification events back to the game. startSession stores the callback and
 * registerForNotifications hooks up the package's events; both are needed before onNotification
 * can deliver anything. Requests are sent on without looking at their status, and several leave a
 * trace in analytics and the console. Ending the run goes to the frame host instead of the
 * package.
 */
#include "adapters/tervik/TervikApi.hpp"

#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "platform/packages/NativeServicesPackage.hpp"
#include "platform/system/FrameHost.hpp"
#include "platform/system/WallClock.hpp"

namespace adapters {

using platform::NativeServicesPackage;

namespace {

NativeServicesPackage& package() { return NativeServicesPackage::instance(); }

void track(const std::string& action, const IGanalytics::Text& label = std::nullopt) {
    ZOLK_Ganalytics::getInstance()->trackEvent(TervikApi::ANALYTICS_ID, action, label);
}

void log(const std::string& origin, const std::string& message) {
    ZOLK_Console::log(origin, message, ZOLK_ConsoleMessageTypes::LOG);
}

// A missing field, a field that is not text and a payload that is not an object all give an empty
// string, so an incomplete notification still reaches the callback.
std::string text(const nlohmann::json& payload, const char* field) {
    if (!payload.is_object()) return {};
    auto it = payload.find(field);
    return it != payload.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// The listeners capture a bare this, so they must be removed before the object goes; a later event
// would otherwise call into a destroyed adapter.
TervikApi::~TervikApi() {
    for (auto id : listeners_) package().removeListener(id);
}

bool TervikApi::isSupported() {
    const bool supported = package().isSupported();
    track(supported ? "support" : "not support");
    log(supported ? "Tervik Support" : "Tervik Not Support", "");
    return supported;
}

// Only the callback is used; the other arguments are ignored. A second session replaces the
// callback, and an empty one silences notifications.
void TervikApi::startSession(std::shared_ptr<ITervik>, const std::string&, NotificationCallback callback,
                             const nlohmann::json&) {
    (void)package().createClient();
    _callbackFunction = std::move(callback);
}

void TervikApi::vibrate(double duration) {
    (void)package().vibrate(duration);
    track("vibrate");
    log(ANALYTICS_ID, "vibrate");
}

// Translates the package's constants into the framework's, so the two sets need not share their
// numbers. Anything but Wi-Fi or mobile counts as no network.
std::int32_t TervikApi::getNetworkType() {
    switch (package().getNetworkType()) {
    case NativeServicesPackage::NETWORK_WIFI: return ZOLK_Tervik::NETWORK_WIFI;
    case NativeServicesPackage::NETWORK_MOBILE: return ZOLK_Tervik::NETWORK_MOBILE;
    default: return ZOLK_Tervik::NETWORK_NONE;
    }
}

void TervikApi::exitApplication() {
    if (auto* host = platform::Packages::frameHost())
        host->requestQuit();
    else
        ZOLK_Console::log("TervikApi::exitApplication", "no application is running",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
}

void TervikApi::showModalConfirmationDialog(const std::string& title, const std::string& message,
                                            const std::string& buttonLabel) {
    (void)package().showAlert(title, message, buttonLabel);
    track("showModalConfirmationDialog");
    log(ANALYTICS_ID, "showModalConfirmationDialog");
}

// Hands the callback over to the package and keeps no copy. Unlike the one-button dialog, it is
// neither tracked nor logged here.
void TervikApi::showModalYesNoDialog(const std::string& title, const std::string& description,
                                     const std::string& yesLabel, const std::string& noLabel,
                                     DialogCallback callback) {
    (void)package().showYesNoDialog(title, description, yesLabel, noLabel, std::move(callback));
}

void TervikApi::registerForNotifications() {
    (void)package().registerForNotifications();
    // The package is asked to register at every call, but the listeners are added once; a second
    // set would deliver each notification twice.
    if (listeners_.empty()) {
        const std::pair<const std::string*, const std::string*> kinds[] = {
            {&NativeServicesPackage::NOTIFICATION_RECEIVED, &ZOLK_Tervik::LOCAL_NOTIFICATION_RECEIVED},
            {&NativeServicesPackage::RESUMED_FROM_NOTIFICATION, &ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION}};
        // The lambda copies the pointer out of the local array. The string it points to is a
        // static member, so it stays valid after this method returns.
        for (const auto& k : kinds)
            listeners_.push_back(package().addListener(*k.first, [this, kind = k.second](const platform::PackageEvent& e) {
                onNotification(*kind, e.payload);
            }));
    }
    track("registerForNotifications");
    log(ANALYTICS_ID, "registerForNotifications");
}

bool TervikApi::isRegisteredForNotifications() { return package().isRegisteredForNotifications(); }

// delay counts in seconds from now, while the package takes a point in time: with the clock at
// 1000 and a delay of 60 it is given 1060.
void TervikApi::scheduleLocalNotification(std::int32_t id, std::int32_t delay, const std::string& title,
                                          const std::string& message, const std::string& thirdText,
                                          const nlohmann::json& extra) {
    track("scheduleLocalNotification", std::to_string(id));
    log("Tervik:scheduleLocalNotification", "id:" + std::to_string(id) + " title:" + title);
    (void)package().scheduleNotification(id, platform::WallClock::nowSeconds() + delay, title, message, thirdText,
                                         extra);
}

// Only the first firing is turned into a point in time; repeatInterval is passed on unchanged.
void TervikApi::scheduleRepeatingLocalNotification(std::int32_t id, std::int32_t delay, std::int32_t repeatInterval,
                                                   const std::string& title, const std::string& message,
                                                   const std::string& thirdText, const nlohmann::json& extra) {
    track("scheduleRepeatingLocalNotification", std::to_string(id));
    log("Tervik:scheduleRepeatingLocalNotification", "id:" + std::to_string(id) + " title:" + title);
    (void)package().scheduleRepeatingNotification(id, platform::WallClock::nowSeconds() + delay, repeatInterval, title,
                                                  message, thirdText, extra);
}

// id is the number given when scheduling. The adapter keeps no list of its own, so the lookup is
// left to the package.
void TervikApi::cancelLocalNotification(std::int32_t id) { (void)package().cancelNotification(id); }

void TervikApi::cancelAllLocalNotifications() { (void)package().cancelAllNotifications(); }

// Serves both kinds of listener. Without a callback the event is dropped before it is tracked, and
// it is not kept for a later session.
void TervikApi::onNotification(const std::string& kind, const nlohmann::json& payload) {
    if (!_callbackFunction) return;
    const std::string title = text(payload, "title");
    const std::string message = text(payload, "message");
    // The key is checked first because reading a missing key from a const JSON object is
    // undefined. Without the member, extra is null.
    const nlohmann::json extra = payload.is_object() && payload.contains("extra") ? payload["extra"] : nlohmann::json();
    track("onNotification:" + kind, title + " " + message);
    // Invalid UTF-8 would make a plain dump throw; with replace the bad bytes are substituted and
    // the callback below is still reached.
    log(ANALYTICS_ID, "type:" + kind + "message:" + message + "extra:" +
                          extra.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // A copy: the callback may start a new session and replace itself.
    auto callback = _callbackFunction;
    callback(kind, title, message, extra);
}

} // namespace adapters
