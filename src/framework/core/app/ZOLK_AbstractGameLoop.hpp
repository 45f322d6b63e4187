#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "framework/core/IPause.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/states/ZOLK_StateClass.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Sprite;
}
class ZOLK_AbstractState;
class ZOLK_AbstractStateParameters;

// The frame loop and the machine of screen states. Each runtime frame, unless paused: apply the
// pending state change, update the current state (then its updateProgress), let the pointer input
// hand on its latest move, update the per-frame list, then the loop's own `update`; and, paused or
// not, update the always-run list. A change requested at any moment takes effect at the start of the
// next frame; the last request before it wins.
//
// Shared ownership and snapshots: the class-level lists hold their elements by shared_ptr, and each
// pass walks a copy taken when it starts. An element subscribed during a pass waits for the next
// frame; one unsubscribed (or destroyed) during it is still updated in this pass, and the copy keeps
// it alive until the pass ends, which is why every `update` must be harmless after `destroy`.
//
// Two-phase (ZOLK_Create, see ZOLK_Create.hpp): the construction step hooks the frame tick,
// installs the default state, runs `create` and then `finishConstruction`.
class ZOLK_AbstractGameLoop : public ICommonBehaviour, public ZOLK_TwoPhase,
                              public std::enable_shared_from_this<ZOLK_AbstractGameLoop> {
public:
    explicit ZOLK_AbstractGameLoop(const ZOLK_CreateKey& key, int frameRate = 24);
    ~ZOLK_AbstractGameLoop() override;

    void update() override {}
    // Empties the per-frame and always-run lists.
    void destroy() override;

    // Without parameters the loop's default ones are used.
    void changeState(const ZOLK_StateClass& stateClass,
                     std::shared_ptr<ZOLK_AbstractStateParameters> params = nullptr);
    ZOLK_StateClass currentState() const { return currentClass_; }
    ZOLK_StateClass getStateClassReference() const;

    void play();
    void pause();
    bool paused() const { return paused_; }

    unsigned frameRate() const { return frameRate_; }
    void frameRate(unsigned rate) { frameRate_ = rate; }

    // The class-level lists, kept by ZOLK_FrameLists (which framework code below the loop uses).
    static bool suscribeElement(const std::shared_ptr<ICommonBehaviour>& element);
    static bool unsuscribeElement(const std::shared_ptr<ICommonBehaviour>& element);
    static bool suscribeElementFixedUpdate(const std::shared_ptr<ICommonBehaviour>& element);
    static bool unsuscribeElementFixedUpdate(const std::shared_ptr<ICommonBehaviour>& element);
    static bool suscribeClipToPause(const std::shared_ptr<IPause>& element);
    static bool unsuscribeClipToPause(const std::shared_ptr<IPause>& element);

    // Who takes the loop's play, pause and step when a loop is made (the debug console, through its
    // install); without one the loop hands them to nobody. Kept through resetForTests, like an install.
    using ControlsHook = std::function<void(std::function<void()> play, std::function<void()> pause,
                                            std::function<void()> step)>;
    static void setControlsHook(ControlsHook hook);

protected:
    // Runs once, last in the loop's construction; a game requests its first state here.
    virtual void create() {}
    // One frame's work, without the always-run list; handed to the console's step button.
    void stepFrame();

private:
    struct Request {
        ZOLK_StateClass stateClass;
        std::shared_ptr<ZOLK_AbstractStateParameters> params;
    };

    void runConstruction() final;
    void onFrame();
    void applyPending();
    void makeDefaultStateCurrent();
    // Null when the class yields no state.
    std::shared_ptr<ZOLK_AbstractState> build(const Request& request);

    unsigned frameRate_;
    std::shared_ptr<platform::Sprite> frameHook_;
    std::shared_ptr<ZOLK_AbstractState> current_;
    ZOLK_StateClass currentClass_;
    std::shared_ptr<ZOLK_AbstractStateParameters> defaultParams_;
    bool paused_ = false;
    std::optional<Request> pending_;
};

using ZOLK_AbstractGameLoopPtr = std::shared_ptr<ZOLK_AbstractGameLoop>;
