#pragma once
#include "framework/extensions/mofiler/IMofiler.hpp"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class UserDataClient;
struct PackageStatus;
} // namespace platform

namespace adapters {

// The game's user-data service over the user-data package (Mofiler). Every record is flushed on its
// own at once. A package step that fails ends its operation there, unreported, except at the start.
//
// Log lines never show an identity, the player id, or the values that are settings (the application
// key, name and endpoint, an ad placement id): those read "<hidden>".
class MofilerManager : public IMofiler {
public:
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

    // The record of a shown ad, as the service reads it; the banner form has an ad size.
    static std::string showAdValue(const std::string& adNetwork, const std::string& adType, const std::string* adSize,
                                   const std::string& placement);

private:
    // Runs the package steps in order while each succeeds; false at the first that fails.
    bool steps(std::initializer_list<std::function<platform::PackageStatus(platform::UserDataClient&)>> list);

    bool _isSupported = false;
    std::shared_ptr<platform::UserDataClient> mof;
};

} // namespace adapters
