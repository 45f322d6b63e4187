// The social-sharing and rating-prompt facades: each operation reaches a supported adapter
// unchanged, and nothing reaches one that is not.
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/extensions/facebook/ZOLK_Facebook.hpp"
#include "framework/extensions/plaudix/ZOLK_Plaudix.hpp"
#include "platform/display/BitmapData.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <functional>

using nlohmann::json;
using Lines = std::vector<std::string>;

namespace {

// A callback cannot be compared as text, so the line just says whether one arrived.
std::string callbackArg(bool given) { return given ? "callback" : "none"; }

// Writes down every call, arguments included; a callback given is called with "called".
class RecordingFacebook : public IFacebook {
public:
    explicit RecordingFacebook(bool supported) : supported_(supported) {}
    // One line per call in the order received; tests clear it between operations.
    Lines calls;

    bool isSupported() override {
        rec("isSupported", {});
        return supported_;
    }
    // Compares the adapter with this object on the spot and records the result, so the "true" in
    // the expected start line means that the facade passed on the adapter it was given.
    void startSession(std::shared_ptr<IFacebook> adapter, const std::string& id, const json& params) override {
        rec("startSession", {adapter.get() == this, id, params});
    }
    void loginFacebook() override { rec("loginFacebook", {}); }
    void logoutFacebook() override { rec("logoutFacebook", {}); }
    // The line is recorded before the callback runs, and the callback runs inside the call. The
    // test can therefore check its results as soon as the operation returns.
    void facebookShareDialog(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                             const std::string& e, const std::string& f, Callback cb) override {
        rec("facebookShareDialog", {a, b, c, d, e, f, callbackArg(bool(cb))});
        if (cb) cb("called");
    }
    // An image is written as its width, or -1 when there is none, so a lost image shows up in the
    // line.
    void facebookOpenGraphDialog(const std::string& a, const std::string& b, const std::string& c,
                                 const std::string& d, const std::string& e, Image image) override {
        rec("facebookOpenGraphDialog", {a, b, c, d, e, image ? image->width() : -1});
    }
    // Ten arguments, most of them optional text that is written as absent when left out; the flag
    // in the middle is written as "false" by default.
    void inviteFriends(const std::string& m, const Text& t, const Text& d, const Text& f, const Text& to,
                       const Text& ex, bool fr, const Text& at, const Text& o, const Text& s) override {
        rec("inviteFriends", {m, t, d, f, to, ex, fr, at, o, s});
    }
    void postPhoto(const std::string& m, Image image) override { rec("postPhoto", {m, image ? image->width() : -1}); }
    // Answers true so that a forwarded answer differs from the false the facade gives when the
    // adapter is unsupported.
    bool isUserLogin() override {
        rec("isUserLogin", {});
        return true;
    }
    void twitterText(const std::string& t, Callback cb) override {
        rec("twitterText", {t, callbackArg(bool(cb))});
        if (cb) cb("called");
    }
    // Records both the width and the callback marker, since either could be lost separately on the
    // way.
    void twitterImage(const std::string& t, Image image, Callback cb) override {
        rec("twitterImage", {t, image ? image->width() : -1, callbackArg(bool(cb))});
        if (cb) cb("called");
    }
    void requestFacebookProfile() override { rec("requestFacebookProfile", {}); }

private:
    void rec(const std::string& op, std::vector<platform::PackageArg> args) {
        calls.push_back(testsupport::callText(op, std::move(args)));
    }
    bool supported_;
};

// The same kind of recorder for the rating prompt: callbacks are marked in the line and then
// called with "called".
class RecordingPlaudix : public IPlaudix {
public:
    explicit RecordingPlaudix(bool supported) : supported_(supported) {}
    Lines calls;

    bool isSupported() override {
        rec("isSupported", {});
        return supported_;
    }
    // Texts first, then the four numbers, all in parameter order, so the defaults that the facade
    // adds can be read off one line.
    void startSession(std::shared_ptr<IPlaudix> adapter, const std::string& id, const std::string& t,
                      const std::string& m, const std::string& r, const std::string& l, const std::string& n,
                      std::int32_t c1, std::int32_t c2, std::int32_t c3, std::int32_t c4) override {
        rec("startSession", {adapter.get() == this, id, t, m, r, l, n, c1, c2, c3, c4});
    }
    void incrementEventCount() override { rec("incrementEventCount", {}); }
    // The check before the call matters, as the prompt may be asked for with no callback.
    void showRatingDialog(const std::string& t, const std::string& m, Callback cb) override {
        rec("showRatingDialog", {t, m, callbackArg(bool(cb))});
        if (cb) cb("called");
    }
    void showRatingsPageNow() override { rec("showRatingsPageNow", {}); }
    void resetPlaudix() override { rec("resetPlaudix", {}); }
    void disableAutoPromp() override { rec("disableAutoPromp", {}); }
    void enableAutoPromp() override { rec("enableAutoPromp", {}); }
    void showRatingsDialogIfDontRate(const std::string& t, const std::string& m, Callback cb) override {
        rec("showRatingsDialogIfDontRate", {t, m, callbackArg(bool(cb))});
        if (cb) cb("called");
    }

private:
    void rec(const std::string& op, std::vector<platform::PackageArg> args) {
        calls.push_back(testsupport::callText(op, std::move(args)));
    }
    bool supported_;
};

// Pairs a call with its expected line for either facade, so both tables have the same form and
// their loops look alike.
template <class Facade>
struct Forwarded {
    // The test supplies the callback and rows with no use for it ignore it. The rating rows take
    // this same type, so it must stay convertible to the callback of IPlaudix.
    std::function<void(Facade&, IFacebook::Callback)> call;
    std::string expected;
};

// Three rows pass the callback on: the share dialog and the two twitter calls. The supported test
// counts on that number, so adding a row with a callback means changing it there.
std::vector<Forwarded<ZOLK_Facebook>> everyFacebookOperation() {
    // The width of 3 is what the expected lines show, and it cannot be confused with the -1 for no
    // image. The lambdas capture the image by value, as they run after this function has returned.
    auto image = platform::BitmapData::create(3, 1);
    // inviteFriends has two rows, one for the defaults and one with each argument given. The
    // isUserLogin row checks the returned value inside the call, so it fits a supported adapter
    // alone.
    return {
        {[](ZOLK_Facebook& f, auto) { f.loginFacebook(); }, "loginFacebook()"},
        {[](ZOLK_Facebook& f, auto) { f.logoutFacebook(); }, "logoutFacebook()"},
        {[](ZOLK_Facebook& f, auto cb) { f.facebookShareDialog("p", "c", "m", "d", "u", "i", cb); },
         R"(facebookShareDialog("p", "c", "m", "d", "u", "i", "callback"))"},
        {[image](ZOLK_Facebook& f, auto) { f.facebookOpenGraphDialog("a", "o", "t", "d", "u", image); },
         R"(facebookOpenGraphDialog("a", "o", "t", "d", "u", "3"))"},
        {[](ZOLK_Facebook& f, auto) { f.inviteFriends("m"); },
         R"(inviteFriends("m", absent, absent, absent, absent, absent, "false", absent, absent, absent))"},
        {[](ZOLK_Facebook& f, auto) { f.inviteFriends("m", "t", "d", "f", "to", "x", true, "at", "o", "s"); },
         R"(inviteFriends("m", "t", "d", "f", "to", "x", "true", "at", "o", "s"))"},
        {[image](ZOLK_Facebook& f, auto) { f.postPhoto("m", image); }, R"(postPhoto("m", "3"))"},
        {[](ZOLK_Facebook& f, auto) { EXPECT_TRUE(f.isUserLogin()); }, "isUserLogin()"},
        {[](ZOLK_Facebook& f, auto cb) { f.twitterText("t", cb); }, R"(twitterText("t", "callback"))"},
        {[image](ZOLK_Facebook& f, auto cb) { f.twitterImage("t", image, cb); },
         R"(twitterImage("t", "3", "callback"))"},
        {[](ZOLK_Facebook& f, auto) { f.requestFacebookProfile(); }, "requestFacebookProfile()"},
    };
}

// Two of these seven rows pass the callback on, which is the count the test at the end expects.
std::vector<Forwarded<ZOLK_Plaudix>> everyPlaudixOperation() {
    return {
        {[](ZOLK_Plaudix& p, auto) { p.incrementEventCount(); }, "incrementEventCount()"},
        {[](ZOLK_Plaudix& p, auto cb) { p.showRatingDialog("t", "m", cb); },
         R"(showRatingDialog("t", "m", "callback"))"},
        {[](ZOLK_Plaudix& p, auto) { p.showRatingsPageNow(); }, "showRatingsPageNow()"},
        {[](ZOLK_Plaudix& p, auto) { p.resetPlaudix(); }, "resetPlaudix()"},
        {[](ZOLK_Plaudix& p, auto) { p.disableAutoPromp(); }, "disableAutoPromp()"},
        {[](ZOLK_Plaudix& p, auto) { p.enableAutoPromp(); }, "enableAutoPromp()"},
        {[](ZOLK_Plaudix& p, auto cb) { p.showRatingsDialogIfDontRate("t", "m", cb); },
         R"(showRatingsDialogIfDontRate("t", "m", "callback"))"},
    };
}

} // namespace

TEST(SharingFacadesTest, ASupportedFacebookAdapterGetsEveryOperationUnchanged) {
    auto adapter = std::make_shared<RecordingFacebook>(true);
    auto facebook = ZOLK_Facebook::getInstance();
    facebook->startSession(adapter, "fb-app", json{{"k", 1}});
    // Comes before the comparison below, where a second question to the adapter would show as
    // another line.
    EXPECT_TRUE(facebook->isSupported());
    EXPECT_EQ(adapter->calls, (Lines{"isSupported()", R"(startSession("true", "fb-app", "{\"k\":1}"))"}));
    Lines results;
    for (const auto& op : everyFacebookOperation()) {
        adapter->calls.clear();
        // The callback collects what it receives over all rows, so the list after the loop shows
        // how many were called and with what.
        op.call(*facebook, [&](const std::string& r) { results.push_back(r); });
        EXPECT_EQ(adapter->calls, Lines{op.expected});
    }
    // The parentheses build three copies of the text, one for each row that takes a callback.
    EXPECT_EQ(results, Lines(3, "called"));
}

// An unsupported facade drops the callback along with the call: nobody is told that the share did
// not happen, so callers cannot wait for an answer.
TEST(SharingFacadesTest, AnUnsupportedFacebookAdapterGetsNothingAndNoCallbackIsCalled) {
    auto adapter = std::make_shared<RecordingFacebook>(false);
    auto facebook = ZOLK_Facebook::getInstance();
    facebook->startSession(adapter, "fb-app", nullptr);
    EXPECT_FALSE(facebook->isSupported());
    Lines results;
    // The isUserLogin row expects true inside its call and would fail here, so it is left out of
    // the loop and asked separately below.
    for (const auto& op : everyFacebookOperation())
        if (op.expected != "isUserLogin()") op.call(*facebook, [&](const std::string& r) { results.push_back(r); });
    // With no usable adapter the facade gives its own answer, false, and leaves the adapter alone.
    EXPECT_FALSE(facebook->isUserLogin());
    // Nothing was cleared since the start, so one line for the whole test proves that no call got
    // through.
    EXPECT_EQ(adapter->calls, Lines{"isSupported()"});
    EXPECT_EQ(results, Lines{});
}

TEST(SharingFacadesTest, ThePlaudixFacadeStartsWithTheDefaultsAndForwardsOnlyWhileSupported) {
    // The rows are the same in both passes; what changes is whether a line and a callback are
    // expected.
    for (bool supported : {true, false}) {
        // Adds the value of supported to a failure message, since both passes run the same checks.
        SCOPED_TRACE(supported);
        // Both passes run in one process. Without the reset the second would get the facade
        // already started with the supported adapter of the first.
        ZOLK_Singleton::resetForTests();
        auto adapter = std::make_shared<RecordingPlaudix>(supported);
        auto plaudix = ZOLK_Plaudix::getInstance();
        // Gives the id, title and message alone, so the button labels and the four numbers in the
        // expected line are defaults.
        plaudix->startSession(adapter, "", "Rate My App", "If you like this app, please rate it 5 stars!");
        EXPECT_EQ(plaudix->isSupported(), supported);
        Lines expected = {"isSupported()"};
        // The start line is expected just for the supported pass. The defaults are three labels
        // and 5, 0, 0, 1. The third label is spelled with the accent U+00B4, not an apostrophe,
        // and has to match byte for byte.
        if (supported)
            expected.push_back("startSession(\"true\", \"\", \"Rate My App\", \"If you like this app, please rate it 5 "
                               "stars!\", \"Rate Now\", \"Not Now\", \"Don\u00B4t ask again\", \"5\", \"0\", \"0\", "
                               "\"1\")");
        EXPECT_EQ(adapter->calls, expected);
        Lines results;
        for (const auto& op : everyPlaudixOperation()) {
            // Also clears the isSupported() line of the start, so the unsupported pass can expect
            // an empty list after each operation.
            adapter->calls.clear();
            op.call(*plaudix, [&](const std::string& r) { results.push_back(r); });
            EXPECT_EQ(adapter->calls, supported ? Lines{op.expected} : Lines{});
        }
        // Two callbacks for the supported pass, one from each dialog row, and none for the other.
        EXPECT_EQ(results, supported ? Lines(2, "called") : Lines{});
    }
}
