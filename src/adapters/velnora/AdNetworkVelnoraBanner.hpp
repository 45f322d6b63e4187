#pragma once
#include "adapters/velnora/AdNetworkVelnoraData.hpp"
#include "framework/core/ZOLK_Create.hpp"
#include "framework/display/ui/ZOLK_GenericButton.hpp"
#include "platform/display/Shape.hpp"

#include <memory>
#include <string>

class AdNetworkVelnora;

// The house network's banner: the entry's image, shrunk to the screen width when it is wider (never
// grown), placed by the entry's anchors. A tap on it opens the entry's link; the banner stays.
//
// Two-phase (ZOLK_Create), like the panel.
class AdNetworkVelnoraBanner : public platform::Sprite, public ZOLK_TwoPhase {
public:
    static inline const std::string BANNER_BUTTON = "bannerButton";

    AdNetworkVelnoraBanner(const ZOLK_CreateKey& key, std::weak_ptr<AdNetworkVelnora> network,
                           AdNetworkVelnoraDataPtr entry);

    void destroy();

private:
    void runConstruction() final;
    void onButton(const std::string& type, const ZOLK_GenericButtonPtr& button);

    std::weak_ptr<AdNetworkVelnora> network_;
    AdNetworkVelnoraDataPtr entry_;
    std::shared_ptr<platform::Sprite> inner_;
    ZOLK_GenericButtonPtr button_;
};
