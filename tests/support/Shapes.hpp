#pragma once
#include "platform/display/Shape.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace testsupport {

// A w x h rectangle filled with `rgb`, drawn from its own origin and placed at (x, y): a Shape, or a
// Sprite where it has to take the pointer or hold children.
template <class T = platform::Shape>
std::shared_ptr<T> filledRect(double w, double h, std::uint32_t rgb = 0x808080, double x = 0, double y = 0,
                              const std::string& name = {}) {
    auto s = std::make_shared<T>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->setPosition(x, y);
    if (!name.empty()) s->setName(name);
    return s;
}

} // namespace testsupport
