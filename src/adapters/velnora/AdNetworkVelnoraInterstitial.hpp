#pragma once
#include "adapters/velnora/AdNetworkVelnoraData.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "platform/display/Shape.hpp"
#include "platform/net/ImageDecoder.hpp"

#include <memory>
#include <string>

namespace adapters {

class AdNetworkVelnora;

// The house network's full-screen panel: the entry's colours behind its image, scaled to 0.8 of the
// screen's shorter side wide (at most 0.8 of the height tall) and centred, and a close button at the
// top right. A press on the image opens
// the entry's link and leaves the panel up; a press on the close button takes the panel down through
// the network, which then reports the interstitial closed.
//
// Two-phase (ZOLK_Create): the panel builds itself, with its buttons reporting to it, once it is
// owned. It builds nothing for an entry without its image.
class AdNetworkVelnoraInterstitial : public platform::Sprite, public ZOLK_TwoPhase {
public:
    static inline const std::string INTERSTITIAL_BUTTON = "interstitialButton";
    static inline const std::string CLOSE_BUTTON = "closeButton";
    static inline const std::string CLOSE_SYMBOL = "Asset_Button_Close";

    AdNetworkVelnoraInterstitial(const ZOLK_CreateKey& key, std::weak_ptr<AdNetworkVelnora> network,
                                 AdNetworkVelnoraDataPtr entry);

    void destroy();

    // The box the image is shown within: decoding into it holds no more pixels than are shown.
    static platform::ImageFit pictureFit();

    // The close art, or a drawn close mark (logged) where the library has none; centred on (0, 0).
    static platform::DisplayContainerPtr closeArt(const std::string& origin);

private:
    void runConstruction() final;
    void onButton(const std::string& type, const ZOLK_GenericButtonPtr& button);

    std::weak_ptr<AdNetworkVelnora> network_;
    AdNetworkVelnoraDataPtr entry_;
    std::shared_ptr<platform::Sprite> inner_;
    ZOLK_GenericButtonPtr imageButton_;
    ZOLK_GenericButtonPtr closeButton_;
};

} // namespace adapters
