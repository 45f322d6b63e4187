/*
 * Passes native-service calls on to the adapter held by the facade base, in three ways. Commands
 * go through forward, questions go through ask with a fallback answer, and quitting reaches the
 * held adapter directly. An adapter must first be given to startSession. Notification and dialog
 * callbacks are handed over with the call, and this class keeps no copy of them.
 */
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

class ZOLK_Tervik::SingletonEnforcer {};

ZOLK_Tervik::ZOLK_Tervik(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_Tervik");
}

std::shared_ptr<ZOLK_Tervik> ZOLK_Tervik::getInstance() {
    // Static, so the lambda below needs no capture, and created on the first call of getInstance.
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_Tervik>([] { return std::make_shared<ZOLK_Tervik>(&token); });
}

bool ZOLK_Tervik::isSupported() { return supported(); }

void ZOLK_Tervik::startSession(std::shared_ptr<ITervik> adapter, const std::string& id, NotificationCallback callback,
                               const nlohmann::json& parameters) {
    // Both the adapter and the notification callback are moved into the session start, so neither
    // can be used here afterwards.
    startAdapter(std::move(adapter), id, std::move(callback), parameters);
}

void ZOLK_Tervik::vibrate(double duration) { forward(&ITervik::vibrate, duration); }

// NETWORK_NONE is the fallback answer, so a caller cannot tell a missing service from a phone
// without a connection.
std::int32_t ZOLK_Tervik::getNetworkType() { return ask(NETWORK_NONE, &ITervik::getNetworkType); }

void ZOLK_Tervik::showModalConfirmationDialog(const std::string& title, const std::string& message,
                                              const std::string& buttonLabel) {
    forward(&ITervik::showModalConfirmationDialog, title, message, buttonLabel);
}

void ZOLK_Tervik::registerForNotifications() { forward(&ITervik::registerForNotifications); }

// The fallback is false: without a usable adapter the game is told that it is not registered.
bool ZOLK_Tervik::isRegisteredForNotifications() { return ask(false, &ITervik::isRegisteredForNotifications); }

void ZOLK_Tervik::scheduleLocalNotification(std::int32_t id, std::int32_t delay, const std::string& title,
                                            const std::string& message, const std::string& thirdText,
                                            const nlohmann::json& extra) {
    forward(&ITervik::scheduleLocalNotification, id, delay, title, message, thirdText, extra);
}

void ZOLK_Tervik::scheduleRepeatingLocalNotification(std::int32_t id, std::int32_t delay, std::int32_t repeatInterval,
                                                     const std::string& title, const std::string& message,
                                                     const std::string& thirdText, const nlohmann::json& extra) {
    // The id, delay and repeatInterval are all 32-bit integers, so a swapped pair would still
    // compile; keep the interface's order.
    forward(&ITervik::scheduleRepeatingLocalNotification, id, delay, repeatInterval, title, message, thirdText, extra);
}

void ZOLK_Tervik::cancelLocalNotification(std::int32_t id) { forward(&ITervik::cancelLocalNotification, id); }

void ZOLK_Tervik::cancelAllLocalNotifications() { forward(&ITervik::cancelAllLocalNotifications); }

void ZOLK_Tervik::showModalYesNoDialog(const std::string& title, const std::string& description,
                                       const std::string& yesLabel, const std::string& noLabel,
                                       DialogCallback callback) {
    forward(&ITervik::showModalYesNoDialog, title, description, yesLabel, noLabel, std::move(callback));
}

void ZOLK_Tervik::exitApplication() {
    // Bypasses forward and its support check, so an unsupported adapter can still quit the
    // application. The null check covers a call made before any adapter is held.
    if (held()) held()->exitApplication();
}
