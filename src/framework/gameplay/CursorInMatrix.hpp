#pragma once
#include "framework/display/sprite/ZOLK_AnimatedSprite.hpp"
#include "framework/matchLibrary/ZOLK_Matrix.hpp"
#include "platform/display/Clip.hpp"

#include <memory>
#include <string>

// The keyboard and tap cursor of a match board: a looping picture that stands on one cell of the
// board's grid, in the board's coordinates (the centre of its cell). Arrow keys step it one cell within
// its limits; a stage point (less the board's offset on the stage) picks the cell under it. Only wall
// cells stop it; cubes, bricks and empty cells do not. The limits start as the whole grid, ring
// included. Built with ZOLK_Create after the grid, which it keeps and which must not be replaced.
class CursorInMatrix : public ZOLK_AnimatedSprite {
public:
    static inline const std::string CURSOR_IN_MATRIX = "cursorInMatrix";

    // The clip's whole timeline becomes the cursor's own animation. The offsets are the stage point
    // of the grid's origin (the top-left corner of cell (0, 0)).
    CursorInMatrix(const ZOLK_CreateKey& key, const platform::ClipPtr& clip, ZOLK_MatrixPtr matrix, int startColumn,
                   int startRow, int cellW, int cellH, int offsetX, int offsetY);

    int limitYFinal() const { return _limitYFinal; }
    void limitYFinal(int v) { _limitYFinal = v; }
    int limitYInit() const { return _limitYInit; }
    void limitYInit(int v) { _limitYInit = v; }
    // The last column keys may reach; taps stop one column before it.
    int limitXFinal() const { return _limitXFinal; }
    void limitXFinal(int v) { _limitXFinal = v; }
    int limitXInit() const { return _limitXInit; }
    void limitXInit(int v) { _limitXInit = v; }
    // The cell; setting it leaves the picture where it is until refreshCoordinatesFromGridXY.
    int gridy() const { return _gridy; }
    void gridy(int v) { _gridy = v; }
    int gridx() const { return _gridx; }
    void gridx(int v) { _gridx = v; }

    // One cell in that direction; false, and nothing changed, when a limit or a wall is in the way.
    bool keyPressedUp();
    bool keyPressedDown();
    bool keyPressedRight();
    bool keyPressedLeft();

    // The picture to the centre of the cell.
    void refreshCoordinatesFromGridXY();
    // The cell under the picture's position, cut toward zero.
    void refreshGridXYFromCoordinates();
    // Takes the cell under a stage point when it is within the limits and not a wall.
    bool setGridXYFromPlotXY(int x, int y);

    // Also frees the cursor's own animation.
    void destroy() override;

private:
    // Inside the grid and not a wall: the cells the cursor may stand on.
    bool isOpen(int row, int column) const;
    bool moveTo(int row, int column);

    ZOLK_MatrixPtr _matrix;
    int _gridx;
    int _gridy;
    int _newGridx = 0;
    int _newGridy = 0;
    int _offsetX;
    int _offsetY;
    int _limitXInit = 0;
    int _limitXFinal = 0;
    int _limitYInit = 0;
    int _limitYFinal = 0;
    int _widthGrid;
    int _heightGrid;
    std::shared_ptr<ZOLK_SpriteAnimation> _animation;
};

using CursorInMatrixPtr = std::shared_ptr<CursorInMatrix>;
