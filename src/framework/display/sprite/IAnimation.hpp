#pragma once

// Playback of a frame animation; frames count from 1.
class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual bool gotoFrameAndStop(unsigned frame) = 0;
    virtual bool gotoFrameAndPlay(unsigned frame) = 0;
    virtual void playReverse() = 0;
};
