#pragma once

// Anything that can be shown and hidden as a window.
class IWindow {
public:
    virtual ~IWindow() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};
