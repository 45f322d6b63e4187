/*
 * Hands the key, id, clip, text and callback on to the text button base; the two integers stay
 * unnamed because no code here reads them.
 */
#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"

ZOLK_GenericButtonWithBitmapText::ZOLK_GenericButtonWithBitmapText(const ZOLK_CreateKey& key, std::string id,
                                                                   platform::DisplayContainerPtr source,
                                                                   std::string text, ZOLK_ButtonCallback callback,
                                                                   int, int)
    : ZOLK_GenericButtonWithText(key, std::move(id), std::move(source), std::move(text), std::move(callback)) {}
