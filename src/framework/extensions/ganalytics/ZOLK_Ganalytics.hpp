/*
 * Joins two bases: the public IGanalytics contract that callers see, and a private facade over
 * that same contract which handles the adapter. Callers take the shared object from getInstance,
 * hand it an adapter through startSession, and then report through the track and log methods. The
 * adapter implements the same interface, so a report has the same arguments on both sides of this
 * class. The interstitial count of the run lives in the object, while the total lives in the local
 * store that ZOLK_GanalyticsData manages.
 */
#pragma once
#include "framework/extensions/ZOLK_ServiceFacade.hpp"
#include "framework/extensions/ganalytics/IGanalytics.hpp"
#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"

#include <cstdint>
#include <memory>
#include <string>

// The one door of every analytics report. It forwards to the adapter it was started with while that
// adapter is supported (see ZOLK_ServiceFacade), and counts the interstitials shown: in this run, and
// in total in the store "GoogleAnalyticsData".
class ZOLK_Ganalytics : public IGanalytics, private ZOLK_ServiceFacade<IGanalytics> {
    // Private and left incomplete here, so code that only includes this header cannot create a
    // token, even though the constructor taking one is public.
    class SingletonEnforcer;

public:
    // Copied from ZOLK_GanalyticsData during static initialization. The source string is defined
    // in a header included above, which guarantees that it is built first; keep that include
    // order.
    static inline const std::string GOOGLE_ANALYTICS_DATA = ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA;

    // Only getInstance holds a token; without one the facade is built all the same, with a complaint.
    explicit ZOLK_Ganalytics(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_Ganalytics> getInstance();

    bool isSupported() override;
    void startSession(std::shared_ptr<IGanalytics> adapter, const std::string& trackingId,
                      const nlohmann::json& parameters) override;
    // Default arguments follow the static type of the call: through an IGanalytics pointer the
    // interface's defaults apply, through this class these do. Keep both sets equal when changing
    // one, here and in the methods below.
    void trackEvent(const std::string& category, const std::string& action, const Text& label = std::nullopt,
                    double value = NO_VALUE, const nlohmann::json& extra = nullptr) override;
    void trackScreenView(const std::string& screenName) override;
    void trackSocial(const std::string& network, const std::string& action, const Text& target = std::nullopt,
                     const nlohmann::json& extra = nullptr) override;
    void trackTransaction(const std::string& id, const std::string& affiliation, double revenue, double tax = NO_VALUE,
                          double shipping = NO_VALUE, const Text& currency = std::nullopt,
                          const nlohmann::json& extra = nullptr) override;
    // The transactionId ties the item to the id given to trackTransaction. A call with just the
    // first four arguments reports a quantity of 1.
    void trackItem(const std::string& transactionId, const std::string& name, const std::string& sku, double price,
                   const Text& category = std::nullopt, double quantity = 1, const Text& currency = std::nullopt,
                   const nlohmann::json& extra = nullptr) override;
    void trackException(const std::string& description, bool fatal, const nlohmann::json& extra = nullptr) override;
    void trackTiming(const std::string& category, double interval, const Text& name = std::nullopt,
                     const Text& label = std::nullopt, const nlohmann::json& extra = nullptr) override;
    void logStartSession() override;
    void logScreenResolution(std::int32_t width, std::int32_t height) override;
    void logScreenAbout() override;
    void logScreenPlaying() override;
    void logScreenShowInterstitial() override;
    void logScreenSettings() override;
    void logScreenEnterScore() override;
    void logScreenChooseMode() override;
    void logScreenChooseLevel() override;
    void logScreenPrincipalMenu() override;
    void logScreenLocalization() override;
    void logStartGame(const std::string& mode, std::int32_t level) override;
    void logStartLevel(const std::string& mode, std::int32_t level) override;
    void logEndLevel(const std::string& mode, std::int32_t level) override;
    void logLeaveLevel(const std::string& mode, std::int32_t level) override;
    void logGameOver(const std::string& mode, std::int32_t level) override;
    void adNetworkSupport(const std::string& networkId) override;
    void adNetworkNotSupport(const std::string& networkId) override;
    void loadInterstitial(const std::string& networkId) override;
    void preloadInterstitial(const std::string& networkId) override;
    void successInterstitial(const std::string& networkId) override;
    void successInterstitialPreload(const std::string& networkId) override;
    void clickInterstitial(const std::string& networkId) override;
    void finishInterstitial(const std::string& networkId) override;
    void errorInterstitial(const std::string& networkId) override;
    void loadBanner(const std::string& networkId) override;
    void errorBanner(const std::string& networkId) override;
    void successBanner(const std::string& networkId) override;
    void clickBanner(const std::string& networkId) override;
    void endSession() override;
    void clearData() override;
    void logScreenHighScores() override;
    void logScreenInstructions() override;
    void logEnterScore(const std::string& mode, std::int32_t level) override;

private:
    // Starts at 0 with the object and is held in memory only, unlike the stored total.
    std::int32_t _numberIntertitialShow = 0;
};
