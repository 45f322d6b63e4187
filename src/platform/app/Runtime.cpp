/*
 * Owns the stage and the picture drawn from it, and moves both forward one tick at a time. A tick
 * goes through clock, timers, pumps, timelines and enterFrame listeners before it draws, so the
 * picture shows what all of them changed. The services reach the running object through static
 * frame host pointers, set in the constructor and cleared in the destructor. Drawing is skipped
 * while the shared change counter and the stage size stay the same.
 */
#include "platform/app/Runtime.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/EnterFrame.hpp"
#include "platform/net/CurlMulti.hpp"
#include "platform/net/DecodeQueue.hpp"
#include "platform/net/PathLoad.hpp"
#include "platform/packages/ServicePackage.hpp"
#include "platform/packages/desktop/DesktopUi.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/system/Clock.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/system/Links.hpp"
#include "platform/system/Snapshot.hpp"
#include "platform/system/Timer.hpp"

#include <cairo.h>

namespace platform {

Runtime::Runtime(int width, int height, bool virtualClock)
    : stage_(std::make_shared<Stage>(width, height)), virtualClock_(virtualClock) {
    Clock::useVirtual(virtualClock);
    if (virtualClock) Clock::resetVirtual(0);
    AudioMixer::instance().setFrameHost(this);
    CurlMulti::setFrameHost(this);
    DecodeQueue::setFrameHost(this);
    PathLoad::setFrameHost(this);
    Packages::setFrameHost(this);
    Links::setFrameHost(this);
    desktop::Overlay::attach(stage_, &application_, this);
    // A headless run never starts a browser: what it would open is only written down.
    if (virtualClock) linkRecorder_ = Links::installOpener(Links::recordingInto(openedLinks), true);
}

Runtime::~Runtime() {
    if (frame_) cairo_surface_destroy(frame_);
    desktop::Overlay::detach(stage_.get());
    stage_->removeChildren();
    // Each service is let go only if it still points here: a runtime built before this one ended
    // has already put itself in place and must stay.
    if (AudioMixer::instance().frameHost() == this) AudioMixer::instance().setFrameHost(nullptr);
    if (CurlMulti::frameHost() == this) CurlMulti::setFrameHost(nullptr);
    if (DecodeQueue::frameHost() == this) DecodeQueue::setFrameHost(nullptr);
    if (PathLoad::frameHost() == this) PathLoad::setFrameHost(nullptr);
    if (Packages::frameHost() == this) Packages::setFrameHost(nullptr);
    if (Links::frameHost() == this) Links::setFrameHost(nullptr);
    if (linkRecorder_) Links::removeOpener(linkRecorder_);
}

void Runtime::setActive(bool active) {
    if (active == active_) return;
    // Set before the events go out, so a listener that asks active() gets the new state.
    active_ = active;
    Event e(active ? EventType::ACTIVATE : EventType::DEACTIVATE);
    application_.dispatchEvent(e);
    Event se(active ? EventType::ACTIVATE : EventType::DEACTIVATE);
    stage_->dispatchEvent(se);
}

bool Runtime::deviceKey(int keyCode) {
    KeyboardEvent e(EventType::KEY_DOWN, keyCode, 0, true);
    application_.dispatchEvent(e);
    bool prevented = e.isDefaultPrevented();
    if (!prevented && keyCode == Keyboard::BACK) requestQuit();
    return prevented;
}

Runtime::PumpId Runtime::addFramePump(std::function<void()> pump) {
    auto p = std::make_shared<Pump>(Pump{nextPump_++, std::move(pump)});
    pumps_.push_back(p);
    return p->id;
}

void Runtime::removeFramePump(PumpId id) {
    std::erase_if(pumps_, [&](auto& p) {
        if (p->id != id) return false;
        // Erasing from pumps_ is not enough during a tick, which walks a snapshot; the flag makes
        // it skip a pump that an earlier one has just removed.
        p->removed = true;
        return true;
    });
}

void Runtime::pollTimers() { Timer::pollAll(Clock::nowMs()); }

void Runtime::tick() {
    // The clock moves first, so timers that fall due within this frame fire in this tick.
    if (virtualClock_) Clock::advanceVirtualFrame();
    ++frames_;
    pollTimers();
    const Snapshot<std::shared_ptr<Pump>> pumps(pumps_);
    for (std::size_t i = 0; i < pumps.size(); ++i) {
        const auto p = pumps[i];
        if (p->removed) continue;
        // An exception from one pump is reported here, and the remaining pumps and the rest of the
        // tick still run.
        try {
            p->fn();
        } catch (...) {
            debugCurrentException("A frame pump");
        }
    }
    Clip::advanceTree(stage_);
    EnterFrameRegistry::dispatch();
    renderedLastTick_ = renderIfChanged();
}

bool Runtime::renderIfChanged() {
    int w = stage_->stageWidth(), h = stage_->stageHeight();
    bool resized = frame_ && (frameWidth_ != w || frameHeight_ != h);
    if (frame_ && !resized && renderedAt_ == ChangeCounter::value()) return false;
    if (!frame_ || resized) {
        // A size change replaces the surface, so a pointer got from frame() must not be kept
        // across it.
        if (frame_) cairo_surface_destroy(frame_);
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        frameWidth_ = w;
        frameHeight_ = h;
    }
    Renderer::renderStage(frame_, *stage_);
    cairo_surface_flush(frame_);
    // Read after drawing, so a change counted while rendering does not cause another redraw by
    // itself.
    renderedAt_ = ChangeCounter::value();
    ++renders_;
    return true;
}

cairo_surface_t* Runtime::frame() {
    // May draw between ticks; that adds to renders_ but leaves renderedLastTick_ as the last tick
    // set it.
    renderIfChanged();
    return frame_;
}

bool Runtime::savePng(const std::string& path) {
    cairo_surface_t* f = frame();
    if (cairo_surface_write_to_png(f, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        debugLine("Runtime: cannot write the screenshot " + path);
        return false;
    }
    return true;
}

} // namespace platform
