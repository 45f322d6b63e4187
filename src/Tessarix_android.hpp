#pragma once
#include "framework/core/app/ZOLK_AbstractMain.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/EventDispatcher.hpp"

#include <string>
#include <utility>

// The application's main clip. Its construction is the whole start-up: the font, the game's loop, the
// stage and input, the launch count, focus and device keys as messages, the outside services in a
// fixed order, the ad permissions of the edition, the text table, the reminder and the user-data
// service. The first screens run in the loop's next frames.
//
// Every id, key, unit id and address handed to a service is a setting (platform::Settings) with a
// placeholder default; none is ever logged. The addresses of the remote lists default to empty, so a
// run makes no outside traffic unless they are configured.
class Tessarix_android : public ZOLK_AbstractMain {
public:
    static constexpr int STAGE_WIDTH = 640;
    static constexpr int STAGE_HEIGHT = 960;

    // Setting keys.
    static constexpr const char* FACEBOOK_ID = "FACEBOOK_ID";
    static constexpr const char* GOOGLE_ANALYTHICS_ID = "GOOGLE_ANALYTHICS_ID";
    static constexpr const char* ADMOB_ID_BANNER = "ADMOB_ID_BANNER";
    static constexpr const char* ADMOB_ID_INTERSTITIAL = "ADMOB_ID_INTERSTITIAL";
    static constexpr const char* ADMOB_ID_AMAZON_BANNER = "ADMOB_ID_AMAZON_BANNER";
    static constexpr const char* ADMOB_ID_AMAZON_INTERSTITIAL = "ADMOB_ID_AMAZON_INTERSTITIAL";
    static constexpr const char* ADMOB_ID_FRAVEL_BANNER = "ADMOB_ID_FRAVEL_BANNER";
    static constexpr const char* ADMOB_ID_FRAVEL_INTERSTITIAL = "ADMOB_ID_FRAVEL_INTERSTITIAL";
    static constexpr const char* ADMOB_ID_MOBANGO_BANNER = "ADMOB_ID_MOBANGO_BANNER";
    static constexpr const char* ADMOB_ID_MOBANGO_INTERSTITIAL = "ADMOB_ID_MOBANGO_INTERSTITIAL";
    static constexpr const char* ADMOB_ID_BANNER_NOKIA_X = "ADMOB_ID_BANNER_NOKIA_X";
    static constexpr const char* ADMOB_ID_INTERSTITIAL_NOKIA_X = "ADMOB_ID_INTERSTITIAL_NOKIA_X";
    static constexpr const char* SUPERSONIC_APP_ID = "SUPERSONIC_APP_ID";
    static constexpr const char* VELNORA_URL = "VELNORA_URL";
    static constexpr const char* ADS_CONFIG_URL = "ADS_CONFIG_URL";
    static constexpr const char* MOFILER_APP_KEY = "MOFILER_APP_KEY";
    static constexpr const char* MOFILER_ENDPOINT = "MOFILER_ENDPOINT";
    // The other game of the house ads and the store page its clicks open. Its pictures come from the
    // maker's site (ManagerIAP::SETTING_MAKER_SITE; empty: no pictures are fetched).
    static constexpr const char* HOUSE_AD_PACKAGE_ID = "HOUSE_AD_PACKAGE_ID";
    static constexpr const char* STORE_PAGE = "STORE_PAGE";
    // A developer's switch: "true" leaves the debug console's debugging on (Ctrl+Shift+C opens it).
    static constexpr const char* DEBUG_SETTING = "debug";

    static constexpr const char* APPLICATION_NAME = "Tessarix";
    static constexpr const char* VERSION = "1.4.2";

    // `application` carries the runtime's application events (focus, device keys); the stage is the
    // runtime's, which the clip goes onto at once.
    Tessarix_android(const ZOLK_CreateKey& key, platform::EventDispatcher& application,
                     platform::StagePtr stage);
    // Another edition of the game (platform and device of ZOLK_TypePlatform and ZOLK_TypeDevices).
    Tessarix_android(const ZOLK_CreateKey& key, platform::EventDispatcher& application, platform::StagePtr stage,
                     int platformId, int deviceId);
    ~Tessarix_android() override;

    // A setting's value: its override, else its placeholder default.
    static std::string setting(const char* key);
    // The built-in lists: ad networks with their rotations, and the house ads.
    static std::string adNetworkList();
    static std::string houseAdsList();

    // The id at the game service of a key of GameCenterID: the setting named by the key, empty for
    // the points achievements.
    static std::string gameServiceId(const std::string& key);
    // The AdMob banner and interstitial unit ids of the edition's device.
    static std::pair<std::string, std::string> adMobUnitIds();

    void activate(platform::Event& event);
    void deactivate(platform::Event& event);
    void pauseApplication(const void* ignored = nullptr);
    void checkKeypress(platform::KeyboardEvent& event);
    static bool canShowRateButton();
    static bool canShowGameCenterButton();

    const std::shared_ptr<ZOLK_AbstractGameLoop>& gameLoop() const { return _gameLoop; }

protected:
    void finishConstruction() override;

private:
    void initialiceSharvo();
    void initialiceAnalytics();
    void initialiceAdNetworks();
    void initialicePlaudix();
    void initialiceGameCenter();
    void startUserData();

    platform::EventDispatcher& application_;
};
