#pragma once
// Reading a play mode's board as a player reads the screen: the groups of one colour among the cubes
// at rest in the visible rows, a rough look at the board after a tap, a choice of group to tap, and
// where the finger goes for a cell.
#include "framework/matchLibrary/ZOLK_BallDirections.hpp"
#include "game/gamePlay/mode/AbstractGamePlayMode.hpp"
#include "game/gamePlay/mode/CellPoint.hpp"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace game;

namespace endtoend {

struct Group {
    int row = 0, column = 0; // one cell of it
    int colour = -1;
    int size = 0;
};

// Rows above the screen (a negative vertical offset) are not on screen and cannot be tapped.
inline bool visibleRow(const AbstractGamePlayMode& mode, int row) {
    return row + mode.dataLevel()->offsetYMatrix >= 1;
}

// The board as the player sees it: the colour of each cube at rest in the visible playable cells,
// -1 elsewhere (empty, moving, wall or above the screen); indexed [row][column] of the grid.
using Colours = std::vector<std::vector<int>>;

inline Colours read(const AbstractGamePlayMode& mode) {
    const auto& grid = mode.getMatrix();
    if (!grid) return {};
    const int rows = grid->rows(), columns = grid->columns();
    Colours out(std::size_t(rows), std::vector<int>(std::size_t(columns), -1));
    for (int r = 1; r < rows - 1; ++r)
        for (int c = 1; c < columns - 1; ++c) {
            ZOLK_Ball* ball = grid->ballAt(r, c);
            if (ball && visibleRow(mode, r) && ball->direction() == ZOLK_BallDirections::NONE)
                out[std::size_t(r)][std::size_t(c)] = ball->getColor();
        }
    return out;
}

inline int at(const Colours& board, int r, int c) {
    if (r < 0 || c < 0 || r >= int(board.size()) || c >= int(board[std::size_t(r)].size())) return -1;
    return board[std::size_t(r)][std::size_t(c)];
}

// The cells of the group of one colour that holds (r, c), side-touching.
inline std::vector<std::pair<int, int>> cellsOf(const Colours& board, int r, int c) {
    std::vector<std::pair<int, int>> cells;
    const int colour = at(board, r, c);
    if (colour < 0) return cells;
    std::vector<std::vector<char>> seen(board.size(), std::vector<char>(board.empty() ? 0 : board[0].size(), 0));
    std::vector<std::pair<int, int>> todo{{r, c}};
    seen[std::size_t(r)][std::size_t(c)] = 1;
    while (!todo.empty()) {
        auto [y, x] = todo.back();
        todo.pop_back();
        cells.emplace_back(y, x);
        for (auto [dy, dx] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int ny = y + dy, nx = x + dx;
            if (at(board, ny, nx) != colour || seen[std::size_t(ny)][std::size_t(nx)]) continue;
            seen[std::size_t(ny)][std::size_t(nx)] = 1;
            todo.emplace_back(ny, nx);
        }
    }
    return cells;
}

// Every group on the board, lone cubes included (size 1).
inline std::vector<Group> groups(const Colours& board) {
    std::vector<Group> out;
    std::vector<std::vector<char>> seen(board.size(), std::vector<char>(board.empty() ? 0 : board[0].size(), 0));
    for (int r = 0; r < int(board.size()); ++r)
        for (int c = 0; c < int(board[std::size_t(r)].size()); ++c) {
            if (at(board, r, c) < 0 || seen[std::size_t(r)][std::size_t(c)]) continue;
            auto cells = cellsOf(board, r, c);
            for (auto [y, x] : cells) seen[std::size_t(y)][std::size_t(x)] = 1;
            out.push_back({r, c, at(board, r, c), int(cells.size())});
        }
    return out;
}

// The board after the group is cleared and the cubes above have fallen (columns are not closed:
// a rough look ahead, enough to choose a tap).
inline Colours after(Colours board, const Group& g) {
    for (auto [y, x] : cellsOf(board, g.row, g.column)) board[std::size_t(y)][std::size_t(x)] = -1;
    if (board.empty()) return board;
    for (std::size_t c = 0; c < board[0].size(); ++c) {
        int write = int(board.size()) - 2;
        for (int r = int(board.size()) - 2; r >= 1; --r)
            if (board[std::size_t(r)][c] >= 0) {
                const int colour = board[std::size_t(r)][c];
                board[std::size_t(r)][c] = -1;
                board[std::size_t(write--)][c] = colour;
            }
    }
    return board;
}

// Cubes that stand in a group of two or more: what is left to clear by taps.
inline int cubesInGroups(const Colours& board) {
    int n = 0;
    for (auto& g : groups(board)) n += g.size >= 2 ? g.size : 0;
    return n;
}

// The group of two or more that scores highest by `worth` (bigger is better), if any.
inline std::optional<Group> best(const std::vector<Group>& found, const std::function<double(const Group&)>& worth) {
    std::optional<Group> pick;
    for (const auto& g : found) {
        if (g.size < 2) continue;
        if (!pick || worth(g) > worth(*pick)) pick = g;
    }
    return pick;
}

using playtest::cellPoint;

} // namespace endtoend
