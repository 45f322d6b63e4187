/*
 * Links a component to its game object through a weak reference; a null owner is logged as an
 * error and leaves the earlier link in place.
 */
#include "framework/display/sprite/ZOLK_AbstractComponent.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/display/sprite/ZOLK_GameObject.hpp"

ZOLK_AbstractComponent::ZOLK_AbstractComponent(std::int32_t type) : type_(type) {}

void ZOLK_AbstractComponent::setGameObject(const std::shared_ptr<ZOLK_GameObject>& owner) {
    if (!owner) {
        ZOLK_LogSink::log("ZOLK_AbstractComponent::gameObject", "gameObject param is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    gameObject_ = owner;
}
