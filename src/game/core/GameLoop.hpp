#pragma once
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"

#include <functional>
#include <string>

namespace game {

// The game's frame loop: the framework's loop with the game's first state, the build's platform and
// device, and the level managers of the eight modes.
class GameLoop : public ZOLK_AbstractGameLoop {
public:
    static constexpr int FRAME_RATE = 24;

    // A host page of the Quillfen portal may hand in its high-score call: (score, mode name, done).
    using QuillfenHighScores = std::function<void(int, const std::string&, std::function<void()>)>;
    static const QuillfenHighScores& QUILLFEN_HIGHSCORES();
    static void QUILLFEN_HIGHSCORES(QuillfenHighScores hook);

    GameLoop(const ZOLK_CreateKey& key, int platform, int device, int frameRate = FRAME_RATE);

protected:
    void create() override;
    // Platform, device and the level managers come once the first state is requested.
    void finishConstruction() override;

private:
    int platform_;
    int device_;
};

} // namespace game
