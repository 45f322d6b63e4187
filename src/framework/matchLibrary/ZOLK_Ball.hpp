#pragma once
#include "framework/matchLibrary/ZOLK_AbstractMatrixData.hpp"
#include "framework/matchLibrary/ZOLK_AbstractTypeBall.hpp"

#include <memory>

class ZOLK_Matrix;
class ZOLK_MatrixManager;

// One cube of a match board: its cell, its picture position (the centre of its cell when at rest,
// in the board's coordinates; it may be fractional), its pool flag, the searches' visited flag, its
// type (colour and animation) and its own movement, one step per call of `loop`: fall, shift one
// cell left or right, rise one cell, or travel sideways bouncing off walls.
//
// Built with ZOLK_Create after the board's grid exists: the cube keeps the grid and its size. It
// refers to its board and grid without owning them. A new cube is free (off the frame loop's
// per-frame list) until the board takes it from its pool.
class ZOLK_Ball : public ZOLK_AbstractMatrixData {
public:
    ZOLK_Ball(const ZOLK_CreateKey& key, const std::shared_ptr<ZOLK_MatrixManager>& board, int slotW, int slotH,
              int colours, int gridx = 1, int gridy = 1, double velx = 1, double vely = 1,
              Callback endAnimationCallback = nullptr);
    ~ZOLK_Ball() override;

    bool checkFlag = false;
    // Owned by the cube; null until a subclass or `duplicate` sets it.
    ZOLK_AbstractTypeBallPtr _typeBall;

    bool isFree() const { return _isFree; }
    // True takes the cube off the per-frame list, false puts it on.
    void isFree(bool value);
    // Setting the cell moves neither the picture nor the grid entry.
    int gridy() const { return _gridy; }
    void gridy(int v) { _gridy = v; }
    int gridx() const { return _gridx; }
    void gridx(int v) { _gridx = v; }
    double limitVely() const { return _limitVely; }
    void limitVely(double v) { _limitVely = v; }
    double limitVelx() const { return _limitVelx; }
    void limitVelx(double v) { _limitVelx = v; }
    double vely() const { return _vely; }
    void vely(double v) { _vely = v; }
    double velx() const { return _velx; }
    void velx(double v) { _velx = v; }
    double acelerationy() const { return _acelerationy; }
    void acelerationy(double v) { _acelerationy = v; }
    double acelerationx() const { return _acelerationx; }
    void acelerationx(double v) { _acelerationx = v; }
    int cantColors() const { return _cantColors; }
    int framesToShift() const { return _framesToShift; }
    void framesToShift(int v) { _framesToShift = v; }
    int offsetYFromMovingBall() const { return _offsetYFromMovingBall; }
    void offsetYFromMovingBall(int v) { _offsetYFromMovingBall = v; }
    int direction() const { return _direction; }
    // Starts or stops a movement without any other change.
    void direction(int v) { _direction = v; }
    int widthSlot() const { return _widthSlot; }
    int heightSlot() const { return _heightSlot; }

    // The colour of a colour type; else -1, logged.
    int getColor();
    // A free copy on the same board with the same type and colour.
    virtual std::shared_ptr<ZOLK_Ball> duplicate();
    void refreshCoordinatesFromGridXY();
    void refreshCoordinatesFromOffsetYMovingBall();
    // The cell fields from the picture's position, truncated toward zero; the grid is not written.
    void refreshGridXYFromCoordinates();
    const ZOLK_AbstractTypeBallPtr& getTypeBall() const { return _typeBall; }
    void setTypeBall(ZOLK_AbstractTypeBallPtr type);
    void changeColor();
    bool isColorBall() const;
    // Called by the board on each cube of a row pushed in from below.
    virtual void reset() {}
    void setColor(int colour);
    int getState() const { return _state; }
    // One movement step; a ZOLK_BallState code.
    int loop();
    // Starts a fall from the cell centre; false when already falling.
    bool startFall();
    // Starts the rise into the cell the board has just given it, from the row below.
    void animateShiftUp();
    // On and off the per-frame list without touching isFree.
    void suscribeUpdate();
    void unsuscribeUpdate();
    void destroy() override;
    void shiftRight(int frames);
    void shiftLeft(int frames);
    void loopShiftRight();
    void loopShiftLeft();

protected:
    void finishConstruction() override;

    virtual int loopNone();
    virtual int loopMovingDown();
    virtual int loopMovingLeft();
    virtual int loopMovingRight();
    void loopMovingUp();
    void shiftStep(int sign, int moving, int stop);

    std::shared_ptr<ZOLK_Ball> selfBall();
    double cellCentreX(int column) const { return double(_widthSlot) * column + _widthSlot / 2.0; }
    double cellCentreY(int row) const { return double(_heightSlot) * row + _heightSlot / 2.0; }

    int _gridx;
    int _gridy;
    int _widthSlot;
    int _heightSlot;
    int _cantColors;
    int _state;
    int _direction;
    double _velx;
    double _vely;
    double _limitVelx = 0;
    double _limitVely;
    double _acelerationx;
    double _acelerationy;
    int _maxx = 0;
    int _maxy = 0;
    int _offsetYFromMovingBall = 0;
    int _framesToShift = 5;
    int _contFramesToShift = 0;
    double _newX = 0;
    double _newY = 0;
    int _newGridx = 0;
    int _newGridy = 0;
    std::weak_ptr<ZOLK_MatrixManager> _matrixManager;
    std::weak_ptr<ZOLK_Matrix> _matrix;
    bool _isFree = false;
};

using ZOLK_BallPtr = std::shared_ptr<ZOLK_Ball>;
