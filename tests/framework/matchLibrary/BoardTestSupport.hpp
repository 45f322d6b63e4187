#pragma once
// Boards as pictures: a text form of a board's grid for setting a board up and for comparing it.
//
//   '#' wall   '.' empty   'X' brick   'B' 'R' 'Y' 'G' 'P' 'W' an idle cube of colour 0 .. 5
//   (blue, red, yellow, green, pink, white), lower case while it moves; '?' a cube without a
//   colour type; ' ' any other cell.
//
// The cubes are TestBalls: a colour type over the six animations "blue" .. "white" of the library
// package "balls", which registerCubeAnimations files (stand-in pictures, one slot square).
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AnimationLibrary.hpp"
#include "framework/matchLibrary/ZOLK_Ball.hpp"
#include "framework/matchLibrary/ZOLK_BallDirections.hpp"
#include "framework/matchLibrary/ZOLK_MatrixDataBrick.hpp"
#include "framework/matchLibrary/ZOLK_MatrixManager.hpp"
#include "framework/matchLibrary/ZOLK_TypeColorBall.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "platform/system/Random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace boardtest {

inline const std::vector<std::string>& colourNames() {
    static const std::vector<std::string> names{"blue", "red", "yellow", "green", "pink", "white"};
    return names;
}
inline const std::string kLetters = "BRYGPW";

// A glossy bevelled cube `side` pixels square, centred on the origin, in one of six colours.
inline std::shared_ptr<platform::Shape> cubeShape(int colour, double side) {
    static const std::uint32_t tones[6][3] = {{0x7FB4FF, 0x2F6BE0, 0x143A8C}, {0xFF8A8A, 0xE02F3A, 0x8C1420},
                                              {0xFFF08A, 0xF2C21E, 0x9C7408}, {0x9CF08A, 0x35B83A, 0x17701E},
                                              {0xFFA8E6, 0xE04FB8, 0x8C1F6E}, {0xFFFFFF, 0xD8DCEC, 0x8A90AE}};
    const auto& t = tones[colour % 6];
    double h = side / 2 - 1, r = side * 0.22;
    auto body = std::make_shared<platform::Shape>();
    body->graphics().beginFill(t[2]);
    body->graphics().drawRoundRect(-h, -h, 2 * h, 2 * h, r, r);
    body->graphics().endFill();
    body->graphics().beginRadialGradientFill({{0, t[0], 1}, {1, t[1], 1}}, -h * 0.3, -h * 0.4, h * 1.5);
    body->graphics().drawRoundRect(-h + 2, -h + 2, 2 * h - 4, 2 * h - 5, r * 0.8, r * 0.8);
    body->graphics().endFill();
    body->graphics().beginFill(0xFFFFFF, 0.35);
    body->graphics().drawEllipse(-h * 0.62, -h * 0.8, h * 1.1, h * 0.5);
    body->graphics().endFill();
    return body;
}

// Files the six cube animations, `frames` frames each, in the package "balls".
inline void registerCubeAnimations(double side = 40, int frames = 1) {
    auto lib = ZOLK_AnimationLibrary::getInstance();
    for (int c = 0; c < 6; ++c) {
        // Frame f a little smaller than the one before, so that a pixel tells the frame.
        auto clip = std::make_shared<platform::Clip>();
        clip->setTotalFrames(frames);
        for (int f = 1; f <= frames; ++f) clip->placeChild(cubeShape(c, side - 2 * (f - 1)), f, f);
        clip->gotoAndStop(1);
        lib->addAnimationToKey("balls", clip, colourNames()[std::size_t(c)]);
    }
}

// A cube as the game makes its own: the six colour animations and a colour type over them.
class TestBall : public ZOLK_Ball {
public:
    TestBall(const ZOLK_CreateKey& key, const std::shared_ptr<ZOLK_MatrixManager>& board, int slotW, int slotH,
             int colours, int gridx = 1, int gridy = 1, double velx = 1, double vely = 1)
        : ZOLK_Ball(key, board, slotW, slotH, colours, gridx, gridy, velx, vely) {
        for (auto& name : colourNames()) addAnimationFromLibrary(name, "balls", name);
        setTypeBall(ZOLK_Create<ZOLK_TypeColorBall>(this, colourNames(), false, colours));
    }
    std::shared_ptr<ZOLK_Ball> duplicate() override {
        auto copy = ZOLK_Create<TestBall>(_matrixManager.lock(), _widthSlot, _heightSlot, _cantColors, _gridx, _gridy,
                                          _velx, _vely);
        copy->setColor(colourOfType());
        return copy;
    }
    int colourOfType() const {
        auto* t = _typeBall ? _typeBall->asColorType() : nullptr;
        return t ? t->_color : -1;
    }
};

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        auto last = line.find_last_not_of(" \t");
        out.push_back(line.substr(first, last - first + 1));
    }
    return out;
}

// The board's grid as a picture, one line per row.
inline std::string picture(ZOLK_MatrixManager& board) {
    using Kind = ZOLK_AbstractMatrixData::Kind;
    std::string out;
    const auto& grid = board.getMatrix();
    if (!grid) return out;
    for (int r = 0; r < grid->rows(); ++r) {
        for (int c = 0; c < grid->columns(); ++c) {
            switch (grid->kindAt(r, c)) {
            case Kind::BLOQUED: out += '#'; break;
            case Kind::EMPTY: out += '.'; break;
            case Kind::BRICK: out += 'X'; break;
            case Kind::BALL: {
                ZOLK_Ball* ball = grid->ballAt(r, c);
                auto* type = ball->_typeBall ? ball->_typeBall->asColorType() : nullptr;
                if (!type || type->_color < 0 || type->_color > 5) {
                    out += '?';
                    break;
                }
                char letter = kLetters[std::size_t(type->_color)];
                out += ball->direction() == ZOLK_BallDirections::NONE ? letter : char(letter - 'A' + 'a');
                break;
            }
            default: out += ' '; break;
            }
        }
        out += '\n';
    }
    return out;
}

// The same text with the lines of a raw-string picture trimmed, for comparing.
inline std::string normalised(const std::string& text) {
    std::string out;
    for (auto& l : lines(text)) out += l + "\n";
    return out;
}

// (row, column) of each cube, in list order.
inline std::vector<std::pair<int, int>> cells(const std::vector<ZOLK_BallPtr>& balls) {
    std::vector<std::pair<int, int>> out;
    for (auto& b : balls) out.emplace_back(b->gridy(), b->gridx());
    return out;
}

// Whether the element is on the frame loop's per-frame list (it goes back to the end of it).
inline bool onPerFrameList(const std::shared_ptr<ICommonBehaviour>& element) {
    if (!ZOLK_AbstractGameLoop::unsuscribeElement(element)) return false;
    ZOLK_AbstractGameLoop::suscribeElement(element);
    return true;
}

struct BoardOptions {
    int slot = 40;
    int colours = 6;
    double acceleration = 2;
    int pool = -1; // -1: one cube per cell of the grid
};

// A board made from a picture: its grid takes the picture's size, its pool is made from a
// TestBall, bricks and cubes go where the picture puts them (cubes row by row, left to right, so
// the pool hands them out in that order, and they enter the board's list in that order).
inline std::shared_ptr<ZOLK_MatrixManager> boardFromPicture(const std::string& text, BoardOptions options = {}) {
    auto rows = lines(text);
    auto board = ZOLK_Create<ZOLK_MatrixManager>();
    int height = int(rows.size()), width = rows.empty() ? 0 : int(rows[0].size());
    board->createMatrix(height, width);
    auto templateBall =
        ZOLK_Create<TestBall>(board, options.slot, options.slot, options.colours, 1, 1, 1, options.acceleration);
    board->createBufferBalls(templateBall, options.pool < 0 ? height * width : options.pool);
    templateBall->destroy();
    auto bricks = std::make_shared<ZOLK_Matrix>(height, width);
    auto brick = ZOLK_Create<ZOLK_MatrixDataBrick>();
    auto grid = board->getMatrix();
    for (int r = 0; r < height; ++r) {
        EXPECT_EQ(int(rows[std::size_t(r)].size()), width) << "picture row " << r;
        for (int c = 0; c < width && c < int(rows[std::size_t(r)].size()); ++c) {
            char ch = rows[std::size_t(r)][std::size_t(c)];
            auto at = kLetters.find(ch);
            if (at != std::string::npos) {
                if (auto ball = board->createNewBall(r, c)) ball->setColor(int(at));
            } else if (ch == 'X') {
                bricks->set(r, c, brick);
            } else if (ch == '#') {
                grid->set(r, c, grid->get(-1, -1));
            }
        }
    }
    board->fillMatrixFromSpecialMatrix(bricks, 1000);
    brick->destroy();
    return board;
}

// Steps the board at least once and then until no cube moves (at most `limit` steps); the number
// of steps. An idle cube over an empty cell starts its fall in a step, so a board that looks
// settled may still move.
inline int settle(ZOLK_MatrixManager& board, int limit = 500) {
    int steps = 0;
    do {
        board.updateAllBallsFromMatrix();
        ++steps;
    } while (board.checkIfThereIsAnyBallMoving() && steps < limit);
    return steps;
}

// A test with the cube animations filed and a seeded random source; `make` builds the board of a
// picture, which the test's end destroys.
class BoardTest : public ::testing::Test {
protected:
    explicit BoardTest(std::uint64_t seed = 1, double cubeSide = 40, int frames = 1)
        : seed_(seed), cubeSide_(cubeSide), frames_(frames) {}
    void SetUp() override {
        platform::Random::seed(seed_);
        registerCubeAnimations(cubeSide_, frames_);
    }
    void TearDown() override {
        if (board) board->destroy();
    }
    ZOLK_MatrixManager& make(const std::string& text, BoardOptions options = {}) {
        if (board) board->destroy();
        board = boardFromPicture(text, options);
        return *board;
    }
    ZOLK_BallPtr at(int row, int column) { return board->getMatrix()->ballPtrAt(row, column); }

    std::shared_ptr<ZOLK_MatrixManager> board;

private:
    std::uint64_t seed_;
    double cubeSide_;
    int frames_;
};

} // namespace boardtest
