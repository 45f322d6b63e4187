#include "game/profile/ManagerIAP.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "platform/system/Random.hpp"
#include "platform/system/Settings.hpp"

#include <cmath>

class ManagerIAP::SingletonEnforcer {};

namespace {

constexpr double USER_ID_RANGE = 1e14;

// The one element of a stored list, or null when the key is absent or its value is not a list.
const nlohmann::json* element(const std::shared_ptr<nlohmann::json>& stored) {
    if (!stored || !stored->is_array() || stored->empty()) return nullptr;
    return &stored->front();
}

// A whole number kept in the store, or none when the key holds anything else.
bool storedInteger(const char* key, std::int64_t& out) {
    auto stored = ZOLK_SharedData::readKeyData(ManagerIAP::SHARE_DATA_ID, key);
    const nlohmann::json* value = element(stored);
    if (value && value->is_number_integer()) {
        out = value->get<std::int64_t>();
        return true;
    }
    if (value && value->is_number_float() && std::isfinite(value->get<double>())) {
        out = static_cast<std::int64_t>(value->get<double>());
        return true;
    }
    if (stored) ZOLK_Console::log("ManagerIAP", std::string("The stored value of ") + key + " is not a number");
    return false;
}

std::string makerAddress(const char* path) {
    std::string site = platform::Settings::get(ManagerIAP::SETTING_MAKER_SITE, "");
    return site.empty() ? std::string() : site + path;
}

} // namespace

ManagerIAP::ManagerIAP(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ManagerIAP");
    facebookUrlLink_ = ZOLK_CurrentDevice::getInstance()->currentPlatform() == ZOLK_TypePlatform::ANDROID
                           ? FACEBOOK_URL_LINK_ANDROID()
                           : FACEBOOK_URL_LINK_IOS();
}

std::shared_ptr<ManagerIAP> ManagerIAP::getInstance() {
    static const SingletonEnforcer token;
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

std::string ManagerIAP::FACEBOOK_URL_LINK() { return getInstance()->facebookUrlLink_; }

int ManagerIAP::getSessionNumber() {
    std::int64_t count = 0;
    if (!storedInteger(SESSION_NUMBER, count)) {
        ZOLK_SharedData::saveData(SHARE_DATA_ID, SESSION_NUMBER, nlohmann::json::array({0}));
        return 0;
    }
    return static_cast<int>(count);
}

void ManagerIAP::addSession() {
    const int count = getSessionNumber();
    ZOLK_SharedData::saveData(SHARE_DATA_ID, SESSION_NUMBER, nlohmann::json::array({count + 1}));
}

std::int64_t ManagerIAP::getUserId() {
    std::int64_t id = 0;
    if (storedInteger(USER_ID, id)) return id;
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
void ManagerIAP::clearData() { ZOLK_SharedData::clearData(SHARE_DATA_ID); }

void ManagerIAP::saveBooleanValue(const std::string& key, bool value) {
    ZOLK_SharedData::saveData(SHARE_DATA_ID, key, nlohmann::json::array({value}));
}

bool ManagerIAP::readBooleanValue(const std::string& key, bool defaultValue) {
    auto stored = ZOLK_SharedData::readKeyData(SHARE_DATA_ID, key);
    if (!stored || !stored->is_array()) return defaultValue;
    const nlohmann::json* value = element(stored);
    return value && value->is_boolean() && value->get<bool>();
}
