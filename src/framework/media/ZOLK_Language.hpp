#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
class XmlNode;
}

// Display texts by key, per language. A language document is a root element (of any name) whose
// direct children "item" carry the key in the attribute "key" and the text as their own character
// content (text and CDATA, kept exactly as written: markup stays for the HTML display). One language
// is current; a lookup it cannot serve returns a visible placeholder and is logged, never fails.
class ZOLK_Language {
    class SingletonEnforcer;

public:
    static constexpr const char* NODE_VALUE = "item";
    static constexpr const char* KEY_VALUE = "key";

    // Any construction but getInstance's is logged.
    explicit ZOLK_Language(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_Language> getInstance();

    // The first language registered while none is current becomes current.
    bool addLanguage(const std::string& code, const platform::XmlNode& document);
    // The same from a document's text; one that does not parse counts as no document.
    bool addLanguage(const std::string& code, const std::string& documentText);
    bool removeLanguage(const std::string& code);
    bool setDefaultLanguage(const std::string& code);
    // None before a language was made current.
    const std::optional<std::string>& getDefaultLanguage() const { return currentCode_; }
    std::string getTextByKey(const std::string& key);

    // The distinct characters (UTF-16 units) of a language's texts, for font subsetting.
    void addCharacterUsed(const std::string& code);
    std::optional<std::string> getCharacterUsedInLanguaje(const std::string& code);
    std::optional<std::string> getCharacterUsedInLanguajes(const std::optional<std::vector<std::string>>& codes);

private:
    using Table = std::map<std::string, std::string>;
    // The code's entry, or end() after logging why there is none.
    std::map<std::string, std::shared_ptr<Table>>::iterator registered(const std::string& code, const char* operation,
                                                                       const char* missing);

    std::map<std::string, std::shared_ptr<Table>> languages_;
    std::shared_ptr<Table> current_;
    std::optional<std::string> currentCode_;
    std::map<std::string, std::set<char16_t>> characters_;
};
