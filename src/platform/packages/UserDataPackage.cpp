/*
 * Hands out clients that record identities and values into lists owned by the one package object,
 * so all clients share the same pending records. A record joins the pending list only when its
 * call succeeded. A flush takes the whole list as one batch and keeps it only when the flush
 * succeeded.
 */
#include "platform/packages/UserDataPackage.hpp"

#include <utility>

namespace platform {

UserDataPackage& UserDataPackage::instance() {
    static auto* package = new UserDataPackage();
    return *package;
}

std::shared_ptr<UserDataClient> UserDataPackage::getClient(PackageStatus& status) {
    status = enter("getClient", {});
    if (!status) return nullptr;
    // The constructor is private and open to this class through friendship, which std::make_shared
    // would not have; hence the plain new.
    return std::shared_ptr<UserDataClient>(new UserDataClient(*this));
}

void UserDataPackage::resetForTesting() {
    ServicePackage::resetForTesting();
    // Clients handed out earlier stay usable after this, as they refer to the package and not to
    // its records.
    pending_.clear();
    flushed_.clear();
}

PackageStatus UserDataClient::setAppKey(const std::string& key) { return package_.enter("setAppKey", {key}); }

PackageStatus UserDataClient::setAppName(const std::string& name) { return package_.enter("setAppName", {name}); }

PackageStatus UserDataClient::setURL(const std::string& endpoint) { return package_.enter("setURL", {endpoint}); }

PackageStatus UserDataClient::setUseVerboseContext(bool on) { return package_.enter("setUseVerboseContext", {on}); }

PackageStatus UserDataClient::setUseLocation(bool on) { return package_.enter("setUseLocation", {on}); }

PackageStatus UserDataClient::setReadPhoneState(bool on) { return package_.enter("setReadPhoneState", {on}); }

PackageStatus UserDataClient::addIdentity(const std::string& key, const std::string& value) {
    PackageStatus status = package_.enter("addIdentity", {key, value});
    // Duplicates are kept: the same key added twice before a flush gives two records, in call
    // order.
    if (status) package_.pending_.push_back({UserDataPackage::Record::Kind::Identity, key, value});
    return status;
}

PackageStatus UserDataClient::injectValue(const std::string& key, const std::string& value) {
    PackageStatus status = package_.enter("injectValue", {key, value});
    if (status) package_.pending_.push_back({UserDataPackage::Record::Kind::Value, key, value});
    return status;
}

PackageStatus UserDataClient::flush() {
    PackageStatus status = package_.enter("flush", {});
    // What a failed flush held is lost: the service never gets it, and no later flush sends it.
    auto batch = std::exchange(package_.pending_, {});
    if (status) {
        package_.flushed_.push_back(std::move(batch));
        keepNewest(package_.flushed_);
    }
    return status;
}

} // namespace platform
