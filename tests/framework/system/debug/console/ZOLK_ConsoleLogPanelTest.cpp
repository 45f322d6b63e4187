/*
 * Drives the console's log list through its buttons and compares the visible rows with the store
 * behind it. An entry goes from addLog() into the store; on a refresh the list takes over the
 * entries whose type is checked and shows up to six of them. Pause stops the taking in, so list
 * and store can differ until the first refresh after Play. LogPanelTest empties the store but not
 * the running number, so expected row texts are built from stored entries. The scroll arithmetic
 * is tested apart, without a runtime.
 */
#include "ConsoleTestSupport.hpp"

#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleScrollList.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "framework/system/input/ZOLK_KeyCodes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class LogPanelTest : public consoletest::ConsoleFixture<> {
protected:
    // Building the runtime may log entries of its own, so the store is emptied first and positions
    // in it count from 0 in each test. The window must be shown for presses to reach it.
    LogPanelTest() {
        ZOLK_Console::getInstance()->clearLog();
        console->show();
    }
    std::shared_ptr<ZOLK_ConsoleElement_Log> log() { return shell()->elements()->logPanel(); }
    // The type filter's box of a type.
    platform::DisplayObjectPtr box(const std::string& type) {
        const auto& types = ZOLK_Console::messagesTypes();
        // Boxes are numbered in the order of the registered types, so the position found here is
        // the number in the box's name. A type that is not registered gives null.
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i]->id() == type) return part("mcWindowElements/mcTypes/mcType_" + std::to_string(i));
        return nullptr;
    }
    // The row texts of the stored entries at these positions.
    std::vector<std::string> stored(std::initializer_list<int> positions) {
        std::vector<std::string> texts;
        for (int p : positions) {
            // Reads the store at the time of the call, so the positions must exist then. An entry
            // numbered 7 gives "7. T::op :: m3".
            const auto& entry = ZOLK_Console::messages()[std::size_t(p)];
            texts.push_back(std::to_string(entry.msgCount()) + ". " + entry.origin() + " :: " + entry.message());
        }
        return texts;
    }
};

TEST(ConsoleScrollList, IndexThumbAndDragFollowTheItems) {
    struct Case {
        int index, items, slots;
        int clamped;
        double thumb; // track 10 .. 110
    };
    // The highest index is items minus slots, or 0 when all items fit. With 10 items and 6 slots
    // it is 4, so index 2 puts the thumb at 10 + 100 * 2 / 4 = 60. The last three cases have no
    // more items than slots, where that division would have 0 or less below the line; the thumb
    // stays on top.
    for (const auto& c : {Case{-3, 10, 6, 0, 10}, Case{2, 10, 6, 2, 60}, Case{9, 10, 6, 4, 110}, Case{4, 10, 6, 4, 110},
                          Case{3, 6, 6, 0, 10}, Case{1, 2, 6, 0, 10}, Case{0, 0, 6, 0, 10}}) {
        SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.items));
        EXPECT_EQ(ZOLK_ConsoleScrollList::clampIndex(c.index, c.items, c.slots), c.clamped);
        // The unclamped index is passed on purpose: thumbY() must limit it itself, or index 9
        // would put the thumb at 235, far below the track.
        EXPECT_DOUBLE_EQ(ZOLK_ConsoleScrollList::thumbY(c.index, c.items, c.slots, 10, 100), c.thumb);
    }
    // (10 - 6) * (y - 10) / 100, halves up.
    EXPECT_EQ(ZOLK_ConsoleScrollList::indexAtThumb(10, 10, 6, 10, 100), 0);
    // 4 * 12.5 / 100 is 0.5, the exact border between the first two indexes.
    EXPECT_EQ(ZOLK_ConsoleScrollList::indexAtThumb(22.5, 10, 6, 10, 100), 1) << "0.5 rounds up";
    EXPECT_EQ(ZOLK_ConsoleScrollList::indexAtThumb(110, 10, 6, 10, 100), 4);
    // With fewer items than slots the result goes below zero: (4 - 6) * 50 / 100 = -1. A caller
    // has to clamp it before using it as a position.
    EXPECT_EQ(ZOLK_ConsoleScrollList::indexAtThumb(60, 4, 6, 10, 100), -1) << "clamped by the show";
}

TEST_F(LogPanelTest, RowsShowTheNewestSixAndScrollWithTheStepsAndTheThumb) {
    // Ten entries over six rows leave four steps of scrolling. New entries pull the list to its
    // end, so it starts at index 4.
    for (int i = 0; i < 10; ++i) console->addLog("T::op", "m" + std::to_string(i));
    ASSERT_EQ(ZOLK_Console::messages().size(), 10u);
    auto numbers = [&](std::initializer_list<int> positions) { return stored(positions); };
    EXPECT_THAT(rows(), ElementsAreArray(numbers({4, 5, 6, 7, 8, 9})));
    auto thumb = part("mcWindowElements/mcLogTab/mcLogBarButton");
    EXPECT_DOUBLE_EQ(thumb->y(), 51.6 + 161.1) << "at the bottom";

    pressPart("mcWindowElements/mcLogTab/mcLogBarButtonUp");
    pressPart("mcWindowElements/mcLogTab/mcLogBarButtonUp");
    EXPECT_THAT(rows(), ElementsAreArray(numbers({2, 3, 4, 5, 6, 7})));
    // Two steps up from index 4 give index 2 of 4, half of the track.
    EXPECT_DOUBLE_EQ(thumb->y(), 51.6 + 161.1 / 2);
    // Two of the five presses bring the list back to index 4; the other three must change nothing.
    for (int i = 0; i < 5; ++i) pressPart("mcWindowElements/mcLogTab/mcLogBarButtonDown");
    EXPECT_THAT(rows(), ElementsAreArray(numbers({4, 5, 6, 7, 8, 9}))) << "stops at the end";

    // Dragging the thumb to the top shows from the first entry.
    auto r = thumb->getBounds(&stage());
    // The pointer takes the thumb 2 below its upper edge and moves up by 202, more than the 161.1
    // of the track. The thumb must therefore stop at the track's top and not follow the pointer.
    driver.press(r.x + r.width / 2, r.y + 2);
    driver.move(r.x + r.width / 2, r.y - 200);
    // A frame runs while the button is still down, so the move counts as part of the drag before
    // the release ends it.
    driver.step(1);
    driver.release(r.x + r.width / 2, r.y - 200);
    driver.step(1);
    EXPECT_DOUBLE_EQ(thumb->y(), 51.6);
    EXPECT_THAT(rows(), ElementsAreArray(numbers({0, 1, 2, 3, 4, 5})));
}

TEST_F(LogPanelTest, FewEntriesLeaveTheThumbOnTopAndRowsAreColouredByType) {
    EXPECT_DOUBLE_EQ(part("mcWindowElements/mcLogTab/mcLogBarButton")->y(), 51.6)
        << "on its track's top from the start, though the art has it below the track";
    console->addLog("T::op", "plain");
    console->addLog("T::op", "bad", ZOLK_ConsoleMessageTypes::WARNING);
    console->addLog("T::op", "unlisted", "Nobody's type");
    ASSERT_EQ(rows().size(), 2u) << "a type nobody registered is never listed";
    // With two entries in six rows there is nothing to scroll, so a step down must leave both the
    // rows and the thumb alone.
    pressPart("mcWindowElements/mcLogTab/mcLogBarButtonDown");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_DOUBLE_EQ(part("mcWindowElements/mcLogTab/mcLogBarButton")->y(), 51.6);
    // Reads the colour from the row's own text field, so it checks what is drawn and not what the
    // type declares.
    auto colour = [&](int row) {
        return std::static_pointer_cast<platform::TextField>(
                   part("mcWindowElements/mcLogTab/mcTextMsg_" + std::to_string(row) + "/tfText"))
            ->getTextFormat()
            .color;
    };
    EXPECT_EQ(colour(0), ZOLK_ConsoleMessageTypes::LOG_COLOR);
    EXPECT_EQ(colour(1), ZOLK_ConsoleMessageTypes::WARNING_COLOR);
    EXPECT_FALSE(part("mcWindowElements/mcLogTab/mcTextMsg_2")->visible());
}

TEST_F(LogPanelTest, EachTypeIsFilteredByItsCheckBox) {
    const std::vector<std::string> types{"Log", "Error", "Net Input", "Net Output", "Framework Error", "Warning"};
    console->debugEnabled(false); // the errors below would bring the window to the front each time
    // Message and type are the same text, so the messages shown can be compared directly with the
    // list of types.
    for (const auto& type : types) console->addLog("T::op", type, type);
    auto messagesShown = [&] {
        std::vector<std::string> shown;
        for (const auto& entry : log()->shown()) shown.push_back(entry.message());
        return shown;
    };
    ASSERT_THAT(messagesShown(), ElementsAreArray(types));
    for (const auto& type : types) {
        SCOPED_TRACE(type);
        auto checkBox = box(type);
        ASSERT_TRUE(checkBox);
        EXPECT_EQ(consoletest::textAt(checkBox, "tfText"), type);
        pressOn(checkBox);
        auto rest = types;
        std::erase(rest, type);
        EXPECT_THAT(messagesShown(), ElementsAreArray(rest)) << "its rows leave at once";
        EXPECT_FALSE(shell()->elements()->typePanel()->getCheckBoxs().at(type));
        // The matcher compares order too: the entry has to return to its old place among the
        // others, not to the end.
        pressOn(checkBox);
        EXPECT_THAT(messagesShown(), ElementsAreArray(types)) << "and come back";
    }
}

TEST_F(LogPanelTest, APausedListTakesInNothingNewAndOnlyLosesFilteredRows) {
    console->addLog("T::op", "before");
    console->addLog("T::op", "warned", ZOLK_ConsoleMessageTypes::WARNING);
    pressPart("mcWindowElements/mcButtonLogPause");
    // A copy of the texts, to compare with after the store has changed underneath.
    const auto frozen = rows();
    ASSERT_EQ(frozen.size(), 2u);
    console->addLog("T::op", "while paused");
    EXPECT_EQ(rows(), frozen) << "new entries do not appear";
    console->clearLog();
    // The paused list holds entries of its own. Otherwise the filter below could not leave the
    // first row standing while the store is empty.
    EXPECT_EQ(rows(), frozen) << "clearing does not empty a paused list";
    EXPECT_TRUE(ZOLK_Console::messages().empty());

    pressOn(box("Warning"));
    EXPECT_EQ(rows(), std::vector<std::string>{frozen[0]}) << "switching a type off still removes its rows";
    pressOn(box("Warning"));
    // Removing works on the list's own entries, but bringing back needs the store, which a paused
    // list does not read.
    EXPECT_EQ(rows(), std::vector<std::string>{frozen[0]}) << "switched on again, they wait for Play";

    pressPart("mcWindowElements/mcButtonLogPlay");
    EXPECT_EQ(rows(), std::vector<std::string>{frozen[0]}) << "Play alone refreshes nothing";
    // This triggers the refresh. The store was cleared during the pause, so "before" and "while
    // paused" are both gone and one entry is left.
    console->addLog("T::op", "after");
    ASSERT_EQ(rows().size(), 1u) << "the next refresh takes the store as it now is";
    EXPECT_THAT(rows()[0], ::testing::HasSubstr(":: after"));
}

TEST_F(LogPanelTest, ClearEmptiesTheListAndNumbersGoOn) {
    console->addLog("T::op", "one");
    const int last = ZOLK_Console::messages().back().msgCount();
    pressPart("mcButtonClear");
    EXPECT_TRUE(ZOLK_Console::messages().empty());
    EXPECT_TRUE(rows().empty());
    console->addLog("T::op", "two");
    // Clearing empties the store but does not restart the numbers, so a number names one entry
    // even across a clear.
    EXPECT_THAT(rows(), ElementsAre(std::to_string(last + 1) + ". T::op :: two"));
}

TEST_F(LogPanelTest, ARowOpensItsEntryInAWindowThatAPressAgainReplaces) {
    console->addLog("Origin::op", "the <b>message</b>");
    pressPart("mcWindowElements/mcLogTab/mcTextMsg_0");
    ASSERT_EQ(log()->windows().size(), 1u);
    // Holding the first window keeps it alive after it is replaced. The later comparison of
    // pointers then cannot be misled by a new window at the same address.
    auto window = log()->windows()[0];
    EXPECT_EQ(window->messageID(), "0");
    EXPECT_TRUE(layer(ZOLK_StageLayerTypes::SYSTEM)->contains(window.get()));
    EXPECT_EQ(consoletest::textAt(window->source(), "tfText"), "Origin::op");
    EXPECT_EQ(consoletest::textAt(window->source(), "tfTextVars"), "the <b>message</b>") << "plain text";

    console->clearLog();
    EXPECT_TRUE(layer(ZOLK_StageLayerTypes::SYSTEM)->contains(window.get())) << "clearing leaves it open";
    console->addLog("Other::op", "second");
    // The window's id comes from a position, not from the entry's running number. The new entry is
    // pressed in the same row, so its window takes the place of the old one although the entries
    // differ.
    pressPart("mcWindowElements/mcLogTab/mcTextMsg_0");
    ASSERT_EQ(log()->windows().size(), 1u);
    EXPECT_NE(log()->windows()[0], window) << "replaced";
    EXPECT_FALSE(layer(ZOLK_StageLayerTypes::SYSTEM)->contains(window.get()));
    EXPECT_EQ(consoletest::textAt(log()->windows()[0]->source(), "tfText"), "Other::op");

    // This window is made without an entry and outside the panel, so showing it logs a message,
    // and the test has to destroy it itself.
    auto empty = ZOLK_Create<ZOLK_ConsoleMessageWindow>("9", consoletest::windowArt(), std::nullopt);
    empty->show();
    EXPECT_EQ(ZOLK_Console::messages().back().message(), "The msg to show is null");
    empty->destroy();
}

TEST_F(LogPanelTest, TheCommandLineSendsRegisteredMessagesAndRefusesTheRest) {
    auto messenger = ZOLK_Messenger::getInstance();
    messenger->registerKey("spawn", true);
    // Collects one parameter list for each message delivered, so its size also shows that none
    // arrived twice.
    std::vector<nlohmann::json> received;
    messenger->suscribe("spawn", ZOLK_MessageCallback([&](const nlohmann::json& p) { received.push_back(p); }));
    auto field = std::static_pointer_cast<platform::TextField>(part("mcWindowElements/mcCommandInputbox/tfText"));
    EXPECT_EQ(field->text(), "-_type help to see all the commands_-");

    pressOn(field);
    EXPECT_EQ(field->text(), "#") << "focus gives the prompt";
    // The text is typed behind the "#" already in the field. Whether the command is accepted or
    // refused, the field must be back at the bare prompt afterwards.
    auto enter = [&](const std::string& typed) {
        driver.type(typed);
        driver.key(int(ZOLK_KeyCodes::KEY_ENTER));
        driver.step(1);
        EXPECT_EQ(field->text(), "#") << typed;
    };
    enter("spawn:a,b");
    enter("spawn");
    enter("spawn:");
    ASSERT_EQ(received.size(), 3u);
    // Without a colon the list is empty. With a colon and nothing after it there is one parameter,
    // an empty text.
    EXPECT_EQ(received[0], nlohmann::json::array({"a", "b"}));
    EXPECT_EQ(received[1], nlohmann::json::array());
    EXPECT_EQ(received[2], nlohmann::json::array({""}));

    // A reference to the store itself, so back() is the newest entry after each command.
    const auto& store = ZOLK_Console::messages();
    enter(" spawn");
    EXPECT_EQ(store.back().message(), "The key is not registered") << "blanks belong to the key";
    enter("<b>nope</b>");
    EXPECT_EQ(store.back().message(), "The key is not registered");
    // Takes the prompt away, so "help" arrives without its "#" and is refused for its form, before
    // any key is looked up.
    field->setText("");
    driver.type("help");
    driver.key(int(ZOLK_KeyCodes::KEY_ENTER));
    EXPECT_EQ(store.back().origin(), "ZOLK_ConsoleElementsController::executeCommand");
    EXPECT_EQ(store.back().message(),
              "The command is incorrect, the format must be '#key' or '#key:param_1,param_2,...,param_n'");
    EXPECT_EQ(store.back().typeMessage(), "Framework Error");
    EXPECT_EQ(field->text(), "#");

    enter("help");
    EXPECT_EQ(store.back().origin(), "ZOLK_Messenger::Command");
    EXPECT_EQ(store.back().message(), "spawn") << "the commands close the list";

    // Typed text stays literal in the field.
    driver.type("<i>x</i>&amp;");
    EXPECT_EQ(field->text(), "#<i>x</i>&amp;");
    stage().setFocus(nullptr);
    EXPECT_EQ(field->text(), "-_type help to see all the commands_-") << "idle again";
}

} // namespace

namespace {

// A row whose frame script logs when the row's button first shows its look: an entry arrives
// while the list is building its rows.
struct ArtWithLoggingRow : consoletest::StandInArt {
    ArtWithLoggingRow()
        : StandInArt([](const platform::ClipPtr& art) {
              auto row = std::static_pointer_cast<platform::Clip>(
                  consoletest::at(art, "mcWindowElements/mcLogTab/mcTextMsg_0"));
              // The script may be copied, and the copies have to share one flag, so it lives
              // behind a shared pointer. std::exchange gives the old value: false on the first
              // run, which logs, and true later, which returns. Without it each refresh caused by
              // the entry could log another.
              auto logged = std::make_shared<bool>(false);
              row->addFrameScript(1, [logged](platform::Clip&) {
                  if (std::exchange(*logged, true)) return;
                  ZOLK_Console::log("Row::frameScript", "logged while the rows are built");
              });
          }) {}
};
using LogPanelReentryTest = consoletest::ConsoleFixture<ArtWithLoggingRow>;

// The store is not cleared in this fixture, so older entries may stand above and the last two rows
// alone are checked. The nested entry must follow the one whose refresh caused it, and appear
// without a further call from the test.
TEST_F(LogPanelReentryTest, AnEntryLoggedWhileRowsAreBuiltIsTakenInAfterThem) {
    console->addLog("T::op", "first");
    const auto shown = rows();
    ASSERT_FALSE(shown.empty());
    EXPECT_THAT(shown.back(), ::testing::HasSubstr("Row::frameScript :: logged while the rows are built"));
    EXPECT_THAT(shown[shown.size() - 2], ::testing::HasSubstr("T::op :: first"));
}

} // namespace
