/*
 * Builds small console art in code and wraps the running console in fixtures, so that tests can
 * press its parts and read its texts by name. The order matters: art goes into the library first,
 * the shell is installed next, and the runtime with its frame loop comes last, because the loop
 * makes the console, which takes its shell and art then. ConsoleFixture gets this order from its
 * base classes. PhoneConsole registers no art of its own and adds log entries and pictures. Both
 * find parts by a path of names and press them through the driver at stage coordinates.
 */
#pragma once
#include "framework/display/sprite/SpriteTestSupport.hpp"
#include "framework/display/ui/UiTestSupport.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleArt.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleShell.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/display/Library.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace consoletest {

using platform::ClipPtr;

inline const std::vector<std::string> BUTTON_LOOKS{"mouse_normal", "mouse_over", "mouse_down"};

// A small button clip with its looks and, when asked, a label field "tfText".
inline ClipPtr button(const std::string& name, double x, double y, double w = 40, double h = 16, bool label = false) {
    auto clip = uitest::buttonClip(name, {"mouse_normal", "mouse_over", "mouse_down"}, x, y, w, h);
    if (label) clip->addChild(uitest::field("tfText", "", w, h));
    return clip;
}

inline ClipPtr clipAt(const std::string& name, double x, double y) {
    auto clip = std::make_shared<platform::Clip>();
    clip->setName(name);
    clip->setPosition(x, y);
    return clip;
}

// Thumb and steps of a scroll bar, the thumb on its track's top or `thumbOff` below it (off the
// track: where the panel must take it from).
inline void scrollBar(const ClipPtr& into, const std::string& prefix, double x, double top, double length,
                      double thumbOff = 0) {
    // For the log's bar the track runs from 51.6 to 51.6 + 161.1 = 212.7. Up then stands at 37.6
    // and Down at 226.7, both clear of the 10 high thumb at either end of the track.
    into->addChild(button(prefix, x, top + thumbOff, 10, 10));
    into->addChild(button(prefix + "Up", x, top - 14, 10, 10));
    into->addChild(button(prefix + "Down", x, top + length + 14, 10, 10));
}

// The smallest art with every part the console looks for; the three symbols as the library holds them.
inline ClipPtr consoleArt() {
    auto art = clipAt("", 0, 0);
    art->addChild(testsupport::filledRect(520, 330, 0x202040));
    auto bar = clipAt("mcWindowBar", 0, 0);
    bar->addChild(uitest::field("tfText", "Stand-in console", 200, 20));
    art->addChild(bar);
    art->addChild(button("mcColapse", 420, 2));
    art->addChild(button("btnClose", 470, 2));
    art->addChild(button("mcGameLoopPlay", 0, 27.6));
    art->addChild(button("mcGameLoopPause", 50, 27.6));
    art->addChild(button("mcGameLoopNextStep", 100, 27.6));
    art->addChild(button("mcButtonClear", 150, 27.6));

    auto area = clipAt("mcWindowElements", 0, 50);
    auto types = clipAt("mcTypes", 0, 0);
    for (int i = 0; i < 15; ++i) {
        // The number in the name is the position of a type in the console's list of types, which
        // is how the tests find a type's box. The two extra looks are for the checked state.
        auto box = uitest::buttonClip("mcType_" + std::to_string(i),
                                      {"mouse_normal", "mouse_over", "mouse_down", "mouse_checked", "mouse_checked_over"},
                                      0, 2 + i * 16.6, 90, 14);
        box->addChild(uitest::field("tfText", "", 90, 14));
        types->addChild(box);
    }
    scrollBar(types, "mcTypeBarButton", 102.5, 17.85, 218.1);
    area->addChild(types);

    auto watch = clipAt("mcWatchTab", 120, 0);
    watch->addChild(testsupport::filledRect(400, 230, 0x101030, 0, 20));
    watch->addChild(button("mcTabButton", 60, 0));
    for (int i = 0; i < 12; ++i) {
        auto row = clipAt("mcWatchVar_" + std::to_string(i), 0, 30 + i * 16.6);
        row->addChild(uitest::field("tfText", "", 200, 14));
        row->addChild(button("mcButtonShow", 250, 0, 40, 14, true));
        row->addChild(button("mcButtonHide", 300, 0, 40, 14, true));
        watch->addChild(row);
    }
    // The offset is the track's length plus 20, so this thumb starts 20 below the track's end. A
    // panel that trusted the art's position would show it there.
    scrollBar(watch, "mcWatchBarButton", 414.5, 33.4, 180.9, 180.9 + 20);
    auto log = clipAt("mcLogTab", 120, 0);
    log->addChild(testsupport::filledRect(400, 230, 0x101030, 0, 20));
    log->addChild(button("mcTabButton", 0, 0));
    for (int i = 0; i < 6; ++i) {
        auto row = button("mcTextMsg_" + std::to_string(i), 0, 40 + i * 30, 380, 26, true);
        log->addChild(row);
    }
    scrollBar(log, "mcLogBarButton", 414.55, 51.6, 161.1, 161.1 + 20);
    // Children added later are in front, so the log tab starts in front of the watch tab. The
    // shell tests rely on this order at their start.
    area->addChild(watch);
    area->addChild(log);

    auto command = clipAt("mcCommandInputbox", 120, 252);
    auto input = uitest::field("tfText", "", 400, 20);
    // The field must be an input field, or the tests could not focus it and type a command.
    input->setType(platform::TextFieldType::INPUT);
    command->addChild(input);
    area->addChild(command);
    // Pause and Play share one place, and the console shows at most one of them at a time. A press
    // there reaches whichever is visible.
    area->addChild(button("mcButtonLogPause", 300, 0));
    area->addChild(button("mcButtonLogPlay", 300, 0));
    art->addChild(area);
    return art;
}

// Serves both kinds of window, the opened log entry and the watched object. Its y of 340 keeps it
// below the console's 330 high background, so an open window need not cover the console's buttons.
inline ClipPtr windowArt() {
    auto art = clipAt("", 0, 340);
    art->addChild(testsupport::filledRect(300, 150, 0x202040));
    art->addChild(uitest::field("tfText", "", 250, 20));
    auto values = uitest::field("tfTextVars", "", 290, 120);
    values->setY(24);
    values->setMultiline(true);
    art->addChild(values);
    art->addChild(button("btnClose", 260, 2));
    return art;
}

// Registers the stand-in art while it lives; `edit` may take parts away from the console's.
struct StandInArt {
    explicit StandInArt(std::function<void(const ClipPtr&)> edit = nullptr) {
        // The maker keeps its own copy of `edit`, because it runs when the library is asked for
        // the art, after this constructor has ended. Each call builds a fresh tree and edits that,
        // so one console's changes do not reach the next.
        platform::Library::define(ZOLK_ConsoleArt::CONSOLE, [edit] {
            auto art = consoleArt();
            if (edit) edit(art);
            return art;
        });
        platform::Library::define(ZOLK_ConsoleArt::ENTRY_WINDOW, [] { return windowArt(); });
        platform::Library::define(ZOLK_ConsoleArt::WATCH_WINDOW, [] { return windowArt(); });
    }
    // Definitions belong to the library as a whole, not to this object. Left in place they would
    // reach the next test, and one that wants no art would find some.
    ~StandInArt() {
        for (const auto& symbol : {ZOLK_ConsoleArt::CONSOLE, ZOLK_ConsoleArt::ENTRY_WINDOW, ZOLK_ConsoleArt::WATCH_WINDOW})
            platform::Library::undefine(symbol);
    }
};

// The child at a path of names ("mcWindowElements/mcLogTab/mcTextMsg_0").
inline platform::DisplayObjectPtr at(const platform::DisplayObjectPtr& root, const std::string& path) {
    // For "a/b" the first round looks up "a" and moves `from` to 2, the second looks up "b" and
    // stops. A null root, an unknown name or a step into something that is no container ends the
    // walk with null, so callers can test the result once.
    platform::DisplayObjectPtr node = root;
    std::size_t from = 0;
    while (node) {
        const auto to = path.find('/', from);
        auto* box = node->asContainer();
        node = box ? box->getChildByName(path.substr(from, to == std::string::npos ? std::string::npos : to - from))
                   : nullptr;
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return node;
}

// A field that is absent, or a part of another kind, gives "<no field>", which a comparison cannot
// mistake for an empty text.
inline std::string textAt(const platform::DisplayObjectPtr& root, const std::string& path) {
    auto field = std::dynamic_pointer_cast<platform::TextField>(at(root, path));
    return field ? field->text() : "<no field>";
}

// Installs the shell (before the frame loop makes the console), then the framework fixture.
struct ShellInstalled {
    // As a base class, and not a call in a constructor body, this can run between two other bases:
    // after the art is registered and before the runtime is built.
    ShellInstalled() { ZOLK_ConsoleShell::install(); }
};

// A headless runtime with the framework's stage and frame loop, the console with its shell over
// the art of `Art`, and the pointer input.
template <class Art = StandInArt>
class ConsoleFixture : public Art, public ShellInstalled, public spritetest::FrameworkTest {
protected:
    // The bases are complete here, so the runtime exists and its frame loop has made the console.
    // getInstance() fetches that one.
    ConsoleFixture() {
        ZOLK_InputMouse::getInstance()->init(rt->stagePtr());
        console = ZOLK_Console::getInstance();
    }

    // Null when the console's shell is of another class. art() and part() pass that on as null,
    // while shown() needs a shell.
    std::shared_ptr<ZOLK_ConsoleShell> shell() const {
        return std::dynamic_pointer_cast<ZOLK_ConsoleShell>(console->shell());
    }
    // The art the shell uses.
    ClipPtr art() const { return shell() ? shell()->art() : nullptr; }
    platform::DisplayObjectPtr part(const std::string& path) const { return at(art(), path); }
    // Open means that the window hangs on the system layer. A closed console keeps its window
    // object, just not on the layer.
    bool shown() const {
        return layer(ZOLK_StageLayerTypes::SYSTEM)->contains(shell()->window().get());
    }
    std::shared_ptr<platform::DisplayContainer> layer(int id) const {
        return ZOLK_Stage::getInstance()->getLayerById(id);
    }

    // A press and a release on the middle of a visible object, with a frame after.
    void pressOn(const platform::DisplayObjectPtr& object) {
        // A failed ASSERT leaves this helper alone, not the test that called it, so the test goes
        // on and may report more failures.
        ASSERT_TRUE(object);
        // The bounds are taken in stage coordinates because the driver presses there. An object
        // from x 420, 40 wide, is pressed at 440. What lies in front at that point gets the press,
        // so the object must not be covered.
        auto r = object->getBounds(&stage());
        driver.press(r.x + r.width / 2, r.y + r.height / 2);
        driver.release(r.x + r.width / 2, r.y + r.height / 2);
        driver.step(1);
    }
    void pressPart(const std::string& path) { pressOn(part(path)); }

    // The texts of the visible log rows, top to bottom.
    std::vector<std::string> rows() const {
        // Rows without an entry are hidden, not removed, so the visible ones alone count. Each
        // text has the form "number. origin :: message".
        std::vector<std::string> texts;
        for (int i = 0; i < 6; ++i) {
            auto row = part("mcWindowElements/mcLogTab/mcTextMsg_" + std::to_string(i));
            if (row && row->visible()) texts.push_back(textAt(row, "tfText"));
        }
        return texts;
    }

    std::shared_ptr<ZOLK_Console> console;
    // Members are built after the base classes, so this capture starts when the console already
    // exists. Lines written while it was being built are not in it.
    testsupport::CapturedDebug debug;
};

// A watched object for the pictures.
struct Sample : IWatchable {
    // Tests change this between frames. `score` follows from it, so 12 frames give 12 * 15 = 180,
    // and a name not listed below gives no value.
    int frame = 0;
    std::optional<std::string> watchValue(const std::string& property) const override {
        if (property == "frame") return std::to_string(frame);
        if (property == "state") return std::string("Playing");
        if (property == "score") return std::to_string(frame * 15);
        return std::nullopt;
    }
};

// The console, with its shell over whatever art the library holds, on a headless runtime of a phone
// size, with an entry of every type, shown.
class PhoneConsole : public ShellInstalled, public testsupport::HeadlessTest {
protected:
    PhoneConsole(int width, int height) : HeadlessTest(width, height), size(std::to_string(width) + "x" + std::to_string(height)) {
        main = std::make_shared<platform::Clip>();
        // The stage needs its root clip before the loop is created, and the loop must exist before
        // the console is fetched, as it is the loop that makes it.
        stage().addChild(main);
        ZOLK_Stage::getInstance()->initStage(main, width, height);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
        ZOLK_InputMouse::getInstance()->init(rt->stagePtr());
        console = ZOLK_Console::getInstance();
        shell = std::dynamic_pointer_cast<ZOLK_ConsoleShell>(console->shell());
        // Six entries, one for each of the six rows. The error comes last, so it stands in the
        // bottom row, the one opened for a picture.
        console->addLog("ZOLK_AbstractGameLoop::changeState", "Menu");
        console->addLog("ZOLK_Loader::load", "levels.xml", ZOLK_ConsoleMessageTypes::NETWORKING_INPUT);
        console->addLog("ZOLK_Loader::send", "scores", ZOLK_ConsoleMessageTypes::NETWORKING_OUTPUT);
        console->addLog("ZOLK_SharedData::save", "The store is full", ZOLK_ConsoleMessageTypes::WARNING);
        console->addLog("ZOLK_Stage::addElement", "stage is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        console->addLog("MenuState::create", "The button btnPlay is missing", ZOLK_ConsoleMessageTypes::ERROR);
        console->show();
    }
    // Without this, member order would release the shell and the console before the loop. Here the
    // fixture lets go of the loop first.
    ~PhoneConsole() override { loop.reset(); }

    // `in` names another tree to search, such as an opened window, whose parts are not below the
    // console's own art.
    void press(const std::string& path, platform::ClipPtr in = nullptr) {
        auto object = at(in ? in : shell->art(), path);
        ASSERT_TRUE(object) << path;
        auto r = object->getBounds(&stage());
        driver.press(r.x + r.width / 2, r.y + r.height / 2);
        driver.release(r.x + r.width / 2, r.y + r.height / 2);
        driver.step(1);
    }
    // <prefix>_<panel>_<width>x<height>.png in the screens directory.
    void shot(const std::string& prefix, const std::string& panel) {
        // Two frames pass first, so that what the last press or value change caused is drawn.
        driver.step(2);
        EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/" + prefix + "_" + panel + "_" + size + ".png"));
    }

    // The log, an entry opened from it, the watch tab with a watch window, and the collapsed console.
    void pictureEachPanel(const std::string& prefix) {
        ASSERT_TRUE(shell);
        shot(prefix, "log");
        press("mcWindowElements/mcLogTab/mcTextMsg_5");
        const auto& entries = shell->elements()->logPanel()->windows();
        ASSERT_EQ(entries.size(), 1u);
        shot(prefix, "log_entry");
        // Closed again, so that nothing it covers is out of reach.
        press("btnClose", entries[0]->source());
        // These local pointers keep the watched objects alive until the last picture is taken.
        auto player = std::make_shared<Sample>();
        auto board = std::make_shared<Sample>();
        console->addWatch(player, "Player", {"frame", "score"});
        console->addWatch(board, "Board", {"state", "frame"});
        press("mcWindowElements/mcWatchTab/mcTabButton");
        press("mcWindowElements/mcWatchTab/mcWatchVar_0/mcButtonShow");
        EXPECT_EQ(shell->elements()->watchPanel()->windows().size(), 1u);
        // Changed after the window was opened, so a picture with 12 and 180 needs the values to be
        // read again.
        player->frame = 12;
        shot(prefix, "watch");
        press("mcColapse");
        EXPECT_FALSE(at(shell->art(), "mcWindowElements")->visible());
        shot(prefix, "collapsed");
    }

    std::string size;
    std::shared_ptr<platform::Clip> main;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<ZOLK_Console> console;
    std::shared_ptr<ZOLK_ConsoleShell> shell;
};

} // namespace consoletest
