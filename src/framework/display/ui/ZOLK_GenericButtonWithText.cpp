/*
 * Keeps one label on a button whose clip may hold a different text field on each frame. Every look
 * change runs through a single wrapper that reads the plain text first, lets the base button
 * switch frames, then looks the field up again and writes the text back. The cached field pointer
 * is therefore valid only for the frame now shown.
 */
#include "framework/display/ui/ZOLK_GenericButtonWithText.hpp"

#include "platform/text/HtmlToPango.hpp"

// The base part runs first, and the label is attached to the clip as that leaves it. Without a
// clip no lookup is made and the field stays null.
void ZOLK_GenericButtonWithText::finishConstruction() {
    ZOLK_GenericButton::finishConstruction();
    if (_source) _textField = attachLabel(initialText_, "ZOLK_GenericButtonWithText::ZOLK_GenericButtonWithText");
}

std::string ZOLK_GenericButtonWithText::text() const { return _textField ? _textField->text() : std::string(); }

void ZOLK_GenericButtonWithText::text(const std::string& value) {
    _textField = attachLabel(value, "ZOLK_GenericButtonWithText::text");
}

// Reading must come before the change, since the old field may leave with its frame. The text
// setter takes HTML, so a label reading "a < b" goes back as "a &lt; b" and still reads "a < b".
// Only plain text is carried: markup given earlier is not restored. If the new frame has no field,
// `_textField` becomes null and later changes take the short path until text is set again.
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

// The base is named explicitly; a plain virtual call would come back to this override and recurse.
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

// A stage release can also send the clip back to rest, so it needs the same label transfer as the
// pointer hooks.
void ZOLK_GenericButtonWithText::mouseUpStage(platform::Point point) {
    keepingLabel([&] { ZOLK_GenericButton::mouseUpStage(point); });
}
