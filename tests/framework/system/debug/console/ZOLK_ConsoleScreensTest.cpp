// Pictures of the console's panels at the phone size, for people to look at.
#include "ConsoleTestSupport.hpp"

#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"

#include <gtest/gtest.h>

namespace {

struct Sample : IWatchable {
    int frame = 0;
    std::optional<std::string> watchValue(const std::string& property) const override {
        if (property == "frame") return std::to_string(frame);
        if (property == "state") return std::string("Playing");
        if (property == "score") return std::to_string(frame * 15);
        return std::nullopt;
    }
};

struct Size {
    int width, height;
};

class ConsoleScreensTest : public consoletest::ShellInstalled,
                           public testsupport::HeadlessTest,
                           public ::testing::WithParamInterface<Size> {
protected:
    ConsoleScreensTest() : HeadlessTest(GetParam().width, GetParam().height) {
        main = std::make_shared<platform::Clip>();
        stage().addChild(main);
        ZOLK_Stage::getInstance()->initStage(main, GetParam().width, GetParam().height);
        loop = ZOLK_Create<ZOLK_AbstractGameLoop>(24);
        ZOLK_InputMouse::getInstance()->init(rt->stagePtr());
        console = ZOLK_Console::getInstance();
        shell = std::dynamic_pointer_cast<ZOLK_ConsoleShell>(console->shell());
        console->addLog("ZOLK_AbstractGameLoop::changeState", "Menu");
        console->addLog("ZOLK_Loader::load", "levels.xml", ZOLK_ConsoleMessageTypes::NETWORKING_INPUT);
        console->addLog("ZOLK_Loader::send", "scores", ZOLK_ConsoleMessageTypes::NETWORKING_OUTPUT);
        console->addLog("ZOLK_SharedData::save", "The store is full", ZOLK_ConsoleMessageTypes::WARNING);
        console->addLog("ZOLK_Stage::addElement", "stage is null", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        console->addLog("MenuState::create", "The button btnPlay is missing", ZOLK_ConsoleMessageTypes::ERROR);
        console->show();
    }
    ~ConsoleScreensTest() override { loop.reset(); }

    void press(const std::string& path) {
        auto object = consoletest::at(shell->art(), path);
        ASSERT_TRUE(object) << path;
        auto r = object->getBounds(&stage());
        driver.press(r.x + r.width / 2, r.y + r.height / 2);
        driver.release(r.x + r.width / 2, r.y + r.height / 2);
        driver.step(1);
    }
    // console_<panel>_<width>x<height>.png
    void shot(const std::string& panel) {
        driver.step(2);
        const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/console_" + panel + "_" + size + ".png"));
    }

    std::shared_ptr<platform::Clip> main;
    std::shared_ptr<ZOLK_AbstractGameLoop> loop;
    std::shared_ptr<ZOLK_Console> console;
    std::shared_ptr<ZOLK_ConsoleShell> shell;
};

TEST_P(ConsoleScreensTest, EachPanel) {
    ASSERT_TRUE(shell);
    const auto width = shell->window()->getBounds(&stage()).width;
    EXPECT_LE(width, 540) << "the console fits the narrow screen";
    shot("log");

    press("mcWindowElements/mcLogTab/mcTextMsg_5");
    shot("log_entry");

    auto player = std::make_shared<Sample>();
    auto board = std::make_shared<Sample>();
    console->addWatch(player, "Player", {"frame", "score"});
    console->addWatch(board, "Board", {"state", "frame"});
    press("mcWindowElements/mcWatchTab/mcTabButton");
    press("mcWindowElements/mcWatchTab/mcWatchVar_0/mcButtonShow");
    player->frame = 12;
    shot("watch");

    press("mcColapse");
    shot("collapsed");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ConsoleScreensTest, ::testing::Values(Size{540, 960}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
