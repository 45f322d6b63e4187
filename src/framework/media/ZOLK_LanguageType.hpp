#pragma once

// The language codes the framework names. Any text that is not blank serves as a code.
struct ZOLK_LanguageType {
    static constexpr const char* SPANISH = "ES";
    static constexpr const char* ENGLISH = "US";
    static constexpr const char* CHINO = "CN";
    static constexpr const char* FRENCH = "FR";
    static constexpr const char* ITALIAN = "IT";
    static constexpr const char* GERMAN = "DE";
    static constexpr const char* JAPANECE = "JA";
    static constexpr const char* KOREAN = "KO";
    static constexpr const char* CHINESE_TRAD = "TW";
    static constexpr const char* PORTUGUESE = "PT";
    static constexpr const char* RUSSIAN = "RU";
};
