#pragma once
#include <array>

namespace game {

// The mode ids. Every per-mode table of the game (labels, leaderboards, high scores, unlocks, play-mode
// classes, level managers) is indexed by them.
class TypeGameModes {
public:
    static constexpr int CLASSIC = 0;
    static constexpr int PUZZLE = 1;
    static constexpr int ACTION = 2;
    static constexpr int ACTION_PLUS = 3;
    static constexpr int QUEST = 4;
    static constexpr int CHAOS = 5;
    static constexpr int LINE_UP = 6;
    static constexpr int ARCADE = 7;

    // Every mode, in id order: the high-score screen steps through them.
    static constexpr std::array<int, 8> MODES = {CLASSIC, PUZZLE, ACTION, ACTION_PLUS, QUEST, CHAOS, LINE_UP, ARCADE};
};

} // namespace game
