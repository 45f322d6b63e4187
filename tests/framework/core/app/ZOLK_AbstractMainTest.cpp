#include "framework/FrameworkTestSupport.hpp"

#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/input/IKeyPressed.hpp"
#include "framework/system/input/IMouseStage.hpp"
#include "framework/system/input/ZOLK_InputKeyboard.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fwtest::TestMain;
using fwtest::trace;

namespace {
struct Recorder : IMouseStage, IKeyPressed {
    std::vector<std::string> log;
    void mouseDownStage(platform::Point p) override { log.push_back("down " + pos(p)); }
    void mouseUpStage(platform::Point p) override { log.push_back("up " + pos(p)); }
    void onKeyDown(int code) override { log.push_back("keyDown " + std::to_string(code)); }
    void onKeyUp(int code) override { log.push_back("keyUp " + std::to_string(code)); }
    static std::string pos(platform::Point p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
};

// A main class as the application writes one: the runtime hands it its stage, and its whole
// start-up, which needs the layers and the input, runs in its construction.
class GameMain : public ZOLK_AbstractMain {
public:
    GameMain(const ZOLK_CreateKey& key, platform::StagePtr stage)
        : ZOLK_AbstractMain(key, ZOLK_Create<fwtest::TestLoop>(), 640, 960, std::move(stage)) {}

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<platform::Sprite> panel = std::make_shared<platform::Sprite>();
    bool onStageAtStartUp = false;
    bool panelAdded = false;
    bool subscribed = false;

protected:
    void finishConstruction() override {
        ZOLK_AbstractMain::finishConstruction();
        auto stage = ZOLK_Stage::getInstance();
        onStageAtStartUp = stage->stage().get() == this && isOnStage();
        panel->graphics().beginFill(0x3355FF);
        panel->graphics().drawRect(0, 0, 100, 100);
        panelAdded = stage->addElement(panel, ZOLK_StageLayerTypes::INTERFACE, true);
        subscribed = ZOLK_InputMouse::getInstance()->suscribeStage(recorder);
        ZOLK_InputKeyboard::getInstance()->suscribe(recorder);
    }
};
} // namespace

class AbstractMainTest : public testsupport::HeadlessTest {
protected:
    std::shared_ptr<TestMain> makeMain() {
        return ZOLK_Create<TestMain>(ZOLK_Create<fwtest::TestLoop>(), 640, 960);
    }
    testsupport::CapturedDebug debug;
};

TEST_F(AbstractMainTest, SetsUpStageAndInputOnlyOnceItIsOnTheStage) {
    auto main = makeMain();
    auto stage = ZOLK_Stage::getInstance();
    // The derived construction ran, but nothing is set up while the clip is off the stage.
    EXPECT_EQ(trace(), std::vector<std::string>{"main.finish"});
    EXPECT_FALSE(stage->stage());
    EXPECT_EQ(main->numChildren(), 0);

    // The loop is kept by the main clip alone.
    std::weak_ptr<ZOLK_AbstractGameLoop> loop = main->loop();
    EXPECT_FALSE(loop.expired());

    auto recorder = std::make_shared<Recorder>();
    ASSERT_TRUE(ZOLK_InputMouse::getInstance()->suscribeStage(recorder));
    ZOLK_InputKeyboard::getInstance()->suscribe(recorder);
    driver.tap(10, 20);
    driver.key(65);
    EXPECT_TRUE(recorder->log.empty()) << "input is not listening before the main clip is on the stage";

    rt->stage().addChild(main);
    EXPECT_EQ(stage->stage(), main);
    EXPECT_EQ(stage->stageWidth(), 640);
    EXPECT_EQ(stage->stageHeight(), 960);
    ASSERT_EQ(main->numChildren(), ZOLK_Stage::LAYER_COUNT);
    for (int id = 0; id < ZOLK_Stage::LAYER_COUNT; ++id) {
        ASSERT_TRUE(stage->getLayerById(id)) << id;
        EXPECT_EQ(main->getChildAt(id), stage->getLayerById(id)) << id;
    }

    // Presses and releases arrive at once, between frames; keys likewise.
    driver.tap(120, 340);
    driver.key(65);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down 120,340", "up 120,340", "keyDown 65", "keyUp 65"}));

    // Taken off the stage and put back: the same layers stay, and each event still arrives once.
    const auto layer0 = stage->getLayerById(0);
    rt->stage().removeChild(main);
    rt->stage().addChild(main);
    EXPECT_EQ(stage->getLayerById(0), layer0);
    EXPECT_EQ(main->numChildren(), ZOLK_Stage::LAYER_COUNT);
    recorder->log.clear();
    driver.tap(5, 6);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down 5,6", "up 5,6"}));
    EXPECT_TRUE(debug.lines().empty());
}

TEST_F(AbstractMainTest, ATapOnAnObjectInALayerStillReachesTheStageSubscriber) {
    auto main = makeMain();
    rt->stage().addChild(main);
    auto box = std::make_shared<platform::Sprite>();
    box->graphics().beginFill(0x3355FF);
    box->graphics().drawRect(0, 0, 100, 100);
    ASSERT_TRUE(ZOLK_Stage::getInstance()->addElement(box, ZOLK_StageLayerTypes::INTERFACE, true));
    int boxDowns = 0;
    box->addEventListener(platform::EventType::MOUSE_DOWN, [&](platform::Event&) { ++boxDowns; });

    auto recorder = std::make_shared<Recorder>();
    ASSERT_TRUE(ZOLK_InputMouse::getInstance()->suscribeStage(recorder));
    driver.step();
    driver.tap(50, 50);
    EXPECT_EQ(boxDowns, 1);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"down 50,50", "up 50,50"}));
}

TEST_F(AbstractMainTest, AMainClipMadeOnTheRuntimesStageSetsUpBeforeItsOwnStartUp) {
    auto main = ZOLK_Create<GameMain>(rt->stagePtr());
    EXPECT_EQ(main->parent(), rt->stagePtr());
    EXPECT_TRUE(main->onStageAtStartUp);
    EXPECT_TRUE(main->panelAdded);
    EXPECT_TRUE(main->subscribed);
    ASSERT_EQ(main->numChildren(), ZOLK_Stage::LAYER_COUNT);
    EXPECT_EQ(main->panel->parent(), ZOLK_Stage::getInstance()->getLayerById(ZOLK_StageLayerTypes::INTERFACE));

    // The input the start-up subscribed to is live: a tap on the panel and a key reach it once.
    driver.step();
    driver.tap(50, 50);
    driver.key(65);
    EXPECT_EQ(main->recorder->log, (std::vector<std::string>{"down 50,50", "up 50,50", "keyDown 65", "keyUp 65"}));

    // Set up once: taken off and put back, the same layers and one delivery per event.
    const auto layer0 = ZOLK_Stage::getInstance()->getLayerById(0);
    rt->stage().removeChild(main);
    rt->stage().addChild(main);
    EXPECT_EQ(ZOLK_Stage::getInstance()->getLayerById(0), layer0);
    EXPECT_EQ(main->numChildren(), ZOLK_Stage::LAYER_COUNT);
    main->recorder->log.clear();
    driver.tap(5, 6);
    EXPECT_EQ(main->recorder->log, (std::vector<std::string>{"down 5,6", "up 5,6"}));
    EXPECT_TRUE(debug.lines().empty()) << debug.lines().front();
}
