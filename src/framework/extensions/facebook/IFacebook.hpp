#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class BitmapData;
}

// The contract of social sharing: Facebook login, feed posts, graph actions, friend requests and
// photo posts, the player's profile, and tweets.
//
// A callback gets one result text, once, on a later frame (FB_NOT_SUPPORT of a tweet comes at
// once), or never. It may come after the caller is gone: a caller that can go first captures
// itself weakly.
class IFacebook {
public:
    using Callback = std::function<void(const std::string& result)>;
    using Image = std::shared_ptr<platform::BitmapData>;
    using Text = std::optional<std::string>;

    virtual ~IFacebook() = default;

    virtual bool isSupported() = 0;
    virtual void startSession(std::shared_ptr<IFacebook> adapter, const std::string& applicationId,
                              const nlohmann::json& parameters) = 0;
    virtual void loginFacebook() = 0;
    virtual void logoutFacebook() = 0;
    virtual void facebookShareDialog(const std::string& postingFrom, const std::string& caption,
                                     const std::string& message, const std::string& description,
                                     const std::string& url, const std::string& imageUrl, Callback callback) = 0;
    virtual void facebookOpenGraphDialog(const std::string& action, const std::string& object,
                                         const std::string& title, const std::string& description,
                                         const std::string& url, Image image) = 0;
    virtual void inviteFriends(const std::string& message, const Text& title = std::nullopt,
                               const Text& data = std::nullopt, const Text& filters = std::nullopt,
                               const Text& to = std::nullopt, const Text& excludeIds = std::nullopt,
                               bool frictionless = false, const Text& actionType = std::nullopt,
                               const Text& objectID = std::nullopt, const Text& suggestions = std::nullopt) = 0;
    virtual void postPhoto(const std::string& message, Image image) = 0;
    virtual bool isUserLogin() = 0;
    virtual void twitterText(const std::string& text, Callback callback) = 0;
    virtual void twitterImage(const std::string& text, Image image, Callback callback) = 0;
    virtual void requestFacebookProfile() = 0;
};
