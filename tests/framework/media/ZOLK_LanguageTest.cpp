/*
 * Checks a store of texts held by language and key: loading from XML, choosing and removing the
 * current language, and listing the characters the texts use. The fixture holds the singleton, and
 * registrations build up through a test, so the order of statements matters. A language added
 * while none is current becomes current; otherwise it waits for setDefaultLanguage. Lookups read
 * the current language alone and answer with an error text when they fail.
 */
#include "framework/StoreTestSupport.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/media/ZOLK_LanguageType.hpp"
#include "platform/xml/XmlDocument.hpp"

#include <gtest/gtest.h>

namespace {

// The items pin the loading rules. CDATA is kept as written, while an entity outside it is
// decoded; congrats joins its own text pieces and drops the text of the child element b. The later
// of two equal keys wins, an item without a key is passed over, and an item below group isn't a
// direct child of the root, so it isn't read.
const char* const ENGLISH = R"(<?xml version="1.0"?>
<!-- a comment before the items -->
<lang>
  <item key="play"><![CDATA[Play]]></item>
  <item key="back"><![CDATA[&lt;&lt;]]></item>
  <item key="congrats">Well <![CDATA[done<br>you]]> &amp; all<b>ignored</b>!</item>
  <item key="empty"></item>
  <item key="twice">first</item>
  <item key="twice">second</item>
  <item>no key</item>
  <group><item key="deep">not read</item></group>
</lang>)";

const char* const SPANISH = R"(<lang><item key="play">Jugar</item><item key="ole">Olé</item></lang>)";

std::string notThere(const std::string& key) { return "Error Key: " + key + " does not exist"; }

} // namespace

class LanguageTest : public fwtest::StoreTest {
protected:
    std::shared_ptr<ZOLK_Language> language = ZOLK_Language::getInstance();
};

TEST_F(LanguageTest, TextsComeByKeyFromTheCurrentLanguageAsWritten) {
    EXPECT_EQ(language->getTextByKey("play"), "Error Key: Not set a default language");
    EXPECT_FALSE(language->getDefaultLanguage());
    ASSERT_TRUE(language->addLanguage(ZOLK_LanguageType::ENGLISH, std::string(ENGLISH)));
    EXPECT_EQ(language->getDefaultLanguage(), std::optional<std::string>("US"));
    // Keys are compared exactly, so Play isn't play. A key of spaces counts as blank, but a tab is
    // an ordinary key that simply isn't there.
    const struct {
        std::string key, text;
    } cases[] = {
        {"play", "Play"},
        {"back", "&lt;&lt;"},
        {"congrats", "Well done<br>you & all!"},
        {"empty", ""},
        {"twice", "second"},
        {"\t", notThere("\t")},
        {"Play", notThere("Play")},
        {"deep", notThere("deep")},
        {"", "Key invalid!"},
        {"   ", "Key invalid!"},
    };
    for (const auto& c : cases) EXPECT_EQ(language->getTextByKey(c.key), c.text) << "key '" << c.key << "'";
    EXPECT_TRUE(logged("ZOLK_Language::getTextByKey|the key does not exist.|Framework Error"));
    EXPECT_TRUE(logged("ZOLK_Language::getTextByKey|the key is invalid|Framework Error"));
    EXPECT_TRUE(logged("ZOLK_Language::getTextByKey|there is not a current language selected|Framework Error"));
}

TEST_F(LanguageTest, RegisteringChecksInOrderAndKeepsTheCurrentLanguage) {
    platform::XmlNode noDocument;
    // deepOnly has no item directly under the root, so its format is refused; keyless has one, so
    // it is accepted although it gives no text.
    const auto deepOnly = platform::XmlDocument::parse("<lang><group><item key='a'>x</item></group></lang>").root();
    const auto keyless = platform::XmlDocument::parse("<lang><item>x</item></lang>").root();
    ASSERT_TRUE(language->addLanguage("US", std::string(ENGLISH)));
    // The first two rows break more than one rule, and the message shows which check comes first:
    // blank code, then known code, then null document, then format. The first row's document would
    // also fail on format, and the second's is also null.
    const struct {
        std::string code;
        platform::XmlNode document;
        const char* message;
    } refused[] = {
        {"  ", deepOnly, "the language key is invalid"},
        {"US", noDocument, "the 'language' parameter already exists in the dictionary, choose another diferent"},
        {"ES", noDocument, "the 'list' parameter, is null or empty"},
        {"ES", deepOnly, "the format of the 'list' parameter is invalid"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        EXPECT_FALSE(language->addLanguage(r.code, r.document));
        EXPECT_EQ(logs().back(), std::string("ZOLK_Language::addLanguage|") + r.message + "|Framework Error");
    }
    // XML that doesn't parse is treated as a missing document and shares its message.
    EXPECT_FALSE(language->addLanguage("ES", std::string("<lang><item")));
    EXPECT_EQ(logs().back(), "ZOLK_Language::addLanguage|the 'list' parameter, is null or empty|Framework Error");
    EXPECT_EQ(language->getTextByKey("play"), "Play");

    // A second language waits until it is chosen.
    ASSERT_TRUE(language->addLanguage(ZOLK_LanguageType::SPANISH, std::string(SPANISH)));
    EXPECT_EQ(language->getTextByKey("play"), "Play");
    EXPECT_TRUE(language->setDefaultLanguage("ES"));
    EXPECT_EQ(language->getTextByKey("play"), "Jugar");
    EXPECT_EQ(language->getTextByKey("back"), notThere("back")) << "no fallback to another language";
    EXPECT_FALSE(language->setDefaultLanguage("FR"));
    EXPECT_EQ(logs().back(), "ZOLK_Language::setDefaultLanguage|the set 'language' parameter not exists in the dictionary|Framework Error");

    // Without the current one, nothing is current until a language is chosen or added.
    EXPECT_TRUE(language->removeLanguage("ES"));
    EXPECT_EQ(language->getTextByKey("play"), "Error Key: Not set a default language");
    EXPECT_FALSE(language->removeLanguage("ES"));
    EXPECT_EQ(logs().back(), "ZOLK_Language::removeLanguage|the 'language' parameter not exists in the dictionary|Framework Error");
    ASSERT_TRUE(language->addLanguage("XX", keyless));
    EXPECT_EQ(language->getTextByKey("play"), notThere("play")) << "an added language is current at once";
    EXPECT_TRUE(language->setDefaultLanguage("US"));
    EXPECT_EQ(language->getTextByKey("play"), "Play");

    // Direct construction logs but still yields a working object. It shares no current language
    // with the singleton, where US is chosen at this point.
    ZOLK_Language stray(nullptr);
    EXPECT_EQ(logs().back(), "ZOLK_Language::ZOLK_Language|ZOLK_Language is a singleton class, use getInstance() "
                             "instead|Framework Error");
    EXPECT_EQ(stray.getTextByKey("play"), "Error Key: Not set a default language");
}

TEST_F(LanguageTest, CharacterInventoriesListEachCharacterUnderItsFirstLanguage) {
    ASSERT_TRUE(language->addLanguage("ES", std::string(SPANISH)));
    ASSERT_TRUE(language->addLanguage("XX", std::string("<lang><item key='a'>agua €</item></lang>")));
    language->addCharacterUsed("ES");
    language->addCharacterUsed("XX");
    language->addCharacterUsed("ES");
    EXPECT_EQ(logs().back(), "ZOLK_Language::addCharacterUsed|the 'language' parameter already exists in the dictionary, choose another diferent|Framework Error");
    language->addCharacterUsed("FR");
    EXPECT_EQ(logs().back(), "ZOLK_Language::addCharacterUsed|the 'language' parameter does not exist in Language|Framework Error");

    testsupport::CapturedDebug debug;
    // The Spanish texts are Jugar and Olé; their keys don't count. In character order without
    // repeats that is eight characters. The XX text then adds just the space and €, since a, g and
    // u are already under ES.
    EXPECT_EQ(language->getCharacterUsedInLanguaje("ES"), std::optional<std::string>("JOaglrué"));
    EXPECT_EQ(language->getCharacterUsedInLanguaje("FR"), std::nullopt);
    auto all = language->getCharacterUsedInLanguajes(std::vector<std::string>{"ES", "FR", "XX"});
    EXPECT_EQ(all, std::optional<std::string>("JOaglrué €"));
    EXPECT_EQ(language->getCharacterUsedInLanguajes(std::nullopt), std::nullopt);
    std::vector<std::string> inventory;
    // Log entries separate their parts with semicolons, so this leaves the inventory printout: one
    // call for ES, then the joined call with ES, XX and ALL, in which the unknown FR gives no
    // entry.
    for (const auto& line : debug.lines())
        if (line.find(';') == std::string::npos) inventory.push_back(line);
    EXPECT_EQ(inventory, (std::vector<std::string>{"ES:JOaglrué", "Amount Chars:8", "---------", "ES:JOaglrué",
                                                   "Amount Chars:8", "XX: €", "Amount Chars:2", "ALL:JOaglrué €",
                                                   "Amount Chars:10"}));
}
