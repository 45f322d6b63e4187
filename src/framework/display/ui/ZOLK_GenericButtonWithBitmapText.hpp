#pragma once
#include "framework/display/ui/ZOLK_GenericButtonWithText.hpp"

// The text button the screens and windows build. The two offsets are accepted for the callers'
// sake and change nothing.
class ZOLK_GenericButtonWithBitmapText : public ZOLK_GenericButtonWithText {
public:
    ZOLK_GenericButtonWithBitmapText(const ZOLK_CreateKey& key, std::string id, platform::DisplayContainerPtr source,
                                     std::string text, ZOLK_ButtonCallback callback = nullptr, int offsetX = 0,
                                     int offsetY = 0);
};

using ZOLK_GenericButtonWithBitmapTextPtr = std::shared_ptr<ZOLK_GenericButtonWithBitmapText>;
