/*
 * Fills the library by running the sections' define functions one after another, and holds the
 * helper that wraps one picture in a clip.
 */
#include "art/symbols/Symbols.hpp"

#include "art/symbols/Sections.hpp"

namespace art {

void registerSymbols() {
    sections::defineBackdrops();
    sections::defineCubes();
    sections::defineButtons();
    sections::defineWindows();
    sections::defineBars();
    sections::defineConsole();
}

namespace sections {
platform::ClipPtr still(platform::DisplayObjectPtr picture) {
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(std::move(picture));
    return clip;
}
} // namespace sections

} // namespace art
