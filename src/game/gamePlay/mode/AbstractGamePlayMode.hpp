#pragma once
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"
#include "framework/progressBar/ZOLK_ProgressTimeBar.hpp"
#include "framework/system/input/IKeyPressed.hpp"
#include "framework/system/input/IMouseStage.hpp"
#include "game/gamePlay/ScoreToken.hpp"
#include "game/gamePlay/levels/AbstractLevel.hpp"
#include "game/gamePlay/levels/DataLevel.hpp"
#include "game/gamePlay/mode/Ball.hpp"
#include "game/gamePlay/mode/IStatePlaying.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/text/TextField.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CursorInMatrix;

namespace game {

class ManagerExplosions;

// The board the player plays: one level of a mode built from its DataLevel, presses and keys turned
// into taps on cells, groups cleared and scored, play time counted across pauses, the rising-row
// timer, the fixed order of each frame and the one report of the level's end to the host. Every
// rule the modes share is here; a mode answers the protected hooks.
//
// Two-phase: built with ZOLK_Create<Mode>(host); the construction step joins the frame loop, the
// stage's pointer input and the keyboard. The host then calls createLevel once, pauses the mode while
// its instructions show, and destroys it when its screen is left.
class AbstractGamePlayMode : public ZOLK_MatrixManager, public IMouseStage, public IKeyPressed {
public:
    static constexpr int POINT_PER_CRAHING_BALL = 10;
    static constexpr int CANT_BALLS_BUFFER = 450;

    AbstractGamePlayMode(const ZOLK_CreateKey& key, const std::shared_ptr<IStatePlaying>& statePlaying);
    ~AbstractGamePlayMode() override;

    void createLevel(int level) override;
    const std::shared_ptr<DataLevel>& dataLevel() const { return _dataLevel; }

    bool pause() const { return _pause; }
    void pause(bool value);

    int score() const;
    virtual void score(int value);

    void update() override;
    void destroy() override;

    void mouseDownStage(platform::Point point) override;
    void mouseUpStage(platform::Point) override {}
    void onKeyDown(int keyCode) override;
    void onKeyUp(int) override {}

    // The whole stage as it stands now, into the run record.
    void saveImage();

    void playSoundBlock();
    void playSoundMagicHand();
    void playSoundEndLevel();
    void playSoundAddMagicHand();
    void playMusic();
    void stopMusic();
    void pauseMusic();
    void resumeMusic();

    // Views for the host and tests.
    int stateLoop() const { return _stateLoop; }
    bool hasEnded() const { return ended_; }
    bool tapPending() const { return _flagMouseDown; }
    bool rowDue() const { return _tryAddRowToMatrix; }
    // Play time so far: the clock minus the level's start and the time spent paused.
    std::int64_t playTime() const;
    const std::shared_ptr<CursorInMatrix>& cursorInMatrix() const { return _cursorInMatrix; }
    const std::shared_ptr<platform::Sprite>& containerAssetsMode() const { return _containerAssetsMode; }
    const ZOLK_ProgressTimeBarPtr& addRowBar() const { return _addRowBar; }
    const platform::ClipPtr& mcAddRow() const { return _mcAddRow; }
    const Balls& vectorOfAddRowBalls() const { return _vectorOfAddRowBalls; }
    const platform::TextFieldPtr& tfScore() const { return _tfScore; }
    const platform::TextFieldPtr& tfLeft() const { return _tfLeft; }
    const platform::TextFieldPtr& tfRight() const { return _tfRight; }
    const std::vector<platform::TextFieldPtr>& tfCubes() const { return _tfCubes; }
    const std::vector<platform::ClipPtr>& mcCubesShape() const { return _mcCubesShape; }
    const std::shared_ptr<ManagerExplosions>& managerExplosions() const { return _managerExplosions; }
    // The count of the cubes-left goal; 0 in the modes without one.
    int cubesLeft() const { return _cubesLeft; }

protected:
    void finishConstruction() override;

    virtual int getCantMatch() { return 2; }
    virtual int getCantMatchDiagonal() { return 400; }
    virtual bool canClick() { return true; }
    virtual void onFillMatrix();
    virtual AbstractLevelPtr getLevelManager() { return nullptr; }
    virtual bool canMoveHorizontal() { return true; }
    virtual bool canAddNewBrickonExplode() { return false; }
    virtual void callInitLevel_2() {}
    virtual void callInitLevel_1() {}
    virtual bool canDestroyOneBall() { return false; }
    virtual void callDestroyOneBall() {}
    virtual void callDestroyBall(const ZOLK_BallPtr&) {}
    virtual void callDestroyVectorOfBalls(const Balls&) {}
    virtual void callUpdate() {}
    virtual bool hasLevelFinished() { return false; }
    virtual bool isGameOver() { return false; }

    void showTextFieldLeft(const std::string& text, int x, int y);
    void showTextFieldRight(const std::string& text, int x, int y);
    void showCubesShape();
    // "<text of key> <n>", the form of every HUD counter.
    static std::string hudText(const char* key, std::int64_t n);
    // The level's time limit less the play time, in ms.
    std::int64_t timeLeft() const { return _timeLimit - playTime(); }
    // The left HUD text "Time Left: <whole seconds>" (truncated toward zero: 0 through the last
    // second, then -1, -2, ...), rewritten only when the number changes so that a settled board
    // is not redrawn; gives the time left.
    std::int64_t showTimeLeft();
    // The cubes-left goal (Puzzle, Action, Quest, Line Up): the level's cantBallsToDestroy, counted
    // down by every cube cleared (never below 0) and shown on the right of the HUD.
    void startCubesLeft();
    void countCubesLeft(const Balls& removed);
    bool cubesLeftCleared() const { return _cubesLeft <= 0; }
    // The per-colour goal counters: one per colour of the level, each at cantMatchColorBalls.
    std::vector<int> colourCounters() const;
    // Each removed cube lowers its colour's counter while that is above 0; the counters' texts follow.
    void countByColour(std::vector<int>& counters, const Balls& removed);

    std::weak_ptr<IStatePlaying> _statePlaying;
    bool _pause = false;
    std::shared_ptr<DataLevel> _dataLevel;
    AbstractLevelPtr _levelManager;
    BallPtr _tempBall;
    bool _flagMouseDown = false;
    ZOLK_ProgressTimeBarPtr _addRowBar;
    bool _tryAddRowToMatrix = false;
    platform::ClipPtr _mcAddRow;
    int _stateLoop = 0;
    std::shared_ptr<CursorInMatrix> _cursorInMatrix;
    ZOLK_BallPtr _stopBall;
    int _maxMagicHands = 0;
    std::shared_ptr<ManagerExplosions> _managerExplosions;
    platform::TextFieldPtr _tfScore;
    Balls _vectorOfAddRowBalls;
    std::shared_ptr<platform::Sprite> _containerAssetsMode;
    std::int64_t _timeLimit = 0;
    std::int64_t _timeStart = 0;
    std::int64_t _timePause = 0;
    std::int64_t _timeInitPause = 0;
    std::vector<platform::TextFieldPtr> _tfCubes;
    std::vector<platform::ClipPtr> _mcCubesShape;
    platform::TextFieldPtr _tfLeft;
    platform::TextFieldPtr _tfRight;

private:
    void consumeTap();
    void closeColumns();
    void addRowToMatrix();
    void setUpAddRow();
    void reportEnd(int result);
    std::shared_ptr<AbstractGamePlayMode> selfMode();
    platform::TextFieldPtr showTextFieldAt(const std::string& text, int x, int y);
    // Board offsets on the stage in pixels.
    int offsetX() const;
    int offsetY() const;

    std::optional<std::int64_t> clockShown_;
    int _cubesLeft = 0;
    ScoreToken _score;
    // The host hears of the end once, even when it does not take the mode down at once.
    bool ended_ = false;
    bool destroyed_ = false;
    bool subscribed_ = false;
};

using AbstractGamePlayModePtr = std::shared_ptr<AbstractGamePlayMode>;

} // namespace game
