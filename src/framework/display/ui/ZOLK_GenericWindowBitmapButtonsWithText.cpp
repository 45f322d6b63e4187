/*
 * Replaces only the button factory step of the generic window; the child scan, the label pairing
 * and the button list stay with the base, and the offsets are read at each call.
 */
#include "framework/display/ui/ZOLK_GenericWindowBitmapButtonsWithText.hpp"

#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"

std::shared_ptr<ZOLK_GenericButton> ZOLK_GenericWindowBitmapButtonsWithText::makeTextButton(
    const std::string& name, const platform::DisplayContainerPtr& clip, const std::string& label) {
    return ZOLK_Create<ZOLK_GenericButtonWithBitmapText>(name, clip, label, _params.buttonsCallback(), _offsetX,
                                                         _offsetY);
}
