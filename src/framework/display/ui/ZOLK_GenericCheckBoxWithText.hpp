#pragma once
#include "framework/display/ui/ZOLK_GenericCheckBox.hpp"
#include "platform/text/TextField.hpp"

#include <string>

// A check box with a label in the clip's text field "tfText". The label is set once; unlike the
// text button, looks changes do not carry it over.
class ZOLK_GenericCheckBoxWithText : public ZOLK_GenericCheckBox {
public:
    static inline const std::string TF_NAME = "tfText";

    // The label comes before the value.
    ZOLK_GenericCheckBoxWithText(const ZOLK_CreateKey& key, std::string id, platform::DisplayContainerPtr source,
                                 std::string text, std::string value, ZOLK_ButtonCallback callback = nullptr)
        : ZOLK_GenericCheckBox(key, std::move(id), std::move(source), std::move(value), std::move(callback)),
          initialText_(std::move(text)) {}

    // The label's plain text; "" without a label field.
    std::string text() const;
    // Sets the label field's text as HTML.
    void text(const std::string& value);

protected:
    void finishConstruction() override;

    platform::TextFieldPtr _textField;

private:
    std::string initialText_;
};

using ZOLK_GenericCheckBoxWithTextPtr = std::shared_ptr<ZOLK_GenericCheckBoxWithText>;
