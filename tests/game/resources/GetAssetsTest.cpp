#include "game/resources/GetAssets.hpp"

#include "art/symbols/Symbols.hpp"
#include "framework/core/ZOLK_Singleton.hpp"
#include "game/GameTestSupport.hpp"
#include "game/utils/Utils.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Library.hpp"
#include "platform/text/TextField.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

namespace {

using SR = ScreenReferences;
using gametest::Screen;
constexpr int A = ZOLK_TypePlatform::ANDROID, IOS = ZOLK_TypePlatform::IOS, WEB = ZOLK_TypePlatform::WEB;
constexpr int DEV = ZOLK_TypeDevices::ANDROID;

std::shared_ptr<GetAssets> assets() { return GetAssets::getInstance(); }

// Test art of known sizes: a filled rectangle w x h in one colour, centred on the origin or with its
// top-left corner there, in a one-frame clip.
void defineBox(const std::string& name, double w, double h, std::uint32_t rgb, bool topLeft = false) {
    platform::Library::define(name, [=] {
        auto clip = std::make_shared<platform::Clip>();
        auto box = std::make_shared<platform::Shape>();
        box->graphics().beginFill(rgb);
        box->graphics().drawRect(topLeft ? 0 : -w / 2, topLeft ? 0 : -h / 2, w, h);
        box->graphics().endFill();
        clip->addChild(box);
        return clip;
    });
}

// The menu art of the worked example: backdrop, a 640 x 2 line, a 320 x 80 title, a 100 x 50 logo.
constexpr std::uint32_t LOGO = 0xFF0000, TITLE = 0x00FF00, BACKDROP = 0x000080;
void defineMenuArt() {
    defineBox("assetBackgroundMenu", 640, 960, BACKDROP, true);
    defineBox("assetLine", 640, 2, 0xFFFFFF, true);
    defineBox("assetTitleTessarix", 320, 80, TITLE);
    defineBox("assetLogoVelnoraMenu", 100, 50, LOGO);
}

std::uint32_t pixel(const platform::ClipPtr& baked, int x, int y) {
    auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(baked->getChildAt(0));
    if (!bitmap) return 0;
    return bitmap->bitmapData()->getPixel32(int(x + (-bitmap->x())), int(y + (-bitmap->y()))) & 0xFFFFFF;
}

} // namespace

TEST(GetAssets, MenuBackdropRecordFollowsTheTitleTheLinesAndTheLogo) {
    Screen screen(640, 960);
    defineMenuArt();
    ASSERT_EQ(SR::MENU_PRINCIPAL_TITLEY, 144);
    ASSERT_EQ(assets()->getHeightLines(), 25);

    // free = 960 - 25 (lines) - 224 (title bottom: 144 + 160 / 2) - 64 (the logo fitted to 128 x 64).
    auto data = assets()->getMenuBackgound(true, true, true, 5);
    EXPECT_EQ(data.xOneColumn, 320);
    EXPECT_EQ(data.yOneColumn, 224);
    EXPECT_EQ(data.deltaYOneColumn, 647 / 6);
    EXPECT_EQ(data.xChooseModeTwoColumns, 160);
    EXPECT_EQ(data.yChooseModeTwoColumns, 224);
    EXPECT_EQ(data.deltaXChooseModeTwoColumns, 320);
    EXPECT_EQ(data.deltaYChooseModeTwoColumns, 647 / 5);
    EXPECT_EQ(data.xPanel, 0);
    EXPECT_EQ(data.yPanel, 0);
    // One bitmap, one pixel wider than the screen; the logo centred at (563.2, 903), the title at (320, 144).
    ASSERT_EQ(data.clip->numChildren(), 1);
    EXPECT_NEAR(data.clip->width(), 641, 0.01);
    EXPECT_NEAR(data.clip->height(), 960, 0.01);
    EXPECT_EQ(pixel(data.clip, 563, 903), LOGO);
    EXPECT_EQ(pixel(data.clip, 563 - 62, 903 - 30), LOGO);
    EXPECT_EQ(pixel(data.clip, 563 + 66, 903), BACKDROP);
    EXPECT_EQ(pixel(data.clip, 320, 144 + 79), TITLE);
    EXPECT_EQ(pixel(data.clip, 320, 144 + 81), BACKDROP);
    EXPECT_EQ(pixel(data.clip, 10, 960 - 5), 0xFFFFFF);

    // Hidden, the logo leaves its room: same spacing, no logo pixels.
    auto hidden = assets()->getMenuBackgound(true, true, true, 5, true);
    EXPECT_EQ(hidden.deltaYOneColumn, data.deltaYOneColumn);
    EXPECT_EQ(pixel(hidden.clip, 563, 903), BACKDROP);

    // Nothing but the backdrop: the free height is the screen's, the title bottom is still given.
    auto bare = assets()->getMenuBackgound(false, false, false);
    EXPECT_EQ(bare.deltaYOneColumn, 960);
    EXPECT_EQ(bare.deltaYChooseModeTwoColumns, 192);
    EXPECT_EQ(bare.yOneColumn, 224);
    auto hideWithoutLogo = assets()->getMenuBackgound(true, true, false, 3, true);
    auto plain = assets()->getMenuBackgound(true, true, false, 3, false);
    EXPECT_EQ(hideWithoutLogo.deltaYOneColumn, plain.deltaYOneColumn);
    EXPECT_EQ(plain.deltaYOneColumn, (960 - 25 - 224) / 4);
}

TEST(GetAssets, PanelsFitTheRoomBetweenTitleAndLinesAtMost85PercentWide) {
    struct Case {
        int w, h, titleY;
        double panelW, panelH;
        double width; // expected
        int yPanel;
    };
    // The room: H - title bottom - 3 x 25 high (title bottom: TITLEY + half the title fitted to W),
    // 0.85 W wide, cut to whole pixels.
    const Case cases[] = {
        {640, 960, 144, 400, 600, 400 * 661 / 600.0, 224 + (960 - 224 - 25) / 2}, // by height
        {640, 960, 144, 600, 400, 544, 224 + (960 - 224 - 25) / 2},               // capped by width
        {720, 1280, 192, 300, 600, 300 * 923 / 600.0, 282 + (1280 - 282 - 25) / 2},
        {720, 1280, 192, 400, 600, 612, 282 + (1280 - 282 - 25) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " " + std::to_string(c.panelW));
        ZOLK_Singleton::resetForTests();
        Screen screen(c.w, c.h);
        ASSERT_EQ(SR::MENU_PRINCIPAL_TITLEY, c.titleY);
        defineMenuArt();
        defineBox("assetWindowAbout", c.panelW, c.panelH, 0x123456);
        auto data = assets()->getAssetWindowAbout();
        EXPECT_NEAR(data.clip->width(), c.width, 1e-6);
        EXPECT_EQ(data.xPanel, c.w / 2);
        EXPECT_EQ(data.yPanel, c.yPanel);
        EXPECT_LE(data.clip->height(), c.h - (c.titleY + 80 * c.w / 640) - 75 + 1e-6);
        EXPECT_DOUBLE_EQ(data.clip->scaleX(), data.clip->scaleY());
        EXPECT_EQ(data.deltaYOneColumn, 0);
    }
}

TEST(GetAssets, FitsAndSquaresFollowTheScreen) {
    struct Case {
        int w, h, platformId;
        int menuButton, modeButton, levelButton, backButton, pauseSide100; // pause: 100 x its side
        int board;
        int instructionsW; // the in-play instructions window, drawn 640 x 600
    };
    // The instructions window is as wide as the screen unless it would stand taller than the board
    // it is centred on: then it is a quarter slot short of the board at the top and the bottom.
    const Case cases[] = {
        {640, 960, A, 278, 243, 57, 76, 8400, 630, 640},   // slot 42: two slots
        {720, 1280, A, 313, 273, 64, 86, 9600, 720, 720},  // slot 48
        {320, 480, A, 139, 121, 28, 38, 4200, 315, 320},   // slot 21
        {768, 1024, A, 334, 291, 69, 92, 5160, 645, 664},  // an iPad screen: slot 43, 1.2 slots; 622.5 high
        {1536, 2048, A, 668, 583, 138, 184, 10440, 1305, 1344}, // the larger iPad screen: slot 87
        {1440, 2560, A, 626, 547, 129, 172, 19200, 1440, 1440}, // slot 96
        {1024, 1024, A, 445, 389, 92, 122, 13600, 1020, 1024},  // square: slot 68
        {640, 960, WEB, 278, 243, 51, 51, 5440, 510, 525}, // web: slot 34, 1.6 slots; small level and back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " platform " + std::to_string(c.platformId));
        ZOLK_Singleton::resetForTests();
        Screen screen(c.w, c.h, c.platformId);
        defineBox("assetButton", 280, 64, 1);
        defineBox("assetButtonChooseLevel", 64, 64, 2);
        defineBox("assetButtonBack", 76, 76, 3);
        defineBox("assetButtonPause", 84, 84, 4);
        defineBox("assetButtonMute", 84, 84, 5);
        defineBox("Asset_Star_New_Mode", 100, 100, 6);
        defineBox("Asset_Icon_Facebook", 64, 64, 7);
        defineBox("Asset_PopUp_UnblockLevels", 560, 480, 8);
        defineBox("Asset_BgInstructions", 640, 630, 9, true);
        EXPECT_NEAR(assets()->getMenuButton()->width(), c.menuButton, 1e-6);
        EXPECT_NEAR(assets()->getChooseModeButton()->width(), c.modeButton, 1e-6);
        EXPECT_NEAR(assets()->getButtonChooseLevel()->width(), c.levelButton, 1e-6);
        EXPECT_NEAR(assets()->getAssetButtonBack()->width(), c.backButton, 1e-6);
        EXPECT_NEAR(assets()->getAssetButtonPause()->width() * 100, c.pauseSide100, 1e-6);
        EXPECT_NEAR(assets()->getAssetButtonMute()->height() * 100, c.pauseSide100, 1e-6);
        // The badge on the Arcade button: a square of 1.5 mode-button heights.
        const double star = 1.5 * c.modeButton * 64 / 280;
        EXPECT_NEAR(assets()->getAssetStarNewMode()->width(), star, 1e-6);
        EXPECT_NEAR(assets()->getAssetStarNewMode()->height(), star, 1e-6);
        // The share icons: wrapped, 2r square.
        auto icon = assets()->getFacebookButton(20);
        EXPECT_EQ(icon->numChildren(), 1);
        EXPECT_DOUBLE_EQ(icon->scaleX(), 1);
        EXPECT_NEAR(icon->width(), 40, 1e-6);
        // The dimmer of the in-play instructions is stretched over the screen's width and 15 slots.
        auto dimmer = assets()->getAssetBgInstructionsPlaying();
        EXPECT_NEAR(dimmer->width(), c.w, 1e-6);
        EXPECT_NEAR(dimmer->height(), c.board, 1e-6);
        EXPECT_DOUBLE_EQ(dimmer->scaleX(), 1);
        // The unlock popup is 0.8 W wide, not cut to whole pixels.
        EXPECT_NEAR(assets()->getPopUpUnlockMode()->width(), c.w * 0.8, 1e-6);
        defineBox("assetWindowInstructionsPlaying", 640, 600, 10);
        auto instructions = assets()->getAssetWindowInstructionsPlaying();
        EXPECT_NEAR(instructions->width(), c.instructionsW, 1e-6);
        EXPECT_LE(instructions->height(), 2 * SR::PLYING_WINDOWS_Y + 1e-6) << "centred on the board, inside it";
        EXPECT_DOUBLE_EQ(instructions->scaleX(), instructions->scaleY());
    }
}

TEST(GetAssets, StoreBadgesShrinkOnSmallScreensAndGrowOnLargeOnes) {
    const std::pair<int, double> cases[] = {{320, 0.8}, {400, 0.8}, {401, 1}, {599, 1}, {600, 1.3}, {720, 1.3}};
    for (auto [w, scale] : cases) {
        SCOPED_TRACE(w);
        ZOLK_Singleton::resetForTests();
        Screen screen(w, w * 3 / 2);
        defineBox("Asset_Icon_Appstore", 180, 54, 1);
        for (const auto& badge : {assets()->getIconAppstore(), assets()->getIconGooglePlay(), assets()->getIconWP(),
                                  assets()->getIconBB(), assets()->getIconOvi()})
            EXPECT_DOUBLE_EQ(badge->scaleX(), scale);
        EXPECT_NEAR(assets()->getIconAppstore()->width(), 180 * scale, 1e-6);
    }
}

TEST(GetAssets, CubesBySizeAndBuildDevice) {
    struct Case {
        int device;
        const char* art;
        bool wrapped;
        double side;
    };
    const Case cases[] = {
        {ZOLK_TypeDevices::ANDROID, "assetBrickYellow_50x50", true, 48},
        {ZOLK_TypeDevices::PLAYBOOK, "assetBrickYellow_40x40", false, 40},
        {ZOLK_TypeDevices::IPAD, "assetBrickYellow_50x50", false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.art);
        ZOLK_Singleton::resetForTests();
        Screen screen(720, 1280, A, c.device);
        defineBox("assetBrickYellow_50x50", 50, 50, 0xFFFF00);
        defineBox("assetBrickYellow_40x40", 40, 40, 0xFFFF00);
        auto cube = assets()->getBrickYellow();
        ASSERT_TRUE(cube);
        EXPECT_NEAR(cube->width(), c.side, 1e-6);
        EXPECT_DOUBLE_EQ(cube->scaleX(), 1); // the wrapper keeps scale 1; the art inside is sized
        EXPECT_EQ(cube->numChildren() == 1 && cube->getChildAt(0)->scaleX() != 1, c.wrapped);
        EXPECT_FALSE(assets()->getBrickGeneral("purple"));
        EXPECT_FALSE(assets()->getBrickGeneral("Yellow")); // colour names are lower case
    }
}

TEST(GetAssets, DottedLinesHaveADotPerStepAndNoneWithoutAStep) {
    {
        Screen screen(640, 960);
        defineBox("assetDot", 4, 4, 0xFFFFFF, true);
        ASSERT_EQ(SR::PLYING_DOTS_DELTAX, 10);
        auto line = assets()->getAssetDotLinesHorizontal();
        ASSERT_EQ(line->numChildren(), 63);
        EXPECT_DOUBLE_EQ(line->getChildAt(0)->x(), 10);
        EXPECT_DOUBLE_EQ(line->getChildAt(62)->x(), 630);
        EXPECT_DOUBLE_EQ(line->getChildAt(62)->width(), 2);
    }
    ZOLK_Singleton::resetForTests();
    Screen square(800, 800);
    defineBox("assetDot", 4, 4, 0xFFFFFF, true);
    ASSERT_EQ(SR::PLYING_DOTS_DELTAX, 0);
    EXPECT_EQ(assets()->getAssetDotLinesHorizontal()->numChildren(), 0);
}

TEST(GetAssets, PlayBackdropShowsTheTitleOnlyWhereThereIsRoom) {
    struct Case {
        int w, h, platformId, device;
        bool title, darkMargins;
    };
    const Case cases[] = {
        {720, 1280, A, DEV, true, false},
        {640, 960, A, DEV, false, false},  // a 2:3 screen
        {320, 480, IOS, DEV, false, false},
        {640, 960, WEB, DEV, false, false}, // the web plays on the design size
        {480, 800, A, ZOLK_TypeDevices::BB_Q_10, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ZOLK_Singleton::resetForTests();
        Screen screen(c.w, c.h, c.platformId, c.device);
        defineBox("assetBackgroundPlaying", 640, 630, 0x0000FF, true);
        defineBox("assetPanelPlaying", 640, 330, 0x00FFFF, true);
        defineBox("assetTitleTessarixPlaying", 640, 64, 0xFF0000);
        defineBox("assetDot", 4, 4, 0xFFFFFF, true);
        for (const char* t : {"assetTextField", "assetTextFieldLeft", "assetTextFieldRight"})
            platform::Library::define(t, [] {
                auto clip = std::make_shared<platform::Clip>();
                auto tf = std::make_shared<platform::TextField>();
                tf->setName("tfText");
                clip->addChild(tf);
                return clip;
            });
        auto backdrop = assets()->getPlayingBackgound("Classic", "Level: 1", "Score: ");
        ASSERT_EQ(backdrop->numChildren(), 1);
        EXPECT_EQ(pixel(backdrop, c.w - 1, c.h - 1), 0x00FFFFu); // the HUD panel fills the rest of the screen
        const int board = SR::PLYING_WIDTH_BG_PLAYING;
        EXPECT_EQ(pixel(backdrop, c.w / 2, SR::PLYING_LOGO_Y) == 0xFF0000, c.title);
        const int m = (c.w - board) / 2;
        if (m > 2) {
            const std::uint32_t margin = pixel(backdrop, m / 2, board / 2);
            EXPECT_EQ(margin == 0x0000FF, !c.darkMargins) << std::hex << margin;
        }
        EXPECT_EQ(pixel(backdrop, c.w / 2, board / 2), 0x0000FFu);
    }
}

TEST(GetAssets, BakedPicturesAreFreedWithTheirClips) {
    Screen screen(720, 1280);
    defineMenuArt();
    const auto before = platform::BitmapData::liveBytes();
    {
        auto first = assets()->getMenuBackgound(true, true, true);
        EXPECT_GE(platform::BitmapData::liveBytes() - before, 721 * 1280 * 4);
    }
    for (int i = 0; i < 3; ++i) assets()->getMenuBackgound(true, true, true);
    EXPECT_EQ(platform::BitmapData::liveBytes(), before);
}

TEST(GetAssets, MissingArtIsLoggedAndStandsEmpty) {
    Screen screen(640, 960);
    platform::Library::undefine("assetButton");
    platform::Library::undefine("Asset_Banner_Tessarix");
    auto button = assets()->getMenuButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->numChildren(), 0);
    EXPECT_FALSE(assets()->getBitmapBannerTessarix());
}

TEST(GetAssets, TheTextClipsOfTheArtStandOnTheirSideOfTheOrigin) {
    Screen screen(720, 1280);
    art::registerSymbols();
    auto container = std::make_shared<platform::Clip>();
    struct Case {
        platform::ClipPtr clip;
        double anchor; // 0 left edge, 0.5 centre, 1 right edge on x = 0
    };
    const Case cases[] = {{assets()->getAssetTextFieldLeft(), 0}, {assets()->getAssetTextField(), 0.5},
                          {assets()->getAssetTextFieldRight(), 1}};
    for (const auto& c : cases) {
        auto field = Utils::addTextField(c.clip, container, "Score:<br>12450", 24, 100, 200);
        ASSERT_TRUE(field);
        const auto b = field->getBounds(c.clip.get());
        EXPECT_NEAR(b.x + b.width * c.anchor, 0, 1) << c.anchor;
        // Two lines, centred on the clip's origin.
        EXPECT_NEAR(b.y + b.height / 2, 0, 3);
        EXPECT_GT(field->textHeight(), 40);
        EXPECT_EQ(field->getTextFormat().size, 24);
    }
}
