/*
 * Holds one table of texts per language code and answers lookups from the table that is current. A
 * language has to be added before it can be made current, removed or scanned for its characters.
 * The scan decodes the texts to UTF-16 units and keeps them in a set per code, from which the two
 * character queries build UTF-8 strings. Rejected calls log the reason and leave the tables as
 * they were.
 */
#include "framework/media/ZOLK_Language.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/utils/ZOLK_StringTools.hpp"
#include "platform/xml/XmlDocument.hpp"

#include <algorithm>

// Private to the class and defined only here, so code elsewhere has no instance to pass and can
// hand the constructor nothing but null.
class ZOLK_Language::SingletonEnforcer {};

namespace {

void log(const char* operation, const std::string& message) {
    ZOLK_LogSink::log(std::string("ZOLK_Language::") + operation, message, ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
}

const char* const INVALID_CODE = "the language key is invalid";

// UTF-8 to UTF-16 units; a byte that starts no valid sequence becomes U+FFFD.
std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned c = s[i];
        // The high bits of the lead byte give the sequence length, and 0 marks a byte that cannot
        // lead. For C3 A9, C3 shifted right by 5 is 6, so the length is 2; the payload 03 moved up
        // 6 bits and joined with 29 gives U+00E9.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // The length test comes first so that the loop below never reads past the end of a text
        // cut off inside a sequence.
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Well-formed bits are not enough: overlong forms (C0 80 would give 0), values above
        // U+10FFFF and encoded surrogates are rejected too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        // Only one byte is skipped, so decoding picks up again at the next valid lead byte. E2 82
        // followed by 'A' yields two replacement characters and then the 'A'.
        if (!ok) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        // Values beyond 16 bits become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
        // bits 0x3D give D83D and its lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += len;
    }
    return out;
}

// One unit back to UTF-8 (a lone surrogate half as its own three bytes).
void appendUtf8(std::string& out, char16_t unit) {
    unsigned u = unit;
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else {
        // Splits the 16 bits into 4, 6 and 6: 0x20AC becomes E2 82 AC.
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

std::string joined(const std::vector<char16_t>& units) {
    std::string out;
    for (char16_t u : units) appendUtf8(out, u);
    return out;
}

} // namespace

ZOLK_Language::ZOLK_Language(const SingletonEnforcer* token) {
    // A missing token is only reported; the object is still constructed.
    if (!token) log("ZOLK_Language", "ZOLK_Language is a singleton class, use getInstance() instead");
}

std::shared_ptr<ZOLK_Language> ZOLK_Language::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<ZOLK_Language>([] { return std::make_shared<ZOLK_Language>(&token); });
}

// A failed parse is passed on as an empty node, so the code is still checked first and a bad or
// duplicate code is what gets logged.
bool ZOLK_Language::addLanguage(const std::string& code, const std::string& documentText) {
    auto document = platform::XmlDocument::parse(documentText);
    return addLanguage(code, document.ok() ? document.root() : platform::XmlNode());
}

// All checks run before anything is stored, so a false return leaves both the registered languages
// and the current one unchanged. An existing code is refused, not replaced; remove it first to
// load new texts.
bool ZOLK_Language::addLanguage(const std::string& code, const platform::XmlNode& document) {
    if (!ZOLK_StringTools::validateString(code)) {
        log("addLanguage", INVALID_CODE);
        return false;
    }
    if (languages_.count(code)) {
        log("addLanguage", "the 'language' parameter already exists in the dictionary, choose another diferent");
        return false;
    }
    if (!document) {
        log("addLanguage", "the 'list' parameter, is null or empty");
        return false;
    }
    auto items = document.children(NODE_VALUE);
    if (items.empty()) {
        log("addLanguage", "the format of the 'list' parameter is invalid");
        return false;
    }
    auto table = std::make_shared<Table>();
    for (const auto& item : items) {
        // Items without a key are skipped without a log, and a repeated key keeps the text of its
        // last item. If no item has a key, the language is still registered, with an empty table.
        if (!item.hasAttribute(KEY_VALUE)) continue;
        (*table)[item.attribute(KEY_VALUE)] = item.text();
    }
    languages_[code] = table;
    if (!current_) {
        current_ = table;
        currentCode_ = code;
    }
    return true;
}

// Callers compare the result with languages_.end(), which stands for both an invalid code and an
// unknown one.
std::map<std::string, std::shared_ptr<ZOLK_Language::Table>>::iterator
ZOLK_Language::registered(const std::string& code, const char* operation, const char* missing) {
    if (!ZOLK_StringTools::validateString(code)) {
        log(operation, INVALID_CODE);
        return languages_.end();
    }
    auto found = languages_.find(code);
    if (found == languages_.end()) log(operation, missing);
    return found;
}

bool ZOLK_Language::removeLanguage(const std::string& code) {
    auto found = registered(code, "removeLanguage", "the 'language' parameter not exists in the dictionary");
    if (found == languages_.end()) return false;
    // current_ shares ownership of the table, so it has to be released along with the map entry or
    // lookups would go on serving the removed language. No other language takes over: lookups
    // return the placeholder until setDefaultLanguage succeeds or another language is added.
    if (found->second == current_) {
        current_.reset();
        currentCode_.reset();
    }
    languages_.erase(found);
    return true;
}

bool ZOLK_Language::setDefaultLanguage(const std::string& code) {
    auto found = registered(code, "setDefaultLanguage", "the set 'language' parameter not exists in the dictionary");
    if (found == languages_.end()) return false;
    current_ = found->second;
    currentCode_ = code;
    return true;
}

// The result alone does not tell a text from a failure, since both are ordinary strings; the log
// entry marks the failure.
std::string ZOLK_Language::getTextByKey(const std::string& key) {
    if (!ZOLK_StringTools::validateString(key)) {
        log("getTextByKey", "the key is invalid");
        return "Key invalid!";
    }
    if (!current_) {
        log("getTextByKey", "there is not a current language selected");
        return "Error Key: Not set a default language";
    }
    auto found = current_->find(key);
    if (found == current_->end()) {
        log("getTextByKey", "the key does not exist.");
        return "Error Key: " + key + " does not exist";
    }
    return found->second;
}

void ZOLK_Language::addCharacterUsed(const std::string& code) {
    if (!ZOLK_StringTools::validateString(code)) {
        log("addCharacterUsed", INVALID_CODE);
        return;
    }
    // A code is scanned once. Later calls are refused, so the set reflects the texts held at the
    // first successful call.
    if (characters_.count(code)) {
        log("addCharacterUsed", "the 'language' parameter already exists in the dictionary, choose another diferent");
        return;
    }
    auto found = languages_.find(code);
    if (found == languages_.end()) {
        log("addCharacterUsed", "the 'language' parameter does not exist in Language");
        return;
    }
    // The entry is created only after the checks have passed, so a refused call leaves none
    // behind. A language without texts gets an empty set, and its query then returns an empty
    // string instead of nullopt.
    auto& set = characters_[code];
    for (const auto& [key, text] : *found->second)
        for (char16_t unit : toUtf16(text)) set.insert(unit);
}

std::optional<std::string> ZOLK_Language::getCharacterUsedInLanguaje(const std::string& code) {
    if (!ZOLK_StringTools::validateString(code)) {
        log("getCharacterUsedInLanguaje", INVALID_CODE);
        return std::nullopt;
    }
    auto found = characters_.find(code);
    if (found == characters_.end()) {
        log("getCharacterUsedInLanguaje",
            "the 'language' parameter does not exists in the dictionary, choose another diferent");
        return std::nullopt;
    }
    // A set is already in code-value order.
    std::string text = joined(std::vector<char16_t>(found->second.begin(), found->second.end()));
    ZOLK_LogSink::trace(code + ":" + text);
    ZOLK_LogSink::trace("Amount Chars:" + std::to_string(found->second.size()));
    return text;
}

// Each code contributes only the units that no earlier code in the list supplied, so the order of
// the codes shapes the result: sets "abc" and "bcd" give "abc" followed by "d". An absent list
// gives nullopt, an empty one an empty string.
std::optional<std::string> ZOLK_Language::getCharacterUsedInLanguajes(const std::optional<std::vector<std::string>>& codes) {
    if (!codes) return std::nullopt;
    ZOLK_LogSink::trace("---------");
    std::set<char16_t> seen;
    std::string result;
    for (const auto& code : *codes) {
        auto found = characters_.find(code);
        // Codes that have not been scanned are passed over without a log, so addCharacterUsed must
        // have run for each language that is to count.
        if (found == characters_.end()) continue;
        std::vector<char16_t> fresh;
        for (char16_t unit : found->second)
            if (seen.insert(unit).second) fresh.push_back(unit);
        std::string chunk = joined(fresh);
        result += chunk;
        ZOLK_LogSink::trace(code + ":" + chunk);
        ZOLK_LogSink::trace("Amount Chars:" + std::to_string(fresh.size()));
    }
    ZOLK_LogSink::trace("ALL:" + result);
    ZOLK_LogSink::trace("Amount Chars:" + std::to_string(seen.size()));
    return result;
}
