#pragma once
#include "platform/display/DisplayObject.hpp"
#include "platform/text/TextFormat.hpp"

#include <string>
#include <vector>

typedef struct _PangoAttrList PangoAttrList;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace platform {

// A box of text laid out with Pango. The box is (0, 0, width, height) in the field's own space;
// text sits inside a 2-pixel gutter and is clipped to the box.
//
// Text comes in plain (`setText`) or as the HTML subset of HtmlToPango (`setHtmlText`); either way
// `text()` gives the plain text with "\n" for every line break ("\r" and "\r\n" are read as "\n").
// New text takes the default format; `setTextFormat` restyles the whole text.
//
// An "input" field takes the keyboard focus when pressed, and then typed text and the editing keys
// (Backspace, Delete, Left, Right, Home, End, Enter when multiline). Editing works on the text as
// one block: a paragraph layout from HTML is merged into one when the field becomes editable.
// Every edit by the user dispatches "change".
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField&) = delete;

    bool isInteractive() const override { return true; }

    std::string text() const;
    void setText(const std::string& plain);
    // An HTML form of the content (paragraph alignments, fonts, bold, italic, underline, "<br>"),
    // written against the format the text was set with; setting it back gives the same content.
    std::string htmlText() const;
    void setHtmlText(const std::string& html);
    // Length of the plain text in characters (code points).
    int length() const;

    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& format);
    // The format of the first character (the default format when there is no text).
    TextFormat getTextFormat() const;
    // Gives the whole text this format, replacing every format of the HTML.
    void setTextFormat(const TextFormat& format);

    // Setting a size resizes the box; the scale stays.
    void setWidth(double w) override;
    void setHeight(double h) override;
    void setSize(double w, double h);
    // The laid-out text, without the gutter.
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }

    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    // "none", or the side that stays put while the box follows the text ("left", "center", "right").
    const std::string& autoSize() const { return autoSize_; }
    void setAutoSize(const std::string& mode);
    // Kept for the art and callers; fields offer no text selection.
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    // "dynamic" or "input".
    const std::string& type() const { return type_; }
    void setType(const std::string& t);
    // The most characters the user can enter; 0 means no limit. Text set by code is not cut.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    bool needsSoftKeyboard() const { return needsSoftKeyboard_; }
    void setNeedsSoftKeyboard(bool v) { needsSoftKeyboard_ = v; }
    // There is no soft keyboard on the desktop: nothing happens and the answer is false.
    bool requestSoftKeyboard() { return false; }

    bool background() const { return background_; }
    void setBackground(bool v);
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t rgb);
    bool border() const { return border_; }
    void setBorder(bool v);
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t rgb);

    // The caret, in characters from the start of the text.
    int caretIndex() const;

    bool acceptsFocus() const override { return type_ == TextFieldType::INPUT; }
    void handleKeyDown(KeyboardEvent& e) override;
    void handleTextInput(const std::string& utf8) override;
    void focusChanged(bool focused) override;
    std::string visibleText() const override { return text(); }

    void renderContent(RenderContext& ctx) const override;
    Rect contentBounds(bool) const override { return {0, 0, boxWidth_, boxHeight_}; }

    static constexpr double GUTTER = 2;

private:
    struct Paragraph {
        std::string text;
        PangoAttrList* attrs = nullptr; // owned
        std::string align;              // empty: the format's alignment
        PangoLayout* layout = nullptr;  // owned, rebuilt by relayout()
        double width = 0, height = 0;
    };

    void clearParagraphs();
    void mergeParagraphs();
    void relayout();
    void applyAutoSize();
    void insertText(std::string s);
    void eraseBytes(std::size_t pos, std::size_t count);
    void edited();
    double alignFactor(const Paragraph& p) const;
    std::size_t textBytes() const;

    std::vector<Paragraph> paragraphs_;
    TextFormat defaultFormat_;
    TextFormat baseFormat_; // the format the current text was set with
    PangoContext* context_ = nullptr;

    double boxWidth_ = 100, boxHeight_ = 100;
    double textWidth_ = 0, textHeight_ = 0;
    bool multiline_ = false;
    bool wordWrap_ = false;
    std::string autoSize_ = TextFieldAutoSize::NONE;
    bool selectable_ = true;
    std::string type_ = TextFieldType::DYNAMIC;
    int maxChars_ = 0;
    bool needsSoftKeyboard_ = false;
    bool background_ = false;
    std::uint32_t backgroundColor_ = 0xFFFFFF;
    bool border_ = false;
    std::uint32_t borderColor_ = 0x000000;
    std::size_t caret_ = 0; // byte offset into paragraphs_[0].text (input fields have one paragraph)
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace platform
