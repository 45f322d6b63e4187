#pragma once
#include "framework/extensions/ZOLK_ServiceFacade.hpp"
#include "framework/extensions/facebook/IFacebook.hpp"

#include <memory>
#include <string>

// The one door of social sharing: forwards to the adapter it was started with while that adapter is
// supported (see ZOLK_ServiceFacade); unsupported, nothing happens, no callback is ever called and
// isUserLogin answers false.
class ZOLK_Facebook : public IFacebook, private ZOLK_ServiceFacade<IFacebook> {
    class SingletonEnforcer;

public:
    // The results a share or a tweet reports.
    static inline const std::string FB_DIALOG_CANCELED = "FB_DIALOG_CANCELED";
    static inline const std::string FB_DIALOG_FAILED = "FB_DIALOG_FAILED";
    static inline const std::string FB_DIALOG_FINISHED = "FB_DIALOG_FINISHED";
    // No tweet sheet on this device.
    static inline const std::string FB_NOT_SUPPORT = "FB_NOT_SUPPORT";

    // Only getInstance holds a token; without one the facade is built all the same, with a complaint.
    explicit ZOLK_Facebook(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_Facebook> getInstance();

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
};
