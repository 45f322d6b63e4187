#pragma once
#include "framework/system/input/IKeyPressed.hpp"

#include "platform/display/EventDispatcher.hpp"

#include <memory>
#include <vector>

namespace platform {
class Stage;
}

// The one receiver of the stage's key events. Subscribers hear every key going down and up at once
// (never paused), before the set of held keys changes.
class ZOLK_InputKeyboard {
    class SingletonEnforcer;

public:
    explicit ZOLK_InputKeyboard(const SingletonEnforcer* token);
    ~ZOLK_InputKeyboard();

    static std::shared_ptr<ZOLK_InputKeyboard> getInstance();

    // Only the first call counts.
    void init(const std::shared_ptr<platform::Stage>& stage);
    void suscribe(const std::shared_ptr<IKeyPressed>& subscriber);
    void unsuscribe(const std::shared_ptr<IKeyPressed>& subscriber);
    bool isKeyDown(unsigned keyCode) const;
    // Every code held, in any order and with any other keys; true for an empty list.
    bool isComboDown(const std::vector<unsigned>& keyCodes) const;
    void clearKeys() { held_.clear(); }
    // The held codes, ascending.
    std::vector<unsigned> getPressedKeys() const { return held_; }

private:
    // The runtime's key events, as the stage delivers them.
    void keyDown(int keyCode);
    void keyUp(int keyCode);

    bool initialised_ = false;
    std::weak_ptr<platform::Stage> stage_;
    platform::ListenerId downId_ = 0, upId_ = 0;
    std::vector<unsigned> held_;
    std::vector<std::shared_ptr<IKeyPressed>> subscribers_;
};
