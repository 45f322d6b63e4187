#pragma once
#include "framework/display/sprite/ZOLK_FrameBitmapData.hpp"
#include "framework/display/sprite/ZOLK_StructSecuence.hpp"
#include "platform/display/Clip.hpp"

#include <memory>
#include <string>

// One named animation: the frame sequence rasterised from a timeline clip at construction.
// Shared by every sprite that plays it; its pixels go with the last owner of each frame, or at
// once with destroy().
class ZOLK_SpriteAnimation {
public:
    ZOLK_SpriteAnimation(const platform::ClipPtr& clip, std::string name);
    ~ZOLK_SpriteAnimation() = default;
    ZOLK_SpriteAnimation(const ZOLK_SpriteAnimation&) = delete;
    ZOLK_SpriteAnimation& operator=(const ZOLK_SpriteAnimation&) = delete;

    const std::shared_ptr<ZOLK_StructSecuence>& secuence() const { return secuence_; }
    std::shared_ptr<ZOLK_FrameBitmapData> getFrame(long long position) const;
    const std::string& name() const { return name_; }
    unsigned frameCount() const;
    void destroy();

private:
    std::string name_;
    std::shared_ptr<ZOLK_StructSecuence> secuence_;
};

using ZOLK_SpriteAnimationPtr = std::shared_ptr<ZOLK_SpriteAnimation>;
