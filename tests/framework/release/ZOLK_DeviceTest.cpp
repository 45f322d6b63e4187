/*
 * Checks the platform and device ids and the ad flags, then the screen size and the device worked
 * out from it. A screen case passes the full-screen size to the runtime's stage, the design size
 * to ZOLK_Stage and the platform to ZOLK_CurrentDevice, and after that reads ZOLK_ScreenDevice.
 * That order matters, since a size read once the stage is known is kept, except on the web before
 * the design size is set. All of this sits in process-wide singletons, so the cases count on
 * starting in a fresh process.
 */
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/release/ZOLK_TypePlatform.hpp"
#include "framework/stage/ZOLK_Stage.hpp"
#include "platform/display/Shape.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

TEST(CurrentDevice, IdsAndAdFlags) {
    auto device = ZOLK_CurrentDevice::getInstance();
    EXPECT_EQ(device, ZOLK_CurrentDevice::getInstance());
    // These zeros are the state of an untouched singleton; a test that had set an id earlier in
    // the same process would make them fail.
    EXPECT_EQ(device->currentPlatform(), 0);
    EXPECT_EQ(device->currentDevice(), 0);
    EXPECT_FALSE(device->allowBanners());
    EXPECT_FALSE(device->allowInterstitials());

    // The build's identity: one name, two values.
    EXPECT_EQ(ZOLK_TypePlatform::ANDROID, 1);
    EXPECT_EQ(ZOLK_TypeDevices::ANDROID, 3);
    device->currentPlatform(ZOLK_TypePlatform::ANDROID);
    device->currentDevice(ZOLK_TypeDevices::ANDROID);
    // The two ad flags are set one at a time and in opposite directions, to show that neither
    // setter touches the other flag.
    device->allowBanners(true);
    EXPECT_EQ(ZOLK_CurrentDevice::getInstance()->currentPlatform(), 1);
    EXPECT_EQ(ZOLK_CurrentDevice::getInstance()->currentDevice(), 3);
    EXPECT_TRUE(device->allowBanners());
    EXPECT_FALSE(device->allowInterstitials());
    device->allowInterstitials(true);
    device->allowBanners(false);
    EXPECT_TRUE(device->allowInterstitials());
    EXPECT_FALSE(device->allowBanners());

    // The position in the array is the expected id, so a constant that is moved or renumbered
    // fails here. The literal bounds, 4 here and 21 below, have to grow along with the lists.
    const int platforms[] = {ZOLK_TypePlatform::BLACKBERRY, ZOLK_TypePlatform::ANDROID, ZOLK_TypePlatform::IOS,
                             ZOLK_TypePlatform::WEB};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(platforms[i], i);
    const int devices[] = {ZOLK_TypeDevices::PLAYBOOK, ZOLK_TypeDevices::BB_10,    ZOLK_TypeDevices::BB_Q_10,
                           ZOLK_TypeDevices::ANDROID,  ZOLK_TypeDevices::IPHONE_3, ZOLK_TypeDevices::IPHONE_4,
                           ZOLK_TypeDevices::IPHONE_5, ZOLK_TypeDevices::IPAD,     ZOLK_TypeDevices::IPAD_3,
                           ZOLK_TypeDevices::QUILLFEN, ZOLK_TypeDevices::VELNORA,  ZOLK_TypeDevices::VRQ,
                           ZOLK_TypeDevices::NOKIA_X,  ZOLK_TypeDevices::AMAZON,   ZOLK_TypeDevices::FRAVEL,
                           ZOLK_TypeDevices::MOBANGO,  ZOLK_TypeDevices::DESKTOP,  ZOLK_TypeDevices::TARVOLA,
                           ZOLK_TypeDevices::PELLWICK, ZOLK_TypeDevices::APTOIDE,  ZOLK_TypeDevices::PERSONAL};
    for (int i = 0; i < 21; ++i) EXPECT_EQ(devices[i], i);
}

// One screen per case: the screen size is fixed once per process.
struct ScreenCase {
    const char* label;
    int platform;
    // What the runtime reports for the whole screen, in whichever orientation it happens to be.
    int fullW, fullH;
    int designW, designH;
    // The expected answer, already turned to the orientation of the design.
    int width, height;
    bool portrait;
    // -1 stands for a size that matches no known device.
    int device;
};

// googletest finds this overload by argument type and prints the label in failure messages in
// place of the struct's raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.label; }

class ScreenDeviceTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenDeviceTest, SizeAndDerivedDevice) {
    const ScreenCase& c = GetParam();
    platform::Runtime rt(c.designW, c.designH, true);
    // The screen size, the stage and the platform all have to be in place before the first read
    // below, because that read settles the size.
    rt.stage().setFullScreenSize(c.fullW, c.fullH);
    auto main = std::make_shared<platform::Sprite>();
    rt.stage().addChild(main);
    ZOLK_Stage::getInstance()->initStage(main, c.designW, c.designH);
    ZOLK_CurrentDevice::getInstance()->currentPlatform(c.platform);

    auto screen = ZOLK_ScreenDevice::getInstance();
    EXPECT_EQ(screen->width(), c.width);
    EXPECT_EQ(screen->height(), c.height);
    EXPECT_EQ(screen->isPortrait(), c.portrait);
    // Works from the turned size, not the raw reading: 1024x768 on a portrait design is looked up
    // as 768x1024.
    EXPECT_EQ(ZOLK_CurrentDevice::getInstance()->calculateCurrentDevice(), c.device);
}

// A reading is turned to suit the design: 800x480 under 640x960 becomes 480x800, which matches no
// device and gives -1. 640x1136 is recognised under a portrait design, but under a landscape one
// it becomes 1136x640 and is not. The web case ignores its 800x480 screen and takes the design's
// 640x960. The labels become parts of test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenDeviceTest,
    ::testing::Values(
        ScreenCase{"Landscape800OnPortraitDesign", 1, 800, 480, 640, 960, 480, 800, true, -1},
        ScreenCase{"Iphone5", 1, 640, 1136, 640, 960, 640, 1136, true, ZOLK_TypeDevices::IPHONE_5},
        ScreenCase{"Iphone5SizeOnLandscapeDesign", 1, 640, 1136, 1136, 640, 1136, 640, false, -1},
        ScreenCase{"Ipad", 2, 1024, 768, 640, 960, 768, 1024, true, ZOLK_TypeDevices::IPAD},
        ScreenCase{"Ipad3", 2, 1536, 2048, 640, 960, 1536, 2048, true, ZOLK_TypeDevices::IPAD_3},
        ScreenCase{"Iphone3", 2, 320, 480, 640, 960, 320, 480, true, ZOLK_TypeDevices::IPHONE_3},
        // Any screen of a known size counts, whatever the platform.
        ScreenCase{"AndroidWithIphone4Size", 1, 640, 960, 640, 960, 640, 960, true, ZOLK_TypeDevices::IPHONE_4},
        ScreenCase{"WebTakesTheDesignSize", 3, 800, 480, 640, 960, 640, 960, true, ZOLK_TypeDevices::IPHONE_4}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.label); });

// One process per case: the first read fixes the size for the rest of the process.
struct EarlyReadCase {
    const char* label;
    int designW, designH; // the runtime opens its display area in the design's orientation
    // The 540x960 screen as the design's orientation turns it; both later size changes must leave
    // it as it is.
    int width, height;
};

void PrintTo(const EarlyReadCase& c, std::ostream* os) { *os << c.label; }

class ScreenDeviceEarlyReadTest : public ::testing::TestWithParam<EarlyReadCase> {};

// Goes through three stages in order: no runtime stage, a runtime stage without a design, and a
// design. The answer of the middle stage has to outlive the last one.
TEST_P(ScreenDeviceEarlyReadTest, AReadBeforeTheStageIsSetUpGivesTheDesignOrientationForGood) {
    const EarlyReadCase& c = GetParam();
    platform::Runtime rt(c.designW, c.designH, true);
    rt.stage().setFullScreenSize(540, 960);
    auto screen = ZOLK_ScreenDevice::getInstance();
    {
        // Before the runtime's stage is handed in there is nothing to give.
        testsupport::CapturedDebug debug;
        // This 0 is an answer for want of a stage and is not kept; otherwise the read after the
        // stage is handed in would return 0 as well.
        EXPECT_EQ(screen->width(), 0);
        EXPECT_EQ(debug.lines(), std::vector<std::string>{"ZOLK_ScreenDevice::read;The screen size was read before the "
                                                          "runtime's stage was handed to ZOLK_Stage;Warning"});
    }
    ZOLK_Stage::getInstance()->setRuntimeStage(rt.stagePtr());
    // The read that fixes the size. No design has been given to ZOLK_Stage yet, so the orientation
    // comes from the runtime's own display area.
    EXPECT_EQ(screen->width(), c.width);

    // The screen turns, then the stage is set up: every later read agrees with the first.
    rt.stage().setFullScreenSize(960, 540);
    auto main = std::make_shared<platform::Sprite>();
    rt.stage().addChild(main);
    ZOLK_Stage::getInstance()->initStage(main, c.designW, c.designH);
    // A third size, unlike both earlier ones in shape and numbers, so that a fresh reading at this
    // point could not pass for the kept one.
    rt.stage().setFullScreenSize(300, 200);
    EXPECT_EQ(screen->width(), c.width);
    EXPECT_EQ(screen->height(), c.height);
    EXPECT_EQ(screen->isPortrait(), c.designW < c.designH);
}

// The same 540x960 screen gives 540 by 960 for the portrait design and 960 by 540 for the
// landscape one.
INSTANTIATE_TEST_SUITE_P(Designs, ScreenDeviceEarlyReadTest,
                         ::testing::Values(EarlyReadCase{"Portrait", 640, 960, 540, 960},
                                           EarlyReadCase{"Landscape", 960, 640, 960, 540}),
                         [](const ::testing::TestParamInfo<EarlyReadCase>& info) { return std::string(info.param.label); });

TEST(ScreenDevice, TheWebWaitsForTheDesignSize) {
    platform::Runtime rt(640, 960, true);
    rt.stage().setFullScreenSize(800, 480);
    ZOLK_Stage::getInstance()->setRuntimeStage(rt.stagePtr());
    // Set before the first read: on the default platform that read would already be final, as the
    // early-read cases above show.
    ZOLK_CurrentDevice::getInstance()->currentPlatform(ZOLK_TypePlatform::WEB);
    auto screen = ZOLK_ScreenDevice::getInstance();
    // 800x480 turned to the runtime's portrait area is 480 wide. On the web this answer is
    // provisional, and the design size of 640x960 replaces it once initStage has run.
    EXPECT_EQ(screen->width(), 480) << "answered from the device, not kept";
    auto main = std::make_shared<platform::Sprite>();
    rt.stage().addChild(main);
    ZOLK_Stage::getInstance()->initStage(main, 640, 960);
    EXPECT_EQ(screen->width(), 640);
    EXPECT_EQ(screen->height(), 960);
}
