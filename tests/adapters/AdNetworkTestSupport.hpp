#pragma once
#include "adapters/googleAnalytics/GoogleAnalyticsManager.hpp"
#include "adapters/mofiler/MofilerManager.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/extensions/mofiler/ZOLK_MofilerManager.hpp"
#include "framework/system/messenger/ZOLK_Messenger.hpp"
#include "platform/packages/ServicePackage.hpp"
#include "support/Headless.hpp"
#include "support/Packages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace adapters;

namespace adtest {

using Lines = std::vector<std::string>;

// The services an ad network reports to, simulated and started as at start-up: analytics, user
// data, and the two message keys of focus changes.
class AdNetworkTest : public testsupport::HeadlessTest {
protected:
    explicit AdNetworkTest(int width = 640, int height = 960) : testsupport::HeadlessTest(width, height) {
        ZOLK_Messenger::getInstance()->registerKey("pauseApp", false);
        ZOLK_Messenger::getInstance()->registerKey("activate", false);
        ZOLK_Ganalytics::getInstance()->startSession(std::make_shared<GoogleAnalyticsManager>(), "UA-0000-1", nullptr);
        ZOLK_MofilerManager::getInstance()->startSession(std::make_shared<MofilerManager>(), "key", "Tessarix", "1",
                                                         "https://mofiler.example.invalid", 1, nullptr);
        debug.clear();
    }

    // The log lines of the networks ("origin;;Log") that begin with `prefix`.
    Lines logged(const std::string& prefix) const {
        Lines out;
        for (auto& l : debug.lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(0, l.size() - std::string(";;Log").size()));
        return out;
    }
    // The ad events sent to analytics for one network: the labels, in order.
    Lines adEvents(const std::string& network) const {
        Lines out;
        const std::string head = "event:AdNetwork|" + network + "|";
        for (auto& e : testsupport::analyticsSent())
            if (e.rfind(head, 0) == 0) out.push_back(e.substr(head.size()));
        return out;
    }
    // The "showAd" records sent to the user-data service.
    Lines shownAds() const {
        Lines out;
        for (auto& batch : testsupport::userDataFlushes())
            for (auto& r : batch)
                if (r.rfind("value:showAd=", 0) == 0) out.push_back(r.substr(13));
        return out;
    }
    void pump(int times = 1) {
        for (int k = 0; k < times; ++k) platform::Packages::pump();
    }
    // A result callback that records into `results`.
    ZOLK_AbstractAdNetwork::InterstitialCallback recorder() {
        return [this](const std::string& r) { results.push_back(r); };
    }

    testsupport::SimulatedPackages packages;
    testsupport::CapturedDebug debug;
    std::shared_ptr<ZOLK_AdNetworksManager> manager = ZOLK_AdNetworksManager::getInstance();
    Lines results;
};

} // namespace adtest
