#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_SimpleWindow.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "game/resources/DataResources.hpp"
#include "game/windowsTypes/PopUpUnlockArcadeMode.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The mode choice: the eight modes in two columns over the menu backdrop and a back button to the main
// menu. Classic starts at once through the interstitial gate; the other modes lead to the level choice.
// Arcade stays locked behind the unlock popup until a share (always open on iOS). Each button's
// picture is named after its id, so scripts find it.
class StateChooseModePlay : public ZOLK_AbstractState {
public:
    static inline const std::string BUTTON_CLASSIC = "buttonClassic";
    static inline const std::string BUTTON_PUZZLE = "buttonPuzzle";
    static inline const std::string BUTTON_ACTION = "buttonAction";
    static inline const std::string BUTTON_ACTION_PLUS = "buttonActionPlus";
    static inline const std::string BUTTON_QUEST = "buttonQuest";
    static inline const std::string BUTTON_CHAOS = "buttonChaos";
    static inline const std::string BUTTON_LINE_UP = "buttonLineUp";
    static inline const std::string BUTTON_ARCADE = "buttonArcade";
    static inline const std::string BUTTON_BACK = "buttonBack";

    StateChooseModePlay(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;

    // For tests and scripts: the eight mode buttons in the order they are made, the back button and
    // the popup.
    const std::vector<ZOLK_GenericButtonPtr>& modeButtons() const { return buttons_; }
    const ZOLK_GenericButtonPtr& backButton() const { return buttonBack_; }
    const PopUpUnlockArcadeModePtr& popUp() const { return popUp_; }

protected:
    void create() override;

private:
    void buttonsCallback(const std::string& type, const ZOLK_GenericButtonPtr& button);
    void request(const ZOLK_StateClass& next);

    DataResources dataResources_;
    ZOLK_SimpleWindowPtr window_;
    std::vector<ZOLK_GenericButtonPtr> buttons_;
    ZOLK_GenericButtonPtr buttonBack_;
    PopUpUnlockArcadeModePtr popUp_;
};

} // namespace game
