#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The contract of the native-services extension: the phone's own modal dialogs, local
// notifications, vibration, the kind of network connection, and quitting the application.
class ITervik {
public:
    // (kind, title, message, extra): the kind says whether the notification came while the game ran
    // or the player opened the game from it; extra is the object given when it was scheduled.
    using NotificationCallback = std::function<void(const std::string& kind, const std::string& title,
                                                    const std::string& message, const nlohmann::json& extra)>;
    // Gets the label of the button pressed.
    using DialogCallback = std::function<void(const std::string& label)>;

    virtual ~ITervik() = default;

    virtual bool isSupported() = 0;
    virtual void startSession(std::shared_ptr<ITervik> adapter, const std::string& id, NotificationCallback callback,
                              const nlohmann::json& parameters) = 0;
    virtual void vibrate(double duration) = 0;
    virtual std::int32_t getNetworkType() = 0;
    virtual void showModalConfirmationDialog(const std::string& title, const std::string& message,
                                             const std::string& buttonLabel) = 0;
    virtual void registerForNotifications() = 0;
    virtual bool isRegisteredForNotifications() = 0;
    // delay: seconds from the call.
    virtual void scheduleLocalNotification(std::int32_t id, std::int32_t delay, const std::string& title,
                                           const std::string& message, const std::string& thirdText,
                                           const nlohmann::json& extra) = 0;
    virtual void scheduleRepeatingLocalNotification(std::int32_t id, std::int32_t delay, std::int32_t repeatInterval,
                                                    const std::string& title, const std::string& message,
                                                    const std::string& thirdText, const nlohmann::json& extra) = 0;
    virtual void cancelLocalNotification(std::int32_t id) = 0;
    virtual void cancelAllLocalNotifications() = 0;
    virtual void showModalYesNoDialog(const std::string& title, const std::string& description,
                                      const std::string& yesLabel, const std::string& noLabel,
                                      DialogCallback callback) = 0;
    virtual void exitApplication() = 0;
};
