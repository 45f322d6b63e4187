/*
 * Holds the string keys that tie each text in TextTable to the code that shows it. TextTable
 * writes every key into an XML document as an item's key attribute, next to its English text. The
 * strings must therefore be distinct, and free of quotes, ampersands and angle brackets, because
 * they are written there unescaped. Three arrays at the end group some keys so that they can be
 * picked by index, which makes their order part of the contract.
 */
#pragma once
#include <array>

namespace game {

// The keys of the built-in text table; every text is looked up through one of these.
struct LangKeys {
    // Button captions.
    static constexpr const char* GENERIC_BUTTON_PLAY = "generic.button.play";
    static constexpr const char* GENERIC_BUTTON_ABOUT = "generic.button.about";
    static constexpr const char* GENERIC_BUTTON_INSTRUCTIONS = "generic.button.instructions";
    static constexpr const char* GENERIC_BUTTON_HIGHSCORES = "generic.button.highscores";
    static constexpr const char* GENERIC_BUTTON_MOREGAMES = "generic.button.moregames";
    static constexpr const char* GENERIC_BUTTON_EXIT = "generic.button.exit";
    // Shown as the word "Next", unlike GENERIC_LABEL_NEXT, whose text is a pair of arrows.
    static constexpr const char* GENERIC_BUTTON_NEXT = "generic.button.next";
    static constexpr const char* GENERIC_BUTTON_MENU = "generic.button.menu";
    static constexpr const char* GENERIC_BUTTON_RETRY = "generic.button.retry";
    static constexpr const char* GENERIC_BUTTON_RESUME = "generic.button.resume";
    static constexpr const char* GENERIC_BUTTON_OK = "generic.button.ok";
    static constexpr const char* GENERIC_BUTTON_RATE_ME = "generic.button.rateMe";
    static constexpr const char* GENERIC_BUTTON_AGREE = "generic.button.agree";
    static constexpr const char* GENERIC_BUTTON_DISCARD = "generic.button.discard";
    // The eight mode captions follow the order of LABEL_MODE but have keys of their own, so a
    // button and a label for the same mode can be worded differently.
    static constexpr const char* GENERIC_BUTTON_CLASSIC = "generic.button.classic";
    static constexpr const char* GENERIC_BUTTON_PUZZLE = "generic.button.puzzle";
    static constexpr const char* GENERIC_BUTTON_ACTION = "generic.button.action";
    // The caption reads "Action Plus" in two words, while the label for the same mode reads
    // "ActionPlus".
    static constexpr const char* GENERIC_BUTTON_ACTION_PLUS = "generic.button.actionPlus";
    static constexpr const char* GENERIC_BUTTON_QUEST = "generic.button.quest";
    static constexpr const char* GENERIC_BUTTON_CHAOS = "generic.button.chaos";
    // Like Action Plus, this mode is written in two words on the button and in one on the label.
    static constexpr const char* GENERIC_BUTTON_LINE_UP = "generic.button.lineUp";
    static constexpr const char* GENERIC_BUTTON_ARCADE = "generic.button.arcade";

    // Titles, labels and short texts.
    static constexpr const char* GENERIC_LABEL_LEVEL_COMPLETE = "generic.label.levelComplete";
    static constexpr const char* GENERIC_LABEL_GAME_OVER = "generic.label.gameOver";
    static constexpr const char* GENERIC_LABEL_PAUSE = "generic.label.pause";
    // The constant and its string are spelled differently. Code that names the constant is
    // unaffected, but a search for one spelling will not find the other.
    static constexpr const char* GENERIC_LABEL_CONGRATUATIONS = "generic.label.congratulations";
    static constexpr const char* GENERIC_LABEL_HIGHSCORES = "generic.label.highscores";
    // The text for this key is written with character entities. TextTable wraps it in CDATA, where
    // XML does not decode entities, so they reach the reader of the text as typed.
    static constexpr const char* GENERIC_LABEL_BACK = "generic.label.back";
    static constexpr const char* GENERIC_LABEL_NEXT = "generic.label.next";
    static constexpr const char* GENERIC_LABEL_ENTER_NAME = "generic.label.enterName";
    static constexpr const char* GENERIC_LABEL_CUBES_LEFT = "generic.label.cubesLeft";
    static constexpr const char* GENERIC_LABEL_TIME_LEFT = "generic.label.timeLeft";
    // PlayingModeQuest gives this key to hudText together with the move count, at level start and
    // again after each removed group. The text ends in a colon and holds no number itself.
    static constexpr const char* GENERIC_LABEL_MOVES_LEFT = "generic.label.movesLeft";
    static constexpr const char* GENERIC_LABEL_CHOOSE_MODE = "generic.label.chooseMode";
    static constexpr const char* GENERIC_LABEL_CHOOSE_LEVEL = "generic.label.chooseLevel";
    static constexpr const char* GENERIC_LABEL_LEVEL = "generic.label.level";
    static constexpr const char* GENERIC_LABEL_MODE = "generic.label.mode";
    // From here to GENERIC_LABEL_ARCADE stand the labels that LABEL_MODE lists by mode id, Classic
    // at 0 and Arcade at 7. A new mode needs a label here, an entry in that array and a larger
    // array size.
    static constexpr const char* GENERIC_LABEL_CLASSIC = "generic.label.classic";
    static constexpr const char* GENERIC_LABEL_PUZZLE = "generic.label.puzzle";
    static constexpr const char* GENERIC_LABEL_ACTION = "generic.label.action";
    static constexpr const char* GENERIC_LABEL_ACTIONPLUS = "generic.label.actionPlus";
    static constexpr const char* GENERIC_LABEL_QUEST = "generic.label.quest";
    static constexpr const char* GENERIC_LABEL_CHAOS = "generic.label.chaos";
    static constexpr const char* GENERIC_LABEL_LINEUP = "generic.label.lineUp";
    static constexpr const char* GENERIC_LABEL_ARCADE = "generic.label.arcade";
    static constexpr const char* GENERIC_LABEL_SCORE = "generic.label.score";
    // The whole text is one line break tag, which lets code join other texts over two lines.
    static constexpr const char* GENERIC_LABEL_SALTO_LINEA = "generic.label.saltoLinea";
    static constexpr const char* GENERIC_LABEL_LOADING = "generic.label.loading";
    // The next seven keys, up to INSTR_SECONDS, are mostly fragments such as "Destroy", "Cubes",
    // "in" and "moves". They hold no amounts, so a full sentence needs the numbers added by the
    // code that shows it.
    static constexpr const char* INSTR_DESTROY = "generic.label.instr_destroy";
    static constexpr const char* INSTR_CUBES = "generic.label.instr_cubes";
    static constexpr const char* INSTR_TIME = "generic.label.instr_time";
    static constexpr const char* INSTR_IN = "generic.label.instr_in";
    static constexpr const char* INSTR_MOVES = "generic.label.instr_moves";
    static constexpr const char* INSTR_LOOSE_REACH_TOP = "generic.label.instr_loose_reach_top";
    static constexpr const char* INSTR_SECONDS = "generic.label.instr_seconds";
    // This key and the next have a prefix of their own, so code that filters keys by "generic."
    // would pass them over.
    static constexpr const char* GENERIC_LABEL_NOTIFICATIONS_TITLE = "label.localnotifications.titleNotification";
    static constexpr const char* GENERIC_LABEL_NOTIFICATIONS_DESC = "label.localnotifications.enterAndWin";
    static constexpr const char* GENERIC_LABEL_SOCIAL = "generic.label.social";
    // Unlike the other share text, this one has a link from the settings built into it by
    // TextTable.
    static constexpr const char* GENERIC_LABEL_TWITTER = "generic.label.twitter";
    static constexpr const char* GENERIC_LABEL_SORRY = "generic.label.sorry";
    static constexpr const char* GENERIC_LABEL_SOCIAL_PROBLEM_ERROR = "generic.label.socialProblem";
    static constexpr const char* GENERIC_LABEL_SOCIAL_THANKS = "generic.label.socialThanks";
    static constexpr const char* GENERIC_LABEL_ENJOY_NEW_LEVELS = "generic.label.enjoyNewLevels";

    // Long texts.
    static constexpr const char* GENERIC_LABEL_ABOUT = "generic.label.about";
    // The page number is not a mode id. Page 1 is general, page 2 covers Classic, pages 3 and 4
    // take two modes each, and pages 5 to 7 cover Chaos, Line Up and Arcade. Quest, with id 4, is
    // thus on page 4, which is index 3 of the page array.
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_1 = "generic.label.instructions1";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_2 = "generic.label.instructions2";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_3 = "generic.label.instructions3";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_4 = "generic.label.instructions4";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_5 = "generic.label.instructions5";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_6 = "generic.label.instructions6";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_7 = "generic.label.instructions7";
    // These do go by mode: PL1 is Classic at index 0 and PL7 is Line Up at index 6. Arcade, with
    // id 7, lies past the end of that array, so an id must be checked before it is used as an
    // index there.
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_PL1 = "generic.label.instructionsPlaying1";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_PL2 = "generic.label.instructionsPlaying2";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_PL3 = "generic.label.instructionsPlaying3";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_PL4 = "generic.label.instructionsPlaying4";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_PL5 = "generic.label.instructionsPlaying5";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_PL6 = "generic.label.instructionsPlaying6";
    static constexpr const char* GENERIC_LABEL_INSTRUCTIONS_PL7 = "generic.label.instructionsPlaying7";
    static constexpr const char* INSTR_DESTROY_ALL_CUBES = "generic.label.instr_destroyAllCubes";
    // Holds the rule text for Arcade, the one mode without an entry among the PL keys.
    static constexpr const char* INSTR_ARCADE_MODE = "generic.label.instr_arcade";

    // The mode labels by mode id (0 Classic ... 7 Arcade).
    static constexpr std::array<const char*, 8> LABEL_MODE{
        GENERIC_LABEL_CLASSIC, GENERIC_LABEL_PUZZLE, GENERIC_LABEL_ACTION, GENERIC_LABEL_ACTIONPLUS,
        GENERIC_LABEL_QUEST,   GENERIC_LABEL_CHAOS,  GENERIC_LABEL_LINEUP, GENERIC_LABEL_ARCADE};
    // The instruction pages in order.
    static constexpr std::array<const char*, 7> GENERIC_LABEL_INSTRUCTIONS{
        GENERIC_LABEL_INSTRUCTIONS_1, GENERIC_LABEL_INSTRUCTIONS_2, GENERIC_LABEL_INSTRUCTIONS_3,
        GENERIC_LABEL_INSTRUCTIONS_4, GENERIC_LABEL_INSTRUCTIONS_5, GENERIC_LABEL_INSTRUCTIONS_6,
        GENERIC_LABEL_INSTRUCTIONS_7};
    // The in-play rule texts, Classic to Line Up.
    static constexpr std::array<const char*, 7> GENERIC_LABEL_INSTRUCTIONS_PLAYING{
        GENERIC_LABEL_INSTRUCTIONS_PL1, GENERIC_LABEL_INSTRUCTIONS_PL2, GENERIC_LABEL_INSTRUCTIONS_PL3,
        GENERIC_LABEL_INSTRUCTIONS_PL4, GENERIC_LABEL_INSTRUCTIONS_PL5, GENERIC_LABEL_INSTRUCTIONS_PL6,
        GENERIC_LABEL_INSTRUCTIONS_PL7};
};

} // namespace game
