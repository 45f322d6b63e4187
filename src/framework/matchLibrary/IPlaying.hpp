#pragma once

// What a board with a level behind it offers: build the level of a 0-based index.
class IPlaying {
public:
    virtual ~IPlaying() = default;
    virtual void createLevel(int level) = 0;
};
