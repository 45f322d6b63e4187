#pragma once

// The device types, stores and portals a build is made for.
class ZOLK_TypeDevices {
public:
    static constexpr int PLAYBOOK = 0;
    static constexpr int BB_10 = 1;
    static constexpr int BB_Q_10 = 2;
    static constexpr int ANDROID = 3;
    static constexpr int IPHONE_3 = 4;  // 320 x 480
    static constexpr int IPHONE_4 = 5;  // 640 x 960
    static constexpr int IPHONE_5 = 6;  // 640 x 1136
    static constexpr int IPAD = 7;      // 768 x 1024
    static constexpr int IPAD_3 = 8;    // 1536 x 2048
    static constexpr int QUILLFEN = 9;
    static constexpr int VELNORA = 10;
    static constexpr int VRQ = 11;
    static constexpr int NOKIA_X = 12;
    static constexpr int AMAZON = 13;
    static constexpr int FRAVEL = 14;
    static constexpr int MOBANGO = 15;
    static constexpr int DESKTOP = 16;
    static constexpr int TARVOLA = 17;
    static constexpr int PELLWICK = 18;
    static constexpr int APTOIDE = 19;
    static constexpr int PERSONAL = 20; // both ad flags are switched off for it
};
