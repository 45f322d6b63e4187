#pragma once
#include <string>

namespace game {

// The game's one language: the English text table as a language document, registered with
// ZOLK_Language as "US" and made the default. StateInitApplication::createLanguajes hands over here.
class TextTable {
public:
    // Settings that the texts carry (the About screen and the short-message share).
    static constexpr const char* SETTING_MAKER_NAME = "aboutMakerName";
    static constexpr const char* SETTING_YEARS = "aboutYears";
    static constexpr const char* SETTING_SUPPORT_ADDRESS = "aboutSupportAddress";
    static constexpr const char* SETTING_SHARE_LINK = "shareStoreShortLink";

    // The document: root "lang" with one "item" per key, each text in a CDATA section.
    static std::string document();
    // Registers the table as "US" and makes it the default language.
    static void createLanguajes();
};

} // namespace game
