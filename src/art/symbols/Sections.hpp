#pragma once
#include "platform/display/Clip.hpp"

// The groups of symbols, each registering its own; registerSymbols calls them all.
namespace art::sections {

void defineBackdrops();
void defineCubes();
void defineButtons();
void defineWindows();
void defineBars();
void defineConsole();

// The picture of cube `index` (blue, red, yellow, green, pink, white), 50 x 50, top-left at (0, 0).
platform::DisplayObjectPtr cubePicture(int index);

// A one-frame clip holding the picture.
platform::ClipPtr still(platform::DisplayObjectPtr picture);

} // namespace art::sections
