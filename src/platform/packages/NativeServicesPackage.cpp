/*
 * Gives the game dialogs, local notifications, vibration and the network type, in a simulated and
 * a desktop form. The simulated calls go through enter, and change the state or read a scripted
 * answer only if it lets them. On a desktop the dialogs are drawn by showDialog, while the
 * notification calls are turned down before enter. scheduled_ is the whole notification state:
 * scheduling and cancelling edit it, and deliverNotification takes from it and posts the event.
 */
#include "platform/packages/NativeServicesPackage.hpp"

#include "platform/packages/desktop/DesktopUi.hpp"

#include <utility>

namespace platform {

NativeServicesPackage& NativeServicesPackage::instance() {
    static auto* package = new NativeServicesPackage();
    return *package;
}

// A scripted answer other than the boolean true, such as the number 1, gives false.
bool NativeServicesPackage::isSupported() {
    if (!enter("isSupported", {})) return false;
    return answerFor("isSupported", true) == true;
}

PackageStatus NativeServicesPackage::createClient() { return enter("createClient", {}); }

PackageStatus NativeServicesPackage::vibrate(double duration) { return enter("vibrate", {duration}); }

PackageStatus NativeServicesPackage::noNotifications() const { return {"notifications are not on a desktop"}; }

// NETWORK_NONE also covers a refused call and an answer that is not an integer: a scripted 2 gives
// 2, but "2" or 2.0 gives 0. An integer outside the known types is returned as it is.
int NativeServicesPackage::getNetworkType() {
    if (desktop() || !enter("getNetworkType", {})) return NETWORK_NONE;
    auto type = answerFor("getNetworkType", NETWORK_WIFI);
    return type.is_number_integer() ? type.get<int>() : NETWORK_NONE;
}

// On a desktop a good status means the dialog came up, not that the player has closed it.
PackageStatus NativeServicesPackage::showAlert(const std::string& title, const std::string& message,
                                               const std::string& buttonLabel) {
    if (desktop()) {
        if (!desktop::showDialog(title, message, {buttonLabel}, {})) return {"no window to show the dialog in"};
        return {};
    }
    return enter("showAlert", {title, message, buttonLabel});
}

// If the dialog cannot be shown or the call is refused, the status says so and dismissed is not
// called.
PackageStatus NativeServicesPackage::showYesNoDialog(const std::string& title, const std::string& description,
                                                     const std::string& yesLabel, const std::string& noLabel,
                                                     std::function<void(const std::string&)> dismissed) {
    if (desktop()) {
        std::vector<std::string> labels{yesLabel, noLabel};
        // The index follows the order of labels: with "Quit" and "Stay", button 1 answers "Stay".
        // The label is copied into the closure for later, so the game's callback runs outside the
        // button's handler and needs nothing from the dialog.
        auto shown = desktop::showDialog(title, description, labels, [this, labels, dismissed](std::size_t i) {
            later([dismissed, label = labels.at(i)] {
                if (dismissed) dismissed(label);
            });
        });
        if (!shown) return {"no window to show the dialog in"};
        return {};
    }
    PackageStatus status = enter("showYesNoDialog", {title, description, yesLabel, noLabel});
    if (!status) return status;
    auto pressed = answerFor("showYesNoDialog", yesLabel);
    // An answer that is not a string counts as the yes label, so dismissed gets a label even from
    // an odd script.
    std::string label = pressed.is_string() ? pressed.get<std::string>() : yesLabel;
    later([dismissed = std::move(dismissed), label] {
        if (dismissed) dismissed(label);
    });
    return status;
}

// The flag only feeds isRegisteredForNotifications; scheduling does not ask for it.
PackageStatus NativeServicesPackage::registerForNotifications() {
    if (desktop()) return noNotifications();
    PackageStatus status = enter("registerForNotifications", {});
    if (status) registered_ = true;
    return status;
}

bool NativeServicesPackage::isRegisteredForNotifications() {
    if (desktop() || !enter("isRegisteredForNotifications", {})) return false;
    return answerFor("isRegisteredForNotifications", registered_) == true;
}

PackageStatus NativeServicesPackage::scheduleNotification(std::int32_t id, std::int64_t fireAt,
                                                          const std::string& title, const std::string& message,
                                                          const std::string& thirdText, const nlohmann::json& extra) {
    if (desktop()) return noNotifications();
    PackageStatus status = enter("scheduleNotification", {id, fireAt, title, message, thirdText, extra});
    // The 0 marks a notification shown once, so scheduling a one-time notification under the id of
    // a repeating one ends the repeats.
    if (status) scheduled_[id] = Notification{id, fireAt, 0, title, message, thirdText, extra};
    return status;
}

// The interval is stored unchecked, and deliverNotification treats 0 or less as shown once.
PackageStatus NativeServicesPackage::scheduleRepeatingNotification(std::int32_t id, std::int64_t fireAt,
                                                                   std::int32_t interval, const std::string& title,
                                                                   const std::string& message,
                                                                   const std::string& thirdText,
                                                                   const nlohmann::json& extra) {
    if (desktop()) return noNotifications();
    PackageStatus status =
        enter("scheduleRepeatingNotification", {id, fireAt, interval, title, message, thirdText, extra});
    if (status) scheduled_[id] = Notification{id, fireAt, interval, title, message, thirdText, extra};
    return status;
}

// Cancelling an id that is not scheduled still gives a good status, as the erase then does
// nothing.
PackageStatus NativeServicesPackage::cancelNotification(std::int32_t id) {
    if (desktop()) return noNotifications();
    PackageStatus status = enter("cancelNotification", {id});
    if (status) scheduled_.erase(id);
    return status;
}

PackageStatus NativeServicesPackage::cancelAllNotifications() {
    if (desktop()) return noNotifications();
    PackageStatus status = enter("cancelAllNotifications", {});
    if (status) scheduled_.clear();
    return status;
}

// The clock plays no part: the notification is delivered whenever this is called, even before its
// fireAt.
bool NativeServicesPackage::deliverNotification(std::int32_t id, bool resumedFromIt) {
    auto it = scheduled_.find(id);
    if (it == scheduled_.end()) return false;
    // A copy, because the erase below destroys the entry while the event still needs its texts.
    Notification n = it->second;
    // A repeating entry moves on by one interval from its old time, not from now: fireAt 1000 with
    // interval 60 becomes 1060.
    if (n.repeatInterval > 0)
        it->second.fireAt += n.repeatInterval;
    else
        scheduled_.erase(it);
    post(resumedFromIt ? RESUMED_FROM_NOTIFICATION : NOTIFICATION_RECEIVED,
         {{"title", n.title}, {"message", n.message}, {"extra", n.extra}});
    return true;
}

void NativeServicesPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    scheduled_.clear();
    registered_ = false;
}

} // namespace platform
