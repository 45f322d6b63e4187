#pragma once
#include "framework/display/ui/ZOLK_GenericInputTextField.hpp"
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "platform/display/DisplayContainer.hpp"
#include "platform/text/TextField.hpp"

#include <string>

namespace game {

// Name entry after a game over whose score enters the mode's table: the name typed (at most 15
// characters) is saved with the score once, by Enter or Ok, and the high-score screen opens on the
// mode.
class StateEnterScore : public ZOLK_AbstractState {
public:
    static inline const std::string WINDOWS_ID_GAME_OVER = "windowsIdGameOver";
    static inline const std::string TF_ENTER_TEXT = "tfEnterText";
    static inline const std::string ID_USER_NAME = "username";
    static constexpr int MAX_CHARS = 15;

    StateEnterScore(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;
    void windowCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    void inputCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericInputTextField>& field);

protected:
    void create() override;

private:
    void endEntry();
    void keepKeyboard();

    platform::DisplayContainerPtr background_;
    std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> window_;
    platform::TextFieldPtr nameField_;
    std::shared_ptr<ZOLK_GenericInputTextField> input_;
    bool entryDone_ = false;
};

} // namespace game
