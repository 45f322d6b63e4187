/*
 * Opens the instructions window in each game mode and checks its title, play button, cube row,
 * layers, hiding, destroying and fit on many screen sizes. The fixture sets up a headless screen,
 * the art symbols and the text table. Then open() stores the mode, destroys the previous window
 * and builds a new one from the level record that managerOf() supplies. The tests read the result
 * back from text fields, from the children of the foreground container and from the stage layers,
 * which are reached through singletons.
 */
#include "game/windowsTypes/WindowsInstructions.hpp"

#include "art/symbols/Symbols.hpp"
#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/gamePlay/levels/LevelAction.hpp"
#include "game/gamePlay/levels/LevelActionPlus.hpp"
#include "game/gamePlay/levels/LevelArcade.hpp"
#include "game/gamePlay/levels/LevelChaos.hpp"
#include "game/gamePlay/levels/LevelClassic.hpp"
#include "game/gamePlay/levels/LevelLineUp.hpp"
#include "game/gamePlay/levels/LevelPuzzle.hpp"
#include "game/gamePlay/levels/LevelQuest.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/lang/TextTable.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "platform/app/headless/HeadlessDriver.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/text/TextField.hpp"

#include "game/GameTestSupport.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace game;

namespace {

std::shared_ptr<AbstractLevel> managerOf(int mode) {
    switch (mode) {
        case TypeGameModes::CLASSIC: return std::make_shared<LevelClassic>();
        case TypeGameModes::PUZZLE: return std::make_shared<LevelPuzzle>();
        case TypeGameModes::ACTION: return std::make_shared<LevelAction>();
        case TypeGameModes::ACTION_PLUS: return std::make_shared<LevelActionPlus>();
        case TypeGameModes::QUEST: return std::make_shared<LevelQuest>();
        case TypeGameModes::CHAOS: return std::make_shared<LevelChaos>();
        case TypeGameModes::LINE_UP: return std::make_shared<LevelLineUp>();
        // ARCADE has no case of its own and lands here, as would a number that no case names.
        default: return std::make_shared<LevelArcade>();
    }
}

std::string T(const char* key) { return ZOLK_Language::getInstance()->getTextByKey(key); }

// Gives null when clip is null or not a container, or when the named child is not a TextField. The
// cube checks rely on that null to tell a cube from a count.
platform::TextFieldPtr fieldOf(const platform::DisplayObjectPtr& clip, const std::string& name) {
    auto container = std::dynamic_pointer_cast<platform::DisplayContainer>(clip);
    return container ? std::dynamic_pointer_cast<platform::TextField>(container->getChildByName(name)) : nullptr;
}

// A pixel of the picture drawn on its own, a quarter slot below and right of its centre: it tells the
// cube colours apart.
std::uint32_t probe(const platform::DisplayObject& picture) {
    // The bitmap starts transparent, and the shift by 50 puts the picture's origin in its middle,
    // so parts left of and above the origin are drawn too. With a slot of 40 the pixel read would
    // be (60, 60).
    auto bitmap = platform::BitmapData::create(100, 100, true, 0);
    bitmap->draw(picture, platform::Matrix::translation(50, 50), true);
    const int q = ScreenReferences::PLYING_WIDTH_SLOT / 4;
    return bitmap->getPixel32(50 + q, 50 + q);
}

class Instructions : public ::testing::Test {
protected:
    explicit Instructions(int w = 540, int h = 960) : screen(w, h), driver(screen.runtime()) {
        art::registerSymbols();
        TextTable::createLanguajes();
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
    }
    // The window goes first, while the loop, the driver and the screen still exist. A test that
    // destroys its window itself must also reset the pointer, or destroy() would run a second time
    // here.
    ~Instructions() override {
        if (window) window->destroy();
        loop.reset();
    }

    // The constructor is handed no mode, so SettingsGamePlay has to hold it beforehand. The
    // returned reference is good only until the next open(), which replaces the window.
    WindowsInstructions& open(int mode, int level) {
        SettingsGamePlay::getInstance()->currentModeGame(mode);
        if (window) window->destroy();
        window = ZOLK_Create<WindowsInstructions>(
            [this](const std::string& type, const std::shared_ptr<ZOLK_GenericButton>& button) {
                events.push_back(type + ":" + button->id());
            },
            managerOf(mode)->getDataLevel(level));
        window->show();
        window->setPosition(ScreenReferences::PLYING_WINDOWS_X, ScreenReferences::PLYING_WINDOWS_Y);
        return *window;
    }
    platform::TextFieldPtr title() { return fieldOf(window->source(), ZOLK_GenericWindow::TF_TITLE); }
    std::shared_ptr<platform::DisplayContainer> layer(int id) { return ZOLK_Stage::getInstance()->getLayerById(id); }
    // The texts of the text clips on the foreground, in order.
    std::vector<std::string> foregroundTexts() {
        std::vector<std::string> out;
        for (auto& child : window->containerForeground()->children())
            if (auto f = fieldOf(child, "tfText")) out.push_back(f->text());
        return out;
    }

    void shootEveryMode();
    // Must stay above driver: members are built in the order declared, and driver takes its
    // runtime from screen. Destruction runs in reverse, so screen outlasts the driver.
    gametest::Screen screen;
    platform::HeadlessDriver driver;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<WindowsInstructions> window;
    std::vector<std::string> events;
};

} // namespace

TEST_F(Instructions, TheTitleStatesTheGoalOfEachMode) {
    const std::string art = fieldOf(GetAssets::getInstance()->getAssetWindowInstructionsPlaying(), "tfTitle")->text();
    struct Case {
        int mode, level;
        std::string modeText;
    };
    // Levels 0 and 5 of ACTION differ in both numbers, 170 in 60 seconds against 650 in 90, which
    // shows that the text follows the level record. A single space marks a mode that states its
    // goal on the foreground instead of in the title.
    const std::vector<Case> cases = {
        {TypeGameModes::CLASSIC, 0, "<br><br><br>" + T(LangKeys::INSTR_DESTROY_ALL_CUBES)},
        {TypeGameModes::PUZZLE, 0, "<br><br><br>Destroy 175<br><br>Cubes!"},
        {TypeGameModes::ACTION, 0, "<br><br><br>Destroy 170 Cubes<br><br>in 60 seconds!"},
        {TypeGameModes::ACTION, 5, "<br><br><br>Destroy 650 Cubes<br><br>in 90 seconds!"},
        {TypeGameModes::ACTION_PLUS, 0, " "},
        {TypeGameModes::QUEST, 0, "<br><br><br>Destroy 120 Cubes<br><br>in 40 moves!"},
        {TypeGameModes::CHAOS, 0, " "},
        {TypeGameModes::LINE_UP, 9, "<br><br><br>Destroy 500 Cubes!<br><br>You loose when a cube reaches the top"},
        {TypeGameModes::ARCADE, 0, "<br><br><br>" + T(LangKeys::INSTR_ARCADE_MODE)},
    };
    for (const Case& c : cases) {
        // The manager is a temporary, released at the end of this statement, so the record has to
        // be usable without it.
        auto data = managerOf(c.mode)->getDataLevel(c.level);
        EXPECT_EQ(WindowsInstructions::getModeText(c.mode, *data), c.modeText) << c.mode;
        auto& w = open(c.mode, c.level);
        EXPECT_EQ(w.id(), WindowsInstructions::WINDOWS_ID_INSTRUCTIONS);
        EXPECT_EQ(w.dataLevel()->level, c.level);
        auto field = title();
        ASSERT_TRUE(field);
        if (c.modeText == " ") {
            // A blank title leaves the art's own.
            EXPECT_EQ(field->text(), art) << c.mode;
        } else {
            // The window's field gives plain text, while modeText still has its break tags. A
            // second field turns the same markup into text, so like is compared with like.
            platform::TextField expected;
            expected.setHtmlText(c.modeText);
            EXPECT_EQ(field->text(), expected.text()) << c.mode;
        }
    }
}

TEST_F(Instructions, PlayIsTheOneButtonAndReportsToTheHost) {
    auto& w = open(TypeGameModes::PUZZLE, 3);
    ASSERT_EQ(w.buttons().size(), 1u);
    auto play = w.buttons()[0];
    EXPECT_EQ(play->id(), ZOLK_GenericWindow::BTN_TEXT_NAME + "00");
    auto label = fieldOf(play->source(), "tfText");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), T(LangKeys::GENERIC_BUTTON_PLAY));
    driver.step();
    ASSERT_TRUE(driver.tapName("btnText00"));
    // The tap may report other events as well, so this one is looked for anywhere in the list.
    EXPECT_NE(std::find(events.begin(), events.end(), "mouseUp:btnText00"), events.end());
}

TEST_F(Instructions, ActionPlusShowsOneCubePerColourWithItsCount) {
    const int w = ScreenReferences::getWidth(), board = ScreenReferences::PLYING_WIDTH_BG_PLAYING;
    // The distance from one cube to the next, cut to a whole number: a slot of 45 would give 67,
    // not 67.5. The counts stand the same distance below their cubes.
    const int step = int(1.5 * ScreenReferences::PLYING_WIDTH_SLOT);
    struct Case {
        int mode, level, colours;
        std::string count, lastLine;
        double lastY;
    };
    const std::vector<Case> cases = {
        {TypeGameModes::ACTION_PLUS, 0, 4, "15", "in 60 seconds!", 0.6},
        {TypeGameModes::ACTION_PLUS, 30, 6, "45", "in 125 seconds!", 0.6},
        {TypeGameModes::CHAOS, 0, 3, "10", "You loose when a cube reaches the top", 0.55},
    };
    for (const Case& c : cases) {
        auto& win = open(c.mode, c.level);
        const auto& kids = win.containerForeground()->children();
        // Backdrop, first line, last line, then cube and count per colour.
        ASSERT_EQ(kids.size(), std::size_t(3 + 2 * c.colours)) << c.mode << "/" << c.level;
        std::vector<std::string> expected = {"Destroy", c.lastLine};
        for (int k = 0; k < c.colours; ++k) expected.push_back(c.count);
        EXPECT_EQ(foregroundTexts(), expected);
        EXPECT_EQ(kids[1]->x(), w / 2);
        EXPECT_EQ(kids[1]->y(), int(0.15 * board));
        EXPECT_EQ(kids[2]->y(), int(c.lastY * board));
        // The first cube stands (colours - 1) / 2 steps left of the middle: 1.5 steps for four
        // colours, 1 for three. Cutting to a whole pixel drops at most half a pixel, and adding
        // the first and last x counts that loss twice, hence the tolerance of 1 at the end.
        const int x0 = int(w / 2.0 - (c.colours - 1) * step / 2.0);
        for (int k = 0; k < c.colours; ++k) {
            // Cubes and counts alternate after the three fixed children, so k = 2 gives children 7
            // and 8.
            auto cube = kids[std::size_t(3 + 2 * k)];
            auto count = kids[std::size_t(4 + 2 * k)];
            EXPECT_FALSE(fieldOf(cube, "tfText"));
            // The colours in palette order: blue, red, yellow, green, ...
            auto expectedCube = GetAssets::getInstance()->getBrickGeneral(TypeAnimations::ColorsAnimations[std::size_t(k)]);
            EXPECT_EQ(probe(*cube), probe(*expectedCube)) << k;
            // Child 1 + 2 * k is the cube before this one. If the probe could not tell neighbours
            // apart, the comparison above would also pass with the wrong cube.
            if (k > 0) {
                EXPECT_NE(probe(*cube), probe(*kids[std::size_t(1 + 2 * k)])) << k;
            }
            EXPECT_DOUBLE_EQ(cube->scaleX(), 0.7);
            EXPECT_DOUBLE_EQ(cube->x(), x0 + k * step);
            EXPECT_DOUBLE_EQ(cube->y(), 0.3 * board);
            EXPECT_EQ(count->x(), x0 + k * step);
            // The cut comes after the addition: with a board of 605 and a step of 67, 181.5 + 67
            // becomes 248. The cube itself keeps its fraction.
            EXPECT_EQ(count->y(), int(0.3 * board + step));
            EXPECT_EQ(fieldOf(count, "tfText")->getTextFormat().size, int(0.8 * ScreenReferences::FONT_SIZE_PLAYING));
        }
        // The row is centred on the screen.
        EXPECT_NEAR(kids[3]->x() + kids[std::size_t(1 + 2 * c.colours)]->x(), w, 1);
    }
}

TEST_F(Instructions, OtherModesHaveOnlyTheBackdropOverTheBoard) {
    for (int mode : {TypeGameModes::CLASSIC, TypeGameModes::PUZZLE, TypeGameModes::ACTION, TypeGameModes::QUEST,
                     TypeGameModes::LINE_UP, TypeGameModes::ARCADE}) {
        auto& w = open(mode, 0);
        ASSERT_EQ(w.containerForeground()->children().size(), 1u) << mode;
        auto backdrop = w.containerForeground()->children()[0];
        EXPECT_NEAR(backdrop->width(), ScreenReferences::getWidth(), 1);
        EXPECT_NEAR(backdrop->height(), 15 * ScreenReferences::PLYING_HEIGHT_SLOT, 1);
        // The window and its foreground container hang on two different layers, so taking away the
        // window alone would leave the backdrop on the stage.
        EXPECT_EQ(w.containerForeground()->parent(), layer(ZOLK_StageLayerTypes::FOREGROUND));
        EXPECT_EQ(w.parent(), layer(ZOLK_StageLayerTypes::INTERFACE));
    }
}

TEST_F(Instructions, HideTakesEverythingAwayAndDestroyAfterItIsClean) {
    auto& w = open(TypeGameModes::ACTION_PLUS, 0);
    driver.step();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(driver.isTextVisible("Destroy"));
    w.hide();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.parent());
    EXPECT_FALSE(w.containerForeground()->visible());
    driver.step();
    EXPECT_FALSE(driver.isTextVisible("Destroy"));
    EXPECT_FALSE(driver.isTextVisible("15"));
    EXPECT_FALSE(driver.isTextVisible("Play"));
    // Capturing starts just before destroy(), so lines logged earlier do not count.
    testsupport::CapturedDebug debug;
    w.destroy();
    EXPECT_FALSE(w.containerForeground()->parent());
    EXPECT_EQ(layer(ZOLK_StageLayerTypes::FOREGROUND)->numChildren(), 0u);
    EXPECT_EQ(layer(ZOLK_StageLayerTypes::INTERFACE)->numChildren(), 0u);
    EXPECT_TRUE(debug.lines().empty());
    // w refers to the object that window keeps alive, so the pointer is dropped only after the
    // last use of w. Dropping it also keeps the fixture's destructor from destroying the window
    // again.
    window.reset();
}

TEST_F(Instructions, WithoutALevelRecordTheWindowStillOpens) {
    SettingsGamePlay::getInstance()->currentModeGame(TypeGameModes::CHAOS);
    testsupport::CapturedDebug debug;
    // Built by hand because open() would supply a callback and a level record, and here both are
    // null.
    window = ZOLK_Create<WindowsInstructions>(nullptr, nullptr);
    EXPECT_TRUE(debug.contains("The level data is null"));
    // A null record must not leave dataLevel() null. The three children counted next are 3 + 2 *
    // 0, the sum from the cube test with no colours.
    ASSERT_TRUE(window->dataLevel());
    // No colours: only the two lines over the backdrop.
    EXPECT_EQ(window->containerForeground()->children().size(), 3u);
    window->show();
    driver.step();
}

namespace {
class InstructionsOnEveryScreen : public Instructions, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // gtest sets the parameter before it builds the fixture, so GetParam() can already choose the
    // screen size here.
    InstructionsOnEveryScreen() : Instructions(GetParam().first, GetParam().second) {}
};
} // namespace

// Placed as the playing screen places it, the window stands whole inside the screen and over the board
// it hides, on tall, 3:4 and square screens alike.
TEST_P(InstructionsOnEveryScreen, TheWindowStandsWholeOnTheScreenOverTheBoard) {
    auto& w = open(TypeGameModes::QUEST, 0);
    driver.step();
    const auto box = w.getBounds(&driver.stage());
    const double W = ScreenReferences::getWidth(), board = ScreenReferences::PLYING_WIDTH_BG_PLAYING;
    constexpr double edge = 0.5; // antialiasing of the corner strokes
    EXPECT_GE(box.left(), -edge);
    EXPECT_GE(box.top(), -edge) << "its top corners would be cut";
    EXPECT_LE(box.left() + box.width, W + edge);
    EXPECT_LE(box.top() + box.height, board + edge);
    // The smaller of screen width and board sets the limit: with 600, the window must be wider
    // than 510. Without this check a tiny window would pass the four above.
    EXPECT_GT(box.width, 0.85 * std::min(W, board)) << "as large as the room allows";
    screen.shoot("instructions_quest_fit");
}

INSTANTIATE_TEST_SUITE_P(Screens, InstructionsOnEveryScreen,
                         ::testing::Values(std::pair{320, 480}, std::pair{480, 800}, std::pair{540, 960},
                                           std::pair{600, 800}, std::pair{640, 1136}, std::pair{720, 1280},
                                           std::pair{768, 1024}, std::pair{1080, 1920}, std::pair{1440, 2560},
                                           std::pair{1536, 2048}, std::pair{600, 600}, std::pair{1024, 1024},
                                           std::pair{1440, 1440}),
                         [](const auto& info) {
                             // Gives names such as 320x480. gtest wants names of letters, digits
                             // and underscores with no two alike, so each size may be listed only
                             // once.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

namespace {
class InstructionsLarge : public Instructions {
protected:
    InstructionsLarge() : Instructions(720, 1280) {}
};
} // namespace

// Over the playing backdrop, placed as the playing screen places it.
void Instructions::shootEveryMode() {
    // Indexed by the mode's number, so the names have to stand in the order of the mode constants,
    // and a new mode needs a name at its own index.
    const char* names[] = {"classic", "puzzle", "action", "actionPlus", "quest", "chaos", "lineUp", "arcade"};
    for (int mode : TypeGameModes::MODES) {
        auto backdrop = GetAssets::getInstance()->getPlayingBackgound("MODE", "LEVEL 1", "SCORE 0");
        ZOLK_Stage::getInstance()->addElement(backdrop, ZOLK_StageLayerTypes::BACKGROUND);
        open(mode, 0);
        driver.step();
        screen.shoot(std::string("instructions_") + names[mode]);
        // The backdrop comes off after each picture, or the next mode's would join it on the same
        // layer. The window needs no such step here, since open() destroys the old one.
        ZOLK_Stage::getInstance()->removeElement(backdrop, ZOLK_StageLayerTypes::BACKGROUND);
    }
}

TEST_F(Instructions, ScreenshotsOfEveryMode) { shootEveryMode(); }
TEST_F(InstructionsLarge, ScreenshotsOfEveryMode) { shootEveryMode(); }
