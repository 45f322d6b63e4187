#pragma once
#include "platform/system/FrameHost.hpp"

#include <cstdint>
#include <functional>

namespace platform {

// One frame pump of a service, kept on a host that can change: registered while the service has
// work, moved when it is handed a new host, dropped when the host is taken back.
class FramePumpSlot {
public:
    explicit FramePumpSlot(std::function<void()> pump) : pump_(std::move(pump)) {}
    ~FramePumpSlot() { remove(); }
    FramePumpSlot(const FramePumpSlot&) = delete;
    FramePumpSlot& operator=(const FramePumpSlot&) = delete;

    // A wanted pump moves to `host`; with none it waits, and is registered on the next host.
    void setHost(FrameHost* host);
    FrameHost* host() const { return host_; }
    std::uint64_t frameCount() const { return host_ ? host_->frameCount() : 0; }

    // Wants the pump and registers it unless it is; false while there is no host to register it with.
    bool ensure();
    // No longer wanted: taken off the host.
    void remove();
    bool registered() const { return id_ != 0; }

private:
    std::function<void()> pump_;
    FrameHost* host_ = nullptr;
    FrameHost::PumpId id_ = 0;
    bool wanted_ = false;
};

} // namespace platform
