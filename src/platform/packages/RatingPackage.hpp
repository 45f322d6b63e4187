#pragma once
#include "platform/packages/ServicePackage.hpp"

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
class RatingPackage : public ServicePackage {
public:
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

private:
    RatingPackage() : ServicePackage("rating") {}

    int launches_ = 0;
    int events_ = 0;
};

} // namespace platform
