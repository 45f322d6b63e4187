// The debug console's windows.
#include "art/symbols/Sections.hpp"

namespace art::sections {

void defineConsole() {}

} // namespace art::sections
