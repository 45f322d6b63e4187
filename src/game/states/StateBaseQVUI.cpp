/*
 * Gives small screens a container, a title and one icon button, and clears them away again. The
 * constructor puts the container on the stage; createTitle then fills it, while createButtonIcon
 * adds its clip to the same layer beside it. The button's callback requests the state kept in
 * _target. destroy undoes what the constructor and createButtonIcon added to the stage.
 */
#include "game/states/StateBaseQVUI.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/utils/ZOLK_FontTools.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/utils/Utils.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/Shape.hpp"

namespace game {

StateBaseQVUI::StateBaseQVUI(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
    : ZOLK_AbstractState(key, std::move(params)), _container(std::make_shared<platform::Sprite>()) {
    ZOLK_Stage::getInstance()->addElement(_container, ZOLK_StageLayerTypes::INTERFACE, true);
}

// The fraction is cut off; without button art the result is 0, which makes the title size 0 too.
int StateBaseQVUI::menuButtonHeight() {
    auto button = GetAssets::getInstance()->getMenuButton();
    return button ? int(button->height()) : 0;
}

void StateBaseQVUI::setText(const platform::TextFieldPtr& field, const std::string& text) {
    if (field) {
        field->setSelectable(false);
        field->setMouseEnabled(false);
    }
    ZOLK_FontTools::setTextInTextField(field, text);
}

void StateBaseQVUI::showTitle() {
    if (_title) _title->setVisible(true);
}

void StateBaseQVUI::hideTitle() {
    if (_title) _title->setVisible(false);
}

void StateBaseQVUI::createTitle(const std::string& text, int y) {
    // The cast cuts the fraction: a button 72 high gives 57.6 and so a size of 57.
    _title = Utils::addTextField(GetAssets::getInstance()->getAssetTextField(), _container, text,
                                 int(0.8 * menuButtonHeight()), ScreenReferences::getWidth() / 2, y);
}

void StateBaseQVUI::createButtonIcon(const platform::ClipPtr& clip, int size, const ZOLK_StateClass& target, int y) {
    _target = target;
    // Without a clip the target is still stored, but _buttonBack stays null and destroy has no
    // button to remove.
    if (!clip) return;
    _buttonClip = clip;
    // Named like its button, so a script can find it.
    clip->setName(BUTTON_BACK);
    ZOLK_Stage::getInstance()->addElement(clip, ZOLK_StageLayerTypes::INTERFACE, true);
    // shared_from_this needs a shared_ptr that already owns the screen, so this method cannot be
    // called from a constructor.
    _buttonBack = ZOLK_Create<ZOLK_GenericButton>(
        BUTTON_BACK, clip,
        ScreenParts::bind(std::static_pointer_cast<StateBaseQVUI>(shared_from_this()), &StateBaseQVUI::buttonBackCallback));
    clip->setWidth(size);
    clip->setHeight(size);
    clip->setPosition(ScreenReferences::getWidth() / 2, y);
}

void StateBaseQVUI::buttonBackCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
    } else if (type == platform::EventType::MOUSE_UP && button && button->id() == BUTTON_BACK) {
        ScreenParts::changeState(_gameLoop, _target);
    }
}

void StateBaseQVUI::destroy() {
    ZOLK_AbstractState::destroy();
    // createButtonIcon sets the clip and the button together, so this one check covers both.
    if (_buttonBack) {
        ZOLK_Stage::getInstance()->removeElement(_buttonClip, ZOLK_StageLayerTypes::INTERFACE);
        _buttonBack->destroy();
        _buttonBack.reset();
        _buttonClip.reset();
    }
    // Outside the check, since the constructor adds the container whether or not there is a
    // button.
    ZOLK_Stage::getInstance()->removeElement(_container, ZOLK_StageLayerTypes::INTERFACE);
}

} // namespace game
