/*
 * Chooses the button's look from the checked flag, which a release flips and the setter assigns.
 * The pointer handlers replace the base button's, so both states keep their own resting and over
 * looks.
 */
#include "framework/display/ui/ZOLK_AbstractOption.hpp"

void ZOLK_AbstractOption::finishConstruction() {
    ZOLK_GenericButton::finishConstruction();
    // Unchecked unless a derived constructor said otherwise.
    checked(_checked);
}

void ZOLK_AbstractOption::checked(bool value) {
    _checked = value;
    if (_checked) activateButton();
    else deactivateButton();
}

void ZOLK_AbstractOption::activateButton() { showFrame(FRAME_MOUSE_CHECKED); }
void ZOLK_AbstractOption::deactivateButton() { showFrame(FRAME_MOUSE_NORMAL); }

void ZOLK_AbstractOption::onMouseOver() { showFrame(_checked ? FRAME_MOUSE_CHECKED_OVER : FRAME_MOUSE_OVER); }
void ZOLK_AbstractOption::onMouseOut() { showFrame(_checked ? FRAME_MOUSE_CHECKED : FRAME_MOUSE_NORMAL); }
// A press keeps the current look; the base button's down frame is not used.
void ZOLK_AbstractOption::onMouseDown() {}

void ZOLK_AbstractOption::onMouseUp() {
    // Flipped first because onMouseOver reads the flag: releasing on an unchecked option shows the
    // checked over look.
    _checked = !_checked;
    onMouseOver();
}

void ZOLK_AbstractOption::mouseUpStage(platform::Point) {
    if (!_source) return;
    onMouseOut();
}
