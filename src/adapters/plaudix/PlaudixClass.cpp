/*
 * Runs the prompt that asks the player to rate the game, over the rating package. startSession
 * ties launch counting to the ACTIVATE message, creates the prompt and adds listeners for its
 * events. A player's answer comes back as such an event, is tracked, and then goes to the callback
 * last given to showRatingDialog. A refusal for good is also kept in shared data, where
 * showRatingsDialogIfDontRate looks before it prompts again.
 */
#include "adapters/plaudix/PlaudixClass.hpp"

#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/plaudix/ZOLK_Plaudix.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "framework/system/messenger/ZOLK_MessengerKeys.hpp"
#include "framework/system/sharedData/ZOLK_SharedData.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "platform/packages/RatingPackage.hpp"

namespace adapters {

using platform::RatingPackage;

namespace {
void track(const std::string& action) {
    ZOLK_Ganalytics::getInstance()->trackEvent(PlaudixClass::ANALYTICS_ID, action);
}

RatingPackage& package() { return RatingPackage::instance(); }
} // namespace

bool PlaudixClass::isSupported() {
    const bool supported = package().isSupported();
    track(supported ? "support" : "not support");
    return supported;
}

void PlaudixClass::startSession(std::shared_ptr<IPlaudix>, const std::string& applicationId, const std::string& title,
                                const std::string& message, const std::string& rateLabel,
                                const std::string& laterLabel, const std::string& neverLabel,
                                std::int32_t condition1, std::int32_t condition2, std::int32_t condition3,
                                std::int32_t condition4) {
    // The subscriptions below hold only this weak token. A strong one would keep it from ever
    // expiring, and the handlers could no longer tell that the adapter is gone.
    const auto alive = alive_.weak();
    // The adapter stays subscribed for the run; a message after it is gone counts nothing.
    ZOLK_Messenger::getInstance()->suscribe(
        ZOLK_MessengerKeys::ACTIVATE, ZOLK_MessageCallback([alive](const ZOLK_MessageCallback::Payload&) {
            // Counts each return to the front, not just the start of the process. It needs no
            // this, because the package is a single shared instance.
            if (!alive.expired()) package().countLaunch();
        }, "PlaudixClass::countLaunch"));
    package().createPrompt(applicationId, title, message, rateLabel, laterLabel, neverLabel, condition1, condition2,
                           condition3, condition4);
    using Handler = void (PlaudixClass::*)(const platform::PackageEvent&);
    // Member pointers let one lambda, with one test of the token, serve all five events.
    const std::pair<const std::string*, Handler> handlers[] = {
        {&RatingPackage::DID_RATE, &PlaudixClass::onDidRate},
        {&RatingPackage::DECLINED_TO_RATE, &PlaudixClass::onDeclinedToRate},
        {&RatingPackage::WILL_NEVER_RATE, &PlaudixClass::onWillNeverRate},
        {&RatingPackage::RATE_NOT_DISPLAYED, &PlaudixClass::onRateNotDisplayed},
        {&RatingPackage::RATE_DISPLAYED, &PlaudixClass::onRateDisplayed},
    };
    for (const auto& entry : handlers) {
        // Copied so that the lambda can capture it by value; the table ends with this method while
        // the listeners live on.
        const Handler handler = entry.second;
        package().addPromptListener(*entry.first, [this, alive, handler](const platform::PackageEvent& e) {
            // The token is tested before this is touched. The package can outlive the adapter, and
            // then the pointer leads nowhere.
            if (!alive.expired()) (this->*handler)(e);
        });
    }
    if (ZOLK_CurrentDevice::getInstance()->currentDevice() == ZOLK_TypeDevices::AMAZON) package().useAmazonStore();
}

void PlaudixClass::incrementEventCount() { package().countEvent(); }

void PlaudixClass::showRatingDialog(const std::string& title, const std::string& message, Callback callback) {
    // Stored before the prompt is shown, so an answer that comes at once finds it. It replaces the
    // callback of an earlier dialog and stays after an answer, so later rating events reach it
    // too. An earlier choice never to rate is not checked here; showRatingsDialogIfDontRate does
    // that.
    _callBack = std::move(callback);
    package().showPromptNow(title, message);
    track("show rating dialog");
}

void PlaudixClass::showRatingsPageNow() {
    package().openRatingPage();
    track("show rating page now");
}

void PlaudixClass::resetPlaudix() { package().resetConditions(); }

void PlaudixClass::disableAutoPromp() { package().setAutoPrompt(false); }

void PlaudixClass::enableAutoPromp() { package().setAutoPrompt(true); }

void PlaudixClass::showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                               Callback callback) {
    // When this or the next test returns, the callback is neither stored nor called, so a caller
    // must not wait for an answer.
    if (package().isCurrentVersionRated()) return;
    if (willNeverRate()) return;
    showRatingDialog(title, message, std::move(callback));
}

bool PlaudixClass::willNeverRate() {
    auto never = ZOLK_SharedData::readKeyData(SHARE_DATA_ID, WILL_NEVER_RATE);
    // Nothing stored is the normal state before any choice, so it gives no warning.
    if (!never) return false;
    // The type is tested as well as the value: the text "1" and a boolean true do not count as the
    // stored choice.
    if (never->is_number() && *never == 1) return true;
    // Only the 1 the prompt stores means never; anything else counts as no choice. It stays as it is
    // (the store never holds any other value, so there is nothing to set it to), and is read rarely.
    ZOLK_Console::log("PlaudixClass::willNeverRate",
                      SHARE_DATA_ID + " " + WILL_NEVER_RATE + ": not 1; counts as no choice",
                      ZOLK_ConsoleMessageTypes::WARNING);
    return false;
}

// With no callback set, the result is dropped.
void PlaudixClass::answer(const std::string& result) {
    // A copy: the callback may start another prompt and replace itself.
    if (Callback callback = _callBack) callback(result);
}

void PlaudixClass::onDidRate(const platform::PackageEvent&) {
    track("onDidRate");
    answer(ZOLK_Plaudix::RATE_SUCCESS);
}

void PlaudixClass::onDeclinedToRate(const platform::PackageEvent&) {
    track("onDeclinedToRate");
    answer(ZOLK_Plaudix::RATE_DECLINED);
}

void PlaudixClass::onWillNeverRate(const platform::PackageEvent&) {
    track("onWillNeverRate");
    // Saved before the callback runs, so a callback that asks again through
    // showRatingsDialogIfDontRate is already stopped by the choice. The number 1 is exactly what
    // willNeverRate looks for.
    ZOLK_SharedData::saveData(SHARE_DATA_ID, WILL_NEVER_RATE, 1);
    answer(ZOLK_Plaudix::RATE_NEVER_ASK);
}

// Only tracked, like the displayed event below: the callback hears the player's choices, so a
// prompt that never appears brings it no answer.
void PlaudixClass::onRateNotDisplayed(const platform::PackageEvent&) { track("onRateNotDisplayed"); }

void PlaudixClass::onRateDisplayed(const platform::PackageEvent&) { track("onRateDisplayed"); }

} // namespace adapters
