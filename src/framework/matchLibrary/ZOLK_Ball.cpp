/*
 * Moves one cube of the board: loop makes a single step chosen by _direction and returns a state
 * that tells what happened. _gridx and _gridy name the cell, while x and y place the picture,
 * which may lag behind the cell during a move and is set back on its centre when a fall or shift
 * ends. Falls ask the grid whether a cell is empty and report a change of row to the board. Board
 * and grid are held weakly, so each step locks them and copes with their absence.
 */
#include "framework/matchLibrary/ZOLK_Ball.hpp"

#include "framework/core/ZOLK_FrameLists.hpp"
#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/matchLibrary/ZOLK_BallDirections.hpp"
#include "framework/matchLibrary/ZOLK_BallState.hpp"
#include "framework/matchLibrary/ZOLK_Matrix.hpp"
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"
#include "framework/matchLibrary/ZOLK_TypeColorBall.hpp"

#include <string>

ZOLK_Ball::ZOLK_Ball(const ZOLK_CreateKey& key, const std::shared_ptr<ZOLK_MatrixManager>& board, int slotW,
                     int slotH, int colours, int gridx, int gridy, double velx, double vely,
                     Callback endAnimationCallback)
    : ZOLK_AbstractMatrixData(key, Kind::BALL, std::move(endAnimationCallback)), _gridx(gridx), _gridy(gridy),
      _widthSlot(slotW), _heightSlot(slotH), _cantColors(colours), _state(ZOLK_BallState::NO_MOVE),
      _direction(ZOLK_BallDirections::NONE), _velx(velx), _vely(vely), _limitVely(int(slotH * 0.8)),
      _acelerationx(velx), _acelerationy(vely), _matrixManager(board) {
    if (board) {
        auto grid = board->getMatrix();
        _matrix = grid;
        if (grid) {
            _maxx = grid->columns();
            _maxy = grid->rows();
        }
    } else {
        ZOLK_LogSink::log("ZOLK_Ball::ZOLK_Ball", "The matrix manager is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
    // A cell of no size would put every picture in one place and divide by zero.
    if (_widthSlot < 1 || _heightSlot < 1) {
        ZOLK_LogSink::log("ZOLK_Ball::ZOLK_Ball",
                          "The slot size must be at least 1, 1 is used:" + std::to_string(slotW) + "x" + std::to_string(slotH),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        if (_widthSlot < 1) _widthSlot = 1;
        if (_heightSlot < 1) _heightSlot = 1;
        _limitVely = int(_heightSlot * 0.8);
    }
    // A fall that never gains speed would hold the cube between two rows for good.
    if (!(vely > 0)) {
        ZOLK_LogSink::log("ZOLK_Ball::ZOLK_Ball", "The fall acceleration must be above 0, 1 is used:" + std::to_string(vely),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        _vely = _acelerationy = 1;
    }
}

ZOLK_Ball::~ZOLK_Ball() {
    // The type points back with a plain pointer and may outlive the cube if someone else shares
    // it, so the link is cut here.
    if (_typeBall) _typeBall->detach();
}

void ZOLK_Ball::finishConstruction() {
    ZOLK_AbstractMatrixData::finishConstruction();
    // The construction step put the sprite on the per-frame list; a new cube waits in the pool.
    isFree(true);
}

std::shared_ptr<ZOLK_Ball> ZOLK_Ball::selfBall() {
    // Null while no shared pointer owns the cube, as in its constructor and destructor. Callers
    // that need a shared pointer for the frame lists test for this.
    return std::static_pointer_cast<ZOLK_Ball>(weak_from_this().lock());
}

void ZOLK_Ball::isFree(bool value) {
    // The flag is set even when the cube cannot be put on or taken off the list yet.
    _isFree = value;
    auto self = selfBall();
    if (!self) return;
    if (value)
        ZOLK_FrameLists::unsuscribeElement(self);
    else
        ZOLK_FrameLists::suscribeElement(self);
}

void ZOLK_Ball::suscribeUpdate() {
    if (auto self = selfBall()) ZOLK_FrameLists::suscribeElement(self);
}

void ZOLK_Ball::unsuscribeUpdate() {
    if (auto self = selfBall()) ZOLK_FrameLists::unsuscribeElement(self);
}

int ZOLK_Ball::getColor() {
    if (auto* colour = _typeBall ? _typeBall->asColorType() : nullptr) return colour->_color;
    ZOLK_LogSink::log("ZOLK_Ball::getColor", "The Type Ball is not Color Ball", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    return -1;
}

std::shared_ptr<ZOLK_Ball> ZOLK_Ball::duplicate() {
    auto copy = ZOLK_Create<ZOLK_Ball>(_matrixManager.lock(), _widthSlot, _heightSlot, _cantColors, _gridx, _gridy,
                                       _velx, _vely, _endAnimationCallback);
    // A type refers to one cube, so the copy needs a type of its own, bound to it. A type whose
    // duplicate returns null leaves the copy without one. The copy starts free and at rest, and
    // nothing here enters it in the grid.
    if (_typeBall) copy->setTypeBall(_typeBall->duplicate(copy.get()));
    return copy;
}

void ZOLK_Ball::refreshCoordinatesFromGridXY() { setPosition(cellCentreX(_gridx), cellCentreY(_gridy)); }

void ZOLK_Ball::refreshCoordinatesFromOffsetYMovingBall() {
    setPosition(cellCentreX(_gridx), cellCentreY(_gridy) + _offsetYFromMovingBall);
}

void ZOLK_Ball::refreshGridXYFromCoordinates() {
    if (_widthSlot == 0 || _heightSlot == 0) return;
    // The cell that contains the point, by cutting off the fraction: x 100 with slots 40 wide
    // gives 2.5, so column 2.
    _gridx = int(x() / _widthSlot);
    _gridy = int(y() / _heightSlot);
}

void ZOLK_Ball::setTypeBall(ZOLK_AbstractTypeBallPtr type) {
    if (_typeBall && _typeBall != type) _typeBall->detach();
    _typeBall = std::move(type);
    // The type draws on the cube it was made for, so it must have been created with, or duplicated
    // for, this cube.
    if (_typeBall) _typeBall->refreshAnimation();
}

void ZOLK_Ball::changeColor() {
    // Without a colour type this does nothing and logs nothing, as does setColor; getColor logs
    // and returns -1.
    if (auto* colour = _typeBall ? _typeBall->asColorType() : nullptr) colour->changeColor();
}

bool ZOLK_Ball::isColorBall() const { return _typeBall && _typeBall->asColorType(); }

void ZOLK_Ball::setColor(int colour) {
    if (auto* type = _typeBall ? _typeBall->asColorType() : nullptr) type->setColor(colour);
}

int ZOLK_Ball::loop() {
    // The upward and sideways steps write _state themselves, while the others return the value to
    // store. A direction without a step leaves NO_MOVE.
    _state = ZOLK_BallState::NO_MOVE;
    switch (_direction) {
    case ZOLK_BallDirections::NONE: _state = loopNone(); break;
    case ZOLK_BallDirections::DOWN: _state = loopMovingDown(); break;
    case ZOLK_BallDirections::LEFT: _state = loopMovingLeft(); break;
    case ZOLK_BallDirections::RIGHT: _state = loopMovingRight(); break;
    case ZOLK_BallDirections::UP: loopMovingUp(); break;
    case ZOLK_BallDirections::SHIFT_RIGHT: loopShiftRight(); break;
    case ZOLK_BallDirections::SHIFT_LEFT: loopShiftLeft(); break;
    default: break;
    }
    return _state;
}

int ZOLK_Ball::loopNone() {
    auto grid = _matrix.lock();
    if (grid && grid->isEmptyAt(_gridy + 1, _gridx)) {
        // This step changes the direction and resets the speed; the picture first moves on the
        // next call.
        _vely = _acelerationy;
        _direction = ZOLK_BallDirections::DOWN;
        return ZOLK_BallState::START_FALLING;
    }
    return _state;
}

int ZOLK_Ball::loopMovingDown() {
    // The step uses the speed from before the increase: an acceleration of 2 gives steps of 2, 4,
    // 6 and so on. The cap is 0.8 of the slot height, 32 for a slot of 40, so a capped step is
    // shorter than a row and cannot jump over a cell.
    _newY = y() + _vely;
    _vely += _acelerationy;
    if (_vely > _limitVely) _vely = _limitVely;
    // This is the row under the cube's lower edge, y being its centre. With slots of 40, a cube in
    // row 2 at y 100 and speed 10 reaches 110, its edge is at 130, and 130 / 40 gives row 3. It
    // therefore claims the next row as soon as it starts to enter it.
    _newGridy = int(int(_newY + _heightSlot / 2.0) / double(_heightSlot));
    if (_newGridy >= _maxy) _newGridy = _maxy - 1;
    int state = ZOLK_BallState::MOVING_DOWN;
    if (_newGridy != _gridy) {
        auto grid = _matrix.lock();
        auto board = _matrixManager.lock();
        if (grid && board && grid->isEmptyAt(_newGridy, _gridx)) {
            board->moveBall(selfBall(), _newGridy);
            setY(int(_newY));
        } else {
            // The next cell is taken, or the grid or board is gone: the cube settles on the centre
            // of the cell it already holds, which removes any overshoot.
            refreshCoordinatesFromGridXY();
            _direction = ZOLK_BallDirections::NONE;
            state = ZOLK_BallState::STOP_MOVING_DOWN;
        }
    } else {
        setY(int(_newY));
    }
    return state;
}

bool ZOLK_Ball::startFall() {
    // A cube already falling keeps its speed. Otherwise the fall begins from the cell centre
    // without looking below; the next step does that.
    if (_direction == ZOLK_BallDirections::DOWN) return false;
    _vely = _acelerationy;
    refreshCoordinatesFromGridXY();
    _direction = ZOLK_BallDirections::DOWN;
    return true;
}

void ZOLK_Ball::animateShiftUp() {
    _direction = ZOLK_BallDirections::UP;
    _contFramesToShift = _framesToShift;
    // The cell must already be the upper one: the picture starts a row lower and climbs into it.
    setY(cellCentreY(_gridy + 1));
}

void ZOLK_Ball::loopMovingUp() {
    _state = ZOLK_BallState::MOVING_UP;
    --_contFramesToShift;
    if (_contFramesToShift >= 0 && _framesToShift != 0) {
        // With a slot of 40 and 4 frames the picture rises 10 a step and reaches its centre on the
        // fourth; the fifth step reports the stop. A frame count of 0 goes straight to the stop,
        // which avoids the division.
        setY(cellCentreY(_gridy + 1) -
             (double(_heightSlot) / _framesToShift) * (_framesToShift - _contFramesToShift));
    } else {
        _state = ZOLK_BallState::STOP_MOVING_UP;
        refreshCoordinatesFromGridXY();
        _direction = ZOLK_BallDirections::NONE;
    }
}

void ZOLK_Ball::shiftRight(int frames) {
    _framesToShift = frames;
    // This counter runs up, while the one for the upward move runs down. _gridx should hold the
    // target column by the last step, since the picture is then set on that cell.
    _contFramesToShift = 0;
    _direction = ZOLK_BallDirections::SHIFT_RIGHT;
}

void ZOLK_Ball::shiftLeft(int frames) {
    _framesToShift = frames;
    _contFramesToShift = 0;
    _direction = ZOLK_BallDirections::SHIFT_LEFT;
}

void ZOLK_Ball::loopShiftRight() { shiftStep(1, ZOLK_BallState::SHIFTING_RIGHT, ZOLK_BallState::STOP_SHIFTING_RIGHT); }

void ZOLK_Ball::loopShiftLeft() { shiftStep(-1, ZOLK_BallState::SHIFTING_LEFT, ZOLK_BallState::STOP_SHIFTING_LEFT); }

void ZOLK_Ball::shiftStep(int sign, int moving, int stop) {
    _state = moving;
    ++_contFramesToShift;
    // With a slot of 40 and 4 frames, four steps move 10 each and the fifth snaps to the cell,
    // clearing rounding errors. With 0 frames the first step ends here, before the division.
    if (_contFramesToShift > _framesToShift) {
        refreshCoordinatesFromGridXY();
        _direction = ZOLK_BallDirections::NONE;
        _state = stop;
    } else {
        setX(x() + sign * double(_widthSlot) / _framesToShift);
    }
}

int ZOLK_Ball::loopMovingLeft() {
    _newX = x() - _velx;
    // The column under the left edge: from x 100 with speed 5 and slots of 40, the edge comes to
    // 75, which is column 1. The wall is looked for there, not under the centre.
    _newGridx = int((_newX - _widthSlot / 2.0) / _widthSlot);
    if (_newGridx < 0) _newGridx = 0;
    _newGridy = int(y() / _heightSlot);
    auto grid = _matrix.lock();
    // A missing grid counts as a wall, so the lookup is skipped and the cube turns round.
    bool wall = !grid || grid->kindAt(_newGridy, _newGridx) == Kind::BLOQUED;
    setX(int(_newX));
    setY(int(_heightSlot * _gridy + _heightSlot / 2.0 + _offsetYFromMovingBall));
    refreshGridXYFromCoordinates();
    if (!wall) return ZOLK_BallState::MOVING_LEFT;
    _direction = ZOLK_BallDirections::RIGHT;
    return ZOLK_BallState::REBOTE_LEFT;
}

int ZOLK_Ball::loopMovingRight() {
    _newX = x() + _velx;
    // Here the right edge leads, so half a slot is added. At a wall the cube turns without taking
    // the step, whereas loopMovingLeft takes it and then turns.
    _newGridx = int((_newX + _widthSlot / 2.0) / _widthSlot);
    if (_newGridx > _maxx - 1) _newGridx = _maxx - 1;
    _newGridy = int(y() / _heightSlot);
    auto grid = _matrix.lock();
    bool wall = !grid || grid->kindAt(_newGridy, _newGridx) == Kind::BLOQUED;
    if (!wall) {
        setX(int(_newX));
        setY(int(_heightSlot * _gridy + _heightSlot / 2.0 + _offsetYFromMovingBall));
        refreshGridXYFromCoordinates();
        return ZOLK_BallState::MOVING_RIGHT;
    }
    refreshGridXYFromCoordinates();
    _direction = ZOLK_BallDirections::LEFT;
    return ZOLK_BallState::REBOTE_RIGHT;
}

void ZOLK_Ball::destroy() {
    ZOLK_AbstractMatrixData::destroy();
    if (_typeBall) {
        // Clears the type's link to this cube before letting go of it, in case the type is shared.
        // Without the grid, a later loop at rest finds no empty cell and stays put.
        _typeBall->destroy();
        _typeBall.reset();
    }
    _matrixManager.reset();
    _matrix.reset();
}
