/*
 * Sends keys, text and taps through the headless driver and records who receives them. Keys reach
 * the focused object and then bubble to the stage, while text goes to the focus alone. The device
 * keys and the change between active and inactive are watched on the application object, where
 * cancelling Back decides whether the run goes on.
 */
#include "platform/app/App.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// An object that takes keyboard focus, like an editable field.
class Focusable : public Sprite {
public:
    bool acceptsFocus() const override { return true; }
    void handleKeyDown(KeyboardEvent& e) override { keys.push_back(e.keyCode); }
    void handleTextInput(const std::string& t) override { typed += t; }
    std::vector<int> keys;
    std::string typed;
};
} // namespace

class Keys : public testsupport::HeadlessTest {};

TEST_F(Keys, KeyEventsGoToTheFocusThenBubble) {
    std::vector<int> seenByStage;
    rt->stagePtr()->addEventListener(EventType::KEY_DOWN, [&](Event& e) {
        seenByStage.push_back(static_cast<KeyboardEvent&>(e).keyCode);
    });
    // Nothing has focus yet, so these two keys go straight to the stage.
    driver.key(Keyboard::LEFT);
    driver.key('A');

    auto field = std::make_shared<Focusable>();
    field->graphics().beginFill(0);
    field->graphics().drawRect(0, 0, 50, 20);
    stage().addChild(field);
    int focusIn = 0, focusOut = 0;
    field->addEventListener(EventType::FOCUS_IN, [&](Event&) { ++focusIn; });
    field->addEventListener(EventType::FOCUS_OUT, [&](Event&) { ++focusOut; });
    driver.tap(10, 10);
    EXPECT_EQ(stage().focus(), field);
    driver.key(Keyboard::ENTER);
    driver.type("Hi");
    EXPECT_EQ(field->keys, std::vector<int>{13});
    EXPECT_EQ(field->typed, "Hi");
    // This tap lands outside the 50x20 field and so takes the focus away, which is why the text
    // typed next is lost.
    driver.tap(300, 300);
    EXPECT_EQ(stage().focus(), nullptr);
    EXPECT_EQ(focusIn, 1);
    EXPECT_EQ(focusOut, 1);
    driver.type("lost");
    EXPECT_EQ(field->typed, "Hi");
    // 37 and 65 came without a focus, and 13 bubbled up from the field. The typed text adds no key
    // events here.
    EXPECT_EQ(seenByStage, (std::vector<int>{37, 65, 13}));
}

TEST_F(Keys, BackIsCancellableAndEscapeIsBack) {
    std::vector<int> deviceKeys;
    bool cancel = true;
    rt->application().addEventListener(EventType::KEY_DOWN, [&](Event& e) {
        deviceKeys.push_back(static_cast<KeyboardEvent&>(e).keyCode);
        if (cancel) e.preventDefault();
    });
    // Escape arrives as BACK, and because the listener cancels it the run continues.
    driver.key(Keyboard::ESCAPE);
    driver.key(Keyboard::MENU);
    EXPECT_EQ(deviceKeys, (std::vector<int>{Keyboard::BACK, Keyboard::MENU}));
    EXPECT_FALSE(rt->quitRequested());
    cancel = false;
    driver.key(Keyboard::ESCAPE);
    EXPECT_TRUE(rt->quitRequested()) << "an uncancelled Back ends the run";
}

TEST_F(Keys, ActivateAndDeactivateReachTheApplication) {
    std::vector<std::string> seen;
    rt->application().addEventListener(EventType::DEACTIVATE, [&](Event& e) { seen.push_back(e.type()); });
    rt->application().addEventListener(EventType::ACTIVATE, [&](Event& e) { seen.push_back(e.type()); });
    rt->setActive(false);
    // Repeating the current state is no change, so it sends no second event.
    rt->setActive(false);
    rt->setActive(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}
