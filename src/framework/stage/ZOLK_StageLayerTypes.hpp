#pragma once

// The stage layer ids, in drawing order from the bottom.
class ZOLK_StageLayerTypes {
public:
    static constexpr unsigned TOUCHABLE_BACKGROUND = 0;
    static constexpr unsigned BACKGROUND = 1;
    static constexpr unsigned MIDDLE = 2;
    static constexpr unsigned FOREGROUND = 3;
    static constexpr unsigned INTERFACE = 4;
    static constexpr unsigned LOADER = 5;
    static constexpr unsigned SYSTEM = 6;
};
