#pragma once
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "game/resources/DataResources.hpp"
#include "platform/text/TextField.hpp"

#include <string>

namespace game {

// The instructions: seven pages, stepped with the previous and next arrows (no wrap-around), in a
// panel over the menu backdrop. Every visit opens on the first page.
class StateInstructions : public ZOLK_AbstractState {
public:
    static inline const std::string WINDOWS_ID_ABOUT = "windowsIdAbout";
    static inline const std::string TF_TITLE = "tfTitle";
    static constexpr int MAX_PAGES = 7;

    StateInstructions(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;
    void windowsAboutCallBack(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    // Shows the current page.
    void refreshTexts();
    int page() const { return page_; }

protected:
    void create() override;

private:
    DataResources background_;
    std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> window_;
    platform::TextFieldPtr pageField_;
    int page_ = 0;
};

} // namespace game
