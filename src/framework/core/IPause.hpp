#pragma once

// Objects paused and resumed together with the frame loop.
class IPause {
public:
    virtual ~IPause() = default;
    virtual void pause() = 0;
    virtual void unpause() = 0;
};
