/*
 * Runs the social sharing facade and its FacebookApi adapter against simulated packages and checks
 * what each action leaves behind: package calls, log lines, "Sharvo" analytics events, user data
 * writes and callback results. A test scripts the package's answers, calls the facade and then
 * runs Packages::pump, which delivers the waiting outcomes. Checks before a pump therefore see
 * only the request, and checks after it see the result. A reply that triggers another request
 * needs one more pump, so a login followed by its profile and graph request takes three. The
 * package objects are shared instances, so scripts and journals set up in the fixture are the ones
 * the adapter works with.
 */
#include "adapters/facebookApi/FacebookApi.hpp"
#include "adapters/googleAnalytics/GoogleAnalyticsManager.hpp"
#include "adapters/mofiler/MofilerManager.hpp"
#include "framework/extensions/facebook/ZOLK_Facebook.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/packages/AnalyticsPackage.hpp"
#include "platform/packages/UserDataPackage.hpp"
#include "platform/packages/SocialPackage.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Settings.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

using namespace adapters;

using nlohmann::json;
using platform::Packages;
using platform::SocialPackage;
using Lines = std::vector<std::string>;

namespace {

// The game's services started in the game's order (social sharing first, then analytics, last the
// user data), over simulated packages.
class FacebookApiTest : public testsupport::HeadlessTest {
protected:
    // The directory is set before any service starts, because starting analytics already writes
    // its launch counters to stored data.
    void SetUp() override { platform::LocalStore::setDataDirectory(testsupport::tempDir("facebook")); }
    void TearDown() override { platform::LocalStore::setDataDirectory(""); }

    // Clears the records at the end, so a test compares only what it causes itself. A package
    // answer that the startup should see, such as the one for isFacebookSupported, has to be set
    // before this call.
    std::shared_ptr<ZOLK_Facebook> start() {
        auto facebook = ZOLK_Facebook::getInstance();
        facebook->startSession(std::make_shared<FacebookApi>(), "fb-app-1", nullptr);
        ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), "UA-0000-1", nullptr);
        ZOLK_MofilerManager::getInstance()->startSession(std::make_shared<MofilerManager>(), "key", "Tessarix", "1.0",
                                                         "https://mofiler.example.invalid", 7, nullptr);
        clearRecords();
        return facebook;
    }
    // Leaves the user data package alone; the profile test resets that one itself before each
    // case.
    void clearRecords() {
        debug.clear();
        social.clearJournal();
        platform::AnalyticsPackage::instance().clearJournal();
    }
    // The adapter's log lines (origin;message;type), without those of the other services.
    Lines logged() const {
        // rfind with position 0 can match only at the start of the line, so it works as a prefix
        // test: a line that merely mentions Mofiler further on is kept.
        Lines out;
        for (auto& l : debug.lines())
            if (l.rfind("Mofiler", 0) != 0) out.push_back(l);
        return out;
    }
    // The actions of the events sent under "Sharvo".
    static Lines sharvo() {
        // Views and events of other categories are skipped, and the prefix is cut off:
        // "event:Sharvo|Twitter Image" becomes "Twitter Image".
        Lines out;
        const std::string prefix = "event:Sharvo|";
        for (auto& e : testsupport::analyticsSent())
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }
    // Gives the calls of one operation as text, arguments included. Strings appear in quotes, a
    // bitmap by its size and an optional argument that was not given as absent, so a comparison
    // covers every argument.
    Lines socialCalls(const std::string& op) const {
        Lines out;
        for (auto& c : social.calls(op)) out.push_back(c.text());
        return out;
    }
    // A callback that writes down what it gets.
    IFacebook::Callback recorder(Lines& into) {
        // The callback holds a reference to the list, not a copy. The list must outlive every pump
        // that could still deliver an answer, so tests declare it in a scope at least as wide as
        // the pumps.
        return [&into](const std::string& result) { into.push_back(result); };
    }

    testsupport::SimulatedPackages packages;
    testsupport::CapturedDebug debug;
    SocialPackage& social = SocialPackage::instance();
};

} // namespace

TEST_F(FacebookApiTest, StartSetsUpFacebookWithItsEightEventsBeforeAnalyticsCanSendAnything) {
    // Starts the facade directly, since start() would clear the journal that is compared below.
    auto facebook = ZOLK_Facebook::getInstance();
    facebook->startSession(std::make_shared<FacebookApi>(), "fb-app-1", nullptr);
    EXPECT_TRUE(facebook->isSupported());
    // The whole journal is compared, so order counts: support is asked first, then the client is
    // created, and isFacebookSupported comes before facebookInit and the listeners. A further
    // query at startup would break this test.
    EXPECT_EQ(testsupport::journalText(social),
              (Lines{"isSupported()", "createClient()", "isFacebookSupported()", R"(facebookInit("fb-app-1", ""))",
                     R"(addFacebookListener("loggedIn"))", R"(addFacebookListener("loggedOut"))",
                     R"(addFacebookListener("loginCanceled"))", R"(addFacebookListener("loginFailed"))",
                     R"(addFacebookListener("readPermissionsUpdated"))",
                     R"(addFacebookListener("publishPermissionsUpdated"))",
                     R"(addFacebookListener("readPermissionsFailed"))",
                     R"(addFacebookListener("publishPermissionsFailed"))"}));
    EXPECT_EQ(logged(), Lines{"Sharvo support;;Log"});
    // Analytics starts after social sharing: the four start events never leave.
    ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), "UA-0000-1", nullptr);
    EXPECT_EQ(sharvo(), Lines{});
    EXPECT_FALSE(facebook->isUserLogin());
}

TEST_F(FacebookApiTest, AShareWhileLoggedOutLogsInInsteadAndNeverAnswers) {
    auto facebook = start();
    Lines results;
    // The share is not kept for later. It turns into a login request, and once that login succeeds
    // neither the dialog opens nor the callback runs.
    facebook->facebookShareDialog("Tessarix", "", "", "", "https://store.example.invalid/tessarix",
                                  "https://store.example.invalid/share.png", recorder(results));
    EXPECT_EQ(logged(), (Lines{"Share - Sharvo;;Log", "showFacebookFeedDialog need login;;Log",
                               "Facebook Waiting for login response...;;Log", "facebookShareDialog END;;Log"}));
    EXPECT_EQ(socialCalls("facebookLogin"), Lines{R"(facebookLogin("public_profile,user_friends,email"))"});
    EXPECT_EQ(sharvo(), Lines{});

    debug.clear();
    // Each pump moves the chain on by one step: the login event asks for the profile, the profile
    // answer asks for the graph data, and the graph reply ends it.
    Packages::pump(); // logged in
    EXPECT_TRUE(facebook->isUserLogin());
    EXPECT_EQ(logged(), (Lines{"*** onFacebookEvent:loggedIn;;Log", "Facebook Login;;Log",
                               "*** requestFacebookProfile;;Log"}));
    EXPECT_EQ(sharvo(), Lines{"Facebook Login success"});
    Packages::pump(); // the profile answers
    Packages::pump(); // the graph replies
    // The field list travels as one string holding a JSON array, which is why its quotes show up
    // escaped in the call text.
    EXPECT_EQ(socialCalls("graphRequest"),
              Lines{R"(graphRequest("me", "GET", "[\"email\",\"first_name\",\"last_name\",\"verified\",\"gender\",)"
                    R"(\"name\",\"timezone\",\"age_range\"]"))"});
    // With nothing left pending, the two checks below are final: no later pump could still open
    // the dialog or answer the callback.
    EXPECT_EQ(Packages::pending(), 0u);
    EXPECT_TRUE(social.calls("showFeedDialog").empty());
    EXPECT_EQ(results, Lines{});
}

TEST_F(FacebookApiTest, AShareWhileLoggedInAnswersHowTheFeedDialogClosed) {
    struct Case {
        // Either a plain outcome name, as in "cancelled", or an object that adds data or an error
        // text to the outcome.
        json script;
        const char* result;
        Lines log;
    };
    const Case cases[] = {
        {{{"outcome", "finished"}, {"data", "post_id=42"}},
         "FB_DIALOG_FINISHED",
         {"EVENT:;;Log", "Successfully posted to feed dialog:post_id=42;;Log"}},
        {{{"outcome", "failed"}, {"errorText", "no network"}},
         "FB_DIALOG_FAILED",
         {"EVENT:no network;;Log", "The Feed Dialog has failed;no network;Log"}},
        {"cancelled", "FB_DIALOG_CANCELED", {"EVENT:;;Log", "The Feed Dialog was canceled.;;Log"}},
    };
    auto facebook = start();
    // Sets the login state in the package directly, so the share takes the dialog path without a
    // login and its extra log lines.
    social.setLoggedIn(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        clearRecords();
        // Good for a single call, so each case uses up its own script. The share after the loop
        // has none left and gets the package's default outcome, which is a finished dialog.
        social.answerOnce("showFeedDialog", c.script);
        Lines results;
        facebook->facebookShareDialog("Tessarix", "", "", "", "https://store.example.invalid/tessarix",
                                      "https://store.example.invalid/share.png", recorder(results));
        EXPECT_EQ(logged(),
                  (Lines{"Share - Sharvo;;Log", "showFacebookFeedDialog;;Log", "facebookShareDialog END;;Log"}));
        EXPECT_EQ(socialCalls("showFeedDialog"),
                  Lines{R"(showFeedDialog("Tessarix", "", "", "", "https://store.example.invalid/tessarix", )"
                        R"("https://store.example.invalid/share.png"))"});
        EXPECT_EQ(results, Lines{}); // not before the dialog closes
        debug.clear();
        Packages::pump();
        EXPECT_EQ(results, Lines{c.result});
        EXPECT_EQ(logged(), c.log);
        // One event tells that the dialog was shown, the other how it closed. The second is the
        // callback's result with " FEED" added, for example "FB_DIALOG_CANCELED FEED".
        EXPECT_EQ(sharvo(), (Lines{"showFacebookFeedDialog", std::string(c.result) + " FEED"}));
    }
    // A share without a callback closes all the same.
    facebook->facebookShareDialog("Tessarix", "", "", "", "u", "i", nullptr);
    Packages::pump();
    // The events of the last case are still recorded, so only the newest one is looked at.
    EXPECT_EQ(sharvo().back(), "FB_DIALOG_FINISHED FEED");
}

TEST_F(FacebookApiTest, TweetsAnswerPerSheetAndAtOnceWithoutASheet) {
    auto facebook = start();
    // The size serves as the image's mark in the journal, where it appears as "bitmap 4x2".
    auto banner = platform::BitmapData::create(4, 2);
    Lines results;
    facebook->twitterImage("Play Tessarix!", banner, recorder(results));
    // Without a sheet the answer is there before the call returns.
    EXPECT_EQ(results, Lines{"FB_NOT_SUPPORT"});
    EXPECT_EQ(logged(), Lines{"Twitter is not support;;Log"});
    EXPECT_EQ(sharvo(), Lines{"Twitter Not Support"});
    EXPECT_TRUE(social.calls("showTweetSheet").empty());

    clearRecords();
    // This answer stays for all three tweets, while the answerOnce scripts below are used up in
    // call order: the image tweet finishes, the first text tweet is cancelled and the second
    // fails.
    social.answer("isTweetSheetAvailable", true);
    social.answerOnce("showTweetSheet", "finished");
    social.answerOnce("showTweetSheet", "cancelled");
    social.answerOnce("showTweetSheet", "failed");
    Lines first, second, third;
    facebook->twitterImage("Play Tessarix!", banner, recorder(first));
    facebook->twitterText("Just text", recorder(second));
    facebook->twitterText("No one listens", nullptr);
    // All three sheets are requested before any has answered. A text tweet goes through the same
    // package call as an image tweet, with the bitmap absent.
    EXPECT_EQ(socialCalls("showTweetSheet"),
              (Lines{R"(showTweetSheet("Play Tessarix!", "bitmap 4x2"))", R"(showTweetSheet("Just text", absent))",
                     R"(showTweetSheet("No one listens", absent))"}));
    EXPECT_EQ(logged(), (Lines{"Twitter Image:Play Tessarix!;;Log", "Twitter Text:Just text;;Log",
                               "Twitter Text:No one listens;;Log"}));
    EXPECT_EQ(first.size() + second.size(), 0u);
    Packages::pump();
    EXPECT_EQ(first, Lines{"FB_DIALOG_FINISHED"});
    EXPECT_EQ(second, Lines{"FB_DIALOG_CANCELED"});
    // Analytics names begin with TW_, although the callbacks receive FB_ names for the same
    // outcomes, and the image tweet's result carries an extra " IMAGE". The third tweet has no
    // callback, yet its failure is still reported.
    EXPECT_EQ(sharvo(), (Lines{"Twitter Image", "Twitter Text", "Twitter Text", "TW_DIALOG_FINISHED IMAGE",
                               "TW_DIALOG_CANCELED", "TW_DIALOG_FAILED"}));
}

TEST_F(FacebookApiTest, WithoutFacebookOnTheDeviceTweetsWorkAndSharesDoNothing) {
    social.answer("isFacebookSupported", false);
    auto facebook = start();
    // The package itself says logged in, so the false from isUserLogin below comes from the
    // missing Facebook support and not from the login state.
    social.setLoggedIn(true);
    Lines results;
    facebook->facebookShareDialog("Tessarix", "", "", "", "u", "i", recorder(results));
    facebook->loginFacebook();
    facebook->logoutFacebook();
    EXPECT_FALSE(facebook->isUserLogin());
    Packages::pump();
    EXPECT_EQ(logged(), Lines{});
    // Queries are journaled too, as the startup test shows, so an empty journal means that share,
    // login, logout and isUserLogin all stopped before reaching the package.
    EXPECT_EQ(testsupport::journalText(social), Lines{});
    EXPECT_EQ(results, Lines{});

    social.answer("isTweetSheetAvailable", true);
    facebook->twitterText("Hi", recorder(results));
    Packages::pump();
    EXPECT_EQ(results, Lines{"FB_DIALOG_FINISHED"});
}

TEST_F(FacebookApiTest, LoginLogoutAndTheirEvents) {
    auto facebook = start();
    // Two scripts for three logins: the first fails, the second is cancelled, and the third gets
    // the default outcome and succeeds. Each login is pumped before the next, so the outcomes
    // cannot mix.
    social.answerOnce("facebookLogin", json{{"outcome", "failed"}, {"errorText", "wrong password"}});
    social.answerOnce("facebookLogin", "cancelled");
    facebook->loginFacebook();
    Packages::pump();
    facebook->loginFacebook();
    Packages::pump();
    facebook->loginFacebook();
    Packages::pump();
    EXPECT_TRUE(facebook->isUserLogin());
    // Lets the profile and graph replies arrive now. Left pending, their log lines would turn up
    // after the clear below and upset the exact comparisons.
    for (int i = 0; i < 2; ++i) Packages::pump(); // the profile of the login
    EXPECT_TRUE(debug.contains("Facebook Login Failed;wrong password;Log"));
    EXPECT_TRUE(debug.contains("Facebook Login Canceled;;Log"));
    debug.clear();
    facebook->loginFacebook(); // already logged in
    EXPECT_EQ(logged(), Lines{"done (already authenticated);;Log"});
    // Still three after four loginFacebook calls: the last one found the user logged in and asked
    // the package for nothing.
    EXPECT_EQ(social.calls("facebookLogin").size(), 3u);
    debug.clear();
    facebook->logoutFacebook();
    Packages::pump();
    EXPECT_FALSE(facebook->isUserLogin());
    // Permission events are heard and let pass.
    social.post(SocialPackage::READ_PERMISSIONS_UPDATED, {{"type", "readPermissionsUpdated"}});
    Packages::pump();
    EXPECT_EQ(logged(), (Lines{"logoutFacebook;;Log", "*** onFacebookEvent:loggedOut;;Log", "Facebook Log Out;;Log",
                               "*** onFacebookEvent:readPermissionsUpdated;;Log"}));
    // Only the log was cleared along the way, so this list covers the whole test. The repeated
    // login and the permission event added nothing to it.
    EXPECT_EQ(sharvo(), (Lines{"Facebook Login Failed", "Facebook Login Canceled", "Facebook Login success",
                               "Facebook LogOut"}));
}

TEST_F(FacebookApiTest, EachLoginSendsTheProfileToTheUserDataServiceInOrder) {
    struct Case {
        const char* name;
        std::string reply;
        Lines writes; // one flush each
    };
    // A missing field is written as "undefined" and a null one as "null", so the two stay apart.
    // The id gives the same text whether it comes as a string or a number, and an object such as
    // age_range is written as JSON text. A reply cut off in the middle writes nothing, not even
    // the id that could still be read at its start.
    const Case cases[] = {
        {"full",
         R"({"id":"1017","email":"ann@example.invalid","first_name":"Ann","last_name":"Example","verified":true,)"
         R"("gender":"female","name":"Ann Example","timezone":-3,"age_range":{"min":21}})",
         {"identity:fb_id=1017", "identity:fb_email=ann@example.invalid", "value:fb_first_name=Ann",
          "value:fb_last_name=Example", "value:fb_verified=true", "value:fb_gender=female",
          "value:fb_name=Ann Example", "value:fb_timezone=-3", R"(value:fb_age_range={"min":21})"}},
        {"no e-mail",
         R"({"id":1017,"verified":false,"timezone":5.5,"name":null,"gender":"x"})",
         {"identity:fb_id=1017", "identity:fb_email=undefined", "value:fb_first_name=undefined",
          "value:fb_last_name=undefined", "value:fb_verified=false", "value:fb_gender=x", "value:fb_name=null",
          "value:fb_timezone=5.5", "value:fb_age_range=undefined"}},
        {"not JSON", R"({"id":"1017", "email": "ann@example.inv)", {}},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Flushes would otherwise add up over the cases, and the second case would also see the
        // nine writes of the first.
        platform::UserDataPackage::instance().resetForTesting();
        clearRecords();
        social.answerOnce("graphRequest", json{{"outcome", "finished"}, {"data", c.reply}});
        // Posts the event itself instead of calling loginFacebook, so the profile request starts
        // in every case, whatever login state the case before left.
        social.post(SocialPackage::LOGGED_IN, {{"type", "loggedIn"}});
        for (int i = 0; i < 3; ++i) Packages::pump(); // the login, the profile, the graph reply
        EXPECT_EQ(socialCalls("requestMyProfile").size(), 1u);
        Lines writes;
        for (auto& flush : testsupport::userDataFlushes()) {
            EXPECT_EQ(flush.size(), 1u);
            writes.insert(writes.end(), flush.begin(), flush.end());
        }
        EXPECT_EQ(writes, c.writes);
        // The check works both ways: the message must appear for the broken reply and must be
        // missing for the readable ones.
        EXPECT_EQ(debug.contains("The profile reply is not JSON"), c.writes.empty());
        // Personal values never reach the log.
        EXPECT_FALSE(debug.contains("ann@example"));
        EXPECT_FALSE(debug.contains("Ann Example"));
        EXPECT_FALSE(debug.contains("1017"));
    }
}

TEST_F(FacebookApiTest, AFailedProfileOrGraphReplyWritesNothing) {
    start();
    // Breaks the chain at its first link: without a profile there is no graph request, although
    // the pumps would leave time for one.
    social.answerOnce("requestMyProfile", json{{"outcome", "failed"}, {"data", "ERROR"}});
    social.post(SocialPackage::LOGGED_IN, {{"type", "loggedIn"}});
    for (int i = 0; i < 3; ++i) Packages::pump();
    EXPECT_TRUE(debug.contains("*** requestFacebookProfile:ERROR;;Log"));
    EXPECT_TRUE(social.calls("graphRequest").empty());

    // Now the profile succeeds by default and the second link fails, so the graph error is logged
    // with its text.
    social.answerOnce("graphRequest", json{{"outcome", "failed"}, {"errorText", "token expired"}});
    social.post(SocialPackage::LOGGED_IN, {{"type", "loggedIn"}});
    for (int i = 0; i < 3; ++i) Packages::pump();
    EXPECT_TRUE(debug.contains("*** requestFacebookProfile:SUCCESS;;Log"));
    EXPECT_TRUE(debug.contains("***** ERROR Getting email data!;Error:token expired;Log"));
    // User data is not reset between the two halves, so this covers both failures.
    EXPECT_TRUE(testsupport::userDataFlushes().empty());
}

TEST_F(FacebookApiTest, ResultsForAnAdapterThatIsGoneAreDropped) {
    social.answer("isTweetSheetAvailable", true);
    social.setLoggedIn(true);
    Lines results;
    {
        // Made without the facade, which needs to hold its adapter for later calls and would keep
        // this one alive beyond the block.
        auto adapter = std::make_shared<FacebookApi>();
        ASSERT_TRUE(adapter->isSupported());
        adapter->startSession(adapter, "fb-app-1", nullptr);
        adapter->facebookShareDialog("Tessarix", "", "", "", "u", "i", recorder(results));
        adapter->twitterText("Hi", recorder(results));
        // When the block ends, three answers are still on their way: the feed dialog, the tweet
        // and the profile.
        adapter->requestFacebookProfile();
    }
    // Besides the waiting answers, a fresh event tests that the listeners registered at the start
    // no longer react either.
    social.post(SocialPackage::LOGGED_IN, {{"type", "loggedIn"}});
    debug.clear();
    for (int i = 0; i < 3; ++i) Packages::pump();
    EXPECT_EQ(results, Lines{});
    EXPECT_EQ(logged(), Lines{});
    EXPECT_TRUE(social.calls("graphRequest").empty());
}

TEST_F(FacebookApiTest, WithoutThePackageNothingHappens) {
    // Set before start(), so the facade finds no package from its very first query.
    social.setMode(platform::PackageMode::Absent);
    auto facebook = start();
    EXPECT_FALSE(facebook->isSupported());
    Lines results;
    // Not even FB_NOT_SUPPORT comes back here. That answer belongs to a device that has the
    // package but no tweet sheet.
    facebook->twitterImage("Hi", nullptr, recorder(results));
    facebook->facebookShareDialog("Tessarix", "", "", "", "u", "i", recorder(results));
    facebook->loginFacebook();
    EXPECT_FALSE(facebook->isUserLogin());
    Packages::pump();
    EXPECT_EQ(results, Lines{});
    EXPECT_EQ(sharvo(), Lines{});
}

TEST_F(FacebookApiTest, GraphActionsFriendRequestsAndPhotosOnlyLog) {
    // The setting is in place before the session starts. The friend request below passes "999" as
    // its last argument, yet the package call carries the configured "555".
    platform::Settings::init("", {{FacebookApi::EXCLUDE_ID_SETTING, "555"}});
    auto facebook = start();
    auto image = platform::BitmapData::create(3, 3);
    social.answerOnce("showGraphActionDialog", json{{"outcome", "failed"}, {"errorText", "denied"}});
    facebook->facebookOpenGraphDialog("play", "game", "Tessarix", "A puzzle", "u", image);
    social.answerOnce("showFriendRequestDialog", json{{"ids", {"11", "12"}}});
    facebook->inviteFriends("Join me", "Tessarix", std::nullopt, std::nullopt, std::nullopt, "999");
    social.answerOnce("postPhoto", json{{"data", "photo 77"}});
    facebook->postPhoto("Look", image);
    Packages::pump();
    // The first graph action has already been answered, so only the second one meets the
    // unavailable dialog. It ends in a log line, and the journal below still holds a single dialog
    // call.
    social.answer("isGraphActionDialogAvailable", false);
    facebook->facebookOpenGraphDialog("play", "game", "Tessarix", "A puzzle", "u", image);
    EXPECT_EQ(socialCalls("showFriendRequestDialog"),
              Lines{R"(showFriendRequestDialog("Join me", "Tessarix", absent, absent, absent, "555", "false", )"
                    R"(absent, absent, absent))"});
    EXPECT_EQ(socialCalls("showGraphActionDialog"),
              Lines{R"(showGraphActionDialog("play", "game", "Tessarix", "A puzzle", "u", "bitmap 3x3"))"});
    EXPECT_EQ(logged(), (Lines{"The Graph Dialog has faileddenied;;Log", "These ids were invited:;11,12;Log",
                               "photo posted!;photo 77;Log",
                               "Graph Action Dialog not available - update Facebook app or use classic dialog!;;Log"}));
    EXPECT_EQ(sharvo(), Lines{});
}
