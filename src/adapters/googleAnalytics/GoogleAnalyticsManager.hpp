/*
 * Declares an analytics adapter behind the IGanalytics interface. The general track calls take
 * free names, values and extra JSON, while the log and ad calls each stand for one fixed moment of
 * the game, so callers pass at most a mode and level, a screen size or a network id. Two private
 * helpers take what such calls have in common: one a game event with its mode and level, the other
 * an ad label with its network id. The session flag and the tracker are the object's own state,
 * and startSession is the call that has to come first.
 */
#pragma once
#include "framework/extensions/ganalytics/IGanalytics.hpp"
#include "framework/extensions/ganalytics/ZOLK_GanalyticsData.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
// Named but not defined: a shared_ptr member works with an incomplete type, so files that include
// this header need not know the tracker. Code that calls the tracker needs its full definition.
class AnalyticsTracker;
}

namespace adapters {

// The game's analytics over the analytics package (Google Analytics), and the whole vocabulary of
// its screen views and events. Nothing is sent and no counter rises unless the session is started;
// the first-time events rest on the counters of the store "GoogleAnalyticsData".
class GoogleAnalyticsManager : public IGanalytics {
public:
    // A copy made during static initialization, not a compile-time constant. Static initializers
    // in other files must not count on it being filled already.
    static inline const std::string GOOGLE_ANALYTICS_DATA = ZOLK_GanalyticsData::GOOGLE_ANALYTICS_DATA;

    // Two digits at least: "00", "07", "10", "123".
    static std::string getStringNumber(std::int64_t number);

    bool isSupported() override;
    void startSession(std::shared_ptr<IGanalytics> adapter, const std::string& trackingId,
                      const nlohmann::json& parameters) override;
    // Default arguments of a virtual method follow the static type the caller uses, not the
    // object. A call through IGanalytics takes the defaults declared there, so a default changed
    // here alone gives different results for the two kinds of caller. A missing text is nullopt, a
    // missing number is NO_VALUE because a double has no empty state, and missing extra data is
    // JSON null.
    void trackEvent(const std::string& category, const std::string& action, const Text& label = std::nullopt,
                    double value = NO_VALUE, const nlohmann::json& extra = nullptr) override;
    void trackScreenView(const std::string& screenName) override;
    void trackSocial(const std::string& network, const std::string& action, const Text& target = std::nullopt,
                     const nlohmann::json& extra = nullptr) override;
    void trackTransaction(const std::string& id, const std::string& affiliation, double revenue, double tax = NO_VALUE,
                          double shipping = NO_VALUE, const Text& currency = std::nullopt,
                          const nlohmann::json& extra = nullptr) override;
    // The transactionId ties the item to the trackTransaction call that was given the same id.
    // Left out, the quantity is one.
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
    // Count, event, by-mode event (when there is one), first-time event.
    void logGameEvent(const std::string& prefix, const std::string& verb, const std::string& byModeAction,
                      const std::string& firstTimeAction, const std::string& mode, std::int32_t level);
    void adEvent(const std::string& networkId, const std::string& label);

    // False in a new object, just as tracker_ starts empty, so any method may be called before
    // there is a tracker to use.
    bool _sessionStarted = false;
    std::shared_ptr<platform::AnalyticsTracker> tracker_;
};

} // namespace adapters
