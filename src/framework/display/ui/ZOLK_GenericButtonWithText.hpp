#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "platform/text/TextField.hpp"

#include <functional>
#include <string>

// A button whose label lives in the clip's text field "tfText". A designer may put a separate
// "tfText" on each labelled frame, so every look change carries the label over to the field of the
// new frame.
class ZOLK_GenericButtonWithText : public ZOLK_GenericButton {
public:
    static inline const std::string TF_NAME = "tfText";

    ZOLK_GenericButtonWithText(const ZOLK_CreateKey& key, std::string id, platform::DisplayContainerPtr source,
                               std::string text, ZOLK_ButtonCallback callback = nullptr)
        : ZOLK_GenericButton(key, std::move(id), std::move(source), std::move(callback)),
          initialText_(std::move(text)) {}

    // The label's plain text (no markup); "" without a label field.
    std::string text() const;
    // Finds "tfText" in the clip as it now stands and sets the text into it as HTML.
    void text(const std::string& value);

    void mouseUpStage(platform::Point point) override;

protected:
    void finishConstruction() override;
    void onMouseOver() override;
    void onMouseOut() override;
    void onMouseDown() override;
    void onMouseUp() override;

    // Runs a look change and puts the label back on whatever field the new frame shows.
    void keepingLabel(const std::function<void()>& lookChange);

    platform::TextFieldPtr _textField;

private:
    std::string initialText_;
};

using ZOLK_GenericButtonWithTextPtr = std::shared_ptr<ZOLK_GenericButtonWithText>;
