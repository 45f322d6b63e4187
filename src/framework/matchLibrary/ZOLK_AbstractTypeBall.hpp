#pragma once
#include "framework/core/ZOLK_Create.hpp"

#include <memory>
#include <string>
#include <vector>

class ZOLK_Ball;
class ZOLK_TypeColorBall;

// A cube's type: the names of its animations and whether they loop. The cube owns its type; the
// type refers back to its cube without owning it (the cube clears the link when it goes).
// Two-phase (ZOLK_Create): the construction step shows the type's animation on the cube through
// the most-derived `refreshAnimation`, then runs `finishConstruction`.
class ZOLK_AbstractTypeBall : public ZOLK_TwoPhase {
public:
    ZOLK_AbstractTypeBall(const ZOLK_CreateKey& key, ZOLK_Ball* ball, std::vector<std::string> animation, bool loop);

    // A copy bound to the given cube; the base type has none to give.
    virtual std::shared_ptr<ZOLK_AbstractTypeBall> duplicate(ZOLK_Ball* ball);
    virtual void destroy();
    const std::vector<std::string>& getAnimation() const { return _animation; }
    bool loop() const { return _loop; }
    ZOLK_Ball* ball() const { return _ball; }
    virtual void refreshAnimation();

    // The colour type behind this type, or null: how the searches tell a colour cube without a cast.
    virtual ZOLK_TypeColorBall* asColorType() { return nullptr; }

    // The cube is going away.
    void detach() { _ball = nullptr; }

protected:
    std::vector<std::string> _animation;
    bool _loop;
    ZOLK_Ball* _ball;

private:
    void runConstruction() final {
        refreshAnimation();
        finishConstruction();
    }
};

using ZOLK_AbstractTypeBallPtr = std::shared_ptr<ZOLK_AbstractTypeBall>;
