#pragma once
#include "framework/core/ICommonBehaviour.hpp"
#include "platform/display/Clip.hpp"

#include <cstdint>
#include <memory>

// A nested clip followed while its parent is rasterised: it plays its own timeline from the
// parent frame on which it was first seen.
class ZOLK_SpriteChildrenUpdateStruct : public ICommonBehaviour {
public:
    ZOLK_SpriteChildrenUpdateStruct(platform::ClipPtr source, std::int32_t startFrame);

    std::int32_t startFrame() const { return startFrame_; }
    const platform::ClipPtr& source() const { return source_; }
    int currentFrame() const { return source_ ? source_->currentFrame() : 0; }
    void gotoFrameAndStop(std::int32_t parentFrame);

    void destroy() override;
    void update() override {}

private:
    platform::ClipPtr source_;
    int totalFrames_;
    std::int32_t startFrame_;
};
