/*
 * Holds the drawn symbols to what their users rely on, first by structure and then by pixels. A
 * table of expected frames, labels and named children is compared with a fresh instance of each
 * symbol, and further tests walk the graphics, the timelines and the console's nested parts. The
 * later tests draw symbols into small bitmaps and measure brightness or contrast, so they judge
 * what is seen and not how it was built. Symbols are registered before each test, because the
 * library can create only what it knows.
 */
#include "art/symbols/Symbols.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/SvgGraphic.hpp"
#include "platform/text/TextField.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <set>

using platform::Clip;
using platform::ClipPtr;
using platform::Library;
using platform::TextField;

namespace {

// In frame order, normal first: the lists are compared element by element, so the same labels on
// other frames fail.
const std::vector<std::string> LOOKS{"mouse_normal", "mouse_over", "mouse_down"};

// What the game's code looks for in a symbol. `frames` 0: any number; `labels`: exactly these, in
// frame order; `children`: direct children by name (tf* are text fields, the rest timeline clips).
struct Entry {
    std::string symbol;
    int frames;
    std::vector<std::string> labels;
    std::vector<std::string> children;
    // True for art whose bounds start at the origin, such as backgrounds; false for art centred on
    // it. A row that leaves it out is centred.
    bool topLeft = false;
};

// Both ends are included and numbers below ten get a leading zero: ("tf", 8, 10) gives tf08, tf09,
// tf10. When from is above to, the result is empty.
std::vector<std::string> range(const std::string& prefix, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
    return out;
}

// The first list is taken by value, so the caller's own stays unchanged while the copy grows.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A symbol that game code starts to look up needs a row here, with the children it fetches by
// name; otherwise only the parsing test sees it.
std::vector<Entry> catalogue() {
    std::vector<Entry> rows{
        {"assetBackgroundMenu", 1, {}, {}, true},
        {"assetLine", 1, {}, {}, true},
        {"assetTitleTessarix", 1, {}, {}},
        {"assetTitleTessarixPlaying", 1, {}, {}},
        {"assetLogoVelnoraMenu", 1, {}, {}},
        {"assetLogoVelnora", 1, {}, {}},
        {"assetButton", 3, LOOKS, {"tfText"}},
        {"Asset_Star_New_Mode", 1, {}, {}},
        {"assetButtonChooseLevel", 3, LOOKS, {"tfText"}},
        {"assetButtonBack", 3, LOOKS, {}},
        {"assetButtonPlay", 3, LOOKS, {}},
        {"Asset_GooglePlayGames", 3, LOOKS, {}},
        {"Asset_Leaderboard", 3, LOOKS, {}},
        {"Asset_Achievement", 3, LOOKS, {}},
        {"Asset_Icon_Facebook", 1, {}, {}},
        {"Asset_Icon_Twitter", 1, {}, {}},
        {"Asset_Icon_Appstore", 1, {}, {}},
        {"Asset_Icon_GooglePlay", 1, {}, {}},
        {"Asset_Icon_WindowsPhone", 1, {}, {}},
        {"Asset_Icon_BB", 1, {}, {}},
        {"Asset_Icon_OviStore", 1, {}, {}},
        {"assetTextField", 1, {}, {"tfText"}},
        {"assetTextFieldLeft", 1, {}, {"tfText"}},
        {"assetTextFieldRight", 1, {}, {"tfText"}},
        {"assetBackgroundPlaying", 1, {}, {}, true},
        {"assetPanelPlaying", 1, {}, {}, true},
        {"assetDot", 1, {}, {}, true},
        {"assetStar", 1, {}, {}},
        {"assetButtonPause", 3, LOOKS, {}},
        {"assetButtonMute", 4, {"mouse_normal", "mouse_over", "mouse_checked", "mouse_checked_over"}, {}},
        {"assetWindowPause", 1, {}, {"tfTitle", "btnText00", "btnText01"}},
        {"assetWindowLevelComplete", 1, {}, {"tfTitle", "btnText00"}},
        {"assetWindowEnterScore", 1, {}, {"tfTitle", "tf00", "tfEnterText", "btnText00"}},
        {"assetWindowInstructionsPlaying", 1, {}, {"tfTitle", "btnText00"}},
        {"Asset_BgInstructions", 1, {}, {}, true},
        {"assetExplosion", 0, {}, {"mcContainerExplosion"}},
        {"assetAddRow", 100, {}, {}},
        {"assetArcadeBar", 100, {}, {}},
        {"assetWindowAbout", 1, {}, {"tfTitle", "tf00", "btnText00"}},
        {"assetWindowInstructions", 1, {}, {"tfTitle", "tf00", "btn00", "btn01", "btnText00"}},
        {"assetWindowHighScores", 1, {},
         join(join({"tfTitle", "tfMode", "btn00", "btn01", "btnText00"}, range("tf", 0, 9)), range("tf", 10, 19))},
        {"Asset_PopUp_UnblockLevels", 1, {}, {"btnFacebook", "btnTwitter", "btnClose"}},
        {"assetPanelPrivacy", 1, {}, {}},
        {"assetPanelInfo", 1, {}, {}},
        // Asked for by the framework and the house ads.
        {"Asset_Warning_Flush_Msg", 1, {}, {"btnClose"}},
        {"ZOLK_DefaultLoaderProgress__preloadDefault", 0, {}, {}},
        {"Asset_Button_Close", 3, LOOKS, {}},
    };
    // Two sizes for each of six colours add twelve rows. The names are built from the colour
    // words, so these must match the registered symbols letter for letter.
    for (const char* c : {"Blue", "Red", "Yellow", "Green", "Pink", "White"}) {
        rows.push_back({std::string("assetBrick") + c + "_50x50", 1, {}, {}});
        rows.push_back({std::string("assetBrick") + c + "_40x40", 1, {}, {}});
    }
    return rows;
}

std::vector<std::string> labelsOf(const Clip& clip) {
    auto labels = clip.currentLabels();
    // Sorted by frame so that the comparison does not depend on the order in which the clip lists
    // its labels.
    std::sort(labels.begin(), labels.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    std::vector<std::string> out;
    for (auto& l : labels) out.push_back(l.name);
    return out;
}

class SymbolsTest : public testsupport::HeadlessTest {
protected:
    SymbolsTest() : HeadlessTest(720, 1280) {}
    void SetUp() override { art::registerSymbols(); }
};

} // namespace

// The ASSERT checks end the whole test at the first symbol or child that is missing, as nothing
// after them could be read; the EXPECT checks let the remaining rows run.
TEST_F(SymbolsTest, EverySymbolHasTheFramesLabelsAndNamedChildrenTheGameLooksFor) {
    for (const Entry& e : catalogue()) {
        SCOPED_TRACE(e.symbol);
        ASSERT_TRUE(Library::has(e.symbol));
        auto clip = std::dynamic_pointer_cast<Clip>(Library::create(e.symbol));
        ASSERT_TRUE(clip);
        // A count of 0 frees only the number of frames. The labels are still compared, so
        // assetExplosion must carry none.
        if (e.frames) {
            EXPECT_EQ(clip->totalFrames(), e.frames);
        }
        EXPECT_EQ(labelsOf(*clip), e.labels);
        for (const auto& name : e.children) {
            SCOPED_TRACE(name);
            auto child = clip->getChildByName(name);
            ASSERT_TRUE(child);
            // rfind with position 0 matches only at the very start, so "tfTitle" counts as a text
            // field and "btnText00" does not.
            if (name.rfind("tf", 0) == 0) {
                EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(child));
                continue;
            }
            auto button = std::dynamic_pointer_cast<Clip>(child);
            ASSERT_TRUE(button);
            // Buttons with text need the three looks and a tfText inside. Other buttons, such as
            // btnClose, need only be clips here.
            if (name.rfind("btnText", 0) == 0) {
                EXPECT_EQ(labelsOf(*button), LOOKS);
                EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(button->getChildByName("tfText")));
            }
        }
        // Text fields that the code fills show nothing of their own, so no stray text stays behind.
        for (const auto& name : e.children)
            if (auto tf = std::dynamic_pointer_cast<TextField>(clip->getChildByName(name)); tf && name != "tfTitle") {
                // Only direct children are looked up, so the text inside a button is not held to
                // this. The title is exempt as well, and may carry text in the art.
                EXPECT_EQ(tf->text(), "") << name;
            }

        const auto b = clip->getBounds();
        // An empty drawing has no size, so this also catches a symbol that exists but shows
        // nothing.
        EXPECT_GT(b.width, 0);
        EXPECT_GT(b.height, 0);
        if (e.topLeft) {
            EXPECT_NEAR(b.x, 0, 0.5);
            // The assetTextField symbols, left and right ones included, are held to neither origin
            // rule.
            EXPECT_NEAR(b.y, 0, 0.5);
        } else if (e.symbol.rfind("assetTextField", 0) != 0) {
            // Centred: the origin is the middle, give or take a shadow below.
            EXPECT_NEAR(b.x + b.width / 2, 0, std::max(3.0, b.width * 0.04));
            // The slack grows with the art but has a floor: a height of 50 allows 4 pixels, as 6 %
            // would be only 3, while a height of 600 allows 36. Sideways the limits are tighter, 3
            // pixels or 4 %.
            EXPECT_NEAR(b.y + b.height / 2, 0, std::max(4.0, b.height * 0.06));
        }
    }
    // The banner is a Bitmap and not a Clip, so it cannot be a row of the catalogue and is checked
    // apart.
    auto banner = std::dynamic_pointer_cast<platform::Bitmap>(Library::create("Asset_Banner_Tessarix"));
    ASSERT_TRUE(banner && banner->bitmapData());
    EXPECT_EQ(banner->bitmapData()->width(), 1024);
    EXPECT_EQ(banner->bitmapData()->height(), 512);
}

// The walk calls itself, which is why it is a std::function captured by reference and not a plain
// auto lambda.
TEST_F(SymbolsTest, EverySvgOfTheArtParses) {
    // A symbol whose art did not parse draws nothing: walk every graphic of every symbol.
    std::function<void(const platform::DisplayObjectPtr&, const std::string&)> walk =
        [&](const platform::DisplayObjectPtr& o, const std::string& symbol) {
            if (auto svg = std::dynamic_pointer_cast<platform::SvgGraphic>(o)) {
                EXPECT_TRUE(svg->valid()) << symbol;
            }
            // At most the first four frames are entered: that covers each look of a button, and
            // saves walking a bar's hundred frames. The children now on display are walked below
            // as well, so some graphics are visited twice, which does no harm.
            if (auto clip = std::dynamic_pointer_cast<Clip>(o))
                for (int f = 1; f <= std::min(clip->totalFrames(), 4); ++f)
                    for (auto& c : clip->childrenOnFrame(f)) walk(c, symbol);
            if (auto* c = o->asContainer())
                for (auto& child : c->children()) walk(child, symbol);
        };
    // Goes by what the library holds and not by the catalogue, so symbols without a row are parsed
    // too.
    for (const auto& s : Library::symbols()) walk(Library::create(s), s);
}

TEST_F(SymbolsTest, TimelinesBehaveAsTheirUsersExpect) {
    // The explosion's child runs with the outer timeline and its last frame, never shown, is empty.
    auto explosion = std::dynamic_pointer_cast<Clip>(Library::create("assetExplosion"));
    auto inner = std::dynamic_pointer_cast<Clip>(explosion->getChildByName("mcContainerExplosion"));
    ASSERT_TRUE(inner);
    // Equal lengths let one frame number drive both timelines, as when a caller sends the two to
    // frame f together.
    EXPECT_EQ(inner->totalFrames(), explosion->totalFrames());
    EXPECT_GE(explosion->totalFrames(), 8);
    // The outer clip keeps its single child on each frame, the last one too; it is the inner clip
    // whose content runs out.
    for (int f = 1; f <= explosion->totalFrames(); ++f) EXPECT_EQ(explosion->childrenOnFrame(f).size(), 1u);
    EXPECT_TRUE(inner->childrenOnFrame(inner->totalFrames()).empty());
    EXPECT_FALSE(inner->childrenOnFrame(1).empty());

    // Bars: frame n is filled n percent of the way.
    for (const char* name : {"assetAddRow", "assetArcadeBar", "ZOLK_DefaultLoaderProgress__preloadDefault"}) {
        SCOPED_TRACE(name);
        auto bar = std::dynamic_pointer_cast<Clip>(Library::create(name));
        // Frame 100 must exist before it is read, since the other widths are measured against it.
        ASSERT_GE(bar->totalFrames(), 100);
        // Takes the last child on the frame as the fill, so art that puts anything on top of the
        // fill breaks this. Comparing with frame 100 makes the bar's own size irrelevant: if full
        // is 200 wide, frame 50 must be between 96 and 104.
        auto fillWidth = [&](int frame) { return bar->childrenOnFrame(frame).back()->getBounds().width; };
        EXPECT_NEAR(fillWidth(50) / fillWidth(100), 0.5, 0.02);
        EXPECT_NEAR(fillWidth(10) / fillWidth(100), 0.1, 0.02);
    }

    // The down look of a button stands lower than its normal look.
    auto button = std::dynamic_pointer_cast<Clip>(Library::create("assetButton"));
    // Frames count from 1 and follow the order of the looks, so 3 is down and 1 is normal. A
    // larger y is lower on the stage.
    EXPECT_DOUBLE_EQ(button->childrenOnFrame(3)[0]->y() - button->childrenOnFrame(1)[0]->y(), 2);
}

TEST_F(SymbolsTest, TheInPlayInstructionsWindowIsSeeThrough) {
    const std::vector<std::pair<int, int>> probes{{360, 400}, {250, 500}, {470, 300}};
    // The stage is drawn once without the window, to have pixels to compare with; the window may
    // be added only after they are read.
    driver.step();
    std::vector<std::uint32_t> before;
    for (auto [x, y] : probes) before.push_back(testsupport::framePixel(*rt, x, y));
    // The window is centred on (360, 500), so the probes lie at (0, -100), (-110, 0) and (110,
    // -200) from its middle. The pixels must be equal, so even a faint veil over the board fails.
    auto window = Library::create("assetWindowInstructionsPlaying");
    window->setPosition(360, 500);
    stage().addChild(window);
    driver.step();
    // Nothing of the window covers the middle of the board.
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(testsupport::framePixel(*rt, probes[i].first, probes[i].second), before[i]) << i;
}

TEST_F(SymbolsTest, TheEnterScoreFieldTakesTyping) {
    auto clip = std::dynamic_pointer_cast<Clip>(Library::create("assetWindowEnterScore"));
    auto field = std::dynamic_pointer_cast<TextField>(clip->getChildByName("tfEnterText"));
    // A field can be of the input type and still be closed to the pointer, so both are checked.
    EXPECT_EQ(field->type(), platform::TextFieldType::INPUT);
    EXPECT_TRUE(field->mouseEnabled());
}

// Numbered rows are sampled at their first and last, such as mcType_0 and mcType_14, so a list
// drawn with too few rows fails here.
TEST_F(SymbolsTest, TheConsoleArtHoldsEveryPartItsShellFindsByName) {
    // Paths of named children, from the symbol down; tf* are text fields, the rest clips.
    const std::vector<std::pair<std::string, std::vector<std::string>>> parts{
        {"ConsoleMC",
         {"mcWindowBar", "mcWindowBar/tfText", "mcColapse", "mcGameLoopPlay", "mcGameLoopPause", "mcGameLoopNextStep",
          "mcButtonClear", "btnClose", "btnDrag", "mcWindowElements", "mcWindowElements/mcTypes",
          "mcWindowElements/mcTypes/mcType_0/tfText", "mcWindowElements/mcTypes/mcType_14/tfText",
          "mcWindowElements/mcTypes/mcTypeBarButton", "mcWindowElements/mcTypes/mcTypeBarButtonDown",
          "mcWindowElements/mcTypes/mcTypeBarButtonUp", "mcWindowElements/mcLogTab/mcTabButton",
          "mcWindowElements/mcLogTab/mcTextMsg_0/tfText", "mcWindowElements/mcLogTab/mcTextMsg_5/tfText",
          "mcWindowElements/mcLogTab/mcLogBarButton", "mcWindowElements/mcLogTab/mcLogBarButtonDown",
          "mcWindowElements/mcLogTab/mcLogBarButtonUp", "mcWindowElements/mcWatchTab/mcTabButton",
          "mcWindowElements/mcWatchTab/mcWatchVar_0/tfText", "mcWindowElements/mcWatchTab/mcWatchVar_11/mcButtonShow/tfText",
          "mcWindowElements/mcWatchTab/mcWatchVar_11/mcButtonHide/tfText", "mcWindowElements/mcWatchTab/mcWatchBarButton",
          "mcWindowElements/mcWatchTab/mcWatchBarButtonDown", "mcWindowElements/mcWatchTab/mcWatchBarButtonUp",
          "mcWindowElements/mcCommandInputbox/tfText", "mcWindowElements/mcButtonLogPause",
          "mcWindowElements/mcButtonLogPlay"}},
        {"WatchMsgMC", {"tfText", "tfTextVars", "btnClose", "btnDrag"}},
        {"WatchVarMC", {"tfText", "tfTextVars", "btnClose", "btnDrag"}},
    };
    for (const auto& [symbol, paths] : parts) {
        auto root = Library::create(symbol);
        ASSERT_TRUE(root) << symbol;
        for (const auto& path : paths) {
            SCOPED_TRACE(symbol + "/" + path);
            platform::DisplayObjectPtr at = root;
            std::string leaf;
            // Goes down one name at a time. For "mcWindowBar/tfText" the slash is at 11, so the
            // first leaf is mcWindowBar; from becomes 12, no slash follows, and tfText is the
            // last. A missing part, or a parent that holds no children, makes at null and ends the
            // loop.
            for (std::size_t from = 0; at;) {
                const auto to = path.find('/', from);
                leaf = path.substr(from, to == std::string::npos ? std::string::npos : to - from);
                auto* box = at->asContainer();
                at = box ? box->getChildByName(leaf) : nullptr;
                if (to == std::string::npos) break;
                from = to + 1;
            }
            ASSERT_TRUE(at);
            // The loop leaves the path's last name in leaf, and its prefix decides the type
            // expected.
            if (leaf.rfind("tf", 0) == 0) EXPECT_TRUE(std::dynamic_pointer_cast<TextField>(at));
            else EXPECT_TRUE(std::dynamic_pointer_cast<Clip>(at));
        }
    }
    // The scroll thumbs stand on their tracks' top ends, where the lists put them back.
    auto console = Library::create("ConsoleMC");
    // These lookups go unchecked because the paths above have already proved each part present;
    // keep this after that loop.
    auto log = console->asContainer()->getChildByName("mcWindowElements")->asContainer()->getChildByName("mcLogTab");
    auto thumb = log->asContainer()->getChildByName("mcLogBarButton");
    // In the coordinates of mcLogTab, so moving the whole tab does not change them, but moving the
    // thumb within it does.
    EXPECT_DOUBLE_EQ(thumb->x(), 414.55);
    EXPECT_DOUBLE_EQ(thumb->y(), 51.6);
}

TEST_F(SymbolsTest, EachCubeCarriesAnEmblemOfItsOwnThatShowsWithoutColour) {
    // At a 48-px slot, by brightness alone (which a colour-blind player still sees): the emblem's
    // pixels stand out from the face beside them, and no two cubes share an emblem's outline.
    constexpr int S = 48;
    std::vector<std::vector<bool>> masks;
    for (const char* c : {"Blue", "Red", "Yellow", "Green", "Pink", "White"}) {
        SCOPED_TRACE(c);
        auto cube = Library::create(std::string("assetBrick") + c + "_50x50");
        auto bits = platform::BitmapData::create(S, S);
        // Scales the 50-unit art by 0.96 and moves its origin, which is the cube's centre, to (24,
        // 24), the middle of the bitmap.
        bits->draw(*cube, {S / 50.0, 0, 0, S / 50.0, S / 2.0, S / 2.0}, true);
        // Weighs the stored channel values as they are, on a scale of 0 to 255, and the threshold
        // of 10 below is in these units. It is not the linear luminance used for contrast ratios.
        auto luma = [&](int x, int y) {
            const auto p = bits->getPixel32(x, y);
            return 0.2126 * ((p >> 16) & 0xFF) + 0.7152 * ((p >> 8) & 0xFF) + 0.0722 * (p & 0xFF);
        };
        std::vector<bool> mask;
        int marked = 0;
        // Looks only at the middle 22 by 22 pixels, 484 in all, to keep the cube's edges out of
        // the mask.
        for (int y = 13; y < 35; ++y)
            for (int x = 13; x < 35; ++x) {
                // Comparing with column 9 of the same row cancels shading that runs from top to
                // bottom: a face at 120 beside an emblem at 135 is marked, one at 125 is not.
                const bool on = std::abs(luma(x, y) - luma(9, y)) > 10; // the face at the same height
                mask.push_back(on);
                marked += on;
            }
        EXPECT_GE(marked, 40);
        masks.push_back(mask);
    }
    // Starting b after a takes each pair once, 15 for six cubes, and no cube is compared with
    // itself.
    for (std::size_t a = 0; a < masks.size(); ++a)
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0;
            // The masks are filled in the same scan order and have equal length, so index i is the
            // same pixel in both.
            for (std::size_t i = 0; i < masks[a].size(); ++i) differ += masks[a][i] != masks[b][i];
            EXPECT_GE(differ, 30) << a << " and " << b;
        }
}

namespace {

// The relative luminance of a pixel (sRGB), for contrast ratios as the accessibility guides count them.
double luminance(std::uint32_t p) {
    auto channel = [](std::uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Runs from 0 for black to 1 for white; the alpha byte is ignored, so give it opaque pixels.
    return 0.2126 * channel((p >> 16) & 0xFF) + 0.7152 * channel((p >> 8) & 0xFF) + 0.0722 * channel(p & 0xFF);
}
// The order of the arguments does not matter. The result runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black on white, and the added 0.05 keeps black from dividing by zero.
double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(SymbolsTest, TheBoardCursorStandsOutOnEveryCubeAndOnTheBareBoard) {
    // Drawn over a cell as the board draws it, at the slots of the 540 and 720 wide screens: of the
    // pixels the cursor changes, enough differ from the cell under them by at least 3:1 (the contrast
    // asked of graphics) to draw the star's whole outline, on each cube colour and on empty cells.
    auto board = platform::BitmapData::create(640, 630, false, 0xFF000000);
    // The board is drawn once at full size, and the bare cells are cut out of it below.
    board->draw(*Library::create("assetBackgroundPlaying"), {}, true);
    // For people to look at: each cell at both sizes, bare and with the cursor (art_cursor.png).
    auto sheet = platform::BitmapData::create(8 * 60, 2 * 60 + 2 * 48, false, 0xFF101130);
    int sheetY = 0;
    for (int S : {36, 48}) {
        struct Cell {
            std::string name;
            platform::DisplayObjectPtr art; // null: the bare board at (x, y)
            int x = 0, y = 0;
        };
        std::vector<Cell> cells;
        for (const char* c : {"Blue", "Red", "Yellow", "Green", "Pink", "White"})
            cells.push_back({c, Library::create(std::string("assetBrick") + c + "_50x50")});
        cells.push_back({"board centre", nullptr, 320, 300});
        // Near the corner but with room for a whole slot: at 48 pixels the cut runs from 6 to 54
        // across and from 576 to 624 down, inside the 640 by 630 board.
        cells.push_back({"board corner", nullptr, 30, 600});
        int sheetX = 0;
        for (const Cell& cell : cells) {
            SCOPED_TRACE(cell.name + " at " + std::to_string(S));
            auto under = platform::BitmapData::create(S, S, false, 0xFF000000);
            if (cell.art)
                under->draw(*cell.art, {S / 50.0, 0, 0, S / 50.0, S / 2.0, S / 2.0}, true);
            else
                under->copyPixels(*board, {double(cell.x - S / 2), double(cell.y - S / 2), double(S), double(S)}, {0, 0});
            // Starts as an exact copy of the cell, so the pixels that differ afterwards are the
            // cursor's alone. Both are opaque, so the colours compared are the blended ones.
            auto over = platform::BitmapData::create(S, S, false, 0xFF000000);
            over->copyPixels(*under, {0, 0, double(S), double(S)}, {0, 0});
            over->draw(*Library::create("assetStar"), {S / 50.0, 0, 0, S / 50.0, S / 2.0, S / 2.0}, true);
            // The bar is 12 % of the whole cell and not of the changed pixels: at least 156 of
            // 1296 at 36 pixels, and 277 of 2304 at 48.
            int changed = 0, standing = 0;
            for (int y = 0; y < S; ++y)
                for (int x = 0; x < S; ++x) {
                    const auto a = under->getPixel32(x, y), b = over->getPixel32(x, y);
                    if (a == b) continue;
                    ++changed;
                    standing += contrast(a, b) >= 3 ? 1 : 0;
                }
            // A thin gold star, which all but vanished on yellow, stood out on at most 9 % of a cube's cell.
            EXPECT_GE(standing, 0.12 * S * S) << changed << " pixels changed";
            sheet->copyPixels(*under, {0, 0, double(S), double(S)}, {double(sheetX), double(sheetY)});
            // The cell with the cursor goes right below the bare one, with a gap of 4 pixels.
            sheet->copyPixels(*over, {0, 0, double(S), double(S)}, {double(sheetX), double(sheetY + S + 4)});
            sheetX += 60;
        }
        sheetY += 2 * S + 12;
    }
    const std::string path = testsupport::screensDir() + "/art_cursor.png";
    // The contrast checks do not stop the test when they fail, so the sheet is still written and
    // shows the cell that failed.
    EXPECT_EQ(cairo_surface_write_to_png(sheet->surface(), path.c_str()), CAIRO_STATUS_SUCCESS) << path;
}
