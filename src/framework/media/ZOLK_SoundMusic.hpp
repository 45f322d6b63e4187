#pragma once
#include "framework/media/ZOLK_SoundObject.hpp"

// A sound of the music list, scaled by the music factor (0 while muted).
class ZOLK_SoundMusic : public ZOLK_SoundObject {
public:
    using ZOLK_SoundObject::ZOLK_SoundObject;

    void play(double startMs = 0, unsigned repeats = 0,
              std::optional<platform::SoundTransform> settings = std::nullopt) override;
    void volume(double v) override;
};
