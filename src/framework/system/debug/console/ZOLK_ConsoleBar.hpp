#pragma once
#include "platform/display/Clip.hpp"
#include "platform/text/TextField.hpp"

#include <memory>

// The console's title bar. Nothing writes the title: the art's own text stays.
class ZOLK_ConsoleBar {
public:
    // Without a clip it writes to the debug output and keeps nothing.
    explicit ZOLK_ConsoleBar(platform::ClipPtr source);

    // Forgets the clip and its text field.
    void detroy();

    const platform::ClipPtr& source() const { return source_; }
    const platform::TextFieldPtr& textField() const { return textField_; }

private:
    platform::ClipPtr source_;
    platform::TextFieldPtr textField_;
};
