#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"

ZOLK_GenericButtonWithBitmapText::ZOLK_GenericButtonWithBitmapText(std::string id, platform::ClipPtr source,
                                                                   std::string text, ZOLK_ButtonCallback callback,
                                                                   int, int)
    : ZOLK_GenericButtonWithText(std::move(id), std::move(source), std::move(text), std::move(callback)) {}
