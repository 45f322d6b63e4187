#pragma once

// A receiver of key presses and releases.
class IKeyPressed {
public:
    virtual ~IKeyPressed() = default;
    virtual void onKeyDown(int keyCode) = 0;
    virtual void onKeyUp(int keyCode) = 0;
};
