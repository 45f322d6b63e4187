#pragma once
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "framework/display/ui/ZOLK_SimpleWindow.hpp"
#include "framework/states/ZOLK_AbstractState.hpp"
#include "framework/states/ZOLK_StateClass.hpp"
#include "game/resources/DataResources.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

// The main menu: over the menu backdrop a column of text buttons (Play, About, Instructions, High
// Scores, More Games, Rate Game), a row of game-services buttons, a row of share buttons and, on the
// web, three store badges; the build's platform and device decide which exist. From the second launch
// on it signs the player in to game services by itself. Every visit builds the whole screen anew.
// Each button's picture is named after its id, so scripts find it.
class StatePrincipalMenu : public ZOLK_AbstractState {
public:
    static inline const std::string BUTTON_PLAY = "buttonPlay";
    static inline const std::string BUTTON_ABOUT = "buttonAbout";
    static inline const std::string BUTTON_INSTRUCTIONS = "buttonInstructions";
    static inline const std::string BUTTON_HIGH_SCORES = "buttonHighScores";
    static inline const std::string BUTTON_MOREGAMES = "buttonMoreGames";
    static inline const std::string BUTTON_RATE_ME = "buttonRateMe";
    static inline const std::string BUTTON_LEADERBOARD = "buttonLeaderboard";
    static inline const std::string BUTTON_ACHIEVEMENT = "buttonAchievement";
    static inline const std::string BUTTON_GOOGLE_PLAY_GAMES = "buttonGooglePlayGames";
    static inline const std::string BUTTON_FACEBOOK = "buttonFacebook";
    static inline const std::string BUTTON_TWITTER = "buttonTwitter";
    static inline const std::string BUTTON_ICON_APPSTORE = "buttonIconAppstore";
    static inline const std::string BUTTON_ICON_GOOGLE_PLAY = "buttonIconGooglePlay";
    static inline const std::string BUTTON_ICON_WINDOWS_PHONE = "buttonIconWP";

    // Settings: the maker's pages behind More Games, and the game's page on the Windows Phone store
    // (the App Store and Google Play pages are the profile store's share links).
    static constexpr const char* SETTING_MORE_GAMES_APP_STORE = "moreGamesAppStore";
    static constexpr const char* SETTING_MORE_GAMES_GOOGLE_PLAY = "moreGamesGooglePlay";
    static constexpr const char* SETTING_WINDOWS_PHONE_PAGE = "windowsPhonePage";

    StatePrincipalMenu(const ZOLK_CreateKey& key, std::shared_ptr<ZOLK_AbstractStateParameters> params)
        : ZOLK_AbstractState(key, std::move(params)) {}

    static ZOLK_StateClass stateClass();
    void destroy() override;

    // The button of that id, or null where this build has none (for tests and scripts).
    ZOLK_GenericButtonPtr button(const std::string& id) const;
    const ZOLK_SimpleWindowPtr& window() const { return window_; }
    const DataResources& dataResources() const { return dataResources_; }

    // The share results; they use nothing of the menu, so they may come after it is gone.
    static void callBackFacebookPost(const std::string& result);
    static void callBackTwitterPost(const std::string& result);

protected:
    void create() override;

private:
    void createButtonsOneColumns();
    void refreshGameCenterButtons();
    void checkConnectGooglePlayGames();
    void _callBackLogin(std::int32_t result);
    void buttonsCallback(const std::string& type, const ZOLK_GenericButtonPtr& button);
    ZOLK_GenericButtonPtr makeButton(const std::string& id, const platform::ClipPtr& clip, double x, double y,
                                     const char* labelKey = nullptr);
    void request(const ZOLK_StateClass& next);

    static bool canShowInstructions();
    static bool canShowHighScoreButton();
    static bool canShowMoreGamesButton();
    static bool canShowRateButton();
    static bool canShowGameCenterButton();
    static bool canShowSocialButtons();

    ZOLK_SimpleWindowPtr window_;
    DataResources dataResources_;
    ZOLK_GenericButtonPtr buttonPlay_, buttonAbout_, buttonInstructions_, buttonHighScores_, buttonMoreGames_,
        buttonRateMe_, buttonLeaderboard_, buttonAchievement_, buttonGooglePlayGames_, buttonFacebook_,
        buttonTwitter_, buttonIconAppstore_, buttonIconGooglePlay_, buttonIconWP_;
};

} // namespace game
