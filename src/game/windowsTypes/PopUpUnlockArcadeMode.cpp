/*
 * Offers two share buttons and, when a share is reported finished, unlocks Arcade. create builds
 * the buttons from the art, finishConstruction puts the dimming layer behind it, and
 * buttonsCallback turns a release on a button into a share request. The answer comes back later
 * through shareResult, which is static and holds the popup only weakly, so the unlock goes ahead
 * even when the popup has been destroyed in between.
 */
#include "game/windowsTypes/PopUpUnlockArcadeMode.hpp"

#include "framework/extensions/facebook/ZOLK_Facebook.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/sound/SoundBank.hpp"
#include "game/sound/SoundList.hpp"
#include "game/windowsTypes/WindowsType.hpp"
#include "platform/display/Event.hpp"

namespace game {

namespace {
std::string T(const char* key) { return ZOLK_Language::getInstance()->getTextByKey(key); }
} // namespace

PopUpUnlockArcadeMode::PopUpUnlockArcadeMode(const ZOLK_CreateKey& key)
    : ZOLK_SimpleWindow(key, WindowsType::UNLOCK_ARCADE_MODE, GetAssets::getInstance()->getPopUpUnlockMode()) {}

void PopUpUnlockArcadeMode::create() {
    ZOLK_SimpleWindow::create();
    buttonFacebook_ = makeButton(BUTTON_FACEBOOK);
    buttonTwitter_ = makeButton(BUTTON_TWITTER);
}

// Looks the button up by name in the art. A child that is missing or is no container gives null,
// so buttonFacebook() and buttonTwitter() can be null and destroy tests them.
ZOLK_GenericButtonPtr PopUpUnlockArcadeMode::makeButton(const std::string& name) {
    auto clip = std::dynamic_pointer_cast<platform::DisplayContainer>(_source->getChildByName(name));
    if (!clip) return nullptr;
    return ZOLK_Create<ZOLK_GenericButton>(name, clip, bindButton(&PopUpUnlockArcadeMode::buttonsCallback));
}

void PopUpUnlockArcadeMode::finishConstruction() {
    ZOLK_SimpleWindow::finishConstruction();
    auto screen = ZOLK_ScreenDevice::getInstance();
    const int w = screen->width(), h = screen->height();
    dimming_ = std::make_shared<platform::Shape>();
    dimming_->graphics().beginFill(0x000000, 0.5);
    // Centred on the popup's own origin: on a 640 by 960 screen it runs from (-320, -480) to (320,
    // 480), so it covers the screen only while the popup stands at the centre, unscaled.
    dimming_->graphics().drawRect(-w / 2.0, -h / 2.0, w, h);
    dimming_->graphics().endFill();
    // Index 0 puts it behind the art, so the buttons stay above it and keep their taps.
    addChildAt(dimming_, 0);
}

void PopUpUnlockArcadeMode::buttonsCallback(const std::string& type, const ZOLK_GenericButtonPtr& button) {
    // The press only plays the click; the share starts on release, so one tap asks once.
    if (type == platform::EventType::MOUSE_DOWN) {
        SoundBank::getInstance()->playEffect(SoundList::EFFECT_BUTTON_CLICK);
        return;
    }
    if (type != platform::EventType::MOUSE_UP || !button) return;
    // The callbacks carry a weak pointer so that a share still open does not keep the popup alive.
    std::weak_ptr<PopUpUnlockArcadeMode> self = std::static_pointer_cast<PopUpUnlockArcadeMode>(shared_from_this());
    auto analytics = ZOLK_Ganalytics::getInstance();
    if (button->id() == BUTTON_FACEBOOK) {
        analytics->trackEvent("uiEvents", "click", std::string("Button Facebook Unlock"));
        ZOLK_Facebook::getInstance()->facebookShareDialog(
            T(LangKeys::GENERIC_LABEL_SOCIAL), "", "", "", ManagerIAP::FACEBOOK_URL_LINK(),
            ManagerIAP::FACEBOOK_URL_IMAGE(),
            [self](const std::string& result) { shareResult(self, "Facebook", result); });
    } else if (button->id() == BUTTON_TWITTER) {
        analytics->trackEvent("uiEvents", "click", std::string("Button Twitter Unlock"));
        ZOLK_Facebook::getInstance()->twitterImage(
            T(LangKeys::GENERIC_LABEL_TWITTER), GetAssets::getInstance()->getBitmapBannerTessarix(),
            [self](const std::string& result) { shareResult(self, "Twitter", result); });
    }
}

void PopUpUnlockArcadeMode::shareResult(const std::weak_ptr<PopUpUnlockArcadeMode>& popup,
                                        const std::string& network, const std::string& result) {
    auto dialogs = ZOLK_Tervik::getInstance();
    if (result == ZOLK_Facebook::FB_DIALOG_FINISHED) {
        dialogs->showModalConfirmationDialog(T(LangKeys::GENERIC_LABEL_SOCIAL_THANKS),
                                             T(LangKeys::GENERIC_LABEL_ENJOY_NEW_LEVELS), T(LangKeys::GENERIC_BUTTON_OK));
        ZOLK_Ganalytics::getInstance()->trackEvent("Sharvo", network + " Unblock Post Succeed", std::string());
        ManagerIAP::getInstance()->unlockArcade();
        if (auto window = popup.lock()) window->hide();
    } else if (result == ZOLK_Facebook::FB_DIALOG_CANCELED || result == ZOLK_Facebook::FB_DIALOG_FAILED ||
               result == ZOLK_Facebook::FB_NOT_SUPPORT) {
        // The three unsuccessful ends share one apology and leave the popup up for another try. A
        // result that is none of the four named here does nothing.
        dialogs->showModalConfirmationDialog(T(LangKeys::GENERIC_LABEL_SORRY),
                                             T(LangKeys::GENERIC_LABEL_SOCIAL_PROBLEM_ERROR),
                                             T(LangKeys::GENERIC_BUTTON_OK));
    }
}

void PopUpUnlockArcadeMode::destroy() {
    ZOLK_SimpleWindow::destroy();
    // Taking addresses lets the loop reset the members themselves, not copies of the pointers.
    for (auto* button : {&buttonFacebook_, &buttonTwitter_}) {
        if (*button) (*button)->destroy();
        button->reset();
    }
}

} // namespace game
