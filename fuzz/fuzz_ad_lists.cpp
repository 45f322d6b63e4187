// Arbitrary bytes as the two remote ad lists: the ad-network list (rotations and frequencies) and the
// in-house ads list (entries, colours, anchors, addresses).
#include "adapters/velnora/AdNetworkVelnora.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworkTypes.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/system/Links.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace adapters;

namespace {

// True for the ids from AD_MOB up to SUPERSONIC, both ends included, and for 999, which lies
// outside that range and is let through by its own test.
bool knownId(int id) { return (id >= ZOLK_AdNetworkTypes::AD_MOB && id <= ZOLK_AdNetworkTypes::SUPERSONIC) || id == 999; }

// Empty text or spaces alone pass as "no address", since find_first_not_of then finds nothing;
// anything else has to be openable.
bool addressAllowed(const std::string& url) {
    return url.find_first_not_of(' ') == std::string::npos || platform::Links::isOpenable(url);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static's initialiser runs on the first input only, which silences debug output before
    // anything is parsed.
    static const bool quiet = [] {
        platform::DebugOutput::setEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The manager is a singleton, so it carries state from one input to the next.
    auto manager = ZOLK_AdNetworksManager::getInstance();
    if (manager->loadAdNetwokListFromXML(text)) {
        for (const auto* rotation : {&manager->listBannersId(), &manager->listInterstitialsId(),
                                     &manager->listIncentivizedId()})
            for (int id : *rotation)
                if (!knownId(id) || id == ZOLK_AdNetworkTypes::REV_MOB) __builtin_trap();
        // Walks made for an earlier input moved these indices, so a successful load has to put
        // both back to 0.
        if (manager->indexBanner() != 0 || manager->indexInterstitial() != 0) __builtin_trap();
        // Walks over whatever came in must stay inside the rotations.
        manager->showNextBanner();
        manager->showNextBannerOnBannerFail();
        manager->incrementIndexInterstitial();
        const int current = manager->getCurrentInterstitialAdNetwork();
        if (!knownId(current)) __builtin_trap();
    }

    // A null result means the text was refused, which is a valid outcome.
    if (auto lists = AdNetworkVelnora::parseInHouseAdsList(text)) {
        for (const auto* entries : {&lists->interstitials, &lists->banners})
            for (const auto& e : *entries)
                if (!addressAllowed(e->urlImage()) || !addressAllowed(e->urlClick())) __builtin_trap();
    }
    return 0;
}
