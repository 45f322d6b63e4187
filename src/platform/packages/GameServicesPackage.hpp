#pragma once
#include "platform/packages/ServicePackage.hpp"
#include "platform/store/LocalStore.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameServicesView;

// Stand-in of the game-services package (Google Play Games): sign-in, the service's leaderboard and
// achievement views, and submissions of scores and achievements. Every request answers on a later
// frame with one of the events below.
//
// Simulated: a request succeeds unless a test scripted its failure with fail(op): then its failure
// event follows, with the reason. The payload of a failure event is {type, reason}, the type being
// the event's name; the other payloads are given with the names. Scripts: "isSupported" (true).
// Views stay open until the player closes them (closeView).
//
// Desktop: this computer is the player's account. Sign-in succeeds at once; scores, unlocks,
// increments and reveals of the leaderboards and achievements the game described (describe) are kept
// in the local store of GameServicesRecord, and answered on a later frame as on a device (a request
// for an id not described, or one the store cannot save, fails with the reason). The views are drawn
// over the stage; their close button closes them as closeView does.
class GameServicesPackage : public ServicePackage {
public:
    // Events, in the order the adapter registers for them.
    static inline const std::string SIGN_IN_SUCCEEDED = "signInSucceeded";
    static inline const std::string SIGN_IN_FAILED = "signInFailed";
    static inline const std::string SIGNED_OUT = "signedOut";
    static inline const std::string SCORE_SUBMITTED = "scoreSubmitted"; // {leaderboardId, score}
    static inline const std::string SCORE_SUBMIT_FAILED = "scoreSubmitFailed";
    static inline const std::string ACHIEVEMENT_UNLOCKED = "achievementUnlocked"; // {achievementId}
    static inline const std::string UNLOCK_FAILED = "unlockFailed";
    static inline const std::string ACHIEVEMENTS_VIEW_DISMISSED = "achievementsViewDismissed";
    static inline const std::string LEADERBOARD_VIEW_DISMISSED = "leaderboardViewDismissed";
    static inline const std::string ACHIEVEMENT_INCREMENTED = "achievementIncremented"; // {achievementId, steps}
    static inline const std::string INCREMENT_FAILED = "incrementFailed";
    static inline const std::string ACHIEVEMENT_REVEALED = "achievementRevealed"; // {achievementId}
    static inline const std::string REVEAL_FAILED = "revealFailed";
    static inline const std::string ACHIEVEMENTS_LOADED = "achievementsLoaded";
    static inline const std::string ACHIEVEMENTS_LOAD_FAILED = "achievementsLoadFailed";
    static inline const std::string LEADERBOARDS_LOADED = "leaderboardsLoaded";
    static inline const std::string LEADERBOARDS_LOAD_FAILED = "leaderboardsLoadFailed";
    static inline const std::string SCORES_LOADED = "scoresLoaded";
    static inline const std::string SCORES_LOAD_FAILED = "scoresLoadFailed";

    static GameServicesPackage& instance();

    // A leaderboard or achievement the service offers, with the title its views show.
    struct Item {
        std::string id;
        std::string title;
    };
    // What the desktop service offers, in the order its views list them; a new description replaces
    // the last. On a device the service's account holds this; the simulated package ignores it.
    void describe(std::vector<Item> leaderboards, std::vector<Item> achievements);
    const std::vector<Item>& leaderboards() const { return leaderboards_; }
    const std::vector<Item>& achievements() const { return achievements_; }

    bool isSupported();
    PackageStatus createClient();
    // May show the service's own sign-in screens; answers with SIGN_IN_SUCCEEDED or SIGN_IN_FAILED.
    PackageStatus signIn();
    PackageStatus signOut();
    // The empty id opens the view of all leaderboards.
    PackageStatus showLeaderboard(const std::string& leaderboardId);
    PackageStatus showAchievements();
    PackageStatus submitScore(const std::string& leaderboardId, std::int32_t score);
    PackageStatus unlockAchievement(const std::string& achievementId);
    PackageStatus incrementAchievement(const std::string& achievementId, std::int32_t steps);
    PackageStatus revealAchievement(const std::string& achievementId);

    bool signedIn() const { return signedIn_; }
    // The view on screen: "" (none), "achievements", "leaderboards" (all of them) or "leaderboard:<id>".
    const std::string& openView() const { return openView_; }
    // The player closes the open view; its dismissed event follows. False when none is open.
    bool closeView();
    // The view drawn on a desktop, while one is open.
    GameServicesView* drawnView() const { return view_.get(); }

    void resetForTesting() override;

protected:
    bool hasDesktopForm() const override { return true; }

private:
    GameServicesPackage();
    ~GameServicesPackage() override;
    // The desktop form of a report: refused for an id not described, else kept in the store.
    PackageStatus keep(PackageStatus status, const std::vector<Item>& described, const std::string& id,
                       const std::function<LocalStore::Result()>& save);
    PackageStatus openView(std::string view);
    // A request's answer on a later frame: the success event, or the failure event with the reason.
    void answerLater(const PackageStatus& status, const std::string& succeeded, nlohmann::json payload,
                     const std::string& failed);

    bool signedIn_ = false;
    std::string openView_;
    std::vector<Item> leaderboards_, achievements_;
    std::unique_ptr<GameServicesView> view_;
};

} // namespace platform
