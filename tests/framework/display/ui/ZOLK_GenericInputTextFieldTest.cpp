/*
 * Drives an input field wrapper through simulated taps, typing and key presses and checks what its
 * owner hears. The fixture puts a real field on the stage and collects the wrapper's reports as
 * "type:id" lines in one shared list, so a test compares both content and order. Focus has to come
 * first, since a key press reaches the wrapper only while its field holds the focus. The later
 * tests cover wrappers that are destroyed, incomplete or off the stage, which must stay silent.
 */
#include "UiTestSupport.hpp"

#include "framework/display/ui/ZOLK_GenericInputTextField.hpp"
#include "framework/system/input/ZOLK_KeyCodes.hpp"

#include <gtest/gtest.h>

// A name-entry form: an input field at (100, 100) inside a clip on the interface layer.
class InputFieldTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        form = std::make_shared<platform::Clip>();
        tf = uitest::field("tfName", "", 300, 40);
        tf->setType(platform::TextFieldType::INPUT);
        tf->setPosition(100, 100);
        form->addChild(tf);
        place(form);
    }
    ZOLK_InputTextFieldCallback recorder() {
        return [this](const std::string& type, const std::shared_ptr<ZOLK_GenericInputTextField>& f) {
            reports.push_back(type + ":" + (f ? f->id() : "?"));
        };
    }
    platform::ClipPtr form;
    platform::TextFieldPtr tf;
    std::vector<std::string> reports;
};

TEST_F(InputFieldTest, EnterKeyAndFocusChangesReachTheOwner) {
    auto input = ZOLK_Create<ZOLK_GenericInputTextField>("username", tf, recorder());
    input->maxChars(15);
    EXPECT_EQ(input->maxChars(), 15);

    driver.key(ZOLK_KeyCodes::KEY_ENTER); // no focus yet
    EXPECT_TRUE(reports.empty());

    // The field covers x 100 to 400 and y 100 to 140, so this tap lands in it and gives it the
    // focus.
    driver.tap(150, 120);
    driver.type("abc");
    // A key other than Enter must leave no report, which the exact list below would show.
    driver.key(ZOLK_KeyCodes::KEY_A);
    driver.key(ZOLK_KeyCodes::KEY_ENTER);
    EXPECT_EQ(input->text(), "abc");
    driver.tap(500, 600); // elsewhere: the field loses the focus
    EXPECT_EQ(reports, (std::vector<std::string>{"focusIn:username", "enterKey:username", "focusOut:username"}));

    // setFocus gives it the focus again.
    input->setFocus();
    EXPECT_EQ(rt->stage().focus(), tf);
    EXPECT_EQ(reports.back(), "focusIn:username");
    input->destroy();
}

TEST_F(InputFieldTest, TheLimitStopsTyping) {
    auto input = ZOLK_Create<ZOLK_GenericInputTextField>("username", tf, recorder());
    input->maxChars(15);
    input->setFocus();
    // Twenty letters go in against a limit of 15, so A to O stay and P to T are dropped.
    driver.type("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(input->text(), "ABCDEFGHIJKLMNO");
    input->text("set by code");
    EXPECT_EQ(tf->text(), "set by code");
    input->destroy();
}

TEST_F(InputFieldTest, AfterDestroyNothingIsReported) {
    auto input = ZOLK_Create<ZOLK_GenericInputTextField>("username", tf, recorder());
    input->destroy();
    driver.tap(150, 120);
    driver.key(ZOLK_KeyCodes::KEY_ENTER);
    driver.tap(500, 600);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(tf->hasEventListener(platform::EventType::KEY_DOWN));
    EXPECT_EQ(input->maxChars(), -1);
}

TEST_F(InputFieldTest, AFieldThatAlreadyHearsKeysNeverReportsEnterThroughTheWrapper) {
    int ownKeys = 0;
    // This listener has to be on the field before the wrapper is made, because the wrapper then
    // leaves Enter alone. Focus changes are still reported.
    tf->addEventListener(platform::EventType::KEY_DOWN, [&](platform::Event&) { ++ownKeys; });
    auto input = ZOLK_Create<ZOLK_GenericInputTextField>("cmd", tf, recorder());
    input->setFocus();
    driver.key(ZOLK_KeyCodes::KEY_ENTER);
    EXPECT_EQ(ownKeys, 1);
    EXPECT_EQ(reports, (std::vector<std::string>{"focusIn:cmd"}));
    input->destroy();
}

TEST_F(InputFieldTest, MissingFieldOrCallbackLeavesAnInertWrapper) {
    const std::string origin = "ZOLK_GenericInputTextField::ZOLK_GenericInputTextField;";
    auto noField = ZOLK_Create<ZOLK_GenericInputTextField>("a", nullptr, nullptr);
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{origin + "TextField is null;Framework Error"}));
    debug.clear();
    auto noCallback = ZOLK_Create<ZOLK_GenericInputTextField>("b", tf, nullptr);
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{origin + "Callback is null;Framework Error"}));
    // Setters on an inert wrapper must not reach the field: the "x" written here would show up in
    // tf at the end of the test.
    for (const auto& inert : {noField, noCallback}) {
        EXPECT_EQ(inert->maxChars(), -1);
        EXPECT_EQ(inert->id(), "");
        EXPECT_EQ(inert->text(), "");
        inert->setFocus();
        inert->text("x");
        inert->destroy();
    }
    EXPECT_FALSE(tf->hasEventListener(platform::EventType::FOCUS_IN));
    EXPECT_FALSE(rt->stage().focus());
    EXPECT_EQ(tf->text(), "");
}

TEST_F(InputFieldTest, SetFocusNeedsTheFieldOnTheStage) {
    // This field is never added to a parent, so it has no path to the stage and cannot take the
    // focus.
    auto loose = uitest::field("loose", "");
    loose->setType(platform::TextFieldType::INPUT);
    auto input = ZOLK_Create<ZOLK_GenericInputTextField>("loose", loose, recorder());
    input->setFocus();
    EXPECT_FALSE(rt->stage().focus());
    EXPECT_TRUE(reports.empty());
    input->destroy();
}
