/*
 * Lists the families of one Pango font map when first used and tells which installed family stands
 * for a requested face. The constructor fills a lower-case set of family names and the aliases for
 * two art faces. resolve and hasFont walk a comma-separated list the same way through lookup,
 * which tries aliases before families; only resolve logs a miss and falls back.
 */
#include "platform/text/FontRegistry.hpp"

#include "platform/system/DebugOutput.hpp"

#include <pango/pangocairo.h>

#if defined(__SANITIZE_ADDRESS__)
#define TESSARIX_TEXT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARIX_TEXT_ASAN 1
#endif
#endif

#ifdef TESSARIX_TEXT_ASAN
// fontconfig holds the patterns of its process-wide caches through encoded offsets that
// LeakSanitizer cannot follow, so every program that lays out text would report them. Only
// allocations made inside fontconfig are excused.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace platform {

namespace {
// Folds ASCII letters only; other bytes stay as they are, so accented letters must match exactly.
std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Quotes are stripped along with blanks, so a quoted name in a list matches too; a part with
// nothing else becomes empty and is skipped by the callers.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\n\r\"'");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\n\r\"'");
    return s.substr(b, e - b + 1);
}

// Only an upright face of exactly bold weight counts; a bold italic or a heavier cut does not.
bool hasBoldFace(PangoFontFamily* family) {
    PangoFontFace** faces = nullptr;
    int n = 0;
    pango_font_family_list_faces(family, &faces, &n);
    bool bold = false;
    for (int i = 0; i < n && !bold; ++i) {
        PangoFontDescription* d = pango_font_face_describe(faces[i]);
        bold = pango_font_description_get_weight(d) == PANGO_WEIGHT_BOLD &&
               pango_font_description_get_style(d) == PANGO_STYLE_NORMAL;
        pango_font_description_free(d);
    }
    // Frees the array alone: the faces in it belong to the family.
    g_free(faces);
    return bold;
}
} // namespace

FontRegistry& FontRegistry::getInstance() {
    static FontRegistry registry;
    return registry;
}

FontRegistry::FontRegistry() {
    PangoFontFamily** fams = nullptr;
    int n = 0;
    fontMap_ = pango_cairo_font_map_new();
    pango_font_map_list_families(fontMap_, &fams, &n);
    bool spartanBold = false, serifBold = false;
    for (int i = 0; i < n; ++i) {
        std::string name = lower(pango_font_family_get_name(fams[i]));
        families_.insert(name);
        if (name == "league spartan") spartanBold = hasBoldFace(fams[i]);
        if (name == "dejavu serif") serifBold = hasBoldFace(fams[i]);
    }
    g_free(fams);
    // fontconfig's generic names always resolve to something.
    for (const char* generic : {"sans", "sans-serif", "serif", "monospace"}) families_.insert(generic);

    if (spartanBold) {
        // Alias keys must be lower case, because lookup is handed lowered names.
        aliases_["bankgothic"] = {"League Spartan", true};
    } else {
        aliases_["bankgothic"] = {FALLBACK, true};
        debugLine("FontRegistry: League Spartan Bold is not installed; BankGothic uses DejaVu Sans Bold");
    }
    if (serifBold) {
        aliases_["cooper black"] = {"DejaVu Serif", true};
    } else {
        aliases_["cooper black"] = {FALLBACK, true};
        debugLine("FontRegistry: DejaVu Serif Bold is not installed; Cooper Black uses DejaVu Sans Bold");
    }
}

// The result points either into aliases_ or at the caller's `scratch`, so it must not outlive that
// variable; null means the name is unknown.
const FontRegistry::Resolved* FontRegistry::lookup(const std::string& lowerName, Resolved& scratch) const {
    if (auto it = aliases_.find(lowerName); it != aliases_.end()) return &it->second;
    if (families_.count(lowerName)) return &scratch;
    return nullptr;
}

FontRegistry::Resolved FontRegistry::resolve(const std::string& face) {
    std::size_t start = 0;
    // For "Foo, BankGothic" with no Foo installed, the first part ends at comma 3 and misses, then
    // the search goes on from 4 and finds the alias. After a trailing comma `start` equals the
    // size, which gives one last empty part.
    while (start <= face.size()) {
        std::size_t comma = face.find(',', start);
        std::string part = trim(face.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!part.empty()) {
            // Keeps the spelling the caller used, since only the lookup key is lowered.
            Resolved scratch{part, false};
            if (auto r = lookup(lower(part), scratch)) return *r;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Keyed by the whole requested string, so two lists that share a missing face are each logged
    // once.
    if (reported_.insert(face).second)
        debugLine("FontRegistry: font \"" + face + "\" is not installed; using " + FALLBACK);
    return {FALLBACK, false};
}

bool FontRegistry::hasFont(const std::string& face) const {
    std::size_t start = 0;
    while (start <= face.size()) {
        std::size_t comma = face.find(',', start);
        std::string part = trim(face.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        Resolved scratch;
        if (!part.empty() && lookup(lower(part), scratch)) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

} // namespace platform
