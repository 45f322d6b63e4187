#pragma once
#include "framework/extensions/ZOLK_ServiceFacade.hpp"
#include "framework/extensions/mofiler/IMofiler.hpp"

#include <memory>

// The one door of the user-data service: forwards to the adapter it was started with while that
// adapter is supported (see ZOLK_ServiceFacade).
class ZOLK_MofilerManager : public IMofiler, private ZOLK_ServiceFacade<IMofiler> {
    class SingletonEnforcer;

public:
    // Only getInstance holds a token; without one the facade is built all the same, with a complaint.
    explicit ZOLK_MofilerManager(const SingletonEnforcer* token);
    static std::shared_ptr<ZOLK_MofilerManager> getInstance();

    bool isSupported() override;
    void startSession(std::shared_ptr<IMofiler> adapter, const std::string& appKey, const std::string& appName,
                      const std::string& version, const std::string& endpoint, std::int64_t playerId,
                      const nlohmann::json& parameters) override;
    void injectValue(const std::string& key, const std::string& value) override;
    void setIdentity(const std::string& key, const std::string& value) override;
    void flushData() override;
    void setReadPhoneState(bool flag) override;
    void showBanner(const std::string& adNetwork, const std::string& adType, const std::string& adSize,
                    const std::string& placement) override;
    void showInterstitial(const std::string& adNetwork, const std::string& adType,
                          const std::string& placement) override;
};
