/*
 * Stores two offsets and supplies them whenever the base window's scan asks for a text button.
 * Plain buttons, title and labels are made by the base and never see them.
 */
#pragma once
#include "framework/display/ui/ZOLK_GenericWindow.hpp"

// A generic window whose text buttons are ZOLK_GenericButtonWithBitmapText, each given the window's
// two offsets.
class ZOLK_GenericWindowBitmapButtonsWithText : public ZOLK_GenericWindow {
public:
    ZOLK_GenericWindowBitmapButtonsWithText(const ZOLK_CreateKey& key, ZOLK_GenericWindowParams params,
                                            int offsetX = 0, int offsetY = 0)
        : ZOLK_GenericWindow(key, std::move(params)), _offsetX(offsetX), _offsetY(offsetY) {}

    int offsetX() const { return _offsetX; }
    // Changes only the stored value: buttons already made are not touched, and a text button made
    // later is given the new number.
    void offsetX(int value) { _offsetX = value; }
    int offsetY() const { return _offsetY; }
    void offsetY(int value) { _offsetY = value; }

protected:
    // Called once for each "btnText" clip that has a label; the returned button goes into the
    // base's list.
    std::shared_ptr<ZOLK_GenericButton> makeTextButton(const std::string& name,
                                                       const platform::DisplayContainerPtr& clip,
                                                       const std::string& label) override;

    int _offsetX;
    int _offsetY;
};

using ZOLK_GenericWindowBitmapButtonsWithTextPtr = std::shared_ptr<ZOLK_GenericWindowBitmapButtonsWithText>;
