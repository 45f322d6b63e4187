#pragma once
#include "platform/display/Clip.hpp"
#include "platform/text/TextField.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// How widget and window texts are set: as HTML, unless an override has been installed.
class ZOLK_FontTools {
public:
    using SetTextOverride = std::function<void(const platform::TextFieldPtr& field, const std::string& text)>;

    // The one the system uses. With an override installed only the override runs.
    static void setTextInTextField(const platform::TextFieldPtr& field, const std::string& text);
    // Installs (or, with an empty function, removes) the override of setTextInTextField.
    static void callbackSetTextInTextField(SetTextOverride override);
    static void setTextInTextFieldPlain(const platform::TextFieldPtr& field, const std::string& text);
    // Re-formats the field, default format and present text, with the font "Cooper Black".
    static void formatTextField(const platform::TextFieldPtr& field);
    static bool existFont(const std::string& fontName);
    // Sets the text (after the filters), then puts a bitmap snapshot of the field into the target clip
    // (a new one without a target) at the field's position plus the offsets, and hides the field.
    // Gives the target, or null without a field.
    static platform::ClipPtr renderTextFieldInClip(const platform::TextFieldPtr& field, const std::string& text,
                                                   platform::ClipPtr target = nullptr,
                                                   std::optional<std::vector<platform::GlowFilter>> filters = std::nullopt,
                                                   int offsetX = 0, int offsetY = 0);

    static inline const std::string EMBEDDED_FONT = "Cooper Black";
};
