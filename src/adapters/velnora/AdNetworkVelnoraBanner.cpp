/*
 * Shows an entry's already fetched picture as a banner that can be tapped. The picture is centred
 * inside a sprite of its own, and that sprite alone is scaled and placed. A tap comes back through
 * the button's callback, is reported to analytics and opens the entry's link. The picture belongs
 * to the entry and can be shown again later, so destroy() takes it out of the sprite before the
 * view is let go.
 */
#include "adapters/velnora/AdNetworkVelnoraBanner.hpp"

#include "adapters/velnora/AdNetworkVelnora.hpp"
#include "framework/extensions/adNetworks/ZOLK_AdNetworksManager.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/utils/ZOLK_WebTools.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Event.hpp"

#include <algorithm>

namespace adapters {

AdNetworkVelnoraBanner::AdNetworkVelnoraBanner(const ZOLK_CreateKey& key, std::weak_ptr<AdNetworkVelnora> network,
                                               AdNetworkVelnoraDataPtr entry)
    : ZOLK_TwoPhase(key), network_(std::move(network)), entry_(std::move(entry)) {}

// A strip brings its own x and y, which is why the placing below adds A.x and A.y throughout.
platform::Rect AdNetworkVelnoraBanner::area() {
    if (const auto& strip = ZOLK_AdNetworksManager::getInstance()->bannerStrip()) return *strip;
    auto screen = ZOLK_ScreenDevice::getInstance();
    return {0, 0, double(screen->width()), double(screen->height())};
}

void AdNetworkVelnoraBanner::runConstruction() {
    // Even with no picture the construction has to be finished; inner_ and button_ then stay null,
    // which destroy() allows for.
    if (!entry_ || !entry_->displayObject()) {
        finishConstruction();
        return;
    }
    const platform::Rect A = area();
    const bool inStrip = ZOLK_AdNetworksManager::getInstance()->bannerStrip().has_value();

    auto image = entry_->displayObject();
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(image)) bitmap->setSmoothing(true);
    const double iw = image->width(), ih = image->height();
    // Brings the picture's centre to the origin of inner_, so x and y below mean the banner's
    // centre: a 320 by 50 picture goes to (-160, -25).
    image->setPosition(-iw / 2, -ih / 2);
    inner_ = std::make_shared<platform::Sprite>();
    inner_->addChild(image);
    // Shrunk to fit the area's width and height, never grown.
    double s = iw > 0 && ih > 0 ? std::min(A.width / iw, A.height / ih) : 1;
    // A 640 by 100 picture in a 320 by 100 area gives min(0.5, 1) = 0.5 and is shown 320 by 50.
    // For a 160 by 50 one the ratio is 2, so s goes back to 1 and w and h stay the size really
    // shown.
    if (s < 1) inner_->setScale(s);
    else s = 1;
    const double w = iw * s, h = ih * s;
    double x = 0, y = 0;
    const auto& ax = entry_->anchorX();
    if (ax == AdNetworkVelnoraData::ANCHOR_X_LEFT) x = A.x + w / 2;
    else if (ax == AdNetworkVelnoraData::ANCHOR_X_CENTER) x = A.x + A.width / 2;
    else if (ax == AdNetworkVelnoraData::ANCHOR_X_RIGHT) x = A.x + A.width - w / 2;
    // In an area at y 700 that is 100 high, a banner shown 50 high is centred at 725, 750 or 775
    // for top, center and bottom.
    const auto& ay = entry_->anchorY();
    if (ay == AdNetworkVelnoraData::ANCHOR_Y_TOP) y = A.y + h / 2;
    else if (ay == AdNetworkVelnoraData::ANCHOR_Y_CENTER) y = A.y + A.height / 2;
    else if (ay == AdNetworkVelnoraData::ANCHOR_Y_BOTTOM) y = A.y + A.height - h / 2;
    if (inStrip) {
        // std::clamp needs its low bound no higher than its high one, so this relies on w and h
        // having been shrunk to the area first.
        x = std::clamp(x, A.x + w / 2, A.x + A.width - w / 2);
        y = std::clamp(y, A.y + h / 2, A.y + A.height - h / 2);
    }
    inner_->setPosition(x, y);
    addChild(inner_);

    // The banner owns the button and the button holds the callback, so a strong pointer here would
    // keep both alive for good.
    std::weak_ptr<AdNetworkVelnoraBanner> weak = std::static_pointer_cast<AdNetworkVelnoraBanner>(shared_from_this());
    button_ = ZOLK_Create<ZOLK_GenericButton>(BANNER_BUTTON, inner_,
                                              [weak](const std::string& type, const ZOLK_GenericButtonPtr& button) {
                                                  if (auto self = weak.lock()) self->onButton(type, button);
                                              });
    finishConstruction();
}

void AdNetworkVelnoraBanner::onButton(const std::string& type, const ZOLK_GenericButtonPtr& button) {
    // Acts on the release, where the full-screen panel acts on the press.
    if (type != platform::EventType::MOUSE_UP || !button || button->id() != BANNER_BUTTON || !entry_) return;
    auto analytics = ZOLK_Ganalytics::getInstance();
    analytics->trackEvent("AdNetwork", AdNetworkVelnora::AD_NETWORK_ID, "click banner:" + entry_->idGame());
    analytics->clickBanner(AdNetworkVelnora::AD_NETWORK_ID);
    ZOLK_WebTools::openPopup(entry_->urlClick());
}

void AdNetworkVelnoraBanner::destroy() {
    // The field is emptied before the button is destroyed, so a repeated call finds nothing left
    // to do.
    if (button_) std::exchange(button_, nullptr)->destroy();
    if (inner_) {
        if (entry_ && entry_->displayObject()) inner_->removeChild(entry_->displayObject());
        removeChild(inner_);
        inner_.reset();
    }
}

} // namespace adapters
