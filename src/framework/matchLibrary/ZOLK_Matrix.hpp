#pragma once
#include "framework/matchLibrary/ZOLK_AbstractMatrixData.hpp"
#include "framework/matchLibrary/ZOLK_Ball.hpp"

#include <memory>
#include <vector>

// A board's grid: rows x columns cells indexed [row][column], row 0 at the top, each referring to
// a cell object. Every read and write is bounds-checked: a cell outside the grid reads as the
// grid's outside cell (a board gives its wall marker, so outside is "no cube" and blocks
// everything) and cannot be written.
class ZOLK_Matrix {
public:
    using Cell = std::shared_ptr<ZOLK_AbstractMatrixData>;

    // Every cell starts as `fill`; rows or columns below 0 count as 0.
    ZOLK_Matrix(int rows, int columns, const Cell& fill = nullptr, Cell outside = nullptr);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    bool contains(int row, int column) const {
        return row >= 0 && column >= 0 && row < rows_ && column < columns_;
    }

    const Cell& get(int row, int column) const {
        return contains(row, column) ? cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)] : outside_;
    }
    // False, and nothing written, outside the grid.
    bool set(int row, int column, Cell cell);

    ZOLK_AbstractMatrixData::Kind kindAt(int row, int column) const {
        const Cell& c = get(row, column);
        return c ? c->matrixKind() : ZOLK_AbstractMatrixData::Kind::OTHER;
    }
    bool isEmptyAt(int row, int column) const { return kindAt(row, column) == ZOLK_AbstractMatrixData::Kind::EMPTY; }
    // The cube in the cell, or null when the cell holds none.
    ZOLK_Ball* ballAt(int row, int column) const {
        const Cell& c = get(row, column);
        return c && c->matrixKind() == ZOLK_AbstractMatrixData::Kind::BALL ? static_cast<ZOLK_Ball*>(c.get()) : nullptr;
    }
    ZOLK_BallPtr ballPtrAt(int row, int column) const {
        const Cell& c = get(row, column);
        return c && c->matrixKind() == ZOLK_AbstractMatrixData::Kind::BALL ? std::static_pointer_cast<ZOLK_Ball>(c)
                                                                            : nullptr;
    }

private:
    int rows_;
    int columns_;
    std::vector<Cell> cells_;
    Cell outside_;
};

using ZOLK_MatrixPtr = std::shared_ptr<ZOLK_Matrix>;
