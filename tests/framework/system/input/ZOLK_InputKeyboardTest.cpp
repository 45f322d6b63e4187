/*
 * Checks how stage key events become the keyboard's sorted list of held keys and how they are
 * passed on to subscribers. An event goes to the subscribers first and changes the held list
 * afterwards, which the listener makes visible by asking for the key's state inside each callback.
 * Delivery walks the live subscriber list, so changes made in a callback affect the event under
 * way. The last test stands apart and compares the key constants with their expected numbers.
 */
#include "framework/FrameworkTestSupport.hpp"

#include "framework/system/input/ZOLK_InputKeyboard.hpp"
#include "framework/system/input/ZOLK_KeyCodes.hpp"

#include "platform/display/Stage.hpp"

#include "support/Headless.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Records each event and, at that moment, whether the key was held.
class Listener : public IKeyPressed {
public:
    explicit Listener(std::string name = "k") : name_(std::move(name)) {}
    std::vector<std::string> seen;
    // Runs after the event is recorded, which lets a test change the subscriber list in the middle
    // of a delivery.
    std::function<void()> onDown;
    void onKeyDown(int code) override {
        seen.push_back(name_ + ".down " + std::to_string(code) + (held(code) ? " held" : ""));
        if (onDown) onDown();
    }
    void onKeyUp(int code) override {
        seen.push_back(name_ + ".up " + std::to_string(code) + (held(code) ? " held" : ""));
    }

private:
    // Asks the singleton at the moment of the callback, so the " held" suffix shows the state
    // before the event takes effect.
    static bool held(int code) { return ZOLK_InputKeyboard::getInstance()->isKeyDown(static_cast<unsigned>(code)); }
    std::string name_;
};

class KeyboardTest : public testsupport::HeadlessTest {
protected:
    // The keyboard member is initialised during construction, so it is already set when this runs.
    void SetUp() override { keyboard->init(rt->stagePtr()); }
    std::shared_ptr<ZOLK_InputKeyboard> keyboard = ZOLK_InputKeyboard::getInstance();
};

TEST_F(KeyboardTest, HeldKeysStayAscendingWithoutDuplicates) {
    auto k = std::make_shared<Listener>();
    keyboard->suscribe(k);
    stage().keyDown(65);
    stage().keyDown(16);
    // Pressed as 65, then 16, but listed in ascending order.
    EXPECT_THAT(keyboard->getPressedKeys(), ElementsAre(16u, 65u));
    // The repeat is still delivered, now marked as held, but adds no second 65 to the list.
    stage().keyDown(65); // the platform repeats a held key
    EXPECT_THAT(keyboard->getPressedKeys(), ElementsAre(16u, 65u));
    stage().keyDown(40);
    stage().keyDown(8);
    EXPECT_THAT(keyboard->getPressedKeys(), ElementsAre(8u, 16u, 40u, 65u));
    stage().keyUp(65);
    // Releasing a key that was not down leaves the list alone, though subscribers do hear of it.
    stage().keyUp(99); // never held
    EXPECT_THAT(keyboard->getPressedKeys(), ElementsAre(8u, 16u, 40u));
    // Subscribers hear first: inside onKeyDown the new key is not held yet, inside onKeyUp it still is.
    EXPECT_THAT(k->seen, ElementsAre("k.down 65", "k.down 16", "k.down 65 held", "k.down 40", "k.down 8",
                                     "k.up 65 held", "k.up 99"));
    keyboard->clearKeys();
    EXPECT_THAT(keyboard->getPressedKeys(), IsEmpty());
    EXPECT_EQ(k->seen.size(), 7u) << "clearing tells nobody";
}

TEST_F(KeyboardTest, CombinationsNeedEveryKeyInAnyOrder) {
    const std::vector<unsigned> console = {ZOLK_KeyCodes::KEY_CRTL, ZOLK_KeyCodes::KEY_SHIFT, ZOLK_KeyCodes::KEY_C};
    // A combination without keys counts as held even when nothing is pressed.
    EXPECT_TRUE(keyboard->isComboDown({}));
    stage().keyDown(67);
    stage().keyDown(17);
    // 67 and 17 are down, 16 is still missing.
    EXPECT_FALSE(keyboard->isComboDown(console));
    stage().keyDown(16);
    stage().keyDown(90);
    EXPECT_TRUE(keyboard->isComboDown(console)) << "other keys may be down too";
    // Takes each key away in turn: any one missing breaks the combination, and pressing it again
    // completes it, whatever the order.
    for (unsigned released : console) {
        stage().keyUp(static_cast<int>(released));
        EXPECT_FALSE(keyboard->isComboDown(console));
        stage().keyDown(static_cast<int>(released));
        EXPECT_TRUE(keyboard->isComboDown(console));
    }
}

TEST_F(KeyboardTest, SubscribersAreTheLiveListInOrder) {
    auto a = std::make_shared<Listener>("a");
    auto b = std::make_shared<Listener>("b");
    auto c = std::make_shared<Listener>("c");
    keyboard->suscribe(a);
    keyboard->suscribe(a); // once only
    // A null subscriber is ignored, so the list is a, b at the first key.
    keyboard->suscribe(nullptr);
    keyboard->suscribe(b);
    // a, during a delivery, adds c: c hears that same delivery.
    a->onDown = [&] { keyboard->suscribe(c); };
    stage().keyDown(32);
    EXPECT_THAT(a->seen, ElementsAre("a.down 32"));
    EXPECT_THAT(b->seen, ElementsAre("b.down 32"));
    EXPECT_THAT(c->seen, ElementsAre("c.down 32"));

    // a removes itself during a delivery: the list shifts, so the one right behind it is skipped.
    a->onDown = [&] { keyboard->unsuscribe(a); };
    // The list is a, b, c. When a at index 0 leaves, b slides to index 0 while delivery moves on
    // to index 1, which is now c.
    stage().keyDown(37);
    EXPECT_THAT(b->seen, ElementsAre("b.down 32"));
    EXPECT_THAT(c->seen, ElementsAre("c.down 32", "c.down 37"));
    stage().keyUp(37);
    // Two events, the downs of 32 and 37; the release no longer reaches a.
    EXPECT_EQ(a->seen.size(), 2u);
    // The key was recorded as held although b missed its press.
    EXPECT_THAT(b->seen, ElementsAre("b.down 32", "b.up 37 held"));
}

TEST_F(KeyboardTest, KeysArriveAtOnceAlsoWhileTheLoopIsPaused) {
    auto loop = ZOLK_Create<fwtest::TestLoop>();
    auto k = std::make_shared<Listener>();
    keyboard->suscribe(k);
    loop->pause();
    // No driver step follows, so the listener can only have been called from within keyDown
    // itself.
    stage().keyDown(39);
    EXPECT_THAT(k->seen, ElementsAre("k.down 39")) << "no frame needed, and never paused";
    EXPECT_TRUE(keyboard->isKeyDown(39));
}

TEST_F(KeyboardTest, OnlyTheFirstInitCounts) {
    auto other = std::make_shared<platform::Stage>(100, 100);
    // The second stage is ignored: its keys go nowhere, and the first stage stays connected.
    keyboard->init(other);
    other->keyDown(65);
    EXPECT_FALSE(keyboard->isKeyDown(65));
    stage().keyDown(65);
    EXPECT_TRUE(keyboard->isKeyDown(65));
}

TEST(KeyCodes, ValuesAreTheRuntimesKeyCodes) {
    using K = ZOLK_KeyCodes;
    // Each pair is the constant and the number it must have. Letters and top-row digits equal
    // their ASCII codes, such as 81 for Q and 48 for 0, while the keypad digits run from 96 to
    // 105.
    const std::vector<std::pair<unsigned, unsigned>> table = {
        {K::KEY_Q, 81}, {K::KEY_W, 87}, {K::KEY_E, 69}, {K::KEY_R, 82}, {K::KEY_T, 84}, {K::KEY_Y, 89},
        {K::KEY_U, 85}, {K::KEY_I, 73}, {K::KEY_O, 79}, {K::KEY_P, 80}, {K::KEY_A, 65}, {K::KEY_S, 83},
        {K::KEY_D, 68}, {K::KEY_F, 70}, {K::KEY_G, 71}, {K::KEY_H, 72}, {K::KEY_J, 74}, {K::KEY_K, 75},
        {K::KEY_L, 76}, {K::KEY_Ñ, 192}, {K::KEY_Z, 90}, {K::KEY_X, 88}, {K::KEY_C, 67}, {K::KEY_V, 86},
        {K::KEY_B, 66}, {K::KEY_N, 78}, {K::KEY_M, 77}, {K::KEY_COMMA, 188}, {K::KEY_DOT, 190},
        {K::KEY_DASH, 189}, {K::KEY_SHIFT, 16}, {K::KEY_CRTL, 17}, {K::KEY_ALTGR, 18}, {K::KEY_CAPSLOCK, 20},
        {K::KEY_MINOR_MAJOR, 226}, {K::KEY_LEFT, 37}, {K::KEY_UP, 38}, {K::KEY_RIGHT, 39}, {K::KEY_DOWN, 40},
        {K::KEY_0, 48}, {K::KEY_1, 49}, {K::KEY_2, 50}, {K::KEY_3, 51}, {K::KEY_4, 52}, {K::KEY_5, 53},
        {K::KEY_6, 54}, {K::KEY_7, 55}, {K::KEY_8, 56}, {K::KEY_9, 57}, {K::KEY_PGUP, 33}, {K::KEY_PGDOWN, 34},
        {K::KEY_END, 35}, {K::KEY_HOME, 36}, {K::KEY_INSERT, 45}, {K::KEY_DELETE, 46}, {K::KEY_NUMLOCK, 144},
        {K::KEY_TAB, 9}, {K::KEY_BACKSPACE, 8}, {K::KEY_SPACE, 32}, {K::KEY_ENTER, 13}, {K::KEY_PLUS, 107},
        {K::KEY_MINUS, 109}, {K::KEY_ASTERISK, 106}, {K::KEY_BAR, 111}, {K::KEY_KEYPAD0, 96},
        {K::KEY_KEYPAD1, 97}, {K::KEY_KEYPAD2, 98}, {K::KEY_KEYPAD3, 99}, {K::KEY_KEYPAD4, 100},
        {K::KEY_KEYPAD5, 101}, {K::KEY_KEYPAD6, 102}, {K::KEY_KEYPAD7, 103}, {K::KEY_KEYPAD8, 104},
        {K::KEY_KEYPAD9, 105}, {K::KEY_KEYPADDOT, 110},
    };
    // Pins the length of the table, so a row dropped by accident is noticed.
    ASSERT_EQ(table.size(), 75u);
    // A mismatch does not stop the loop. The reported entry counts from 0, so entry 19 is KEY_Ñ.
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].first, table[i].second) << "entry " << i;
}

} // namespace
