#pragma once
#include "platform/display/Clip.hpp"

#include <string>

// The console's art: the library's symbol when the application has one, otherwise a plain drawn
// stand-in with the same parts (logged once per symbol), so that the console works without art.
//
// What the console looks for in each symbol (x, y in the parent's space):
//  "ConsoleMC": clips "mcWindowBar" (with a text field "tfText"), "mcColapse", "mcGameLoopPlay",
//   "mcGameLoopPause", "mcGameLoopNextStep", "mcButtonClear" (the last four on the row y 27.6),
//   optionally "btnClose" and "btnDrag", and the elements area "mcWindowElements" holding:
//   - "mcTypes": slots "mcType_0".."mcType_14" (check boxes with "tfText"), the thumb
//     "mcTypeBarButton" and the steps "mcTypeBarButtonDown"/"mcTypeBarButtonUp", track at x 102.5
//     from y 17.85 over 218.1;
//   - "mcLogTab" and "mcWatchTab", each with a clip "mcTabButton"; the log tab holds rows
//     "mcTextMsg_0".."mcTextMsg_5" (each with "tfText") and "mcLogBarButton", "mcLogBarButtonDown",
//     "mcLogBarButtonUp" (track x 414.55, y 51.6, length 161.1); the watch tab holds rows
//     "mcWatchVar_0".."mcWatchVar_11" (each with "tfText" and the clips "mcButtonShow" and
//     "mcButtonHide", each with "tfText") and "mcWatchBarButton", "mcWatchBarButtonDown",
//     "mcWatchBarButtonUp" (track x 414.5, y 33.4, length 180.9);
//   - "mcCommandInputbox" with an input text field "tfText";
//   - clips "mcButtonLogPause" and "mcButtonLogPlay".
//  Buttons have frames labelled "mouse_normal", "mouse_over", "mouse_down"; check boxes also
//  "mouse_checked" and "mouse_checked_over"; every looks clip is stopped.
//  "WatchMsgMC", "WatchVarMC": text fields "tfText" and "tfTextVars", optionally "btnClose" and
//   "btnDrag".
class ZOLK_ConsoleArt {
public:
    static inline const std::string CONSOLE = "ConsoleMC";
    static inline const std::string ENTRY_WINDOW = "WatchMsgMC";
    static inline const std::string WATCH_WINDOW = "WatchVarMC";

    // A new instance of the symbol.
    static platform::ClipPtr make(const std::string& symbol);
    // The drawn stand-in of one of the three symbols (null for any other name).
    static platform::ClipPtr fallback(const std::string& symbol);
};
