/*
 * Runs one level of a cube-clearing board from set-up to teardown. Pointer and key input only move
 * the cursor and raise a flag; the board itself changes in update, which spends that flag. Each
 * frame takes the tap, the cube movement, the closing of columns, the due row, the mode's hook and
 * the end tests in that order, and the first ending found goes to the host once. Frames do nothing
 * until createLevel has loaded the level's data. A pause stops the frames and is later taken out
 * of the play time.
 */
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_FrameBitmapData.hpp"
#include "framework/display/sprite/ZOLK_SpriteTools.hpp"
#include "framework/gameplay/CursorInMatrix.hpp"
#include "framework/matchLibrary/ZOLK_BallDirections.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/input/ZOLK_InputKeyboard.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "framework/system/input/ZOLK_KeyCodes.hpp"
#include "game/gameCenter/GameCenterController.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/mode/StatesPlaying.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/gamePlay/explosions/ManagerExplosions.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/sound/SoundBank.hpp"
#include "game/sound/SoundList.hpp"
#include "game/utils/Utils.hpp"
#include "platform/system/Clock.hpp"

#include <algorithm>
#include <string>

namespace game {

using SR = ScreenReferences;

AbstractGamePlayMode::AbstractGamePlayMode(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying)
    : ZOLK_MatrixManager(key), _statePlaying(statePlaying) {
    // A null host is only logged; the mode still runs, and reportEnd then finds no host to tell.
    if (!statePlaying)
        ZOLK_Console::log("AbstractGamePlayMode::AbstractGamePlayMode", "The playing state is null",
                          ZOLK_ConsoleMessageTypes::ERROR);
}

AbstractGamePlayMode::~AbstractGamePlayMode() = default;

std::shared_ptr<AbstractGamePlayMode> AbstractGamePlayMode::selfMode() {
    // shared_from_this needs a shared pointer that already owns the object, so this cannot be used
    // in the constructor.
    return std::static_pointer_cast<AbstractGamePlayMode>(shared_from_this());
}

void AbstractGamePlayMode::finishConstruction() {
    ZOLK_MatrixManager::finishConstruction();
    auto self = selfMode();
    // These lists take a shared pointer to the mode, which is why joining them waits for this
    // second construction step.
    ZOLK_AbstractGameLoop::suscribeElement(self);
    ZOLK_InputMouse::getInstance()->suscribeStage(self);
    ZOLK_InputKeyboard::getInstance()->suscribe(self);
    // Lets destroy leave the lists only if they were joined.
    subscribed_ = true;
}

// The level gives its offset in whole slots: an offset of 2 moves the board by two slot widths.
// Without a level the offset is 0.
int AbstractGamePlayMode::offsetX() const { return _dataLevel ? _dataLevel->offsetXMatrix * SR::PLYING_WIDTH_SLOT : 0; }
int AbstractGamePlayMode::offsetY() const { return _dataLevel ? _dataLevel->offsetYMatrix * SR::PLYING_HEIGHT_SLOT : 0; }

// ---------------------------------------------------------------------------------------------
// Level set-up

void AbstractGamePlayMode::createLevel(int level) {
    static constexpr const char* origin = "AbstractGamePlayMode::createLevel";
    auto stage = ZOLK_Stage::getInstance();
    // Made before either init hook runs, because the HUD helpers add their texts and icons to it.
    _containerAssetsMode = std::make_shared<platform::Sprite>();
    stage->addElement(_containerAssetsMode, ZOLK_StageLayerTypes::INTERFACE);

    // Runs before the match sizes, the level manager and the level data are fetched, so a hook
    // here cannot rely on this level's _dataLevel; work that needs it belongs in callInitLevel_2.
    callInitLevel_1();

    // consumeTap reads cantMatch back for the score, so it has to be set before the first tap.
    cantMatch(getCantMatch());
    cantMatchDiagonal(getCantMatchDiagonal());

    _levelManager = getLevelManager();
    if (!_levelManager) {
        ZOLK_Console::log(origin, "The mode has no level manager", ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    SettingsGamePlay::getInstance()->totalLevels(_levelManager->getCantLevels());
    _dataLevel = _levelManager->getDataLevel(level);
    if (!_dataLevel) {
        ZOLK_Console::log(origin, "The level manager has no level " + std::to_string(level),
                          ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    const DataLevel& data = *_dataLevel;

    // The board itself is moved by the level's offset, so what is added to it as a child moves
    // along.
    setPosition(SR::PLYING_INIT_GRIDX + offsetX(), SR::PLYING_INIT_GRIDY + offsetY());
    createMatrix(data.maxy, data.maxx);
    // The cube reads the grid's size when it is made.
    _tempBall = ZOLK_Create<Ball>(std::static_pointer_cast<ZOLK_MatrixManager>(selfMode()), SR::PLYING_WIDTH_SLOT,
                                  SR::PLYING_HEIGHT_SLOT, data.cantColors, 1, 1, data.velx, data.vely);
    createBufferBalls(_tempBall, CANT_BALLS_BUFFER);
    onFillMatrix();

    _flagMouseDown = false;
    _tryAddRowToMatrix = false;

    // The cursor gets the grid origin without the level's offset; mouseDownStage takes the offset
    // off a press to match.
    _cursorInMatrix = ZOLK_Create<CursorInMatrix>(GetAssets::getInstance()->getAssetStar(), _matrix, data.initCursorX,
                                                  data.initCursorY, SR::PLYING_WIDTH_SLOT, SR::PLYING_HEIGHT_SLOT,
                                                  SR::PLYING_INIT_GRIDX, SR::PLYING_INIT_GRIDY);
    addChild(_cursorInMatrix);
    // Hidden until a handled key is pressed.
    _cursorInMatrix->setVisible(false);

    _managerExplosions = std::make_shared<ManagerExplosions>();

    _tfScore = Utils::addTextField(GetAssets::getInstance()->getAssetTextFieldLeft(), _containerAssetsMode, "0",
                                   SR::FONT_SIZE_PLAYING, SR::PLYING_TXT_SCORE_X,
                                   int(SR::PLYING_DOTS_Y + SR::PLYING_DOTS_DELTAY * 0.5));
    // The score carries on from the run record, where reportEnd stores it at the end of a level.
    // The text field has to exist by now for the number to show.
    score(SettingsGamePlay::getInstance()->currentScore());

    // The clock is set before callInitLevel_2, since a mode may show the time left there and that
    // is worked out from these three values.
    _timeLimit = data.timeDownGameOver;
    _timeStart = platform::Clock::getTimer();
    _timePause = 0;

    callInitLevel_2();

    // With no interval the bar stays null and no row is ever due, hence the null tests on
    // _addRowBar elsewhere.
    if (data.cantTempAddRow > 0) setUpAddRow();
}

void AbstractGamePlayMode::onFillMatrix() {
    if (_dataLevel) fillMatrixFromDown(_dataLevel->cantFill, 1000);
}

void AbstractGamePlayMode::setUpAddRow() {
    _mcAddRow = GetAssets::getInstance()->getAssetAddRow();
    // The mode owns the bar, so a strong pointer in the bar's callback would keep both alive for
    // good. The callback only raises a flag, and the push itself happens in update.
    std::weak_ptr<AbstractGamePlayMode> weak = selfMode();
    _addRowBar = ZOLK_Create<ZOLK_ProgressTimeBar>(_mcAddRow, 0, [weak] {
        if (auto mode = weak.lock()) mode->_tryAddRowToMatrix = true;
    });
    if (_mcAddRow) {
        ZOLK_Stage::getInstance()->addElement(_mcAddRow, ZOLK_StageLayerTypes::INTERFACE);
        _mcAddRow->setPosition(SR::PLYING_ADD_ROWX, SR::PLYING_ADD_ROWY);
    }
    _addRowBar->start(_dataLevel->cantTempAddRow);
    // The waiting row is created at row index _maxy and kept for the whole level: addRowToMatrix
    // pushes from it and recolours it each time.
    _vectorOfAddRowBalls = getRowOfNewBalls(_tempBall, _maxy);
    // Above the cubes and the cursor.
    for (auto& ball : _vectorOfAddRowBalls) addChild(ball);
}

// ---------------------------------------------------------------------------------------------
// Score

int AbstractGamePlayMode::score() const { return _score.read("AbstractGamePlayMode::score"); }

void AbstractGamePlayMode::score(int value) {
    _score.write(value);
    if (_tfScore) Utils::setTextInTextField(_tfScore, std::to_string(value));
}

// ---------------------------------------------------------------------------------------------
// Input

void AbstractGamePlayMode::mouseDownStage(platform::Point point) {
    // Input is joined at construction, so a press can arrive before createLevel has made the
    // cursor.
    if (!_cursorInMatrix) return;
    const double px = point.x - offsetX();
    const double py = point.y - offsetY();
    // A press that the cursor does not accept leaves no tap pending. An accepted one hides the
    // cursor, which is shown for keyboard play only.
    if (_cursorInMatrix->setGridXYFromPlotXY(int(px), int(py))) {
        _cursorInMatrix->setVisible(false);
        _flagMouseDown = true;
    }
}

void AbstractGamePlayMode::onKeyDown(int keyCode) {
    if (!_cursorInMatrix) return;
    switch (keyCode) {
    case int(ZOLK_KeyCodes::KEY_LEFT): _cursorInMatrix->keyPressedLeft(); break;
    case int(ZOLK_KeyCodes::KEY_RIGHT): _cursorInMatrix->keyPressedRight(); break;
    case int(ZOLK_KeyCodes::KEY_UP): _cursorInMatrix->keyPressedUp(); break;
    case int(ZOLK_KeyCodes::KEY_DOWN): _cursorInMatrix->keyPressedDown(); break;
    // Space taps the cell where the cursor already stands; the arrows only move it.
    case int(ZOLK_KeyCodes::KEY_SPACE): _flagMouseDown = true; break;
    // Leaves before the cursor is shown, so unrelated keys do not make it appear.
    default: return;
    }
    _cursorInMatrix->setVisible(true);
}

// ---------------------------------------------------------------------------------------------
// Pause and play time

void AbstractGamePlayMode::pause(bool value) {
    // A repeated value must not get through. Paused at 10000, paused again at 12000 and resumed at
    // 15000, the mode would count 3000 ms of pause instead of 5000.
    if (value == _pause) return;
    _pause = value;
    // Drops a tap still pending, so it is not played on the first frame after the pause.
    _flagMouseDown = false;
    if (value) {
        _timeInitPause = platform::Clock::getTimer();
        if (_addRowBar) _addRowBar->setPauseOn();
        pauseMusic();
    } else {
        _timePause += platform::Clock::getTimer() - _timeInitPause;
        if (_addRowBar) _addRowBar->setPauseOff();
        resumeMusic();
    }
}

std::int64_t AbstractGamePlayMode::playTime() const {
    // During a pause the clock is read as of its start, because that pause is not yet in
    // _timePause. With a start at 1000 and a pause from 5000 to 8000, the result stays 4000 during
    // the pause and is 10000 - 1000 - 3000 = 6000 at clock 10000.
    const std::int64_t now = _pause ? _timeInitPause : platform::Clock::getTimer();
    return now - _timeStart - _timePause;
}

// ---------------------------------------------------------------------------------------------
// One frame

void AbstractGamePlayMode::update() {
    if (_pause || ended_ || destroyed_ || !_dataLevel) return;
    // The tap comes first, so its removals are already on the board when the cubes are moved and
    // the end is tested in this same frame.
    if (_flagMouseDown) consumeTap();
    _stateLoop = StatesPlaying::NORMAL;
    updateAllBallsFromMatrix();
    // Columns close only on a settled board, so a column is not judged empty while cubes are still
    // on their way.
    if (canMoveHorizontal() && !checkIfThereIsAnyBallMoving()) closeColumns();
    if (_tryAddRowToMatrix) addRowToMatrix();
    callUpdate();
    // Finishing is tested first and wins if both endings hold. isGameOver is then not called, so a
    // mode that redraws its clock there skips that on the winning frame.
    if (hasLevelFinished()) {
        playSoundEndLevel();
        _stateLoop = StatesPlaying::FINISH_LEVEL;
    } else if (isGameOver()) {
        _stateLoop = StatesPlaying::GAME_OVER;
    }
    // Kept as the last step, because the host may take the mode down inside this call.
    if (_stateLoop != StatesPlaying::NORMAL) reportEnd(_stateLoop);
}

void AbstractGamePlayMode::consumeTap() {
    // Cleared before canClick is asked: a tap refused while cubes move is lost, not saved for
    // later.
    _flagMouseDown = false;
    if (!canClick()) return;
    // The matrix is addressed by row first, then column.
    auto ball = _matrix ? _matrix->ballPtrAt(_cursorInMatrix->gridy(), _cursorInMatrix->gridx()) : nullptr;
    if (!ball) return;
    _stopBall = ball;
    // Read before the removal, since it is reported after the cubes have been destroyed.
    const int colour = ball->getColor();
    auto group = getMatchBallsFreeMode(_matrix, ball->gridy(), ball->gridx(), colour);
    cleanStructBalls(group);
    const int n = int(group.ballsFree.size());
    auto settings = SettingsGamePlay::getInstance();
    if (n > 0) {
        // The mode's hook and the explosions work from the list of removed cubes, so the removal
        // comes first and its result is passed on.
        Balls removed = destroyBalls(group);
        playSoundBlock();
        callDestroyVectorOfBalls(removed);
        _managerExplosions->addBrickFromStruct(&removed, offsetX(), offsetY());
        if (canAddNewBrickonExplode())
            addNewBallsFromTopOnGridXFromVectorOfBalls(removed, _dataLevel->limitYInit, _dataLevel->limitYFin);
        // Each cube is worth 10 points plus one for every cube above the minimum group. With a
        // minimum of 2, a group of 2 gives 10 * 2 = 20 and a group of 5 gives 13 * 5 = 65.
        score(score() + (POINT_PER_CRAHING_BALL + n - cantMatch()) * n);
        // Sent after the score is updated, so the total includes this group.
        GameCenterController::getInstance()->destroyCubes(n, colour, settings->currentLevel(),
                                                          settings->currentModeGame(), score());
    } else if (canDestroyOneBall()) {
        // A lone cube goes only if the mode allows it, and adds no points here. The first hook
        // marks that the single removal is being used, the second names the cube.
        callDestroyOneBall();
        callDestroyBall(ball);
        _managerExplosions->addBrick(int(ball->x()), int(ball->y()), offsetX(), offsetY());
        if (canAddNewBrickonExplode())
            addNewBallFromTopOnGridX(ball->gridx(), _dataLevel->limitYInit, _dataLevel->limitYFin);
        // Destroyed last, because the explosion and the refill above still read its position and
        // column.
        destroyUnicBall(ball);
        GameCenterController::getInstance()->destroyCubes(1, colour, settings->currentLevel(),
                                                          settings->currentModeGame(), score());
    }
}

void AbstractGamePlayMode::closeColumns() {
    const int gap = getEmptyMiddleColumn();
    // One gap is handled per call; another one waits for a later frame in which the board has
    // settled again. Halving by 2.0 keeps the fraction for an odd width: with 15 slots the border
    // would be 7.5, so gap 7 closes rightwards and gap 8 leftwards.
    if (gap == -1) return;
    // Gaps left of the centre close by moving the left part rightwards, the others the right part leftwards.
    if (gap < SR::PLYING_MAX_SLOTSX / 2.0)
        shiftBallsRight(gap, 5);
    else
        shiftBallsLeft(gap, 5);
}

void AbstractGamePlayMode::addRowToMatrix() {
    // The due row waits while anything moves; the next interval starts only with the push.
    if (checkIfThereIsAnyBallMoving()) return;
    // The interval is started again before the push, and only when the push really takes place.
    if (_addRowBar) _addRowBar->start(_dataLevel->cantTempAddRow);
    addRowFromLastLine(_vectorOfAddRowBalls);
    // The same cubes stand for the next row, so they are recoloured once this one has gone in.
    for (auto& ball : _vectorOfAddRowBalls) ball->changeColor();
    _tryAddRowToMatrix = false;
}

void AbstractGamePlayMode::reportEnd(int result) {
    // Set before the host is called, so update cannot report a second ending.
    ended_ = true;
    // Score and picture are stored before the host is told, so it finds both ready and a window it
    // opens is not in the picture.
    SettingsGamePlay::getInstance()->currentScore(score());
    saveImage();
    // The host is held weakly and may have gone before the mode; the run record is filled in
    // either case.
    auto host = _statePlaying.lock();
    if (!host) {
        ZOLK_Console::log("AbstractGamePlayMode::update", "The playing state is gone; the end of the level is not reported",
                          ZOLK_ConsoleMessageTypes::ERROR);
        return;
    }
    if (result == StatesPlaying::FINISH_LEVEL)
        host->finishLevel();
    else
        host->gameOver();
}

void AbstractGamePlayMode::saveImage() {
    auto main = ZOLK_Stage::getInstance()->stage();
    auto bitmap = ZOLK_SpriteTools::getBitmapFromDisplayObject(main);
    SettingsGamePlay::getInstance()->image(std::make_shared<ZOLK_FrameBitmapData>(bitmap, platform::Point{0, 0}));
}

// ---------------------------------------------------------------------------------------------
// HUD

std::string AbstractGamePlayMode::hudText(const char* key, std::int64_t n) {
    return ZOLK_Language::getInstance()->getTextByKey(key) + " " + std::to_string(n);
}

platform::TextFieldPtr AbstractGamePlayMode::showTextFieldAt(const std::string& text, int x, int y) {
    return Utils::addTextField(GetAssets::getInstance()->getAssetTextFieldLeft(), _containerAssetsMode, text,
                               SR::FONT_SIZE_PLAYING, x, y);
}

void AbstractGamePlayMode::showTextFieldLeft(const std::string& text, int x, int y) { _tfLeft = showTextFieldAt(text, x, y); }

void AbstractGamePlayMode::showTextFieldRight(const std::string& text, int x, int y) {
    _tfRight = showTextFieldAt(text, x, y);
}

void AbstractGamePlayMode::showCubesShape() {
    if (!_dataLevel) return;
    auto assets = GetAssets::getInstance();
    // The level may ask for more colours than there are animations; the smaller number keeps the
    // index inside the list.
    const int colours = std::min<int>(_dataLevel->cantColors, int(TypeAnimations::ColorsAnimations.size()));
    for (int i = 0; i < colours; ++i) {
        auto icon = assets->getBrickGeneral(TypeAnimations::ColorsAnimations[std::size_t(i)]);
        if (!icon) continue;
        icon->setScale(SR::PLYING_CUBES_SHAPES_SCALE);
        // Icons run leftwards from the right edge: colour 0 is one step in, colour 1 two steps,
        // each shifted by half the icon's width.
        const int x = int(SR::getWidth() - SR::PLYING_CUBES_SHAPES_DELTAX * (i + 1) + icon->width() / 2);
        icon->setPosition(x, SR::PLYING_CUBES_SHAPES_Y);
        _containerAssetsMode->addChild(icon);
        _mcCubesShape.push_back(icon);
        // countByColour pairs text i with counter i, so the texts have to be added in colour
        // order.
        _tfCubes.push_back(Utils::addTextField(assets->getAssetTextField(), _containerAssetsMode,
                                               std::to_string(_dataLevel->cantMatchColorBalls),
                                               int(SR::FONT_SIZE_PLAYING * 0.8), x,
                                               SR::PLYING_CUBES_SHAPES_Y + SR::PLYING_CUBES_SHAPES_DELTAY));
    }
}

std::int64_t AbstractGamePlayMode::showTimeLeft() {
    const std::int64_t left = timeLeft();
    // With a limit of 60000 and 1500 ms played, 58500 is left and the text shows 58; it is not
    // rewritten until the number becomes 57.
    const std::int64_t seconds = left / 1000;
    if (!_tfLeft) {
        showTextFieldLeft(hudText(LangKeys::GENERIC_LABEL_TIME_LEFT, seconds), SR::PLYING_TXT_TIME_LEFT_X,
                          SR::PLYING_TXT_TIME_LEFT_Y);
        clockShown_ = seconds;
    } else if (clockShown_ != seconds) {
        Utils::setTextInTextField(_tfLeft, hudText(LangKeys::GENERIC_LABEL_TIME_LEFT, seconds));
        clockShown_ = seconds;
    }
    // Callers get the milliseconds, not the shown number: at -500 the text still reads 0, yet a
    // test for less than 0 already holds.
    return left;
}

void AbstractGamePlayMode::startCubesLeft() {
    // Needs the level data and the HUD container, so a mode calls this from callInitLevel_2.
    _cubesLeft = _dataLevel->cantBallsToDestroy;
    showTextFieldRight(hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft), SR::PLYING_TXT_CUBES_LEFT_X,
                       SR::PLYING_TXT_CUBES_LEFT_Y);
}

void AbstractGamePlayMode::countCubesLeft(const Balls& removed) {
    // A group can be larger than what is left: with 3 to go and 5 removed the count becomes 0, not
    // -2.
    _cubesLeft = std::max(0, _cubesLeft - int(removed.size()));
    Utils::setTextInTextField(_tfRight, hudText(LangKeys::GENERIC_LABEL_CUBES_LEFT, _cubesLeft));
}

std::vector<int> AbstractGamePlayMode::colourCounters() const {
    if (!_dataLevel) return {};
    // A negative colour count is raised to 0 first, as it would turn into a huge size when made
    // unsigned. Four colours at 10 cubes each give {10, 10, 10, 10}.
    return std::vector<int>(std::size_t(std::max(0, _dataLevel->cantColors)), _dataLevel->cantMatchColorBalls);
}

void AbstractGamePlayMode::countByColour(std::vector<int>& counters, const Balls& removed) {
    for (const auto& ball : removed) {
        const int c = ball ? ball->getColor() : -1;
        // Null cubes and colours outside the list are passed over. A counter stops at 0, so
        // surplus cubes of one colour do not count towards another.
        if (c >= 0 && c < int(counters.size()) && counters[std::size_t(c)] > 0) --counters[std::size_t(c)];
    }
    // Stops at the shorter list, since showCubesShape may have made fewer texts than there are
    // counters.
    for (std::size_t i = 0; i < counters.size() && i < _tfCubes.size(); ++i)
        Utils::setTextInTextField(_tfCubes[i], std::to_string(counters[i]));
}

// ---------------------------------------------------------------------------------------------
// Sounds

void AbstractGamePlayMode::playSoundBlock() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_POP); }
void AbstractGamePlayMode::playSoundMagicHand() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_USE_MAGIC_HAND); }
void AbstractGamePlayMode::playSoundEndLevel() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_END_LEVEL); }
void AbstractGamePlayMode::playSoundAddMagicHand() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_WIN_MAGIC_HAND); }
void AbstractGamePlayMode::playMusic() { SoundBank::getInstance()->playMusic(SoundList::MUSIC_GAMEPLAY); }
void AbstractGamePlayMode::stopMusic() { SoundBank::getInstance()->stopMusic(SoundList::MUSIC_GAMEPLAY); }
void AbstractGamePlayMode::pauseMusic() { SoundBank::getInstance()->pauseMusic(SoundList::MUSIC_GAMEPLAY); }
void AbstractGamePlayMode::resumeMusic() { SoundBank::getInstance()->resumeMusic(SoundList::MUSIC_GAMEPLAY); }

// ---------------------------------------------------------------------------------------------
// Teardown

void AbstractGamePlayMode::destroy() {
    // Makes a second call harmless.
    if (destroyed_) return;
    destroyed_ = true;
    // Holds the mode alive to the end of this function, even if one of the lists left below had
    // the last other reference.
    auto self = selfMode();
    stopMusic();
    ZOLK_MatrixManager::destroy();
    auto stage = ZOLK_Stage::getInstance();
    // Takes the HUD texts and icons off the stage together, as they are children of this
    // container. The row bar's clip was added to the stage separately and is removed below.
    if (_containerAssetsMode) stage->removeElement(_containerAssetsMode, ZOLK_StageLayerTypes::INTERFACE);
    if (subscribed_) {
        subscribed_ = false;
        ZOLK_AbstractGameLoop::unsuscribeElement(self);
        ZOLK_InputMouse::getInstance()->unsuscribeStage(self);
        ZOLK_InputKeyboard::getInstance()->unsuscribe(self);
    }
    if (_managerExplosions) _managerExplosions->destroy();
    if (_addRowBar) {
        if (_mcAddRow) stage->removeElement(_mcAddRow, ZOLK_StageLayerTypes::INTERFACE);
        _addRowBar->destroy();
        for (auto& ball : _vectorOfAddRowBalls) {
            // Detached only while this board is still the parent, because the matrix teardown has
            // already run.
            if (ball->parent().get() == this) removeChild(ball);
            ball->destroy();
        }
        _vectorOfAddRowBalls.clear();
    }
    if (_tempBall) _tempBall->destroy();
    if (_cursorInMatrix) _cursorInMatrix->destroy();
    _stopBall.reset();
}

} // namespace game
