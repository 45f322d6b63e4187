/*
 * Tests the rating prompt adapter through the ZOLK_Plaudix facade, together with the real
 * analytics adapter, the messenger and the stored data, over simulated packages. A launch
 * registers the "activate" key, starts analytics and then starts the prompt; the prompt depends on
 * both earlier steps. The player's answers are posted by the rating package and reach the
 * callback, the events and the stored never flag when Packages::pump() runs. A restart drops the
 * framework, the packages and the store's memory but keeps the files, which lets a test tell a
 * remembered choice from a stored one.
 */
#include "adapters/googleAnalytics/GoogleAnalyticsManager.hpp"
#include "adapters/plaudix/PlaudixClass.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/plaudix/ZOLK_Plaudix.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "platform/packages/AnalyticsPackage.hpp"
#include "platform/packages/RatingPackage.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

using namespace adapters;

using nlohmann::json;
using platform::Packages;
using platform::RatingPackage;
using Lines = std::vector<std::string>;

namespace {

// The game's start-up of the rating prompt: the "activate" key first, analytics, then the prompt
// with the game's texts and the defaults, over simulated packages and a data directory that
// outlives a restart.
class PlaudixTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        // A temporary directory takes the store's files, so the never flag can survive a restart.
        dir = testsupport::tempDir("plaudix");
        platform::LocalStore::setDataDirectory(dir);
    }
    void TearDown() override {
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }

    std::shared_ptr<ZOLK_Plaudix> launch(bool registerActivate = true) {
        // The prompt subscribes to "activate" while it starts. If the key is not there by then,
        // the subscription has no effect and launches are not counted.
        if (registerActivate) ZOLK_Messenger::getInstance()->registerKey("activate", false);
        ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), "UA-0000-1", nullptr);
        // Clears what starting analytics has sent. It has to happen before the prompt starts, as
        // the prompt's own "support" event must remain for the tests to see.
        platform::AnalyticsPackage::instance().clearJournal();
        auto plaudix = ZOLK_Plaudix::getInstance();
        plaudix->startSession(std::make_shared<PlaudixClass>(), "", "Rate My App",
                              "If you like this app, please rate it 5 stars!");
        return plaudix;
    }
    // A new run of the game: fresh framework and packages; only the stored files remain.
    std::shared_ptr<ZOLK_Plaudix> restart() {
        // The singletons and the store's memory go before the new launch, so what the new run
        // knows has to come from the files. The packages are switched to simulated again before
        // anything starts on them.
        ZOLK_Singleton::resetForTests();
        platform::LocalStore::resetForTesting();
        Packages::resetForTesting();
        Packages::setMode(platform::PackageMode::Simulated);
        return launch();
    }
    static Lines plaudixEvents() {
        Lines out;
        const std::string prefix = "event:Plaudix|";
        for (auto& e : testsupport::analyticsSent())
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }
    // A missing flag comes back as JSON null, so a test can compare it directly with nullptr or
    // with 1.
    static json neverFlag() {
        auto v = ZOLK_SharedData::readKeyData(PlaudixClass::SHARE_DATA_ID, PlaudixClass::WILL_NEVER_RATE);
        return v ? *v : json();
    }
    IPlaudix::Callback recorder(Lines& into) {
        // Keeps a reference to the list, which must therefore live until the last pump that can
        // deliver an answer.
        return [&into](const std::string& result) { into.push_back(result); };
    }

    std::string dir;
    testsupport::SimulatedPackages packages;
    testsupport::CapturedDebug debug;
    RatingPackage& rating = RatingPackage::instance();
};

} // namespace

TEST_F(PlaudixTest, StartCreatesThePromptAndSwitchesToAmazonOnlyOnThatDevice) {
    // The calls expected on every device, in order: the support check, the prompt, then its five
    // listeners. The switch to the Amazon store comes after all of them.
    const Lines base = {
        "isSupported()",
        "createPrompt(\"\", \"Rate My App\", \"If you like this app, please rate it 5 stars!\", \"Rate Now\", "
        "\"Not Now\", \"Don\u00B4t ask again\", \"5\", \"0\", \"0\", \"1\")",
        R"(addPromptListener("didRate"))",
        R"(addPromptListener("declinedToRate"))",
        R"(addPromptListener("willNeverRate"))",
        R"(addPromptListener("rateNotDisplayed"))",
        R"(addPromptListener("rateDisplayed"))",
    };
    for (int device : {ZOLK_TypeDevices::ANDROID, ZOLK_TypeDevices::AMAZON, ZOLK_TypeDevices::PERSONAL}) {
        SCOPED_TRACE(device);
        // restart() already launches once, so the journal is cleared and a second launch made
        // after the device is chosen. That second launch is the one being checked.
        restart();
        rating.clearJournal();
        ZOLK_CurrentDevice::getInstance()->currentDevice(device);
        auto plaudix = launch();
        EXPECT_TRUE(plaudix->isSupported());
        Lines expected = base;
        if (device == ZOLK_TypeDevices::AMAZON) expected.push_back("useAmazonStore()");
        EXPECT_EQ(testsupport::journalText(rating), expected);
        EXPECT_EQ(plaudixEvents(), Lines{"support"});
    }
    // The never label's apostrophe is the acute accent.
    EXPECT_EQ(IPlaudix::DEFAULT_NEVER_LABEL, "Don\xC2\xB4t ask again");
}

TEST_F(PlaudixTest, EveryActivateMessageCountsOneLaunch) {
    launch();
    auto messenger = ZOLK_Messenger::getInstance();
    messenger->sendMessage("activate", {});
    EXPECT_EQ(rating.launches(), 1);
    messenger->sendMessage("activate", {});
    // Another message leaves the count at 2, so it is the "activate" key and not any traffic on
    // the messenger that counts.
    messenger->sendMessage("pauseApp", {});
    EXPECT_EQ(rating.launches(), 2);
    EXPECT_EQ(rating.calls("countLaunch").size(), 2u);
}

TEST_F(PlaudixTest, WithoutTheActivateKeyNoLaunchIsEverCounted) {
    launch(false);
    // Registering the key after the start does not revive the subscription that found no key.
    ZOLK_Messenger::getInstance()->registerKey("activate", false);
    ZOLK_Messenger::getInstance()->sendMessage("activate", {});
    EXPECT_EQ(rating.launches(), 0);
    EXPECT_TRUE(rating.calls("countLaunch").empty());
}

TEST_F(PlaudixTest, ThePlayersChoiceReachesTheCallbackAndOnlyNeverIsStored) {
    struct Case {
        // A reference to one of the package's own constants, which outlive the table.
        const std::string& choice;
        const char* result;
        const char* event;
        // Null stands for no stored flag, matching what neverFlag() returns then.
        json stored;
    };
    const Case cases[] = {
        {RatingPackage::DID_RATE, "RATE_SUCCESS", "onDidRate", nullptr},
        {RatingPackage::DECLINED_TO_RATE, "RATE_DECLINED", "onDeclinedToRate", nullptr},
        {RatingPackage::WILL_NEVER_RATE, "RATE_NEVER_ASK", "onWillNeverRate", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        auto plaudix = restart();
        // The store's files outlast the restart, so a flag left by an earlier case would still be
        // there without this.
        ZOLK_SharedData::clearData(PlaudixClass::SHARE_DATA_ID);
        // Prepares the player's choice for the next dialog. It is set after the restart, which
        // resets the packages.
        rating.answerOnce("showPromptNow", c.choice);
        Lines results;
        plaudix->showRatingDialog("Rate?", "Please", recorder(results));
        EXPECT_EQ(rating.calls("showPromptNow").at(0).text(), R"(showPromptNow("Rate?", "Please"))");
        EXPECT_EQ(results, Lines{});
        Packages::pump();
        EXPECT_EQ(results, Lines{c.result});
        // Showing the prompt sends onRateDisplayed but gives the callback nothing, so the callback
        // holds the choice alone.
        EXPECT_EQ(plaudixEvents(), (Lines{"support", "show rating dialog", "onRateDisplayed", c.event}));
        EXPECT_EQ(neverFlag(), c.stored);
    }
}

TEST_F(PlaudixTest, NeverIsHonouredInThisRunAndTheNext) {
    auto plaudix = launch();
    Lines results;
    plaudix->showRatingsDialogIfDontRate("Rate?", "Please", recorder(results));
    EXPECT_EQ(rating.calls("showPromptNow").size(), 1u);
    // The automatic prompt's never reaches the same handler.
    rating.post(RatingPackage::WILL_NEVER_RATE);
    Packages::pump();
    EXPECT_EQ(results, (Lines{"RATE_NEVER_ASK"}));
    EXPECT_EQ(neverFlag(), 1);

    rating.clearJournal();
    plaudix->showRatingsDialogIfDontRate("Rate?", "Please", recorder(results));
    // The handler and the store's memory are gone after this, so the next refusal to ask can come
    // only from the flag in the files.
    plaudix = restart();
    plaudix->showRatingsDialogIfDontRate("Rate?", "Please", recorder(results));
    plaudix->resetPlaudix(); // resets the prompt's conditions, not the choice
    plaudix->showRatingsDialogIfDontRate("Rate?", "Please", recorder(results));
    EXPECT_TRUE(rating.calls("showPromptNow").empty());
    // Still one entry: the later requests bring no new answer to the callback.
    EXPECT_EQ(results, (Lines{"RATE_NEVER_ASK"}));
    EXPECT_EQ(neverFlag(), 1);
}

TEST_F(PlaudixTest, TheDialogIfNotRatedAsksThePackageAndTheStoredFlag) {
    struct Case {
        const char* name;
        bool rated;
        json stored;
        bool shown;
    };
    // Either a rated version or a stored flag equal to the number 1 keeps the dialog away. 1.0
    // equals 1 and blocks it, while 2 and the text "1" do not.
    const Case cases[] = {
        {"fresh", false, nullptr, true},
        {"version rated", true, nullptr, false},
        {"never", false, 1, false},
        {"never as a real", false, 1.0, false},
        {"another number", false, 2, true},
        {"a text", false, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto plaudix = restart();
        ZOLK_SharedData::clearData(PlaudixClass::SHARE_DATA_ID);
        if (!c.stored.is_null())
            ZOLK_SharedData::saveData(PlaudixClass::SHARE_DATA_ID, PlaudixClass::WILL_NEVER_RATE, c.stored);
        rating.answer("isCurrentVersionRated", c.rated);
        // The callback may be null.
        plaudix->showRatingsDialogIfDontRate("Rate?", "Please", nullptr);
        EXPECT_EQ(rating.calls("showPromptNow").size(), c.shown ? 1u : 0u);
    }
}

TEST_F(PlaudixTest, ASecondDialogsCallbackReplacesTheFirstAndStays) {
    auto plaudix = launch();
    Lines first, second;
    plaudix->showRatingDialog("Rate?", "Please", recorder(first));
    plaudix->showRatingDialog("Rate?", "Please", recorder(second));
    // The callback is not used up by its first answer: it hears the decline and then the rating.
    // The third message, that nothing was displayed, becomes an event and no callback result.
    rating.post(RatingPackage::DECLINED_TO_RATE);
    rating.post(RatingPackage::DID_RATE);
    rating.post(RatingPackage::RATE_NOT_DISPLAYED);
    Packages::pump();
    EXPECT_EQ(first, Lines{});
    EXPECT_EQ(second, (Lines{"RATE_DECLINED", "RATE_SUCCESS"}));
    // onRateDisplayed appears twice, once for each dialog, before the posted answers.
    EXPECT_EQ(plaudixEvents(), (Lines{"support", "show rating dialog", "show rating dialog", "onRateDisplayed",
                                      "onRateDisplayed", "onDeclinedToRate", "onDidRate", "onRateNotDisplayed"}));
}

TEST_F(PlaudixTest, TheOtherOperationsReachThePackage) {
    auto plaudix = launch();
    rating.clearJournal();
    plaudix->incrementEventCount();
    plaudix->showRatingsPageNow();
    plaudix->disableAutoPromp();
    plaudix->enableAutoPromp();
    plaudix->resetPlaudix();
    EXPECT_EQ(testsupport::journalText(rating),
              (Lines{"countEvent()", "openRatingPage()", R"(setAutoPrompt("false"))", R"(setAutoPrompt("true"))",
                     "resetConditions()"}));
    // Opening the rating page is the one operation of the five that sends an event.
    EXPECT_EQ(plaudixEvents(), (Lines{"support", "show rating page now"}));
}

TEST_F(PlaudixTest, WithoutThePromptTheRatingButtonDoesNothing) {
    // Has to be set before launch(), since the adapter asks for support while it starts.
    rating.answer("isSupported", false);
    auto plaudix = launch();
    EXPECT_FALSE(plaudix->isSupported());
    plaudix->showRatingsPageNow();
    plaudix->showRatingDialog("Rate?", "Please", nullptr);
    ZOLK_Messenger::getInstance()->sendMessage("activate", {});
    // The start ends at the support check: no prompt is created and no listener added, so neither
    // the button, the dialog nor the message reaches the package.
    EXPECT_EQ(testsupport::journalText(rating), Lines{"isSupported()"});
    EXPECT_EQ(plaudixEvents(), Lines{"not support"});
}

TEST_F(PlaudixTest, MessagesAndEventsAfterTheAdapterIsGoneAreDropped) {
    ZOLK_Messenger::getInstance()->registerKey("activate", false);
    Lines results;
    {
        // The adapter is handed to its own session, yet the block holds the last reference to it.
        // If the subscription or a listener owned it, the launch count below would be 1 and the
        // callback would hear an answer.
        auto adapter = std::make_shared<PlaudixClass>();
        adapter->startSession(adapter, "", "t", "m");
        adapter->showRatingDialog("Rate?", "Please", recorder(results));
    }
    ZOLK_Messenger::getInstance()->sendMessage("activate", {});
    rating.post(RatingPackage::WILL_NEVER_RATE);
    Packages::pump();
    EXPECT_EQ(rating.launches(), 0);
    EXPECT_EQ(results, Lines{});
    // Writing the flag is the adapter's work, not the package's, so without the adapter a never is
    // not stored.
    EXPECT_TRUE(neverFlag().is_null());
}
