#pragma once
#include "framework/extensions/ZOLK_ServiceFacade.hpp"
#include "framework/extensions/plaudix/IPlaudix.hpp"

#include <memory>
#include <string>

// The one door of the rating prompt: forwards to the adapter it was started with while that adapter
// is supported (see ZOLK_ServiceFacade).
class ZOLK_Plaudix : public IPlaudix, private ZOLK_ServiceFacade<IPlaudix> {
    class SingletonEnforcer;

public:
    // The player's choice, as a rating callback gets it.
    static inline const std::string RATE_SUCCESS = "RATE_SUCCESS";
    static inline const std::string RATE_DECLINED = "RATE_DECLINED";
    static inline const std::string RATE_NEVER_ASK = "RATE_NEVER_ASK";

    // Only getInstance holds a token; without one the facade is built all the same, with a complaint.
    explicit ZOLK_Plaudix(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_Plaudix> getInstance();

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
    void showRatingsDialogIfDontRate(const std::string& title, const std::string& message,
                                     Callback callback) override;
};
