/*
 * Connects the game's sharing calls to the social package and reports what happens to the console,
 * and in many cases to analytics. startSession opens the Facebook side: it sets _sessionStarted
 * and sends eight package events to onFacebookEvent. Login, logout and the share dialog do nothing
 * without that flag, while tweets, graph dialogs, invitations and photos don't look at it. A login
 * event starts a chain: requestFacebookProfile asks for the profile, then for chosen fields, and
 * onGraphReply hands these to the user-data service. Callbacks given to the package are wrapped by
 * whileAlive, since answers may outlast the adapter.
 */
#include "adapters/facebookApi/FacebookApi.hpp"

#include "framework/extensions/facebook/ZOLK_Facebook.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "platform/packages/SocialPackage.hpp"
#include "platform/system/Settings.hpp"

#include <charconv>
#include <cstdint>
#include <vector>

namespace adapters {

using platform::SocialPackage;
using platform::SocialResult;
using Outcome = SocialResult::Outcome;

namespace {

// Used when the exclusion setting has no stored value.
const std::string EXCLUDE_ID_DEFAULT = "0";

// The fields named in the graph request. Adding one takes two edits: here, so that it is asked
// for, and in onGraphReply, so that it is passed on.
const std::vector<std::string> PROFILE_FIELDS = {"email",  "first_name", "last_name", "verified",
                                                 "gender", "name",       "timezone",  "age_range"};

void log(const std::string& text, const std::string& message = "") {
    ZOLK_Console::log(text, message, ZOLK_ConsoleMessageTypes::LOG);
}

void track(const std::string& action) { ZOLK_Ganalytics::getInstance()->trackEvent(FacebookApi::ANALYTICS_ID, action); }

SocialPackage& package() { return SocialPackage::instance(); }

// Puts the comma before each id but the first, so {"7", "8"} gives "7,8" and an empty list gives
// an empty text.
std::string joined(const std::vector<std::string>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + ids[i];
    return out;
}

// Cancelled leaves the switch and shares the final return, so an outcome outside the three cases
// also reads as canceled and the function always has a value to return. The reference points to a
// constant of ZOLK_Facebook, not to a local.
const std::string& resultText(Outcome outcome) {
    switch (outcome) {
    case Outcome::Finished: return ZOLK_Facebook::FB_DIALOG_FINISHED;
    case Outcome::Failed: return ZOLK_Facebook::FB_DIALOG_FAILED;
    case Outcome::Cancelled: break;
    }
    return ZOLK_Facebook::FB_DIALOG_CANCELED;
}

} // namespace

// The returned lambda holds a weak handle and tests it before calling f, so a captured this is not
// touched once the adapter is gone. Its generic argument lets one wrapper serve both PackageEvent
// and SocialResult. The definition has to stay above its uses: the auto return type is deduced
// from the body.
template <class F>
auto FacebookApi::whileAlive(F f) {
    return [alive = alive_.weak(), f = std::move(f)](const auto& arg) {
        if (!alive.expired()) f(arg);
    };
}

// Each call writes a log line and sends an analytics event, so it is more than a plain query.
bool FacebookApi::isSupported() {
    const bool supported = package().isSupported();
    log(supported ? "Sharvo support" : "Sharvo not support");
    track(supported ? "support" : "not support");
    return supported;
}

// The client is created before Facebook support is asked for. Without support the method ends with
// _sessionStarted still false, which makes the login, logout and share calls return early. The
// adapter and the parameters passed in are not used.
void FacebookApi::startSession(std::shared_ptr<IFacebook>, const std::string& applicationId, const nlohmann::json&) {
    package().createClient();
    if (!package().isFacebookSupported()) {
        track("Facebook not support");
        return;
    }
    track("Facebook support");
    _sessionStarted = true;
    package().facebookInit(applicationId, "");
    // One handler takes all eight events and tells them apart by name. The capture of this is
    // guarded by whileAlive.
    for (const std::string* event :
         {&SocialPackage::LOGGED_IN, &SocialPackage::LOGGED_OUT, &SocialPackage::LOGIN_CANCELED,
          &SocialPackage::LOGIN_FAILED, &SocialPackage::READ_PERMISSIONS_UPDATED,
          &SocialPackage::PUBLISH_PERMISSIONS_UPDATED, &SocialPackage::READ_PERMISSIONS_FAILED,
          &SocialPackage::PUBLISH_PERMISSIONS_FAILED})
        package().addFacebookListener(*event,
                                      whileAlive([this](const platform::PackageEvent& e) { onFacebookEvent(e); }));
}

// Handles four login events by name. The four permission events match no branch and leave just the
// first log line.
void FacebookApi::onFacebookEvent(const platform::PackageEvent& event) {
    // Reads a text from the payload without throwing: a payload that is no object, a missing key
    // or a value that is not a string gives an empty text.
    auto field = [&](const char* key) {
        auto it = event.payload.find(key);
        return event.payload.is_object() && it != event.payload.end() && it->is_string() ? it->get<std::string>()
                                                                                         : std::string();
    };
    log("*** onFacebookEvent:" + field("type"));
    if (event.name == SocialPackage::LOGGED_IN) {
        log("Facebook Login");
        track("Facebook Login success");
        // This makes the profile follow each login without a call from the game.
        requestFacebookProfile();
    } else if (event.name == SocialPackage::LOGGED_OUT) {
        log("Facebook Log Out");
        track("Facebook LogOut");
    } else if (event.name == SocialPackage::LOGIN_CANCELED) {
        log("Facebook Login Canceled");
        track("Facebook Login Canceled");
    } else if (event.name == SocialPackage::LOGIN_FAILED) {
        log("Facebook Login Failed", field("errorText"));
        track("Facebook Login Failed");
    }
}

// The flag is tested first, so the package isn't asked about a login before Facebook was started.
bool FacebookApi::isUserLogin() { return _sessionStarted && package().isFacebookLoggedIn(); }

// The answer doesn't come back here but as a login event in onFacebookEvent. A player who is
// already logged in gets no new login request.
void FacebookApi::loginFacebook() {
    if (!_sessionStarted) return;
    if (package().isFacebookLoggedIn()) {
        log("done (already authenticated)");
        return;
    }
    package().facebookLogin(READ_PERMISSIONS);
    log("Facebook Waiting for login response...");
}

void FacebookApi::logoutFacebook() {
    if (!_sessionStarted) return;
    log("logoutFacebook");
    package().facebookLogout();
}

// The callback is answered only from the feed dialog, so a caller must not count on it: with no
// session, or with a player who has yet to log in, it is let go without being called. In the
// second case a login is started instead.
void FacebookApi::facebookShareDialog(const std::string& postingFrom, const std::string& caption,
                                      const std::string& message, const std::string& description,
                                      const std::string& url, const std::string& imageUrl, Callback callback) {
    if (!_sessionStarted) return;
    log("Share - Sharvo");
    if (package().isFacebookLoggedIn()) {
        track("showFacebookFeedDialog");
        log("showFacebookFeedDialog");
        package().showFeedDialog(postingFrom, caption, message, description, url, imageUrl,
                                 whileAlive([callback = std::move(callback)](const SocialResult& r) {
                                     log("EVENT:" + r.errorText);
                                     if (r.outcome == Outcome::Cancelled) {
                                         log("The Feed Dialog was canceled.");
                                         track("FB_DIALOG_CANCELED FEED");
                                     } else if (r.outcome == Outcome::Failed) {
                                         log("The Feed Dialog has failed", r.errorText);
                                         track("FB_DIALOG_FAILED FEED");
                                     } else {
                                         log("Successfully posted to feed dialog:" + r.data);
                                         track("FB_DIALOG_FINISHED FEED");
                                     }
                                     // The game gets the outcome as one of the FB_DIALOG_ texts,
                                     // after logging and tracking. An empty callback is allowed.
                                     if (callback) callback(resultText(r.outcome));
                                 }));
    } else {
        // The share is dropped: once logged in, the player shares again.
        log("showFacebookFeedDialog need login");
        loginFacebook();
    }
    log("facebookShareDialog END");
}

void FacebookApi::twitterText(const std::string& text, Callback callback) {
    // withImage is passed apart from the image, so the reported kind follows the method called and
    // not whether the image is null.
    tweet(text, nullptr, false, std::move(callback));
}

void FacebookApi::twitterImage(const std::string& text, Image image, Callback callback) {
    tweet(text, image, true, std::move(callback));
}

// Works without a Facebook session. If the tweet sheet is unavailable, the callback runs before
// this method returns, with FB_NOT_SUPPORT; otherwise it waits for the sheet's result. Callers
// must cope with both timings.
void FacebookApi::tweet(const std::string& text, const Image& image, bool withImage, Callback callback) {
    if (!package().isTweetSheetAvailable()) {
        log("Twitter is not support");
        track("Twitter Not Support");
        if (callback) callback(ZOLK_Facebook::FB_NOT_SUPPORT);
        return;
    }
    const std::string kind = withImage ? "Twitter Image" : "Twitter Text";
    track(kind);
    log(kind + ":" + text);
    // The leading space is part of the suffix, as it is appended directly to the action name.
    const std::string suffix = withImage ? " IMAGE" : "";
    package().showTweetSheet(text, image,
                             whileAlive([suffix, callback = std::move(callback)](const SocialResult& r) {
                                 // substr(3) cuts off "FB_" for analytics only: FB_DIALOG_FINISHED
                                 // from an image tweet is tracked as "TW_DIALOG_FINISHED IMAGE",
                                 // while the callback still receives the text with FB_. The result
                                 // texts must therefore keep a prefix of three characters.
                                 const std::string& result = resultText(r.outcome);
                                 // FB_DIALOG_... reported as TW_DIALOG_...
                                 track("TW_" + result.substr(3) + suffix);
                                 if (callback) callback(result);
                             }));
}

// There is no callback: the outcome goes to the log, and an unavailable dialog ends the call there
// too.
void FacebookApi::facebookOpenGraphDialog(const std::string& action, const std::string& object,
                                          const std::string& title, const std::string& description,
                                          const std::string& url, Image image) {
    if (!package().isGraphActionDialogAvailable()) {
        log("Graph Action Dialog not available - update Facebook app or use classic dialog!");
        return;
    }
    package().showGraphActionDialog(action, object, title, description, url, image,
                                    whileAlive([](const SocialResult& r) {
                                        if (r.outcome == Outcome::Cancelled)
                                            log("The Graph Dialog was canceled.");
                                        else if (r.outcome == Outcome::Failed)
                                            log("The Graph Dialog has failed" + r.errorText);
                                        else
                                            log("Successfully posted to graph dialog:" + r.data);
                                    }));
}

// The unnamed parameter is the caller's list of ids to exclude. It is ignored; the excluded id
// comes from the settings.
void FacebookApi::inviteFriends(const std::string& message, const Text& title, const Text& data, const Text& filters,
                                const Text& to, const Text&, bool frictionless, const Text& actionType,
                                const Text& objectID, const Text& suggestions) {
    const std::string excluded = platform::Settings::get(EXCLUDE_ID_SETTING, EXCLUDE_ID_DEFAULT);
    package().showFriendRequestDialog(message, title, data, filters, to, excluded, frictionless, actionType, objectID,
                                      suggestions, whileAlive([](const SocialResult& r) {
                                          if (r.outcome == Outcome::Cancelled)
                                              log("The Request Dialog was canceled.");
                                          else if (r.outcome == Outcome::Failed)
                                              log("The Request Dialog has failed:", r.errorText);
                                          else
                                              log("These ids were invited:", joined(r.ids));
                                      }));
}

// The caller learns nothing of the result, which is just logged; a cancelled post is logged as
// failed, since everything but Finished takes the second branch.
void FacebookApi::postPhoto(const std::string& message, Image image) {
    package().postPhoto(message, image, whileAlive([](const SocialResult& r) {
                            if (r.outcome == Outcome::Finished)
                                log("photo posted!", r.data);
                            else
                                log("Photo post failed", r.errorText);
                        }));
}

// Two requests in a row: the player's own profile first and, only if that finished, a graph
// request for PROFILE_FIELDS. The first answer is used for its outcome and the log; the stored
// values come from the second. Each request has its own whileAlive, because the adapter may go
// away between the two answers.
void FacebookApi::requestFacebookProfile() {
    log("*** requestFacebookProfile");
    package().requestMyProfile(whileAlive([this](const SocialResult& answer) {
        log("*** requestFacebookProfile:" + answer.data);
        if (answer.outcome != Outcome::Finished) return;
        package().graphRequest("me", "GET", PROFILE_FIELDS,
                               whileAlive([this](const SocialResult& reply) { onGraphReply(reply); }));
    }));
}

// Sends nothing to the user-data service unless the request finished and its text parses as JSON.
void FacebookApi::onGraphReply(const SocialResult& reply) {
    if (reply.outcome != Outcome::Finished) {
        log("***** ERROR Getting email data!", "Error:" + reply.errorText);
        return;
    }
    // With false as the third argument a syntax error gives a discarded value instead of an
    // exception, which the next test catches. Valid JSON that is no object, such as [], passes
    // that test, and its fields all become "undefined".
    const nlohmann::json profile = nlohmann::json::parse(reply.data, nullptr, false);
    if (profile.is_discarded()) {
        // Only the size: the reply holds the player's personal data.
        ZOLK_Console::log("FacebookApi::requestFacebookProfile",
                          "The profile reply is not JSON (" + std::to_string(reply.data.size()) +
                              " characters); nothing is written",
                          ZOLK_ConsoleMessageTypes::WARNING);
        return;
    }
    auto userData = ZOLK_MofilerManager::getInstance();
    // The id and the email are set as identities; the other fields are injected as plain values
    // under "fb_" plus their name, such as "fb_gender". Missing fields are sent as well, as
    // "undefined".
    userData->setIdentity("fb_id", profileText(profile, "id"));
    userData->setIdentity("fb_email", profileText(profile, "email"));
    for (const char* field : {"first_name", "last_name", "verified", "gender", "name", "timezone", "age_range"})
        userData->injectValue(std::string("fb_") + field, profileText(profile, field));
}

std::string FacebookApi::profileText(const nlohmann::json& reply, const std::string& field) {
    if (!reply.is_object()) return "undefined";
    auto it = reply.find(field);
    if (it == reply.end()) return "undefined";
    const nlohmann::json& v = *it;
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Unsigned comes before the general integer test, which is also true for unsigned numbers: a
    // value above the signed 64-bit maximum would be changed by the signed conversion.
    if (v.is_number_unsigned()) return std::to_string(v.get<std::uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<std::int64_t>());
    if (v.is_number_float()) {
        // Fixed notation can need over 300 characters for a very large or very small double, and
        // 512 holds them. The shortest exact form is written, so -3.5 gives "-3.5" and -3.0 gives
        // "-3". to_chars adds no terminating zero, hence the string is built from the two
        // pointers.
        char buf[512];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.get<double>(), std::chars_format::fixed);
        if (ec == std::errc()) return std::string(buf, end);
    }
    // Reached by objects, arrays and null: {"min": 21} becomes {"min":21}. The replace handler
    // puts a substitute for invalid UTF-8, where the default would throw.
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace adapters
