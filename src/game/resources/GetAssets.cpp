/*
 * Builds the game's pictures from library symbols and sizes them for the screen. A symbol is
 * created, scaled or stretched by the small helpers, and in many getters flattened into a single
 * bitmap by getClipBitmap. The menu and playing backdrops stack their parts from back to front
 * before flattening, and the menu and panel getters also return the coordinates that screens lay
 * out by. Measures are read from ScreenReferences and Edition at the time of the call, so a
 * picture already made keeps its size when those change.
 */
#include "game/resources/GetAssets.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "framework/display/sprite/ZOLK_SpriteTools.hpp"
#include "framework/release/ZOLK_CurrentDevice.hpp"
#include "framework/release/ZOLK_TypeDevices.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/system/debug/console/ZOLK_ConsoleMessageTypes.hpp"
#include "game/core/Edition.hpp"
#include "game/gamePlay/TypeAnimations.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/utils/Utils.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"

#include <cmath>

namespace game {

// Complete only in this file, so getInstance is the one place that supplies the token the
// constructor checks for.
class GetAssets::SingletonEnforcer {};

GetAssets::GetAssets(const SingletonEnforcer* token) {
    if (!token) ZOLK_Singleton::misuse("GetAssets");
}

std::shared_ptr<GetAssets> GetAssets::getInstance() {
    static const SingletonEnforcer token;
    return ZOLK_Singleton::instance<GetAssets>([] { return std::make_shared<GetAssets>(&token); });
}

namespace {

using platform::ClipPtr;
using platform::DisplayObjectPtr;

void logError(const std::string& origin, const std::string& message) {
    ZOLK_Console::log(origin, message, ZOLK_ConsoleMessageTypes::ERROR);
}

int W() { return ScreenReferences::getWidth(); }
int H() { return ScreenReferences::getHeight(); }
int slot() { return ScreenReferences::PLYING_WIDTH_SLOT; }
bool web() { return Edition::current().inBrowser; }

// A new instance of a library symbol. Art that is missing is logged and stands as an empty clip, so
// that a screen still builds.
ClipPtr symbol(const std::string& name) {
    // A null from the library fails the cast too and ends in the empty holder. Callers therefore
    // need no null check, but they can get a clip of width 0, which is why the sizing helpers test
    // the size first.
    auto art = platform::Library::create(name);
    if (auto clip = std::dynamic_pointer_cast<platform::Clip>(art)) return clip;
    auto holder = std::make_shared<platform::Clip>();
    if (art) holder->addChild(art);
    else logError("GetAssets::symbol", "The art " + name + " is missing");
    return holder;
}

// Uniform scale to a width of t; art without a width stays as drawn (logged).
void fit(const DisplayObjectPtr& art, double t) {
    // Art 200 wide fitted to 120 gets scale 0.6 on both axes. The scale set here replaces an
    // earlier one, so this expects art that has not been scaled yet.
    const double w = art->width();
    // Written as !(w > 0) so that a NaN width is refused as well; the second test catches a width
    // so small that the division overflows.
    if (!(w > 0) || !std::isfinite(t / w)) {
        logError("GetAssets::fit", "The art has no width to fit");
        return;
    }
    art->setScaleX(t / w);
    art->setScaleY(t / w);
}

// Fit to W x k, the width truncated to whole pixels.
template <class T>
T fitted(T art, double k) {
    // On a screen 640 wide, k = 0.435 gives 278.4 and so a width of 278.
    fit(art, int(W() * k));
    return art;
}

// Stretched to a box; art without an area stays as drawn (logged).
void setTo(const DisplayObjectPtr& art, double w, double h) {
    // Both sides are checked before either is set, so art is never stretched on one axis only.
    // Unlike fit, this does not keep the proportions.
    if (!(art->width() > 0) || !(art->height() > 0)) {
        logError("GetAssets::setTo", "The art has no area to stretch");
        return;
    }
    art->setWidth(w);
    art->setHeight(h);
}

// The scale stays on the inner art and counts as content of the new clip, whose own scale is
// untouched. A caller can then scale the outer clip without overwriting the fit.
ClipPtr wrap(const DisplayObjectPtr& art) {
    auto clip = std::make_shared<platform::Clip>();
    clip->addChild(art);
    return clip;
}

} // namespace

ClipPtr GetAssets::getClipBitmap(const DisplayObjectPtr& source) {
    auto frame = ZOLK_SpriteTools::getBitmapFromSource(source, platform::Point{0, 0}, true);
    auto clip = std::make_shared<platform::Clip>();
    // Nothing to draw gives an empty clip, not null, so the result can be added to a parent
    // without a check.
    if (!frame || !frame->bData()) return clip;
    // The clip holds the only reference to the pixels: they go when the clip goes.
    auto bitmap = std::make_shared<platform::Bitmap>(frame->bData());
    // Shifted back by the frame's point: a point of (40, 15) puts the bitmap at (-40, -15), so
    // that pixel lies on the clip's origin and the art keeps its registration.
    bitmap->setPosition(-frame->point().x, -frame->point().y);
    clip->addChild(bitmap);
    return clip;
}

// The height of the footer at the bottom of the menus; the button spacing and the panel placing
// both subtract it.
int GetAssets::getHeightLines() const { return CANT_LINES * ScreenReferences::MENU_PRINCIPAL_LINE_DELTAY; }

ClipPtr GetAssets::getAssetLine() {
    auto line = symbol("assetLine");
    if (line->width() > 0) line->setWidth(W());
    return getClipBitmap(wrap(line));
}

ClipPtr GetAssets::getAssetTitleTessarix(const ClipPtr& titleClip) {
    if (!titleClip) return std::make_shared<platform::Clip>();
    const double w = titleClip->width(), h = titleClip->height();
    // Full screen width with the proportions kept: a title of 800 x 200 on a screen 640 wide
    // becomes 640 x 160.
    if (w > 0 && h > 0) setTo(titleClip, W(), int(h * W() / w));
    return getClipBitmap(wrap(titleClip));
}

// The title counts as centred on MENU_PRINCIPAL_TITLEY, so with a Y of 100 and a height of 160 its
// bottom is at 180. Each call builds and flattens a title just to measure it, so callers keep the
// result in a local.
int GetAssets::getHeightAssetTitleTessarixMenu() {
    auto title = getAssetTitleTessarix(symbol("assetTitleTessarix"));
    return int(ScreenReferences::MENU_PRINCIPAL_TITLEY + title->height() / 2);
}

ClipPtr GetAssets::getAssetLogoVelnoraMenu() { return getClipBitmap(wrap(fitted(symbol("assetLogoVelnoraMenu"), 0.2))); }
ClipPtr GetAssets::getAssetLogoVelnora() { return getClipBitmap(wrap(fitted(symbol("assetLogoVelnora"), 0.5))); }

DataResources GetAssets::getMenuBackgound(bool lines, bool title, bool logo, int nButtons, bool hideLogo) {
    DataResources data;
    auto container = std::make_shared<platform::Clip>();
    auto backdrop = symbol("assetBackgroundMenu");
    setTo(backdrop, W() + 1, H());
    container->addChild(backdrop);

    // What is left for the buttons; each part placed below takes its height away from it.
    int freeHeight = H();
    const int step = ScreenReferences::MENU_PRINCIPAL_LINE_DELTAY;
    if (lines) {
        for (int i = 0; i < CANT_LINES; ++i) {
            auto line = getAssetLine();
            // The first line sits one step above the bottom edge and the last one at the top of
            // the footer.
            line->setPosition(0, H() - step * (i + 1));
            container->addChild(line);
        }
        freeHeight -= getHeightLines();
    }
    // Needed even without a title, because the button columns start from this height either way.
    const int titleBottom = getHeightAssetTitleTessarixMenu();
    if (title) {
        auto word = getAssetTitleTessarix(symbol("assetTitleTessarix"));
        word->setPosition(ScreenReferences::MENU_PRINCIPAL_TITLEX, ScreenReferences::MENU_PRINCIPAL_TITLEY);
        container->addChild(word);
        freeHeight -= titleBottom;
    }
    if (logo) {
        // Its bottom on the top footer line, its right side a tenth of its width in from the edge.
        auto mark = getAssetLogoVelnoraMenu();
        const double w = mark->width(), h = mark->height();
        mark->setPosition(W() - w / 2 - 0.1 * w, H() - CANT_LINES * step - h / 2);
        container->addChild(mark);
        freeHeight = int(freeHeight - h);
        // The main menu spaces its buttons as if the logo were there.
        if (hideLogo) mark->setVisible(false);
    }
    // Comes after the logo's visibility is settled, since from here on the parts are pixels of one
    // picture and can no longer be changed one by one.
    data.clip = getClipBitmap(container);

    data.xOneColumn = W() / 2;
    // With a height of 960, a footer of 120, a title bottom at 180 and a logo 60 high, 600 is
    // left; five buttons then stand 100 apart. The extra one in the divisor leaves a gap after the
    // last button, and the test avoids a division by zero when nButtons is -1.
    data.deltaYOneColumn = nButtons + 1 > 0 ? freeHeight / (nButtons + 1) : freeHeight;
    data.yOneColumn = titleBottom;
    // The columns are centred on a quarter and three quarters of the width: 160 and 160 + 320 =
    // 480 on a screen 640 wide.
    data.xChooseModeTwoColumns = int(W() * 0.25);
    data.deltaXChooseModeTwoColumns = int(W() * 0.5);
    // Always a fifth of the free height, whatever nButtons is.
    data.deltaYChooseModeTwoColumns = freeHeight / 5;
    data.yChooseModeTwoColumns = titleBottom;
    return data;
}

DataResources GetAssets::scalePanel(const ClipPtr& panel) {
    DataResources data;
    const int titleBottom = getHeightAssetTitleTessarixMenu();
    // With a height of 960, a title bottom at 180 and a footer of 60, a panel may be 600 high.
    const int available = int(H() - titleBottom - 3 * getHeightLines());
    const double w = panel->width(), h = panel->height();
    const int widest = int(W() * 0.85);
    // The height decides first. Art without a height gives 0 here and ends in the fallback below,
    // as does a screen with no room left.
    double s = h > 0 ? available / h : 0;
    // A panel of 800 x 600 with 600 available gets scale 1 and would be 800 wide; on a screen 640
    // wide the limit is 544, so the scale drops to 0.68.
    if (w > 0 && w * s > W() * 0.85) s = widest / w;
    // A screen too flat for the panel (or art without a size) would give no scale at all: the panel
    // then takes the widest size it may have.
    if (!(s > 0) || !std::isfinite(s)) {
        logError("GetAssets::scalePanel", "No room for the panel; it is fitted to the width");
        s = w > 0 ? widest / w : 1;
    }
    panel->setScaleX(s);
    panel->setScaleY(s);
    // The panel itself and not a flattened copy, so its children can still be reached.
    data.clip = panel;
    data.xPanel = W() / 2;
    // Halfway between the title's bottom and the top of the footer: 180 + (960 - 180 - 60) / 2 =
    // 540.
    data.yPanel = int(titleBottom + (H() - titleBottom - getHeightLines()) / 2.0);
    return data;
}

ClipPtr GetAssets::getMenuButton() { return fitted(symbol("assetButton"), 0.435); }
ClipPtr GetAssets::getChooseModeButton() { return fitted(symbol("assetButton"), 0.38); }

ClipPtr GetAssets::getAssetStarNewMode() {
    auto star = symbol("Asset_Star_New_Mode");
    // Tied to the mode button's height, so a button is built here just to be measured. The star is
    // made square whatever its drawn proportions.
    const double side = 1.5 * getChooseModeButton()->height();
    setTo(star, side, side);
    return star;
}

ClipPtr GetAssets::getButtonChooseLevel() { return fitted(symbol("assetButtonChooseLevel"), web() ? 0.08 : 0.09); }
ClipPtr GetAssets::getAssetButtonBack() { return fitted(symbol("assetButtonBack"), web() ? 0.08 : 0.12); }
ClipPtr GetAssets::getAssetButtonPlay() { return fitted(symbol("assetButtonPlay"), 0.12); }
ClipPtr GetAssets::getGooglePlayGamesButton() { return fitted(symbol("Asset_GooglePlayGames"), 0.3); }
ClipPtr GetAssets::getLeaderBoardButton() { return fitted(symbol("Asset_Leaderboard"), 0.15); }
ClipPtr GetAssets::getAchievementButton() { return fitted(symbol("Asset_Achievement"), 0.15); }

ClipPtr GetAssets::getFacebookButton(int r) {
    auto icon = symbol("Asset_Icon_Facebook");
    // The icon fills a square of side 2r, so r is half its size and not the size itself.
    setTo(icon, 2 * r, 2 * r);
    return wrap(icon);
}

ClipPtr GetAssets::getTwitterButton(int r) {
    auto icon = symbol("Asset_Icon_Twitter");
    setTo(icon, 2 * r, 2 * r);
    return wrap(icon);
}

ClipPtr GetAssets::storeBadge(const char* name) {
    auto badge = symbol(name);
    // Scales the drawn size in three steps instead of fitting to the screen: 0.8 up to a width of
    // 400, 1.3 from 600 on, and the drawn size in between.
    const double s = W() <= 400 ? 0.8 : W() >= 600 ? 1.3 : 1;
    badge->setScaleX(s);
    badge->setScaleY(s);
    return badge;
}

ClipPtr GetAssets::getIconAppstore() { return storeBadge("Asset_Icon_Appstore"); }
ClipPtr GetAssets::getIconGooglePlay() { return storeBadge("Asset_Icon_GooglePlay"); }
ClipPtr GetAssets::getIconWP() { return storeBadge("Asset_Icon_WindowsPhone"); }
ClipPtr GetAssets::getIconBB() { return storeBadge("Asset_Icon_BB"); }
ClipPtr GetAssets::getIconOvi() { return storeBadge("Asset_Icon_OviStore"); }

ClipPtr GetAssets::getAssetTextField() { return symbol("assetTextField"); }
ClipPtr GetAssets::getAssetTextFieldLeft() { return symbol("assetTextFieldLeft"); }
ClipPtr GetAssets::getAssetTextFieldRight() { return symbol("assetTextFieldRight"); }

// Paints the play screen in two parts, the board area from the top down to the board's height and
// the panel over the rest, then adds title, dotted lines and texts on top. Parts added later cover
// earlier ones, so the order of the blocks matters.
ClipPtr GetAssets::getPlayingBackgound(const std::string& modeText, const std::string& levelText,
                                       const std::string& scoreText) {
    const int board = ScreenReferences::PLYING_WIDTH_BG_PLAYING;
    auto container = std::make_shared<platform::Clip>();
    auto backdrop = symbol("assetBackgroundPlaying");
    setTo(backdrop, W(), board);
    container->addChild(backdrop);

    const Edition& edition = Edition::current();
    if (edition.narrowBoard) {
        // The board is narrower than the screen there: darken the margins beside it.
        const int m = (W() - board) / 2;
        auto margins = std::make_shared<platform::Shape>();
        // Half-transparent black. On a screen 768 wide with a board of 640 the strips are 64 wide,
        // at x = 0 and x = 704.
        margins->graphics().beginFill(0x000000, 0.5);
        margins->graphics().drawRect(0, 0, m, board);
        margins->graphics().drawRect(m + board, 0, m, board);
        margins->graphics().endFill();
        container->addChild(margins);
    }

    auto panel = symbol("assetPanelPlaying");
    setTo(panel, W(), H() - board);
    panel->setPosition(0, board);
    container->addChild(panel);

    ClipPtr title;
    // The menu title wins when the edition asks for it, even on a narrow board; otherwise a narrow
    // board gets no title.
    if (edition.menuTitleOnPlayBackdrop) title = getAssetTitleTessarix(symbol("assetTitleTessarix"));
    else if (!edition.narrowBoard) title = getAssetTitleTessarix(symbol("assetTitleTessarixPlaying"));
    // No room for a title below the board on the 2:3 screens.
    const int screen = ZOLK_CurrentDevice::getInstance()->calculateCurrentDevice();
    // Overrides the choice above, so these two screens stay without a title in any edition.
    if (screen == ZOLK_TypeDevices::IPHONE_3 || screen == ZOLK_TypeDevices::IPHONE_4) title = nullptr;
    if (title) {
        title->setPosition(W() / 2, ScreenReferences::PLYING_LOGO_Y);
        container->addChild(title);
    }

    const int dotsY = ScreenReferences::PLYING_DOTS_Y, dotsStep = ScreenReferences::PLYING_DOTS_DELTAY;
    for (int y : {dotsY, dotsY + dotsStep}) {
        auto dots = getAssetDotLinesHorizontal();
        dots->setPosition(0, y);
        container->addChild(dots);
    }

    const int size = ScreenReferences::FONT_SIZE_PLAYING;
    // Midway between the two dotted lines, so the texts stand in the row they enclose: lines at
    // 700 and 740 give 720.
    const int mid = int(dotsY + dotsStep * 0.5);
    if (edition.hudTextsCentred) {
        // The centred layout moves the mode text one step below the second line, to 780 in that
        // example, and leaves the row to the score and the level.
        Utils::addTextField(getAssetTextField(), container, modeText, size, W() / 2, dotsY + 2 * dotsStep);
        Utils::addTextField(getAssetTextField(), container, levelText, size, int(W() * 0.8), mid);
    } else {
        // The font size doubles as the margin from the screen's edge, here on the right and for
        // the score on the left.
        Utils::addTextField(getAssetTextFieldRight(), container, modeText, size, W() - size, mid);
        Utils::addTextField(getAssetTextField(), container, levelText, size, int(W() * 0.6), mid);
    }
    Utils::addTextField(getAssetTextFieldLeft(), container, scoreText, size, size, mid);
    // The three texts become part of the picture, so showing other values takes a new backdrop.
    return getClipBitmap(container);
}

ClipPtr GetAssets::getAssetDotLinesHorizontal() {
    auto line = std::make_shared<platform::Clip>();
    const int step = ScreenReferences::PLYING_DOTS_DELTAX;
    // A screen that is not portrait has no dot step, and so no dots.
    const int n = step > 0 ? int(double(W()) / step - 1) : 0;
    for (int i = 0; i < n; ++i) {
        auto dot = symbol("assetDot");
        setTo(dot, step / 5.0, step / 5.0);
        dot->setPosition((i + 1) * step, 0);
        line->addChild(dot);
    }
    return line;
}

ClipPtr GetAssets::getBrickGeneral(const std::string& colour) {
    static const std::pair<const std::string*, const char*> names[] = {
        {&TypeAnimations::BLUE, "Blue"},     {&TypeAnimations::RED, "Red"},   {&TypeAnimations::GREEN, "Green"},
        {&TypeAnimations::YELLOW, "Yellow"}, {&TypeAnimations::PINK, "Pink"}, {&TypeAnimations::WHITE, "White"}};
    const char* art = nullptr;
    for (const auto& [name, symbolName] : names)
        if (*name == colour) art = symbolName;
    // An unknown colour gives null, unlike the getters that fall back to an empty clip, so a
    // caller passing its own string has to check.
    if (!art) return nullptr;
    const std::string base = std::string("assetBrick") + art;
    const auto drawn = Edition::current().cubeArt;
    // Art drawn for the edition's cube size is returned unscaled. In the remaining case the 50
    // pixel art is stretched to a slot and wrapped, so the outer clip keeps a scale of its own.
    if (drawn == Edition::CubeArt::DRAWN_40) return symbol(base + "_40x40");
    if (drawn == Edition::CubeArt::DRAWN_50) return symbol(base + "_50x50");
    auto cube = symbol(base + "_50x50");
    setTo(cube, slot(), slot());
    return wrap(cube);
}

ClipPtr GetAssets::getBrickBlue() { return getBrickGeneral(TypeAnimations::BLUE); }
ClipPtr GetAssets::getBrickRed() { return getBrickGeneral(TypeAnimations::RED); }
ClipPtr GetAssets::getBrickGreen() { return getBrickGeneral(TypeAnimations::GREEN); }
ClipPtr GetAssets::getBrickYellow() { return getBrickGeneral(TypeAnimations::YELLOW); }
ClipPtr GetAssets::getBrickPink() { return getBrickGeneral(TypeAnimations::PINK); }
ClipPtr GetAssets::getBrickWhite() { return getBrickGeneral(TypeAnimations::WHITE); }

ClipPtr GetAssets::getAssetStar() {
    auto star = symbol("assetStar");
    setTo(star, slot(), slot());
    return getClipBitmap(wrap(star));
}

double GetAssets::playButtonSide() {
    const int screen = ZOLK_CurrentDevice::getInstance()->calculateCurrentDevice();
    // The iPad test comes first and wins over the browser. With a slot of 40 the sides are 48, 64
    // and 80.
    const double slots = screen == ZOLK_TypeDevices::IPAD || screen == ZOLK_TypeDevices::IPAD_3 ? 1.2 : web() ? 1.6 : 2;
    return slots * slot();
}

ClipPtr GetAssets::playButtonSized(const char* name) {
    auto button = symbol(name);
    setTo(button, playButtonSide(), playButtonSide());
    return button;
}

ClipPtr GetAssets::getAssetButtonPause() { return playButtonSized("assetButtonPause"); }
ClipPtr GetAssets::getAssetButtonMute() { return playButtonSized("assetButtonMute"); }

ClipPtr GetAssets::getAssetWindowPause() { return fitted(symbol("assetWindowPause"), 0.82); }
ClipPtr GetAssets::getAssetWindowLevelComplete() { return fitted(symbol("assetWindowLevelComplete"), 0.82); }
ClipPtr GetAssets::getAssetWindowEnterScore() { return fitted(symbol("assetWindowEnterScore"), 0.82); }
ClipPtr GetAssets::getAssetWindowInstructionsPlaying() {
    // As wide as the screen, unless that makes it taller than the board it stands over, centred on
    // it (a board narrower than the screen, as on the iPad screens): then a quarter slot short of the
    // board at the top and at the bottom.
    auto window = symbol("assetWindowInstructionsPlaying");
    const double w = window->width(), h = window->height(), room = 2 * ScreenReferences::PLYING_WINDOWS_Y;
    int width = W();
    // With a board 600 high, a slot of 40 and a window drawn 400 x 500, a width of 640 would make
    // it 800 high. The width becomes (600 - 20) * 400 / 500 = 464 and the height 580, which leaves
    // 10 at each end.
    if (w > 0 && h > 0 && room > 0 && width * h / w > room) width = int((room - slot() / 2.0) * w / h);
    fit(window, width);
    return window;
}

ClipPtr GetAssets::getAssetBgInstructionsPlaying() {
    auto backdrop = symbol("Asset_BgInstructions");
    setTo(backdrop, W(), 15 * slot());
    return wrap(backdrop);
}

// This and the next two come at their drawn size; scaling them is left to the caller.
ClipPtr GetAssets::getAssetExplosion() { return symbol("assetExplosion"); }
ClipPtr GetAssets::getAssetAddRow() { return symbol("assetAddRow"); }
ClipPtr GetAssets::getAssetArcadeBar() { return symbol("assetArcadeBar"); }

DataResources GetAssets::getAssetWindowAbout() { return scalePanel(symbol("assetWindowAbout")); }
DataResources GetAssets::getAssetWindowInstructions() { return scalePanel(symbol("assetWindowInstructions")); }
DataResources GetAssets::getAssetWindowHighScores() { return scalePanel(symbol("assetWindowHighScores")); }

ClipPtr GetAssets::getPopUpUnlockMode() {
    auto popup = symbol("Asset_PopUp_UnblockLevels");
    // Not cut to whole pixels, unlike the fits.
    const double w = popup->width();
    // Art without a width keeps its scale, without the log entry fit would write.
    if (w > 0) {
        popup->setScaleX(W() * 0.8 / w);
        popup->setScaleY(W() * 0.8 / w);
    }
    return popup;
}

platform::BitmapDataPtr GetAssets::getBitmapBannerTessarix() {
    auto art = platform::Library::create("Asset_Banner_Tessarix");
    // Hands out the pixels and not a clip. Art that is missing or is not a bitmap gives null,
    // which the caller has to check.
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(art)) return bitmap->bitmapData();
    logError("GetAssets::getBitmapBannerTessarix", "The banner image is missing");
    return nullptr;
}

ClipPtr GetAssets::getAssetWindowPrivacy() { return fitted(symbol("assetPanelPrivacy"), 0.9); }
ClipPtr GetAssets::getAssetsInfoPanel() { return symbol("assetPanelInfo"); }

} // namespace game
