#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_SimpleWindow.hpp"
#include "platform/display/Shape.hpp"

#include <memory>
#include <string>

namespace game {

// The offer to unlock Arcade: share the game on Facebook or Twitter, and a finished share unlocks the
// mode for good. A screen-sized dimming layer behind the art takes every tap that misses the popup's own
// buttons, so nothing under it reacts while it is shown. The close button hides it.
// Built hidden with ZOLK_Create<PopUpUnlockArcadeMode>(); the owner shows, places and destroys it.
class PopUpUnlockArcadeMode : public ZOLK_SimpleWindow {
public:
    static inline const std::string BUTTON_FACEBOOK = "btnFacebook";
    static inline const std::string BUTTON_TWITTER = "btnTwitter";

    explicit PopUpUnlockArcadeMode(const ZOLK_CreateKey& key);

    // Hides the popup and destroys its share buttons and the base's controls.
    void destroy() override;

    const ZOLK_GenericButtonPtr& buttonFacebook() const { return buttonFacebook_; }
    const ZOLK_GenericButtonPtr& buttonTwitter() const { return buttonTwitter_; }
    const platform::ShapePtr& dimmingLayer() const { return dimming_; }

    // What a share started from the popup ends with, for the network "Facebook" or "Twitter". It may
    // come after the popup is gone: the dialog and the unlock do not need it, only the hiding does.
    static void shareResult(const std::weak_ptr<PopUpUnlockArcadeMode>& popup, const std::string& network,
                            const std::string& result);

protected:
    void create() override;
    void finishConstruction() override;

private:
    void buttonsCallback(const std::string& type, const ZOLK_GenericButtonPtr& button);
    ZOLK_GenericButtonPtr makeButton(const std::string& name);

    ZOLK_GenericButtonPtr buttonFacebook_;
    ZOLK_GenericButtonPtr buttonTwitter_;
    platform::ShapePtr dimming_;
};

using PopUpUnlockArcadeModePtr = std::shared_ptr<PopUpUnlockArcadeMode>;

} // namespace game
