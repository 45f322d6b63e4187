#pragma once
#include "framework/media/ZOLK_SoundObject.hpp"

// A sound of the effects list, scaled by the effect factor.
class ZOLK_SoundEffect : public ZOLK_SoundObject {
public:
    using ZOLK_SoundObject::ZOLK_SoundObject;
};
