/*
 * Moves an animated cursor over the cells of a matrix, by single steps from the keys or by a jump
 * to a plotted point. Each such move works out a candidate cell, checks it against the limits and
 * the matrix, and only then goes through moveTo, which updates the grid cell and the sprite
 * position together. A refused move returns false and leaves the cursor in place. The matrix is
 * shared and read at each move, so a cell blocked later is refused from then on.
 */
#include "framework/gameplay/CursorInMatrix.hpp"

#include "framework/core/ZOLK_LogSink.hpp"

// The start cell is given column first, whereas isOpen and moveTo take the row first.
CursorInMatrix::CursorInMatrix(const ZOLK_CreateKey& key, const platform::ClipPtr& clip, ZOLK_MatrixPtr matrix,
                               int startColumn, int startRow, int cellW, int cellH, int offsetX, int offsetY)
    : ZOLK_AnimatedSprite(key), _matrix(std::move(matrix)), _gridx(startColumn), _gridy(startRow), _offsetX(offsetX),
      _offsetY(offsetY), _widthGrid(cellW), _heightGrid(cellH) {
    if (_matrix) {
        // Index of the last column: a matrix of 8 columns gives 7.
        _limitXFinal = _matrix->columns() - 1;
        _limitYFinal = _matrix->rows() - 1;
    } else {
        // No cell is open: every step and point is refused.
        ZOLK_LogSink::log("CursorInMatrix::CursorInMatrix", "The matrix is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        _limitXFinal = -1;
        _limitYFinal = -1;
    }
    if (_widthGrid <= 0 || _heightGrid <= 0)
        ZOLK_LogSink::log("CursorInMatrix::CursorInMatrix", "The cell size must be positive",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    if (clip) {
        // Kept in a member as well as registered with the sprite, because destroy needs it later.
        // Without a clip it stays null.
        _animation = std::make_shared<ZOLK_SpriteAnimation>(clip, CURSOR_IN_MATRIX);
        addAnimation(CURSOR_IN_MATRIX, _animation);
        playAnimation(CURSOR_IN_MATRIX);
    } else {
        ZOLK_LogSink::log("CursorInMatrix::CursorInMatrix", "The source is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
    refreshCoordinatesFromGridXY();
}

bool CursorInMatrix::isOpen(int row, int column) const {
    // The order matters: the null check guards the matrix, and contains guards kindAt against a
    // cell outside it.
    return _matrix && _matrix->contains(row, column) &&
           _matrix->kindAt(row, column) != ZOLK_AbstractMatrixData::Kind::BLOQUED;
}

// Makes no check itself; callers must have tested the cell with isOpen.
bool CursorInMatrix::moveTo(int row, int column) {
    _gridy = row;
    _gridx = column;
    refreshCoordinatesFromGridXY();
    return true;
}

bool CursorInMatrix::keyPressedUp() {
    // The candidate is stored even if the step is refused; the current row changes only in moveTo.
    _newGridy = _gridy - 1;
    if (_newGridy < _limitYInit || _newGridy < 0 || !isOpen(_newGridy, _gridx)) return false;
    return moveTo(_newGridy, _gridx);
}

bool CursorInMatrix::keyPressedDown() {
    _newGridy = _gridy + 1;
    if (_newGridy > _limitYFinal || !isOpen(_newGridy, _gridx)) return false;
    return moveTo(_newGridy, _gridx);
}

bool CursorInMatrix::keyPressedRight() {
    _newGridx = _gridx + 1;
    if (_newGridx > _limitXFinal || !isOpen(_gridy, _newGridx)) return false;
    return moveTo(_gridy, _newGridx);
}

bool CursorInMatrix::keyPressedLeft() {
    _newGridx = _gridx - 1;
    if (_newGridx < _limitXInit || !isOpen(_gridy, _newGridx)) return false;
    return moveTo(_gridy, _newGridx);
}

void CursorInMatrix::refreshCoordinatesFromGridXY() {
    // Places the sprite at the centre of its cell: column 2 with cells 40 wide gives 80 + 20 =
    // 100. Dividing by 2.0 keeps the half for odd sizes, so column 0 with width 25 gives 12.5.
    setPosition(_widthGrid * _gridx + _widthGrid / 2.0, _heightGrid * _gridy + _heightGrid / 2.0);
}

void CursorInMatrix::refreshGridXYFromCoordinates() {
    // Guards the divisions below; with a cell size that is not positive the grid cell stays as it
    // was.
    if (_widthGrid <= 0 || _heightGrid <= 0) return;
    _gridx = static_cast<int>(x() / _widthGrid);
    _gridy = static_cast<int>(y() / _heightGrid);
}

bool CursorInMatrix::setGridXYFromPlotXY(int x, int y) {
    if (_widthGrid <= 0 || _heightGrid <= 0) return false;
    // Integer division cuts toward zero: a point just left of or above the origin maps to 0.
    const int column = (x - _offsetX) / _widthGrid;
    // With an offset of 10 and cells 40 high, y = 130 gives 120 / 40 = row 3.
    const int row = (y - _offsetY) / _heightGrid;
    if (column < _limitXInit || row < _limitYInit || row > _limitYFinal || column >= _limitXFinal ||
        !isOpen(row, column))
        return false;
    return moveTo(row, column);
}

void CursorInMatrix::destroy() {
    ZOLK_AnimatedSprite::destroy();
    // Runs after the base class has been destroyed. Resetting the pointer keeps a second call from
    // destroying the animation again through this member.
    if (_animation) {
        _animation->destroy();
        _animation.reset();
    }
}
