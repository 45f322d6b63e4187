/*
 * Passes the game's settings, identities and values to a Mofiler client. isSupported has to come
 * first because it alone fetches the client; without one, every other operation ends before its
 * first package call. Each operation is a short list of steps run in order by one helper, and the
 * recording ones end with a flush. Console lines are written beside the steps, with personal
 * values masked.
 */
#include "adapters/mofiler/MofilerManager.hpp"

#include "adapters/HiddenValue.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "platform/packages/UserDataPackage.hpp"

namespace adapters {

using platform::PackageStatus;
using platform::UserDataClient;

namespace {
void log(const std::string& text) { ZOLK_Console::log(text, "", ZOLK_ConsoleMessageTypes::LOG); }

// The fields of the player's social profile are personal; the other values are the game's own.
std::string loggedValue(const std::string& key, const std::string& value) {
    // rfind from position 0 can match only at the start, so this is a prefix test: "fb_name" is
    // hidden, "my_fb_name" is not.
    return key.rfind("fb_", 0) == 0 ? hiddenValue(value) : value;
}
} // namespace

bool MofilerManager::isSupported() {
    PackageStatus status;
    // Replaces the client on every call. If none comes back, mof is empty and later operations do
    // nothing; the pointer alone decides, and status is not read.
    mof = platform::UserDataPackage::instance().getClient(status);
    _isSupported = static_cast<bool>(mof);
    log(_isSupported ? "Mofiler support" : "Mofiler Not support");
    return _isSupported;
}

bool MofilerManager::steps(std::initializer_list<std::function<PackageStatus(UserDataClient&)>> list) {
    // A missing client counts as a failure, like a refused step. Steps that ran before a failing
    // one are not undone. All of them run before this returns, which is why callers may capture
    // their arguments by reference.
    if (!mof) return false;
    for (auto& step : list)
        if (!step(*mof)) return false;
    return true;
}

void MofilerManager::startSession(std::shared_ptr<IMofiler>, const std::string& appKey, const std::string& appName,
                                  const std::string&, const std::string& endpoint, std::int64_t playerId,
                                  const nlohmann::json& parameters) {
    bool readPhoneState = false;
    if (parameters.is_object()) {
        auto flag = parameters.find("readPhoneState");
        // The order matters: find may return end, which must not be dereferenced, and get<bool>
        // throws on another type. Only a boolean true turns the flag on; 1 or "true" leaves it
        // off.
        readPhoneState = flag != parameters.end() && flag->is_boolean() && flag->get<bool>();
    }
    const std::string userId = std::to_string(playerId);
    // If the third step fails, the key and name are already set but the options and the identity
    // are not. Player 42 gets the identity value "app_user42". Unlike the later operations, this
    // list has no flush.
    const bool done = steps({
        [&](UserDataClient& c) { return c.setAppKey(appKey); },
        [&](UserDataClient& c) { return c.setAppName(appName); },
        [&](UserDataClient& c) { return c.setURL(endpoint); },
        [](UserDataClient& c) { return c.setUseVerboseContext(true); },
        [](UserDataClient& c) { return c.setUseLocation(true); },
        [&](UserDataClient& c) { return c.setReadPhoneState(readPhoneState); },
        [&](UserDataClient& c) { return c.addIdentity("app_user", "app_user" + userId); },
    });
    // Reached both without a client and after a refused step; the line does not tell which.
    if (!done) {
        log("Mofiler FAILED");
        return;
    }
    log("Mofiler setAppKey:" + hiddenValue(appKey));
    log("Mofiler setAppName:" + hiddenValue(appName));
    log("Mofiler setURL:" + hiddenValue(endpoint));
    log("Mofiler userId:" + hiddenValue(userId));
}

void MofilerManager::injectValue(const std::string& key, const std::string& value) {
    const std::string shown = " value:" + loggedValue(key, value);
    log("Mofiler injectValue key:" + key + shown);
    // The END line needs both the value and the flush to succeed, so a first line without its END
    // marks a failure. A refused value is not followed by a flush.
    if (steps({[&](UserDataClient& c) { return c.injectValue(key, value); },
               [](UserDataClient& c) { return c.flush(); }}))
        log("Mofiler END injectValue key:" + key + shown);
}

void MofilerManager::setIdentity(const std::string& key, const std::string& value) {
    const std::string shown = " value:" + hiddenValue(value);
    log("Mofiler setIdentity key:" + key + shown);
    if (steps({[&](UserDataClient& c) { return c.addIdentity(key, value); },
               [](UserDataClient& c) { return c.flush(); }}))
        log("Mofiler END setIdentity key:" + key + shown);
}

void MofilerManager::flushData() {
    (void)steps({[](UserDataClient& c) { return c.flush(); }});
}

void MofilerManager::setReadPhoneState(bool flag) {
    log(std::string("Mofiler setReadPhoneState:") + (flag ? "true" : "false"));
    (void)steps(
        {[&](UserDataClient& c) { return c.setReadPhoneState(flag); }, [](UserDataClient& c) { return c.flush(); }});
}

std::string MofilerManager::showAdValue(const std::string& adNetwork, const std::string& adType,
                                        const std::string* adSize, const std::string& placement) {
    // Copied as they come: the pieces are the game's constants and settings.
    std::string text = "{ad_network_name: \"" + adNetwork + "\",ad_type: \"" + adType + "\",";
    // A pointer, so that no size (null) differs from an empty one, which still writes the field.
    // Pieces a, b, c and d give {ad_network_name: "a",ad_type: "b",adSize: "c",placement: "d"}.
    // The field names carry no quotes, so a strict JSON parser would refuse the text.
    if (adSize) text += "adSize: \"" + *adSize + "\",";
    return text + "placement: \"" + placement + "\"}";
}

void MofilerManager::showBanner(const std::string& adNetwork, const std::string& adType, const std::string& adSize,
                                const std::string& placement) {
    log("Mofiler showBanner key: adNetwork:" + adNetwork + " adType:" + adType + " adSize:" + adSize +
        " placement:" + hiddenValue(placement));
    // The placement is masked in the console line only; the record carries it in full.
    const std::string value = showAdValue(adNetwork, adType, &adSize, placement);
    (void)steps({[&](UserDataClient& c) { return c.injectValue("showAd", value); },
                 [](UserDataClient& c) { return c.flush(); }});
}

void MofilerManager::showInterstitial(const std::string& adNetwork, const std::string& adType,
                                      const std::string& placement) {
    log("Mofiler showInterstitial key: adNetwork:" + adNetwork + " adType:" + adType +
        " placement:" + hiddenValue(placement));
    // The same "showAd" key as for a banner; the null size leaves out adSize.
    const std::string value = showAdValue(adNetwork, adType, nullptr, placement);
    (void)steps({[&](UserDataClient& c) { return c.injectValue("showAd", value); },
                 [](UserDataClient& c) { return c.flush(); }});
}

} // namespace adapters
