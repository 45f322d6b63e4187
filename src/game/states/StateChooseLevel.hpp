#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_SimpleWindow.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "game/resources/DataResources.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The level choice of the run record's mode: a grid of the 40 levels over the menu backdrop, open up
// to the mode's highest unlocked level, and a back button to the mode choice. A chosen level starts
// through the interstitial gate. Each button's picture is named after its id ("0" to "39", "buttonBack").
class StateChooseLevel : public ZOLK_AbstractState {
public:
    static inline const std::string BUTTON_BACK = "buttonBack";

    StateChooseLevel(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;

    // For tests and scripts: the level buttons in index order, and the back button.
    const std::vector<ZOLK_GenericButtonPtr>& levelButtons() const { return buttons_; }
    const ZOLK_GenericButtonPtr& backButton() const { return buttonBack_; }

protected:
    void create() override;

private:
    void buttonsCallback(const std::string& type, const ZOLK_GenericButtonPtr& button);
    void request(const ZOLK_StateClass& next);

    DataResources dataResources_;
    ZOLK_SimpleWindowPtr window_;
    std::vector<ZOLK_GenericButtonPtr> buttons_;
    ZOLK_GenericButtonPtr buttonBack_;
};

} // namespace game
