#pragma once
#include <string>

// What an interstitial show reports to its callback. One show may report more than once (success,
// then closed).
struct ZOLK_AdNetworksTypeEvents {
    static inline const std::string INTERSTITIAL_SUCCESS = "interstitialSuccess";
    static inline const std::string INTERSTITIAL_FAILED = "interstitialFailed";
    static inline const std::string INTERSTITIAL_NOTHING = "interstitialNothing";
    static inline const std::string INTERSTITIAL_CLOSED = "interstitialClosed";
};
