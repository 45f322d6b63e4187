#pragma once
#include "platform/packages/ServicePackage.hpp"

#include <string>
#include <vector>

namespace testsupport {

// The outside packages simulated for one test: a fresh run's packages before, reset after.
class SimulatedPackages {
public:
    SimulatedPackages();
    ~SimulatedPackages();
    SimulatedPackages(const SimulatedPackages&) = delete;
    SimulatedPackages& operator=(const SimulatedPackages&) = delete;
};

// One call as a journal prints it; for recording fakes of the services.
std::string callText(const std::string& op, std::vector<platform::PackageArg> args);

// A package's journal, one call per line: op("text", absent, ...).
std::vector<std::string> journalText(const platform::ServicePackage& package);

// What the analytics package sent through its trackers, in order: "view:<screen name>" and
// "event:<category>|<action>|<label>", with no "|<label>" part for an absent label (an empty one
// leaves a trailing "|"), and "|<value>|<extra>" only where one of those is present.
std::vector<std::string> analyticsSent();

// What the user-data package sent, one list per flush: "identity:<key>=<value>", "value:<key>=<value>".
std::vector<std::vector<std::string>> userDataFlushes();

} // namespace testsupport
