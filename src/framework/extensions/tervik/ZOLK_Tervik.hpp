#pragma once
#include "framework/extensions/ZOLK_ServiceFacade.hpp"
#include "framework/extensions/tervik/ITervik.hpp"

#include <memory>
#include <string>

// The one door of the native services: forwards to the adapter it was started with while that
// adapter is supported (see ZOLK_ServiceFacade). Quitting the application is the exception: it goes
// to any adapter held, supported or not.
class ZOLK_Tervik : public ITervik, private ZOLK_ServiceFacade<ITervik> {
    class SingletonEnforcer;

public:
    static constexpr std::int32_t NETWORK_NONE = 0;
    static constexpr std::int32_t NETWORK_WIFI = 1;
    static constexpr std::int32_t NETWORK_MOBILE = 2;
    // The kinds a notification callback gets.
    static inline const std::string LOCAL_NOTIFICATION_RECEIVED = "LOCAL_NOTIFICATION_RECEIVED";
    static inline const std::string RESUMED_FROM_LOCAL_NOTIFICATION = "RESUMED_FROM_LOCAL_NOTIFICATION";

    // Only getInstance holds a token; without one the facade is built all the same, with a complaint.
    explicit ZOLK_Tervik(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_Tervik> getInstance();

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
    void exitApplication() override;
};
