#pragma once
#include "platform/packages/ServicePackage.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace platform {

// Stand-in of the native-services package: the phone's own dialogs, local notifications, vibration
// and network type. Quitting is not the package's: the runtime does it.
//
// Simulated, it keeps the notifications the system would show (id -> notification); a test delivers
// one with deliverNotification, as if it came while the game ran or the player opened the game from
// it: the event carries the title, the message and the extra object given when it was scheduled.
// Scripts: "isSupported" (true), "getNetworkType" (NETWORK_WIFI), "isRegisteredForNotifications"
// (whether registerForNotifications was called), "showYesNoDialog" (the label pressed; the yes label).
//
// On a desktop the dialogs are drawn in the game's window (platform::desktop::showDialog): Enter is
// the first button, Escape the last, and the yes/no answer comes on a later frame. Notifications are
// not there (a game that is not running cannot deliver one): those calls fail. Vibrating does
// nothing, and the network type is not known (NETWORK_NONE).
class NativeServicesPackage : public ServicePackage {
public:
    // The package's network types.
    static constexpr int NETWORK_NONE = 0;
    static constexpr int NETWORK_WIFI = 1;
    static constexpr int NETWORK_MOBILE = 2;
    // Events, each with the payload {title, message, extra}.
    static inline const std::string NOTIFICATION_RECEIVED = "notificationReceived";
    static inline const std::string RESUMED_FROM_NOTIFICATION = "resumedFromNotification";

    struct Notification {
        std::int32_t id = 0;
        std::int64_t fireAt = 0; // seconds since the epoch
        std::int32_t repeatInterval = 0; // 0: shown once
        std::string title;
        std::string message;
        std::string thirdText;
        nlohmann::json extra;
    };

    static NativeServicesPackage& instance();

    bool isSupported();
    PackageStatus createClient();
    PackageStatus vibrate(double duration);
    int getNetworkType();
    // A modal dialog with one button; it reports nothing back.
    PackageStatus showAlert(const std::string& title, const std::string& message, const std::string& buttonLabel);
    // A modal dialog with two buttons; on a later frame `dismissed` gets the label of the one pressed.
    PackageStatus showYesNoDialog(const std::string& title, const std::string& description, const std::string& yesLabel,
                                  const std::string& noLabel, std::function<void(const std::string&)> dismissed);
    PackageStatus registerForNotifications();
    bool isRegisteredForNotifications();
    // fireAt: seconds since the epoch. A notification with an id already scheduled replaces it.
    PackageStatus scheduleNotification(std::int32_t id, std::int64_t fireAt, const std::string& title,
                                       const std::string& message, const std::string& thirdText,
                                       const nlohmann::json& extra);
    PackageStatus scheduleRepeatingNotification(std::int32_t id, std::int64_t fireAt, std::int32_t interval,
                                                const std::string& title, const std::string& message,
                                                const std::string& thirdText, const nlohmann::json& extra);
    PackageStatus cancelNotification(std::int32_t id);
    PackageStatus cancelAllNotifications();

    // What the system would show, by id.
    const std::map<std::int32_t, Notification>& scheduled() const { return scheduled_; }
    // Tests: the system shows the scheduled notification `id`, and the event follows on the next pump.
    // A one-time notification leaves the schedule. False when none is scheduled under the id.
    bool deliverNotification(std::int32_t id, bool resumedFromIt);

    void resetForTesting() override;

protected:
    bool hasDesktopForm() const override { return true; }

private:
    NativeServicesPackage() : ServicePackage("nativeServices") {}
    // On a desktop: the status of a notification call.
    PackageStatus noNotifications() const;

    std::map<std::int32_t, Notification> scheduled_;
    bool registered_ = false;
};

} // namespace platform
