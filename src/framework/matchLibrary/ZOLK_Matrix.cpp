/*
 * Keeps the cells in one flat array, row after row, sized from the clamped counts.
 */
#include "framework/matchLibrary/ZOLK_Matrix.hpp"

#include <algorithm>

ZOLK_Matrix::ZOLK_Matrix(int rows, int columns, const Cell& fill, Cell outside)
    : rows_(std::max(rows, 0)), columns_(std::max(columns, 0)),
      cells_(std::size_t(rows_) * std::size_t(columns_), fill), outside_(std::move(outside)) {}

bool ZOLK_Matrix::set(int row, int column, Cell cell) {
    if (!contains(row, column)) return false;
    // In a 3 x 4 grid, cell (1, 2) is entry 1 * 4 + 2 = 6.
    cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)] = std::move(cell);
    return true;
}
