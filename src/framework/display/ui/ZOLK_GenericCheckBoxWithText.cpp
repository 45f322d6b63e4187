/*
 * Attaches the label once, after the check box has finished its own construction, and keeps that
 * field for all later reads and writes. The setter does not search the clip again, so a null field
 * stays null and each attempt to set text is only logged.
 */
#include "framework/display/ui/ZOLK_GenericCheckBoxWithText.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/utils/ZOLK_FontTools.hpp"

void ZOLK_GenericCheckBoxWithText::finishConstruction() {
    ZOLK_GenericCheckBox::finishConstruction();
    if (_source) _textField = attachLabel(initialText_, "ZOLK_GenericCheckBoxWithText::ZOLK_GenericCheckBoxWithText");
}

std::string ZOLK_GenericCheckBoxWithText::text() const { return _textField ? _textField->text() : std::string(); }

void ZOLK_GenericCheckBoxWithText::text(const std::string& value) {
    if (!_textField) {
        ZOLK_LogSink::log("ZOLK_GenericCheckBoxWithText::text", " The button textfield is null",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    ZOLK_FontTools::setTextInTextField(_textField, value);
}
