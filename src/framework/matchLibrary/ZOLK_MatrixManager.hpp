#pragma once
#include "framework/display/sprite/ZOLK_GameObject.hpp"
#include "framework/matchLibrary/IPlaying.hpp"
#include "framework/matchLibrary/ZOLK_Ball.hpp"
#include "framework/matchLibrary/ZOLK_Matrix.hpp"
#include "framework/matchLibrary/ZOLK_MatrixDataBloqued.hpp"
#include "framework/matchLibrary/ZOLK_MatrixDataBrick.hpp"
#include "framework/matchLibrary/ZOLK_MatrixDataEmpty.hpp"
#include "framework/matchLibrary/ZOLK_StructControlBalls.hpp"

#include <memory>
#include <string>
#include <vector>

// The match board: a grid of cells framed by a ring of wall cells, a fixed pool of reusable cubes,
// the list of the cubes on the board (in order of addition), and the operations of play: fills,
// group searches, removal, the per-frame movement step, column closing, refill from rows above the
// visible board and rows pushed in from below. It draws its cubes in its own coordinates (cell
// (0, 0)'s top-left corner at its origin) inside its first child, the cube container. Its owner
// places it, runs the movement step once per frame and destroys it; it does not join the frame
// loop itself. Two-phase: built with ZOLK_Create<ZOLK_MatrixManager>().
//
// Every grid read and write is bounds-checked (outside the grid is a wall: "no cube"); an empty
// pool is logged and the cell skipped.
class ZOLK_MatrixManager : public ZOLK_GameObject, public IPlaying {
public:
    using Balls = std::vector<ZOLK_BallPtr>;

    explicit ZOLK_MatrixManager(const ZOLK_CreateKey& key);

    void createLevel(int) override {}

    int cantMatch() const { return _cantMatch; }
    void cantMatch(int v) { _cantMatch = v; }
    int cantMatchDiagonal() const { return _cantMatchDiagonal; }
    void cantMatchDiagonal(int v) { _cantMatchDiagonal = v; }

    // --- grid, pool, placing and taking off ---
    // A new grid with the wall ring; rows first. Cubes are not touched.
    void createMatrix(int rows, int columns);
    // The grid itself, not a copy: 0 x 0 until createMatrix, null after destroy.
    const ZOLK_MatrixPtr& getMatrix() const { return _matrix; }
    int maxx() const { return _maxx; }
    int maxy() const { return _maxy; }
    // The pool becomes `count` duplicates of the template, each free.
    void createBufferBalls(const ZOLK_BallPtr& templateBall, int count);
    // The free pool cube of lowest index, now taken (on the per-frame list); null, logged, when dry.
    ZOLK_BallPtr getFreeBall();
    // The cube's cell and position are the caller's to set beforehand.
    void addBallToMatrix(const ZOLK_BallPtr& ball, int row, int column);
    void removeBallFromMatrix(const ZOLK_BallPtr& ball);
    // To another row of the cube's own column; neither the list nor the picture changes.
    void moveBall(const ZOLK_BallPtr& ball, int row);
    // A pool cube with a new random colour at the centre of that cell; null when none is free.
    ZOLK_BallPtr createNewBall(int row, int column);
    // Fills the bottom `rows` playable rows, top to bottom, left to right; each new cube's colour is
    // drawn again while its free group reaches maxGroup (at most MAX_COLOR_REDRAWS times).
    void fillMatrixFromDown(int rows, int maxGroup);
    // Cubes where the template holds ZOLK_MatrixDataToFillWithBall, bricks where it holds a brick.
    void fillMatrixFromSpecialMatrix(const ZOLK_MatrixPtr& templateGrid, int maxGroup);
    void cleanAllCheckFlags();
    // The grid on the debug output: "----printMatrix----", then per row ",2" for a cube, ",0" for
    // an empty cell, ",1" for a wall and nothing for a brick.
    void printMatrix();
    void destroy() override;

    // --- searches (the start cube comes last in each list) ---
    void getMatchBallsFree(const ZOLK_MatrixPtr& grid, int row, int column, int colour, Balls& out);
    void getMatchBallsDiagonalUpRight(const ZOLK_MatrixPtr& grid, int row, int column, int colour, Balls& out);
    void getMatchBallsDiagonalUpLeft(const ZOLK_MatrixPtr& grid, int row, int column, int colour, Balls& out);
    void getMatchBallsHorizontal(const ZOLK_MatrixPtr& grid, int row, int column, int colour, Balls& out);
    void getMatchBallsVertical(const ZOLK_MatrixPtr& grid, int row, int column, int colour, Balls& out);
    ZOLK_StructControlBalls getMatchBallsVerticalAndHorizontal(const ZOLK_MatrixPtr& grid, int row, int column, int colour);
    ZOLK_StructControlBalls getMatchBallsFreeMode(const ZOLK_MatrixPtr& grid, int row, int column, int colour);
    ZOLK_StructControlBalls getMatchBallsDiagonalAndFree(const ZOLK_MatrixPtr& grid, int row, int column, int colour);
    // Empties the lists below their thresholds.
    void cleanStructBalls(ZOLK_StructControlBalls& record);

    // --- collections (moving cubes included unless said otherwise; all in ballsFree) ---
    ZOLK_StructControlBalls getAllBallsWithSameColor(int colour);
    // The idle cubes of the cell and its eight neighbours.
    ZOLK_StructControlBalls getAllTouchingBalls(int row, int column);
    ZOLK_StructControlBalls getAllDownBalls(int row, int column);
    ZOLK_StructControlBalls getSideBalls(int row);

    // --- tests ---
    bool checkIfThereIsAnyBallMoving();
    bool checkIfThereIsAnyIdleBallInRow(int row);
    bool checkIfThereIsAnyBallInMatrix() const { return !_ballsInMatrix.empty(); }
    bool checkIfThereIsAnyBallWithFreeMatching();

    // --- removal ---
    // Every cube of the record once, taken off the board, in the order free, diagonals,
    // horizontal, vertical. The cubes are free again: read what is needed of them before the next
    // take from the pool.
    Balls destroyBalls(ZOLK_StructControlBalls& record);
    void destroyUnicBall(const ZOLK_BallPtr& ball);

    // --- moves ---
    // One step of every cube, the cube added last first; the cubes whose fall ended. The same list
    // object every time, emptied by the next call.
    Balls& updateAllBallsFromMatrix();
    // The first column without a cube that has a filled column to its left; -1 when none.
    int getEmptyMiddleColumn();
    void shiftBallsRight(int gap, int frames);
    void shiftBallsLeft(int gap, int frames);

    // --- refill and rows from below ---
    // A new cube in the lowest empty cell of rows fromRow .. toRow of the column; null when none.
    ZOLK_BallPtr addNewBallFromTopOnGridX(int column, int fromRow, int toRow);
    void addNewBallsFromTopOnGridXFromVectorOfBalls(const Balls& removed, int fromRow, int toRow);
    // New cubes (not the pool's: the caller owns and destroys them) for columns 1 .. maxx - 2 at
    // that row, with random colours, on the per-frame list.
    Balls getRowOfNewBalls(const ZOLK_BallPtr& templateBall, int row);
    // A row of pool cubes pushed in from below, taking the preview's colours left to right.
    void addRowFromLastLine(const Balls& preview = {});
    // Pushes the cube into the cell, the cubes above moving up one row. Refused, with a log, for a
    // column whose row 0 already holds a cube.
    void addOneBallAndShiftUp(const ZOLK_BallPtr& ball, int row, int column);

    // The re-draws of one new cube's colour in a fill before its last colour is kept.
    static constexpr int MAX_COLOR_REDRAWS = 100;

    // Read-only views for owners and tests.
    const Balls& ballsInMatrix() const { return _ballsInMatrix; }
    const Balls& ballsBuffer() const { return _ballsBuffer; }
    int cantBallsInBuffer() const { return _cantBallsInBuffer; }
    const std::shared_ptr<ZOLK_GameObject>& ballsContainer() const { return _ballsContainer; }

protected:
    void constructBase() override;

    ZOLK_MatrixPtr _matrix;
    int _maxx = 0;
    int _maxy = 0;
    Balls _ballsBuffer;
    int _cantBallsInBuffer = 0;
    ZOLK_MatrixDataBrickPtr _slotBrick;
    ZOLK_MatrixDataBloquedPtr _slotBloqued;
    ZOLK_MatrixDataEmptyPtr _slotEmpty;
    Balls _ballsInMatrix;
    Balls _ballsToControl;
    int _cantMatch = 3;
    int _cantMatchDiagonal = 4;
    std::shared_ptr<ZOLK_GameObject> _ballsContainer;

private:
    struct Step {
        int drow, dcolumn;
    };
    void searchRun(const ZOLK_Matrix& grid, int row, int column, int colour, Balls& out, const Step* steps, int count);
    // The grid, or an empty one after destroy, so that every operation stays harmless.
    ZOLK_Matrix& grid();
    void redrawWhileGroupReaches(const ZOLK_BallPtr& ball, int row, int column, int maxGroup);
    void setBallAndShiftUp(const ZOLK_BallPtr& ball, int row, int column);
    // side -1: the cubes left of the gap move right; +1: those right of it move left.
    void shiftColumnsInto(int gap, int frames, int side);
    bool columnTopTaken(int column, const char* origin);

    Balls scratch_;
};

using ZOLK_MatrixManagerPtr = std::shared_ptr<ZOLK_MatrixManager>;
