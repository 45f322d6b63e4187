#pragma once
#include "platform/packages/ServicePackage.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Stand-in of the rating-prompt package: a prompt that asks the player to rate the game in the
// store, counting launches and events towards the conditions it was created with.
//
// The player's choice arrives as one of the events below, from the pump. showPromptNow reports
// RATE_DISPLAYED and then the choice scripted under "showPromptNow" ("didRate", "declinedToRate",
// "willNeverRate"), if any; a test may post any event by hand. This stand-in never prompts by
// itself. Scripts: "isSupported" (true by default), "isCurrentVersionRated" (false by default).
//
// On a desktop it prompts for real, in a dialog of the game's window (platform::desktop) with the
// created title, message and the rate, later and never labels in that order (Enter rates, Escape is
// never). Its counts live in the store "RatingPrompt": the run's start and each counted launch add a
// launch, each counted event an event. The prompt comes up (on a later frame) when the automatic
// prompt is on, the player has neither rated nor chosen never, and every condition holds: at least
// usesUntilPrompt launches and eventsUntilPrompt events, daysUntilPrompt days since the first use,
// and, after "later", daysBeforeReminding days since (a condition of 0 or less always holds). "Rate"
// opens the store page (the settings below) and counts the game rated; "never" is kept for good.
class RatingPackage : public ServicePackage {
public:
    // Settings: the store page "Rate" and openRatingPage open, and the Amazon store's.
    static inline const std::string RATING_PAGE = "ratingPage";
    static inline const std::string RATING_PAGE_DEFAULT = "https://play.google.com/store/apps/details?id=com.example.tessarix";
    static inline const std::string AMAZON_RATING_PAGE = "amazonRatingPage";
    static inline const std::string AMAZON_RATING_PAGE_DEFAULT =
        "https://www.amazon.com/gp/mas/dl/android?p=com.example.tessarix";
    // The desktop form's store.
    static inline const std::string STORE_NAME = "RatingPrompt";

    static inline const std::string DID_RATE = "didRate";
    static inline const std::string DECLINED_TO_RATE = "declinedToRate";
    static inline const std::string WILL_NEVER_RATE = "willNeverRate";
    static inline const std::string RATE_NOT_DISPLAYED = "rateNotDisplayed";
    static inline const std::string RATE_DISPLAYED = "rateDisplayed";

    static RatingPackage& instance();

    bool isSupported();
    void createPrompt(const std::string& appId, const std::string& title, const std::string& message,
                      const std::string& rateLabel, const std::string& laterLabel, const std::string& neverLabel,
                      std::int32_t usesUntilPrompt, std::int32_t eventsUntilPrompt, std::int32_t daysUntilPrompt,
                      std::int32_t daysBeforeReminding);
    ListenerId addPromptListener(const std::string& event, Listener listener);
    void useAmazonStore();
    void countLaunch();
    void countEvent();
    void showPromptNow(const std::string& title, const std::string& message);
    void openRatingPage();
    void resetConditions();
    void setAutoPrompt(bool on);
    bool isCurrentVersionRated();

    int launches() const { return launches_; }
    int events() const { return events_; }

    void resetForTesting() override;

protected:
    bool hasDesktopForm() const override { return true; }

private:
    RatingPackage() : ServicePackage("rating") {}

    // The desktop form.
    struct Prompt {
        std::string title, message, rateLabel, laterLabel, neverLabel;
        std::int32_t uses = 0, events = 0, days = 0, remindDays = 0;
    };
    void load();
    void save();
    bool due() const;
    void promptIfDue();
    // One more launch or event (`counter`), saved, then the prompt if it is due.
    void count(const char* call, int& counter);
    void show(const std::string& title, const std::string& message);
    void answered(std::size_t button);
    std::string ratingPage() const;

    int launches_ = 0;
    int events_ = 0;
    Prompt prompt_;
    bool created_ = false;
    bool loaded_ = false;
    bool autoPrompt_ = true;
    bool amazon_ = false;
    bool up_ = false;
    bool rated_ = false;
    bool never_ = false;
    std::int64_t firstUse_ = 0;
    std::int64_t remindAfter_ = 0;
};

} // namespace platform
