// Leaves the composed backdrops and a few screens built from them for people to look at, at the two
// screen sizes the game is judged by: build/<preset>/screens/backdrop_*.png and screen_*.png.
#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "game/GameTestSupport.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/utils/Utils.hpp"
#include "support/Headless.hpp"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

using SR = ScreenReferences;

void save(const platform::DisplayObjectPtr& picture, int w, int h, const std::string& name) {
    auto frame = platform::BitmapData::create(w, h, false, 0xFF000000);
    frame->draw(*picture, {}, true);
    const std::string path = testsupport::screensDir() + "/" + name + "_" + std::to_string(w) + "x" +
                             std::to_string(h) + ".png";
    EXPECT_EQ(cairo_surface_write_to_png(frame->surface(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
}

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

class Screens : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        ZOLK_Singleton::resetForTests();
        screen = std::make_unique<gametest::Screen>(GetParam().first, GetParam().second);
        art::registerSymbols();
    }
    int W() const { return GetParam().first; }
    int H() const { return GetParam().second; }
    std::unique_ptr<gametest::Screen> screen;
};

} // namespace

TEST_P(Screens, MenuBackdropsAndTheMainMenu) {
    auto a = GetAssets::getInstance();
    auto choice = a->getMenuBackgound(true, true, true);
    save(choice.clip, W(), H(), "backdrop_menu");

    auto menu = std::make_shared<platform::DisplayContainer>();
    const std::vector<std::string> names{"Play", "Instructions", "High Scores", "About"};
    auto data = a->getMenuBackgound(true, true, true, int(names.size()), true);
    menu->addChild(data.clip);
    double buttonH = 0;
    for (std::size_t k = 0; k < names.size(); ++k) {
        auto button = a->getMenuButton();
        label(button, "tfText", names[k]);
        button->setPosition(data.xOneColumn, data.yOneColumn + (k + 1) * data.deltaYOneColumn);
        buttonH = button->height();
        menu->addChild(button);
    }
    const int r = int(0.4 * buttonH);
    auto facebook = a->getFacebookButton(r), twitter = a->getTwitterButton(r);
    facebook->setPosition(W() / 2 - 2 * r, H() - 5 * SR::MENU_PRINCIPAL_LINE_DELTAY - 2 * r);
    twitter->setPosition(W() / 2 + 2 * r, H() - 5 * SR::MENU_PRINCIPAL_LINE_DELTAY - 2 * r);
    menu->addChild(facebook);
    menu->addChild(twitter);
    save(menu, W(), H(), "screen_main_menu");

    // The About screen: the panel between the title and the footer lines.
    auto about = std::make_shared<platform::DisplayContainer>();
    about->addChild(a->getMenuBackgound(true, true, false).clip);
    auto panel = a->getAssetWindowAbout();
    label(panel.clip, "tf00", "About");
    label(panel.clip, "tfTitle", "Tessarix<br><br>Clear the board by tapping groups of two or more cubes of one "
                                 "colour.<br><br>Design and code<br>Velnora Games<br><br>Music and sound<br>Velnora Games");
    label(panel.clip, "btnText00", "Menu");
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
        button->setPosition(choice.xChooseModeTwoColumns + int(i % 2) * choice.deltaXChooseModeTwoColumns,
                            choice.yChooseModeTwoColumns + int(i / 2 + 1) * choice.deltaYChooseModeTwoColumns);
        modes->addChild(button);
        if (modeNames[i] == "Arcade") {
            auto star = a->getAssetStarNewMode();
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
    const double left = (W() - board) / 2.0;
    // A board half full, rows of mixed colours, so every pair of cubes stands side by side somewhere.
    const std::vector<std::string> colours{"blue", "red", "yellow", "green", "pink", "white"};
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 15; ++col) {
            auto cube = a->getBrickGeneral(colours[(col * 7 + row * 3 + col / 3 + row * row) % 6]);
            cube->setPosition(left + (col + 0.5) * slot, board - (row + 0.5) * slot);
            play->addChild(cube);
        }
    auto star = a->getAssetStar();
    star->setPosition(left + 7.5 * slot, board - 3.5 * slot);
    play->addChild(star);
    auto pause = a->getAssetButtonPause();
    pause->setPosition(SR::PLYING_PAUSE_BUTTON_X, SR::PLYING_PAUSE_BUTTON_Y);
    play->addChild(pause);
    auto mute = a->getAssetButtonMute();
    mute->setPosition(SR::PLYING_SOUND_BUTTON_X, SR::PLYING_SOUND_BUTTON_Y);
    play->addChild(mute);
    Utils::addTextField(a->getAssetTextFieldLeft(), play, "12450", SR::FONT_SIZE_PLAYING, SR::PLYING_TXT_SCORE_X,
                        int(SR::PLYING_DOTS_Y + SR::PLYING_DOTS_DELTAY * 0.5));
    for (int i = 0; i < 3; ++i) {
        auto hand = a->getAssetStar();
        hand->setPosition(SR::PLYING_MAGIC_HAND_X0 + i * SR::PLYING_MAGIC_HAND_DELTAX, SR::PLYING_MAGIC_HAND_Y0);
        play->addChild(hand);
    }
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
        label(panel.clip, "tf0" + std::to_string(i), std::to_string(i + 1) + ". " + names[i]);
        label(panel.clip, "tf1" + std::to_string(i), std::to_string(48200 - i * 3710));
    }
    label(panel.clip, "btnText00", "Menu");
    panel.clip->setPosition(panel.xPanel, panel.yPanel);
    scores->addChild(panel.clip);
    save(scores, W(), H(), "screen_high_scores");

    // The windows of play, each over the play backdrop.
    const int board = SR::PLYING_WIDTH_BG_PLAYING;
    struct Shown {
        const char* name;
        platform::ClipPtr window;
        std::vector<std::pair<std::string, std::string>> texts;
    };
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
        if (std::string(s.name) == "screen_instructions_playing") screen->addChild(a->getAssetBgInstructionsPlaying());
        for (const auto& [child, html] : s.texts) label(s.window, child, html);
        s.window->setPosition(W() / 2, std::string(s.name) == "screen_unlock_arcade" ? H() / 2 : board / 2);
        screen->addChild(s.window);
        save(screen, W(), H(), s.name);
    }
}

INSTANTIATE_TEST_SUITE_P(GetAssets, Screens, ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });
