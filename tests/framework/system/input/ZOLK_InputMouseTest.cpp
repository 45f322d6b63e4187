#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/sprite/ZOLK_AbstractSprite.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/input/MouseCaptureFake.hpp"
#include "framework/system/input/ZOLK_InputMouse.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

using platform::Point;

namespace {
std::string at(const std::string& what, Point p) {
    std::ostringstream s;
    s << what << " " << p.x << "," << p.y;
    return s.str();
}

// Records what reaches it as a stage and a move subscriber; an optional hook runs inside each call.
struct Subscriber : IMouseStage, IMouseMove {
    Subscriber(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void mouseDownStage(Point p) override { log.push_back(at(name + " down", p)); if (onCall) onCall(); }
    void mouseUpStage(Point p) override { log.push_back(at(name + " up", p)); if (onCall) onCall(); }
    void mouseMove(Point p) override { log.push_back(at(name + " move", p)); if (onCall) onCall(); }
    std::vector<std::string>& log;
    std::string name;
    std::function<void()> onCall;
};
} // namespace

class InputMouseTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        main = std::make_shared<platform::Sprite>();
        rt->stage().addChild(main);
        ZOLK_Stage::getInstance()->initStage(main, 640, 960);
        mouse = ZOLK_InputMouse::getInstance();
        mouse->init(rt->stagePtr());
        a = std::make_shared<Subscriber>(log, "a");
    }
    // Stands in for the frame loop, which hands on the stored move once per frame.
    void frame() { mouse->update(); }

    std::shared_ptr<platform::Sprite> main;
    std::shared_ptr<ZOLK_InputMouse> mouse;
    std::vector<std::string> log;
    std::shared_ptr<Subscriber> a;
};

TEST_F(InputMouseTest, PressesAndReleasesReachStageSubscribersAtOnce) {
    auto b = std::make_shared<Subscriber>(log, "b");
    ASSERT_TRUE(mouse->suscribeStage(a));
    ASSERT_TRUE(mouse->suscribeStage(b));
    driver.press(12.5, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"a down 12.5,30", "b down 12.5,30"}));
    EXPECT_EQ(mouse->lastMousePosition(), (Point{12.5, 30}));
    driver.release(100, 200);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(log[2], "a up 100,200");
    EXPECT_EQ(log[3], "b up 100,200");
    EXPECT_EQ(mouse->lastMousePosition(), (Point{100, 200}));

    // Double clicks and wheel events move the last position but reach no stage subscriber.
    log.clear();
    EXPECT_TRUE(rt->stage().doubleClickEnabled());
    int doubleClicks = 0;
    rt->stage().addEventListener(platform::EventType::DOUBLE_CLICK, [&](platform::Event&) { ++doubleClicks; });
    driver.tap(300, 300);
    driver.tap(300, 300);
    ASSERT_EQ(doubleClicks, 1);
    EXPECT_EQ(log.size(), 8u); // two presses and two releases to each, nothing for the double click
    rt->stage().pointerWheel(50, 60, 1);
    EXPECT_EQ(log.size(), 8u);
    EXPECT_EQ(mouse->lastMousePosition(), (Point{50, 60}));
}

TEST_F(InputMouseTest, MovesAreHandedOnOnceInAFrameWithTheLatestPoint) {
    ASSERT_TRUE(mouse->suscribeMove(a));
    frame();
    EXPECT_TRUE(log.empty()); // nothing stored yet

    driver.move(10, 10);
    driver.move(20, 20);
    driver.move(30, 40);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(mouse->lastMousePosition());
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"a move 30,40"});
    EXPECT_EQ(mouse->lastMousePosition(), (Point{30, 40}));
    frame();
    EXPECT_EQ(log.size(), 1u); // no new move, no call

    // A press elsewhere moves the last position, so the stored move goes out again.
    driver.press(5, 5);
    EXPECT_EQ(log.size(), 1u);
    frame();
    EXPECT_EQ(log.back(), "a move 30,40");
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(InputMouseTest, PausedInputDropsEverything) {
    ASSERT_TRUE(mouse->suscribeStage(a));
    ASSERT_TRUE(mouse->suscribeMove(a));
    // The input is on the loop's pause list from its first use.
    EXPECT_FALSE(ZOLK_AbstractGameLoop::suscribeClipToPause(mouse));

    driver.move(10, 10);
    mouse->pause();
    driver.press(50, 50);
    driver.release(50, 50);
    driver.move(70, 70);
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(mouse->lastMousePosition());

    mouse->unpause();
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"a move 10,10"}); // the move stored before the pause
}

TEST_F(InputMouseTest, SubscribeAndUnsubscribeAnswers) {
    std::shared_ptr<IMouseStage> none;
    std::shared_ptr<IMouseMove> noMove;
    EXPECT_TRUE(mouse->suscribeStage(a));
    EXPECT_FALSE(mouse->suscribeStage(a));
    EXPECT_FALSE(mouse->suscribeStage(none));
    EXPECT_TRUE(mouse->suscribeMove(a));
    EXPECT_FALSE(mouse->suscribeMove(a));
    EXPECT_FALSE(mouse->suscribeMove(noMove));

    driver.press(1, 2);
    EXPECT_EQ(log, std::vector<std::string>{"a down 1,2"}); // once, though subscribed twice

    EXPECT_TRUE(mouse->unsuscribeStage(a));
    EXPECT_FALSE(mouse->unsuscribeStage(a));
    EXPECT_FALSE(mouse->unsuscribeStage(none));
    EXPECT_TRUE(mouse->unsuscribeMove(a));
    EXPECT_FALSE(mouse->unsuscribeMove(a));
    EXPECT_FALSE(mouse->unsuscribeMove(noMove));
    driver.tap(3, 4);
    frame();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(InputMouseTest, SubscriberListIsWalkedLive) {
    auto b = std::make_shared<Subscriber>(log, "b");
    auto c = std::make_shared<Subscriber>(log, "c");
    mouse->suscribeStage(a);
    mouse->suscribeStage(b);
    // Added during a delivery: reached in that same delivery.
    a->onCall = [&] { mouse->suscribeStage(c); };
    driver.press(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a down 1,1", "b down 1,1", "c down 1,1"}));

    // A subscriber owned only by the list leaves during its own call: it stays valid for the call,
    // and the one behind it moves into its place.
    log.clear();
    a->onCall = nullptr;
    {
        auto self = std::make_shared<Subscriber>(log, "self");
        std::weak_ptr<Subscriber> weak = self;
        self->onCall = [this, weak] {
            if (auto s = weak.lock()) mouse->unsuscribeStage(s);
        };
        mouse->unsuscribeStage(a);
        mouse->unsuscribeStage(b);
        mouse->unsuscribeStage(c);
        mouse->suscribeStage(self);
        mouse->suscribeStage(b);
    }
    driver.press(2, 2);
    EXPECT_EQ(log, std::vector<std::string>{"self down 2,2"});
    driver.press(3, 3);
    EXPECT_EQ(log.back(), "b down 3,3");
}

TEST_F(InputMouseTest, StoppedEventsNeverReachTheStageSubscribers) {
    mouse->suscribeStage(a);
    auto button = std::make_shared<platform::Sprite>();
    button->graphics().beginFill(0xFF0000);
    button->graphics().drawRect(0, 0, 100, 100);
    ZOLK_Stage::getInstance()->addElement(button, ZOLK_StageLayerTypes::INTERFACE, true);
    button->addEventListener(platform::EventType::MOUSE_DOWN, [](platform::Event& e) { e.stopPropagation(); });

    driver.press(50, 50);
    driver.release(50, 50);
    driver.press(150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"a up 50,50", "a down 150,150"}));
}

// Real runtime frames with the input's per-frame work hooked to them, as the loop does it.
TEST_F(InputMouseTest, HeadlessPointerEventsReachASubscriberThroughTheFrames) {
    auto ticker = std::make_shared<platform::Sprite>();
    ticker->addEventListener(platform::EventType::ENTER_FRAME, [](platform::Event&) {
        ZOLK_InputMouse::getInstance()->update();
    });
    mouse->suscribeStage(a);
    mouse->suscribeMove(a);
    // A board-like element on the middle layer, as the play modes show theirs.
    auto board = std::make_shared<platform::Sprite>();
    board->graphics().beginFill(0x224488);
    board->graphics().drawRect(0, 0, 640, 640);
    ZOLK_Stage::getInstance()->addElement(board, ZOLK_StageLayerTypes::MIDDLE);

    driver.step();
    driver.tap(320, 200);
    EXPECT_EQ(log, (std::vector<std::string>{"a down 320,200", "a up 320,200"}));
    driver.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a down 320,200", "a up 320,200"})); // the tap's move is no news

    driver.move(100, 100);
    driver.move(110, 120);
    EXPECT_EQ(log.size(), 2u);
    driver.step();
    EXPECT_EQ(log.back(), "a move 110,120");
    driver.step(3);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(InputMouseTest, HoverFocusFollowsTheTopmostCaptureObject) {
    std::vector<std::string> hooks;
    auto low = MouseCaptureFake::make("low", 0, 0, 100, 100, &hooks);
    auto high = MouseCaptureFake::make("high", 50, 50, 100, 100, &hooks);
    auto zs = ZOLK_Stage::getInstance();
    zs->addElement(high, ZOLK_StageLayerTypes::INTERFACE);
    zs->addElement(low, ZOLK_StageLayerTypes::BACKGROUND);
    low->setUseMouse(true);
    high->setUseMouse(true);
    mouse->suscribeStage(a);

    driver.press(75, 75);
    EXPECT_EQ(hooks, (std::vector<std::string>{"high:mouseOver", "high:mouseDown"}));
    EXPECT_EQ(log, std::vector<std::string>{"a down 75,75"});

    hooks.clear();
    driver.move(20, 20);
    frame();
    EXPECT_EQ(hooks, (std::vector<std::string>{"high:mouseOut", "low:mouseOver"}));

    // The pointer stands still while the object under it goes away.
    hooks.clear();
    low->setX(300);
    frame();
    EXPECT_EQ(hooks, std::vector<std::string>{"low:mouseOut"});
    // ... and comes back.
    hooks.clear();
    low->setX(0);
    frame();
    EXPECT_EQ(hooks, std::vector<std::string>{"low:mouseOver"});

    hooks.clear();
    driver.release(20, 20);
    rt->stage().pointerWheel(20, 20, 1);
    EXPECT_EQ(hooks, (std::vector<std::string>{"low:mouseUp", "low:mouseWheel"}));

    hooks.clear();
    driver.move(500, 500);
    frame();
    EXPECT_EQ(hooks, std::vector<std::string>{"low:mouseOut"});
}

TEST(InputMouseHitTest, BoundsEdgesAndAlphaThreshold) {
    auto f = MouseCaptureFake::make("f", 10, 20, 100, 50);
    f->setUseMouseWithBoundingBox(true);
    struct Edge { Point p; bool hit; };
    for (const Edge& e : {Edge{{10, 20}, true}, Edge{{109.9, 69.9}, true}, Edge{{110, 30}, false},
                          Edge{{30, 70}, false}, Edge{{9.9, 30}, false}})
        EXPECT_EQ(ZOLK_InputMouse::hitTest(*f, e.p), e.hit) << e.p.x << "," << e.p.y;

    f->setUseMouseWithBoundingBox(false);
    struct Alpha { std::uint32_t pixel; unsigned threshold; bool hit; };
    for (const Alpha& c : {Alpha{0x80FFFFFF, 128, true}, Alpha{0x7FFFFFFF, 128, false}, Alpha{0x00000000, 0, true},
                           Alpha{0xFE000000, 255, false}, Alpha{0xFF000000, 255, true},
                           Alpha{0x80000000, 0x180, true}}) { // only the low byte of the threshold counts
        f->pixel = c.pixel;
        f->setAlphaOpacity(c.threshold);
        EXPECT_EQ(ZOLK_InputMouse::hitTest(*f, {50, 40}), c.hit) << std::hex << c.pixel << " " << c.threshold;
    }
    // Outside the bounds the pixel is never asked.
    f->setAlphaOpacity(0);
    EXPECT_FALSE(ZOLK_InputMouse::hitTest(*f, {200, 40}));
}

TEST(SpriteStageBounds, UprightFlippedAndRotated) {
    auto parent = std::make_shared<platform::Sprite>();
    parent->setPosition(100, 100);
    auto c = std::make_shared<platform::Sprite>();
    c->graphics().beginFill(0);
    c->graphics().drawRect(0, 0, 40, 20);
    parent->addChild(c);

    c->setPosition(10, 10);
    EXPECT_EQ(ZOLK_AbstractSprite::getBoundsFromObject(*c), (platform::Rect{110, 110, 40, 20}));
    c->setScaleX(-1);
    EXPECT_EQ(ZOLK_AbstractSprite::getBoundsFromObject(*c), (platform::Rect{70, 110, 40, 20}));
    c->setScaleX(1);
    // Rotated: the box around the turned corners, in stage space like the upright case.
    c->setRotation(90);
    auto r = ZOLK_AbstractSprite::getBoundsFromObject(*c);
    EXPECT_NEAR(r.x, 90, 1e-9);
    EXPECT_NEAR(r.y, 110, 1e-9);
    EXPECT_NEAR(r.width, 20, 1e-9);
    EXPECT_NEAR(r.height, 40, 1e-9);
}

TEST_F(InputMouseTest, AFocusThatIsGoneIsForgotten) {
    std::vector<std::string> hooks;
    auto shown = MouseCaptureFake::make("shown", 0, 0, 100, 100, &hooks);
    auto zs = ZOLK_Stage::getInstance();
    zs->addElement(shown, ZOLK_StageLayerTypes::INTERFACE);
    shown->setUseMouse(true);
    mouse->suscribeStage(a);
    driver.press(10, 10);
    ASSERT_EQ(hooks, (std::vector<std::string>{"shown:mouseOver", "shown:mouseDown"}));

    // Its screen goes away while it holds the focus.
    zs->removeElement(shown);
    shown.reset();
    driver.move(20, 20);
    frame();
    driver.release(20, 20);
    EXPECT_EQ(hooks.size(), 2u);
    EXPECT_EQ(log.back(), "a up 20,20");
}
