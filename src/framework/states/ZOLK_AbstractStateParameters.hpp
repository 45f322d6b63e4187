#pragma once
#include <memory>

class ZOLK_AbstractGameLoop;

// What every state is built with: the loop. Held weakly, since the loop owns its default parameters
// and its current state, and both reach back to it.
class ZOLK_AbstractStateParameters {
public:
    explicit ZOLK_AbstractStateParameters(const std::shared_ptr<ZOLK_AbstractGameLoop>& gameLoop)
        : gameLoop_(gameLoop) {}
    virtual ~ZOLK_AbstractStateParameters() = default;

    std::shared_ptr<ZOLK_AbstractGameLoop> gameLoop() const { return gameLoop_.lock(); }

private:
    std::weak_ptr<ZOLK_AbstractGameLoop> gameLoop_;
};

using ZOLK_AbstractStateParametersPtr = std::shared_ptr<ZOLK_AbstractStateParameters>;
