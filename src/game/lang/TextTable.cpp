/*
 * Builds the game's English texts in memory and registers them with the language system, with no
 * text file to load. The path runs one way: texts() lists key and text pairs, document() turns
 * them into XML, and createLanguajes() parses that XML and hands its root to ZOLK_Language. A few
 * texts take values from the settings while the list is built, so a setting changed later does not
 * alter texts already registered. Line breaks and other tags inside the texts are plain characters
 * to the XML parser, because each text travels in CDATA.
 */
#include "game/lang/TextTable.hpp"

#include "framework/media/ZOLK_Language.hpp"
#include "framework/media/ZOLK_LanguageType.hpp"
#include "game/lang/LangKeys.hpp"
#include "platform/system/Settings.hpp"
#include "platform/xml/XmlDocument.hpp"

#include <utility>
#include <vector>

namespace game {

namespace {

using K = LangKeys;

// Four values in the table come through here: the share link, the maker's name, the years and the
// support address. Each call brings its own fallback text, so the table needs no special case for
// them.
std::string setting(const char* key, const char* placeholder) { return platform::Settings::get(key, placeholder); }

// The list is built anew on each call, settings included. The keys are pointers to the constants
// in LangKeys, which live as long as the program, so they stay valid after the return; the texts
// are owned by the strings.
std::vector<std::pair<const char*, std::string>> texts() {
    // This sentence appears in the seven in-play rule texts, so one edit changes them all. It has
    // to be a std::string, because the rows join it to literals with + and two bare literals
    // cannot be added.
    const std::string tap = "Tap two or more touching cubes of the same colour.";
    // Closes the same seven texts. The Classic instruction page has its own typed copy of this
    // sentence, which an edit here does not reach.
    const std::string colours = "New colours appear in advanced levels.";
    // Each key constant in LangKeys has one row here, in the same three groups. A new constant
    // needs a row as well, or the document will have no item for it. The list does not reject a
    // repeated key: both rows would be written out.
    return {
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
        {K::GENERIC_LABEL_TWITTER, "Play #Tessarix - Addicting Match 3 Game for FREE!! " +
                                       setting(TextTable::SETTING_SHARE_LINK, "https://example.com/tessarix") +
                                       " #IndieGame"},
        {K::GENERIC_LABEL_SORRY, "Sorry!"},
        {K::GENERIC_LABEL_SOCIAL_PROBLEM_ERROR, "We cannot complete the request. Please try again later."},
        {K::GENERIC_LABEL_SOCIAL_THANKS, "Thanks for sharing the game with your friends!"},
        {K::GENERIC_LABEL_ENJOY_NEW_LEVELS, "Enjoy the new levels!"},

        {K::GENERIC_LABEL_ABOUT, "TESSARIX<br><br>Version 1.4.2<br>Made by " +
                                     setting(TextTable::SETTING_MAKER_NAME, "Tessarix Games") + "<br>" +
                                     setting(TextTable::SETTING_YEARS, "2014 - 2016") + "<br><br><br> " +
                                     setting(TextTable::SETTING_SUPPORT_ADDRESS, "support@example.com")},
        {K::GENERIC_LABEL_INSTRUCTIONS_1,
         "Tap two or more touching cubes of the same colour to make them explode.<br>"
         "The more cubes you clear at once, the more points you get!<br>"
         "New colours appear in advanced levels and make it harder.<br><br>"
         "Seven game modes are waiting for you:"},
        {K::GENERIC_LABEL_INSTRUCTIONS_2,
         "CLASSIC MODE<br><br>"
         "Destroy all the cubes to complete the level.<br>"
         "The magic star clears a single cube: you start with six stars and win one more every 10.000 points.<br>"
         "New colours appear in advanced levels."},
        {K::GENERIC_LABEL_INSTRUCTIONS_3,
         "PUZZLE MODE<br>"
         "Clear the required number of cubes in each level. Watch the cubes left!<br><br>"
         "ACTION MODE<br>"
         "Clear a number of cubes in a given time."},
        {K::GENERIC_LABEL_INSTRUCTIONS_4,
         "ACTION PLUS MODE<br>"
         "Clear a number of cubes of each colour in a given time.<br><br>"
         "QUEST MODE<br>"
         "Clear a number of cubes in a fixed number of taps."},
        {K::GENERIC_LABEL_INSTRUCTIONS_5,
         "CHAOS MODE<br>"
         "Clear a number of cubes of each colour.<br>"
         "New cubes fall from above: the game is lost when a cube reaches the top."},
        {K::GENERIC_LABEL_INSTRUCTIONS_6,
         "LINE UP MODE<br>"
         "Clear a number of cubes.<br>"
         "A new row of cubes rises from below after a certain time: the game is lost when a cube reaches the top."},
        {K::GENERIC_LABEL_INSTRUCTIONS_7,
         "ARCADE MODE<br>"
         "Fill the bar by combining two or more cubes of the same colour.<br><br>"
         "The game is lost when the bar empties."},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL1,
         tap + "<br>Destroy all the cubes to complete the level.<br>"
               "The game ends when no group of cubes is left to clear.<br>" + colours},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL2,
         "<br>" + tap + "<br>Clear the required number of cubes to complete the level.<br>"
                        "The game ends when no group of cubes is left to clear.<br>" + colours},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL3,
         "<br>" + tap + "<br>Clear the required number of cubes before the time runs out.<br>"
                        "The game ends when the time is over.<br>" + colours},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL4,
         "<br>" + tap + "<br>Clear the required cubes of each colour before the time runs out.<br>"
                        "The game ends when the time is over.<br>" + colours},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL5,
         "<br>" + tap + "<br>Clear the required number of cubes with the moves you have.<br>"
                        "The game ends when you run out of moves.<br>" + colours},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL6,
         "<br><br>" + tap + "<br>Clear the required cubes of each colour while new cubes fall from above.<br>"
                            "The game ends when a cube reaches the top.<br>" + colours},
        {K::GENERIC_LABEL_INSTRUCTIONS_PL7,
         "<br>" + tap + "<br>Clear the required number of cubes while new rows rise from below.<br>"
                        "The game ends when a cube reaches the top.<br>" + colours},
        {K::INSTR_DESTROY_ALL_CUBES, "Clear all the cubes<br>on the screen!<br><br>The magic hands clear one cube."},
        {K::INSTR_ARCADE_MODE,
         "Fill the bar<br>by combining two<br>or more cubes<br>of the same colour<br>to complete the level!<br><br>"
         "You lose when<br>the bar empties."},
    };
}

// A CDATA section holds anything but its own end marker, which is split across two sections.
std::string cdata(const std::string& text) {
    std::string out = "<![CDATA[";
    // Marks the first character not yet copied; the part before it is already in the output.
    std::size_t from = 0;
    // In "a]]>b" the marker is found at 1. The copy takes "a]]", closes the section and opens
    // another, and the search goes on from 3, at the ">". The marker's three characters thus never
    // stand together within one section, and the parser joins the pieces back into the same text.
    for (std::size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 2)
        out += text.substr(from, at + 2 - from) + "]]><![CDATA[";
    // Copies what follows the last marker, or the whole text when there was none. An empty text
    // gives an empty section.
    return out + text.substr(from) + "]]>";
}

} // namespace

// Returns the complete document as a string and registers nothing, so the XML can be examined
// without touching the language system.
std::string TextTable::document() {
    // An XML declaration is only allowed at the very start, so nothing may be put before it. It
    // also announces UTF-8, which means that texts and settings values have to be in that
    // encoding.
    std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- The game's English texts -->\n<lang>\n";
    // Only the text goes through cdata; the key is placed between the quotes as it is. That works
    // because the keys consist of letters, digits, dots and underscores. The loop keeps the
    // temporary list alive until it ends, so the references to key and text hold throughout.
    for (const auto& [key, text] : texts()) doc += "  <item key=\"" + std::string(key) + "\">" + cdata(text) + "</item>\n";
    return doc + "</lang>\n";
}

// Has to run before any of these texts can be looked up. The XML is built and parsed afresh on
// each call, which picks up the settings as they are at that moment.
void TextTable::createLanguajes() {
    auto language = ZOLK_Language::getInstance();
    language->addLanguage(ZOLK_LanguageType::ENGLISH, platform::XmlDocument::parse(document()).root());
    // The default is named only after its texts have been added, so it does not refer to a
    // language that is still unregistered.
    language->setDefaultLanguage(ZOLK_LanguageType::ENGLISH);
}

} // namespace game
