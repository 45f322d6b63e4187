/*
 * Runs a match board: cubes are taken from a pool, placed in a walled grid, searched for groups of
 * one colour, removed back to the pool, and replaced from above or by rows pushed in from below. A
 * placed cube is recorded in three places that have to agree: its grid cell, `_ballsInMatrix` and
 * the children of `_ballsContainer`. createMatrix has to run before createBufferBalls, because
 * cubes keep the grid they were built on, and the fills need both. The searches share the cubes'
 * `checkFlag`, so it is cleared before a new search. Each frame updateAllBallsFromMatrix steps the
 * cubes and returns those that landed, ready to be searched.
 */
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/matchLibrary/ZOLK_BallDirections.hpp"
#include "framework/matchLibrary/ZOLK_BallState.hpp"
#include "framework/matchLibrary/ZOLK_TypeColorBall.hpp"

#include <algorithm>
#include <string>

namespace {

using Kind = ZOLK_AbstractMatrixData::Kind;

std::string cellText(int row, int column) { return "(" + std::to_string(row) + ", " + std::to_string(column) + ")"; }

// A frozen cube stands still but is not idle, so the searches pass it by and it counts as moving.
bool isIdle(const ZOLK_Ball& ball) { return ball.direction() == ZOLK_BallDirections::NONE; }

// The colour of a colour cube, -1 for any other, without the log of getColor.
int colourOf(const ZOLK_Ball& ball) {
    auto* type = ball._typeBall ? ball._typeBall->asColorType() : nullptr;
    return type ? type->_color : -1;
}

void logError(const char* origin, const std::string& message) {
    ZOLK_LogSink::log(origin, message, ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
}

} // namespace

ZOLK_MatrixManager::ZOLK_MatrixManager(const ZOLK_CreateKey& key) : ZOLK_GameObject(key) {
    // One marker object of each kind serves all cells of that kind. A cell changes kind by
    // pointing to another marker, so a marker itself must not be altered for the sake of one cell.
    _slotBloqued = ZOLK_Create<ZOLK_MatrixDataBloqued>();
    _slotEmpty = ZOLK_Create<ZOLK_MatrixDataEmpty>();
    _slotBrick = ZOLK_Create<ZOLK_MatrixDataBrick>();
    // Until createMatrix runs, this 0 x 0 grid answers reads with the wall marker and refuses
    // writes, so no method meets a null grid.
    _matrix = std::make_shared<ZOLK_Matrix>(0, 0, nullptr, _slotBloqued);
    _ballsContainer = ZOLK_Create<ZOLK_GameObject>();
}

void ZOLK_MatrixManager::constructBase() {
    ZOLK_GameObject::constructBase();
    addChildAt(_ballsContainer, 0);
}

ZOLK_Matrix& ZOLK_MatrixManager::grid() {
    // Stands in once destroy has dropped the grid. It has no cells and a null outside cell, so
    // reads find no cube and writes are refused.
    static ZOLK_Matrix none(0, 0);
    return _matrix ? *_matrix : none;
}

// ---------------------------------------------------------------------------------------------
// Grid, pool, placing and taking off

void ZOLK_MatrixManager::createMatrix(int rows, int columns) {
    if (rows < 0 || columns < 0) {
        logError("ZOLK_MatrixManager::createMatrix",
                 "rows and columns must not be negative:" + std::to_string(rows) + "x" + std::to_string(columns));
        rows = std::max(rows, 0);
        columns = std::max(columns, 0);
    }
    // Both sizes include the walls, so the playable cells are rows 1 to _maxy - 2 and columns 1 to
    // _maxx - 2. A 10 x 8 board has playable rows 1 to 8 and columns 1 to 6.
    _maxy = rows;
    _maxx = columns;
    _matrix = std::make_shared<ZOLK_Matrix>(rows, columns, _slotEmpty, _slotBloqued);
    // Tiny sizes need no test of their own: with 0 rows both writes fall outside the grid and
    // `set` refuses them, and with 1 row both hit the same cell.
    for (int c = 0; c < columns; ++c) {
        _matrix->set(0, c, _slotBloqued);
        _matrix->set(rows - 1, c, _slotBloqued);
    }
    // The corners already belong to the top and bottom walls, so the side walls start at row 1 and
    // end at rows - 2.
    for (int r = 1; r < rows - 1; ++r) {
        _matrix->set(r, 0, _slotBloqued);
        _matrix->set(r, columns - 1, _slotBloqued);
    }
}

void ZOLK_MatrixManager::createBufferBalls(const ZOLK_BallPtr& templateBall, int count) {
    if (!templateBall) {
        logError("ZOLK_MatrixManager::createBufferBalls", "The template ball is null");
        // A null template still replaces the pool, with an empty one.
        count = 0;
    }
    _cantBallsInBuffer = std::max(count, 0);
    Balls pool;
    pool.reserve(std::size_t(_cantBallsInBuffer));
    for (int i = 0; i < _cantBallsInBuffer; ++i) pool.push_back(templateBall->duplicate());
    // Cubes of an earlier pool that are on the board stay alive through `_ballsInMatrix`, but
    // getFreeBall no longer finds them.
    _ballsBuffer = std::move(pool);
}

ZOLK_BallPtr ZOLK_MatrixManager::getFreeBall() {
    // The pool keeps its cubes even while they are in use; the free flag alone tells which may be
    // handed out. Clearing it before the return stops the next call from giving out the same cube,
    // and removeBallFromMatrix sets it again.
    for (auto& ball : _ballsBuffer) {
        if (ball->isFree()) {
            ball->isFree(false);
            return ball;
        }
    }
    logError("ZOLK_MatrixManager::getFreeBall", "There is no Free Ball in buffer");
    return nullptr;
}

void ZOLK_MatrixManager::addBallToMatrix(const ZOLK_BallPtr& ball, int row, int column) {
    if (!ball) {
        logError("ZOLK_MatrixManager::addBallToMatrix", "The ball is null");
        return;
    }
    ZOLK_Matrix& g = grid();
    if (!g.contains(row, column)) {
        logError("ZOLK_MatrixManager::addBallToMatrix", "The cell is outside the grid:" + cellText(row, column));
        return;
    }
    // Every caller passes a free cell; the cube there would be left in the list without a cell.
    if (ZOLK_Ball* held = g.ballAt(row, column); held && held != ball.get())
        ZOLK_LogSink::log("ZOLK_MatrixManager::addBallToMatrix", "The cell already holds a ball:" + cellText(row, column),
                          ZOLK_ConsoleMessageTypes::WARNING);
    // The cube's own gridy and gridx must already equal row and column, because
    // removeBallFromMatrix and moveBall find the cell to empty from the cube and not from the
    // grid.
    g.set(row, column, ball);
    _ballsInMatrix.push_back(ball);
    _ballsContainer->addChild(ball);
}

void ZOLK_MatrixManager::removeBallFromMatrix(const ZOLK_BallPtr& ball) {
    if (!ball) return;
    grid().set(ball->gridy(), ball->gridx(), _slotEmpty);
    auto it = std::find(_ballsInMatrix.begin(), _ballsInMatrix.end(), ball);
    if (it == _ballsInMatrix.end()) return;
    _ballsInMatrix.erase(it);
    // Reached only by a cube that was in the list. Its gridx and gridy keep their old values, and
    // addNewBallsFromTopOnGridXFromVectorOfBalls relies on this to learn which column lost a cube.
    ball->isFree(true);
    _ballsContainer->removeChild(ball);
}

void ZOLK_MatrixManager::moveBall(const ZOLK_BallPtr& ball, int row) {
    if (!ball) return;
    ZOLK_Matrix& g = grid();
    if (!g.contains(row, ball->gridx())) {
        logError("ZOLK_MatrixManager::moveBall", "The cell is outside the grid:" + cellText(row, ball->gridx()));
        return;
    }
    // The old cell is emptied while the cube still carries its old row. Writing the cube last also
    // keeps it in the grid when `row` is the row it is already in. The picture is not moved here.
    g.set(ball->gridy(), ball->gridx(), _slotEmpty);
    ball->gridy(row);
    g.set(row, ball->gridx(), ball);
}

ZOLK_BallPtr ZOLK_MatrixManager::createNewBall(int row, int column) {
    // Tested before the pool is asked, so a refused cell does not use up a cube.
    if (!grid().contains(row, column)) {
        logError("ZOLK_MatrixManager::createNewBall", "The cell is outside the grid:" + cellText(row, column));
        return nullptr;
    }
    auto ball = getFreeBall();
    if (!ball) return nullptr;
    // The cell has to be set before refreshCoordinatesFromGridXY, which places the picture from
    // it. The colour is drawn afresh because a pooled cube still has the one from its last use.
    ball->gridx(column);
    ball->gridy(row);
    ball->refreshCoordinatesFromGridXY();
    ball->changeColor();
    addBallToMatrix(ball, row, column);
    return ball;
}

// Draws colours until the group around the cube is smaller than maxGroup. With maxGroup 3, a cube
// joining two neighbours of its colour makes 3 and is redrawn, while a pair is accepted.
void ZOLK_MatrixManager::redrawWhileGroupReaches(const ZOLK_BallPtr& ball, int row, int column, int maxGroup) {
    auto collect = [&] {
        cleanAllCheckFlags();
        scratch_.clear();
        getMatchBallsFree(_matrix, row, column, colourOf(*ball), scratch_);
    };
    collect();
    int redraws = 0;
    while (int(scratch_.size()) >= maxGroup) {
        // The cap ends a loop that no colour can satisfy. With maxGroup 0, for example, even an
        // empty result is large enough to ask for another draw.
        if (redraws == MAX_COLOR_REDRAWS) {
            ZOLK_LogSink::log("ZOLK_MatrixManager::fillMatrix",
                              "No colour gives a group below " + std::to_string(maxGroup) + " at " +
                                  cellText(row, column) + "; the last colour is kept",
                              ZOLK_ConsoleMessageTypes::WARNING);
            break;
        }
        ball->changeColor();
        collect();
        ++redraws;
    }
    // Lets go of the shared pointers, so the scratch list does not keep cubes alive between fills.
    scratch_.clear();
}

void ZOLK_MatrixManager::fillMatrixFromDown(int rows, int maxGroup) {
    // Row _maxy - 1 is the bottom wall. On a board of 10 rows, rows = 3 gives 10 - 1 - 3 = 6, so
    // rows 6, 7 and 8 are filled; rows = 0 gives 9 and the loop does not run.
    int first = _maxy - 1 - rows;
    if (first < 1) {
        ZOLK_LogSink::log("ZOLK_MatrixManager::fillMatrixFromDown",
                          "More rows than the board has, its playable rows are filled:" + std::to_string(rows),
                          ZOLK_ConsoleMessageTypes::WARNING);
        first = 1;
    }
    for (int r = first; r <= _maxy - 2; ++r) {
        for (int c = 1; c <= _maxx - 2; ++c) {
            auto ball = createNewBall(r, c);
            // A dry pool has logged; the cell stays empty.
            if (!ball) continue;
            // The search sees just the cubes placed so far. That is enough, because a group
            // reaches its full size when its last cube arrives, and that cube is tested too.
            redrawWhileGroupReaches(ball, r, c, maxGroup);
        }
    }
}

void ZOLK_MatrixManager::fillMatrixFromSpecialMatrix(const ZOLK_MatrixPtr& templateGrid, int maxGroup) {
    if (!templateGrid) {
        logError("ZOLK_MatrixManager::fillMatrixFromSpecialMatrix", "The template matrix is null");
        return;
    }
    for (int r = 1; r <= _maxy - 2; ++r) {
        for (int c = 1; c <= _maxx - 2; ++c) {
            // The template is read at the same row and column as the board and is not changed. A
            // kind other than these two leaves the board's cell as it was.
            Kind kind = templateGrid->kindAt(r, c);
            if (kind == Kind::TO_FILL_WITH_BALL) {
                auto ball = getFreeBall();
                if (!ball) continue;
                ball->gridx(c);
                ball->gridy(r);
                ball->refreshCoordinatesFromGridXY();
                ball->changeColor();
                addBallToMatrix(ball, r, c);
                redrawWhileGroupReaches(ball, r, c, maxGroup);
            } else if (kind == Kind::BRICK) {
                grid().set(r, c, _slotBrick);
            }
        }
    }
}

void ZOLK_MatrixManager::cleanAllCheckFlags() {
    // Cubes outside the list keep their flag: one removed by destroyBalls stays marked in the pool
    // until it is placed again and the flags are next cleared.
    for (auto& ball : _ballsInMatrix) ball->checkFlag = false;
}

void ZOLK_MatrixManager::printMatrix() {
    ZOLK_LogSink::trace("----printMatrix----");
    ZOLK_Matrix& g = grid();
    for (int r = 0; r < g.rows(); ++r) {
        std::string line;
        for (int c = 0; c < g.columns(); ++c) {
            // A row of wall, free cell, cube, wall is traced as ",1,0,2,1".
            switch (g.kindAt(r, c)) {
            case Kind::BALL: line += ",2"; break;
            case Kind::EMPTY: line += ",0"; break;
            case Kind::BLOQUED: line += ",1"; break;
            default: break;
            }
        }
        ZOLK_LogSink::trace(line);
    }
}

void ZOLK_MatrixManager::destroy() {
    for (std::size_t i = _ballsInMatrix.size(); i-- > 0;) {
        // Tested again because the list shrinks during the walk, and by more than one cube if a
        // removal leads to others.
        if (i >= _ballsInMatrix.size()) continue;
        // This copy keeps the cube alive. removeBallFromMatrix takes a reference, and one into the
        // list itself would no longer be valid once the entry is erased.
        auto ball = _ballsInMatrix[i];
        removeBallFromMatrix(ball);
    }
    _ballsInMatrix.clear();
    // The pool is emptied before its cubes are destroyed, so a call to getFreeBall made meanwhile
    // finds none of them.
    auto pool = std::move(_ballsBuffer);
    _ballsBuffer.clear();
    for (auto& ball : pool) ball->destroy();
    _matrix.reset();
    _ballsToControl.clear();
    for (ZOLK_AbstractMatrixDataPtr marker : {ZOLK_AbstractMatrixDataPtr(_slotBloqued), ZOLK_AbstractMatrixDataPtr(_slotEmpty),
                                              ZOLK_AbstractMatrixDataPtr(_slotBrick)})
        if (marker) marker->destroy();
    _slotBloqued.reset();
    _slotEmpty.reset();
    _slotBrick.reset();
    if (_ballsContainer && _ballsContainer->parent().get() == this) removeChild(_ballsContainer);
    ZOLK_GameObject::destroy();
}

// ---------------------------------------------------------------------------------------------
// Searches

void ZOLK_MatrixManager::searchRun(const ZOLK_Matrix& g, int row, int column, int colour, Balls& out,
                                   const Step* steps, int count) {
    // The run ends at a cell without a cube, at a cube that is moving or already visited, and at
    // another colour. The grid's edge needs no test, since a cell outside it holds no cube.
    ZOLK_Ball* ball = g.ballAt(row, column);
    if (!ball || !isIdle(*ball) || ball->checkFlag) return;
    auto* type = ball->_typeBall ? ball->_typeBall->asColorType() : nullptr;
    if (!type || type->_color != colour) return;
    // Marked before the recursion: two neighbours of one colour would otherwise call each other
    // without end.
    ball->checkFlag = true;
    for (int i = 0; i < count; ++i) searchRun(g, row + steps[i].drow, column + steps[i].dcolumn, colour, out, steps, count);
    // Added after its neighbours, so the starting cube comes last. A horizontal run over columns 2
    // to 4 searched from column 3 gives 2, 4, 3.
    out.push_back(g.ballPtrAt(row, column));
}

// Results are appended to `out`, and a null grid leaves it as it was. The caller clears the flags
// first, because a start cube still marked from an earlier search gives nothing.
void ZOLK_MatrixManager::getMatchBallsFree(const ZOLK_MatrixPtr& g, int row, int column, int colour, Balls& out) {
    static constexpr Step steps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    if (g) searchRun(*g, row, column, colour, out, steps, 4);
}

void ZOLK_MatrixManager::getMatchBallsDiagonalUpRight(const ZOLK_MatrixPtr& g, int row, int column, int colour,
                                                      Balls& out) {
    // Row numbers grow downwards, so {-1, 1} is up and right. The opposite step lets the search
    // start anywhere on the diagonal and still cover both ends.
    static constexpr Step steps[] = {{-1, 1}, {1, -1}};
    if (g) searchRun(*g, row, column, colour, out, steps, 2);
}

void ZOLK_MatrixManager::getMatchBallsDiagonalUpLeft(const ZOLK_MatrixPtr& g, int row, int column, int colour,
                                                     Balls& out) {
    static constexpr Step steps[] = {{-1, -1}, {1, 1}};
    if (g) searchRun(*g, row, column, colour, out, steps, 2);
}

void ZOLK_MatrixManager::getMatchBallsHorizontal(const ZOLK_MatrixPtr& g, int row, int column, int colour, Balls& out) {
    static constexpr Step steps[] = {{0, -1}, {0, 1}};
    if (g) searchRun(*g, row, column, colour, out, steps, 2);
}

void ZOLK_MatrixManager::getMatchBallsVertical(const ZOLK_MatrixPtr& g, int row, int column, int colour, Balls& out) {
    static constexpr Step steps[] = {{1, 0}, {-1, 0}};
    if (g) searchRun(*g, row, column, colour, out, steps, 2);
}

ZOLK_StructControlBalls ZOLK_MatrixManager::getMatchBallsVerticalAndHorizontal(const ZOLK_MatrixPtr& g, int row,
                                                                               int column, int colour) {
    ZOLK_StructControlBalls record;
    cleanAllCheckFlags();
    getMatchBallsHorizontal(g, row, column, colour, record.ballsHorizontal);
    // The starting cube belongs to both runs. Without this second clearing it would still be
    // marked and the vertical search would end at once.
    cleanAllCheckFlags();
    getMatchBallsVertical(g, row, column, colour, record.ballsVertical);
    return record;
}

ZOLK_StructControlBalls ZOLK_MatrixManager::getMatchBallsFreeMode(const ZOLK_MatrixPtr& g, int row, int column,
                                                                  int colour) {
    ZOLK_StructControlBalls record;
    cleanAllCheckFlags();
    getMatchBallsFree(g, row, column, colour, record.ballsFree);
    return record;
}

ZOLK_StructControlBalls ZOLK_MatrixManager::getMatchBallsDiagonalAndFree(const ZOLK_MatrixPtr& g, int row, int column,
                                                                         int colour) {
    ZOLK_StructControlBalls record;
    cleanAllCheckFlags();
    getMatchBallsDiagonalUpLeft(g, row, column, colour, record.ballsDiagonalUpLeft);
    cleanAllCheckFlags();
    getMatchBallsDiagonalUpRight(g, row, column, colour, record.ballsDiagonalUpRight);
    cleanAllCheckFlags();
    getMatchBallsFree(g, row, column, colour, record.ballsFree);
    return record;
}

void ZOLK_MatrixManager::cleanStructBalls(ZOLK_StructControlBalls& record) {
    auto trim = [](Balls& list, int least) {
        // A list that is too short is emptied whole. With _cantMatch at 3, a horizontal run of 2
        // disappears while a vertical run of 3 in the same record stays.
        if (int(list.size()) < least) list.clear();
    };
    trim(record.ballsFree, _cantMatch);
    trim(record.ballsHorizontal, _cantMatch);
    trim(record.ballsVertical, _cantMatch);
    trim(record.ballsDiagonalUpLeft, _cantMatchDiagonal);
    trim(record.ballsDiagonalUpRight, _cantMatchDiagonal);
}

// ---------------------------------------------------------------------------------------------
// Collections

ZOLK_StructControlBalls ZOLK_MatrixManager::getAllBallsWithSameColor(int colour) {
    ZOLK_StructControlBalls record;
    ZOLK_Matrix& g = grid();
    // Moving cubes are included, unlike in the searches. colourOf is used because getColor would
    // log for each cube without a colour.
    for (int r = 1; r <= _maxy - 2; ++r)
        for (int c = 1; c <= _maxx - 2; ++c)
            if (ZOLK_Ball* ball = g.ballAt(r, c); ball && colourOf(*ball) == colour && ball->isColorBall())
                record.ballsFree.push_back(g.ballPtrAt(r, c));
    return record;
}

ZOLK_StructControlBalls ZOLK_MatrixManager::getAllTouchingBalls(int row, int column) {
    // The cell itself comes first, then its eight neighbours, so up to nine cubes are returned.
    // Neighbours beyond the grid read as no cube and drop out.
    static constexpr Step around[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    ZOLK_StructControlBalls record;
    ZOLK_Matrix& g = grid();
    for (const Step& s : around)
        if (ZOLK_Ball* ball = g.ballAt(row + s.drow, column + s.dcolumn); ball && isIdle(*ball))
            record.ballsFree.push_back(g.ballPtrAt(row + s.drow, column + s.dcolumn));
    return record;
}

ZOLK_StructControlBalls ZOLK_MatrixManager::getAllDownBalls(int row, int column) {
    ZOLK_StructControlBalls record;
    if (row >= _maxy - 1) return record;
    ZOLK_Matrix& g = grid();
    // Goes down to the first cell without a cube, the bottom wall at the latest. An empty starting
    // cell therefore gives an empty record, and moving cubes are included.
    for (int r = row; g.ballAt(r, column); ++r) record.ballsFree.push_back(g.ballPtrAt(r, column));
    return record;
}

ZOLK_StructControlBalls ZOLK_MatrixManager::getSideBalls(int row) {
    ZOLK_StructControlBalls record;
    ZOLK_Matrix& g = grid();
    for (int c = 1; c <= _maxx - 2; ++c)
        if (g.ballAt(row, c)) record.ballsFree.push_back(g.ballPtrAt(row, c));
    return record;
}

// ---------------------------------------------------------------------------------------------
// Tests

bool ZOLK_MatrixManager::checkIfThereIsAnyBallMoving() {
    for (std::size_t i = _ballsInMatrix.size(); i-- > 0;)
        if (!isIdle(*_ballsInMatrix[i])) return true;
    return false;
}

bool ZOLK_MatrixManager::checkIfThereIsAnyIdleBallInRow(int row) {
    ZOLK_Matrix& g = grid();
    for (int c = 1; c <= _maxx - 2; ++c)
        if (ZOLK_Ball* ball = g.ballAt(row, c); ball && isIdle(*ball)) return true;
    return false;
}

bool ZOLK_MatrixManager::checkIfThereIsAnyBallWithFreeMatching() {
    for (int c = 1; c <= _maxx - 2; ++c) {
        for (int r = 1; r <= _maxy - 2; ++r) {
            ZOLK_Ball* ball = grid().ballAt(r, c);
            if (!ball) continue;
            auto record = getMatchBallsFreeMode(_matrix, ball->gridy(), ball->gridx(), ball->getColor());
            // Groups below _cantMatch are emptied here, so a list that still has cubes means a
            // match, and the scan stops at the first one.
            cleanStructBalls(record);
            if (!record.ballsFree.empty()) return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Removal

ZOLK_MatrixManager::Balls ZOLK_MatrixManager::destroyBalls(ZOLK_StructControlBalls& record) {
    Balls removed;
    // The searches leave their cubes marked, and a marked cube would be skipped below. From here
    // the flag means "already removed".
    cleanAllCheckFlags();
    for (Balls* list : {&record.ballsFree, &record.ballsDiagonalUpLeft, &record.ballsDiagonalUpRight,
                        &record.ballsHorizontal, &record.ballsVertical}) {
        for (auto& ball : *list) {
            // A cube can be in several lists. Where a horizontal and a vertical run of 3 cross,
            // the shared cube is skipped the second time, so 5 cubes are removed and returned, not
            // 6.
            if (!ball || ball->checkFlag) continue;
            removed.push_back(ball);
            removeBallFromMatrix(ball);
            ball->checkFlag = true;
        }
    }
    return removed;
}

void ZOLK_MatrixManager::destroyUnicBall(const ZOLK_BallPtr& ball) {
    if (!ball) return;
    // A cube whose cell is outside these bounds is left as it is, without a log.
    if (ball->gridx() >= 0 && ball->gridx() <= _maxx - 1 && ball->gridy() >= 1 && ball->gridy() <= _maxy - 1) {
        removeBallFromMatrix(ball);
        ball->checkFlag = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Moves

ZOLK_MatrixManager::Balls& ZOLK_MatrixManager::updateAllBallsFromMatrix() {
    // The returned list is this member, so it holds good until the next call, which empties it. A
    // caller that needs the cubes for longer has to copy them.
    _ballsToControl.clear();
    for (std::size_t i = _ballsInMatrix.size(); i-- > 0;) {
        // A cube's step may take cubes off the board, so the index is tested again before use, and
        // the copy below keeps the cube alive during its own step.
        if (i >= _ballsInMatrix.size()) continue;
        auto ball = _ballsInMatrix[i];
        if (ball->loop() == ZOLK_BallState::STOP_MOVING_DOWN) _ballsToControl.push_back(std::move(ball));
    }
    return _ballsToControl;
}

// Finds the first column without cubes that has a filled one somewhere to its left. With columns
// 1, 2 and 4 filled the answer is 3; with only column 4 filled it is 5 if that column is playable.
// Bricks do not count as filling.
int ZOLK_MatrixManager::getEmptyMiddleColumn() {
    ZOLK_Matrix& g = grid();
    bool filledOnTheLeft = false;
    for (int c = 1; c <= _maxx - 2; ++c) {
        bool filled = false;
        for (int r = 1; r <= _maxy - 2 && !filled; ++r) filled = g.ballAt(r, c) != nullptr;
        if (filled)
            filledOnTheLeft = true;
        else if (filledOnTheLeft)
            return c;
    }
    return -1;
}

void ZOLK_MatrixManager::shiftBallsRight(int gap, int frames) { shiftColumnsInto(gap, frames, -1); }

void ZOLK_MatrixManager::shiftBallsLeft(int gap, int frames) { shiftColumnsInto(gap, frames, 1); }

// `side` tells where the cubes come from: -1 takes them from the left of the gap, 1 from the
// right. With gap 4 and side -1, column 3 moves into 4, then 2 into 3, then 1 into 2; the last
// turn reads the wall and moves nothing.
void ZOLK_MatrixManager::shiftColumnsInto(int gap, int frames, int side) {
    ZOLK_Matrix& g = grid();
    // Each column is emptied into the one before it, walking away from the gap.
    for (int k = gap; side < 0 ? k >= 1 : k <= _maxx - 2; k += side) {
        for (int r = 1; r <= _maxy - 2; ++r) {
            // A cube moves only into a free cell of its own row, so bricks and cubes already there
            // stay put.
            if (!g.ballAt(r, k + side) || !g.isEmptyAt(r, k)) continue;
            auto ball = g.ballPtrAt(r, k + side);
            if (side < 0)
                ball->shiftRight(frames);
            else
                ball->shiftLeft(frames);
            ball->gridx(k);
            g.set(r, k, ball);
            // Emptied at once, because the next turn of the outer loop fills this column and
            // accepts only free cells.
            g.set(r, k + side, _slotEmpty);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Refill and rows from below

ZOLK_BallPtr ZOLK_MatrixManager::addNewBallFromTopOnGridX(int column, int fromRow, int toRow) {
    if (column < 0 || fromRow < 0 || column >= _maxx || toRow >= _maxy) return nullptr;
    ZOLK_Matrix& g = grid();
    // Searches upwards from toRow, so the lowest free cell is taken. With fromRow 1, toRow 4 and
    // rows 3 and 4 filled, the cube goes into row 2. A full column gives null.
    for (int r = toRow; r >= fromRow; --r)
        if (g.isEmptyAt(r, column)) return createNewBall(r, column);
    return nullptr;
}

void ZOLK_MatrixManager::addNewBallsFromTopOnGridXFromVectorOfBalls(const Balls& removed, int fromRow, int toRow) {
    // The removed cubes are free again: the pool may hand them out before their columns are read.
    std::vector<int> columns;
    columns.reserve(removed.size());
    for (auto& ball : removed)
        if (ball) columns.push_back(ball->gridx());
    // Repeated columns are kept on purpose: a column that lost three cubes is listed three times
    // and asks for three new ones.
    for (int column : columns) addNewBallFromTopOnGridX(column, fromRow, toRow);
}

ZOLK_MatrixManager::Balls ZOLK_MatrixManager::getRowOfNewBalls(const ZOLK_BallPtr& templateBall, int row) {
    Balls made;
    if (!templateBall) {
        logError("ZOLK_MatrixManager::getRowOfNewBalls", "The template ball is null");
        return made;
    }
    for (int c = 1; c <= _maxx - 2; ++c) {
        auto ball = templateBall->duplicate();
        ball->gridx(c);
        ball->gridy(row);
        ball->refreshCoordinatesFromGridXY();
        ball->changeColor();
        // These cubes are not in the grid, the list or the pool. As copies they are free and off
        // the per-frame list, so they are put on it here without giving up their free state.
        ball->suscribeUpdate();
        made.push_back(std::move(ball));
    }
    return made;
}

bool ZOLK_MatrixManager::columnTopTaken(int column, const char* origin) {
    // A push can carry a cube into row 0, over the wall marker. Another push would send that cube
    // to row -1, so the column is refused before anything in it moves.
    if (!grid().ballAt(0, column)) return false;
    logError(origin, "The column is full up to row 0, no row is pushed into it:" + std::to_string(column));
    return true;
}

void ZOLK_MatrixManager::addRowFromLastLine(const Balls& preview) {
    for (int column = 1; column <= _maxx - 2; ++column) {
        // Tested before the pool is asked, so a full column does not take a cube that would then
        // have no cell.
        if (columnTopTaken(column, "ZOLK_MatrixManager::addRowFromLastLine")) continue;
        auto ball = getFreeBall();
        // A dry pool has logged; the column gets no new cube.
        if (!ball) continue;
        ball->gridx(column);
        ball->gridy(_maxy - 2);
        ball->refreshCoordinatesFromGridXY();
        ball->reset();
        // Entry 0 of the preview belongs to column 1, the order getRowOfNewBalls builds. Where the
        // preview is too short or has a null entry, the cube keeps the colour it has.
        std::size_t index = std::size_t(column - 1);
        if (index < preview.size() && preview[index]) ball->setColor(preview[index]->getColor());
        // addBallToMatrix is not used because the bottom cell may still hold a cube. The list and
        // container are updated here, and the grid cell is written by the push.
        _ballsInMatrix.push_back(ball);
        _ballsContainer->addChild(ball);
        addOneBallAndShiftUp(ball, _maxy - 2, column);
    }
}

void ZOLK_MatrixManager::addOneBallAndShiftUp(const ZOLK_BallPtr& ball, int row, int column) {
    if (!ball) return;
    // The column is tested once, before the recursion starts, so a refused push leaves the whole
    // column unchanged.
    if (columnTopTaken(column, "ZOLK_MatrixManager::addOneBallAndShiftUp")) return;
    setBallAndShiftUp(ball, row, column);
}

void ZOLK_MatrixManager::setBallAndShiftUp(const ZOLK_BallPtr& ball, int row, int column) {
    ZOLK_Matrix& g = grid();
    if (!g.contains(row, column)) {
        logError("ZOLK_MatrixManager::addOneBallAndShiftUp", "The cell is outside the grid:" + cellText(row, column));
        return;
    }
    // A cube in the way is pushed up first, so the topmost one is written first and none is
    // overwritten. With cubes in rows 8 and 7 and row 6 free, a cube pushed into row 8 sends 7 to
    // 6 and 8 to 7. At a brick the same cube tries the row above instead.
    Kind kind = g.kindAt(row, column);
    if (kind == Kind::BALL)
        setBallAndShiftUp(g.ballPtrAt(row, column), row - 1, column);
    else if (kind == Kind::BRICK)
        setBallAndShiftUp(ball, row - 1, column);
    // The call above has already placed the cube over the brick; going on would replace the brick
    // and give the cube a second cell.
    if (kind == Kind::BRICK) return;
    // The cube gets its new cell before animateShiftUp, which starts the rise into that cell from
    // the row below.
    ball->gridx(column);
    ball->gridy(row);
    g.set(row, column, ball);
    ball->animateShiftUp();
}
