/*
 * Boots the real main class on a headless runtime and checks what start-up leaves behind: the
 * launch count, the services and their order, the states up to the menu, the ad rotations and the
 * reminder. A StartUpTest case prepares packages or settings, calls boot(), moves time on with
 * frames(), then reads singletons, the console log and the recorded package calls. Singletons
 * outlive the runtime and the main object, so a second boot inside a test needs shutDown() and a
 * singleton reset first; relaunch() does both and resets the store as well. The AdMobUnits and
 * BuiltInLists tests boot nothing and call static functions of the main class.
 */
#include "Tessarix_android.hpp"

#include "art/symbols/Symbols.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/stage/ZOLK_Layer.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/resources/GetLevelsData.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "platform/app/Runtime.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"
#include "game/gameCenter/GameCenterID.hpp"
#include "platform/display/Event.hpp"
#include "platform/packages/NativeServicesPackage.hpp"
#include "platform/packages/RatingPackage.hpp"
#include "platform/packages/SupersonicPackage.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Settings.hpp"
#include "platform/xml/XmlDocument.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace game;

namespace {

using TP = ZOLK_TypePlatform;
using TD = ZOLK_TypeDevices;

// The game as the process starts it, on a headless runtime and a data directory of the test's own.
class StartUpTest : public ::testing::Test {
protected:
    // Nothing boots here, because many tests must install simulated packages or settings before
    // the main class starts its services. The data directory is set now, so it is in place when
    // the first boot opens the store.
    void SetUp() override {
        art::registerSymbols();
        platform::LocalStore::setDataDirectory(testsupport::tempDir("startup"));
    }
    // The game goes before the store is reset, so no live object is still using the store when it
    // loses this test's directory.
    void TearDown() override {
        shutDown();
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }
    // The defaults give the plain Android build on a 640x960 stage; tests of other editions or
    // sizes pass their own values. After this call the loop is still in its default state, and the
    // first frame moves it on.
    void boot(int platformId = TP::ANDROID, int deviceId = TD::ANDROID, int width = 640, int height = 960) {
        rt = std::make_unique<platform::Runtime>(width, height, true);
        // A new Runtime brings a new stage, so the stage singleton must be pointed at it on each
        // boot, before the main class is created and starts to use it.
        ZOLK_Stage::getInstance()->setRuntimeStage(rt->stagePtr());
        main = ZOLK_Create<Tessarix_android>(rt->application(), rt->stagePtr(), platformId, deviceId);
    }
    // The main object was built from the runtime's application and stage, so it is released first.
    // Calling this with nothing booted does nothing, which lets TearDown and the first round of a
    // loop call it freely.
    void shutDown() {
        main.reset();
        rt.reset();
    }
    // A new process on the same data directory.
    void relaunch() {
        // Old game first, then the store, then the singletons: the new main class must find
        // neither objects nor cached values of the last launch, just the files on disk.
        shutDown();
        platform::LocalStore::resetForTesting();
        ZOLK_Singleton::resetForTests();
        // Takes the default arguments, so a relaunch comes up as the plain Android build whatever
        // the boot before it used.
        boot();
    }
    // One tick is one frame of the virtual clock, not of real time. At 48 frames for 2000 ms a
    // frame counts for about 41.7 ms.
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt->tick();
    }
    // Needs a booted game, since main is null before boot() and after shutDown().
    std::string state() const { return main->gameLoop()->currentState().name(); }
    // Compares the origin field alone, by exact match, over the whole log. Text that a caller put
    // in the message field is not found here; the reminder test's count() compares both fields for
    // that reason.
    static bool logged(const std::string& origin) {
        const auto& all = ZOLK_Console::messages();
        return std::any_of(all.begin(), all.end(), [&](const ZOLK_ConsoleMessage& m) { return m.origin() == origin; });
    }

    // Members are destroyed in reverse order, so declaring the runtime before the main object
    // keeps it alive until the main object is gone, even without shutDown().
    std::unique_ptr<platform::Runtime> rt;
    std::shared_ptr<Tessarix_android> main;
};

// The two counts differ by one on purpose. The run record holds the launches before this one, the
// store includes this one: 0 and [1] on the first start, 1 and [2] after the relaunch.
TEST_F(StartUpTest, LaunchCountGoesToTheRunRecordAndTheStoreCountsThisLaunch) {
    boot();
    EXPECT_EQ(SettingsGamePlay::getInstance()->sessionNumber(), 0);
    // The store keeps the count as a JSON array of one element, so it is compared with array({1})
    // and not with a plain 1.
    EXPECT_EQ(*ZOLK_SharedData::readKeyData(ManagerIAP::SHARE_DATA_ID, ManagerIAP::SESSION_NUMBER),
              nlohmann::json::array({1}));
    EXPECT_TRUE(logged("sessionNumber:0"));

    relaunch();
    EXPECT_EQ(SettingsGamePlay::getInstance()->sessionNumber(), 1);
    EXPECT_TRUE(logged("sessionNumber:1"));
    EXPECT_EQ(*ZOLK_SharedData::readKeyData(ManagerIAP::SHARE_DATA_ID, ManagerIAP::SESSION_NUMBER),
              nlohmann::json::array({2}));
}

TEST_F(StartUpTest, LoopMessagesAndStageAreSetUp) {
    boot();
    auto messenger = ZOLK_Messenger::getInstance();
    for (const char* key : {"pauseApp", "activate", "backKey"}) {
        SCOPED_TRACE(key);
        // Taken already: a second registration is refused.
        EXPECT_FALSE(messenger->registerKey(key, true));
    }
    EXPECT_EQ(ZOLK_CurrentDevice::getInstance()->currentPlatform(), TP::ANDROID);
    EXPECT_EQ(ZOLK_CurrentDevice::getInstance()->currentDevice(), TD::ANDROID);
    auto levels = GetLevelsData::getInstance();
    // Stops the test at a null level set, because the counts below dereference two of these
    // pointers.
    for (const auto& level : {levels->classicLevel(), levels->puzzleLevel(), levels->actionLevel(),
                              levels->actionPlusLevel(), levels->questLevel(), levels->chaosLevel(),
                              levels->lineUpLevel(), levels->arcadeLevel()})
        ASSERT_TRUE(level);
    EXPECT_EQ(levels->classicLevel()->getCantLevels(), 9999999);
    EXPECT_EQ(levels->arcadeLevel()->getCantLevels(), 40);
    EXPECT_EQ(rt->stage().stageWidth(), 640);
    EXPECT_EQ(rt->stage().scaleMode, "noScale");
    EXPECT_EQ(rt->stage().align, "TL");
}

TEST_F(StartUpTest, ServicesStartInOrderAfterTheLaunchIsCounted) {
    // Installed before boot(), since the services start while the main class is being created and
    // would otherwise not meet the simulated packages.
    testsupport::SimulatedPackages packages;
    boot();
    // Each service says when it starts; the ad step logs the launch count.
    const std::vector<std::string> order = {"Sharvo support", "Google Analytics support", "sessionNumber:0",
                                            "GameCenter support", "Tervik Support", "Mofiler support"};
    // Collects the known origins in log order and keeps repeats, so a service that starts twice
    // fails the comparison just as a wrong order does.
    std::vector<std::string> seen;
    for (const auto& m : ZOLK_Console::messages())
        if (std::find(order.begin(), order.end(), m.origin()) != order.end()) seen.push_back(m.origin());
    EXPECT_EQ(seen, order);
    // The rating prompt between the ad networks and game services, with the facade's default texts.
    auto prompt = platform::RatingPackage::instance().calls("createPrompt");
    // Asserted and not merely expected, because the next check reads element 0.
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_EQ(prompt[0].text(), testsupport::callText("createPrompt", {"", "Rate My App",
                                                                       "If you like this app, please rate it 5 stars!",
                                                                       "Rate Now", "Not Now", "Don\u00b4t ask again",
                                                                       5, 0, 0, 1}));
    // Social sharing started before analytics: its start report found no analytics to reach.
    for (const auto& e : testsupport::analyticsSent()) EXPECT_EQ(e.find("Sharvo"), std::string::npos) << e;
}

// Platform and device decide together. PERSONAL switches ads off on Android but leaves them on
// under iOS, and ANDROID has game services on the Android platform but not on the web.
TEST_F(StartUpTest, EditionsDecideRatingGameServicesAndAdFlags) {
    struct Case {
        int platformId, deviceId;
        bool rate, gameServices, ads;
    } cases[] = {
        {TP::ANDROID, TD::ANDROID, true, true, true},   {TP::ANDROID, TD::APTOIDE, false, true, true},
        {TP::ANDROID, TD::AMAZON, true, false, true},   {TP::ANDROID, TD::PERSONAL, true, false, false},
        {TP::ANDROID, TD::NOKIA_X, false, false, true}, {TP::ANDROID, TD::MOBANGO, false, false, true},
        {TP::IOS, TD::PERSONAL, true, false, true},     {TP::IOS, TD::IPHONE_5, true, false, true},
        {TP::WEB, TD::ANDROID, false, false, true},     {TP::BLACKBERRY, TD::BB_10, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.platformId) + "/" + std::to_string(c.deviceId));
        // Each case is a new process for the singletons, in the order that relaunch() uses. The
        // store is left as it is, so the launch count runs on from case to case; nothing here
        // depends on it.
        shutDown();
        ZOLK_Singleton::resetForTests();
        // Made anew in each round, so the createPrompt calls counted below belong to this boot
        // alone.
        testsupport::SimulatedPackages packages;
        boot(c.platformId, c.deviceId);
        // Follows the start-up prompt, which the same flag checks two lines down, and not the
        // menu's rate button. In the Edition table APTOIDE on Android has that button, while this
        // answer is false.
        EXPECT_EQ(Tessarix_android::canShowRateButton(), c.rate);
        EXPECT_EQ(Tessarix_android::canShowGameCenterButton(), c.gameServices);
        EXPECT_EQ(platform::RatingPackage::instance().calls("createPrompt").size(), c.rate ? 1u : 0u);
        // The id dictionary is filled where game services start, so a non-empty leaderboard id
        // stands as the sign that they did.
        EXPECT_EQ(ZOLK_GameCenter::getInstance()->getValueFromDictionary(GameCenterID::LEADERBOARD_CLASSIC) != "",
                  c.gameServices);
        EXPECT_EQ(ZOLK_CurrentDevice::getInstance()->allowBanners(), c.ads);
        EXPECT_EQ(ZOLK_CurrentDevice::getInstance()->allowInterstitials(), c.ads);
    }
}

// Counted from boot: default state at 0, init at 1, logo at 2, still logo at 49, menu by 52. A
// change to the number of states before the logo, or to the logo's time, shifts all the frame
// counts below.
TEST_F(StartUpTest, InitThenLogoForTwoSecondsThenTheMenu) {
    testsupport::SimulatedPackages packages;
    boot();
    EXPECT_EQ(state(), "ZOLK_DefaultState");
    frames(1);
    EXPECT_EQ(state(), "StateInitApplication");
    // The init state has filled the library by the end of its first frame. The states after it can
    // rely on these animations being there.
    auto library = ZOLK_AnimationLibrary::getInstance();
    for (const std::string& colour : TypeAnimations::ColorsAnimations)
        EXPECT_TRUE(library->getAnimation(TypeAnimations::PACKAGE_BALLS, colour)) << colour;
    EXPECT_TRUE(library->getAnimation(TypeAnimations::PACKAGE_INTERFACE, TypeAnimations::MAGIC_HAND));
    EXPECT_TRUE(library->getAnimation(TypeAnimations::PACKAGE_BALLS, TypeAnimations::EXPLOSION));

    frames(1);
    EXPECT_EQ(state(), "StateShowLogo");
    auto stage = ZOLK_Stage::getInstance();
    auto backdrop = stage->getLayerById(ZOLK_StageLayerTypes::BACKGROUND);
    ASSERT_EQ(backdrop->numChildren(), 1);
    // The backdrop is stretched to the full 640x960 stage, and the logo above it stands at the
    // centre: 640 / 2 = 320 and 960 / 2 = 480.
    EXPECT_DOUBLE_EQ(backdrop->getChildAt(0)->width(), 640);
    EXPECT_DOUBLE_EQ(backdrop->getChildAt(0)->height(), 960);
    auto interface = stage->getLayerById(ZOLK_StageLayerTypes::INTERFACE);
    ASSERT_EQ(interface->numChildren(), 1);
    EXPECT_DOUBLE_EQ(interface->getChildAt(0)->x(), 320);
    EXPECT_DOUBLE_EQ(interface->getChildAt(0)->y(), 480);

    // 2000 ms are 48 frames of the virtual clock; the menu comes in the frame after the time ran out.
    frames(47);
    // The logo has been current for 47 frames, one short of the 48 that its time takes.
    EXPECT_EQ(state(), "StateShowLogo");
    // Brings the logo to 50 frames, past the limit and with room for the change of state to take
    // effect. It is a margin, not an exact boundary.
    frames(3);
    EXPECT_EQ(state(), "StatePrincipalMenu");
    // The menu is one window over its backdrop on the interface layer.
    EXPECT_EQ(backdrop->numChildren(), 0);
    ASSERT_EQ(interface->numChildren(), 1);
    // The window fills nearly the whole 960 pixels of stage height.
    EXPECT_GT(interface->getChildAt(0)->height(), 900);

    // The launch count went to the user-data service once, as the logo ended.
    frames(2);
    // Occurrences are counted inside each flush and summed over all of them, so a second send
    // shows up as 2 whether it shares a flush with the first or comes later.
    int sent = 0;
    for (const auto& flush : testsupport::userDataFlushes())
        sent += int(std::count(flush.begin(), flush.end(), "value:sessionNumber=0"));
    EXPECT_EQ(sent, 1);
}

// Renders the two screens at two sizes for viewing. The test checks the state and that the file
// was written; it does not compare pixels.
TEST_F(StartUpTest, LogoAndMenuPictures) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        shutDown();
        ZOLK_Singleton::resetForTests();
        boot(TP::ANDROID, TD::ANDROID, w, h);
        // The logo comes at frame 2 and stays for about 48 more, so frame 20 is well inside it.
        // The 40 frames further down lead to frame 60, safely past the change to the menu.
        frames(20);
        ASSERT_EQ(state(), "StateShowLogo");
        EXPECT_TRUE(rt->savePng(testsupport::screensDir() + "/startup_logo_" + size + ".png"));
        frames(40);
        ASSERT_EQ(state(), "StatePrincipalMenu");
        EXPECT_TRUE(rt->savePng(testsupport::screensDir() + "/startup_menu_" + size + ".png"));
    }
}

TEST_F(StartUpTest, FocusAndDeviceKeysBecomeMessages) {
    testsupport::SimulatedPackages packages;
    boot();
    std::vector<std::string> got;
    auto messenger = ZOLK_Messenger::getInstance();
    // Subscribes after boot(), when the main class has registered the three keys. The key is
    // captured by value because the loop variable changes, while the list is shared by all three
    // callbacks.
    for (const char* key : {"pauseApp", "activate", "backKey"})
        messenger->suscribe(key, ZOLK_MessageCallback([&got, key](const nlohmann::json& p) {
                                // A payload other than an empty object adds "!" to the entry, so
                                // the one comparison of the list below checks names, order and
                                // payloads together.
                                got.push_back(std::string(key) + (p == nlohmann::json::object() ? "" : "!"));
                            }));

    frames(2);
    rt->setActive(false);
    rt->setActive(true);
    // The keys were there before the services started: the mediation network subscribed to them.
    auto& supersonic = platform::SupersonicPackage::instance();
    EXPECT_EQ(supersonic.calls("onPause").size(), 1u);
    EXPECT_EQ(supersonic.calls("onResume").size(), 1u);
    // True means that the game took the key. Together with the quit check it shows that the back
    // key turns into a message and does not end the application.
    EXPECT_TRUE(rt->deviceKey(platform::Keyboard::BACK));
    EXPECT_FALSE(rt->quitRequested());
    EXPECT_EQ(got, (std::vector<std::string>{"pauseApp", "activate", "backKey"}));

    // These two keys are pressed after the message list was compared; their trace is looked for in
    // the log.
    rt->deviceKey(platform::Keyboard::MENU);
    rt->deviceKey(platform::Keyboard::SEARCH);
    EXPECT_TRUE(logged("Menu key is pressed"));
    EXPECT_TRUE(logged("Search key is pressed"));

    frames(2);
    auto sent = testsupport::analyticsSent();
    // Gives the position of an event, or the size of the list when it is absent. The two asserts
    // below rule out absence first, since a missing "activate" would otherwise count as coming
    // after "deactivate".
    auto at = [&](const std::string& e) { return std::find(sent.begin(), sent.end(), e) - sent.begin(); };
    ASSERT_LT(at("event:Session|deactivate"), std::ptrdiff_t(sent.size()));
    ASSERT_LT(at("event:Session|activate"), std::ptrdiff_t(sent.size()));
    EXPECT_LT(at("event:Session|deactivate"), at("event:Session|activate"));
}

TEST_F(StartUpTest, NoSettingValueReachesTheLog) {
    testsupport::SimulatedPackages packages;
    // Capturing starts before boot(), so lines written during start-up are searched too.
    testsupport::CapturedDebug debug;
    std::vector<std::pair<std::string, std::string>> overrides;
    // Each value is a marker followed by its own key, for example "secret-" and then the banner
    // key. One search finds any of them, and the failing line tells which setting leaked.
    for (const char* key : {Tessarix_android::GOOGLE_ANALYTHICS_ID, Tessarix_android::MOFILER_APP_KEY,
                            Tessarix_android::MOFILER_ENDPOINT, Tessarix_android::FACEBOOK_ID,
                            Tessarix_android::SUPERSONIC_APP_ID, Tessarix_android::ADMOB_ID_BANNER})
        overrides.emplace_back(key, std::string("secret-") + key);
    // The overrides must be in place before boot(), because services read their settings as they
    // start.
    platform::Settings::init("", overrides);
    boot();
    // Sixty frames lead through init and the logo into the menu, so the log of those states is
    // covered as well as that of start-up.
    frames(60);
    for (const auto& line : debug.lines()) EXPECT_EQ(line.find("secret-"), std::string::npos) << line;
}

TEST_F(StartUpTest, ReminderIsScheduledInEnglishAndRescheduledAfterEveryNotification) {
    testsupport::SimulatedPackages packages;
    auto& native = platform::NativeServicesPackage::instance();
    boot();
    // Looks the entry up afresh on each call and gives null when it is not scheduled. The pointer
    // leads into the native schedule, so it must not be kept across a delivery or a cancel, which
    // remove entries.
    auto reminder = [&] {
        auto at = native.scheduled().find(ManagerIAP::ID_5_DAYS_NOTIFICATIONS);
        return at == native.scheduled().end() ? nullptr : &at->second;
    };
    ASSERT_TRUE(reminder());
    EXPECT_EQ(reminder()->title, "There are many puzzles to solve!");
    EXPECT_EQ(reminder()->message, "Return & play Tessarix");
    EXPECT_EQ(reminder()->thirdText, "Return & play Tessarix");
    EXPECT_EQ(reminder()->extra, (nlohmann::json{{"id", 100}}));
    EXPECT_EQ(native.scheduled().size(), 1u);

    auto events = [] {
        int n = 0;
        for (const auto& e : testsupport::analyticsSent()) n += e == "event:Tervik|5 Day Notification Succeed";
        return n;
    };
    // Matches origin and message together, since the kind of notification stands in the message
    // field under a shared origin.
    auto count = [](const std::string& message) {
        int n = 0;
        for (const auto& m : ZOLK_Console::messages()) n += m.origin() == "Tervik" && m.message() == message;
        return n;
    };
    // A one-time notification leaves the schedule when shown; the event puts the reminder back.
    for (bool resumed : {false, true}) {
        SCOPED_TRACE(resumed);
        // False delivers it while the game runs, true as the notification that opened it. In both
        // cases the entry leaves the schedule at once and is back within two frames.
        ASSERT_TRUE(native.deliverNotification(ManagerIAP::ID_5_DAYS_NOTIFICATIONS, resumed));
        EXPECT_FALSE(reminder());
        frames(2);
        EXPECT_TRUE(reminder());
    }
    // Two deliveries, one of each kind, leave one log entry apiece but a single analytics event
    // between them.
    EXPECT_EQ(count(ZOLK_Tervik::LOCAL_NOTIFICATION_RECEIVED), 1);
    EXPECT_EQ(count(ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION), 1);
    EXPECT_EQ(events(), 1);

    // Opened from a notification without the reminder's id, or of a kind it does not know: only the
    // reschedule.
    for (const auto& [kind, extra] : {std::pair<std::string, nlohmann::json>{ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION,
                                                                              nullptr},
                                      {ZOLK_Tervik::RESUMED_FROM_LOCAL_NOTIFICATION, {{"id", 7}}},
                                      {"SOMETHING_ELSE", {{"id", 100}}}}) {
        (void)native.cancelAllNotifications();
        // Called directly, because these combinations never come from the scheduled reminder. The
        // schedule was emptied just before, so a reminder found two frames later was put there by
        // this call; a null extra must be tolerated as well.
        ManagerIAP::getInstance()->callbackLocalNotificationFunction(kind, "", "", extra);
        frames(2);
        EXPECT_TRUE(reminder());
    }
    // Still the one event from the deliveries above: none of the three calls added another.
    EXPECT_EQ(events(), 1);
}

TEST_F(StartUpTest, GameServiceKeysMapToTheirSettingsOnlyWhereGameServicesStart) {
    const std::string modes[] = {"Classic", "Puzzle", "Action", "ActionPlus", "Quest", "Chaos", "LineUp", "Arcade"};
    std::vector<std::string> keys, points;
    // Adds one key for each mode in [from, to). The range 0 to 8 takes all modes, 0 to 7 leaves
    // out Arcade, and 1 to 7 leaves out Classic too, so "PassLevels" runs from
    // "tessarix.achievementPuzzlePassLevels" to the LineUp key, six in all.
    auto group = [&](int from, int to, const std::string& head, const std::string& tail) {
        for (int m = from; m < to; ++m) keys.push_back("tessarix." + head + modes[m] + tail);
    };
    group(0, 8, "leaderboard", "");
    for (const char* tier : {"_1", "_2", "_3"}) group(0, 8, "achievementComplete", tier);
    group(1, 7, "achievement", "PassLevels");
    group(0, 7, "achievement", "ClickCubes_1");
    group(0, 7, "achievement", "ClickCubes_2");
    group(0, 7, "achievement", "Points");
    // Takes the seven keys just added, so it must stay directly after the "Points" group.
    points.assign(keys.end() - 7, keys.end());
    group(0, 7, "achievement", "SequenceClicks");
    // 8 leaderboards, 3 x 8 completions, 6 for passed levels and 4 x 7 for the remaining groups
    // make 8 + 24 + 6 + 28 = 66.
    ASSERT_EQ(keys.size(), 66u);
    // Vector equality compares the order too, so a key moved within the list fails even if none is
    // missing.
    EXPECT_EQ(GameCenterID::ALL_KEYS, keys);

    // Overrides a single board; the other ids must come from the built-in defaults, and the check
    // after the loop shows that the override wins.
    platform::Settings::init("", {{"tessarix.leaderboardArcade", "board-8"}});
    boot();
    auto gameCenter = ZOLK_GameCenter::getInstance();
    std::set<std::string> ids;
    for (const auto& key : keys) {
        const std::string id = gameCenter->getValueFromDictionary(key);
        // The "Points" keys are listed but have no id, so the lookup must give an empty string for
        // them.
        if (std::find(points.begin(), points.end(), key) != points.end()) {
            EXPECT_EQ(id, "") << key;
        } else {
            EXPECT_NE(id, "") << key;
            ids.insert(id);
        }
    }
    // A set drops duplicates, so reaching 66 - 7 = 59 proves that no two keys share an id.
    EXPECT_EQ(ids.size(), 66u - 7u);
    EXPECT_EQ(gameCenter->getValueFromDictionary("tessarix.leaderboardArcade"), "board-8");

    // The same lookup on an edition without game services: the dictionary stays unfilled, and even
    // the first key, the Classic leaderboard, gives nothing.
    shutDown();
    ZOLK_Singleton::resetForTests();
    boot(TP::ANDROID, TD::AMAZON);
    EXPECT_EQ(ZOLK_GameCenter::getInstance()->getValueFromDictionary(keys[0]), "");
}

TEST_F(StartUpTest, WithoutRemoteListsTheBuiltInAdRotationsHold) {
    testsupport::SimulatedPackages packages;
    boot();
    frames(3);
    using T = ZOLK_AdNetworkTypes;
    auto manager = ZOLK_AdNetworksManager::getInstance();
    for (int id : {T::AD_MOB, T::VELNORA, T::SUPERSONIC}) EXPECT_TRUE(manager->getAdNetwork(id)) << id;
    // Order and repeats both matter. Over a round of five, AD_MOB and SUPERSONIC take two turns
    // each and VELNORA one; in the banners AD_MOB holds three of four places.
    EXPECT_EQ(manager->listInterstitialsId(),
              (ZOLK_AdNetworksManager::Rotation{T::AD_MOB, T::SUPERSONIC, T::AD_MOB, T::SUPERSONIC, T::VELNORA}));
    EXPECT_EQ(manager->listBannersId(), (ZOLK_AdNetworksManager::Rotation{T::AD_MOB, T::AD_MOB, T::VELNORA, T::AD_MOB}));
    // The built-in list has no incentivized group, so this rotation stays empty.
    EXPECT_TRUE(manager->listIncentivizedId().empty());
    EXPECT_EQ(manager->frequentShowInterstitial(), 3);
    EXPECT_EQ(manager->frequentShowInterstitial2(), 2);
    EXPECT_EQ(manager->frequentShowInterstitial3(), 2);
}

TEST_F(StartUpTest, TheLogoPreloadsInterstitialsOfTheSupportedNetworksInOrder) {
    // Looks in both the origin and the message, so a step is found whichever of the two fields
    // carries its text. The result keeps log order and repeats.
    auto preloads = [] {
        std::vector<std::string> out;
        for (const auto& m : ZOLK_Console::messages())
            for (const char* step : {"AdMob Preload...", "Supersonic Preload..."})
                if (m.origin() == step || m.message() == step) out.push_back(step);
        return out;
    };
    {
        // The block limits the simulated packages to the first half, so they are gone before the
        // mode is set to Absent below.
        testsupport::SimulatedPackages packages;
        boot();
        frames(1);
        // The first frame enters init and the second the logo. Clearing the log between them
        // leaves just what the logo's frame wrote.
        ZOLK_Console::getInstance()->clearLog();
        frames(1);
        EXPECT_EQ(preloads(), (std::vector<std::string>{"AdMob Preload...", "Supersonic Preload..."}));
        // The game must go while its packages still exist; they are destroyed at the closing
        // brace.
        shutDown();
    }
    // Absent packages: the networks are unsupported and nothing is preloaded.
    ZOLK_Singleton::resetForTests();
    platform::Packages::setMode(platform::PackageMode::Absent);
    boot();
    frames(1);
    ZOLK_Console::getInstance()->clearLog();
    frames(1);
    EXPECT_TRUE(preloads().empty());
}

TEST(AdMobUnits, FollowTheDeviceAlone) {
    // Each setting gets its own short value, so the returned pair shows directly which two
    // settings were read.
    platform::Settings::init("", {{Tessarix_android::ADMOB_ID_BANNER, "b"}, {Tessarix_android::ADMOB_ID_INTERSTITIAL, "i"},
                                  {Tessarix_android::ADMOB_ID_FRAVEL_BANNER, "fb"},
                                  {Tessarix_android::ADMOB_ID_FRAVEL_INTERSTITIAL, "fi"},
                                  {Tessarix_android::ADMOB_ID_AMAZON_BANNER, "ab"},
                                  {Tessarix_android::ADMOB_ID_AMAZON_INTERSTITIAL, "ai"},
                                  {Tessarix_android::ADMOB_ID_MOBANGO_BANNER, "mb"},
                                  {Tessarix_android::ADMOB_ID_MOBANGO_INTERSTITIAL, "mi"},
                                  {Tessarix_android::ADMOB_ID_BANNER_NOKIA_X, "nb"},
                                  {Tessarix_android::ADMOB_ID_INTERSTITIAL_NOKIA_X, "ni"}});
    // APTOIDE and FRAVEL share one pair, and PERSONAL falls back to the default pair. The iOS row
    // gives the same "fb" and "fi" as Android, which shows that the platform plays no part.
    struct Case {
        int platformId, deviceId;
        const char *banner, *interstitial;
    } cases[] = {
        {TP::ANDROID, TD::ANDROID, "b", "i"},   {TP::ANDROID, TD::APTOIDE, "fb", "fi"},
        {TP::ANDROID, TD::FRAVEL, "fb", "fi"},  {TP::ANDROID, TD::AMAZON, "ab", "ai"},
        {TP::ANDROID, TD::MOBANGO, "mb", "mi"}, {TP::ANDROID, TD::NOKIA_X, "nb", "ni"},
        {TP::ANDROID, TD::PERSONAL, "b", "i"},  {TP::IOS, TD::APTOIDE, "fb", "fi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.platformId) + "/" + std::to_string(c.deviceId));
        // The answer is read from the device singleton at call time, so setting it directly is
        // enough and no boot is needed.
        ZOLK_CurrentDevice::getInstance()->currentPlatform(c.platformId);
        ZOLK_CurrentDevice::getInstance()->currentDevice(c.deviceId);
        EXPECT_EQ(Tessarix_android::adMobUnitIds(), (std::pair<std::string, std::string>{c.banner, c.interstitial}));
    }
}

TEST(BuiltInLists, AdNetworkRotationsAndFrequencies) {
    auto doc = platform::XmlDocument::parse(Tessarix_android::adNetworkList());
    ASSERT_TRUE(doc.ok());
    auto root = doc.root();
    EXPECT_EQ(root.name(), "adNetworks");
    // Lists the ids of a group in document order with repeats, because that order is the rotation
    // itself.
    auto ids = [&](const char* group) {
        std::vector<std::string> out;
        for (const auto& n : root.child(group).children("adNetwork")) out.push_back(n.attribute("id"));
        return out;
    };
    EXPECT_EQ(ids("interstitials"),
              (std::vector<std::string>{"adMob", "supersonic", "adMob", "supersonic", "velnora"}));
    EXPECT_EQ(ids("banners"), (std::vector<std::string>{"adMob", "adMob", "velnora", "adMob"}));
    EXPECT_FALSE(root.child("incentivized"));
    auto inter = root.child("interstitials");
    // The fallback 0 differs from all three expected values, so a missing attribute fails here and
    // cannot pass unnoticed.
    EXPECT_EQ(inter.attributeInt("frequent", 0), 3);
    EXPECT_EQ(inter.attributeInt("frequent2", 0), 2);
    EXPECT_EQ(inter.attributeInt("frequent3", 0), 2);
}

TEST(BuiltInLists, HouseAdsPointAtTheOtherGame) {
    auto check = [](const std::string& site, const std::string& image1500, const std::string& image640) {
        SCOPED_TRACE(site);
        // The list is built from the settings in force at the call, so it is fetched inside the
        // helper, after the caller's init().
        auto doc = platform::XmlDocument::parse(Tessarix_android::houseAdsList());
        ASSERT_TRUE(doc.ok());
        auto inter = doc.root().child("interstitials").child("game");
        auto banner = doc.root().child("banners").child("game");
        EXPECT_EQ(inter.attribute("idGame"), "pebbleRun");
        EXPECT_EQ(inter.attribute("urlImage"), image1500);
        EXPECT_EQ(inter.attribute("colorLine"), "0x44196a");
        EXPECT_EQ(inter.attribute("colorBg"), "0x5a2f8b");
        EXPECT_EQ(inter.attribute("urlClick"), "https://store.test/details?id=com.test.other&utm_source=tessarix"
                                               "&utm_medium=crosspromotion&utm_campaign=interstitials");
        EXPECT_EQ(banner.attribute("idGame"), "pebbleRun");
        EXPECT_EQ(banner.attribute("urlImage"), image640);
        EXPECT_EQ(banner.attribute("urlClick"), "https://store.test/details?id=com.test.other&utm_source=tessarix"
                                                "&utm_medium=crosspromotion&utm_campaign=banners");
        EXPECT_EQ(banner.attribute("anchorX"), "center");
        EXPECT_EQ(banner.attribute("anchorY"), "bottom");
    };
    const std::pair<std::string, std::string> store[] = {{Tessarix_android::STORE_PAGE, "https://store.test/details"},
                                                         {Tessarix_android::HOUSE_AD_PACKAGE_ID, "com.test.other"}};
    // Both init() calls pass the store page and the package id, so the click addresses stay equal
    // and the maker's site is what differs between the two checks.
    platform::Settings::init("", {store[0], store[1]});
    // No site configured: nothing to fetch.
    check("", "", "");
    platform::Settings::init("", {store[0], store[1], {ManagerIAP::SETTING_MAKER_SITE, "https://maker.test"}});
    // The image addresses are the site followed by a fixed path, one picture for each format.
    check("https://maker.test", "https://maker.test/mobile/banners/pebblerun_1500x1500.jpg",
          "https://maker.test/mobile/banners/pebblerun_640x100.png");
}

TEST(BuiltInLists, RemoteListAddressesAreEmptyByDefault) {
    EXPECT_EQ(Tessarix_android::setting(Tessarix_android::VELNORA_URL), "");
    EXPECT_EQ(Tessarix_android::setting(Tessarix_android::ADS_CONFIG_URL), "");
    // Unlike the two addresses above, this setting has a non-empty default; its length is checked
    // and not its text.
    EXPECT_EQ(Tessarix_android::setting(Tessarix_android::SUPERSONIC_APP_ID).size(), 8u);
}

} // namespace
