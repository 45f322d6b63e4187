/*
 * Derives the game's feature switches from a platform id and a device id. Edition::of computes a
 * complete value from its two arguments alone, and Edition::current caches the result for the
 * running build. The cache is compared with the current device on each call and also emptied by
 * the ZOLK_Singleton reset, so a changed build setting is picked up at the next call.
 */
#include "game/core/Edition.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"

#include <initializer_list>
#include <optional>

namespace game {

Edition Edition::of(int platformId, int deviceId) {
    using P = ZOLK_TypePlatform;
    using D = ZOLK_TypeDevices;
    const bool android = platformId == P::ANDROID, ios = platformId == P::IOS, web = platformId == P::WEB;
    auto deviceIn = [deviceId](std::initializer_list<int> devices) {
        for (int d : devices)
            if (d == deviceId) return true;
        return false;
    };

    Edition e;
    e.platform = platformId;
    e.device = deviceId;

    e.instructionsButton = web || (android && deviceId == D::PERSONAL);
    // This is an exclusion list: a device not named here gets the button on whatever platform.
    e.highScoresButton = !deviceIn({D::QUILLFEN, D::TARVOLA});
    e.moreGamesButton = (android && deviceIn({D::ANDROID, D::APTOIDE, D::PERSONAL})) || ios;
    // These lists differ by device and are not interchangeable. AMAZON on Android has the rate
    // button, but neither the more-games button nor the game-services row.
    e.rateButton = ios || (android && deviceIn({D::ANDROID, D::APTOIDE, D::AMAZON, D::PERSONAL}));
    e.gameServicesRow = (android && deviceIn({D::ANDROID, D::APTOIDE, D::PERSONAL})) || ios ||
                        (web && deviceId == D::TARVOLA);
    e.rankingsWithoutSignIn = web && deviceId == D::TARVOLA;
    e.signInButton = !ios;
    e.shareRow = android || web;
    e.storeBadges = web;
    e.highScoresOnService = web && deviceIn({D::VRQ, D::PELLWICK});
    e.moreGamesOnAppStore = ios;
    e.arcadeWithoutShare = ios;
    e.shareLinkToGooglePlay = android;

    // The prompt does not follow the button: APTOIDE on Android has rateButton but no prompt.
    e.ratingPrompt = ios || (android && deviceIn({D::ANDROID, D::AMAZON, D::PERSONAL}));
    e.gameServices = android && deviceIn({D::ANDROID, D::APTOIDE});
    e.ads = !(android && deviceId == D::PERSONAL);
    // By the device alone.
    switch (deviceId) {
    // The units are chosen even where ads is false: PERSONAL on Android falls to DEFAULT.
    case D::NOKIA_X: e.adMobUnits = AdMobUnits::NOKIA_X; break;
    case D::FRAVEL:
    case D::APTOIDE: e.adMobUnits = AdMobUnits::FRAVEL; break;
    case D::MOBANGO: e.adMobUnits = AdMobUnits::MOBANGO; break;
    case D::AMAZON: e.adMobUnits = AdMobUnits::AMAZON; break;
    default: e.adMobUnits = AdMobUnits::DEFAULT; break;
    }

    e.portalHighScores = deviceId == D::QUILLFEN;
    // Both platform and device must match to skip the test, whereas portalHighScores looks at the
    // device alone.
    e.highScoreTableTest = !(web && deviceIn({D::VRQ, D::PELLWICK, D::TARVOLA}));

    e.inBrowser = web;
    e.narrowBoard = deviceId == D::BB_Q_10;
    e.menuTitleOnPlayBackdrop = deviceId == D::PLAYBOOK;
    e.cubeArt = deviceId == D::PLAYBOOK ? CubeArt::DRAWN_40 : deviceId == D::IPAD ? CubeArt::DRAWN_50 : CubeArt::SLOT_SIZED;
    e.hudTextsCentred = android || web;
    return e;
}

const Edition& Edition::current() {
    static std::optional<Edition> edition;
    // The static initialiser runs once, so the reset hook is added a single time however often
    // current() is called.
    [[maybe_unused]] static const bool resettable = [] {
        ZOLK_Singleton::addReset([] { edition.reset(); });
        return true;
    }();
    auto device = ZOLK_CurrentDevice::getInstance();
    const int platformId = device->currentPlatform(), deviceId = device->currentDevice();
    // The result is overwritten in place, so a reference kept by a caller shows the new edition
    // after a change and must not be used between a reset and the next call.
    if (!edition || edition->platform != platformId || edition->device != deviceId) edition = of(platformId, deviceId);
    return *edition;
}

} // namespace game
