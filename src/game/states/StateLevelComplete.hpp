#pragma once
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "platform/display/DisplayContainer.hpp"

#include <string>

namespace game {

// After a won level: the run moves on to the next level, the mode's unlock is saved and Next leads
// through the interstitial gate to play; after the mode's last level it congratulates and leads to
// the main menu. The board as it stood at the end stays behind the window.
class StateLevelComplete : public ZOLK_AbstractState {
public:
    static inline const std::string WINDOWS_ID_LEVEL_COMPLETE = "windowsIdLevelComplete";

    StateLevelComplete(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;
    void windowCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    bool endGame() const { return endGame_; }

protected:
    void create() override;

private:
    platform::DisplayContainerPtr background_;
    std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> window_;
    bool endGame_ = false;
};

} // namespace game
