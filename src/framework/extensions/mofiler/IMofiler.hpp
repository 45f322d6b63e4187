#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>

// The contract of the user-data service: identities of the player and key-value records, each sent
// to the service at once.
class IMofiler {
public:
    virtual ~IMofiler() = default;

    virtual bool isSupported() = 0;
    // The player id is 64-bit. parameters: an object whose Boolean readPhoneState switches reading
    // the phone state; null for none.
    virtual void startSession(std::shared_ptr<IMofiler> adapter, const std::string& appKey, const std::string& appName,
                              const std::string& version, const std::string& endpoint, std::int64_t playerId,
                              const nlohmann::json& parameters) = 0;
    virtual void injectValue(const std::string& key, const std::string& value) = 0;
    virtual void setIdentity(const std::string& key, const std::string& value) = 0;
    virtual void flushData() = 0;
    virtual void setReadPhoneState(bool flag) = 0;
    virtual void showBanner(const std::string& adNetwork, const std::string& adType, const std::string& adSize,
                            const std::string& placement) = 0;
    virtual void showInterstitial(const std::string& adNetwork, const std::string& adType,
                                  const std::string& placement) = 0;
};
