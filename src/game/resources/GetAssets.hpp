#pragma once
#include "game/resources/DataResources.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Clip.hpp"

#include <memory>
#include <string>

namespace game {

// The one place the game gets its pictures from: a new instance of a library symbol on every call,
// sized from the layout metrics (ScreenReferences) so that the same art fills any screen. Composed
// backdrops and a few fixed pictures come baked into one bitmap, which the returned clip owns.
// Nothing is kept between calls; the caller owns what it gets. Call only after
// ScreenReferences::initScreenReferences.
class GetAssets {
    class SingletonEnforcer;

public:
    // Footer lines of the menu backdrop.
    static constexpr int CANT_LINES = 5;

    explicit GetAssets(const SingletonEnforcer* token);
    static std::shared_ptr<GetAssets> getInstance();

    // Menu screens.
    DataResources getMenuBackgound(bool lines, bool title, bool logo, int nButtons = 0, bool hideLogo = false);
    int getHeightLines() const;
    platform::ClipPtr getAssetLine();
    platform::ClipPtr getAssetTitleTessarix(const platform::ClipPtr& titleClip);
    platform::ClipPtr getAssetLogoVelnoraMenu();
    platform::ClipPtr getAssetLogoVelnora();
    platform::ClipPtr getMenuButton();
    platform::ClipPtr getChooseModeButton();
    platform::ClipPtr getAssetStarNewMode();
    platform::ClipPtr getButtonChooseLevel();
    platform::ClipPtr getAssetButtonBack();
    platform::ClipPtr getAssetButtonPlay();
    platform::ClipPtr getGooglePlayGamesButton();
    platform::ClipPtr getLeaderBoardButton();
    platform::ClipPtr getAchievementButton();
    platform::ClipPtr getFacebookButton(int r);
    platform::ClipPtr getTwitterButton(int r);
    platform::ClipPtr getIconAppstore();
    platform::ClipPtr getIconGooglePlay();
    platform::ClipPtr getIconWP();
    platform::ClipPtr getIconBB();
    platform::ClipPtr getIconOvi();
    DataResources getAssetWindowAbout();
    DataResources getAssetWindowInstructions();
    DataResources getAssetWindowHighScores();
    platform::ClipPtr getPopUpUnlockMode();
    platform::BitmapDataPtr getBitmapBannerTessarix();
    platform::ClipPtr getAssetWindowPrivacy();
    platform::ClipPtr getAssetsInfoPanel();

    // Text clips (see Utils).
    platform::ClipPtr getAssetTextField();
    platform::ClipPtr getAssetTextFieldLeft();
    platform::ClipPtr getAssetTextFieldRight();

    // Playing screen.
    platform::ClipPtr getPlayingBackgound(const std::string& modeText, const std::string& levelText,
                                          const std::string& scoreText);
    platform::ClipPtr getAssetDotLinesHorizontal();
    // A cube of a colour name of TypeAnimations; null for any other name.
    platform::ClipPtr getBrickGeneral(const std::string& colour);
    platform::ClipPtr getBrickBlue();
    platform::ClipPtr getBrickRed();
    platform::ClipPtr getBrickGreen();
    platform::ClipPtr getBrickYellow();
    platform::ClipPtr getBrickPink();
    platform::ClipPtr getBrickWhite();
    platform::ClipPtr getAssetStar();
    platform::ClipPtr getAssetButtonPause();
    // The side of the playing screen's square buttons (pause, sound).
    double playButtonSide();
    platform::ClipPtr getAssetButtonMute();
    platform::ClipPtr getAssetWindowPause();
    platform::ClipPtr getAssetWindowLevelComplete();
    platform::ClipPtr getAssetWindowEnterScore();
    platform::ClipPtr getAssetWindowInstructionsPlaying();
    platform::ClipPtr getAssetBgInstructionsPlaying();
    platform::ClipPtr getAssetExplosion();
    platform::ClipPtr getAssetAddRow();
    platform::ClipPtr getAssetArcadeBar();

private:
    // The source drawn into one transparent bitmap with no margin, in a new clip that holds it with
    // the source's origin at its own.
    platform::ClipPtr getClipBitmap(const platform::DisplayObjectPtr& source);
    DataResources scalePanel(const platform::ClipPtr& panel);
    // The y of the game title's bottom on the menu screens.
    int getHeightAssetTitleTessarixMenu();
    platform::ClipPtr playButtonSized(const char* symbol);
    platform::ClipPtr storeBadge(const char* symbol);
};

} // namespace game
