#include "platform/system/FramePumps.hpp"

namespace platform {

namespace {
FramePumps* g_bound = nullptr;
// Counts bindings, so a slot tells a new runtime from an old one at the same address.
std::uint64_t g_binding = 0;
} // namespace

void FramePumps::bind(FramePumps* pumps) {
    g_bound = pumps;
    ++g_binding;
}

void FramePumps::unbind(FramePumps* pumps) {
    if (g_bound != pumps) return;
    g_bound = nullptr;
    ++g_binding;
}

FramePumps* FramePumps::bound() { return g_bound; }

bool FramePumpSlot::active() const { return id_ && pumps_ == g_bound && binding_ == g_binding; }

bool FramePumpSlot::ensure(const std::function<void()>& pump) {
    if (active()) return true;
    id_ = 0;
    pumps_ = nullptr;
    if (!g_bound) return false;
    pumps_ = g_bound;
    binding_ = g_binding;
    id_ = pumps_->addFramePump(pump);
    return true;
}

void FramePumpSlot::remove() {
    if (active()) pumps_->removeFramePump(id_);
    id_ = 0;
    pumps_ = nullptr;
}

} // namespace platform
