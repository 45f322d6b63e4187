#pragma once

// The platforms a build is made for.
class ZOLK_TypePlatform {
public:
    static constexpr int BLACKBERRY = 0;
    static constexpr int ANDROID = 1;
    static constexpr int IOS = 2;
    static constexpr int WEB = 3;
};
