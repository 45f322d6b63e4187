#pragma once
#include <map>
#include <set>
#include <string>

typedef struct _PangoFontMap PangoFontMap;

namespace platform {

// The faces text fields ask for by the names the art uses, mapped onto installed fonts:
// "BankGothic" is League Spartan Bold, "Cooper Black" is DejaVu Serif Bold, and any face that is
// not installed falls back to DejaVu Sans (logged once per name). Built on first use.
class FontRegistry {
public:
    struct Resolved {
        std::string family; // an installed family
        bool bold = false;  // the face is a bold cut of that family
        bool operator==(const Resolved&) const = default;
    };

    static constexpr const char* FALLBACK = "DejaVu Sans";

    static FontRegistry& getInstance();

    // `face` may be a comma-separated list; the first face that can be shown wins.
    Resolved resolve(const std::string& face);
    // Whether the face is registered or installed (no fallback needed).
    bool hasFont(const std::string& face) const;
    // The font map every text field lays out with.
    PangoFontMap* fontMap() const { return fontMap_; }

private:
    FontRegistry();
    const Resolved* lookup(const std::string& lowerName, Resolved& scratch) const;

    PangoFontMap* fontMap_ = nullptr;         // kept for the whole run
    std::set<std::string> families_;          // installed families, lower case
    std::map<std::string, Resolved> aliases_; // art face names, lower case
    std::set<std::string> reported_;
};

} // namespace platform
