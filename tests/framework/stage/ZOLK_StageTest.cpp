/*
 * Checks the layered stage: how elements enter, move between and leave its seven layers, how they
 * are found, and which of them can take the pointer. initStage builds the layers inside the main
 * clip, and the tests then go through the one ZOLK_Stage, comparing the display tree with what was
 * asked. Refusals are told apart by captured log lines, so both the returned value and the exact
 * text matter. The last parts cover device size, use before initStage, and ending a drag.
 */
#include "framework/display/sprite/ZOLK_GameObject.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "framework/stage/ZOLK_StageContainer.hpp"
#include "framework/stage/ZOLK_StageLayerTypes.hpp"
#include "framework/system/input/MouseCaptureFake.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"
#include "support/Shapes.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Sprite;

using testsupport::filledRect;

namespace {

// Counts exact matches of a whole line. The two iterators come from separate calls, so lines() has
// to hand back the same vector both times.
int count(const testsupport::CapturedDebug& debug, const std::string& line) {
    return int(std::count(debug.lines().begin(), debug.lines().end(), line));
}

// The shared end of the expected log lines, which read as source, message and kind, parted by
// semicolons.
const std::string FE = ";Framework Error";
} // namespace

// A headless runtime whose main clip carries the stage layers.
class StageTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        main = std::make_shared<Sprite>();
        rt->stage().addChild(main);
        zs = ZOLK_Stage::getInstance();
        // From here on the main clip holds the seven layers, and the design is 640x960, a portrait
        // one.
        zs->initStage(main, 640, 960);
    }
    std::shared_ptr<Sprite> main;
    std::shared_ptr<ZOLK_Stage> zs;
    // Built with the fixture, before SetUp runs, so a check that nothing was logged covers
    // initStage as well.
    testsupport::CapturedDebug debug;
};

TEST_F(StageTest, SevenLayersDrawnInLayerOrder) {
    ASSERT_EQ(main->numChildren(), 7);
    // Layers 0, 1 and 4 give their objects to the pointer search; the others are left out unless
    // this flag is changed.
    const bool capture[7] = {true, true, false, false, true, false, false};
    for (int id = 0; id < 7; ++id) {
        auto layer = zs->getLayerById(id);
        ASSERT_TRUE(layer);
        // The layer id equals the child index in the main clip, and that is what makes a higher id
        // draw on top.
        EXPECT_EQ(main->getChildAt(id), layer);
        EXPECT_EQ(layer->mouseCaptureEnabled(), capture[id]) << id;
        EXPECT_FALSE(layer->mouseEnabled());
    }
    // An unknown id quietly gives null here, whereas adding, removing and finding by name log an
    // error for it.
    EXPECT_FALSE(zs->getLayerById(7));
    EXPECT_FALSE(zs->getLayerById(-1));

    // One square per layer, each shifted down and right of the one below, added top layer first so
    // that only the layer order can put them in the right stacking.
    const std::uint32_t colours[7] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // Listed from bottom to top, so that position i pairs with colour i and with the i-th shift.
    const unsigned ids[7] = {ZOLK_StageLayerTypes::TOUCHABLE_BACKGROUND, ZOLK_StageLayerTypes::BACKGROUND,
                             ZOLK_StageLayerTypes::MIDDLE, ZOLK_StageLayerTypes::FOREGROUND,
                             ZOLK_StageLayerTypes::INTERFACE, ZOLK_StageLayerTypes::LOADER,
                             ZOLK_StageLayerTypes::SYSTEM};
    for (int i = 6; i >= 0; --i)
        ASSERT_TRUE(zs->addElement(filledRect<Sprite>(200, 200, colours[i], 40.0 * i, 40.0 * i, "e" + std::to_string(i)), int(ids[i])));
    // The squares reach the frame that is read below only when a frame is drawn.
    driver.step();
    EXPECT_TRUE(driver.shot(testsupport::screensDir() + "/framework_stage_layers.png"));
    // The point 40 * i + 20 lies inside square i and short of square i + 1, which begins at 40 *
    // (i + 1). For i = 2 the point is 100 and the next square begins at 120. The lower squares
    // from 0 up cover it too, so the colour matches only if square i is drawn above them.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(testsupport::framePixel(*rt, 40 * i + 20, 40 * i + 20), 0xFF000000u | colours[i]) << "layer " << i;
    EXPECT_TRUE(debug.lines().empty());
}

TEST_F(StageTest, AddElementSetsPointerFlagsAndRefusesBadInput) {
    auto plain = filledRect<Sprite>(10, 10, 0, 0, 0, "plain");
    auto open = filledRect<Sprite>(10, 10, 0, 0, 0, "open");
    // Both sprites start with flags opposite to the expected ones, so the checks prove that
    // addElement sets them and does not merely leave them alone.
    plain->setMouseChildren(true);
    open->setMouseEnabled(false);
    open->setMouseChildren(false);
    EXPECT_TRUE(zs->addElement(plain, ZOLK_StageLayerTypes::MIDDLE));
    EXPECT_TRUE(zs->addElement(open, ZOLK_StageLayerTypes::MIDDLE, true));
    EXPECT_FALSE(plain->mouseEnabled());
    EXPECT_FALSE(plain->mouseChildren());
    EXPECT_TRUE(open->mouseEnabled());
    EXPECT_TRUE(open->mouseChildren());

    // A capture object loses its capture when it goes through a layer.
    auto capture = MouseCaptureFake::make("capture", 0, 0, 10, 10);
    ASSERT_TRUE(capture->useMouse());
    EXPECT_TRUE(zs->addElement(capture, ZOLK_StageLayerTypes::INTERFACE, true));
    // Capture is switched off even though the pointer flag was passed as true: that flag governs
    // mouseEnabled and mouseChildren alone. An owner has to switch capture on after adding, as the
    // mouse object test below does.
    EXPECT_FALSE(capture->useMouse());
    EXPECT_TRUE(debug.lines().empty());

    auto other = filledRect<Sprite>(10, 10, 0, 0, 0, "other");
    struct Case { int layer; std::shared_ptr<platform::DisplayContainer> element; std::string line; };
    // The log line tells which level refused: a bad id is caught by the stage, a null element by
    // the layer it was passed on to.
    const Case cases[] = {
        {7, other, "ZOLK_Stage::addElement;layerId is out of range" + FE},
        {-1, other, "ZOLK_Stage::addElement;layerId is out of range" + FE},
        {2, nullptr, "ZOLK_Layer::addElement;The element to be added can not be null" + FE},
    };
    for (const auto& c : cases) {
        debug.clear();
        EXPECT_FALSE(zs->addElement(c.element, c.layer)) << c.line;
        EXPECT_EQ(debug.lines(), std::vector<std::string>{c.line});
    }
    // The refused calls must not have attached the element anywhere.
    EXPECT_FALSE(other->parent());
}

TEST_F(StageTest, AddingMovesAnElementToTheTopOfItsNewLayer) {
    auto object = ZOLK_Create<ZOLK_GameObject>();
    auto below = filledRect<Sprite>(10, 10, 0, 0, 0, "below");
    // An object knows its layer only while it is on one.
    EXPECT_FALSE(object->stageLayer());
    ASSERT_TRUE(zs->addElement(object, ZOLK_StageLayerTypes::BACKGROUND));
    EXPECT_EQ(object->stageLayer(), zs->getLayerById(1));

    // Put there first, so that the object moved in next has something to land on top of.
    zs->addElement(below, ZOLK_StageLayerTypes::INTERFACE);
    ASSERT_TRUE(zs->addElement(object, ZOLK_StageLayerTypes::INTERFACE));
    // The move takes the object out of its old layer; it is not left listed in two places.
    EXPECT_EQ(zs->getLayerById(1)->numChildren(), 0);
    EXPECT_EQ(object->parent(), zs->getLayerById(4));
    EXPECT_EQ(object->stageLayer(), zs->getLayerById(4));

    // Twice into the same layer: still once, and on top.
    ASSERT_TRUE(zs->addElement(below, ZOLK_StageLayerTypes::INTERFACE));
    ASSERT_TRUE(zs->addElement(below, ZOLK_StageLayerTypes::INTERFACE));
    auto layer = zs->getLayerById(4);
    ASSERT_EQ(layer->numChildren(), 2);
    EXPECT_EQ(layer->getChildAt(1), below);
}

TEST_F(StageTest, RemoveElementFindsTheLayerByDefault) {
    auto shown = filledRect<Sprite>(10, 10, 0, 0, 0, "shown");
    auto nested = filledRect<Sprite>(10, 10, 0, 0, 0, "nested");
    shown->addChild(nested);
    zs->addElement(shown, ZOLK_StageLayerTypes::INTERFACE);

    // Not in the given layer: refused without a word.
    EXPECT_FALSE(zs->removeElement(shown, ZOLK_StageLayerTypes::BACKGROUND));
    EXPECT_TRUE(debug.lines().empty());

    struct Case { std::shared_ptr<platform::DisplayContainer> element; int layer; std::string line; };
    // A layer of -1, the default, means a search through the layers, so a null element then fails
    // as not found, while with a given layer the layer itself rejects it. `nested` is a child of
    // an element and not of a layer, so the search does not find it.
    const Case cases[] = {
        {nested, -1, "ZOLK_Stage::removeElement;the element doesn't exist" + FE},
        {shown, 7, "ZOLK_Stage::removeElement;layerId is out of range" + FE},
        {nullptr, 4, "ZOLK_Layer::removeElement;The element to be removed can not be null" + FE},
        {nullptr, -1, "ZOLK_Stage::removeElement;the element doesn't exist" + FE},
    };
    for (const auto& c : cases) {
        debug.clear();
        EXPECT_FALSE(zs->removeElement(c.element, c.layer)) << c.line;
        EXPECT_EQ(debug.lines(), std::vector<std::string>{c.line});
    }
    // None of the refused calls may have taken the element off its layer.
    EXPECT_EQ(shown->parent(), zs->getLayerById(4));

    debug.clear();
    EXPECT_TRUE(zs->removeElement(shown));
    EXPECT_FALSE(shown->parent());
    EXPECT_TRUE(debug.lines().empty());
    auto again = filledRect<Sprite>(10, 10, 0, 0, 0, "again");
    zs->addElement(again, ZOLK_StageLayerTypes::SYSTEM);
    EXPECT_TRUE(zs->removeElement(again, ZOLK_StageLayerTypes::SYSTEM));
}

TEST_F(StageTest, GetElementByNameSearchesLayersBottomFirst) {
    auto low = filledRect<Sprite>(10, 10, 0, 0, 0, "twin");
    auto high = filledRect<Sprite>(10, 10, 0, 0, 0, "twin");
    auto deep = filledRect<Sprite>(10, 10, 0, 0, 0, "deep");
    high->addChild(deep);
    // The upper twin is added first, so finding the lower one shows that the order of layers
    // decides and not the order of adding.
    zs->addElement(high, ZOLK_StageLayerTypes::LOADER);
    zs->addElement(low, ZOLK_StageLayerTypes::MIDDLE);

    EXPECT_EQ(zs->getElementByName("twin"), low);
    EXPECT_EQ(zs->getElementByName("twin", ZOLK_StageLayerTypes::LOADER), high);
    EXPECT_TRUE(debug.lines().empty());

    struct Case { std::string name; int layer; std::string line; };
    // Names that are empty or all blanks are refused outright. "deep" sits inside another element
    // and is not found, since the search looks at the direct children of the layers and goes no
    // further.
    const Case cases[] = {
        {"   ", -1, "ZOLK_Stage::getElementByName;Element name isn't a valid name" + FE},
        {"", 2, "ZOLK_Stage::getElementByName;Element name isn't a valid name" + FE},
        {"twin", 7, "ZOLK_Stage::getElementByName;layerId is out of range" + FE},
        {"deep", -1, "ZOLK_Stage::getElementByName;Element doesn't exist" + FE},
        {"twin", 0, "ZOLK_Stage::getElementByName;Element doesn't exist" + FE},
    };
    for (const auto& c : cases) {
        debug.clear();
        EXPECT_FALSE(zs->getElementByName(c.name, c.layer)) << c.line;
        EXPECT_EQ(debug.lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(StageTest, MouseObjectsTopmostFirstFromCaptureLayersOnly) {
    auto onBackground = MouseCaptureFake::make("bg", 0, 0, 10, 10);
    auto onInterface = MouseCaptureFake::make("ui", 0, 0, 10, 10);
    auto inContainer = MouseCaptureFake::make("nested", 0, 0, 10, 10);
    auto onMiddle = MouseCaptureFake::make("middle", 0, 0, 10, 10);
    auto switchedOff = MouseCaptureFake::make("off", 0, 0, 10, 10);
    auto underPlainSprite = MouseCaptureFake::make("hidden", 0, 0, 10, 10);
    // Descended into by its type alone; a clip needs the property for the same effect.
    auto container = std::make_shared<ZOLK_StageContainer>();
    container->addChild(inContainer);
    auto plain = filledRect<Sprite>(10, 10, 0, 0, 0, "plain");
    plain->addChild(underPlainSprite);
    // Timeline clips are descended into only when marked.
    auto inClip = MouseCaptureFake::make("inClip", 0, 0, 10, 10);
    auto deeper = MouseCaptureFake::make("deeper", 0, 0, 10, 10);
    auto inUnmarked = MouseCaptureFake::make("inUnmarked", 0, 0, 10, 10);
    auto marked = std::make_shared<platform::Clip>();
    marked->setProperty(ZOLK_Stage::STAGE_CONTAINER, true);
    auto innerContainer = std::make_shared<ZOLK_StageContainer>();
    innerContainer->addChild(deeper);
    marked->addChild(innerContainer);
    // Added after `innerContainer` and so above it, which puts `inClip` ahead of `deeper` in the
    // result.
    marked->addChild(inClip);
    auto unmarked = std::make_shared<platform::Clip>();
    // The property is present but false, so it is the value that counts and not the mere presence
    // of the name.
    unmarked->setProperty(ZOLK_Stage::STAGE_CONTAINER, false);
    unmarked->addChild(inUnmarked);

    zs->addElement(onInterface, ZOLK_StageLayerTypes::INTERFACE);
    zs->addElement(container, ZOLK_StageLayerTypes::INTERFACE);
    zs->addElement(onBackground, ZOLK_StageLayerTypes::BACKGROUND);
    zs->addElement(switchedOff, ZOLK_StageLayerTypes::BACKGROUND);
    zs->addElement(marked, ZOLK_StageLayerTypes::BACKGROUND);
    zs->addElement(unmarked, ZOLK_StageLayerTypes::BACKGROUND);
    zs->addElement(plain, ZOLK_StageLayerTypes::TOUCHABLE_BACKGROUND);
    zs->addElement(onMiddle, ZOLK_StageLayerTypes::MIDDLE);
    // The layers switch capture off; the owners switch it back on.
    for (auto& f : {onBackground, onInterface, onMiddle}) f->setUseMouse(true);
    // Objects in places that should not be searched are switched on as well, so that their absence
    // from the result is due to where they are and not to a flag that is off.
    for (auto& f : {inContainer, underPlainSprite, inClip, deeper, inUnmarked}) f->setUseMouse(true);

    const auto& objects = zs->getMouseObjects();
    // The interface layer comes first: its container was added last and is on top, so
    // `inContainer` precedes `onInterface`. On the background layer the marked clip lies above
    // `onBackground`. `switchedOff` never got its capture back, `onMiddle` is on a layer without
    // capture, and the plain sprite and the unmarked clip are not entered.
    std::vector<std::shared_ptr<IMouseCapture>> expected{inContainer, onInterface, inClip, deeper, onBackground};
    EXPECT_EQ(objects, expected);
    // The same vector is handed out and refilled at each call, so a caller who needs an earlier
    // result later must copy it.
    EXPECT_EQ(&zs->getMouseObjects(), &objects);

    // Clearing the layer's flag removes its objects from the search, although their own capture
    // stays on.
    zs->getLayerById(ZOLK_StageLayerTypes::INTERFACE)->mouseCaptureEnabled(false);
    expected = {inClip, deeper, onBackground};
    EXPECT_EQ(zs->getMouseObjects(), expected);
}

TEST_F(StageTest, LayerPointerChildrenSwitch) {
    // True here although the middle layer is left out of the pointer search: this pair of calls
    // reads and writes the layer's mouseChildren and not its mouseCaptureEnabled.
    EXPECT_TRUE(zs->getLayerMouseCaptureEnabled(ZOLK_StageLayerTypes::MIDDLE));
    zs->setLayerMouseCaptureEnabled(ZOLK_StageLayerTypes::MIDDLE, false);
    EXPECT_FALSE(zs->getLayerMouseCaptureEnabled(ZOLK_StageLayerTypes::MIDDLE));
    EXPECT_FALSE(zs->getLayerById(2)->mouseChildren());
    // The capture flag of the layer is a different thing.
    zs->setLayerMouseCaptureEnabled(ZOLK_StageLayerTypes::BACKGROUND, false);
    EXPECT_TRUE(zs->getLayerById(1)->mouseCaptureEnabled());
    EXPECT_TRUE(debug.lines().empty());

    std::vector<std::string> expected;
    // An id out of range changes nothing, reads as false, and logs one line for each call, in the
    // order of the calls.
    for (int outside : {7, -1}) {
        zs->setLayerMouseCaptureEnabled(outside, true);
        EXPECT_FALSE(zs->getLayerMouseCaptureEnabled(outside)) << outside;
        expected.push_back("ZOLK_Stage::setLayerMouseCaptureEnabled;layerId is out of range" + FE);
        expected.push_back("ZOLK_Stage::getLayerMouseCaptureEnabled;layerId is out of range" + FE);
    }
    EXPECT_EQ(debug.lines(), expected);
}

TEST_F(StageTest, DesignSizeAndDeviceSizeInDesignOrientation) {
    EXPECT_EQ(zs->stage(), main);
    EXPECT_EQ(zs->stageWidth(), 640);
    EXPECT_EQ(zs->stageHeight(), 960);
    EXPECT_TRUE(zs->isPortrait());

    struct Case { int fullW, fullH, designW, designH, deviceW, deviceH; };
    // The reading is turned to the orientation of the design and not scaled to it: 480x800 stays
    // 480x800 under a 640x960 design, while 960x640 becomes 640x960.
    const Case cases[] = {
        {960, 640, 640, 960, 640, 960}, // portrait design on a landscape reading
        {960, 640, 960, 640, 960, 640}, // landscape design
        {640, 960, 960, 640, 960, 640},
        {480, 800, 640, 960, 480, 800},
        {700, 700, 700, 700, 700, 700}, // square: not portrait, larger first
    };
    for (const auto& c : cases) {
        rt->stage().setFullScreenSize(c.fullW, c.fullH);
        // The display area is not what counts.
        rt->stage().resize(100, 100);
        // initStage is called again for each case, here with a fresh main clip, and the new design
        // takes over from the previous one.
        zs->initStage(std::make_shared<Sprite>(), c.designW, c.designH);
        EXPECT_EQ(zs->deviceWidth(), c.deviceW) << c.fullW << "x" << c.fullH;
        EXPECT_EQ(zs->deviceHeight(), c.deviceH) << c.fullW << "x" << c.fullH;
    }
}

// Leaves out the set-up of the stage, so the tests see it as it is before initStage.
class StageBeforeInit : public testsupport::HeadlessTest {
protected:
    testsupport::CapturedDebug debug;
};

TEST_F(StageBeforeInit, BehavesAsAStageWithoutLayers) {
    auto zs = ZOLK_Stage::getInstance();
    auto element = filledRect<Sprite>(10, 10, 0, 0, 0, "e");
    EXPECT_FALSE(zs->stage());
    EXPECT_FALSE(zs->addElement(element, 1));
    EXPECT_FALSE(zs->removeElement(element));
    EXPECT_FALSE(zs->getLayerById(0));
    EXPECT_TRUE(zs->getMouseObjects().empty());
    EXPECT_FALSE(zs->getElementByName("e"));
    // With no layers, even id 0 is out of range, while a search without an id simply finds
    // nothing; hence two different lines for the same name.
    EXPECT_FALSE(zs->getElementByName("e", 0));
    // Four lines for seven calls: stage(), getLayerById and getMouseObjects answer with null or an
    // empty list and log nothing.
    std::vector<std::string> expected{
        "ZOLK_Stage::addElement;stage is null" + FE, "ZOLK_Stage::removeElement;stage is null" + FE,
        "ZOLK_Stage::getElementByName;Element doesn't exist" + FE,
        "ZOLK_Stage::getElementByName;layerId is out of range" + FE};
    EXPECT_EQ(debug.lines(), expected);
    EXPECT_FALSE(element->parent());

    // No runtime stage is known yet; once handed in, the device size is the runtime's, in the
    // orientation of its portrait display area until there is a design.
    rt->stage().setFullScreenSize(960, 640);
    EXPECT_EQ(zs->deviceWidth(), 0);
    zs->setRuntimeStage(rt->stagePtr());
    // The next two checks rest on the display area being portrait, because that is what turns
    // 960x640 into 640x960 while there is no design; the test stops here if it is not.
    ASSERT_LT(rt->stage().stageWidth(), rt->stage().stageHeight());
    EXPECT_EQ(zs->deviceWidth(), 640);
    EXPECT_EQ(zs->deviceHeight(), 960);

    debug.clear();
    zs->initStage(nullptr, 640, 960);
    // A null main clip gives one error for each of the seven layers that could not be added, and
    // the stage goes on refusing elements as it did before.
    EXPECT_EQ(count(debug, "ZOLK_Stage::addLayer;stage is null" + FE), 7);
    EXPECT_EQ(debug.lines().size(), 7u);
    EXPECT_FALSE(zs->addElement(element, 1));
}

TEST_F(StageTest, StopDragOfEndsOnlyThatObjectsDragAlsoAfterItLeftTheTree) {
    auto dragged = filledRect<Sprite>(50, 50, 0xFF0000, 10, 10, "dragged");
    auto other = filledRect<Sprite>(50, 50, 0x00FF00, 100, 10, "other");
    zs->addElement(dragged, ZOLK_StageLayerTypes::INTERFACE);
    zs->addElement(other, ZOLK_StageLayerTypes::INTERFACE);
    dragged->startDrag();
    ASSERT_EQ(rt->stage().dragTarget(), dragged);

    // Takes the object whose drag should end, so that one owner cleaning up cannot cut short the
    // drag of another.
    zs->stopDragOf(*other);
    EXPECT_EQ(rt->stage().dragTarget(), dragged) << "another object's drag goes on";
    zs->removeElement(dragged);
    // Off the tree the object has no stage of its own through which to end the drag, and the
    // runtime still holds it as the target. stopDragOf has to work through the stage that
    // ZOLK_Stage knows.
    ASSERT_EQ(dragged->stage(), nullptr);
    zs->stopDragOf(*dragged);
    EXPECT_EQ(rt->stage().dragTarget(), nullptr);
}
