#include "game/states/StatePrincipalMenu.hpp"

#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/resources/GetAssets.hpp"

ZOLK_StateClass StatePrincipalMenu::stateClass() {
    return ZOLK_StateClass::of<StatePrincipalMenu>("StatePrincipalMenu");
}

void StatePrincipalMenu::create() {
    background_ = GetAssets::getInstance()->getMenuBackgound(true, true, true).clip;
    if (background_) ZOLK_Stage::getInstance()->addElement(background_, ZOLK_StageLayerTypes::BACKGROUND, false);
}

void StatePrincipalMenu::destroy() {
    if (background_) ZOLK_Stage::getInstance()->removeElement(background_, ZOLK_StageLayerTypes::BACKGROUND);
    background_.reset();
    ZOLK_AbstractState::destroy();
}
