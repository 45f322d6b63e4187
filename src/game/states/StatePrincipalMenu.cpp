/*
 * Builds the main menu for the current edition and turns a released button into a screen change, a
 * service call or a web page. create lays the buttons out on one backdrop clip, then wraps that
 * clip in the window it shows. The buttons share one callback that branches on the button id, and
 * screen changes leave through request. Sign-in answers arrive later through weak references,
 * refresh the rankings buttons and store whether the player is signed in, which the next automatic
 * sign-in reads. A control the edition lacks stays a null pointer, so code that shows, finds or
 * destroys buttons checks for null first.
 */
#include "game/states/StatePrincipalMenu.hpp"

#include "framework/core/app/ZOLK_AbstractGameLoop.hpp"
#include "framework/display/ui/ZOLK_GenericButtonWithBitmapText.hpp"
#include "framework/extensions/facebook/ZOLK_Facebook.hpp"
#include "framework/extensions/gameCenter/ZOLK_GameCenter.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/plaudix/ZOLK_Plaudix.hpp"
#include "framework/extensions/tervik/ZOLK_Tervik.hpp"
#include "framework/media/ZOLK_Language.hpp"
#include "framework/utils/ZOLK_WebTools.hpp"
#include "game/core/Edition.hpp"
#include "game/gamePlay/SettingsGamePlay.hpp"
#include "game/gamePlay/TypeGameModes.hpp"
#include "game/lang/LangKeys.hpp"
#include "game/profile/ManagerIAP.hpp"
#include "game/resources/GetAssets.hpp"
#include "game/resources/ScreenReferences.hpp"
#include "game/states/ScreenParts.hpp"
#include "game/states/StateAbout.hpp"
#include "game/states/StateChooseModePlay.hpp"
#include "game/states/StateHighScore.hpp"
#include "game/states/StateInstructions.hpp"
#include "game/states/StateShowInterstitial.hpp"
#include "game/windowsTypes/WindowsType.hpp"
#include "platform/display/Event.hpp"
#include "platform/system/Settings.hpp"

#include <map>

namespace game {

namespace {

std::string T(const char* key) { return ScreenParts::text(key); }

// Menu clicks share one category and action, so the label alone tells the buttons apart in the
// statistics.
void trackClick(const std::string& label) {
    ZOLK_Ganalytics::getInstance()->trackEvent("uiEvents", "click", label);
}

// The one-button dialog a share from the menu ends with; a finished share is also counted.
void sharePosted(const std::string& result, const std::string& succeedAction) {
    auto dialogs = ZOLK_Tervik::getInstance();
    // Only a finished share is counted, under the action name the caller passes. Any result
    // outside the four tested here ends without a dialog.
    if (result == ZOLK_Facebook::FB_DIALOG_FINISHED) {
        dialogs->showModalConfirmationDialog(T(LangKeys::GENERIC_LABEL_SOCIAL_THANKS), "",
                                             T(LangKeys::GENERIC_BUTTON_OK));
        ZOLK_Ganalytics::getInstance()->trackEvent("Sharvo", succeedAction, std::string());
    } else if (result == ZOLK_Facebook::FB_DIALOG_FAILED || result == ZOLK_Facebook::FB_DIALOG_CANCELED ||
               result == ZOLK_Facebook::FB_NOT_SUPPORT) {
        dialogs->showModalConfirmationDialog(T(LangKeys::GENERIC_LABEL_SORRY),
                                             T(LangKeys::GENERIC_LABEL_SOCIAL_PROBLEM_ERROR),
                                             T(LangKeys::GENERIC_BUTTON_OK));
    }
}

} // namespace

ZOLK_StateClass StatePrincipalMenu::stateClass() {
    return ZOLK_StateClass::of<StatePrincipalMenu>("StatePrincipalMenu");
}

// Each optional control hangs on one flag of the current edition. Layout and creation both go
// through these methods, so they follow the same answer.
bool StatePrincipalMenu::canShowInstructions() { return Edition::current().instructionsButton; }
bool StatePrincipalMenu::canShowHighScoreButton() { return Edition::current().highScoresButton; }
bool StatePrincipalMenu::canShowMoreGamesButton() { return Edition::current().moreGamesButton; }
bool StatePrincipalMenu::canShowRateButton() { return Edition::current().rateButton; }
bool StatePrincipalMenu::canShowGameCenterButton() { return Edition::current().gameServicesRow; }
bool StatePrincipalMenu::canShowSocialButtons() { return Edition::current().shareRow; }

void StatePrincipalMenu::create() {
    ZOLK_Ganalytics::getInstance()->logScreenPrincipalMenu();
    // The buttons come first because this call also fills dataResources_. Without a backdrop clip
    // there is nothing to put in a window, and the screen stays empty.
    createButtonsOneColumns();
    if (!dataResources_.clip) return;
    window_ = ZOLK_Create<ZOLK_SimpleWindow>(WindowsType::PRINCIPAL_MENU, dataResources_.clip);
    window_->show();
}

// Puts a picture on the backdrop and wraps it in a button; x and y are in the backdrop's
// coordinates. A null clip gives a null button, so an edition without that picture simply lacks
// the control. The backdrop clip itself must already exist. A label key selects the button type
// with bitmap text, no key the plain one.
ZOLK_GenericButtonPtr StatePrincipalMenu::makeButton(const std::string& id, const platform::ClipPtr& clip, double x,
                                                     double y, const char* labelKey) {
    if (!clip) return nullptr;
    clip->setName(id);
    dataResources_.clip->addChild(clip);
    // shared_from_this needs the state to be owned by a shared_ptr already, so buttons cannot be
    // made in the constructor.
    auto callback = ScreenParts::bind(std::static_pointer_cast<StatePrincipalMenu>(shared_from_this()),
                                      &StatePrincipalMenu::buttonsCallback);
    ZOLK_GenericButtonPtr button;
    if (labelKey)
        button = ZOLK_Create<ZOLK_GenericButtonWithBitmapText>(id, clip, T(labelKey), callback,
                                                               ScreenReferences::BUTTONS_OFFSET_X,
                                                               ScreenReferences::BUTTONS_OFFSET_Y);
    else
        button = ZOLK_Create<ZOLK_GenericButton>(id, clip, callback);
    // The cast drops the fraction: 272.5 becomes 272.
    button->x(static_cast<int>(x));
    button->y(static_cast<int>(y));
    return button;
}

void StatePrincipalMenu::createButtonsOneColumns() {
    auto assets = GetAssets::getInstance();
    // Read once, so that the count handed to the backdrop and the buttons created below agree.
    const bool instructions = canShowInstructions(), highScores = canShowHighScoreButton(),
               moreGames = canShowMoreGamesButton(), rate = canShowRateButton();
    // Play and About are always there, and each true flag adds 1: with instructions and rate on
    // and the other two off, n is 2 + 1 + 0 + 0 + 1 = 4.
    const int n = 2 + instructions + highScores + moreGames + rate;
    dataResources_ = assets->getMenuBackgound(true, true, true, n, true);
    const auto& d = dataResources_;
    if (!d.clip) return;

    // k rises before it is used, so the first button stands one step below yOneColumn. With
    // yOneColumn 100 and a step of 60, Play is at 160 and About at 220. Skipped buttons do not
    // raise k, so the column has no gaps, and the order of the calls below is the order on screen.
    int k = 0;
    auto column = [&](const std::string& id, const char* key) {
        ++k;
        return makeButton(id, assets->getMenuButton(), d.xOneColumn, d.yOneColumn + k * d.deltaYOneColumn, key);
    };
    buttonPlay_ = column(BUTTON_PLAY, LangKeys::GENERIC_BUTTON_PLAY);
    buttonAbout_ = column(BUTTON_ABOUT, LangKeys::GENERIC_BUTTON_ABOUT);
    if (instructions) buttonInstructions_ = column(BUTTON_INSTRUCTIONS, LangKeys::GENERIC_BUTTON_INSTRUCTIONS);
    if (highScores) buttonHighScores_ = column(BUTTON_HIGH_SCORES, LangKeys::GENERIC_BUTTON_HIGHSCORES);
    if (moreGames) buttonMoreGames_ = column(BUTTON_MOREGAMES, LangKeys::GENERIC_BUTTON_MOREGAMES);
    if (rate) buttonRateMe_ = column(BUTTON_RATE_ME, LangKeys::GENERIC_BUTTON_RATE_ME);

    const int W = ScreenReferences::getWidth(), H = ScreenReferences::getHeight();
    // The rows below take their measures from the column's buttons, so they must be laid out after
    // it. A missing button counts as size 0.
    const int h = buttonPlay_ ? static_cast<int>(buttonPlay_->source()->height()) : 0;
    const int w = buttonAbout_ ? static_cast<int>(buttonAbout_->source()->width()) : 0;
    const int yRow = H - assets->getHeightLines() - h;
    // Halfway between the screen's left edge and the left edge of a centred button of width w.
    // With W 640 and w 200 that is (320 - 100) / 2 = 110, and the mirrored place W - xLeft is 530.
    const int xLeft = static_cast<int>((W * 0.5 - w / 2.0) / 2);
    const Edition& edition = Edition::current();

    if (canShowGameCenterButton()) {
        buttonLeaderboard_ = makeButton(BUTTON_LEADERBOARD, assets->getLeaderBoardButton(), xLeft, yRow);
        buttonAchievement_ = makeButton(BUTTON_ACHIEVEMENT, assets->getAchievementButton(), W - xLeft, yRow);
        // Shares its place with the leaderboard button. That works because
        // refreshGameCenterButtons never shows both, so it has to run before the menu is seen.
        buttonGooglePlayGames_ = makeButton(BUTTON_GOOGLE_PLAY_GAMES, assets->getGooglePlayGamesButton(), xLeft, yRow);
        refreshGameCenterButtons();
        // In the browser the two rankings buttons leave yRow for a line at 85% of the height, 680
        // on a screen 800 high. The sign-in button keeps its place.
        if (edition.inBrowser) {
            const int yWeb = static_cast<int>(H * 0.85);
            for (auto* button : {&buttonLeaderboard_, &buttonAchievement_})
                if (*button) (*button)->y(yWeb);
        }
    }

    if (canShowSocialButtons()) {
        // The share pictures are sized from the Play button: a height of 100 gives r = 40. Each
        // then stands 0.85 of its own width from the middle, so with W 640 and pictures 100 wide
        // they are at 405 and 235.
        const int r = static_cast<int>(h * 0.4);
        auto facebook = assets->getFacebookButton(r);
        auto twitter = assets->getTwitterButton(r);
        buttonFacebook_ = makeButton(BUTTON_FACEBOOK, facebook, W * 0.5 + 0.85 * facebook->width(), yRow);
        buttonTwitter_ = makeButton(BUTTON_TWITTER, twitter, W * 0.5 - 0.85 * twitter->width(), yRow);
    }

    if (edition.storeBadges) {
        auto appStore = assets->getIconAppstore();
        // The App Store badge's height sets the line for all three badges. With H 800, lines of 40
        // and a badge 50 high, yBadge is 800 - 40 - 30 = 730.
        const int yBadge = static_cast<int>(H - assets->getHeightLines() - 0.6 * appStore->height());
        buttonIconAppstore_ = makeButton(BUTTON_ICON_APPSTORE, appStore, W * 0.2, yBadge);
        buttonIconGooglePlay_ = makeButton(BUTTON_ICON_GOOGLE_PLAY, assets->getIconGooglePlay(), W * 0.5, yBadge);
        buttonIconWP_ = makeButton(BUTTON_ICON_WINDOWS_PHONE, assets->getIconWP(), W * 0.8, yBadge);
    }

    // Last, so that a sign-in answer finds the buttons it has to show or hide already made.
    checkConnectGooglePlayGames();
}

// Shows either the two rankings buttons or the sign-in button, or none of them when the player is
// signed out and the edition has no sign-in button. It runs once at layout and again after each
// sign-in answer, also in editions where all three buttons are null.
void StatePrincipalMenu::refreshGameCenterButtons() {
    auto setShown = [](const ZOLK_GenericButtonPtr& button, bool shown) {
        if (!button) return;
        if (shown)
            button->show();
        else
            button->hide();
    };
    bool rankings = false, signIn = false;
    if (Edition::current().rankingsWithoutSignIn) {
        rankings = true;
    } else if (ZOLK_GameCenter::getInstance()->isLogin()) {
        rankings = true;
    } else if (Edition::current().signInButton) {
        signIn = true;
    }
    setShown(buttonLeaderboard_, rankings);
    setShown(buttonAchievement_, rankings);
    setShown(buttonGooglePlayGames_, signIn);
}

// Signs in without a click, at most once per visit. The first session does nothing. The first
// visit in a later session sets GPG_FIRST_AUTO_LOGIN and tries once. After that it tries only if
// the last stored answer was signed in, so a player who declined is not asked at every visit.
void StatePrincipalMenu::checkConnectGooglePlayGames() {
    auto profile = ManagerIAP::getInstance();
    // Held weakly, so a pending sign-in does not keep a closed menu alive; an answer that comes
    // after it is gone is dropped.
    std::weak_ptr<StatePrincipalMenu> self = std::static_pointer_cast<StatePrincipalMenu>(shared_from_this());
    auto login = [self] {
        ZOLK_GameCenter::getInstance()->login([self](std::int32_t result) {
            if (auto state = self.lock()) state->_callBackLogin(result);
        });
    };
    if (!profile->readBooleanValue(ManagerIAP::GPG_FIRST_AUTO_LOGIN, false)) {
        if (profile->getSessionNumber() > 1) {
            // Saved before the attempt, so the unconditional try is spent even if no answer ever
            // comes.
            profile->saveBooleanValue(ManagerIAP::GPG_FIRST_AUTO_LOGIN, true);
            login();
        }
    } else if (profile->readBooleanValue(ManagerIAP::GPG_ISLOGIN, false)) {
        login();
    }
}

// The result code is ignored; the service's own isLogin decides both what is shown and what is
// stored for the next visit.
void StatePrincipalMenu::_callBackLogin(std::int32_t) {
    refreshGameCenterButtons();
    ManagerIAP::getInstance()->saveBooleanValue(ManagerIAP::GPG_ISLOGIN, ZOLK_GameCenter::getInstance()->isLogin());
}

void StatePrincipalMenu::buttonsCallback(const std::string& type, const ZOLK_GenericButtonPtr& button) {
    // The press only gives the click effect, and the action waits for the release. Other event
    // types are ignored.
    if (type == platform::EventType::MOUSE_DOWN) {
        ScreenParts::clickEffect();
        return;
    }
    if (type != platform::EventType::MOUSE_UP || !button) return;
    const std::string& id = button->id();
    auto gameCenter = ZOLK_GameCenter::getInstance();
    std::weak_ptr<StatePrincipalMenu> self = std::static_pointer_cast<StatePrincipalMenu>(shared_from_this());

    if (id == BUTTON_PLAY) {
        // Play starts a new run, so level, score and mode are reset before the mode screen opens.
        auto settings = SettingsGamePlay::getInstance();
        settings->magicHands(6);
        settings->currentLevel(0);
        settings->currentScore(0);
        settings->currentModeGame(TypeGameModes::CLASSIC);
        // A count of 0 divides evenly by any frequency, so the next pass through the interstitial
        // screen is due for an ad, unless that screen's other conditions rule it out.
        StateShowInterstitial::contShow(0);
        request(StateChooseModePlay::stateClass());
    } else if (id == BUTTON_ABOUT) {
        request(StateAbout::stateClass());
    } else if (id == BUTTON_INSTRUCTIONS) {
        request(StateInstructions::stateClass());
    } else if (id == BUTTON_HIGH_SCORES) {
        // High scores live either on the game service or on the game's own screen, depending on
        // the edition.
        if (Edition::current().highScoresOnService)
            gameCenter->showLeaderboardForCategory("");
        else
            request(StateHighScore::stateClass());
    } else if (id == BUTTON_MOREGAMES) {
        trackClick("Button More Games");
        ZOLK_WebTools::openPopup(
            Edition::current().moreGamesOnAppStore ? platform::Settings::get(SETTING_MORE_GAMES_APP_STORE, "https://apps.apple.com/developer/id0000000000")
                : platform::Settings::get(SETTING_MORE_GAMES_GOOGLE_PLAY,
                                          "https://play.google.com/store/apps/developer?id=Example"));
    } else if (id == BUTTON_RATE_ME) {
        trackClick("Button Rate Me");
        ZOLK_Plaudix::getInstance()->showRatingsPageNow();
    } else if (id == BUTTON_LEADERBOARD) {
        trackClick("Button LeaderBoard");
        gameCenter->showLeaderboardForCategory("");
    } else if (id == BUTTON_ACHIEVEMENT) {
        trackClick("Button Achievement");
        gameCenter->showAchievements();
    } else if (id == BUTTON_GOOGLE_PLAY_GAMES) {
        trackClick("Button Login GPG");
        // As with the automatic sign-in, the weak reference lets the menu close while the player
        // is still signing in.
        gameCenter->login([self](std::int32_t result) {
            if (auto state = self.lock()) state->_callBackLogin(result);
        });
    } else if (id == BUTTON_FACEBOOK) {
        trackClick("Button Facebook");
        ZOLK_Facebook::getInstance()->facebookShareDialog(T(LangKeys::GENERIC_LABEL_SOCIAL), "", "", "",
                                                          ManagerIAP::FACEBOOK_URL_LINK(),
                                                          ManagerIAP::FACEBOOK_URL_IMAGE(), callBackFacebookPost);
    } else if (id == BUTTON_TWITTER) {
        trackClick("Button Twitter");
        ZOLK_Facebook::getInstance()->twitterImage(T(LangKeys::GENERIC_LABEL_TWITTER),
                                                   GetAssets::getInstance()->getBitmapBannerTessarix(),
                                                   callBackTwitterPost);
    } else if (id == BUTTON_ICON_APPSTORE) {
        trackClick("Button Icon App Store");
        ZOLK_WebTools::openPopup(ManagerIAP::FACEBOOK_URL_LINK_IOS());
    } else if (id == BUTTON_ICON_GOOGLE_PLAY) {
        trackClick("Button Icon Google Play");
        // The campaign of the install goes in the store's "referrer" query.
        ZOLK_WebTools::openPopup(
            ManagerIAP::FACEBOOK_URL_LINK_ANDROID(), std::string("GET"),
            std::map<std::string, std::string>{
                {"referrer", "utm_source=tessarix&utm_medium=iconStore&utm_campaign=tessarix"}});
    } else if (id == BUTTON_ICON_WINDOWS_PHONE) {
        trackClick("Button Icon Windows Phone");
        ZOLK_WebTools::openPopup(platform::Settings::get(
            SETTING_WINDOWS_PHONE_PAGE, "https://www.microsoft.com/store/apps/0000000000000"));
    }
}

void StatePrincipalMenu::callBackFacebookPost(const std::string& result) {
    sharePosted(result, "Facebook Post Succeed");
}

void StatePrincipalMenu::callBackTwitterPost(const std::string& result) {
    sharePosted(result, "Twitter Post Succeed");
}

// Does nothing once the game loop is gone, as the state holds it only weakly.
void StatePrincipalMenu::request(const ZOLK_StateClass& next) {
    if (auto loop = _gameLoop.lock()) loop->changeState(next);
}

ZOLK_GenericButtonPtr StatePrincipalMenu::button(const std::string& id) const {
    // A new button field must be added here and to the list in destroy, or it will be neither
    // found by id nor released.
    for (const auto* b : {&buttonPlay_, &buttonAbout_, &buttonInstructions_, &buttonHighScores_, &buttonMoreGames_,
                          &buttonRateMe_, &buttonLeaderboard_, &buttonAchievement_, &buttonGooglePlayGames_,
                          &buttonFacebook_, &buttonTwitter_, &buttonIconAppstore_, &buttonIconGooglePlay_,
                          &buttonIconWP_})
        if (*b && (*b)->id() == id) return *b;
    return nullptr;
}

void StatePrincipalMenu::destroy() {
    // The login callback is reset before the buttons go, so that the teardown starts by cutting
    // the tie to a pending sign-in.
    ZOLK_GameCenter::getInstance()->resetCallbackLogin();
    if (window_) window_->destroy();
    window_.reset();
    for (auto* b : {&buttonPlay_, &buttonAbout_, &buttonInstructions_, &buttonHighScores_, &buttonMoreGames_,
                    &buttonRateMe_, &buttonLeaderboard_, &buttonAchievement_, &buttonGooglePlayGames_,
                    &buttonFacebook_, &buttonTwitter_, &buttonIconAppstore_, &buttonIconGooglePlay_, &buttonIconWP_}) {
        if (*b) (*b)->destroy();
        // Clearing the pointers makes button() return null from here on instead of a destroyed
        // button.
        b->reset();
    }
    dataResources_ = {};
    ZOLK_AbstractState::destroy();
}

} // namespace game
