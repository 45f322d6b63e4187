/*
 * Builds its frame sequence from a clip through ZOLK_SpriteTools and forwards frame requests to
 * it, answering null or 0 when there is no sequence.
 */
#include "framework/display/sprite/ZOLK_SpriteAnimation.hpp"

#include "framework/display/sprite/ZOLK_SpriteTools.hpp"

ZOLK_SpriteAnimation::ZOLK_SpriteAnimation(const platform::ClipPtr& clip, std::string name)
    : name_(std::move(name)), secuence_(ZOLK_SpriteTools::createSecuence(clip)) {}

std::shared_ptr<ZOLK_FrameBitmapData> ZOLK_SpriteAnimation::getFrame(long long position) const {
    return secuence_ ? secuence_->getFrame(position) : nullptr;
}

unsigned ZOLK_SpriteAnimation::frameCount() const {
    return secuence_ ? static_cast<unsigned>(secuence_->frameSecuence().size()) : 0;
}

// Disposes of the sequence for every sprite sharing this animation; a second call does nothing.
void ZOLK_SpriteAnimation::destroy() {
    if (secuence_) secuence_->destroy();
    secuence_.reset();
}
