#pragma once
#include "platform/packages/ServicePackage.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class UserDataPackage;

// A client of the user-data service (Mofiler). Values and identities are recorded and go to the
// service at the next flush. Every operation reports its failure in its status.
class UserDataClient {
public:
    PackageStatus setAppKey(const std::string& key);
    PackageStatus setAppName(const std::string& name);
    PackageStatus setURL(const std::string& endpoint);
    PackageStatus setUseVerboseContext(bool on);
    PackageStatus setUseLocation(bool on);
    PackageStatus setReadPhoneState(bool on);
    PackageStatus addIdentity(const std::string& key, const std::string& value);
    PackageStatus injectValue(const std::string& key, const std::string& value);
    PackageStatus flush();

private:
    friend class UserDataPackage;
    explicit UserDataClient(UserDataPackage& package) : package_(package) {}
    UserDataPackage& package_;
};

// Stand-in of the user-data package. Absent, getClient fails (the service's extension is not on the
// device). Simulated, it keeps what was recorded and, per flush, what went to the service.
class UserDataPackage : public ServicePackage {
public:
    struct Record {
        enum class Kind { Identity, Value };
        Kind kind;
        std::string key;
        std::string value;
        friend bool operator==(const Record&, const Record&) = default;
    };

    static UserDataPackage& instance();

    // The package's client, or null with the reason in `status`.
    std::shared_ptr<UserDataClient> getClient(PackageStatus& status);

    // Recorded and not flushed yet (a failed flush drops them).
    const std::vector<Record>& pending() const { return pending_; }
    // What each successful flush sent, in order (a flush with nothing recorded sends an empty batch):
    // the newest batches, bounded like the journal.
    const std::vector<std::vector<Record>>& flushed() const { return flushed_; }

    void resetForTesting() override;

private:
    friend class UserDataClient;
    UserDataPackage() : ServicePackage("userData") {}

    std::vector<Record> pending_;
    std::vector<std::vector<Record>> flushed_;
};

} // namespace platform
