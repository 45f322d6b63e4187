#pragma once
#include <memory>

// The screen size that all layout works from: the device's full-screen size in the design
// orientation. It is fixed by its first read, before or after the stage is set up, and never changes
// again, even if the screen turns. Only a read before the runtime's stage reaches ZOLK_Stage (handed
// in, or through initStage) has nothing to give: it answers 0, keeps nothing and logs a warning.
class ZOLK_ScreenDevice {
    class SingletonEnforcer;

public:
    explicit ZOLK_ScreenDevice(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_ScreenDevice> getInstance();

    int width();
    int height();
    bool isPortrait() { return width() < height(); }

private:
    // Fixes both sides together, so a turn between two reads cannot mix orientations.
    void read();

    int width_ = -1;
    int height_ = -1;
    // What a read answers while there is nothing to keep (no runtime; the web before its design
    // size is known).
    int unfixedWidth_ = -1;
    int unfixedHeight_ = -1;
    bool warned_ = false;
};
