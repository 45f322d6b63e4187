#include "framework/display/ui/ZOLK_GenericButtonWithText.hpp"

#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/utils/ZOLK_FontTools.hpp"
#include "platform/text/HtmlToPango.hpp"

namespace {
platform::TextFieldPtr findLabel(const platform::ClipPtr& clip) {
    if (!clip) return nullptr;
    return std::dynamic_pointer_cast<platform::TextField>(clip->getChildByName(ZOLK_GenericButtonWithText::TF_NAME));
}
} // namespace

void ZOLK_GenericButtonWithText::finishConstruction() {
    ZOLK_GenericButton::finishConstruction();
    if (!_source) return;
    _textField = findLabel(_source);
    if (!_textField) {
        ZOLK_Console::log("ZOLK_GenericButtonWithText::ZOLK_GenericButtonWithText", " The button textfield is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _textField->setMouseEnabled(false);
    ZOLK_FontTools::setTextInTextField(_textField, initialText_);
}

std::string ZOLK_GenericButtonWithText::text() const { return _textField ? _textField->text() : std::string(); }

void ZOLK_GenericButtonWithText::text(const std::string& value) {
    _textField = findLabel(_source);
    if (!_textField) {
        ZOLK_Console::log("ZOLK_GenericButtonWithText::text", " The button textfield is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    _textField->setMouseEnabled(false);
    ZOLK_FontTools::setTextInTextField(_textField, value);
}

void ZOLK_GenericButtonWithText::keepingLabel(const std::function<void()>& lookChange) {
    if (!_textField) {
        lookChange();
        return;
    }
    // The plain text goes back in escaped, so the label reads exactly as before the change.
    const std::string label = platform::HtmlToPango::escape(_textField->text());
    lookChange();
    text(label);
}

void ZOLK_GenericButtonWithText::onMouseOver() {
    keepingLabel([this] { ZOLK_GenericButton::onMouseOver(); });
}

void ZOLK_GenericButtonWithText::onMouseOut() {
    keepingLabel([this] { ZOLK_GenericButton::onMouseOut(); });
}

void ZOLK_GenericButtonWithText::onMouseDown() {
    keepingLabel([this] { ZOLK_GenericButton::onMouseDown(); });
}

void ZOLK_GenericButtonWithText::onMouseUp() {
    keepingLabel([this] { ZOLK_GenericButton::onMouseUp(); });
}

void ZOLK_GenericButtonWithText::mouseUpStage(platform::Point point) {
    keepingLabel([&] { ZOLK_GenericButton::mouseUpStage(point); });
}
