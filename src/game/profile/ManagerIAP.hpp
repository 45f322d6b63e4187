#pragma once
#include "framework/extensions/tervik/ITervik.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace game {

// The profile store: what must survive a restart about the player apart from scores, unlocks and sound
// (the launch count, the player id, the Arcade unlock and the sign-in flags), in the local store
// "ManagerIAP". Every value is kept as a list of one element and written through at once; a stored
// value that is not a list counts as absent. Values read back are set right in the store (with a
// Warning) when they leave the range the game writes: the launch count is a whole number in
// [0, 2^31 - 1] that saturates, the player id one in [0, 10^14), a flag a Boolean.
class ManagerIAP {
    class SingletonEnforcer;

public:
    static constexpr const char* SHARE_DATA_ID = "ManagerIAP";
    static constexpr const char* SESSION_NUMBER = "sessionNumber";
    static constexpr const char* USER_ID = "userId";
    static constexpr const char* UNLOCK_ARCADE = "unlockArcade";
    static constexpr const char* GPG_ISLOGIN = "gpgIsLogin";
    static constexpr const char* GPG_FIRST_AUTO_LOGIN = "gpgFirstAutoLogin";
    static constexpr const char* PANEL_PRIVACY = "panelPrivacyNO";
    static constexpr const char* MOFILER_READ_PHONE = "mofilerReadPhone";

    // The one local notification: a reminder 119 hours after the last launch or notification event.
    static constexpr std::int32_t ID_5_DAYS_NOTIFICATIONS = 100;
    static constexpr std::int32_t REMINDER_DELAY_SECONDS = 60 * 60 * 119;

    // The share links are settings of the build.
    static constexpr const char* SETTING_MAKER_SITE = "makerSite";
    static constexpr const char* SETTING_APP_STORE_PAGE = "appStorePage";
    static constexpr const char* SETTING_PLAY_STORE_PAGE = "playStorePage";

    // Only getInstance holds a token.
    explicit ManagerIAP(const SingletonEnforcer* token);
    static std::shared_ptr<ManagerIAP> getInstance();

    // The share picture on the maker's site (empty while no site is configured).
    static std::string FACEBOOK_URL_IMAGE();
    static std::string FACEBOOK_URL_LINK_IOS();
    static std::string FACEBOOK_URL_LINK_ANDROID();
    // The link share posts carry: the store page of the platform the profile store was built on.
    static std::string FACEBOOK_URL_LINK();

    // Launches so far; an absent count is stored as 0 first.
    int getSessionNumber();
    void addSession();
    // The player id, drawn once from [0, 10^14) and kept; it needs 47 bits, so it is never narrowed.
    std::int64_t getUserId();

    bool isUnlockArcade();
    void unlockArcade();
    bool hasMofilerReadPhone();
    void setMofilerReadPhone();
    bool hasShownPrivacy();
    void setPrivacyShown();
    void clearData();

    // Starts the native services with the notification callback, registers for notifications and
    // schedules the reminder.
    void startLocalNotificationSession(std::shared_ptr<ITervik> adapter, const std::string& id,
                                       const nlohmann::json& parameters);
    // (Re)schedules the reminder with the texts of the current language.
    void createNotifications();
    void callbackLocalNotificationFunction(const std::string& kind, const std::string& title,
                                           const std::string& message, const nlohmann::json& extra);

    void saveBooleanValue(const std::string& key, bool value);
    // An absent key gives the default; a stored list gives its first element when that is a Boolean,
    // and false otherwise.
    bool readBooleanValue(const std::string& key, bool defaultValue = false);

private:
    std::string facebookUrlLink_;
};

} // namespace game
