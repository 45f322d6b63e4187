/*
 * Sends each social request down one of two paths. On a desktop it opens a web page or queues a
 * failed result; otherwise enter() journals the call and reply() turns the script into a
 * SocialResult and queues done. Login works through events instead of done, and changes its state
 * in queued work placed ahead of the event. When the package is absent, requests are dropped:
 * neither done nor a login event follows.
 */
#include "platform/packages/SocialPackage.hpp"

#include "platform/display/BitmapData.hpp"
#include "platform/system/Links.hpp"
#include "platform/system/Settings.hpp"

#include <utility>

namespace platform {

namespace {

using Outcome = SocialResult::Outcome;

// Matches the exact lower-case names; anything else gives nullopt, which lets callers tell "no
// outcome given" from a real one.
std::optional<Outcome> outcomeOf(const nlohmann::json& text) {
    if (!text.is_string()) return std::nullopt;
    const auto& s = text.get_ref<const std::string&>();
    if (s == "finished") return Outcome::Finished;
    if (s == "failed") return Outcome::Failed;
    if (s == "cancelled") return Outcome::Cancelled;
    return std::nullopt;
}

std::string textOf(const nlohmann::json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // A value that isn't a string is kept as its JSON text, so a script may give data as an
    // object: {"id": 5} arrives as {"id":5}.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// A script: an outcome's name, or an object with the outcome and its details. Anything else keeps
// the fallback.
SocialResult resultOf(const nlohmann::json& script, const SocialResult& fallback) {
    SocialResult r = fallback;
    if (auto o = outcomeOf(script)) {
        // Only the outcome changes here. A graph request scripted as "failed" still carries its
        // fallback data "{}".
        r.outcome = *o;
        return r;
    }
    if (!script.is_object()) return r;
    // An unknown outcome name leaves the fallback's outcome, while the other keys of the object
    // still apply.
    if (auto it = script.find("outcome"); it != script.end())
        if (auto o = outcomeOf(*it)) r.outcome = *o;
    r.errorText = textOf(script, "errorText", r.errorText);
    r.data = textOf(script, "data", r.data);
    if (auto it = script.find("ids"); it != script.end() && it->is_array()) {
        // Scripted ids replace the fallback's rather than adding to them; a number such as 42
        // becomes "42".
        r.ids.clear();
        for (auto& id : *it) r.ids.push_back(id.is_string() ? id.get<std::string>() : id.dump());
    }
    return r;
}

} // namespace

// Records the size and not the pixels: a 320 by 200 image reads "bitmap 320x200".
PackageArg bitmapArg(const std::shared_ptr<BitmapData>& image) {
    if (!image) return PackageArg(std::optional<std::string>());
    return PackageArg("bitmap " + std::to_string(image->width()) + "x" + std::to_string(image->height()));
}

SocialPackage& SocialPackage::instance() {
    // Never deleted, so the hub's pointer to it and work that captured this stay valid up to the
    // end of the process.
    static auto* package = new SocialPackage();
    return *package;
}

void SocialPackage::openPage(const std::string& address, Done done) {
    openLink(address, [this, done = std::move(done)](bool started) {
        SocialResult r;
        if (!started) r = SocialResult{Outcome::Failed, "the browser could not be started", {}, {}};
        // The result goes through the queue even though the link has already been tried, so done
        // runs from the pump like every other result.
        later([done, r] {
            if (done) done(r);
        });
    });
}

void SocialPackage::notOnADesktop(const std::string& what, Done done) {
    SocialResult r{Outcome::Failed, what + " is not on a desktop", {}, {}};
    later([done = std::move(done), r] {
        if (done) done(r);
    });
}

bool SocialPackage::query(const std::string& op, bool fallback) {
    // False both for an absent package and for a scripted failure, whatever the fallback says.
    if (!enter(op, {})) return false;
    // Compared with true as JSON, so a scripted answer of another type, such as 1 or "true",
    // counts as false.
    return answerFor(op, fallback) == true;
}

void SocialPackage::reply(const std::string& op, PackageStatus status, const SocialResult& fallback, Done done) {
    // An absent package ends here and done is never called. A scripted failure passes on, since
    // the package is still present.
    if (!present()) return;
    // Read before the status is looked at, so a failed call also uses up a once-only answer. With
    // no script the null answer makes resultOf return the fallback.
    SocialResult r = resultOf(answerFor(op, nullptr), fallback);
    if (!status) r = SocialResult{Outcome::Failed, status.error, {}, {}};
    later([done = std::move(done), r] {
        if (done) done(r);
    });
}

bool SocialPackage::isSupported() { return query("isSupported", true); }

void SocialPackage::createClient() { (void)enter("createClient", {}); }

bool SocialPackage::isFacebookSupported() { return query("isFacebookSupported", true); }

void SocialPackage::facebookInit(const std::string& appId, const std::string& secondText) {
    (void)enter("facebookInit", {appId, secondText});
}

ServicePackage::ListenerId SocialPackage::addFacebookListener(const std::string& event, Listener listener) {
    // Real ids start at 1, so 0 means nothing was registered and removing it does nothing.
    if (!enter("addFacebookListener", {event})) return 0;
    return addListener(event, std::move(listener));
}

bool SocialPackage::isFacebookLoggedIn() {
    // The two forms keep separate flags: the desktop is logged in until a logout, the simulated
    // form logged out until a login or setLoggedIn.
    if (desktop()) return !desktopLoggedOut_;
    return enter("isFacebookLoggedIn", {}).ok() && loggedIn_;
}

void SocialPackage::facebookLogin(const std::string& readPermissions) {
    if (desktop()) {
        // Queued ahead of the event, so a listener that asks isFacebookLoggedIn() during LOGGED_IN
        // already gets true.
        later([this] { desktopLoggedOut_ = false; });
        post(LOGGED_IN, {{"type", LOGGED_IN}, {"errorText", ""}});
        return;
    }
    PackageStatus status = enter("facebookLogin", {readPermissions});
    if (!present()) return;
    SocialResult r = resultOf(answerFor("facebookLogin", nullptr), {});
    if (!status) r = SocialResult{Outcome::Failed, status.error, {}, {}};
    // All three choices are static strings, so the reference binds to one of them and not to a
    // temporary.
    const std::string& event =
        r.outcome == Outcome::Finished ? LOGGED_IN : r.outcome == Outcome::Cancelled ? LOGIN_CANCELED : LOGIN_FAILED;
    // The state changes just before the event goes out, on the same pump.
    if (r.outcome == Outcome::Finished) later([this] { loggedIn_ = true; });
    post(event, {{"type", event}, {"errorText", r.errorText}});
}

void SocialPackage::facebookLogout() {
    // A failed logout changes no state and posts no event.
    if (!enter("facebookLogout", {})) return;
    // Clears both forms' flags whichever one is running, before LOGGED_OUT goes out.
    later([this] {
        loggedIn_ = false;
        desktopLoggedOut_ = true;
    });
    post(LOGGED_OUT, {{"type", LOGGED_OUT}, {"errorText", ""}});
}

void SocialPackage::showFeedDialog(const std::string& postingFrom, const std::string& caption,
                                   const std::string& message, const std::string& description, const std::string& url,
                                   const std::string& imageUrl, Done done) {
    // The share page takes just the link, so the other texts and the image address are dropped
    // here. Encoding keeps characters such as & in the link from being read as part of the page's
    // own address.
    if (desktop())
        return openPage(Settings::get(FACEBOOK_SHARE_PAGE, FACEBOOK_SHARE_PAGE_DEFAULT) + Links::encodeComponent(url),
                        std::move(done));
    PackageStatus status = enter("showFeedDialog", {postingFrom, caption, message, description, url, imageUrl});
    reply("showFeedDialog", status, {}, std::move(done));
}

bool SocialPackage::isGraphActionDialogAvailable() {
    // The desktop is ruled out first, because query() would return the fallback true there.
    return !desktop() && query("isGraphActionDialogAvailable", true);
}

void SocialPackage::showGraphActionDialog(const std::string& action, const std::string& object,
                                          const std::string& title, const std::string& description,
                                          const std::string& url, const Image& image, Done done) {
    if (desktop()) return notOnADesktop("the graph-action dialog", std::move(done));
    PackageStatus status =
        enter("showGraphActionDialog", {action, object, title, description, url, bitmapArg(image)});
    reply("showGraphActionDialog", status, {}, std::move(done));
}

void SocialPackage::showFriendRequestDialog(const std::string& message, const std::optional<std::string>& title,
                                            const std::optional<std::string>& data,
                                            const std::optional<std::string>& filters,
                                            const std::optional<std::string>& to,
                                            const std::optional<std::string>& excludeIds, bool frictionless,
                                            const std::optional<std::string>& actionType,
                                            const std::optional<std::string>& objectID,
                                            const std::optional<std::string>& suggestions, Done done) {
    if (desktop()) return notOnADesktop("the friend request", std::move(done));
    // Optional texts stay optional, so the journal shows a missing title as absent and an empty
    // one as "". The flag is recorded as "true" or "false".
    PackageStatus status = enter("showFriendRequestDialog", {message, title, data, filters, to, excludeIds,
                                                             frictionless, actionType, objectID, suggestions});
    reply("showFriendRequestDialog", status, {}, std::move(done));
}

void SocialPackage::postPhoto(const std::string& message, const Image& image, Done done) {
    if (desktop()) return notOnADesktop("a photo post", std::move(done));
    PackageStatus status = enter("postPhoto", {message, bitmapArg(image)});
    reply("postPhoto", status, {}, std::move(done));
}

// On a desktop the web page stands in for the sheet, so it is available; the simulated form says
// no until scripted.
bool SocialPackage::isTweetSheetAvailable() { return desktop() || query("isTweetSheetAvailable", false); }

void SocialPackage::showTweetSheet(const std::string& text, const Image& image, Done done) {
    // Only the text reaches the page; the image is left out. The result tells whether the browser
    // started, not whether anything was posted.
    if (desktop())
        return openPage(Settings::get(TWEET_PAGE, TWEET_PAGE_DEFAULT) + Links::encodeComponent(text), std::move(done));
    PackageStatus status = enter("showTweetSheet", {text, bitmapArg(image)});
    reply("showTweetSheet", status, {}, std::move(done));
}

void SocialPackage::requestMyProfile(Done done) {
    if (desktop()) return notOnADesktop("a profile", std::move(done));
    PackageStatus status = enter("requestMyProfile", {});
    SocialResult fallback;
    // Used when no script gives data; a script that names just an outcome keeps it too.
    fallback.data = "SUCCESS";
    reply("requestMyProfile", status, fallback, std::move(done));
}

void SocialPackage::graphRequest(const std::string& path, const std::string& method,
                                 const std::vector<std::string>& fields, Done done) {
    if (desktop()) return notOnADesktop("the graph", std::move(done));
    // Turned into one JSON argument, so the fields id and name are journaled together as
    // ["id","name"] and not as two arguments.
    nlohmann::json list = fields;
    PackageStatus status = enter("graphRequest", {path, method, list});
    SocialResult fallback;
    fallback.data = "{}";
    reply("graphRequest", status, fallback, std::move(done));
}

void SocialPackage::resetForTesting() {
    // The base clears the scripts, journal, listeners and own mode; the login flags live here and
    // must be cleared separately, or a login would carry over into the next test.
    ServicePackage::resetForTesting();
    loggedIn_ = false;
    desktopLoggedOut_ = false;
}

} // namespace platform
