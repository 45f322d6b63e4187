#pragma once
#include "framework/extensions/plaudix/IPlaudix.hpp"
#include "platform/system/Liveness.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
struct PackageEvent;
}

namespace adapters {

// The game's rating prompt over the rating package. Every "activate" message counts as a launch;
// the player's choice never to be asked again is kept in the store "ShareDataPlaudix" and stops
// showRatingsDialogIfDontRate in this run and the next. Every outcome is sent to analytics under
// "Plaudix".
class PlaudixClass : public IPlaudix {
public:
    static inline const std::string SHARE_DATA_ID = "ShareDataPlaudix";
    static inline const std::string WILL_NEVER_RATE = "WillNeverRate";
    static inline const std::string ANALYTICS_ID = "Plaudix";

    bool isSupported() override;
    void startSession(std::shared_ptr<IPlaudix> adapter, const std::string& applicationId, const std::string& title,
                      const std::string& message, const std::string& rateLabel = DEFAULT_RATE_LABEL,
                      const std::string& laterLabel = DEFAULT_LATER_LABEL,
                      const std::string& neverLabel = DEFAULT_NEVER_LABEL, std::int32_t condition1 = 5,
                      std::int32_t condition2 = 0, std::int32_t condition3 = 0, std::int32_t condition4 = 1) override;
    void incrementEventCount() override;
    void showRatingDialog(const std::string& title, const std::string& message, Callback callback) override;
    void showRatingsPageNow() override;
    void resetPlaudix() override;
    void disableAutoPromp() override;
    void enableAutoPromp() override;
    // Whether "WillNeverRate" holds the 1 that the player's choice stores (anything else is logged).
    static bool willNeverRate();
    void showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                     Callback callback) override;

private:
    void onDidRate(const platform::PackageEvent& event);
    void onDeclinedToRate(const platform::PackageEvent& event);
    void onWillNeverRate(const platform::PackageEvent& event);
    void onRateNotDisplayed(const platform::PackageEvent& event);
    void onRateDisplayed(const platform::PackageEvent& event);
    void answer(const std::string& result);

    // The callback of the latest showRatingDialog, kept after it answers.
    Callback _callBack;
    // Messages and package events that come after this adapter is gone find this expired.
    platform::Liveness alive_;
};

} // namespace adapters
