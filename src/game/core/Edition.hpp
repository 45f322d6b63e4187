#pragma once

namespace game {

// What this edition of the game offers, named for the questions the screens and the start-up ask
// ("is there a rate button?"), so that no screen tests platform and device ids itself. An edition
// follows from the build's platform and device alone (ZOLK_CurrentDevice, set when the game loop is
// built); the screen's own size is a separate matter (ZOLK_CurrentDevice::calculateCurrentDevice).
struct Edition {
    // Which AdMob unit pair the ad networks start with.
    enum class AdMobUnits { DEFAULT, FRAVEL, AMAZON, MOBANGO, NOKIA_X };
    // How the cube pictures are made.
    enum class CubeArt { SLOT_SIZED, DRAWN_40, DRAWN_50 };

    int platform = 0;
    int device = 0;

    // Main menu: the column (Play and About are always there), the game-services row, the share row
    // and the store badges.
    bool instructionsButton = false;
    bool highScoresButton = false;
    bool moreGamesButton = false;
    bool rateButton = false;
    bool gameServicesRow = false;
    // The portal's own rankings: leaderboards and achievements show whatever the sign-in state.
    bool rankingsWithoutSignIn = false;
    // A sign-in button is offered while the player is not signed in.
    bool signInButton = false;
    bool shareRow = false;
    bool storeBadges = false;
    // High Scores opens the service's leaderboards instead of the game's own table.
    bool highScoresOnService = false;
    // More Games leads to the App Store (otherwise to Google Play).
    bool moreGamesOnAppStore = false;
    // Arcade opens without the share that unlocks it elsewhere.
    bool arcadeWithoutShare = false;
    // The link a share carries leads to Google Play (otherwise to the App Store).
    bool shareLinkToGooglePlay = false;

    // Start-up: the services started and the ad permission.
    bool ratingPrompt = false;
    bool gameServices = false;
    bool ads = true;
    AdMobUnits adMobUnits = AdMobUnits::DEFAULT;

    // The end of a lost level: the score is handed to the portal's hook instead of the game's
    // screens, and whether a name is asked for only when the score enters the table (the portals
    // that keep their own tables skip that test).
    bool portalHighScores = false;
    bool highScoreTableTest = true;

    // Screens and art.
    // The game runs in a browser page: the design-size layout, smaller menu buttons, no soft keyboard.
    bool inBrowser = false;
    // The board is narrower than the screen (a small keyboard phone): its margins darkened, no title
    // on the playing backdrop nor on the level choice.
    bool narrowBoard = false;
    // The playing backdrop shows the menu's title art instead of its own.
    bool menuTitleOnPlayBackdrop = false;
    CubeArt cubeArt = CubeArt::SLOT_SIZED;
    // The HUD's mode and level texts are centred (otherwise the mode text is right-aligned).
    bool hudTextsCentred = false;

    // The edition of a platform and device (ZOLK_TypePlatform, ZOLK_TypeDevices ids).
    static Edition of(int platformId, int deviceId);
    // The running build's edition. It is worked out again only when the build's platform or device
    // changes, which in a run they never do after the game loop is built.
    static const Edition& current();
};

} // namespace game
