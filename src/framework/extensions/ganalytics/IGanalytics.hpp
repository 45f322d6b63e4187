/*
 * Declares the calls shared by the analytics facade and the adapters behind it. Because both sides
 * implement the same interface, ZOLK_Ganalytics can take another implementation in startSession
 * and pass calls to it by member pointer. All calls but isSupported return nothing, so a caller
 * learns of no failure here. A new pure virtual method must be implemented by the facade and by
 * each adapter before they can be created again.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

// The contract of an analytics service: screen views and events (category, action, label), the
// game's start, screen, game and ad reports, and the session's end and data.
//
// Texts with a default may be absent (nullopt), which is not the same as ""; a real that is not a
// number stands for no value; a null object for none.
class IGanalytics {
public:
    // NaN is unequal even to itself, so value == NO_VALUE is false in all cases; test with
    // std::isnan. Zero remains a real value.
    static constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();
    using Text = std::optional<std::string>;

    // Lets an implementation be destroyed correctly through a pointer to the interface.
    virtual ~IGanalytics() = default;

    virtual bool isSupported() = 0;
    // The adapter is shared, not borrowed, so the receiver can keep it alive after the caller lets
    // go of its own pointer.
    virtual void startSession(std::shared_ptr<IGanalytics> adapter, const std::string& trackingId,
                              const nlohmann::json& parameters) = 0;
    // Default arguments of a virtual method come from the static type of the caller's pointer, so
    // an override with other defaults would behave differently when called through this interface.
    // A default label or extra is a temporary that ends with the call; an implementation that
    // sends later must copy it.
    virtual void trackEvent(const std::string& category, const std::string& action, const Text& label = std::nullopt,
                            double value = NO_VALUE, const nlohmann::json& extra = nullptr) = 0;
    virtual void trackScreenView(const std::string& screenName) = 0;
    virtual void trackSocial(const std::string& network, const std::string& action, const Text& target = std::nullopt,
                             const nlohmann::json& extra = nullptr) = 0;
    // Revenue is required, while tax and shipping may be missing: a tax of 0 says there was none,
    // NO_VALUE says nothing about it.
    virtual void trackTransaction(const std::string& id, const std::string& affiliation, double revenue,
                                  double tax = NO_VALUE, double shipping = NO_VALUE,
                                  const Text& currency = std::nullopt, const nlohmann::json& extra = nullptr) = 0;
    // Quantity is a real and defaults to 1 instead of NO_VALUE, so an item given without one
    // counts as a single piece.
    virtual void trackItem(const std::string& transactionId, const std::string& name, const std::string& sku,
                           double price, const Text& category = std::nullopt, double quantity = 1,
                           const Text& currency = std::nullopt, const nlohmann::json& extra = nullptr) = 0;
    virtual void trackException(const std::string& description, bool fatal, const nlohmann::json& extra = nullptr) = 0;
    // The interval comes before the optional name and label, and its unit isn't fixed by the type.
    virtual void trackTiming(const std::string& category, double interval, const Text& name = std::nullopt,
                             const Text& label = std::nullopt, const nlohmann::json& extra = nullptr) = 0;
    virtual void logStartSession() = 0;
    virtual void logScreenResolution(std::int32_t width, std::int32_t height) = 0;
    virtual void logScreenAbout() = 0;
    virtual void logScreenPlaying() = 0;
    // In ZOLK_Ganalytics one call of this makes three on the adapter: this report and two
    // trackEvent calls. An adapter that sent those events itself would double them.
    virtual void logScreenShowInterstitial() = 0;
    virtual void logScreenSettings() = 0;
    virtual void logScreenEnterScore() = 0;
    virtual void logScreenChooseMode() = 0;
    virtual void logScreenChooseLevel() = 0;
    virtual void logScreenPrincipalMenu() = 0;
    virtual void logScreenLocalization() = 0;
    virtual void logStartGame(const std::string& mode, std::int32_t level) = 0;
    virtual void logStartLevel(const std::string& mode, std::int32_t level) = 0;
    virtual void logEndLevel(const std::string& mode, std::int32_t level) = 0;
    virtual void logLeaveLevel(const std::string& mode, std::int32_t level) = 0;
    virtual void logGameOver(const std::string& mode, std::int32_t level) = 0;
    // Network ids are texts in these reports, whereas the rotations of ZOLK_AdNetworksManager hold
    // ints.
    virtual void adNetworkSupport(const std::string& networkId) = 0;
    virtual void adNetworkNotSupport(const std::string& networkId) = 0;
    virtual void loadInterstitial(const std::string& networkId) = 0;
    virtual void preloadInterstitial(const std::string& networkId) = 0;
    virtual void successInterstitial(const std::string& networkId) = 0;
    virtual void successInterstitialPreload(const std::string& networkId) = 0;
    virtual void clickInterstitial(const std::string& networkId) = 0;
    virtual void finishInterstitial(const std::string& networkId) = 0;
    virtual void errorInterstitial(const std::string& networkId) = 0;
    virtual void loadBanner(const std::string& networkId) = 0;
    virtual void errorBanner(const std::string& networkId) = 0;
    virtual void successBanner(const std::string& networkId) = 0;
    virtual void clickBanner(const std::string& networkId) = 0;
    virtual void endSession() = 0;
    virtual void clearData() = 0;
    virtual void logScreenHighScores() = 0;
    virtual void logScreenInstructions() = 0;
    virtual void logEnterScore(const std::string& mode, std::int32_t level) = 0;
};
