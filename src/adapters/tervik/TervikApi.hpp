#pragma once
#include "framework/extensions/tervik/ITervik.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace adapters {

// The game's native services over the native-services package: dialogs, local notifications at a
// point in time of the wall clock, vibration and the network type. Each step goes to analytics
// under "Tervik" and to the console.
class TervikApi : public ITervik {
public:
    static inline const std::string ANALYTICS_ID = "Tervik";

    TervikApi() = default;
    ~TervikApi() override;
    TervikApi(const TervikApi&) = delete;
    TervikApi& operator=(const TervikApi&) = delete;

    bool isSupported() override;
    void startSession(std::shared_ptr<ITervik> adapter, const std::string& id, NotificationCallback callback,
                      const nlohmann::json& parameters) override;
    void vibrate(double duration) override;
    std::int32_t getNetworkType() override;
    void showModalConfirmationDialog(const std::string& title, const std::string& message,
                                     const std::string& buttonLabel) override;
    void registerForNotifications() override;
    bool isRegisteredForNotifications() override;
    void scheduleLocalNotification(std::int32_t id, std::int32_t delay, const std::string& title,
                                   const std::string& message, const std::string& thirdText,
                                   const nlohmann::json& extra) override;
    void scheduleRepeatingLocalNotification(std::int32_t id, std::int32_t delay, std::int32_t repeatInterval,
                                            const std::string& title, const std::string& message,
                                            const std::string& thirdText, const nlohmann::json& extra) override;
    void cancelLocalNotification(std::int32_t id) override;
    void cancelAllLocalNotifications() override;
    void showModalYesNoDialog(const std::string& title, const std::string& description, const std::string& yesLabel,
                              const std::string& noLabel, DialogCallback callback) override;
    // Ends the run through the runtime; the package has no part in it.
    void exitApplication() override;

private:
    void onNotification(const std::string& kind, const nlohmann::json& payload);

    NotificationCallback _callbackFunction;
    // The package's notification listeners, taken back when the adapter goes.
    std::vector<std::uint64_t> listeners_;
};

} // namespace adapters
