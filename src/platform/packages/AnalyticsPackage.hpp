#pragma once
#include "platform/packages/ServicePackage.hpp"

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class AnalyticsPackage;

// A tracker of the analytics service: screen views and events go out through it. Texts may be
// absent; a real that is not a number stands for no value; a null object for no extra data.
class AnalyticsTracker {
public:
    static constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();

    void trackEvent(const std::string& category, const std::string& action,
                    const std::optional<std::string>& label = std::nullopt, double value = NO_VALUE,
                    const nlohmann::json& extra = nullptr);
    void trackScreenView(const std::string& screenName);
    void trackSocial(const std::string& network, const std::string& action,
                     const std::optional<std::string>& target = std::nullopt, const nlohmann::json& extra = nullptr);
    void trackTransaction(const std::string& id, const std::string& affiliation, double revenue, double tax = NO_VALUE,
                          double shipping = NO_VALUE, const std::optional<std::string>& currency = std::nullopt,
                          const nlohmann::json& extra = nullptr);
    void trackItem(const std::string& transactionId, const std::string& name, const std::string& sku, double price,
                   const std::optional<std::string>& category = std::nullopt, double quantity = 1,
                   const std::optional<std::string>& currency = std::nullopt, const nlohmann::json& extra = nullptr);
    void trackException(const std::string& description, bool fatal, const nlohmann::json& extra = nullptr);
    void trackTiming(const std::string& category, double interval,
                     const std::optional<std::string>& name = std::nullopt,
                     const std::optional<std::string>& label = std::nullopt, const nlohmann::json& extra = nullptr);

private:
    friend class AnalyticsPackage;
    explicit AnalyticsTracker(AnalyticsPackage& package) : package_(package) {}
    AnalyticsPackage& package_;
};

// Stand-in of the analytics package (Google Analytics). Its journal names the tracker's operations
// "tracker.<operation>". Scripts: "isSupported" (Boolean, true by default when simulated).
class AnalyticsPackage : public ServicePackage {
public:
    static AnalyticsPackage& instance();

    // Whether the package works on this device.
    bool isSupported();
    // A tracker for the tracking id, from now on the default one; null when the package is absent.
    std::shared_ptr<AnalyticsTracker> createTracker(const std::string& trackingId);
    std::shared_ptr<AnalyticsTracker> defaultTracker() const { return default_; }

    void resetForTesting() override;

private:
    friend class AnalyticsTracker;
    AnalyticsPackage() : ServicePackage("analytics") {}

    std::shared_ptr<AnalyticsTracker> default_;
};

} // namespace platform
