#pragma once
#include "platform/packages/ServicePackage.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class BitmapData;

// How a dialog, sheet or request of the social package ended, as given to the one call that opened
// it. errorText may be set whatever the outcome (the package's note on the close).
struct SocialResult {
    enum class Outcome { Finished, Failed, Cancelled };
    Outcome outcome = Outcome::Finished;
    std::string errorText;
    // The reply: post data, the graph reply's JSON text, a profile answer's type.
    std::string data;
    // The ids a friend request went to.
    std::vector<std::string> ids;
};

// Stand-in of the social-sharing package: Facebook login, feed, graph-action, friend-request and
// photo requests, profile and graph requests, and the Twitter tweet sheet.
//
// Every result comes later, from the pump, to the call that asked for it; a call that fails comes
// back Failed with the package's error. The login state is the package's own: a login that
// succeeds sets it, a logout clears it (tests may set it with setLoggedIn).
//
// Scripts: "isSupported", "isFacebookSupported", "isGraphActionDialogAvailable" (Booleans, true by
// default), "isTweetSheetAvailable" (false by default); the outcome of each request kind under the
// request's name: "finished", "failed" or "cancelled", or an object {"outcome", "errorText", "data",
// "ids"}. Defaults: every request finishes; a login logs in; the profile answers
// {"type": "SUCCESS"}; the graph request replies "{}".
//
// On a desktop the player's accounts are the browser's: logged in from the start, the feed dialog
// opens the network's public share page for its link and the tweet sheet the public tweet page with
// its text (a picture cannot go through a web page), each value URL-encoded after the page's address
// (the settings below). The result is finished once the browser has started, the most a desktop can
// know, and failed when it could not be started. There is no profile, no graph, no graph-action
// dialog, no friend request and no photo post: those come back failed.
class SocialPackage : public ServicePackage {
public:
    // Settings: the addresses the encoded link or text is appended to.
    static inline const std::string FACEBOOK_SHARE_PAGE = "facebookSharePage";
    static inline const std::string FACEBOOK_SHARE_PAGE_DEFAULT = "https://www.facebook.com/sharer/sharer.php?u=";
    static inline const std::string TWEET_PAGE = "tweetPage";
    static inline const std::string TWEET_PAGE_DEFAULT = "https://twitter.com/intent/tweet?text=";

    using Done = std::function<void(const SocialResult&)>;
    using Image = std::shared_ptr<BitmapData>;

    // The events of the Facebook login, each with a payload {"type", "errorText"}.
    static inline const std::string LOGGED_IN = "loggedIn";
    static inline const std::string LOGGED_OUT = "loggedOut";
    static inline const std::string LOGIN_CANCELED = "loginCanceled";
    static inline const std::string LOGIN_FAILED = "loginFailed";
    static inline const std::string READ_PERMISSIONS_UPDATED = "readPermissionsUpdated";
    static inline const std::string PUBLISH_PERMISSIONS_UPDATED = "publishPermissionsUpdated";
    static inline const std::string READ_PERMISSIONS_FAILED = "readPermissionsFailed";
    static inline const std::string PUBLISH_PERMISSIONS_FAILED = "publishPermissionsFailed";

    static SocialPackage& instance();

    bool isSupported();
    void createClient();
    bool isFacebookSupported();
    void facebookInit(const std::string& appId, const std::string& secondText);
    ListenerId addFacebookListener(const std::string& event, Listener listener);

    bool isFacebookLoggedIn();
    // Later one of LOGGED_IN, LOGIN_CANCELED, LOGIN_FAILED.
    void facebookLogin(const std::string& readPermissions);
    // Later LOGGED_OUT.
    void facebookLogout();

    void showFeedDialog(const std::string& postingFrom, const std::string& caption, const std::string& message,
                        const std::string& description, const std::string& url, const std::string& imageUrl,
                        Done done);
    bool isGraphActionDialogAvailable();
    void showGraphActionDialog(const std::string& action, const std::string& object, const std::string& title,
                               const std::string& description, const std::string& url, const Image& image,
                               Done done);
    void showFriendRequestDialog(const std::string& message, const std::optional<std::string>& title,
                                 const std::optional<std::string>& data, const std::optional<std::string>& filters,
                                 const std::optional<std::string>& to, const std::optional<std::string>& excludeIds,
                                 bool frictionless, const std::optional<std::string>& actionType,
                                 const std::optional<std::string>& objectID,
                                 const std::optional<std::string>& suggestions, Done done);
    void postPhoto(const std::string& message, const Image& image, Done done);

    bool isTweetSheetAvailable();
    // image: null for a text-only tweet.
    void showTweetSheet(const std::string& text, const Image& image, Done done);

    // Each answer carries its type in data.
    void requestMyProfile(Done done);
    // A finished reply carries the JSON text in data.
    void graphRequest(const std::string& path, const std::string& method, const std::vector<std::string>& fields,
                      Done done);

    void setLoggedIn(bool on) { loggedIn_ = on; }

    void resetForTesting() override;

protected:
    bool hasDesktopForm() const override { return true; }

private:
    SocialPackage() : ServicePackage("social") {}

    // The desktop form: the page opened in the browser, or a request a desktop cannot serve.
    void openPage(const std::string& address, Done done);
    void notOnADesktop(const std::string& what, Done done);

    bool query(const std::string& op, bool fallback);
    // The request's scripted result, delivered later to done; a failed call comes back Failed.
    void reply(const std::string& op, PackageStatus status, const SocialResult& fallback, Done done);

    bool loggedIn_ = false;
    // On a desktop the browser's accounts are logged in unless the game logged out.
    bool desktopLoggedOut_ = false;
};

// A bitmap as a journal shows it: "bitmap WxH", absent for none.
PackageArg bitmapArg(const std::shared_ptr<BitmapData>& image);

} // namespace platform
