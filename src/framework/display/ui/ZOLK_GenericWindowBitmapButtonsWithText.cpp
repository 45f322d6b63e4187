#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"

#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"

void ZOLK_GenericWindowBitmapButtonsWithText::createButtonsWithText() {
    const auto& labels = _params.buttonTexts();
    for (unsigned i = 0;; ++i) {
        const std::string name = getElementName(BTN_TEXT_NAME, i);
        auto child = _source->getChildByName(name);
        if (!child) break;
        if (!labels || i >= labels->size()) continue;
        _buttons.push_back(ZOLK_Create<ZOLK_GenericButtonWithBitmapText>(
            name, std::dynamic_pointer_cast<platform::Clip>(child), (*labels)[i], _params.buttonsCallback(), _offsetX,
            _offsetY));
    }
}
