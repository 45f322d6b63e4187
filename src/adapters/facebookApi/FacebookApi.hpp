#pragma once
#include "framework/extensions/facebook/IFacebook.hpp"
#include "platform/system/Liveness.hpp"

#include <memory>
#include <string>

namespace platform {
struct PackageEvent;
struct SocialResult;
} // namespace platform

namespace adapters {

// The game's social sharing over the social package: Facebook login, feed posts and profile, and
// the Twitter tweet sheet. Every step is logged and sent to analytics under "Sharvo"; after each
// login the player's profile goes to the user-data service.
//
// Results come from the package on a later frame; one that comes after this adapter is gone is
// dropped. Each dialog and sheet answers the callback of its own call.
class FacebookApi : public IFacebook {
public:
    static inline const std::string ANALYTICS_ID = "Sharvo";
    // The id always left out of friend requests.
    static inline const std::string EXCLUDE_ID_SETTING = "facebookInviteExcludeId";
    static inline const std::string READ_PERMISSIONS = "public_profile,user_friends,email";

    bool isSupported() override;
    void startSession(std::shared_ptr<IFacebook> adapter, const std::string& applicationId,
                      const nlohmann::json& parameters) override;
    void loginFacebook() override;
    void logoutFacebook() override;
    void facebookShareDialog(const std::string& postingFrom, const std::string& caption, const std::string& message,
                             const std::string& description, const std::string& url, const std::string& imageUrl,
                             Callback callback) override;
    void facebookOpenGraphDialog(const std::string& action, const std::string& object, const std::string& title,
                                 const std::string& description, const std::string& url, Image image) override;
    void inviteFriends(const std::string& message, const Text& title = std::nullopt, const Text& data = std::nullopt,
                       const Text& filters = std::nullopt, const Text& to = std::nullopt,
                       const Text& excludeIds = std::nullopt, bool frictionless = false,
                       const Text& actionType = std::nullopt, const Text& objectID = std::nullopt,
                       const Text& suggestions = std::nullopt) override;
    void postPhoto(const std::string& message, Image image) override;
    bool isUserLogin() override;
    void twitterText(const std::string& text, Callback callback) override;
    void twitterImage(const std::string& text, Image image, Callback callback) override;
    void requestFacebookProfile() override;

    // A profile field as the user-data service gets it: a text as it is, a number in decimal, a
    // Boolean as "true" or "false", a missing field as "undefined", anything else as compact JSON.
    static std::string profileText(const nlohmann::json& reply, const std::string& field);

private:
    void onFacebookEvent(const platform::PackageEvent& event);
    void tweet(const std::string& text, const Image& image, bool withImage, Callback callback);
    void onGraphReply(const platform::SocialResult& reply);
    // f, run only while this adapter lives.
    template <class F>
    auto whileAlive(F f);

    bool _sessionStarted = false;
    platform::Liveness alive_;
};

} // namespace adapters
