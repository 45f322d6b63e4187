#pragma once
#include "adapters/googleAnalytics/GoogleAnalyticsManager.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <memory>
#include <string>
#include <vector>

using namespace adapters;

namespace adapterstest {

using Lines = std::vector<std::string>;

// A running game with simulated packages, a fresh data directory and analytics started as the game
// starts it, for the adapters that report to analytics and answer between frames.
class ServiceAdapterTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        platform::LocalStore::setDataDirectory(testsupport::tempDir("services"));
        ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), "UA-0000-1", nullptr);
        sentMark_ = testsupport::analyticsSent().size();
        debug.clear();
    }
    void TearDown() override { platform::LocalStore::setDataDirectory(""); }

    // The events of the category sent since the start (or the last call), as "action|label"
    // ("action" alone when there is no label).
    Lines eventsSince(const std::string& category) {
        Lines all = testsupport::analyticsSent();
        Lines out;
        const std::string prefix = "event:" + category + "|";
        for (std::size_t i = sentMark_; i < all.size(); ++i)
            if (all[i].rfind(prefix, 0) == 0) out.push_back(all[i].substr(prefix.size()));
        sentMark_ = all.size();
        return out;
    }
    // The console's entries of the type "Log" whose origin starts with `origin`, as "origin;message".
    Lines logsOf(const std::string& origin) const {
        Lines out;
        const std::string suffix = ";Log";
        for (auto& l : debug.lines())
            if (l.rfind(origin, 0) == 0 && l.size() >= suffix.size() &&
                l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(l.substr(0, l.size() - suffix.size()));
        return out;
    }
    // One frame: the packages' answers arrive.
    void frame() { driver.step(1); }

    testsupport::SimulatedPackages packages;
    testsupport::CapturedDebug debug;

private:
    std::size_t sentMark_ = 0;
};

} // namespace adapterstest
