#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_GenericCheckBox.hpp"
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "framework/system/messenger/ZOLK_MessageCallback.hpp"
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"
#include "game/gamePlay/mode/IStatePlaying.hpp"
#include "game/windowsTypes/WindowsInstructions.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Geometry.hpp"

#include <string>

namespace game {

// The screen of one level: the playing backdrop, the play mode of the run's mode, a pause button, a
// sound switch, the level's instructions (the mode paused behind them) and a pause window kept
// ready. The mode reports the level's end here, and the screen leads to level complete or game over.
class StatePlayingGame : public ZOLK_AbstractState, public IStatePlaying {
public:
    static inline const std::string BUTTON_PAUSE = "buttonPause";
    static inline const std::string BUTTON_SOUND = "buttonSound";
    static inline const std::string WINDOWS_ID_PAUSE = "windowsIdPause";

    StatePlayingGame(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    // The play mode of a mode id; null for an id out of range.
    static AbstractGamePlayModePtr makeMode(int mode, const std::shared_ptr<IStatePlaying>& host);

    void destroy() override;
    void finishLevel() override;
    void gameOver() override;
    void gotoMenu() override;
    // Pauses the level behind the pause window, unless the instructions are up.
    void setPause(const ZOLK_MessageCallback::Payload& message);

    const AbstractGamePlayModePtr& mode() const { return mode_; }

protected:
    void create() override;

private:
    void showWindowsInstructions();
    void instructionsCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    void pauseWindowCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    void pauseButtonCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    void soundCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button);
    // Both controls: a y too near the bottom moves up.
    static void placeControl(const platform::ClipPtr& clip, int x, int y);
    static double placedY(int y, double height);
    // Where banners may stand while this screen is up: the whole width under the board and the two
    // controls, down to the bottom of the screen.
    static platform::Rect bannerStrip();

    platform::ClipPtr background_;
    AbstractGamePlayModePtr mode_;
    platform::ClipPtr pauseClip_;
    std::shared_ptr<ZOLK_GenericButton> pauseButton_;
    platform::ClipPtr soundClip_;
    std::shared_ptr<ZOLK_GenericCheckBox> soundSwitch_;
    WindowsInstructionsPtr instructions_;
    std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> pauseWindow_;
    ZOLK_MessageCallback pauseCallback_;
    bool subscribed_ = false;
};

} // namespace game
