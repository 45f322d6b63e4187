#pragma once

namespace platform {

// Volume and pan of a playing channel. The mixer clamps volume to [0, 1] and pan to [-1, 1]
// (-1 full left, 1 full right); a value that is not a number counts as 0.
struct SoundTransform {
    double volume = 1;
    double pan = 0;
};

} // namespace platform
