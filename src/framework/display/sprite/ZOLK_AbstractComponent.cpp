#include "framework/display/sprite/ZOLK_AbstractComponent.hpp"

#include "framework/display/sprite/ZOLK_GameObject.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

ZOLK_AbstractComponent::ZOLK_AbstractComponent(std::int32_t type) : type_(type) {}

void ZOLK_AbstractComponent::setGameObject(const std::shared_ptr<ZOLK_GameObject>& owner) {
    if (!owner) {
        ZOLK_Console::log("ZOLK_AbstractComponent::gameObject", "gameObject param is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    gameObject_ = owner;
}
