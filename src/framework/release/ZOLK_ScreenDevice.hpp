#pragma once
#include <memory>

// The screen size that all layout works from. It is fixed by its first read once the stage
// is set up and never changes again, even if the screen turns.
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
    // What a read before the stage is set up answers; not kept.
    int unfixedWidth_ = -1;
    int unfixedHeight_ = -1;
};
