#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Values of TextField::type, TextField::autoSize and TextFormat::align, as the runtime spells them.
namespace TextFieldType {
inline constexpr const char* DYNAMIC = "dynamic";
inline constexpr const char* INPUT = "input";
} // namespace TextFieldType

namespace TextFieldAutoSize {
inline constexpr const char* NONE = "none";
inline constexpr const char* LEFT = "left";
inline constexpr const char* CENTER = "center";
inline constexpr const char* RIGHT = "right";
} // namespace TextFieldAutoSize

namespace TextFormatAlign {
inline constexpr const char* LEFT = "left";
inline constexpr const char* CENTER = "center";
inline constexpr const char* RIGHT = "right";
} // namespace TextFormatAlign

// The look of a stretch of text. Every field always has a value: a field's format is never partial.
struct TextFormat {
    std::string font = "DejaVu Sans"; // a face name as the art uses it ("BankGothic")
    double size = 12;                 // pixels
    std::uint32_t color = 0x000000;   // RGB
    std::string align = TextFormatAlign::LEFT;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextFormat&) const = default;
};

} // namespace platform
