#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// What the platform's services (sound, network, packages) need of the running application: work done
// once per frame on the main thread, the frame count, and ending the run. The runtime implements it and hands itself to
// each service when it starts, and takes itself back when it ends, so a service never reaches up
// into the application and never holds a host that is gone.
class FrameHost {
public:
    using PumpId = std::uint64_t;

    // The pump runs once per frame, before the timelines, until removed. Never 0.
    virtual PumpId addFramePump(std::function<void()> pump) = 0;
    // Unknown or already removed ids are ignored; a pump removed during a frame does not run again.
    virtual void removeFramePump(PumpId id) = 0;
    virtual std::uint64_t frameCount() const = 0;
    // Ends the run after the current frame (an application that asks to quit).
    virtual void requestQuit() {}

protected:
    ~FrameHost() = default;
};

} // namespace platform
