// What each build offers, by platform and device: the main menu's controls, the services started
// and the ads, the end of a lost level, and the layout and art choices.
#include "game/core/Edition.hpp"

#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

using P = ZOLK_TypePlatform;
using D = ZOLK_TypeDevices;

std::string label(int platformId, int deviceId) {
    return "platform " + std::to_string(platformId) + ", device " + std::to_string(deviceId);
}

} // namespace

// The main menu of each build: the column (beyond Play and About), the game-services row and how it
// shows, the share row and the store badges.
TEST(Edition, TheMainMenuOfEachBuild) {
    struct Case {
        int platformId, deviceId;
        bool instructions, highScores, moreGames, rate, gameServicesRow, shareRow, storeBadges;
        bool rankingsWithoutSignIn, signIn, highScoresOnService, moreGamesOnAppStore;
    };
    const Case cases[] = {
        // platform, device              instr  high   more   rate   gsRow  share  badges rank   signIn hsSvc  appStore
        {P::ANDROID, D::ANDROID,         false, true,  true,  true,  true,  true,  false, false, true,  false, false},
        {P::ANDROID, D::APTOIDE,         false, true,  true,  true,  true,  true,  false, false, true,  false, false},
        {P::ANDROID, D::PERSONAL,        true,  true,  true,  true,  true,  true,  false, false, true,  false, false},
        {P::ANDROID, D::AMAZON,          false, true,  false, true,  false, true,  false, false, true,  false, false},
        {P::ANDROID, D::NOKIA_X,         false, true,  false, false, false, true,  false, false, true,  false, false},
        {P::ANDROID, D::TARVOLA,         false, false, false, false, false, true,  false, false, true,  false, false},
        {P::IOS, D::IPHONE_5,            false, true,  true,  true,  true,  false, false, false, false, false, true},
        {P::IOS, D::QUILLFEN,            false, false, true,  true,  true,  false, false, false, false, false, true},
        {P::WEB, D::TARVOLA,             true,  false, false, false, true,  true,  true,  true,  true,  false, false},
        {P::WEB, D::QUILLFEN,            true,  false, false, false, false, true,  true,  false, true,  false, false},
        {P::WEB, D::VRQ,                 true,  true,  false, false, false, true,  true,  false, true,  true,  false},
        {P::WEB, D::PELLWICK,            true,  true,  false, false, false, true,  true,  false, true,  true,  false},
        {P::WEB, D::DESKTOP,             true,  true,  false, false, false, true,  true,  false, true,  false, false},
        {P::BLACKBERRY, D::BB_10,        false, true,  false, false, false, false, false, false, true,  false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(label(c.platformId, c.deviceId));
        const Edition e = Edition::of(c.platformId, c.deviceId);
        EXPECT_EQ(e.instructionsButton, c.instructions);
        EXPECT_EQ(e.highScoresButton, c.highScores);
        EXPECT_EQ(e.moreGamesButton, c.moreGames);
        EXPECT_EQ(e.rateButton, c.rate);
        EXPECT_EQ(e.gameServicesRow, c.gameServicesRow);
        EXPECT_EQ(e.shareRow, c.shareRow);
        EXPECT_EQ(e.storeBadges, c.storeBadges);
        EXPECT_EQ(e.rankingsWithoutSignIn, c.rankingsWithoutSignIn);
        EXPECT_EQ(e.signInButton, c.signIn);
        EXPECT_EQ(e.highScoresOnService, c.highScoresOnService);
        EXPECT_EQ(e.moreGamesOnAppStore, c.moreGamesOnAppStore);
    }
}

// The start-up: the rating prompt and game services started, the ad permission after start-up, and
// the AdMob unit pair (by the device alone, also on iOS).
TEST(Edition, TheServicesAndAdsOfEachBuild) {
    using U = Edition::AdMobUnits;
    struct Case {
        int platformId, deviceId;
        bool ratingPrompt, gameServices, ads;
        U units;
    };
    const Case cases[] = {
        {P::ANDROID, D::ANDROID, true, true, true, U::DEFAULT},
        {P::ANDROID, D::APTOIDE, false, true, true, U::FRAVEL},
        {P::ANDROID, D::AMAZON, true, false, true, U::AMAZON},
        {P::ANDROID, D::PERSONAL, true, false, false, U::DEFAULT},
        {P::ANDROID, D::NOKIA_X, false, false, true, U::NOKIA_X},
        {P::ANDROID, D::FRAVEL, false, false, true, U::FRAVEL},
        {P::ANDROID, D::MOBANGO, false, false, true, U::MOBANGO},
        {P::ANDROID, D::DESKTOP, false, false, true, U::DEFAULT},
        {P::IOS, D::IPHONE_4, true, false, true, U::DEFAULT},
        {P::IOS, D::APTOIDE, true, false, true, U::FRAVEL},
        {P::IOS, D::PERSONAL, true, false, true, U::DEFAULT},
        {P::BLACKBERRY, D::ANDROID, false, false, true, U::DEFAULT},
        {P::WEB, D::AMAZON, false, false, true, U::AMAZON},
        {P::WEB, D::PERSONAL, false, false, true, U::DEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(label(c.platformId, c.deviceId));
        const Edition e = Edition::of(c.platformId, c.deviceId);
        EXPECT_EQ(e.ratingPrompt, c.ratingPrompt);
        EXPECT_EQ(e.gameServices, c.gameServices);
        EXPECT_EQ(e.ads, c.ads);
        EXPECT_EQ(e.adMobUnits, c.units);
    }
}

// A lost level: the portal device hands the score to its hook on any platform; the web portals with
// their own tables ask for a name whatever the score; Arcade and the share link by platform.
TEST(Edition, TheEndOfALevelArcadeAndTheShareLink) {
    struct Case {
        int platformId, deviceId;
        bool portal, tableTest, arcadeWithoutShare, shareLinkToGooglePlay;
    };
    const Case cases[] = {
        {P::ANDROID, D::ANDROID, false, true, false, true},
        {P::ANDROID, D::QUILLFEN, true, true, false, true},
        {P::WEB, D::QUILLFEN, true, true, false, false},
        {P::WEB, D::VRQ, false, false, false, false},
        {P::WEB, D::PELLWICK, false, false, false, false},
        {P::WEB, D::TARVOLA, false, false, false, false},
        {P::WEB, D::DESKTOP, false, true, false, false},
        {P::ANDROID, D::VRQ, false, true, false, true},
        {P::IOS, D::IPAD, false, true, true, false},
        {P::BLACKBERRY, D::BB_10, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(label(c.platformId, c.deviceId));
        const Edition e = Edition::of(c.platformId, c.deviceId);
        EXPECT_EQ(e.portalHighScores, c.portal);
        EXPECT_EQ(e.highScoreTableTest, c.tableTest);
        EXPECT_EQ(e.arcadeWithoutShare, c.arcadeWithoutShare);
        EXPECT_EQ(e.shareLinkToGooglePlay, c.shareLinkToGooglePlay);
    }
}

// The layout and the art: the browser's design-size layout, the Q10's narrow board, the PlayBook's
// title and cubes, the iPad build's cubes, and where the HUD's texts stand.
TEST(Edition, TheLayoutAndArtOfEachBuild) {
    using A = Edition::CubeArt;
    struct Case {
        int platformId, deviceId;
        bool inBrowser, narrowBoard, menuTitle;
        A cubes;
        bool hudCentred;
    };
    const Case cases[] = {
        {P::ANDROID, D::ANDROID, false, false, false, A::SLOT_SIZED, true},
        {P::WEB, D::DESKTOP, true, false, false, A::SLOT_SIZED, true},
        {P::BLACKBERRY, D::BB_Q_10, false, true, false, A::SLOT_SIZED, false},
        {P::ANDROID, D::BB_Q_10, false, true, false, A::SLOT_SIZED, true},
        {P::BLACKBERRY, D::PLAYBOOK, false, false, true, A::DRAWN_40, false},
        {P::IOS, D::IPAD, false, false, false, A::DRAWN_50, false},
        {P::IOS, D::IPAD_3, false, false, false, A::SLOT_SIZED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(label(c.platformId, c.deviceId));
        const Edition e = Edition::of(c.platformId, c.deviceId);
        EXPECT_EQ(e.inBrowser, c.inBrowser);
        EXPECT_EQ(e.narrowBoard, c.narrowBoard);
        EXPECT_EQ(e.menuTitleOnPlayBackdrop, c.menuTitle);
        EXPECT_EQ(e.cubeArt, c.cubes);
        EXPECT_EQ(e.hudTextsCentred, c.hudCentred);
    }
}

TEST(Edition, TheRunningBuildsEditionFollowsItsPlatformAndDevice) {
    auto device = ZOLK_CurrentDevice::getInstance();
    device->currentPlatform(P::ANDROID);
    device->currentDevice(D::ANDROID);
    const Edition& android = Edition::current();
    EXPECT_EQ(android.platform, P::ANDROID);
    EXPECT_TRUE(android.gameServices);
    EXPECT_EQ(&Edition::current(), &android) << "one value while the build stays the same";

    device->currentPlatform(P::WEB);
    device->currentDevice(D::TARVOLA);
    EXPECT_EQ(Edition::current().device, D::TARVOLA);
    EXPECT_TRUE(Edition::current().rankingsWithoutSignIn);
    EXPECT_FALSE(Edition::current().gameServices);
}
