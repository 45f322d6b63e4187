/*
 * Gives a game object its bitmap, its place on the per-frame list, its pointer collider and a
 * pixel lookup by stage point. The construction step adds the bitmap and subscribes the sprite,
 * and destroy takes it off the list again. Both need a shared_ptr to the sprite, which
 * selfBehaviour obtains.
 */
#include "framework/display/sprite/ZOLK_AbstractSprite.hpp"

#include "framework/core/ZOLK_FrameLists.hpp"
#include "framework/core/ZOLK_LogSink.hpp"

ZOLK_AbstractSprite::ZOLK_AbstractSprite(const ZOLK_CreateKey& key)
    : ZOLK_GameObject(key), _bitmap(std::make_shared<platform::Bitmap>()) {}

// Yields null when no shared_ptr owns the sprite any more, as during its destructor; destroy tests
// for that before it unsubscribes.
std::shared_ptr<ICommonBehaviour> ZOLK_AbstractSprite::selfBehaviour() {
    return std::static_pointer_cast<ZOLK_AbstractSprite>(weak_from_this().lock());
}

void ZOLK_AbstractSprite::constructBase() {
    ZOLK_GameObject::constructBase();
    // Index 0 puts the bitmap behind the other children.
    addChildAt(_bitmap, 0);
    ZOLK_FrameLists::suscribeElement(selfBehaviour());
}

void ZOLK_AbstractSprite::destroy() {
    ZOLK_GameObject::destroy();
    if (auto self = selfBehaviour()) ZOLK_FrameLists::unsuscribeElement(self);
}

void ZOLK_AbstractSprite::update() { ZOLK_GameObject::update(); }

std::shared_ptr<platform::DisplayContainer> ZOLK_AbstractSprite::objectColliderMouse() const {
    if (objectColliderMouse_) return objectColliderMouse_;
    return std::static_pointer_cast<platform::DisplayContainer>(
        std::const_pointer_cast<platform::DisplayObject>(weak_from_this().lock()));
}

void ZOLK_AbstractSprite::setObjectColliderMouse(const std::shared_ptr<platform::DisplayContainer>& container) {
    if (!container) return;
    // Storing a shared_ptr to the sprite inside itself would keep it alive for good, so its own
    // pointer is stored as null and objectColliderMouse turns null back into the sprite.
    objectColliderMouse_ = container.get() == this ? nullptr : container;
}

platform::Rect ZOLK_AbstractSprite::getBoundsFromObject(const platform::DisplayContainer& container) {
    return container.stageBoundingBox();
}

platform::Rect ZOLK_AbstractSprite::getObjectBounds() { return getBoundsFromObject(*this); }

std::uint32_t ZOLK_AbstractSprite::getPixel32(platform::Point p) {
    if (!_bitmap) {
        ZOLK_LogSink::log("ZOLK_AbstractSprite::getPixel32", "bitmap is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return 0;
    }
    const auto& data = _bitmap->bitmapData();
    if (!data) {
        ZOLK_LogSink::log("ZOLK_AbstractSprite::getPixel32", "bitmapData is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return 0;
    }
    platform::Matrix m = matrix();
    double px, py;
    // Without rotation or skew the pixel follows from the distance to the bounds' corner divided
    // by the scale: 30 units from the left edge at scaleX 2 is column 15. With scaleX -1 and a
    // bitmap 100 wide, 10 units gives -10, then 90.
    if (m.b == 0 && m.c == 0) {
        platform::Rect bounds = getObjectBounds();
        px = p.x - bounds.x;
        py = p.y - bounds.y;
        double sx = scaleX(), sy = scaleY();
        if (sx != 1 || sy != 1) {
            if (sx == 0 || sy == 0) return 0;
            px /= sx;
            py /= sy;
            // A mirrored sprite is read from the opposite edge.
            if (px < 0) px += data->width();
            if (py < 0) py += data->height();
        }
    } else {
        if (m.a * m.d == m.b * m.c) return 0;
        // The full inverse through every transform up to the stage: no division by c alone.
        platform::Point local = globalToLocal(p);
        px = local.x - _bitmap->x();
        py = local.y - _bitmap->y();
    }
    // Converting a non-finite or out-of-range double to int is undefined behaviour, so both tests
    // must come before the truncation. Values between -1 and 0 pass, since they truncate to 0.
    if (!std::isfinite(px) || !std::isfinite(py)) return 0;
    if (px <= -1 || py <= -1 || px >= data->width() || py >= data->height()) return 0;
    return data->getPixel32(int(std::trunc(px)), int(std::trunc(py)));
}
