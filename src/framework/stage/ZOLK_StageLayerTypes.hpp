#pragma once

// The stage layer ids, in drawing order from the bottom.
class ZOLK_StageLayerTypes {
public:
    static constexpr int TOUCHABLE_BACKGROUND = 0;
    static constexpr int BACKGROUND = 1;
    static constexpr int MIDDLE = 2;
    static constexpr int FOREGROUND = 3;
    static constexpr int INTERFACE = 4;
    static constexpr int LOADER = 5;
    static constexpr int SYSTEM = 6;
};
