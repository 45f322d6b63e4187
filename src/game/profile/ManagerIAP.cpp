/*
 * Keeps small facts about the player in one shared-data store and drives the reminder
 * notification. Numbers are read through storedInteger and flags through readBooleanValue; both
 * repair a damaged entry by assigning through the pointer that readKeyData returned, while new
 * values go out through saveData as lists of one element. The notification session gets a callback
 * that finds the instance again and schedules the reminder afresh, so an event pushes the reminder
 * back. Share links come from the build settings, and the one for the current edition is chosen
 * when the instance is built.
 */
#include "game/profile/ManagerIAP.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/system/sharedData/ZOLK_StoredValues.hpp"
#include "game/core/Edition.hpp"
#include "game/lang/LangKeys.hpp"
#include "platform/system/Random.hpp"
#include "platform/system/Settings.hpp"

#include <limits>

namespace game {

// Private and complete only in this file, so code elsewhere cannot make a token, although the
// constructor has to be public for std::make_shared.
class ManagerIAP::SingletonEnforcer {};

namespace {

// A double because it multiplies a random fraction; 10^14 is below 2^53, so it converts to a
// 64-bit integer exactly.
constexpr double USER_ID_RANGE = 1e14;

// The one element of a stored list, or null when the key is absent or its value is not a list.
const nlohmann::json* element(const std::shared_ptr<nlohmann::json>& stored) {
    // The empty check must come before front(), which is undefined on an empty list. The pointer
    // returned leads into the stored list and dies when that list is replaced.
    if (!stored || !stored->is_array() || stored->empty()) return nullptr;
    return &stored->front();
}

// A whole number in [lo, hi] kept in the store (see ZOLK_StoredValues::integer), or none when the key
// is absent or holds no number. A kept value that had to be set right, or a list of more than its one
// element, is replaced in the store by the list of the value set right.
bool storedInteger(const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    auto stored = ZOLK_SharedData::readKeyData(ManagerIAP::SHARE_DATA_ID, key);
    const nlohmann::json* value = element(stored);
    const auto number = value ? ZOLK_StoredValues::integer(*value, lo, hi) : std::nullopt;
    if (!number) {
        // An absent key is normal and stays silent; a value that is there but unusable is
        // reported. The callers then store a fresh value.
        if (stored)
            ZOLK_StoredValues::warn("ManagerIAP", ManagerIAP::SHARE_DATA_ID, key, "not a list of one number");
        return false;
    }
    // Copied out before the rewrite below, because that assignment destroys the element value
    // points to.
    out = *number;
    // A surplus element is enough for a rewrite: [5, 9] reads as 5 and becomes [5].
    if (stored->size() != 1 || *value != *number) {
        ZOLK_StoredValues::warn("ManagerIAP", ManagerIAP::SHARE_DATA_ID, key, "out of range");
        *stored = nlohmann::json::array({out});
    }
    return true;
}

// The two parts are joined as they are, so the path brings its own leading slash. Without a site
// the result is empty rather than a bare path.
std::string makerAddress(const char* path) {
    std::string site = platform::Settings::get(ManagerIAP::SETTING_MAKER_SITE, "");
    return site.empty() ? std::string() : site + path;
}

} // namespace

ManagerIAP::ManagerIAP(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ManagerIAP");
    facebookUrlLink_ = Edition::current().shareLinkToGooglePlay ? FACEBOOK_URL_LINK_ANDROID() : FACEBOOK_URL_LINK_IOS();
}

std::shared_ptr<ManagerIAP> ManagerIAP::getInstance() {
    static const SingletonEnforcer token;
    // The token is static, so the lambda can use it without capturing it and its address stays
    // valid for the whole run.
    return ZOLK_Singleton::instance<ManagerIAP>([] { return std::make_shared<ManagerIAP>(&token); });
}

std::string ManagerIAP::FACEBOOK_URL_IMAGE() { return makerAddress("/mobile/facebook/tessarix.jpg"); }

std::string ManagerIAP::FACEBOOK_URL_LINK_IOS() {
    return platform::Settings::get(SETTING_APP_STORE_PAGE, "https://apps.apple.com/app/id0000000000");
}

std::string ManagerIAP::FACEBOOK_URL_LINK_ANDROID() {
    return platform::Settings::get(SETTING_PLAY_STORE_PAGE,
                                   "https://play.google.com/store/apps/details?id=com.example.tessarix");
}

// Gives the link fixed at construction, whereas the two store getters above read the settings on
// each call.
std::string ManagerIAP::FACEBOOK_URL_LINK() { return getInstance()->facebookUrlLink_; }

int ManagerIAP::getSessionNumber() {
    std::int64_t count = 0;
    if (!storedInteger(SESSION_NUMBER, 0, std::numeric_limits<int>::max(), count)) {
        ZOLK_SharedData::saveData(SHARE_DATA_ID, SESSION_NUMBER, nlohmann::json::array({0}));
        return 0;
    }
    // Lossless, since the range passed above ends at the largest int.
    return static_cast<int>(count);
}

void ManagerIAP::addSession() {
    // Saturates: the count of a player who launched two billion times stays there.
    const std::int64_t count = ZOLK_StoredValues::increment(getSessionNumber(), std::numeric_limits<int>::max());
    // On a first launch getSessionNumber stores [0] and this line replaces it with [1].
    ZOLK_SharedData::saveData(SHARE_DATA_ID, SESSION_NUMBER, nlohmann::json::array({count}));
}

std::int64_t ManagerIAP::getUserId() {
    std::int64_t id = 0;
    // The upper bound is the largest id the draw below can give, as the range itself is excluded.
    if (storedInteger(USER_ID, 0, std::int64_t(USER_ID_RANGE) - 1, id)) return id;
    // A fraction of 0.5 gives 50000000000000. The id is saved before it is returned, so the next
    // call finds it instead of drawing again.
    id = static_cast<std::int64_t>(platform::Random::next() * USER_ID_RANGE);
    ZOLK_SharedData::saveData(SHARE_DATA_ID, USER_ID, nlohmann::json::array({id}));
    return id;
}

bool ManagerIAP::isUnlockArcade() { return readBooleanValue(UNLOCK_ARCADE); }
void ManagerIAP::unlockArcade() { saveBooleanValue(UNLOCK_ARCADE, true); }
bool ManagerIAP::hasMofilerReadPhone() { return readBooleanValue(MOFILER_READ_PHONE); }
void ManagerIAP::setMofilerReadPhone() { saveBooleanValue(MOFILER_READ_PHONE, true); }
bool ManagerIAP::hasShownPrivacy() { return readBooleanValue(PANEL_PRIVACY); }
void ManagerIAP::setPrivacyShown() { saveBooleanValue(PANEL_PRIVACY, true); }
// The launch count and the player id are kept under the same store id as the flags, so this is not
// a reset of the flags alone.
void ManagerIAP::clearData() { ZOLK_SharedData::clearData(SHARE_DATA_ID); }

void ManagerIAP::startLocalNotificationSession(std::shared_ptr<ITervik> adapter, const std::string& id,
                                              const nlohmann::json& parameters) {
    auto tervik = ZOLK_Tervik::getInstance();
    // The profile store lives for the whole run, and the callback reaches it through getInstance.
    tervik->startSession(
        std::move(adapter), id,
        [](const std::string& kind, const std::string& title, const std::string& message,
           const nlohmann::json& extra) { getInstance()->callbackLocalNotificationFunction(kind, title, message, extra); },
        parameters);
    // Comes after startSession, so the callback is already handed over when notifications are
    // registered and scheduled.
    tervik->registerForNotifications();
    createNotifications();
}

void ManagerIAP::createNotifications() {
    auto tervik = ZOLK_Tervik::getInstance();
    auto language = ZOLK_Language::getInstance();
    // Cancelling first keeps reminders from piling up, since this runs at the start of a session
    // and again on each callback.
    tervik->cancelLocalNotification(ID_5_DAYS_NOTIFICATIONS);
    tervik->cancelAllLocalNotifications();
    const std::string message = language->getTextByKey(LangKeys::GENERIC_LABEL_NOTIFICATIONS_DESC);
    // The delay is 428400 seconds, one hour short of five days. The id also travels in the extra
    // data, where the callback looks for it.
    tervik->scheduleLocalNotification(ID_5_DAYS_NOTIFICATIONS, REMINDER_DELAY_SECONDS,
                                      language->getTextByKey(LangKeys::GENERIC_LABEL_NOTIFICATIONS_TITLE), message,
                                      message, nlohmann::json{{"id", ID_5_DAYS_NOTIFICATIONS}});
}

void ManagerIAP::callbackLocalNotificationFunction(const std::string& kind, const std::string&, const std::string&,
                                                   const nlohmann::json& extra) {
    // Runs before the kind is looked at, so an event of an unknown kind also restarts the delay.
    createNotifications();
    if (kind == ZOLK_Tervik::LOCAL_NOTIFICATION_RECEIVED) {
        ZOLK_Console::log("Tervik", ZOLK_Tervik::LOCAL_NOTIFICATION_RECEIVED);
    } else if (kind == ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION) {
        ZOLK_Console::log("Tervik", ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION);
        // Without extra data, or with another id, the event is not the reminder's.
        if (extra.is_object() && extra.contains("id") && extra["id"].is_number() &&
            extra["id"].get<double>() == ID_5_DAYS_NOTIFICATIONS)
            ZOLK_Ganalytics::getInstance()->trackEvent("Tervik", "5 Day Notification Succeed");
    }
}

void ManagerIAP::saveBooleanValue(const std::string& key, bool value) {
    ZOLK_SharedData::saveData(SHARE_DATA_ID, key, nlohmann::json::array({value}));
}

bool ManagerIAP::readBooleanValue(const std::string& key, bool defaultValue) {
    auto stored = ZOLK_SharedData::readKeyData(SHARE_DATA_ID, key);
    // Not a list: absent, whatever default the next reader gives.
    if (!stored || !stored->is_array()) return defaultValue;
    const nlohmann::json* value = element(stored);
    // Worked out before the rewrite below, which replaces the list that value points into.
    const bool flag = value && value->is_boolean() && value->get<bool>();
    // An empty list or [1] gives false, even when the default is true, and becomes [false]; [true,
    // false] gives true and becomes [true].
    if (!value || stored->size() != 1 || !value->is_boolean()) {
        ZOLK_StoredValues::warn("ManagerIAP", SHARE_DATA_ID, key, "not a list of one Boolean");
        *stored = nlohmann::json::array({flag});
    }
    return flag;
}

} // namespace game
