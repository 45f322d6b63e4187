/*
 * Checks how ManagerIAP keeps a launch count, a player id and yes/no flags in ZOLK_SharedData, and
 * which share link it gives on Android and iOS. Values are stored as one-element JSON lists, such
 * as [1] or [true]. The tests plant raw JSON with store, call the manager, then read the raw JSON
 * back with stored, so the saved form is checked along with the answer. Calling relaunch between
 * two steps drops memory but keeps the files, which tells a saved value from one merely
 * remembered.
 */
#include "game/profile/ManagerIAP.hpp"

#include "game/GameTestSupport.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Random.hpp"
#include "platform/system/Settings.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

using nlohmann::json;

class ManagerIAPTest : public ::testing::Test {
protected:
    void SetUp() override { platform::LocalStore::setDataDirectory(testsupport::tempDir("profile")); }
    void TearDown() override {
        // Values held in memory go before the directory changes, so they can't carry over into the
        // next test.
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }
    // What the next launch sees: the files stay, everything in memory goes.
    static void relaunch() {
        platform::LocalStore::resetForTesting();
        // Without this reset getInstance() could hand back the same object, and a value it had
        // kept in memory would pass for one read from disk.
        ZOLK_Singleton::resetForTests();
    }
    static void store(const char* key, const json& value) {
        ZOLK_SharedData::saveData(ManagerIAP::SHARE_DATA_ID, key, value);
    }
    // An absent key comes back as JSON null, which equals no list, so a comparison fails plainly
    // instead of dereferencing an empty result.
    static json stored(const char* key) {
        auto value = ZOLK_SharedData::readKeyData(ManagerIAP::SHARE_DATA_ID, key);
        return value ? *value : json();
    }
    gametest::Screen screen{640, 960};
};

TEST_F(ManagerIAPTest, LaunchCountCountsAcrossLaunchesOnOneDataDirectory) {
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), 0);
    // Reading the count for the first time also writes it, so [0] is on disk before any session is
    // added.
    EXPECT_EQ(stored(ManagerIAP::SESSION_NUMBER), json::array({0}));
    ManagerIAP::getInstance()->addSession();
    EXPECT_EQ(stored(ManagerIAP::SESSION_NUMBER), json::array({1}));

    relaunch();
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), 1);
    ManagerIAP::getInstance()->addSession();
    relaunch();
    EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), 2);
}

TEST_F(ManagerIAPTest, ACountThatIsNotAListStartsAgainFromZero) {
    // The manager isn't reset between rounds, so it has to look at the store again each time to
    // notice the newly planted value.
    for (const json& bad : {json(4), json("4"), json::array(), json::array({"x"})}) {
        SCOPED_TRACE(bad.dump());
        store(ManagerIAP::SESSION_NUMBER, bad);
        EXPECT_EQ(ManagerIAP::getInstance()->getSessionNumber(), 0);
        ManagerIAP::getInstance()->addSession();
        EXPECT_EQ(stored(ManagerIAP::SESSION_NUMBER), json::array({1}));
    }
    store(ManagerIAP::SESSION_NUMBER, json::array({4}));
    ManagerIAP::getInstance()->addSession();
    EXPECT_EQ(stored(ManagerIAP::SESSION_NUMBER), json::array({5}));
}

TEST_F(ManagerIAPTest, PlayerIdIsDrawnOnceAndKeptWhole) {
    platform::Random::seed(7);
    const std::int64_t id = ManagerIAP::getInstance()->getUserId();
    EXPECT_GE(id, 0);
    EXPECT_LT(id, std::int64_t{100000000000000});
    EXPECT_EQ(stored(ManagerIAP::USER_ID), json::array({id}));

    relaunch();
    // With another seed a fresh draw would almost surely differ, so an equal id must come from the
    // file.
    platform::Random::seed(8);
    EXPECT_EQ(ManagerIAP::getInstance()->getUserId(), id);
    EXPECT_EQ(stored(ManagerIAP::USER_ID), json::array({id}));

    // Ids above 32 bits come back exactly as stored.
    for (std::int64_t big : {std::int64_t{1} << 31, (std::int64_t{1} << 32) + 1, std::int64_t{99999999999999}}) {
        // Cut to 32 bits, 2^32 + 1 would come back as 1; the last value is the largest id the
        // range above allows.
        store(ManagerIAP::USER_ID, json::array({big}));
        EXPECT_EQ(ManagerIAP::getInstance()->getUserId(), big);
    }
}

TEST_F(ManagerIAPTest, AnUnreadablePlayerIdIsDrawnAgain) {
    platform::Random::seed(3);
    store(ManagerIAP::USER_ID, json("123"));
    const std::int64_t id = ManagerIAP::getInstance()->getUserId();
    EXPECT_EQ(stored(ManagerIAP::USER_ID), json::array({id}));
}

TEST_F(ManagerIAPTest, ArcadeUnlockSurvivesARelaunch) {
    EXPECT_FALSE(ManagerIAP::getInstance()->isUnlockArcade());
    ManagerIAP::getInstance()->unlockArcade();
    EXPECT_EQ(stored(ManagerIAP::UNLOCK_ARCADE), json::array({true}));
    relaunch();
    EXPECT_TRUE(ManagerIAP::getInstance()->isUnlockArcade());
}

TEST_F(ManagerIAPTest, BooleansReadOnlyAStoredTrueAsTrue) {
    // The default answers for an absent key and for a bare true, which is not a list. A list is
    // judged by its content: [1] and [] give false even when the default is true.
    struct Case {
        json value;
        bool absent;
        bool withDefaultTrue;
    } cases[] = {
        {json(), true, true},          {json::array({true}), false, true}, {json::array({false}), false, false},
        {json::array({1}), false, false}, {json::array(), false, false},    {json(true), false, true},
    };
    auto iap = ManagerIAP::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        ZOLK_SharedData::clearData(ManagerIAP::SHARE_DATA_ID);
        if (!c.absent) store(ManagerIAP::GPG_ISLOGIN, c.value);
        EXPECT_EQ(iap->readBooleanValue(ManagerIAP::GPG_ISLOGIN, true), c.withDefaultTrue);
        EXPECT_EQ(iap->readBooleanValue(ManagerIAP::GPG_ISLOGIN), c.value == json::array({true}));
    }
}

TEST_F(ManagerIAPTest, ShareLinkFollowsThePlatform) {
    platform::Settings::init("", {{ManagerIAP::SETTING_PLAY_STORE_PAGE, "https://store.test/android"},
                                  {ManagerIAP::SETTING_APP_STORE_PAGE, "https://store.test/ios"}});
    EXPECT_EQ(ManagerIAP::FACEBOOK_URL_LINK(), "https://store.test/android");
    // The platform is set on a new device object after this reset; the settings outlive it, since
    // the iOS page is still found.
    ZOLK_Singleton::resetForTests();
    ZOLK_CurrentDevice::getInstance()->currentPlatform(ZOLK_TypePlatform::IOS);
    EXPECT_EQ(ManagerIAP::FACEBOOK_URL_LINK(), "https://store.test/ios");
    // No site configured: no address to fetch the share picture from.
    EXPECT_EQ(ManagerIAP::FACEBOOK_URL_IMAGE(), "");
}

} // namespace
