/*
 * Keeps a nested clip in step with its parent by wrapping the parent's frame number into the
 * clip's own frame range.
 */
#include "framework/display/sprite/ZOLK_SpriteChildrenUpdateStruct.hpp"

ZOLK_SpriteChildrenUpdateStruct::ZOLK_SpriteChildrenUpdateStruct(platform::ClipPtr source, std::int32_t startFrame)
    : source_(std::move(source)), totalFrames_(source_ ? source_->totalFrames() : 0), startFrame_(startFrame) {}

void ZOLK_SpriteChildrenUpdateStruct::gotoFrameAndStop(std::int32_t parentFrame) {
    if (!source_ || totalFrames_ <= 0) return;
    // The wide subtraction cannot overflow. With start 5 and length 4, parent frame 10 gives 1, so
    // frame 2; parent frame 3 gives -2, raised to 2, so frame 3.
    long long d = (static_cast<long long>(parentFrame) - startFrame_) % totalFrames_;
    if (d < 0) d += totalFrames_;
    source_->gotoAndStop(static_cast<int>(d) + 1);
}

void ZOLK_SpriteChildrenUpdateStruct::destroy() {
    if (source_) source_->gotoAndStop(1);
    source_.reset();
}
