/*
 * Shared helpers for the screens: state changes, translated texts, windows and backdrops. The
 * window helpers follow one life cycle, from makeWindow through showAt to destroyWindow. Backdrops
 * go onto the stage's background layer with addBackground, directly or through
 * addSnapshotBackdrop, and leave it with removeBackground. Null windows and backdrops are
 * accepted, so a screen can clean up without tracking what it managed to create.
 */
#include "game/states/ScreenParts.hpp"

#include "game/states/StatePlayingGame.hpp"
#include "game/states/StatePrincipalMenu.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/sound/SoundBank.hpp"
#include "game/sound/SoundList.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Shape.hpp"

namespace game {

ZOLK_StateClass ScreenParts::principalMenu() { return StatePrincipalMenu::stateClass(); }
ZOLK_StateClass ScreenParts::playingGame() { return StatePlayingGame::stateClass(); }

void ScreenParts::changeState(const std::weak_ptr<ZOLK_AbstractGameLoop>& loop, const ZOLK_StateClass& cls) {
    // The loop is held weakly: once it is gone, the request is dropped silently.
    if (auto l = loop.lock()) l->changeState(cls);
}

std::string ScreenParts::text(const std::string& key) { return ZOLK_Language::getInstance()->getTextByKey(key); }

std::string ScreenParts::modeLabel() {
    const int mode = SettingsGamePlay::getInstance()->currentModeGame();
    // The range is checked before the cast to size_t, which would turn -1 into a huge index. A
    // mode outside the table gives an empty label.
    if (mode < 0 || mode >= int(LangKeys::LABEL_MODE.size())) return "";
    return text(LangKeys::LABEL_MODE[std::size_t(mode)]);
}

// A label "Classic" with level 3 gives "Classic_3"; with an empty label the result is "_3".
std::string ScreenParts::modeLevelValue(int level) { return modeLabel() + "_" + std::to_string(level); }

void ScreenParts::clickEffect() { SoundBank::getInstance()->playEffect(SoundList::EFFECT_BUTTON_CLICK); }

std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText> ScreenParts::makeWindow(
    const std::string& id, const std::string& title, const platform::ClipPtr& art,
    std::optional<std::vector<std::string>> texts, std::vector<std::string> buttonTexts, ZOLK_ButtonCallback callback) {
    ZOLK_GenericWindowParams params(id, title, art, std::move(texts), std::move(buttonTexts), nullptr,
                                    std::move(callback));
    return ZOLK_Create<ZOLK_GenericWindowBitmapButtonsWithText>(std::move(params), ScreenReferences::BUTTONS_OFFSET_X,
                                                                ScreenReferences::BUTTONS_OFFSET_Y);
}

void ScreenParts::showAt(const std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText>& window, int x, int y) {
    if (!window) return;
    window->show();
    window->setPosition(x, y);
}

// Takes the caller's pointer by reference and empties it, so a second call finds null and does
// nothing.
void ScreenParts::destroyWindow(std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText>& window) {
    if (window) window->destroy();
    window.reset();
}

platform::DisplayContainerPtr ScreenParts::addSnapshotBackdrop() {
    const auto& image = SettingsGamePlay::getInstance()->image();
    // Both the picture record and its bitmap must exist. Otherwise nothing reaches the stage and
    // the caller gets null, which removeBackground accepts.
    if (!image || !image->bData()) {
        ZOLK_Console::log("ScreenParts::addSnapshotBackdrop", "The run has no end-of-level picture",
                          ZOLK_ConsoleMessageTypes::ERROR);
        return nullptr;
    }
    auto container = std::make_shared<platform::Sprite>();
    auto bitmap = std::make_shared<platform::Bitmap>(image->bData());
    // Shifts the bitmap back by the stored point, so that this point of the picture falls on the
    // container's origin: (10, 20) puts the bitmap at (-10, -20).
    bitmap->setPosition(-image->point().x, -image->point().y);
    container->addChild(bitmap);
    addBackground(container);
    // The backdrop is already on the stage here; the caller keeps the pointer to hand it to
    // removeBackground later.
    return container;
}

void ScreenParts::addBackground(const platform::DisplayContainerPtr& backdrop) {
    if (backdrop) ZOLK_Stage::getInstance()->addElement(backdrop, ZOLK_StageLayerTypes::BACKGROUND, false);
}

void ScreenParts::removeBackground(const platform::DisplayContainerPtr& backdrop) {
    // Has to name the same layer that addBackground used.
    if (backdrop) ZOLK_Stage::getInstance()->removeElement(backdrop, ZOLK_StageLayerTypes::BACKGROUND);
}

} // namespace game
