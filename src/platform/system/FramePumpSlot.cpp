/*
 * Keeps at most one pump registered with the current host, remembering the request so that
 * ensure() also works before a host is set.
 */
#include "platform/system/FramePumpSlot.hpp"

namespace platform {

void FramePumpSlot::setHost(FrameHost* host) {
    if (host == host_) return;
    // The id belongs to the old host, so it goes before the switch.
    if (id_ && host_) host_->removeFramePump(id_);
    id_ = 0;
    host_ = host;
    if (wanted_ && host_) id_ = host_->addFramePump(pump_);
}

bool FramePumpSlot::ensure() {
    wanted_ = true;
    if (!id_ && host_) id_ = host_->addFramePump(pump_);
    return id_ != 0;
}

void FramePumpSlot::remove() {
    wanted_ = false;
    if (id_ && host_) host_->removeFramePump(id_);
    id_ = 0;
}

} // namespace platform
