#include "framework/system/input/ZOLK_InputMouse.hpp"

#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/core/ZOLK_Singleton.hpp"

class ZOLK_InputMouse::SingletonEnforcer {};

std::shared_ptr<ZOLK_InputMouse> ZOLK_InputMouse::getInstance() {
    auto& slot = ZOLK_SingletonSlot<ZOLK_InputMouse>();
    if (!slot) {
        slot = std::make_shared<ZOLK_InputMouse>(SingletonEnforcer{});
        ZOLK_AbstractGameLoop::suscribeClipToPause(slot);
    }
    return slot;
}
