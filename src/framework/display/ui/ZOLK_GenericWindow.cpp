/*
 * Fills a designer clip from the parameter record and forwards window events to the record's
 * callbacks. `create` lets the base prepare the window, then runs the title, label and button
 * steps, which find children by prefix and counted index. The buttons collect in `_buttons`, which
 * `destroy` later walks. Hiding and dragging run the base behaviour first and then notify the
 * owner.
 */
#include "framework/display/ui/ZOLK_GenericWindow.hpp"

#include "framework/display/ui/ZOLK_GenericButtonWithText.hpp"
#include "framework/utils/ZOLK_FontTools.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"

// The base is initialized before `_params`, so the id and source are read before the record is
// moved from.
ZOLK_GenericWindow::ZOLK_GenericWindow(const ZOLK_CreateKey& key, ZOLK_GenericWindowParams params)
    : ZOLK_AbstractWindow(key, params.id(), params.source()), _params(std::move(params)) {}

void ZOLK_GenericWindow::create() {
    ZOLK_AbstractWindow::create();
    // Starts the list afresh, so a repeated `create` does not add to the earlier buttons. Text
    // buttons are then made before plain ones, which fixes the order of the list.
    _buttons.clear();
    fillTitle();
    fillLabels();
    createButtonsWithText();
    createButtons();
}

std::string ZOLK_GenericWindow::getElementName(const std::string& prefix, unsigned index) {
    return prefix + ZOLK_StringTools::getNumberBaseCero(index);
}

void ZOLK_GenericWindow::fillTitle() {
    _tfTitle = std::dynamic_pointer_cast<platform::TextField>(_source->getChildByName(TF_TITLE));
    const auto& title = _params.title();
    // With no title, or one that fails validation, the field keeps the designer's text and its
    // pointer settings.
    if (!_tfTitle || !title || !ZOLK_StringTools::validateString(*title)) return;
    _tfTitle->setSelectable(false);
    _tfTitle->setMouseEnabled(false);
    ZOLK_FontTools::setTextInTextField(_tfTitle, *title);
}

// The children drive the loop, not the texts. With "tf00" to "tf02" and two texts, "tf02" keeps
// its designer text; with one child and two texts, the second text is unused.
void ZOLK_GenericWindow::fillLabels() {
    const auto& texts = _params.texts();
    for (unsigned i = 0;; ++i) {
        auto child = _source->getChildByName(getElementName(TF_NAME, i));
        if (!child) break;
        if (texts && i < texts->size())
            ZOLK_FontTools::setTextInTextField(std::dynamic_pointer_cast<platform::TextField>(child), (*texts)[i]);
    }
}

void ZOLK_GenericWindow::createButtonsWithText() {
    const auto& labels = _params.buttonTexts();
    for (unsigned i = 0;; ++i) {
        const std::string name = getElementName(BTN_TEXT_NAME, i);
        auto child = _source->getChildByName(name);
        if (!child) break;
        // A clip without a label gets no button, but the scan goes on. A position in `_buttons`
        // can therefore differ from a clip's index once plain buttons follow, so match on the id
        // instead.
        if (!labels || i >= labels->size()) continue;
        _buttons.push_back(makeTextButton(name, std::dynamic_pointer_cast<platform::DisplayContainer>(child),
                                          (*labels)[i]));
    }
}

std::shared_ptr<ZOLK_GenericButton> ZOLK_GenericWindow::makeTextButton(const std::string& name,
                                                                      const platform::DisplayContainerPtr& clip,
                                                                      const std::string& label) {
    // The button receives the record's callback directly, so overriding `buttonsCallback` does not
    // intercept its events.
    return ZOLK_Create<ZOLK_GenericButtonWithText>(name, clip, label, _params.buttonsCallback());
}

void ZOLK_GenericWindow::createButtons() {
    for (unsigned i = 0;; ++i) {
        const std::string name = getElementName(BTN_NAME, i);
        auto child = _source->getChildByName(name);
        if (!child) break;
        _buttons.push_back(ZOLK_Create<ZOLK_GenericButton>(
            name, std::dynamic_pointer_cast<platform::DisplayContainer>(child), _params.buttonsCallback()));
    }
}

void ZOLK_GenericWindow::buttonsCallback(const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
    if (auto callback = _params.buttonsCallback()) callback(type, button);
}

// The callback receives the window as a shared pointer, which keeps it alive during the call even
// if the owner lets go of its own reference.
void ZOLK_GenericWindow::hide() {
    ZOLK_AbstractWindow::hide();
    if (auto callback = _params.closeCallback())
        callback(std::static_pointer_cast<ZOLK_GenericWindow>(shared_from_this()));
}

void ZOLK_GenericWindow::destroy() {
    if (_destroying) return;
    // The close callback may drop the owner's reference while the buttons are still to go.
    auto keepAlive = shared_from_this();
    ZOLK_AbstractWindow::destroy();
    // The loop walks a copy, so a change to `_buttons` during a button's `destroy` cannot
    // invalidate the iteration, and each button stays alive until its turn is over.
    const auto buttons = _buttons;
    for (const auto& button : buttons) button->destroy();
}

// The drag callback gets true here and false from `releaseWindow`, each time after the base has
// done its part.
void ZOLK_GenericWindow::dragWindow() {
    ZOLK_AbstractWindow::dragWindow();
    if (auto callback = _params.dragCallback()) callback(true);
}

void ZOLK_GenericWindow::releaseWindow() {
    ZOLK_AbstractWindow::releaseWindow();
    if (auto callback = _params.dragCallback()) callback(false);
}
