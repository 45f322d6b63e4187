#include "framework/display/sprite/ZOLK_AbstractSprite.hpp"

#include <algorithm>
#include <utility>

platform::Rect ZOLK_AbstractSprite::getBoundsFromObject(const std::shared_ptr<platform::DisplayContainer>& container) {
    if (!container) return {};
    const platform::Rect b = container->getBounds(container.get());
    const platform::Matrix m = container->matrix();
    if (m.b == 0 && m.c == 0) {
        platform::Point tl = container->localToGlobal({b.left(), b.top()});
        platform::Point br = container->localToGlobal({b.right(), b.bottom()});
        // A negative scale flips the corners.
        if (br.x < tl.x) std::swap(tl.x, br.x);
        if (br.y < tl.y) std::swap(tl.y, br.y);
        return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    }
    // Rotated or skewed: the upright box around the corners, in the parent's space.
    const platform::Point corners[] = {{b.left(), b.top()}, {b.right(), b.top()},
                                       {b.left(), b.bottom()}, {b.right(), b.bottom()}};
    double l = 0, t = 0, r = 0, btm = 0;
    bool first = true;
    for (const auto& p : corners) {
        const double x = p.x * m.a + p.y * m.c, y = p.x * m.b + p.y * m.d;
        if (first) { l = r = x; t = btm = y; first = false; continue; }
        l = std::min(l, x); r = std::max(r, x);
        t = std::min(t, y); btm = std::max(btm, y);
    }
    return {l + m.tx, t + m.ty, r - l, btm - t};
}
