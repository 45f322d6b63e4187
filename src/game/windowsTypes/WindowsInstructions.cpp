/*
 * Builds the goal window of a level from two sources: the current mode in SettingsGamePlay and the
 * numbers in the DataLevel. The constructor puts a container on the stage's foreground layer and
 * gives the base window its title from getModeText; finishConstruction then fills the container
 * with the backdrop and, in two modes, with goals per colour. The window and its foreground are
 * separate on the stage, so hide and destroy must each deal with both.
 */
#include "game/windowsTypes/WindowsInstructions.hpp"

#include "framework/media/ZOLK_Language.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/utils/Utils.hpp"

#include <algorithm>
#include <vector>

namespace game {

namespace {

std::string T(const char* key) { return ZOLK_Language::getInstance()->getTextByKey(key); }

// LINES starts the goal on the title's fourth line; BREAK leaves one empty line between its parts.
const std::string LINES = "<br><br><br>";
const std::string BREAK = "<br><br>";

// The result is the base's constructor argument, so this runs before any member exists and works
// from the raw pointer. Without level data the title is made from a default DataLevel.
ZOLK_GenericWindowParams windowParams(ZOLK_ButtonCallback callback, const DataLevel* dataLevel) {
    DataLevel none;
    const int mode = SettingsGamePlay::getInstance()->currentModeGame();
    return ZOLK_GenericWindowParams(WindowsInstructions::WINDOWS_ID_INSTRUCTIONS,
                                    WindowsInstructions::getModeText(mode, dataLevel ? *dataLevel : none),
                                    GetAssets::getInstance()->getAssetWindowInstructionsPlaying(), std::nullopt,
                                    std::vector<std::string>{T(LangKeys::GENERIC_BUTTON_PLAY)}, nullptr,
                                    std::move(callback));
}

} // namespace

WindowsInstructions::Foreground WindowsInstructions::newForeground() {
    auto container = std::make_shared<platform::DisplayContainer>();
    ZOLK_Stage::getInstance()->addElement(container, ZOLK_StageLayerTypes::FOREGROUND, false);
    return {container};
}

WindowsInstructions::WindowsInstructions(const ZOLK_CreateKey& key, ZOLK_ButtonCallback callback,
                                         std::shared_ptr<DataLevel> dataLevel)
    : WindowsInstructions(key, std::move(callback), std::move(dataLevel), newForeground()) {}

// Bases are initialised before members, so the title is made from dataLevel.get() while the
// parameter still holds the record; only afterwards is it moved into _dataLevel.
WindowsInstructions::WindowsInstructions(const ZOLK_CreateKey& key, ZOLK_ButtonCallback callback,
                                         std::shared_ptr<DataLevel> dataLevel, Foreground foreground)
    : ZOLK_GenericWindow(key, windowParams(std::move(callback), dataLevel.get())),
      _containerForeground(std::move(foreground.container)), _dataLevel(std::move(dataLevel)) {
    // From here on _dataLevel is not null, and the methods below use it without a test.
    if (!_dataLevel) {
        ZOLK_Console::log("WindowsInstructions::WindowsInstructions", "The level data is null",
                          ZOLK_ConsoleMessageTypes::ERROR);
        _dataLevel = std::make_shared<DataLevel>();
    }
}

std::string WindowsInstructions::getModeText(int mode, const DataLevel& d) {
    auto destroy = [&d] { return T(LangKeys::INSTR_DESTROY) + " " + std::to_string(d.cantBallsToDestroy); };
    switch (mode) {
        case TypeGameModes::CLASSIC:
            return LINES + T(LangKeys::INSTR_DESTROY_ALL_CUBES);
        case TypeGameModes::PUZZLE:
            return LINES + destroy() + BREAK + T(LangKeys::INSTR_CUBES) + "!";
        // timeDownGameOver is divided by 1000 for display: 90000 is shown as 90.
        case TypeGameModes::ACTION:
            return LINES + destroy() + " " + T(LangKeys::INSTR_CUBES) + BREAK + T(LangKeys::INSTR_IN) + " " +
                   std::to_string(d.timeDownGameOver / 1000) + " " + T(LangKeys::INSTR_SECONDS) + "!";
        case TypeGameModes::QUEST:
            return LINES + destroy() + " " + T(LangKeys::INSTR_CUBES) + BREAK + T(LangKeys::INSTR_IN) + " " +
                   std::to_string(d.cantMoves) + " " + T(LangKeys::INSTR_MOVES) + "!";
        case TypeGameModes::LINE_UP:
            return LINES + destroy() + " " + T(LangKeys::INSTR_CUBES) + "!" + BREAK + T(LangKeys::INSTR_LOOSE_REACH_TOP);
        case TypeGameModes::ARCADE:
            return LINES + T(LangKeys::INSTR_ARCADE_MODE);
        case TypeGameModes::ACTION_PLUS:
        case TypeGameModes::CHAOS:
            // A blank title keeps the art's own; the goal per colour goes on the foreground.
            return " ";
        default:
            // An unknown mode still gets a window with backdrop and Play button, but no goal.
            ZOLK_Console::log("WindowsInstructions::getModeText", "Unknown mode " + std::to_string(mode),
                              ZOLK_ConsoleMessageTypes::WARNING);
            return " ";
    }
}

void WindowsInstructions::finishConstruction() {
    ZOLK_GenericWindow::finishConstruction();
    // Added first so that the texts and cubes added later lie on top of it.
    _containerForeground->addChild(GetAssets::getInstance()->getAssetBgInstructionsPlaying());
    const int board = ScreenReferences::PLYING_WIDTH_BG_PLAYING;
    const int mode = SettingsGamePlay::getInstance()->currentModeGame();
    // getModeText returns a blank title for these two modes, so this is where their goal appears;
    // the two lists of modes must agree. The last line sits lower in Action Plus: with a board of
    // 600 it is at 360, against 330 for Chaos.
    if (mode == TypeGameModes::ACTION_PLUS)
        addColourGoals(T(LangKeys::INSTR_IN) + " " + std::to_string(_dataLevel->timeDownGameOver / 1000) + " " +
                           T(LangKeys::INSTR_SECONDS) + "!",
                       0.6 * board);
    else if (mode == TypeGameModes::CHAOS)
        addColourGoals(T(LangKeys::INSTR_LOOSE_REACH_TOP), 0.55 * board);
}

void WindowsInstructions::addColourGoals(const std::string& lastLine, double lastLineY) {
    auto assets = GetAssets::getInstance();
    const int w = ScreenReferences::getWidth();
    const int board = ScreenReferences::PLYING_WIDTH_BG_PLAYING;
    const int font = ScreenReferences::FONT_SIZE_PLAYING;
    const int centreX = static_cast<int>(w / 2.0);
    Utils::addTextField(assets->getAssetTextField(), _containerForeground, T(LangKeys::INSTR_DESTROY), font, centreX,
                        static_cast<int>(0.15 * board));
    Utils::addTextField(assets->getAssetTextField(), _containerForeground, lastLine, font, centreX,
                        static_cast<int>(lastLineY));

    const int palette = static_cast<int>(TypeAnimations::ColorsAnimations.size());
    int colours = _dataLevel->cantColors;
    // The colour number indexes ColorsAnimations below, so it must not pass the palette's size.
    // With 0 left, the two lines are drawn and no cube.
    if (colours > palette || colours < 0) {
        ZOLK_Console::log("WindowsInstructions::addColourGoals",
                          "The level has " + std::to_string(colours) + " colours, " + std::to_string(palette) +
                              " at most are shown",
                          ZOLK_ConsoleMessageTypes::WARNING);
        colours = std::clamp(colours, 0, palette);
    }
    const int step = static_cast<int>(1.5 * ScreenReferences::PLYING_WIDTH_SLOT);
    // Centres the row: for w = 640, a step of 60 and 4 colours it starts at 320 - 90 = 230, and
    // the cubes stand at 230, 290, 350 and 410.
    const int x0 = static_cast<int>(w / 2.0 - (colours - 1) * step / 2.0);
    const std::string count = std::to_string(_dataLevel->cantMatchColorBalls);
    for (int c = 0; c < colours; ++c) {
        const int x = x0 + c * step;
        // A colour without a picture leaves a gap in the row but still gets its count.
        if (auto cube = assets->getBrickGeneral(TypeAnimations::ColorsAnimations[std::size_t(c)])) {
            cube->setScaleX(ScreenReferences::PLYING_CUBES_SHAPES_SCALE);
            cube->setScaleY(ScreenReferences::PLYING_CUBES_SHAPES_SCALE);
            cube->setPosition(x, 0.3 * board);
            _containerForeground->addChild(cube);
        }
        Utils::addTextField(assets->getAssetTextField(), _containerForeground, count, static_cast<int>(0.8 * font), x,
                            static_cast<int>(0.3 * board + step));
    }
}

// The foreground hangs on the stage's layer, not inside the window, so it has to be hidden
// separately. It stays on the layer, unseen, until destroy.
void WindowsInstructions::hide() {
    ZOLK_GenericWindow::hide();
    if (_containerForeground) _containerForeground->setVisible(false);
}

void WindowsInstructions::destroy() {
    // Matches the addElement in newForeground; without it the container would stay on the layer
    // after the window is gone.
    if (_containerForeground)
        ZOLK_Stage::getInstance()->removeElement(_containerForeground, ZOLK_StageLayerTypes::FOREGROUND);
    ZOLK_GenericWindow::destroy();
}

} // namespace game
