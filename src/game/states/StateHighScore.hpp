#pragma once
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "game/resources/DataResources.hpp"
#include "platform/text/TextField.hpp"

#include <string>

namespace game {

// The top-10 table of one mode, stepped through the eight modes with the arrows (no wrap-around),
// in a panel over the menu backdrop. The mode shown lives for the run: the screen opens on the mode
// shown or played last.
class StateHighScore : public ZOLK_AbstractState {
public:
    static inline const std::string WINDOWS_ID_HIGHSCORES = "windowsIdHighScores";
    static inline const std::string TF_TEXT = "tf";
    static inline const std::string TF_MODE = "tfMode";

    StateHighScore(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    static int modeSelected();
    static void modeSelected(int mode);

    void destroy() override;
    void windowsAboutCallBack(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    // Fills the rows and the mode label from the table of the mode selected.
    void refreshTextfieldsTable();
    // The prefix and the index in two digits at least: ("tf", 3) gives "tf03", ("tf", 12) "tf12".
    static std::string getElementName(const std::string& prefix, int index);

protected:
    void create() override;

private:
    DataResources background_;
    DataResources panel_;
    std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> window_;
    platform::TextFieldPtr modeField_;
};

} // namespace game
