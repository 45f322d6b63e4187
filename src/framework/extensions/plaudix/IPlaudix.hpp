#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The contract of the rating prompt: a prompt that asks the player to rate the game in the store,
// on its own once its conditions are met, or when asked.
class IPlaudix {
public:
    // Gets the player's choice on a prompt opened through showRatingDialog.
    using Callback = std::function<void(const std::string& result)>;

    // The default labels of the prompt's three buttons (the never label's apostrophe is U+00B4).
    static inline const std::string DEFAULT_RATE_LABEL = "Rate Now";
    static inline const std::string DEFAULT_LATER_LABEL = "Not Now";
    static inline const std::string DEFAULT_NEVER_LABEL = "Don\u00B4t ask again";

    virtual ~IPlaudix() = default;

    virtual bool isSupported() = 0;
    // The four conditions go to the prompt as they are.
    virtual void startSession(std::shared_ptr<IPlaudix> adapter, const std::string& applicationId,
                              const std::string& title, const std::string& message,
                              const std::string& rateLabel = DEFAULT_RATE_LABEL,
                              const std::string& laterLabel = DEFAULT_LATER_LABEL,
                              const std::string& neverLabel = DEFAULT_NEVER_LABEL, std::int32_t condition1 = 5,
                              std::int32_t condition2 = 0, std::int32_t condition3 = 0,
                              std::int32_t condition4 = 1) = 0;
    virtual void incrementEventCount() = 0;
    virtual void showRatingDialog(const std::string& title, const std::string& message, Callback callback) = 0;
    virtual void showRatingsPageNow() = 0;
    virtual void resetPlaudix() = 0;
    virtual void disableAutoPromp() = 0;
    virtual void enableAutoPromp() = 0;
    virtual void showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                             Callback callback) = 0;
};
