/*
 * Registers the game's English texts and reads them back by key through the language singleton,
 * the same way a caller would. One test compares every key with its expected text, one checks the
 * key lists and the XML document behind the table, and one checks how settings enter the texts.
 * Settings are read when the table is registered, so they have to be in place before that call.
 * The first registration stays in force, and a later one only logs an error.
 */
#include "framework/StoreTestSupport.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/lang/TextTable.hpp"
#include "platform/system/Settings.hpp"
#include "platform/xml/XmlDocument.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace game;

using K = LangKeys;

namespace {

std::string text(const char* key) { return ZOLK_Language::getInstance()->getTextByKey(key); }

// Every key with its exact English text; the long texts, whose wording is ours, have an empty one
// here and are checked by their form.
const std::vector<std::pair<const char*, std::string>>& allKeys() {
    // Built once and returned by reference. The texts stand exactly as a lookup returns them:
    // break tags stay in the string, and the label for going back keeps its escaped entities
    // instead of plain angle brackets.
    static const std::vector<std::pair<const char*, std::string>> keys{
        {K::GENERIC_BUTTON_PLAY, "Play"},
        {K::GENERIC_BUTTON_ABOUT, "About"},
        {K::GENERIC_BUTTON_INSTRUCTIONS, "Instructions"},
        {K::GENERIC_BUTTON_HIGHSCORES, "High Scores"},
        {K::GENERIC_BUTTON_MOREGAMES, "More Games"},
        {K::GENERIC_BUTTON_EXIT, "Exit"},
        {K::GENERIC_BUTTON_NEXT, "Next"},
        {K::GENERIC_BUTTON_MENU, "Menu"},
        {K::GENERIC_BUTTON_RETRY, "Retry"},
        {K::GENERIC_BUTTON_RESUME, "Resume"},
        {K::GENERIC_BUTTON_OK, "Ok"},
        {K::GENERIC_BUTTON_RATE_ME, "Rate Game"},
        {K::GENERIC_BUTTON_AGREE, "Agree"},
        {K::GENERIC_BUTTON_DISCARD, "Discard"},
        {K::GENERIC_BUTTON_CLASSIC, "Classic"},
        {K::GENERIC_BUTTON_PUZZLE, "Puzzle"},
        {K::GENERIC_BUTTON_ACTION, "Action"},
        {K::GENERIC_BUTTON_ACTION_PLUS, "Action Plus"},
        {K::GENERIC_BUTTON_QUEST, "Quest"},
        {K::GENERIC_BUTTON_CHAOS, "Chaos"},
        {K::GENERIC_BUTTON_LINE_UP, "Line Up"},
        {K::GENERIC_BUTTON_ARCADE, "Arcade"},
        {K::GENERIC_LABEL_LEVEL_COMPLETE, "Level Complete"},
        {K::GENERIC_LABEL_GAME_OVER, "Game Over"},
        {K::GENERIC_LABEL_PAUSE, "Pause"},
        {K::GENERIC_LABEL_CONGRATUATIONS, "Congratulations<br>You have complete all the levels!!"},
        {K::GENERIC_LABEL_HIGHSCORES, "High Scores"},
        {K::GENERIC_LABEL_BACK, "&lt;&lt;"},
        {K::GENERIC_LABEL_NEXT, ">>"},
        {K::GENERIC_LABEL_ENTER_NAME, "Enter your name:"},
        {K::GENERIC_LABEL_CUBES_LEFT, "Cubes Left:"},
        {K::GENERIC_LABEL_TIME_LEFT, "Time Left:"},
        {K::GENERIC_LABEL_MOVES_LEFT, "Moves Left:"},
        {K::GENERIC_LABEL_CHOOSE_MODE, "Choose Mode"},
        {K::GENERIC_LABEL_CHOOSE_LEVEL, "Choose Level"},
        {K::GENERIC_LABEL_LEVEL, "Level"},
        {K::GENERIC_LABEL_MODE, "Mode"},
        {K::GENERIC_LABEL_CLASSIC, "Classic"},
        {K::GENERIC_LABEL_PUZZLE, "Puzzle"},
        {K::GENERIC_LABEL_ACTION, "Action"},
        {K::GENERIC_LABEL_ACTIONPLUS, "ActionPlus"},
        {K::GENERIC_LABEL_QUEST, "Quest"},
        {K::GENERIC_LABEL_CHAOS, "Chaos"},
        {K::GENERIC_LABEL_LINEUP, "LineUp"},
        {K::GENERIC_LABEL_ARCADE, "Arcade"},
        {K::GENERIC_LABEL_SCORE, "Score"},
        {K::GENERIC_LABEL_SALTO_LINEA, "<br>"},
        {K::GENERIC_LABEL_LOADING, "Loading"},
        {K::INSTR_DESTROY, "Destroy"},
        {K::INSTR_CUBES, "Cubes"},
        {K::INSTR_TIME, "In this time:"},
        {K::INSTR_IN, "in"},
        {K::INSTR_MOVES, "moves"},
        {K::INSTR_LOOSE_REACH_TOP, "You loose when a cube reaches the top"},
        {K::INSTR_SECONDS, "seconds"},
        {K::GENERIC_LABEL_NOTIFICATIONS_TITLE, "There are many puzzles to solve!"},
        {K::GENERIC_LABEL_NOTIFICATIONS_DESC, "Return & play Tessarix"},
        {K::GENERIC_LABEL_SOCIAL, "Play Tessarix? Addicting Match 3 Game for FREE!!"},
        {K::GENERIC_LABEL_TWITTER, "Play #Tessarix - Addicting Match 3 Game for FREE!! https://example.com/tessarix #IndieGame"},
        {K::GENERIC_LABEL_SORRY, "Sorry!"},
        {K::GENERIC_LABEL_SOCIAL_PROBLEM_ERROR, "We cannot complete the request. Please try again later."},
        {K::GENERIC_LABEL_SOCIAL_THANKS, "Thanks for sharing the game with your friends!"},
        {K::GENERIC_LABEL_ENJOY_NEW_LEVELS, "Enjoy the new levels!"},
        {K::GENERIC_LABEL_ABOUT, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_1, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_2, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_3, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_4, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_5, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_6, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_7, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL1, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL2, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL3, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL4, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL5, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL6, ""},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL7, ""},
        {K::INSTR_DESTROY_ALL_CUBES, ""},
        {K::INSTR_ARCADE_MODE, ""},
    };
    return keys;
}

// Counts the break tags at the very start of the text, four characters at a time. With two tags
// before the first word, offsets 0 and 4 match, offset 8 does not, and the result is 2. The offset
// moves on only after a full match, so it never passes the end of the string, where compare would
// throw; an empty text gives 0.
int leadingBreaks(const std::string& s) {
    int n = 0;
    while (s.compare(std::size_t(n) * 4, 4, "<br>") == 0) ++n;
    return n;
}

} // namespace

// Each test registers the table itself and needs a language store without one from an earlier
// test, since the older table would win and its error would show up in logs().
class TextTableTest : public fwtest::StoreTest {};

TEST_F(TextTableTest, EveryKeyGivesItsEnglishText) {
    TextTable::createLanguajes();
    // A key added to the table must be added to the list above and to this number too. The
    // document test expects the same 80, so the list and the table cannot drift apart unnoticed.
    ASSERT_EQ(allKeys().size(), 80u);
    std::set<std::string> distinct;
    for (const auto& [key, english] : allKeys()) {
        SCOPED_TRACE(key);
        distinct.insert(key);
        const std::string got = text(key);
        // Matters most for the long texts: their wording is not compared, so an error text has to
        // be ruled out separately.
        EXPECT_EQ(got.find("Error Key"), std::string::npos);
        // The else belongs to this if although there are no braces, because the GoogleTest macro
        // is a complete statement that carries its own else. Other macros put in its place may not
        // have that property.
        if (!english.empty()) EXPECT_EQ(got, english);
        else EXPECT_NE(got.find("<br>"), std::string::npos) << "long texts break their lines";
    }
    // Catches a row entered twice: the list could still have 80 rows while one key was missing
    // from it.
    EXPECT_EQ(distinct.size(), 80u);
    // Checked after all the lookups, so it covers the registration as well as every key read in
    // the loop.
    EXPECT_TRUE(logs().empty()) << ::testing::PrintToString(logs());

    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // without scanning the whole text.
    EXPECT_EQ(text(K::GENERIC_LABEL_ABOUT).rfind("TESSARIX<br><br>Version 1.4.2<br>", 0), 0u);
    EXPECT_NE(text(K::GENERIC_LABEL_ABOUT).find("<br><br><br> "), std::string::npos) << "the contact after one blank";
    EXPECT_NE(text(K::GENERIC_LABEL_INSTRUCTIONS_2).find("10.000"), std::string::npos);
    // In-play rules: no leading break for Classic, two for Chaos, one for the others.
    const int breaks[] = {0, 1, 1, 1, 1, 2, 1};
    // The index follows the order of the modes in the label list, where 0 is Classic and 5 is
    // Chaos. Arcade, the eighth, has no entry in this list of seven.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(leadingBreaks(text(K::GENERIC_LABEL_INSTRUCTIONS_PLAYING[i])), breaks[i]) << i;
}

TEST_F(TextTableTest, TheKeyListsAndTheDocument) {
    TextTable::createLanguajes();
    std::vector<std::string> modes;
    for (const char* key : K::LABEL_MODE) modes.push_back(text(key));
    // The order is part of the check, because code that picks a label by index depends on it. Two
    // of these labels are written as one word, ActionPlus and LineUp, while the button texts for
    // the same modes have a space.
    EXPECT_EQ(modes, (std::vector<std::string>{"Classic", "Puzzle", "Action", "ActionPlus", "Quest", "Chaos", "LineUp",
                                               "Arcade"}));
    EXPECT_EQ(K::GENERIC_LABEL_INSTRUCTIONS.size(), 7u);
    // Compares the characters; a plain equality check on two C strings would compare their
    // addresses. The numbers in the keys start at 1, so index 0 holds number 1 and index 6 number
    // 7.
    EXPECT_STREQ(K::GENERIC_LABEL_INSTRUCTIONS[0], "generic.label.instructions1");
    EXPECT_STREQ(K::GENERIC_LABEL_INSTRUCTIONS[6], "generic.label.instructions7");
    EXPECT_EQ(K::GENERIC_LABEL_INSTRUCTIONS_PLAYING.size(), 7u);
    EXPECT_STREQ(K::GENERIC_LABEL_INSTRUCTIONS_PLAYING[5], "generic.label.instructionsPlaying6");

    // Root "lang" with 80 items of distinct keys, each text in a CDATA section.
    const std::string doc = TextTable::document();
    auto parsed = platform::XmlDocument::parse(doc);
    // Has to stop the test on failure, because the lines below use the root of the parsed
    // document.
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.root().name(), "lang");
    std::set<std::string> keys;
    for (const auto& item : parsed.root().children("item")) keys.insert(item.attribute("key"));
    // Both counts are needed. The set alone would hide a repeated key, and the number of children
    // alone would not show that each one is an item with its own key.
    EXPECT_EQ(parsed.root().children().size(), 80u);
    EXPECT_EQ(keys.size(), 80u);
    // Searched in the raw text, since the parsed tree no longer shows how a text was wrapped.
    // Inside a CDATA section entities are not decoded, so the escaped brackets reach the reader as
    // they stand.
    EXPECT_NE(doc.find("<item key=\"generic.label.back\"><![CDATA[&lt;&lt;]]></item>"), std::string::npos);
}

TEST_F(TextTableTest, SettingsFillTheShareAndAboutTextsAndASecondRegistrationKeepsTheFirst) {
    // The maker's name contains the sequence that closes a CDATA section. Written as it is, it
    // would end the section in the middle of the text, so the check below proves that the name
    // survives the way through the document whole.
    platform::Settings::init("", {{TextTable::SETTING_SHARE_LINK, "https://s.example/t"},
                                  {TextTable::SETTING_MAKER_NAME, "Night ]]> Owls"},
                                  {TextTable::SETTING_SUPPORT_ADDRESS, "help@example.org"}});
    TextTable::createLanguajes();
    EXPECT_EQ(text(K::GENERIC_LABEL_TWITTER), "Play #Tessarix - Addicting Match 3 Game for FREE!! https://s.example/t #IndieGame");
    EXPECT_NE(text(K::GENERIC_LABEL_ABOUT).find("Night ]]> Owls"), std::string::npos);
    EXPECT_NE(text(K::GENERIC_LABEL_ABOUT).find("<br><br><br> help@example.org"), std::string::npos);

    // Clears the settings, so a table built now would carry a different share text. If the second
    // call replaced the first table, the share link compared below would change.
    platform::Settings::init("", {});
    TextTable::createLanguajes();
    // The whole list is compared: the first call must have logged nothing and the second exactly
    // this one error.
    EXPECT_EQ(logs(), (std::vector<std::string>{"ZOLK_Language::addLanguage|the 'language' parameter already exists in the "
                                                "dictionary, choose another diferent|Framework Error"}));
    EXPECT_EQ(text(K::GENERIC_LABEL_TWITTER), "Play #Tessarix - Addicting Match 3 Game for FREE!! https://s.example/t #IndieGame");
    // The lookup returns an optional, so the expected value is wrapped too; an unset default
    // language would fail here. The refused second call leaves the default in place.
    EXPECT_EQ(ZOLK_Language::getInstance()->getDefaultLanguage(), std::optional<std::string>("US"));
}
