/*
 * Builds the main clip and connects the game to its outside services. The constructors prepare the
 * font and the game loop for the base class; finishConstruction then does the work that needs a
 * shared owner, such as listeners holding weak pointers to the clip. Stage and application events
 * come back through activate, deactivate and checkKeypress, which turn them into messenger
 * messages and analytics events. Service ids and addresses pass through setting, which falls back
 * on one table of defaults, and the current edition decides which optional services start and
 * whether ads stay allowed.
 */
#include "Tessarix_android.hpp"

#include "adapters/facebookApi/FacebookApi.hpp"
#include "adapters/adMob/AdNetworkAdMob.hpp"
#include "adapters/googleAnalytics/GoogleAnalyticsManager.hpp"
#include "adapters/googlePlayGames/GooglePlayGamesManager.hpp"
#include "adapters/plaudix/PlaudixClass.hpp"
#include "adapters/supersonic/AdNetworkSupersonic.hpp"
#include "adapters/tervik/TervikApi.hpp"
#include "adapters/velnora/AdNetworkVelnora.hpp"
#include "adapters/mofiler/MofilerManager.hpp"
#include "framework/extensions/facebook/ZOLK_Facebook.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/extensions/plaudix/ZOLK_Plaudix.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "framework/system/messenger/ZOLK_MessengerKeys.hpp"
#include "game/core/Edition.hpp"
#include "game/core/GameLoop.hpp"
#include "game/gameCenter/GameCenterCatalogue.hpp"
#include "game/gameCenter/GameCenterID.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/states/StateInitApplication.hpp"
#include "platform/system/Settings.hpp"
#include "platform/text/FontRegistry.hpp"

#include <algorithm>
#include <map>

namespace {

// Placeholders only: the real values come from settings.json or --setting.
const std::map<std::string, std::string>& defaults() {
    // Built on first use, so no other file's static initialisation has to run before it. The keys
    // become std::string, so a lookup compares the text of a key and not its pointer.
    static const std::map<std::string, std::string> values = {
        {Tessarix_android::FACEBOOK_ID, "000000000000000"},
        {Tessarix_android::GOOGLE_ANALYTHICS_ID, "UA-00000000-0"},
        {Tessarix_android::ADMOB_ID_BANNER, "ca-app-pub-0000000000000000/0000000001"},
        {Tessarix_android::ADMOB_ID_INTERSTITIAL, "ca-app-pub-0000000000000000/0000000002"},
        {Tessarix_android::ADMOB_ID_AMAZON_BANNER, "ca-app-pub-0000000000000000/0000000003"},
        {Tessarix_android::ADMOB_ID_AMAZON_INTERSTITIAL, "ca-app-pub-0000000000000000/0000000004"},
        {Tessarix_android::ADMOB_ID_FRAVEL_BANNER, "ca-app-pub-0000000000000000/0000000005"},
        {Tessarix_android::ADMOB_ID_FRAVEL_INTERSTITIAL, "ca-app-pub-0000000000000000/0000000006"},
        {Tessarix_android::ADMOB_ID_MOBANGO_BANNER, "ca-app-pub-0000000000000000/0000000007"},
        {Tessarix_android::ADMOB_ID_MOBANGO_INTERSTITIAL, "ca-app-pub-0000000000000000/0000000008"},
        {Tessarix_android::ADMOB_ID_BANNER_NOKIA_X, "ca-app-pub-0000000000000000/0000000009"},
        {Tessarix_android::ADMOB_ID_INTERSTITIAL_NOKIA_X, "ca-app-pub-0000000000000000/0000000010"},
        {Tessarix_android::SUPERSONIC_APP_ID, "00000000"},
        {Tessarix_android::VELNORA_URL, ""},
        {Tessarix_android::ADS_CONFIG_URL, ""},
        {Tessarix_android::MOFILER_APP_KEY, "com.example.tessarix"},
        {Tessarix_android::MOFILER_ENDPOINT, ""},
        {Tessarix_android::HOUSE_AD_PACKAGE_ID, "com.example.pebblerun"},
        {Tessarix_android::STORE_PAGE, "https://play.google.com/store/apps/details"},
    };
    return values;
}

// Works one character at a time into a new string, so the ampersand that starts an inserted entity
// is never escaped again. Single quotes pass unchanged: the result belongs between double quotes,
// as houseAdsList places it.
std::string escapeAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// With no site set the result is empty, not a bare path that would look like an address. The path
// brings its own leading slash, because the two parts are simply joined.
std::string makerAddress(const std::string& path) {
    const std::string site = platform::Settings::get(game::ManagerIAP::SETTING_MAKER_SITE, "");
    return site.empty() ? std::string() : site + path;
}

// The parameters are joined with plain ampersands, so the result has to go through escapeAttribute
// before it enters an XML list. The campaign is appended as it is; the callers pass the fixed
// words "interstitials" and "banners".
std::string storeClick(const std::string& campaign) {
    return Tessarix_android::setting(Tessarix_android::STORE_PAGE) + "?id=" +
           Tessarix_android::setting(Tessarix_android::HOUSE_AD_PACKAGE_ID) +
           "&utm_source=tessarix&utm_medium=crosspromotion&utm_campaign=" + campaign;
}

// The text font goes to the text system before the loop, so every field that names it finds it.
std::shared_ptr<ZOLK_AbstractGameLoop> registerFontAndBuildLoop(int platformId, int deviceId) {
    // This call runs while the base constructor's arguments are being worked out, so the font is
    // resolved before both the loop and the clip's base class exist.
    platform::FontRegistry::getInstance().resolve("BankGothic");
    return ZOLK_Create<game::GameLoop>(platformId, deviceId, game::GameLoop::FRAME_RATE);
}

} // namespace

// The plain edition: hands everything on to the constructor below with the Android platform and
// device.
Tessarix_android::Tessarix_android(const ZOLK_CreateKey& key, platform::EventDispatcher& application,
                                   platform::StagePtr stage)
    : Tessarix_android(key, application, std::move(stage), ZOLK_TypePlatform::ANDROID, ZOLK_TypeDevices::ANDROID) {}

// The loop is built by a free function because no member of this object may be used before the
// base class is constructed. For the same reason application_ is bound only afterwards, and its
// listener is added in finishConstruction.
Tessarix_android::Tessarix_android(const ZOLK_CreateKey& key, platform::EventDispatcher& application,
                                   platform::StagePtr stage, int platformId, int deviceId)
    : ZOLK_AbstractMain(key, registerFontAndBuildLoop(platformId, deviceId), STAGE_WIDTH, STAGE_HEIGHT,
                        std::move(stage)),
      application_(application) {}

// The listeners stay for the whole run; each reaches the clip only while it lives.
Tessarix_android::~Tessarix_android() = default;

// A key without an entry in the table falls back to an empty string. DEBUG_SETTING is such a key,
// so debugging is off unless a setting turns it on.
std::string Tessarix_android::setting(const char* key) {
    auto found = defaults().find(key);
    return platform::Settings::get(key, found == defaults().end() ? std::string() : found->second);
}

// A network listed more than once takes more places in the rotation. Of the four banner places
// three are adMob and one is velnora; of the five interstitial places adMob and supersonic have
// two each and velnora one. The ids name the three networks that initialiceAdNetworks registers.
std::string Tessarix_android::adNetworkList() {
    return "<adNetworks>"
           "<interstitials frequent=\"3\" frequent2=\"2\" frequent3=\"2\">"
           "<adNetwork id=\"adMob\"/><adNetwork id=\"supersonic\"/><adNetwork id=\"adMob\"/>"
           "<adNetwork id=\"supersonic\"/><adNetwork id=\"velnora\"/>"
           "</interstitials>"
           "<banners>"
           "<adNetwork id=\"adMob\"/><adNetwork id=\"adMob\"/><adNetwork id=\"velnora\"/><adNetwork id=\"adMob\"/>"
           "</banners>"
           "</adNetworks>";
}

// Both addresses are escaped because they come partly from settings, and the click address has
// ampersands of its own that would break the XML. With no maker site set, urlImage is an empty
// attribute and the entry stays in the list with its click address.
std::string Tessarix_android::houseAdsList() {
    return "<games>"
           "<interstitials><game idGame=\"pebbleRun\" urlImage=\"" +
           escapeAttribute(makerAddress("/mobile/banners/pebblerun_1500x1500.jpg")) + "\" urlClick=\"" +
           escapeAttribute(storeClick("interstitials")) +
           "\" colorLine=\"0x44196a\" colorBg=\"0x5a2f8b\"/></interstitials>"
           "<banners><game idGame=\"pebbleRun\" urlImage=\"" +
           escapeAttribute(makerAddress("/mobile/banners/pebblerun_640x100.png")) + "\" urlClick=\"" +
           escapeAttribute(storeClick("banners")) + "\" anchorX=\"center\" anchorY=\"bottom\"/></banners>"
           "</games>";
}

// Needs the clip to be owned by a shared_ptr already, since shared_from_this throws otherwise. The
// base class finishes first, and the services start only after the launch count, the stage and the
// console are settled.
void Tessarix_android::finishConstruction() {
    ZOLK_AbstractMain::finishConstruction();

    // The launch count: the run record holds the launches before this one, the store this one too.
    auto profile = game::ManagerIAP::getInstance();
    // The read has to come before addSession. With 4 launches stored, the run record gets 4 and
    // the store then moves to 5; the other way round, a first launch would count as 1 in the run
    // record instead of 0.
    game::SettingsGamePlay::getInstance()->sessionNumber(profile->getSessionNumber());
    profile->addSession();

    // The listeners capture a weak pointer because the stage holds the clip: a shared one kept in
    // the stage's own listeners would close a cycle, and neither would be freed.
    std::weak_ptr<Tessarix_android> self = std::static_pointer_cast<Tessarix_android>(shared_from_this());
    // Without a stage the display settings and the focus listeners are skipped, and the rest of
    // the start-up goes on.
    if (auto runtimeStage = stage()) {
        runtimeStage->displayState = "fullScreenInteractive";
        runtimeStage->scaleMode = "noScale";
        runtimeStage->align = "TL";
        runtimeStage->quality = "high";
        runtimeStage->addEventListener(platform::EventType::DEACTIVATE,
                                                             [self](platform::Event& e) {
            if (auto main = self.lock()) main->deactivate(e);
        });
        runtimeStage->addEventListener(platform::EventType::ACTIVATE,
                                                           [self](platform::Event& e) {
            if (auto main = self.lock()) main->activate(e);
        });
    }

    auto messenger = ZOLK_Messenger::getInstance();
    // These are the two messages that pauseApplication and activate send when the focus changes.
    messenger->registerKey(ZOLK_MessengerKeys::PAUSE_APP, true);
    messenger->registerKey(ZOLK_MessengerKeys::ACTIVATE, true);

    // Debugging stays on only for a developer who asks for it. Off, nothing opens the console from
    // here on, and a console that a failure opened before this point (an unwritable data directory
    // fails the launch count's save above) closes, so that it cannot cover the menu.
    auto console = ZOLK_Console::getInstance();
    // Only the exact text "true" keeps debugging on; "TRUE" or "1" counts as off.
    if (setting(DEBUG_SETTING) != "true") {
        console->debugEnabled(false);
        console->hide();
    }

    initialiceSharvo();
    initialiceAnalytics();
    initialiceAdNetworks();
    if (canShowRateButton()) initialicePlaudix();
    auto device = ZOLK_CurrentDevice::getInstance();
    // Both permissions are granted first and taken back below for an edition without ads, so each
    // edition ends with both set explicitly. The networks themselves are registered in either
    // case.
    device->allowBanners(true);
    device->allowInterstitials(true);
    if (canShowGameCenterButton()) initialiceGameCenter();
    if (!game::Edition::current().ads) {
        device->allowBanners(false);
        device->allowInterstitials(false);
    }

    // Registered ahead of the key listener, whose handler sends this message, so no key press can
    // send it before the key is known.
    messenger->registerKey(ZOLK_MessengerKeys::BACK_KEY, true);
    // Device keys come from the application's dispatcher, not from the stage. The cast gives null
    // for an event that is not a KeyboardEvent, and such an event is dropped, as is a key that
    // arrives after the clip is gone.
    application_.addEventListener(platform::EventType::KEY_DOWN, [self](platform::Event& e) {
        auto main = self.lock();
        if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&e); main && key) main->checkKeypress(*key);
    });

    game::StateInitApplication::createLanguajes();
    profile->startLocalNotificationSession(std::make_shared<adapters::TervikApi>(), "", nullptr);
    startUserData();
}

void Tessarix_android::initialiceSharvo() {
    ZOLK_Facebook::getInstance()->startSession(std::make_shared<adapters::FacebookApi>(), setting(FACEBOOK_ID),
                                               nullptr);
}

void Tessarix_android::initialicePlaudix() {
    ZOLK_Plaudix::getInstance()->startSession(std::make_shared<adapters::PlaudixClass>(), "", "Rate My App",
                                              "If you like this app, please rate it 5 stars!");
}

void Tessarix_android::initialiceAnalytics() {
    ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<adapters::GoogleAnalyticsManager>(),
                                                 setting(GOOGLE_ANALYTHICS_ID), nullptr);
}

// The pair holds the banner id first and the interstitial id second, the order in which
// initialiceAdNetworks unpacks it.
std::pair<std::string, std::string> Tessarix_android::adMobUnitIds() {
    using Units = game::Edition::AdMobUnits;
    // The switch has no default label, so a compiler that checks enum switches can point out a new
    // kind of unit without a case. DEFAULT leaves the switch and takes the general ids below it.
    switch (game::Edition::current().adMobUnits) {
    case Units::NOKIA_X: return {setting(ADMOB_ID_BANNER_NOKIA_X), setting(ADMOB_ID_INTERSTITIAL_NOKIA_X)};
    case Units::FRAVEL: return {setting(ADMOB_ID_FRAVEL_BANNER), setting(ADMOB_ID_FRAVEL_INTERSTITIAL)};
    case Units::MOBANGO: return {setting(ADMOB_ID_MOBANGO_BANNER), setting(ADMOB_ID_MOBANGO_INTERSTITIAL)};
    case Units::AMAZON: return {setting(ADMOB_ID_AMAZON_BANNER), setting(ADMOB_ID_AMAZON_INTERSTITIAL)};
    case Units::DEFAULT: break;
    }
    return {setting(ADMOB_ID_BANNER), setting(ADMOB_ID_INTERSTITIAL)};
}

// All three networks are added before any list is loaded, so the networks that a list names are
// already with the manager.
void Tessarix_android::initialiceAdNetworks() {
    const std::string houseAds = houseAdsList();
    const auto [banner, interstitial] = adMobUnitIds();
    auto manager = ZOLK_AdNetworksManager::getInstance();
    manager->addAdNetwork(
        ZOLK_Create<adapters::AdNetworkAdMob>(ZOLK_AdNetworkTypes::AD_MOB, banner, interstitial, nullptr));
    // The house ads travel as XML text in the single element of a JSON array, next to the address
    // from ADS_CONFIG_URL.
    manager->addAdNetwork(ZOLK_Create<adapters::AdNetworkVelnora>(ZOLK_AdNetworkTypes::VELNORA, setting(ADS_CONFIG_URL),
                                                                  "", nlohmann::json::array({houseAds})));
    manager->addAdNetwork(ZOLK_Create<adapters::AdNetworkSupersonic>(
        ZOLK_AdNetworkTypes::SUPERSONIC, setting(SUPERSONIC_APP_ID), "",
        nlohmann::json::array({"DefaultInterstitial", ""})));
    ZOLK_Console::log("sessionNumber:" + std::to_string(game::SettingsGamePlay::getInstance()->sessionNumber()), "");
    // The remote list always arrives on a later frame, so the built-in one is in force first.
    manager->loadXMLAdNetworkFromURL(setting(VELNORA_URL));
    manager->loadAdNetwokListFromXML(adNetworkList());
}

// Gives an empty string for a points achievement and for a key missing from ALL_KEYS. The points
// test comes first, so a setting stored under such a key has no effect.
std::string Tessarix_android::gameServiceId(const std::string& key) {
    // The points achievements have no id at the service.
    const auto& points = game::GameCenterID::ACHIEVEMENT_MODES_POINTS;
    if (std::find(points.begin(), points.end(), key) != points.end()) return "";
    const auto& keys = game::GameCenterID::ALL_KEYS;
    const auto at = std::find(keys.begin(), keys.end(), key);
    if (at == keys.end()) return "";
    // The default id ends in the key's position in ALL_KEYS, which keeps the placeholders
    // distinct: the first key gets 0 at the end, the fourth gets 3. Reordering ALL_KEYS therefore
    // changes the default ids.
    return platform::Settings::get(key, "CgkIplaceholderEAIQ" + std::to_string(at - keys.begin()));
}

// The catalogue is described before the session starts. It receives gameServiceId itself, the
// function that also fills the dictionary below, so both sides get the same id for a key.
void Tessarix_android::initialiceGameCenter() {
    auto gameCenter = ZOLK_GameCenter::getInstance();
    // What a desktop's own service offers comes from the game; a device's account holds it.
    game::GameCenterCatalogue::describe(gameServiceId);
    gameCenter->startSession(std::make_shared<adapters::GooglePlayGamesManager>(), "", nullptr);
    // The points achievements are entered too, with an empty id.
    for (const std::string& key : game::GameCenterID::ALL_KEYS)
        gameCenter->addPropToDictionary(key, gameServiceId(key));
}

void Tessarix_android::startUserData() {
    auto profile = game::ManagerIAP::getInstance();
    // The nested braces make a JSON object with one key, because the inner pair starts with a
    // string; they do not make an array.
    nlohmann::json parameters = {{"readPhoneState", profile->hasMofilerReadPhone()}};
    ZOLK_MofilerManager::getInstance()->startSession(std::make_shared<adapters::MofilerManager>(),
                                                     setting(MOFILER_APP_KEY), APPLICATION_NAME, VERSION,
                                                     setting(MOFILER_ENDPOINT), profile->getUserId(), parameters);
}

// The game hears of the return first, and the analytics event follows.
void Tessarix_android::activate(platform::Event&) {
    ZOLK_Messenger::getInstance()->sendMessage(ZOLK_MessengerKeys::ACTIVATE, {});
    ZOLK_Ganalytics::getInstance()->trackEvent("Session", "activate");
}

// Losing the focus takes the same path as a direct call to pauseApplication, so the message and
// the tracking cannot drift apart.
void Tessarix_android::deactivate(platform::Event&) { pauseApplication(); }

// The argument is unused and null by default, so callers can leave it out.
void Tessarix_android::pauseApplication(const void*) {
    ZOLK_Messenger::getInstance()->sendMessage(ZOLK_MessengerKeys::PAUSE_APP, {});
    ZOLK_Ganalytics::getInstance()->trackEvent("Session", "deactivate");
}

// Only BACK is taken over: its default action is prevented, and the game decides what to do
// through the message. MENU and SEARCH are logged and keep their default action, and other keys
// are ignored.
void Tessarix_android::checkKeypress(platform::KeyboardEvent& event) {
    switch (event.keyCode) {
    case platform::Keyboard::BACK:
        event.preventDefault();
        ZOLK_Messenger::getInstance()->sendMessage(ZOLK_MessengerKeys::BACK_KEY, {});
        break;
    case platform::Keyboard::MENU: ZOLK_Console::log("Menu key is pressed", ""); break;
    case platform::Keyboard::SEARCH: ZOLK_Console::log("Search key is pressed", ""); break;
    default: break;
    }
}

// finishConstruction asks this same question before it starts Plaudix, so the button and the
// session follow one edition flag.
bool Tessarix_android::canShowRateButton() { return game::Edition::current().ratingPrompt; }

// Also decides whether initialiceGameCenter runs; without it the ids are not entered in the
// dictionary.
bool Tessarix_android::canShowGameCenterButton() { return game::Edition::current().gameServices; }
