#pragma once
#include "platform/display/EventDispatcher.hpp"
#include "platform/display/Stage.hpp"
#include "platform/system/FrameHost.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// The running application, whatever the backend: the stage, the frame tick, application events
// (activate, deactivate and the device keys) and the work pumped once per frame (network, sound).
// One runs at a time: a new runtime hands itself to the platform's services (the sound mixer, the
// network, the image decodes, the link opener) as their frame host, and takes itself back when it
// ends.
class Runtime : public FrameHost {
public:
    static constexpr double FRAME_RATE = 24.0;
    static constexpr double FRAME_MS = 1000.0 / FRAME_RATE;

    // A virtual clock advances exactly FRAME_MS per tick (headless runs and tests).
    Runtime(int width, int height, bool virtualClock);
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;


    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    bool virtualClock() const { return virtualClock_; }

    // Application-level events: "activate", "deactivate", and "keyDown" for the device keys
    // Back, Menu and Search (cancellable; Back's default action ends the run).
    EventDispatcher& application() { return application_; }
    void setActive(bool active);
    bool active() const { return active_; }
    // Returns true when the default action was prevented.
    bool deviceKey(int keyCode);

    // Work done once per frame before the timelines and enterFrame listeners (network, sound completions).
    PumpId addFramePump(std::function<void()> pump) override;
    void removeFramePump(PumpId id) override;

    // One frame: clock (when virtual), due timers, pumps, timelines, enterFrame listeners, then a
    // redraw of the frame picture when anything changed since the last one.
    void tick();
    std::uint64_t frameCount() const override { return frames_; }
    // Fires due timers without a frame (a real clock between frames).
    void pollTimers();

    // The last rendered frame (stage size, premultiplied ARGB32). Redraws when something changed.
    cairo_surface_t* frame();
    bool renderedLastTick() const { return renderedLastTick_; }
    std::uint64_t renderCount() const { return renders_; }
    bool savePng(const std::string& path);

    void requestQuit() override { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Links opened while a headless runtime runs are only recorded here (unless a test installed an
    // opener of its own over it).
    std::vector<std::string> openedLinks;

private:
    bool renderIfChanged();

    StagePtr stage_;
    EventDispatcher application_;
    std::uint64_t linkRecorder_ = 0;
    bool virtualClock_;
    bool active_ = true;
    bool quit_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t renders_ = 0;
    std::uint64_t renderedAt_ = 0;
    bool renderedLastTick_ = false;
    cairo_surface_t* frame_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0; // frame_'s size, read on every tick
    struct Pump { PumpId id; std::function<void()> fn; bool removed = false; };
    std::vector<std::shared_ptr<Pump>> pumps_;
    PumpId nextPump_ = 1;
};

} // namespace platform
