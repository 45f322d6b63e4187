#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/IPause.hpp"

#include <memory>

// The pointer input of the whole stage. So far only the part the frame loop drives: the instance,
// its place on the loop's pause list and the per-frame step; the stage listening and the
// subscribers come with the stage.
class ZOLK_InputMouse : public ICommonBehaviour, public IPause {
    class SingletonEnforcer;

public:
    explicit ZOLK_InputMouse(const SingletonEnforcer&) {}

    // Built on first use; it then joins the loop's pause list.
    static std::shared_ptr<ZOLK_InputMouse> getInstance();

    // Hands on the latest pointer move once the stage feeds moves in; until then there is none.
    void update() override {}
    void destroy() override {}
    void pause() override { paused_ = true; }
    void unpause() override { paused_ = false; }
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
};
