/*
 * Tests the drawn view of achievements and leaderboards: that its pages fit stages of several
 * sizes, that taps and keys turn pages and close it, and how rows are split into pages. The tests
 * with a stage describe the entries to the games service first, then open a view, move it with the
 * driver and read the texts from the display tree. The paging test needs no stage and works on
 * bare rows.
 */
#include "platform/packages/desktop/GameServicesView.hpp"

#include "platform/display/Event.hpp"
#include "platform/packages/GameServicesPackage.hpp"
#include "platform/packages/desktop/DesktopUi.hpp"
#include "platform/packages/desktop/GameServicesRecord.hpp"
#include "platform/system/WallClock.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using platform::GameServicesPackage;
using platform::GameServicesRecord;
using platform::GameServicesView;
using platform::LocalStore;
using platform::Rect;

namespace {

// A service with many entries: 8 boards of 10 scores (one empty), 51 achievements in every state.
void describeMany(GameServicesPackage& games) {
    std::vector<GameServicesPackage::Item> boards, achievements;
    for (int b = 0; b < 8; ++b) boards.push_back({"lb" + std::to_string(b), "Board " + std::to_string(b) + " best score"});
    for (int a = 0; a < 51; ++a)
        achievements.push_back({"a" + std::to_string(a), "Action Plus: click cubes, tier " + std::to_string(a)});
    games.describe(boards, achievements);
    // Starts at 1, so lb0 stays without a score. The others get 1000 * s + b for s from 0 to 9, so
    // the best of lb7 is 9 * 1000 + 7 = 9007.
    for (int b = 1; b < 8; ++b)
        for (int s = 0; s < 10; ++s) ASSERT_TRUE(GameServicesRecord::submitScore("lb" + std::to_string(b), 1000 * s + b).ok);
    // Unlocks a0, a3 ... a48, 17 in all. The next loop moves a1, a4 ... a49 by 1 + a, from 2 up to
    // 50, and a2, a5 ... a50 stay untouched.
    for (int a = 0; a < 51; a += 3) ASSERT_TRUE(GameServicesRecord::unlock("a" + std::to_string(a)).ok);
    for (int a = 1; a < 51; a += 3) ASSERT_TRUE(GameServicesRecord::increment("a" + std::to_string(a), 1 + a).ok);
}

// The settings are made through static calls and would carry over to the next test if the
// destructor did not undo them. Fixtures name this base before HeadlessTest, so it is set up
// before that one and taken down after it.
class ViewFixture {
protected:
    ViewFixture() {
        platform::Packages::resetForTesting();
        platform::Packages::setMode(platform::PackageMode::Desktop);
        LocalStore::setDataDirectory(testsupport::tempDir("gameservices-view"));
        platform::WallClock::fixForTesting(1'798'000'000);
    }
    ~ViewFixture() {
        platform::Packages::resetForTesting();
        platform::WallClock::fixForTesting(std::nullopt);
        LocalStore::resetForTesting();
        LocalStore::setDataDirectory("");
    }
    // Bound before the constructor's body runs, so resetForTesting has to leave this same object
    // in use.
    GameServicesPackage& games = GameServicesPackage::instance();
};

// Every piece the view drew, in stage coordinates.
void collect(const platform::DisplayObject& node, const platform::Stage& stage, std::vector<Rect>& texts,
             std::vector<std::string>& shown) {
    if (!node.visible()) return;
    if (!node.visibleText().empty()) {
        texts.push_back(node.getBounds(&stage));
        shown.push_back(node.visibleText());
    }
    if (auto* box = node.asContainer())
        for (auto& child : box->children()) collect(*child, stage, texts, shown);
}

bool inside(const Rect& r, const Rect& outer) {
    return r.x >= outer.x - 0.5 && r.y >= outer.y - 0.5 && r.x + r.width <= outer.x + outer.width + 0.5 &&
           r.y + r.height <= outer.y + outer.height + 0.5;
}

bool overlap(const Rect& a, const Rect& b) {
    // Strict comparisons: rectangles that only share an edge do not overlap, as with x 0 to 10
    // beside x 10 to 20.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class GameServicesViewSizes : public ViewFixture, public testsupport::HeadlessTest,
                              public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    GameServicesViewSizes() : HeadlessTest(GetParam().first, GetParam().second) {}
};

} // namespace

// Every text of every page stands inside the stage's margins, no two overlap, and over the pages each
// entry is shown once.
TEST_P(GameServicesViewSizes, EveryPageFitsTheStageAndTheEntriesAreAllThere) {
    describeMany(games);
    const auto [w, h] = GetParam();
    // Follows the width alone and serves all four sides: 12 on a 320 wide stage, 54 on a 1440 wide
    // one.
    const double margin = 24.0 * w / 640;
    const Rect area{margin, margin, w - 2 * margin, h - 2 * margin};
    for (const std::string view : {"achievements", "leaderboards", "leaderboard:lb3"}) {
        SCOPED_TRACE(view);
        auto opened = GameServicesView::open(games, view, [] {});
        ASSERT_TRUE(opened);
        // A multiset keeps repeats, so an entry drawn on two pages counts 2 and fails the checks
        // for exactly one.
        std::multiset<std::string> seen;
        for (std::size_t page = 0; page < opened->pageCount(); ++page) {
            opened->showPage(page);
            driver.step(1);
            std::vector<Rect> texts;
            std::vector<std::string> shown;
            collect(opened->overlay(), stage(), texts, shown);
            for (std::size_t i = 0; i < texts.size(); ++i) {
                EXPECT_TRUE(inside(texts[i], area)) << shown[i] << " on page " << page + 1;
                // (A title's shadow is its own text again, under it.)
                for (std::size_t j = i + 1; j < texts.size(); ++j) {
                    if (shown[i] == shown[j]) continue;
                    EXPECT_FALSE(overlap(texts[i], texts[j])) << shown[i] << " / " << shown[j] << " on page " << page + 1;
                }
            }
            for (auto& text : shown) seen.insert(text);
        }
        if (view == "achievements") {
            for (int a = 0; a < 51; ++a)
                EXPECT_EQ(seen.count("Action Plus: click cubes, tier " + std::to_string(a)), 1u) << a;
            EXPECT_GE(seen.count("Locked"), 1u);
            // The 17 that describeMany unlocked; only the start of the text is compared, not what
            // follows.
            EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](auto& t) { return t.rfind("Unlocked 20", 0) == 0; }),
                      17);
            EXPECT_EQ(seen.count("2%"), 1u) << "the progress of the second";
        } else if (view == "leaderboards") {
            for (int b = 0; b < 8; ++b) EXPECT_EQ(seen.count("Board " + std::to_string(b) + " best score"), 1u) << b;
            EXPECT_EQ(seen.count("No score yet"), 1u);
            EXPECT_EQ(seen.count("9007"), 1u) << "the best of board 7";
        } else {
            EXPECT_GE(seen.count("Board 3 best score"), 1u) << "the board's title heads its view";
            EXPECT_EQ(seen.count("10."), 1u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameServicesViewSizes,
                         ::testing::Values(std::pair{320, 480}, std::pair{360, 640}, std::pair{480, 800},
                                           std::pair{540, 960}, std::pair{600, 1024}, std::pair{720, 1280},
                                           std::pair{768, 1024}, std::pair{1080, 1920}, std::pair{1440, 2560}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

namespace {
class GameServicesViewUse : public ViewFixture, public testsupport::HeadlessTest {
protected:
    // Dismissed events are kept in order of arrival. The listeners capture this, so they may be
    // called only while the fixture lives.
    GameServicesViewUse() : HeadlessTest(540, 960) {
        games.addListener(GameServicesPackage::ACHIEVEMENTS_VIEW_DISMISSED, [this](auto&) { heard.push_back("achievements"); });
        games.addListener(GameServicesPackage::LEADERBOARD_VIEW_DISMISSED, [this](auto&) { heard.push_back("leaderboard"); });
    }
    std::vector<std::string> heard;
};
} // namespace

// Goes through indexes 0, 1, 2, 1 by tap and key and tries to pass both ends. After the close,
// openView is empty at once, while the event and the removal of the drawn pieces are checked two
// steps later.
TEST_F(GameServicesViewUse, ArrowsTurnThePagesAndCloseSendsTheDismissedEventOnce) {
    describeMany(games);
    ASSERT_TRUE(games.showAchievements());
    auto* view = games.drawnView();
    ASSERT_TRUE(view);
    ASSERT_GT(view->pageCount(), 2u);
    driver.step(1);
    EXPECT_TRUE(driver.isTextVisible("Page 1 of"));
    EXPECT_TRUE(driver.isTextVisible("17 of 51 unlocked"));
    EXPECT_TRUE(driver.tapName(GameServicesView::PREVIOUS));
    EXPECT_EQ(view->page(), 0u) << "no page before the first";
    EXPECT_TRUE(driver.tapName(GameServicesView::NEXT));
    EXPECT_EQ(view->page(), 1u);
    driver.key(platform::Keyboard::RIGHT);
    EXPECT_EQ(view->page(), 2u);
    driver.key(platform::Keyboard::LEFT);
    EXPECT_EQ(view->page(), 1u);
    // More taps than needed: with 5 pages, 7 taps from index 1 use three to reach 4, and the other
    // four must change nothing.
    for (std::size_t i = 0; i < view->pageCount() + 2; ++i) driver.tapName(GameServicesView::NEXT);
    EXPECT_EQ(view->page(), view->pageCount() - 1) << "no page after the last";
    driver.step(1);
    EXPECT_TRUE(heard.empty());

    ASSERT_TRUE(driver.tapName(GameServicesView::CLOSE));
    EXPECT_EQ(games.openView(), "");
    driver.step(2);
    EXPECT_EQ(heard, std::vector<std::string>{"achievements"});
    EXPECT_FALSE(games.drawnView());
    EXPECT_FALSE(driver.isTextVisible("unlocked"));
    EXPECT_TRUE(platform::desktop::Overlay::openLayers().empty());
}

TEST_F(GameServicesViewUse, EnterAndEscapeCloseTheViewAndTheGameGetsNoTapMeanwhile) {
    games.describe({{"lb", "Classic best score"}}, {});
    // What the game shows under the view.
    auto game = std::make_shared<platform::Sprite>();
    game->graphics().beginFill(0x2B2E76);
    // Fills the whole stage, so a tap that got through the view at any place would be counted in
    // tapsBelow, which runs over both rounds.
    game->graphics().drawRect(0, 0, 540, 960);
    game->graphics().endFill();
    stage().addChild(game);
    int tapsBelow = 0;
    game->addEventListener(platform::EventType::MOUSE_DOWN, [&](platform::Event&) { ++tapsBelow; });
    for (int keyCode : {platform::Keyboard::ENTER, platform::Keyboard::ESCAPE}) {
        ASSERT_TRUE(games.showLeaderboard(""));
        driver.step(1);
        EXPECT_TRUE(driver.isTextVisible("Classic best score"));
        EXPECT_TRUE(driver.isTextVisible("No score yet"));
        EXPECT_FALSE(driver.findVisible(GameServicesView::NEXT)) << "one page, no arrows";
        // The margin on this stage is 24 * 540 / 640 = 20.25, so this point lies outside the area
        // kept for text: the view has to take taps there too.
        driver.tap(10, 10);
        driver.key(keyCode);
        driver.step(2);
        EXPECT_EQ(games.openView(), "");
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"leaderboard", "leaderboard"}));
    EXPECT_EQ(tapsBelow, 0);
}

TEST(GameServicesViewPages, AHeadingGoesOverToTheNextPageWithItsFirstRow) {
    using Kind = GameServicesView::Row::Kind;
    auto rowsOf = [](std::vector<Kind> kinds) {
        std::vector<GameServicesView::Row> rows;
        for (auto k : kinds) {
            rows.emplace_back();
            rows.back().kind = k;
        }
        return rows;
    };
    auto sizes = [](const std::vector<std::vector<GameServicesView::Row>>& pages) {
        std::vector<std::size_t> out;
        for (auto& p : pages) out.push_back(p.size());
        return out;
    };
    const auto H = Kind::Heading, S = Kind::Score, N = Kind::NoScore;
    // Taken from the view, so the cases follow its row heights. The first has room for 2h + s + 1:
    // heading, score and heading fit, the next score does not, so the second heading moves on and
    // the pages hold 2 and 3 rows. That second page needs h + 2s, which fits while s is at most h
    // + 1.
    const double h = GameServicesView::rowHeight(H), s = GameServicesView::rowHeight(S);
    // Room for a heading, its row and the next heading, but not the next heading's row too.
    EXPECT_EQ(sizes(GameServicesView::pages(rowsOf({H, S, H, S, S}), h + s + h + 1)),
              (std::vector<std::size_t>{2, 3}));
    // The rows take 2h + 2s and one NoScore row, against room for 2h + 4s, so a second heading
    // alone starts no new page.
    EXPECT_EQ(sizes(GameServicesView::pages(rowsOf({H, S, S, H, N}), 2 * (h + 2 * s))),
              (std::vector<std::size_t>{5}));
    // Less room than any row: still one row a page, so nothing is lost.
    EXPECT_EQ(sizes(GameServicesView::pages(rowsOf({S, S, S}), 1)), (std::vector<std::size_t>{1, 1, 1}));
    // No rows still give one page, an empty one, so there is a page 0 to show.
    EXPECT_EQ(sizes(GameServicesView::pages({}, 500)), (std::vector<std::size_t>{0}));
}
