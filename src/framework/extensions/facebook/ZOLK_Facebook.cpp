/*
 * Hands the calls of the social contract on to one adapter, itself an IFacebook. startSession
 * gives the adapter to the ZOLK_ServiceFacade base; after that a method passes the matching
 * IFacebook member and its own arguments to forward, or to ask where an answer is needed. Nothing
 * is changed or kept on the way, so results and callbacks are the adapter's own. Calls made before
 * startSession therefore have no effect.
 */
#include "framework/extensions/facebook/ZOLK_Facebook.hpp"

#include "framework/core/ZOLK_Singleton.hpp"

// Defined here and not in the header, so no other source file can create a token. It needs no
// content, since the constructor tests just the pointer.
class ZOLK_Facebook::SingletonEnforcer {};

ZOLK_Facebook::ZOLK_Facebook(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("ZOLK_Facebook");
}

std::shared_ptr<ZOLK_Facebook> ZOLK_Facebook::getInstance() {
    // Static storage keeps the token's address valid, and lets the lambda below use it without
    // capturing it.
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_Facebook>([] { return std::make_shared<ZOLK_Facebook>(&token); });
}

bool ZOLK_Facebook::isSupported() { return supported(); }

void ZOLK_Facebook::startSession(std::shared_ptr<IFacebook> adapter, const std::string& applicationId,
                                 const nlohmann::json& parameters) {
    startAdapter(std::move(adapter), applicationId, parameters);
}

void ZOLK_Facebook::loginFacebook() { forward(&IFacebook::loginFacebook); }

void ZOLK_Facebook::logoutFacebook() { forward(&IFacebook::logoutFacebook); }

void ZOLK_Facebook::facebookShareDialog(const std::string& postingFrom, const std::string& caption,
                                        const std::string& message, const std::string& description,
                                        const std::string& url, const std::string& imageUrl, Callback callback) {
    // Six texts of one type stand side by side, so the compiler can't notice a swapped pair; keep
    // the order of the interface.
    forward(&IFacebook::facebookShareDialog, postingFrom, caption, message, description, url, imageUrl,
            std::move(callback));
}

void ZOLK_Facebook::facebookOpenGraphDialog(const std::string& action, const std::string& object,
                                            const std::string& title, const std::string& description,
                                            const std::string& url, Image image) {
    forward(&IFacebook::facebookOpenGraphDialog, action, object, title, description, url, std::move(image));
}

void ZOLK_Facebook::inviteFriends(const std::string& message, const Text& title, const Text& data,
                                  const Text& filters, const Text& to, const Text& excludeIds, bool frictionless,
                                  const Text& actionType, const Text& objectID, const Text& suggestions) {
    // A member pointer carries no default arguments, so all ten values are passed on, with nullopt
    // for those the caller left out.
    forward(&IFacebook::inviteFriends, message, title, data, filters, to, excludeIds, frictionless, actionType,
            objectID, suggestions);
}

void ZOLK_Facebook::postPhoto(const std::string& message, Image image) {
    forward(&IFacebook::postPhoto, message, std::move(image));
}

// The false given to ask is the answer used when there is no supported adapter.
bool ZOLK_Facebook::isUserLogin() { return ask(false, &IFacebook::isUserLogin); }

void ZOLK_Facebook::twitterText(const std::string& text, Callback callback) {
    forward(&IFacebook::twitterText, text, std::move(callback));
}

void ZOLK_Facebook::twitterImage(const std::string& text, Image image, Callback callback) {
    forward(&IFacebook::twitterImage, text, std::move(image), std::move(callback));
}

void ZOLK_Facebook::requestFacebookProfile() { forward(&IFacebook::requestFacebookProfile); }
