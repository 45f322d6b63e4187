#pragma once
#include <map>
#include <string_view>

namespace art {

// The SVG files of src/art/symbols/svg, compiled in: file stem -> document text.
const std::map<std::string_view, std::string_view>& svgFiles();

} // namespace art
