/*
 * Turns the calls that simulated packages recorded into plain strings a test can compare whole.
 * The packages are reached through static functions and shared instances, so a SimulatedPackages
 * should be alive while the code under test runs, and the journals should be read before it goes.
 */
#include "support/Packages.hpp"

#include "platform/packages/AnalyticsPackage.hpp"
#include "platform/packages/UserDataPackage.hpp"

namespace testsupport {

SimulatedPackages::SimulatedPackages() {
    platform::Packages::resetForTesting();
    // Set after the reset, so the reset cannot undo it.
    platform::Packages::setMode(platform::PackageMode::Simulated);
}

SimulatedPackages::~SimulatedPackages() { platform::Packages::resetForTesting(); }

std::string callText(const std::string& op, std::vector<platform::PackageArg> args) {
    platform::PackageCall call{op, {}};
    for (auto& a : args) call.args.push_back(std::move(a.text));
    return call.text();
}

std::vector<std::string> journalText(const platform::ServicePackage& package) {
    std::vector<std::string> out;
    for (auto& call : package.journal()) out.push_back(call.text());
    return out;
}

std::vector<std::string> analyticsSent() {
    std::vector<std::string> out;
    for (auto& call : platform::AnalyticsPackage::instance().journal()) {
        // A list that is too short and an absent argument both read as empty text; `has` tells
        // them from an argument that is present but empty.
        auto text = [&](std::size_t i) { return i < call.args.size() && call.args[i] ? *call.args[i] : std::string(); };
        auto has = [&](std::size_t i) { return i < call.args.size() && call.args[i].has_value(); };
        if (call.op == "tracker.trackScreenView") {
            out.push_back("view:" + text(0));
        } else if (call.op == "tracker.trackEvent") {
            std::string line = "event:" + text(0) + "|" + text(1);
            // A later argument keeps the label's place even when the label is absent: category a,
            // action b and value 5 alone give "event:a|b||5|".
            if (has(2) || has(3) || has(4)) line += "|" + text(2);
            if (has(3) || has(4)) line += "|" + text(3) + "|" + text(4);
            out.push_back(line);
        }
    }
    return out;
}

std::vector<std::vector<std::string>> userDataFlushes() {
    std::vector<std::vector<std::string>> out;
    for (auto& batch : platform::UserDataPackage::instance().flushed()) {
        // Added before the records are read, so an empty flush still counts as one empty list.
        auto& lines = out.emplace_back();
        for (auto& r : batch)
            lines.push_back((r.kind == platform::UserDataPackage::Record::Kind::Identity ? "identity:" : "value:") +
                            r.key + "=" + r.value);
    }
    return out;
}

} // namespace testsupport
