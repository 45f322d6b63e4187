#pragma once

namespace game {

// What a play mode needs of the screen that hosts it. The mode calls exactly one of gameOver or
// finishLevel, once, after it has stored the score and the end-of-level snapshot in the run record.
class IStatePlaying {
public:
    virtual ~IStatePlaying() = default;
    virtual void gameOver() = 0;
    virtual void finishLevel() = 0;
    // No mode calls it; the host offers it to its own windows.
    virtual void gotoMenu() = 0;
};

} // namespace game
