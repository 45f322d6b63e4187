/*
 * Exercises the watch tab of the console window by pressing its parts and reading the texts they
 * show. A watch added through the console becomes a row; the row's Show button opens a window on
 * the system layer, and the console timer fills that window with the property values. Rows are
 * addressed by their slot on screen, so what a slot stands for changes with scrolling and removal.
 * The tests also pin down that a window outlives being hidden and that the panel does not own what
 * it watches.
 */
#include "ConsoleTestSupport.hpp"

#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// A watched object with a few properties; "broken" throws.
struct Watched : IWatchable {
    int score = 0;
    std::string name = "cube";
    // Gives the panel its three outcomes: a value, nullopt for an unknown name, which is shown as
    // "(no such property)", and an exception, which is shown as "(unreadable)".
    std::optional<std::string> watchValue(const std::string& property) const override {
        if (property == "score") return std::to_string(score);
        if (property == "name") return name;
        if (property == "broken") throw std::runtime_error("unreadable");
        return std::nullopt;
    }
};

class WatchPanelTest : public consoletest::ConsoleFixture<> {
protected:
    // The console must be open before the tab can be pressed; each test then starts with the watch
    // tab in front.
    WatchPanelTest() {
        console->show();
        pressPart("mcWindowElements/mcWatchTab/mcTabButton");
    }
    std::shared_ptr<ZOLK_ConsoleElement_Watch> watch() { return shell()->elements()->watchPanel(); }
    // Slot 0 with child "mcButtonShow" gives
    // "mcWindowElements/mcWatchTab/mcWatchVar_0/mcButtonShow". The slot is a screen position, not
    // the index of a watch.
    std::string rowPath(int slot, const std::string& child = "") {
        return "mcWindowElements/mcWatchTab/mcWatchVar_" + std::to_string(slot) + (child.empty() ? "" : "/" + child);
    }
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        // The tab has twelve row slots; the ones without a watch are invisible and are left out.
        for (int i = 0; i < 12; ++i)
            if (part(rowPath(i))->visible()) names.push_back(consoletest::textAt(part(rowPath(i)), "tfText"));
        return names;
    }
    // Lets the console's 41 ms timer tick a few times.
    void tick() { driver.step(3); }
    // Needs at least one stored entry. Refusals are checked through it right after the call that
    // causes them.
    const ZOLK_ConsoleMessage& lastEntry() { return ZOLK_Console::messages().back(); }
};

TEST_F(WatchPanelTest, AShownWindowRefreshesItsValuesAlsoWhileHidden) {
    auto object = std::make_shared<Watched>();
    // Two readable properties, one unknown and one that throws, so that a single text covers each
    // outcome in the order given here.
    console->addWatch(object, "Player", {"score", "name", "missing", "broken"});
    EXPECT_THAT(rowNames(), ElementsAre("Player"));
    EXPECT_EQ(consoletest::textAt(part(rowPath(0, "mcButtonShow")), "tfText"), "Show");
    EXPECT_EQ(consoletest::textAt(part(rowPath(0, "mcButtonHide")), "tfText"), "Hide");

    pressPart(rowPath(0, "mcButtonShow"));
    ASSERT_EQ(watch()->windows().size(), 1u);
    // Holding the pointer lets the test go on reading the window after it has left the layer.
    auto window = watch()->windows()[0];
    EXPECT_EQ(window->objectID(), "Player");
    auto system = layer(ZOLK_StageLayerTypes::SYSTEM);
    EXPECT_TRUE(system->contains(window.get()));
    EXPECT_EQ(consoletest::textAt(window->source(), "tfText"), "Player");
    tick();
    EXPECT_EQ(consoletest::textAt(window->source(), "tfTextVars"),
              "score: 0\nname: cube\nmissing: (no such property)\nbroken: (unreadable)\n")
        << "a property that cannot be read leaves the others";
    // More refreshes hit the same exception. The text keeps showing it, but the log entry must not
    // be repeated on each tick.
    tick();
    EXPECT_EQ(std::count_if(ZOLK_Console::messages().begin(), ZOLK_Console::messages().end(),
                            [](const auto& m) { return m.message() == "The property broken of Player cannot be read"; }),
              1)
        << "told once";

    // Hide only takes the window off the system layer; the panel keeps it and goes on writing to
    // it.
    pressPart(rowPath(0, "mcButtonHide"));
    EXPECT_FALSE(system->contains(window.get()));
    object->score = 42;
    tick();
    EXPECT_THAT(consoletest::textAt(window->source(), "tfTextVars"), ::testing::StartsWith("score: 42\n"))
        << "hidden windows keep being refreshed";

    // The loop paused from the console does not stop the refresh.
    pressPart("mcGameLoopPause");
    // A fresh value, so that the text can match only if a refresh ran after the pause.
    object->score = 43;
    tick();
    EXPECT_THAT(consoletest::textAt(window->source(), "tfTextVars"), ::testing::StartsWith("score: 43\n"));

    // The first press brings the hidden window back, the second hits one already shown. Neither
    // makes a new window, and the last child index is the frontmost place.
    pressPart(rowPath(0, "mcButtonShow"));
    pressPart(rowPath(0, "mcButtonShow"));
    ASSERT_EQ(watch()->windows().size(), 1u) << "one window per watch";
    EXPECT_EQ(watch()->windows()[0], window);
    EXPECT_EQ(system->getChildAt(system->numChildren() - 1), window) << "in front";
}

TEST_F(WatchPanelTest, AWatchedObjectThatIsGoneLeavesItsLastValues) {
    auto object = std::make_shared<Watched>();
    object->score = 7;
    console->addWatch(object, "Temp", {"score"});
    pressPart(rowPath(0, "mcButtonShow"));
    tick();
    auto window = watch()->windows().at(0);
    EXPECT_EQ(consoletest::textAt(window->source(), "tfTextVars"), "score: 7\n");
    // Once the test drops its pointer, the weak one expires only if neither the console nor the
    // open window holds a share.
    std::weak_ptr<Watched> gone = object;
    object.reset();
    EXPECT_TRUE(gone.expired()) << "the console does not keep it alive";
    // Ticks with the object gone must neither clear the text nor drop the row.
    tick();
    EXPECT_EQ(consoletest::textAt(window->source(), "tfTextVars"), "score: 7\n");
    EXPECT_THAT(rowNames(), ElementsAre("Temp"));
}

TEST_F(WatchPanelTest, RefusalsAreLoggedAsErrors) {
    auto object = std::make_shared<Watched>();
    // An empty name is no reason to refuse; this is the one watch counted in the checks below.
    console->addWatch(object, "", {"score"});
    // Duplicates are found by object, not by name: a new name and another property do not help.
    console->addWatch(object, "Again", {"name"});
    EXPECT_EQ(lastEntry().origin(), "ZOLK_ConsoleElement_Watch::addWatch");
    EXPECT_EQ(lastEntry().message(), "The object is already in the vector");
    EXPECT_EQ(lastEntry().typeMessage(), "Error");
    // A valid object with no properties gets the same refusal as a null object.
    console->addWatch(std::make_shared<Watched>(), "Empty", {});
    EXPECT_EQ(lastEntry().message(), "The parameters are null or invalid");
    console->addWatch(nullptr, "Null", {"score"});
    EXPECT_EQ(lastEntry().message(), "The parameters are null or invalid");
    EXPECT_EQ(watch()->watches().size(), 1u) << "the empty name is accepted";

    console->removeWatch(std::make_shared<Watched>());
    EXPECT_EQ(lastEntry().origin(), "ZOLK_ConsoleElement_Watch::removeWatch");
    EXPECT_EQ(lastEntry().message(), "The object is not in the vector");
    console->removeWatch(nullptr);
    EXPECT_EQ(lastEntry().message(), "The parameters are null or invalid");
    EXPECT_EQ(watch()->watches().size(), 1u);

    console->watchEnabled(false);
    // Arguments that would otherwise be accepted, so the switch alone causes the refusal.
    console->addWatch(std::make_shared<Watched>(), "Off", {"score"});
    EXPECT_EQ(lastEntry().message(), "Watch is disabled");
    EXPECT_EQ(watch()->watches().size(), 1u);
}

TEST_F(WatchPanelTest, RowsScrollAndARemovalTakesItsWindowAndMovesTheRestUp) {
    EXPECT_DOUBLE_EQ(part("mcWindowElements/mcWatchTab/mcWatchBarButton")->y(), 33.4)
        << "on its track's top from the start, though the art has it below the track";
    std::vector<std::shared_ptr<Watched>> objects;
    // Thirteen watches for twelve rows, so exactly one is out of view and one scroll step reaches
    // the end.
    for (int i = 1; i <= 13; ++i) {
        objects.push_back(std::make_shared<Watched>());
        console->addWatch(objects.back(), "W" + std::to_string(i), {"score"});
    }
    // Both ends are included: names(2, 13) is W2 to W13, twelve names.
    auto names = [](int from, int to) {
        std::vector<std::string> list;
        for (int i = from; i <= to; ++i) list.push_back("W" + std::to_string(i));
        return list;
    };
    EXPECT_EQ(rowNames(), names(1, 12)) << "from the top after an addition";
    pressPart("mcWindowElements/mcWatchTab/mcWatchBarButtonDown");
    EXPECT_EQ(rowNames(), names(2, 13));

    // After the scroll step slot 0 holds W2, not W1.
    pressPart(rowPath(0, "mcButtonShow")); // W2
    ASSERT_EQ(watch()->windows().size(), 1u);
    auto window = watch()->windows()[0];
    EXPECT_EQ(window->objectID(), "W2");
    // The vector counts from 0, so index 1 is W2. Removing the watch also closes its open window.
    console->removeWatch(objects[1]);
    EXPECT_TRUE(watch()->windows().empty());
    EXPECT_FALSE(layer(ZOLK_StageLayerTypes::SYSTEM)->contains(window.get()));
    // W1 followed by W3 to W13 makes twelve names, which fill the rows exactly with the list back
    // at its top.
    auto expected = names(1, 13);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(rowNames(), expected) << "rebuilt from the top, W3 moved up";

    // The row that now shows W3 opens W3's own window.
    pressPart(rowPath(1, "mcButtonShow"));
    ASSERT_EQ(watch()->windows().size(), 1u);
    EXPECT_EQ(watch()->windows()[0]->objectID(), "W3");
}

} // namespace
