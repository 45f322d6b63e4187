// The desktop forms of the social, native-services and rating packages, each on its own, over a
// headless stage: what they hand the opener, what they draw, and when they answer.
#include "platform/packages/NativeServicesPackage.hpp"
#include "platform/packages/RatingPackage.hpp"
#include "platform/packages/SocialPackage.hpp"
#include "platform/packages/desktop/DesktopUi.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Settings.hpp"
#include "platform/system/WallClock.hpp"
#include "support/Headless.hpp"
#include "support/RecordingOpener.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Packages;
using platform::PackageMode;
using platform::RatingPackage;
using platform::SocialPackage;
using platform::SocialResult;
using Outcome = SocialResult::Outcome;
using Lines = std::vector<std::string>;

namespace {

// Gives each case a 540 by 960 stage, an opener that records addresses and a list of outcomes in
// readable form. The packages, store, settings and clock are shared by the whole process, so they
// are put back around each case.
class DesktopForms : public testsupport::HeadlessTest {
protected:
    DesktopForms() : HeadlessTest(540, 960) {}
    // The reset comes before the mode is chosen, so state left by an earlier case does not mix
    // with Desktop mode. The fresh directory keeps stored rating counts from leaking in.
    void SetUp() override {
        Packages::resetForTesting();
        Packages::setMode(PackageMode::Desktop);
        platform::LocalStore::setDataDirectory(testsupport::tempDir("desktop-forms"));
    }
    // The store's memory is dropped before its directory is cleared. Page settings and a fixed
    // clock are undone too, since later cases would otherwise run with them.
    void TearDown() override {
        Packages::resetForTesting();
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
        platform::Settings::init("", {});
        platform::WallClock::fixForTesting(std::nullopt);
    }
    // Turns a result into one line: a Failed result with the text "x" becomes "failed: x", and an
    // empty text adds no colon. The callback writes to the fixture, which must outlive it.
    SocialPackage::Done note() {
        return [this](const SocialResult& r) {
            heard.push_back((r.outcome == Outcome::Finished ? "finished" : r.outcome == Outcome::Failed ? "failed"
                                                                                                        : "cancelled") +
                            std::string(r.errorText.empty() ? "" : ": " + r.errorText));
        };
    }
    // Stands in for the browser: opened collects the addresses it is asked for, and starts decides
    // whether the launch is reported as successful.
    testsupport::RecordingOpener opener;
    Lines heard;
};

} // namespace

TEST_F(DesktopForms, SharesOpenThePublicPagesWithEveryValueEncodedAndFinishOnceTheBrowserStarted) {
    auto& social = SocialPackage::instance();
    EXPECT_TRUE(social.isSupported());
    EXPECT_TRUE(social.isFacebookSupported());
    EXPECT_TRUE(social.isFacebookLoggedIn()) << "the browser holds the player's accounts";
    EXPECT_TRUE(social.isTweetSheetAvailable());
    EXPECT_FALSE(social.isGraphActionDialogAvailable());

    // Chosen to hold characters that would break a query if left bare: # & : / ? and =. The
    // accented letters show that encoding works on UTF-8 bytes, so one é becomes %C3%A9 and the
    // dash becomes three escapes.
    const std::string text = "Play #Tessarix & win: caf\u00e9 \u00dcber \u2014 https://example.com/t?a=1&b=2";
    social.showTweetSheet(text, nullptr, note());
    // Only the link reaches the share page; the title does not appear in the expected address. Its
    // own ?, & and # must be escaped, or they would end or split the outer parameter.
    social.showFeedDialog("Play Tessarix?", "", "", "", "https://example.com/app?id=com.example&x=a b#top", "",
                          note());
    EXPECT_EQ(opener.opened,
              (Lines{"https://twitter.com/intent/tweet?text=Play%20%23Tessarix%20%26%20win%3A%20caf%C3%A9%20%C3%9Cber%20"
                     "%E2%80%94%20https%3A%2F%2Fexample.com%2Ft%3Fa%3D1%26b%3D2",
                     "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fexample.com%2Fapp%3Fid%3Dcom.example"
                     "%26x%3Da%20b%23top"}));
    EXPECT_TRUE(heard.empty()) << "results come on a later frame";
    driver.step(1);
    EXPECT_EQ(heard, (Lines{"finished", "finished"}));

    // A browser that cannot be started, and pages set by the player.
    heard.clear();
    // The earlier addresses are removed so that the next comparison sees only what the replaced
    // settings produce.
    opener.opened.clear();
    opener.starts = false;
    // A page setting is a prefix to which the encoded value is appended, so "a b" ends up as
    // t=a%20b. The share page is set to empty, which differs from leaving it unset: the default
    // page is not used.
    platform::Settings::init("", {{SocialPackage::TWEET_PAGE, "https://share.example/tweet?t="},
                                  {SocialPackage::FACEBOOK_SHARE_PAGE, ""}});
    social.showTweetSheet("a b", nullptr, note());
    social.showFeedDialog("p", "", "", "", "https://example.com/", "", note());
    driver.step(1);
    EXPECT_EQ(opener.opened, (Lines{"https://share.example/tweet?t=a%20b"})) << "an empty page opens nothing";
    // Both ways of failing give the same text, whether the opener refused to start or there was no
    // page to open.
    EXPECT_EQ(heard, (Lines{"failed: the browser could not be started", "failed: the browser could not be started"}));
    EXPECT_TRUE(social.journal().empty());
}

// Requests without a web page still answer through their callback, on a later frame and with their
// own reason, so a caller waiting for a result is not left hanging. Login and logout only flip a
// local state and send their events.
TEST_F(DesktopForms, WhatNoWebPageCanDoComesBackFailedAndThePlayerStaysLoggedIn) {
    auto& social = SocialPackage::instance();
    std::vector<std::string> events;
    social.addFacebookListener(SocialPackage::LOGGED_OUT, [&](const platform::PackageEvent& e) { events.push_back(e.name); });
    social.addFacebookListener(SocialPackage::LOGGED_IN, [&](const platform::PackageEvent& e) { events.push_back(e.name); });
    social.requestMyProfile(note());
    social.graphRequest("me", "GET", {"email"}, note());
    social.postPhoto("m", nullptr, note());
    social.showFriendRequestDialog("m", {}, {}, {}, {}, {}, false, {}, {}, {}, note());
    driver.step(1);
    EXPECT_EQ(heard, (Lines{"failed: a profile is not on a desktop", "failed: the graph is not on a desktop",
                            "failed: a photo post is not on a desktop", "failed: the friend request is not on a desktop"}));
    // The failures are decided before the opener is involved, so no page is opened for them.
    EXPECT_TRUE(opener.opened.empty());
    // Logged in is the starting state on a desktop, so the logout has to come first for both
    // events to show a change.
    social.facebookLogout();
    driver.step(1);
    EXPECT_FALSE(social.isFacebookLoggedIn());
    social.facebookLogin("email");
    driver.step(1);
    EXPECT_TRUE(social.isFacebookLoggedIn());
    EXPECT_EQ(events, (Lines{"loggedOut", "loggedIn"}));
}

// A key press closes the dialog at once, but its label reaches the callback on the next frame.
// Several dialogs can therefore be answered or opened before one step delivers what is waiting.
TEST_F(DesktopForms, DialogsAreDrawnInTheWindowAndTheYesNoAnswerComesOnALaterFrame) {
    auto& native = platform::NativeServicesPackage::instance();
    EXPECT_TRUE(native.isSupported());
    Lines answers;
    auto keep = [&](const std::string& label) { answers.push_back(label); };
    ASSERT_TRUE(native.showYesNoDialog("Quit?", "Leave the game now.", "Yes", "No", keep));
    driver.step(1);
    EXPECT_TRUE(driver.isTextVisible("Quit?"));
    EXPECT_TRUE(driver.isTextVisible("Leave the game now."));
    // Enter stands for the first button, "Yes". The empty list right after it shows that the
    // callback does not run inside the key handler.
    driver.key(platform::Keyboard::ENTER);
    EXPECT_TRUE(answers.empty());
    driver.step(1);
    EXPECT_EQ(answers, (Lines{"Yes"}));
    ASSERT_TRUE(native.showYesNoDialog("Quit?", "", "Yes", "No", keep));
    // Escape stands for the last button. Its "No" is still waiting when the alert opens, and the
    // step after that both delivers it and draws the alert.
    driver.key(platform::Keyboard::ESCAPE);
    ASSERT_TRUE(native.showAlert("Sorry!", "We cannot complete the request.", "OK"));
    driver.step(1);
    EXPECT_TRUE(driver.isTextVisible("Sorry!"));
    // An alert has no callback, so pressing its button adds nothing to answers; it only has to
    // close the layer.
    ASSERT_TRUE(driver.tapName("dialogButton0"));
    driver.step(1);
    EXPECT_EQ(answers, (Lines{"Yes", "No"}));
    EXPECT_TRUE(platform::desktop::Overlay::openLayers().empty());

    // What a game that is not running cannot do.
    EXPECT_FALSE(native.registerForNotifications());
    EXPECT_FALSE(native.isRegisteredForNotifications());
    // The refusal comes back as the return value, and neither the schedule nor the journal gets an
    // entry for it.
    EXPECT_FALSE(native.scheduleNotification(1, 100, "t", "m", "m", nullptr));
    EXPECT_TRUE(native.scheduled().empty());
    EXPECT_TRUE(native.journal().empty());
}

// Runs the same sequence of launches once per answer and compares the events sent, the page opened
// and whether the prompt returns after a day. The clock is fixed, so the days pass only where the
// code moves it.
TEST_F(DesktopForms, TheRatingPromptComesByItsRuleAndEachAnswerIsKept) {
    struct Case {
        // "escape" is sent as a key; other values are looked up as the name of a button on the
        // stage.
        const char* press; // the button, or a key
        const char* event;
        bool promptsAgainADayLater;
        // Only agreeing to rate opens a page, so the other two cases expect an empty list.
        Lines opened;
    };
    const Case cases[] = {
        {"dialogButton0", RatingPackage::DID_RATE.c_str(), false, {RatingPackage::RATING_PAGE_DEFAULT}},
        {"dialogButton1", RatingPackage::DECLINED_TO_RATE.c_str(), true, {}},
        {"escape", RatingPackage::WILL_NEVER_RATE.c_str(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory(testsupport::tempDir("rating"));
        // A fixed start makes the waiting time exact: nothing below depends on how long the run
        // takes.
        platform::WallClock::fixForTesting(1'000'000);
        opener.opened.clear();
        auto& rating = RatingPackage::instance();
        Lines events;
        // A new process on the same store: nothing in memory, the counts from the file.
        auto launch = [&] {
            // Resetting the packages also drops their listeners, so they must be added again for
            // each launch. Without the reset, events would hold duplicates from the earlier
            // launches.
            Packages::resetForTesting();
            platform::LocalStore::resetForTesting();
            for (const auto* name : {&RatingPackage::RATE_DISPLAYED, &RatingPackage::DID_RATE,
                                     &RatingPackage::DECLINED_TO_RATE, &RatingPackage::WILL_NEVER_RATE})
                rating.addPromptListener(*name, [&](const platform::PackageEvent& e) { events.push_back(e.name); });
            // The 3 is the number of launches needed. Creating the prompt counts as one of them,
            // so launch() plus countLaunch() makes two and the next launch() makes three.
            rating.createPrompt("", "Rate My App", "If you like this app, please rate it 5 stars!", "Rate Now",
                                "Not Now", "Don\u00b4t ask again", 3, 0, 0, 1);
            driver.step(1);
        };
        launch();
        rating.countLaunch();
        driver.step(1);
        EXPECT_FALSE(driver.isTextVisible("Rate My App")) << "two launches of three";
        launch(); // the third
        ASSERT_TRUE(driver.isTextVisible("Rate My App"));
        for (const char* label : {"Rate Now", "Not Now", "Don\u00b4t ask again"})
            EXPECT_TRUE(driver.isTextVisible(label)) << label;
        if (std::string(c.press) == "escape") driver.key(platform::Keyboard::ESCAPE);
        else ASSERT_TRUE(driver.tapName(c.press));
        driver.step(1);
        // The list spans all launches so far, so it also proves that the first two sent no event.
        EXPECT_EQ(events, (Lines{RatingPackage::RATE_DISPLAYED, c.event}));
        EXPECT_EQ(opener.opened, c.opened);
        // Launches on the same day never prompt again; a day later only "later" does.
        launch();
        rating.countLaunch();
        driver.step(1);
        EXPECT_FALSE(driver.isTextVisible("Rate My App"));
        // 24 * 60 * 60 is 86,400 seconds, which moves the clock from 1,000,000 to 1,086,400, one
        // full day after the answer.
        platform::WallClock::advanceForTesting(24 * 60 * 60);
        launch();
        EXPECT_EQ(driver.isTextVisible("Rate My App"), c.promptsAgainADayLater);
        // Declining for good also stops the prompt, but it must not be mistaken for having rated.
        EXPECT_EQ(rating.isCurrentVersionRated(), std::string(c.event) == RatingPackage::DID_RATE);
        // In the "later" case a second prompt is still open here. Left open, its buttons would be
        // found by name in the next case.
        platform::desktop::Overlay::closeAll();
    }
}

// No frame is stepped before the addresses are compared, so the page is opened inside the call
// itself.
TEST_F(DesktopForms, TheRatingPageOpensAtOnceInTheStoreOfTheDevice) {
    auto& rating = RatingPackage::instance();
    rating.openRatingPage();
    rating.useAmazonStore();
    rating.openRatingPage();
    // The store was switched to the other one above, so it is that store's page setting which now
    // replaces its default.
    platform::Settings::init("", {{RatingPackage::AMAZON_RATING_PAGE, "https://store.example/rate"}});
    rating.openRatingPage();
    EXPECT_EQ(opener.opened, (Lines{RatingPackage::RATING_PAGE_DEFAULT, RatingPackage::AMAZON_RATING_PAGE_DEFAULT,
                                    "https://store.example/rate"}));
    // Asked for at once, the prompt shows whatever the counts say.
    rating.createPrompt("", "Rate My App", "m", "Rate Now", "Not Now", "Never", 5, 0, 0, 1);
    // The title and message come from this call, while the button labels, such as "Never", are
    // still those given to createPrompt. One launch of the five needed has been counted, which
    // does not hold the prompt back.
    rating.showPromptNow("Enjoying it?", "Tell the store.");
    driver.step(1);
    EXPECT_TRUE(driver.isTextVisible("Enjoying it?"));
    EXPECT_TRUE(driver.isTextVisible("Never"));
}
