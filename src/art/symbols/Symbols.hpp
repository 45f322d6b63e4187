#pragma once

namespace art {

// Registers every art symbol of the game in platform::Library under its name. Called once at
// start-up, before anything asks the library for art (the library is a static library, so its
// symbols cannot register themselves).
void registerSymbols();

} // namespace art
