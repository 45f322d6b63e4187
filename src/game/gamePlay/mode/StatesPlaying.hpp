#pragma once

namespace game {

// The result of one frame of play. PAUSE is never produced.
class StatesPlaying {
public:
    static constexpr int NORMAL = 0;
    static constexpr int GAME_OVER = 1;
    static constexpr int FINISH_LEVEL = 2;
    static constexpr int PAUSE = 3;
};

} // namespace game
