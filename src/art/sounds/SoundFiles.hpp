#pragma once
#include <string_view>

namespace art {

// The WAV files the build renders into its sounds directory, compiled in: the bytes of one symbol's
// file, which live as long as the process; empty for a name that is not one of the six.
std::string_view soundFile(std::string_view symbol);

} // namespace art
