#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Work done once per frame on the main thread, and the frame number: what the network, the image
// decodes and the sound need of the running application. The runtime binds itself as the process's
// pumps while it lives, so those layers are handed the frame loop instead of reaching up for it.
class FramePumps {
public:
    using PumpId = std::uint64_t;

    virtual PumpId addFramePump(std::function<void()> pump) = 0;
    virtual void removeFramePump(PumpId id) = 0;
    virtual std::uint64_t frameCount() const = 0;

    // The pumps bound now, or null. A binding replaces the previous one; unbind only clears `pumps`.
    static void bind(FramePumps* pumps);
    static void unbind(FramePumps* pumps);
    static FramePumps* bound();

protected:
    ~FramePumps() = default;
};

// One pump registered with the bound pumps. It is forgotten, never removed from a stranger, when the
// binding changes (a pump held by an earlier runtime went with it).
class FramePumpSlot {
public:
    FramePumpSlot() = default;
    ~FramePumpSlot() { remove(); }
    FramePumpSlot(const FramePumpSlot&) = delete;
    FramePumpSlot& operator=(const FramePumpSlot&) = delete;

    // Registers `pump` unless this slot already holds one with the current binding. False when
    // nothing is bound.
    bool ensure(const std::function<void()>& pump);
    void remove();
    bool active() const;

private:
    FramePumps* pumps_ = nullptr;
    std::uint64_t binding_ = 0;
    FramePumps::PumpId id_ = 0;
};

} // namespace platform
