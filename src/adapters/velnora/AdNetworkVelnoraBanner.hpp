#pragma once
#include "adapters/velnora/AdNetworkVelnoraData.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "platform/display/Shape.hpp"

#include <memory>
#include <string>

namespace adapters {

class AdNetworkVelnora;

// The house network's banner: the entry's image in the area banners may stand in (the strip the
// manager was given, else the whole screen), shrunk to fit it in width and height (never grown) and
// placed in it by the entry's anchors. In a strip it is kept inside whatever the anchors say, so it
// never covers what lies around the strip. A tap on it opens the entry's link; the banner stays.
//
// Two-phase (ZOLK_Create), like the panel.
class AdNetworkVelnoraBanner : public platform::Sprite, public ZOLK_TwoPhase {
public:
    static inline const std::string BANNER_BUTTON = "bannerButton";

    AdNetworkVelnoraBanner(const ZOLK_CreateKey& key, std::weak_ptr<AdNetworkVelnora> network,
                           AdNetworkVelnoraDataPtr entry);

    void destroy();

    // Where a banner may stand: the manager's banner strip, else the whole screen.
    static platform::Rect area();

private:
    void runConstruction() final;
    void onButton(const std::string& type, const ZOLK_GenericButtonPtr& button);

    std::weak_ptr<AdNetworkVelnora> network_;
    AdNetworkVelnoraDataPtr entry_;
    std::shared_ptr<platform::Sprite> inner_;
    ZOLK_GenericButtonPtr button_;
};

} // namespace adapters
