// The game's console art under the console's shell: every part found and working, and each panel
// pictured at the phone size.
#include "art/symbols/Symbols.hpp"

#include "framework/core/ZOLK_AbstractGameLoop.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleShell.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/display/Clip.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Sample : IWatchable {
    int frame = 0;
    std::optional<std::string> watchValue(const std::string& property) const override {
        if (property == "frame") return std::to_string(frame);
        if (property == "state") return std::string("Playing");
        return std::nullopt;
    }
};

struct Installed {
    Installed() {
        art::registerSymbols();
        ZOLK_ConsoleShell::install();
    }
};

class ConsoleArtTest : public Installed, public testsupport::HeadlessTest {
protected:
    ConsoleArtTest() : HeadlessTest(540, 960) {
        main = std::make_shared<platform::Clip>();
        stage().addChild(main);
        ZOLK_Stage::getInstance()->initStage(main, 540, 960);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
        ZOLK_InputMouse::getInstance()->init(rt->stagePtr());
        console = ZOLK_Console::getInstance();
        shell = std::dynamic_pointer_cast<ZOLK_ConsoleShell>(console->shell());
    }
    ~ConsoleArtTest() override { loop.reset(); }

    platform::DisplayObjectPtr part(const std::string& path) {
        platform::DisplayObjectPtr node = shell->art();
        for (std::size_t from = 0; node;) {
            const auto to = path.find('/', from);
            auto* box = node->asContainer();
            node = box ? box->getChildByName(path.substr(from, to == std::string::npos ? std::string::npos : to - from))
                       : nullptr;
            if (to == std::string::npos) break;
            from = to + 1;
        }
        return node;
    }
    void press(const std::string& path) {
        auto object = part(path);
        ASSERT_TRUE(object) << path;
        auto r = object->getBounds(&stage());
        driver.press(r.x + r.width / 2, r.y + r.height / 2);
        driver.release(r.x + r.width / 2, r.y + r.height / 2);
        driver.step(1);
    }
    void shot(const std::string& name) {
        driver.step(2);
        EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/" + name));
    }

    std::shared_ptr<platform::Clip> main;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<ZOLK_Console> console;
    std::shared_ptr<ZOLK_ConsoleShell> shell;
};

TEST_F(ConsoleArtTest, TheShellFindsEveryPartAndEachPanelIsPictured) {
    ASSERT_TRUE(shell);
    const auto& store = ZOLK_Console::messages();
    EXPECT_FALSE(std::any_of(store.begin(), store.end(), [](const auto& m) { return m.origin() == "ZOLK_ConsoleArt::make"; }))
        << "the library's art, not the stand-in";
    for (const char* button : {"mcColapse", "mcGameLoopPlay", "mcGameLoopPause", "mcGameLoopNextStep", "mcButtonClear"})
        EXPECT_TRUE(shell->button(button)) << button;
    auto elements = shell->elements();
    ASSERT_TRUE(elements->typePanel() && elements->logPanel() && elements->watchPanel() && elements->commandField());

    console->addLog("ZOLK_AbstractGameLoop::changeState", "Menu");
    console->addLog("ZOLK_Loader::load", "levels.xml", ZOLK_ConsoleMessageTypes::NETWORKING_INPUT);
    console->addLog("ZOLK_Loader::send", "scores", ZOLK_ConsoleMessageTypes::NETWORKING_OUTPUT);
    console->addLog("ZOLK_SharedData::save", "The store is full", ZOLK_ConsoleMessageTypes::WARNING);
    console->addLog("ZOLK_Stage::addElement", "stage is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    console->addLog("MenuState::create", "The button btnPlay is missing", ZOLK_ConsoleMessageTypes::ERROR);
    EXPECT_EQ(elements->logPanel()->shown().size(), 6u);
    shot("console_art_log.png");

    press("mcWindowElements/mcLogTab/mcTextMsg_5");
    ASSERT_EQ(elements->logPanel()->windows().size(), 1u);
    shot("console_art_log_entry.png");
    elements->logPanel()->windows()[0]->hide();

    auto player = std::make_shared<Sample>();
    console->addWatch(player, "Player", {"frame", "state"});
    press("mcWindowElements/mcWatchTab/mcTabButton");
    press("mcWindowElements/mcWatchTab/mcWatchVar_0/mcButtonShow");
    ASSERT_EQ(elements->watchPanel()->windows().size(), 1u);
    player->frame = 12;
    shot("console_art_watch.png");

    press("mcColapse");
    EXPECT_FALSE(part("mcWindowElements")->visible());
    shot("console_art_collapsed.png");
}

} // namespace
