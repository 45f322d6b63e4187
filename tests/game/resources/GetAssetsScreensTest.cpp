// Leaves pictures for people to look at, in build/<preset>/screens: every art symbol as the factory
// sizes it on a 720 x 1280 screen, with its name (art_symbols.png); the composed backdrops and a few
// screens built from them at the two screen sizes the game is judged by (backdrop_*.png, screen_*.png).
#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "game/GameTestSupport.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/utils/Utils.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace game;

namespace {

using SR = ScreenReferences;

// Draws the picture on an opaque black frame of exactly w x h, so anything beyond the screen's
// edge is cut off as on a device. The size goes into the file name, which keeps the runs at
// different sizes from overwriting each other. Success means only that the PNG was written; how it
// looks is left to the viewer.
void save(const platform::DisplayObjectPtr& picture, int w, int h, const std::string& name) {
    auto frame = platform::BitmapData::create(w, h, false, 0xFF000000);
    frame->draw(*picture, {}, true);
    const std::string path = testsupport::screensDir() + "/" + name + "_" + std::to_string(w) + "x" +
                             std::to_string(h) + ".png";
    EXPECT_EQ(cairo_surface_write_to_png(frame->surface(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
}

// Sets the text of a child that is either a text field itself or a button holding a field named
// "tfText". The cast gives null for a missing child and for a button alike, so both take the
// second route. ASSERT_TRUE returns from this helper alone: the calling test is marked failed but
// goes on drawing.
void label(const platform::DisplayObjectPtr& clip, const std::string& child, const std::string& html) {
    auto* box = clip->asContainer();
    auto tf = std::dynamic_pointer_cast<platform::TextField>(box->getChildByName(child));
    if (!tf) {
        auto button = box->getChildByName(child);
        tf = button ? std::dynamic_pointer_cast<platform::TextField>(button->asContainer()->getChildByName("tfText")) : nullptr;
    }
    ASSERT_TRUE(tf) << child;
    tf->setHtmlText(html);
}

// Fills the fields that the game fills, so the sheet shows the windows as players see them.
void sampleTexts(const platform::DisplayObjectPtr& art, const std::string& symbol) {
    // Bars and meters part-way.
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(art); clip && clip->totalFrames() >= 100) clip->gotoAndStop(60);
    // The nested clip has a timeline of its own, so it is stopped separately from the outer clip.
    if (symbol == "assetExplosion")
        if (auto inner = std::dynamic_pointer_cast<platform::Clip>(art->asContainer()->getChildByName("mcContainerExplosion")))
            inner->gotoAndStop(4);
    auto* box = art->asContainer();
    // Art that is not a container has no fields to fill.
    if (!box) return;
    for (auto& child : box->children()) {
        auto tf = std::dynamic_pointer_cast<platform::TextField>(child);
        if (!tf) {
            // rfind with position 0 is a starts-with test, so btnText00 and btnText01 both match.
            if (child->name().rfind("btnText", 0) == 0)
                if (auto label = std::dynamic_pointer_cast<platform::TextField>(child->asContainer()->getChildByName("tfText")))
                    label->setHtmlText("Instructions");
            continue;
        }
        // Text that the art already carries is kept, and input fields stay as they are.
        if (!tf->text().empty() || tf->type() == platform::TextFieldType::INPUT) continue;
        const std::string& n = tf->name();
        // The order of these tests matters: a multi-line tfTitle gets the three-line sample, and
        // only a single-line one reaches "High Scores". Names such as tf13 are score rows, where
        // the last digit lowers the score: 98000 - 7311 * 3 = 76067. Among the tf0 names, tf00
        // gets the prompt and the others a long player name.
        if (n == "tfText") tf->setHtmlText(symbol == "assetButtonChooseLevel" ? "12" : symbol == "assetButton" ? "High Scores" : "Score: 1200");
        else if (n == "tfMode") tf->setHtmlText("Classic");
        else if (tf->multiline()) tf->setHtmlText("Congratulations<br>You have complete all the levels!!<br>Third line of text, long enough to wrap here.");
        else if (n == "tfTitle") tf->setHtmlText("High Scores");
        else if (n.size() == 4 && n[2] == '1') tf->setHtmlText(std::to_string(98000 - 7311 * (n[3] - '0')));
        else if (n.size() == 4 && n[2] == '0') tf->setHtmlText(n == "tf00" ? "Enter your name:" : "ALEXANDRA_99");
    }
}

// Runs each picture test once per screen size, given as width and height.
class Screens : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        // Singletons left by an earlier test go first, so the factory and the screen measures
        // start afresh for this size.
        ZOLK_Singleton::resetForTests();
        screen = std::make_unique<gametest::Screen>(GetParam().first, GetParam().second);
        art::registerSymbols();
    }
    int W() const { return GetParam().first; }
    int H() const { return GetParam().second; }
    // Held by pointer because it must be built after the singleton reset in SetUp, not together
    // with the fixture.
    std::unique_ptr<gametest::Screen> screen;
};

} // namespace

TEST_P(Screens, MenuBackdropsAndTheMainMenu) {
    auto a = GetAssets::getInstance();
    // This record serves twice: its clip is saved alone here, and its two-column positions lay out
    // the mode choice further down.
    auto choice = a->getMenuBackgound(true, true, true);
    save(choice.clip, W(), H(), "backdrop_menu");

    auto menu = std::make_shared<platform::DisplayContainer>();
    const std::vector<std::string> names{"Play", "Instructions", "High Scores", "About"};
    // The step between buttons is the free height divided by their number plus one, in whole
    // pixels: 647 free pixels and four buttons give 647 / 5 = 129. The last argument hides the
    // logo but still keeps its room, so the spacing doesn't change.
    auto data = a->getMenuBackgound(true, true, true, int(names.size()), true);
    menu->addChild(data.clip);
    double buttonH = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        auto button = a->getMenuButton();
        label(button, "tfText", names[k]);
        // yOneColumn is the bottom of the title, so k + 1 puts the first button a full step below
        // it, and the fourth stands one step short of the end of the free room.
        button->setPosition(data.xOneColumn, data.yOneColumn + (k + 1) * data.deltaYOneColumn);
        buttonH = button->height();
        menu->addChild(button);
    }
    // The icons are 2r wide, that is 0.8 of a button's height. Their positions lie 4r apart around
    // the middle of the screen, which leaves a gap of 2r between them.
    const int r = int(0.4 * buttonH);
    auto facebook = a->getFacebookButton(r), twitter = a->getTwitterButton(r);
    facebook->setPosition(W() / 2 - 2 * r, H() - 5 * SR::MENU_PRINCIPAL_LINE_DELTAY - 2 * r);
    twitter->setPosition(W() / 2 + 2 * r, H() - 5 * SR::MENU_PRINCIPAL_LINE_DELTAY - 2 * r);
    menu->addChild(facebook);
    menu->addChild(twitter);
    save(menu, W(), H(), "screen_main_menu");

    // The About screen: the panel between the title and the footer lines.
    auto about = std::make_shared<platform::DisplayContainer>();
    // With the third flag false there is neither a logo nor room kept for one, so the panel can
    // use the height down to the footer lines.
    about->addChild(a->getMenuBackgound(true, true, false).clip);
    auto panel = a->getAssetWindowAbout();
    label(panel.clip, "tf00", "About");
    label(panel.clip, "tfTitle", "Tessarix<br><br>Clear the board by tapping groups of two or more cubes of one "
                                 "colour.<br><br>Design and code<br>Velnora Games<br><br>Music and sound<br>Velnora Games");
    label(panel.clip, "btnText00", "Menu");
    // The record gives the middle of the room between title and lines: on 720 x 1280 that is x =
    // 360 and y = 282 + (1280 - 282 - 25) / 2 = 768.
    panel.clip->setPosition(panel.xPanel, panel.yPanel);
    about->addChild(panel.clip);
    save(about, W(), H(), "screen_about");

    // Mode choice: two columns of buttons, the badge on Arcade, the back button.
    auto modes = std::make_shared<platform::DisplayContainer>();
    modes->addChild(choice.clip);
    const std::vector<std::string> modeNames{"Classic", "Arcade", "Quest", "Line Up", "Chaos", "Action Plus"};
    for (std::size_t i = 0; i < modeNames.size(); ++i) {
        auto button = a->getChooseModeButton();
        label(button, "tfText", modeNames[i]);
        // The remainder picks the column and the quotient the row, counted from 1 because the
        // start is the title's bottom. "Line Up", at index 3, lands in the right column, second
        // row.
        button->setPosition(choice.xChooseModeTwoColumns + int(i % 2) * choice.deltaXChooseModeTwoColumns,
                            choice.yChooseModeTwoColumns + int(i / 2 + 1) * choice.deltaYChooseModeTwoColumns);
        modes->addChild(button);
        if (modeNames[i] == "Arcade") {
            auto star = a->getAssetStarNewMode();
            // Needs the button's final position, so it comes after setPosition. The badge sits on
            // the button's top edge, a third of its own width in from the right, and being added
            // later it is painted over the button.
            star->setPosition(button->x() + button->width() / 2 - star->width() / 3, button->y() - button->height() / 2);
            modes->addChild(star);
        }
    }
    auto back = a->getAssetButtonBack();
    back->setPosition(SR::MENU_BUTTON_BACK_X, SR::MENU_BUTTON_BACK_Y);
    modes->addChild(back);
    save(modes, W(), H(), "screen_choose_mode");
}

TEST_P(Screens, PlayBackdropAndAPausedGame) {
    auto a = GetAssets::getInstance();
    auto backdrop = a->getPlayingBackgound("Classic", "Level: 3", "Score: ");
    save(backdrop, W(), H(), "backdrop_playing");

    auto play = std::make_shared<platform::DisplayContainer>();
    play->addChild(backdrop);
    const int slot = SR::PLYING_WIDTH_SLOT, board = SR::PLYING_WIDTH_BG_PLAYING;
    // Dividing by 2.0 keeps the half pixel when the margins are odd: a 645-pixel board on a
    // 768-pixel screen starts at 61.5.
    const double left = (W() - board) / 2.0;
    // A board half full, rows of mixed colours, so every pair of cubes stands side by side somewhere.
    const std::vector<std::string> colours{"blue", "red", "yellow", "green", "pink", "white"};
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 15; ++col) {
            // Modulo 6, col * 7 moves on one colour per column and col / 3 skips one more after
            // every third, so neighbours in a row never match: row 0 begins blue, red, yellow,
            // pink. The row terms add 4 in both row 1 and row 2, so equal colours stack there.
            auto cube = a->getBrickGeneral(colours[(col * 7 + row * 3 + col / 3 + row * row) % 6]);
            // Cubes are placed by their centres, and row 0 lies at the bottom because y grows
            // downwards: with a slot of 48 and a board of 720, its centres are at y = 696.
            cube->setPosition(left + (col + 0.5) * slot, board - (row + 0.5) * slot);
            play->addChild(cube);
        }
    auto star = a->getAssetStar();
    // The middle of column 7 in row 3, where a cube already stands; the star is added later and so
    // covers it.
    star->setPosition(left + 7.5 * slot, board - 3.5 * slot);
    play->addChild(star);
    auto pause = a->getAssetButtonPause();
    pause->setPosition(SR::PLYING_PAUSE_BUTTON_X, SR::PLYING_PAUSE_BUTTON_Y);
    play->addChild(pause);
    auto mute = a->getAssetButtonMute();
    mute->setPosition(SR::PLYING_SOUND_BUTTON_X, SR::PLYING_SOUND_BUTTON_Y);
    play->addChild(mute);
    // The backdrop carries just the "Score: " label, so the number is a separate field laid over
    // it, half a dot step below PLYING_DOTS_Y.
    Utils::addTextField(a->getAssetTextFieldLeft(), play, "12450", SR::FONT_SIZE_PLAYING, SR::PLYING_TXT_SCORE_X,
                        int(SR::PLYING_DOTS_Y + SR::PLYING_DOTS_DELTAY * 0.5));
    for (int i = 0; i < 3; ++i) {
        // The magic-hand places show the same star art as the one on the board.
        auto hand = a->getAssetStar();
        hand->setPosition(SR::PLYING_MAGIC_HAND_X0 + i * SR::PLYING_MAGIC_HAND_DELTAX, SR::PLYING_MAGIC_HAND_Y0);
        play->addChild(hand);
    }
    // Saved before the window is added. The same container is drawn again below, so the paused
    // picture is this one with the window on top.
    save(play, W(), H(), "screen_playing");

    auto window = a->getAssetWindowPause();
    label(window, "tfTitle", "Pause");
    label(window, "btnText00", "Resume");
    label(window, "btnText01", "Menu");
    window->setPosition(SR::PLYING_WINDOWS_X, SR::PLYING_WINDOWS_Y);
    play->addChild(window);
    save(play, W(), H(), "screen_paused");
}

TEST_P(Screens, LevelChoiceHighScoresAndTheWindowsOverTheBoard) {
    auto a = GetAssets::getInstance();
    auto levels = std::make_shared<platform::DisplayContainer>();
    levels->addChild(a->getMenuBackgound(true, true, true).clip);
    for (int r = 0; r < SR::MENU_CHSLEVEL_MAXY; ++r)
        for (int c = 0; c < SR::MENU_CHSLEVEL_MAXX; ++c) {
            auto tile = a->getButtonChooseLevel();
            // Levels are numbered from 1 along each row, so the second row starts at
            // MENU_CHSLEVEL_MAXX + 1.
            const int n = r * SR::MENU_CHSLEVEL_MAXX + c + 1;
            label(tile, "tfText", std::to_string(n));
            if (n > 12) tile->setAlpha(0.5); // locked
            tile->setPosition(SR::MENU_CHSLEVEL_BUTTON_X0 + c * SR::MENU_CHSLEVEL_BUTTON_DELTAX,
                              SR::MENU_CHSLEVEL_BUTTON_Y0 + r * SR::MENU_CHSLEVEL_BUTTON_DELTAY);
            levels->addChild(tile);
        }
    save(levels, W(), H(), "screen_choose_level");

    auto scores = std::make_shared<platform::DisplayContainer>();
    scores->addChild(a->getMenuBackgound(true, true, false).clip);
    auto panel = a->getAssetWindowHighScores();
    label(panel.clip, "tfTitle", "High Scores");
    label(panel.clip, "tfMode", "Classic");
    const char* names[] = {"Alexandra", "Bob", "Chen", "Dmitri", "Eve", "Fatima", "Gus", "Hana", "Ivo", "Jun"};
    for (int i = 0; i < 10; ++i) {
        // The field name ends in a single digit, tf00 to tf09 for names and tf10 to tf19 for
        // scores, so this scheme reaches no further than ten rows. Scores fall by 3710 a row, from
        // 48200 to 14810.
        label(panel.clip, "tf0" + std::to_string(i), std::to_string(i + 1) + ". " + names[i]);
        label(panel.clip, "tf1" + std::to_string(i), std::to_string(48200 - i * 3710));
    }
    label(panel.clip, "btnText00", "Menu");
    panel.clip->setPosition(panel.xPanel, panel.yPanel);
    scores->addChild(panel.clip);
    save(scores, W(), H(), "screen_high_scores");

    // The windows of play, each over the play backdrop.
    const int board = SR::PLYING_WIDTH_BG_PLAYING;
    // One picture per entry: the file name, the window, and pairs of child name and text that are
    // handed to label. An empty list leaves the window with the text of its art.
    struct Shown {
        const char* name;
        platform::ClipPtr window;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    // The windows are created here, while the list is built, and each goes into just one screen.
    // The leading line breaks in the instructions title push its text three lines down.
    const std::vector<Shown> shown{
        {"screen_level_complete", a->getAssetWindowLevelComplete(),
         {{"tfTitle", "Congratulations<br>You have complete all the levels!!"}, {"btnText00", "Next"}}},
        {"screen_enter_score", a->getAssetWindowEnterScore(),
         {{"tfTitle", "Game Over"}, {"tf00", "Enter your name:"}, {"tfEnterText", "Alexandra"}, {"btnText00", "Ok"}}},
        {"screen_instructions_playing", a->getAssetWindowInstructionsPlaying(),
         {{"tfTitle", "<br><br><br>Clear 40 cubes<br>before the time runs out"}, {"btnText00", "Play"}}},
        {"screen_unlock_arcade", a->getPopUpUnlockMode(), {}},
    };
    for (const auto& s : shown) {
        auto screen = std::make_shared<platform::DisplayContainer>();
        screen->addChild(a->getPlayingBackgound("Classic", "Level: 3", "Score: "));
        // Goes in between the backdrop and the window, so it dims the board but not the window.
        // The name is a const char*, and wrapping it in std::string compares the text rather than
        // the pointers.
        if (std::string(s.name) == "screen_instructions_playing") screen->addChild(a->getAssetBgInstructionsPlaying());
        for (const auto& [child, html] : s.texts) label(s.window, child, html);
        // The unlock popup is centred on the whole screen and the other windows on the board: at
        // 720 x 1280 that is y = 640 against 360.
        s.window->setPosition(W() / 2, std::string(s.name) == "screen_unlock_arcade" ? H() / 2 : board / 2);
        screen->addChild(s.window);
        save(screen, W(), H(), s.name);
    }
}

TEST(GetAssetsSheet, EverySymbolAsTheFactorySizesItAt720x1280) {
    // This test doesn't use the fixture, so it repeats the same order: reset, screen, then
    // symbols.
    ZOLK_Singleton::resetForTests();
    gametest::Screen screen(720, 1280);
    art::registerSymbols();
    auto a = GetAssets::getInstance();
    const int W = 720, H = 1280, slot = SR::PLYING_WIDTH_SLOT;
    // Stretches width and height separately, so the art's proportions may change.
    auto sized = [](const std::string& name, double w, double h) {
        auto art = platform::Library::create(name);
        art->setWidth(w);
        art->setHeight(h);
        return art;
    };
    using Make = std::function<platform::DisplayObjectPtr()>;
    // Maps a symbol to the call that makes it at its size in the game. The makers run only when
    // the loop below meets their symbol. A key that matches no library symbol is never used, so
    // after a renaming the symbol falls back to the plain scale and its caption gets the star
    // mark.
    const std::map<std::string, Make> getters{
        {"assetBackgroundMenu", [&] { return sized("assetBackgroundMenu", W + 1, H); }},
        {"assetBackgroundPlaying", [&] { return sized("assetBackgroundPlaying", W, SR::PLYING_WIDTH_BG_PLAYING); }},
        {"assetPanelPlaying", [&] { return sized("assetPanelPlaying", W, H - SR::PLYING_WIDTH_BG_PLAYING); }},
        {"assetDot", [&] { return sized("assetDot", SR::PLYING_DOTS_DELTAX / 5.0, SR::PLYING_DOTS_DELTAX / 5.0); }},
        {"assetLine", [&] { return a->getAssetLine(); }},
        {"assetTitleTessarix", [&] { return a->getAssetTitleTessarix(std::dynamic_pointer_cast<platform::Clip>(platform::Library::create("assetTitleTessarix"))); }},
        {"assetTitleTessarixPlaying", [&] { return a->getAssetTitleTessarix(std::dynamic_pointer_cast<platform::Clip>(platform::Library::create("assetTitleTessarixPlaying"))); }},
        {"assetLogoVelnoraMenu", [&] { return a->getAssetLogoVelnoraMenu(); }},
        {"assetLogoVelnora", [&] { return a->getAssetLogoVelnora(); }},
        {"assetButton", [&] { return a->getMenuButton(); }},
        {"Asset_Star_New_Mode", [&] { return a->getAssetStarNewMode(); }},
        {"assetButtonChooseLevel", [&] { return a->getButtonChooseLevel(); }},
        {"assetButtonBack", [&] { return a->getAssetButtonBack(); }},
        {"assetButtonPlay", [&] { return a->getAssetButtonPlay(); }},
        {"Asset_GooglePlayGames", [&] { return a->getGooglePlayGamesButton(); }},
        {"Asset_Leaderboard", [&] { return a->getLeaderBoardButton(); }},
        {"Asset_Achievement", [&] { return a->getAchievementButton(); }},
        {"Asset_Icon_Facebook", [&] { return a->getFacebookButton(int(0.4 * a->getMenuButton()->height())); }},
        {"Asset_Icon_Twitter", [&] { return a->getTwitterButton(int(0.4 * a->getMenuButton()->height())); }},
        {"Asset_Icon_Appstore", [&] { return a->getIconAppstore(); }},
        {"Asset_Icon_GooglePlay", [&] { return a->getIconGooglePlay(); }},
        {"Asset_Icon_WindowsPhone", [&] { return a->getIconWP(); }},
        {"Asset_Icon_BB", [&] { return a->getIconBB(); }},
        {"Asset_Icon_OviStore", [&] { return a->getIconOvi(); }},
        {"assetBrickBlue_50x50", [&] { return a->getBrickBlue(); }},
        {"assetBrickRed_50x50", [&] { return a->getBrickRed(); }},
        {"assetBrickYellow_50x50", [&] { return a->getBrickYellow(); }},
        {"assetBrickGreen_50x50", [&] { return a->getBrickGreen(); }},
        {"assetBrickPink_50x50", [&] { return a->getBrickPink(); }},
        {"assetBrickWhite_50x50", [&] { return a->getBrickWhite(); }},
        {"assetStar", [&] { return a->getAssetStar(); }},
        {"assetButtonPause", [&] { return a->getAssetButtonPause(); }},
        {"assetButtonMute", [&] { return a->getAssetButtonMute(); }},
        {"assetWindowPause", [&] { return a->getAssetWindowPause(); }},
        {"assetWindowLevelComplete", [&] { return a->getAssetWindowLevelComplete(); }},
        {"assetWindowEnterScore", [&] { return a->getAssetWindowEnterScore(); }},
        {"assetWindowInstructionsPlaying", [&] { return a->getAssetWindowInstructionsPlaying(); }},
        {"Asset_BgInstructions", [&] { return a->getAssetBgInstructionsPlaying(); }},
        {"assetWindowAbout", [&] { return a->getAssetWindowAbout().clip; }},
        {"assetWindowInstructions", [&] { return a->getAssetWindowInstructions().clip; }},
        {"assetWindowHighScores", [&] { return a->getAssetWindowHighScores().clip; }},
        {"Asset_PopUp_UnblockLevels", [&] { return a->getPopUpUnlockMode(); }},
        {"Asset_Banner_Tessarix", [&] { return std::make_shared<platform::Bitmap>(a->getBitmapBannerTessarix()); }},
        {"assetPanelPrivacy", [&] { return a->getAssetWindowPrivacy(); }},
        {"assetPanelInfo", [&] { return a->getAssetsInfoPanel(); }},
    };
    // The cubes' slot shows on the sheet: a 48-px cube is a 48-px cube.
    ASSERT_EQ(slot, 48);

    // Symbols without a getter of their own (the framework's, the console's, the 40-px cubes) stand
    // at the design art's scale on this screen.
    constexpr double SHEET_W = 2400, GAP = 28, NAME_H = 30;
    auto sheet = std::make_shared<platform::DisplayContainer>();
    // x and y are the top-left corner of the next cell, and rowH is the tallest picture so far in
    // the current row.
    double x = GAP, y = GAP, rowH = 0;
    for (const auto& name : platform::Library::symbols()) {
        auto found = getters.find(name);
        const bool byFactory = found != getters.end();
        auto art = byFactory ? found->second() : platform::Library::create(name);
        // In the test body this ends the whole test, so one symbol that can't be made means no
        // sheet is written.
        ASSERT_TRUE(art) << name;
        if (!byFactory) {
            // 720 / 640 = 1.125, so a 40-pixel cube shows 45 pixels wide.
            art->setScaleX(W / 640.0);
            art->setScaleY(W / 640.0);
        }
        // Comes before measuring, because filled text can change the picture's bounds.
        sampleTexts(art, name);
        // Screen-sized art is shown at a third, so the rest stays large enough to judge.
        auto holder = std::make_shared<platform::DisplayContainer>();
        holder->addChild(art);
        // Scaling a holder leaves the size set by the factory untouched. At the limit of 640, art
        // as wide as the screen shrinks from 720 to 240, while the unlock popup, 0.8 x 720 = 576
        // wide, stays at full size.
        const bool screenSized = holder->getBounds().width >= 640;
        const double k = screenSized ? 1 / 3.0 : 1;
        holder->setScaleX(k);
        holder->setScaleY(k);
        // Measured after scaling and while the holder is still at its starting position, so b.x
        // and b.y tell how far the art reaches from its own origin.
        const auto b = holder->getBounds(sheet.get());
        // Small art still gets a cell 170 wide, so its caption has room.
        const double w = std::max(b.width, 170.0), h = b.height;
        // Starts a new row when the cell would cross the right margin: at x = 2250 a 170-wide cell
        // ends at 2420, past 2372. The row height is cleared so that a tall row doesn't stretch
        // the next one.
        if (x + w > SHEET_W - GAP) {
            x = GAP;
            y += rowH + NAME_H + GAP;
            rowH = 0;
        }
        // Takes out the art's own offset, so art drawn around its origin and art drawn from its
        // corner line up alike. A centred 48-pixel cube has b.x = b.y = -24 and goes to x + 85, y
        // + 24.
        holder->setPosition(x + w / 2 - (b.x + b.width / 2), y - b.y);
        sheet->addChild(holder);
        // The caption is 10 wider than the cell on each side, which with a gap of 28 leaves 8
        // between neighbouring captions.
        sheet->addChild(testsupport::caption(name + (screenSized ? " (1/3)" : "") + (byFactory ? "" : " *"), x - 10,
                                             y + h + 4, w + 20));
        x += w + GAP;
        rowH = std::max(rowH, h);
    }
    // The height is known only once all the symbols are placed, so the background and the frame
    // are made after the loop. The last row's pictures and captions are added here because no wrap
    // has counted them.
    const int height = int(y + rowH + NAME_H + GAP);
    auto page = std::make_shared<platform::DisplayContainer>();
    auto board = std::make_shared<platform::Shape>();
    board->graphics().beginFill(0x1B1D4C);
    board->graphics().drawRect(0, 0, SHEET_W, height);
    // Added before the sheet, so that it lies behind the pictures.
    page->addChild(board);
    page->addChild(sheet);
    auto frame = platform::BitmapData::create(int(SHEET_W), height, false, 0xFF000000);
    frame->draw(*page, {}, true);
    const std::string path = testsupport::screensDir() + "/art_symbols.png";
    EXPECT_EQ(cairo_surface_write_to_png(frame->surface(), path.c_str()), CAIRO_STATUS_SUCCESS);
}

// Each Screens test runs at both sizes. The generator names the runs 540x960 and 720x1280, because
// test names in GoogleTest must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(GetAssets, Screens, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });
