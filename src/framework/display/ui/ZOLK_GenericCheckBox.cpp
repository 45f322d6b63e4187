/*
 * Lets the base option apply the flag first, then puts a disabled clip on its normal frame, so
 * that frame is the last one chosen.
 */
#include "framework/display/ui/ZOLK_GenericCheckBox.hpp"

void ZOLK_GenericCheckBox::enabled(bool value) {
    ZOLK_AbstractOption::enabled(value);
    if (_source && !enabled()) showFrame(FRAME_MOUSE_NORMAL);
}
