/*
 * Draws the full-screen panel in layers: backdrop and frame on its own graphics, then the
 * picture's sprite, then the close art on top. Both buttons report to one handler, which tells
 * them apart by id. A press on the picture goes to analytics and the link, while a press on the
 * close art goes to the network, which takes the panel down while that handler is still running.
 * The picture is only lent by the entry, so destroy() takes it out again.
 */
#include "adapters/velnora/AdNetworkVelnoraInterstitial.hpp"

#include "adapters/velnora/AdNetworkVelnora.hpp"
#include "framework/extensions/ganalytics/ZOLK_Ganalytics.hpp"
#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "framework/utils/ZOLK_WebTools.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Event.hpp"
#include "platform/display/Library.hpp"

#include <algorithm>
#include <cmath>

namespace adapters {

AdNetworkVelnoraInterstitial::AdNetworkVelnoraInterstitial(const ZOLK_CreateKey& key,
                                                           std::weak_ptr<AdNetworkVelnora> network,
                                                           AdNetworkVelnoraDataPtr entry)
    : ZOLK_TwoPhase(key), network_(std::move(network)), entry_(std::move(entry)) {}

platform::DisplayContainerPtr AdNetworkVelnoraInterstitial::closeArt(const std::string& origin) {
    if (platform::Library::has(CLOSE_SYMBOL)) {
        auto art = platform::Library::create(CLOSE_SYMBOL);
        if (auto container = std::dynamic_pointer_cast<platform::DisplayContainer>(art)) return container;
        // Art that is not a container is wrapped in a sprite, since the caller needs a container
        // to make a button on. If nothing could be created, the drawn mark below is used.
        if (art) {
            auto holder = std::make_shared<platform::Sprite>();
            holder->addChild(art);
            return holder;
        }
    }
    ZOLK_Console::log(origin, CLOSE_SYMBOL + " is not in the library: a drawn close mark stands in",
                      ZOLK_ConsoleMessageTypes::WARNING);
    // A round button with a cross, 100 wide, centred on (0, 0).
    auto mark = std::make_shared<platform::Sprite>();
    auto& g = mark->graphics();
    g.lineStyle(8, 0xFFFFFF, 1);
    g.beginFill(0x2A1550, 1);
    // Half of the 8 wide line lies outside the radius, so the circle reaches 46 + 4 = 50 from the
    // centre.
    g.drawCircle(0, 0, 46);
    g.endFill();
    g.lineStyle(12, 0xFFFFFF, 1);
    g.moveTo(-20, -20);
    g.lineTo(20, 20);
    g.moveTo(20, -20);
    g.lineTo(-20, 20);
    return mark;
}

// Has to agree with the scale used in runConstruction(). Rounding up keeps the decoded picture
// from falling short of its shown size: on a 750 by 1334 screen the box is 600 by 1068, from 600
// and 1067.2.
platform::ImageFit AdNetworkVelnoraInterstitial::pictureFit() {
    auto screen = ZOLK_ScreenDevice::getInstance();
    const double W = screen->width(), H = screen->height();
    return {int(std::ceil(0.8 * std::min(W, H))), int(std::ceil(0.8 * H))};
}

void AdNetworkVelnoraInterstitial::runConstruction() {
    if (!entry_ || !entry_->displayObject()) {
        finishConstruction();
        return;
    }
    auto screen = ZOLK_ScreenDevice::getInstance();
    const double W = screen->width(), H = screen->height();
    const double ref = W < H ? W : H;

    auto& g = graphics();
    // The black fill covers what the rounded frame leaves open at the corners.
    g.beginFill(0x000000, 1);
    g.drawRect(0, 0, W, H);
    g.endFill();
    g.lineStyle(6, entry_->colorLine(), 1);
    g.beginFill(entry_->colorBg(), 1);
    // The 6 wide line is centred on its path, so an inset of 3 puts its outer edge right on the
    // screen's edge.
    g.drawRoundRect(3, 3, W - 6, H - 6, 12, 12);
    g.endFill();

    auto image = entry_->displayObject();
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(image)) bitmap->setSmoothing(true);
    const double iw = image->width(), ih = image->height();
    image->setPosition(-iw / 2, -ih / 2);
    inner_ = std::make_shared<platform::Sprite>();
    inner_->addChild(image);
    // A picture taller than it is wide is held to 0.8 of the height, so it stays on the screen.
    if (iw > 0 && ih > 0) inner_->setScale(std::min(0.8 * ref / iw, 0.8 * H / ih));
    // Unlike the banner's, this scale may also enlarge. On a 1000 by 2000 screen a 400 by 500
    // picture gets min(2, 3.2) = 2 and is shown 800 by 1000; a 400 by 1000 one gets min(2, 1.6) =
    // 1.6 and is shown 640 by 1600.
    inner_->setPosition(W / 2, H / 2);
    addChild(inner_);

    // Both buttons are owned by the panel, so their shared callback must not own the panel in
    // return.
    std::weak_ptr<AdNetworkVelnoraInterstitial> weak =
        std::static_pointer_cast<AdNetworkVelnoraInterstitial>(shared_from_this());
    auto report = [weak](const std::string& type, const ZOLK_GenericButtonPtr& button) {
        if (auto self = weak.lock()) self->onButton(type, button);
    };
    imageButton_ = ZOLK_Create<ZOLK_GenericButton>(INTERSTITIAL_BUTTON, inner_, report);

    auto close = closeArt("AdNetworkVelnoraInterstitial::create");
    const double side = 0.12 * ref;
    close->setWidth(side);
    close->setHeight(side);
    // Counts on the art being centred on its origin: with ref and W at 1000, side is 120 and the
    // button spans 820 to 940, half a side from the edge.
    close->setPosition(W - side, side);
    addChild(close);
    closeButton_ = ZOLK_Create<ZOLK_GenericButton>(CLOSE_BUTTON, close, report);
    finishConstruction();
}

void AdNetworkVelnoraInterstitial::onButton(const std::string& type, const ZOLK_GenericButtonPtr& button) {
    if (type != platform::EventType::MOUSE_DOWN || !button || !entry_) return;
    if (button->id() == INTERSTITIAL_BUTTON) {
        auto analytics = ZOLK_Ganalytics::getInstance();
        analytics->trackEvent("AdNetwork", AdNetworkVelnora::AD_NETWORK_ID, "click interstitial:" + entry_->idGame());
        analytics->clickInterstitial(AdNetworkVelnora::AD_NETWORK_ID);
        ZOLK_WebTools::openPopup(entry_->urlClick());
    } else if (button->id() == CLOSE_BUTTON) {
        // Takes this panel down: held until the handler is done.
        auto keep = std::static_pointer_cast<AdNetworkVelnoraInterstitial>(shared_from_this());
        // Hiding comes first, so the panel is already down when the close is reported. If the
        // network is gone, the press does nothing.
        if (auto network = network_.lock()) {
            network->hideInterstitialAd();
            network->closeInterstitial();
        }
    }
}

void AdNetworkVelnoraInterstitial::destroy() {
    // This can run inside the close button's own callback; each field is emptied before its button
    // is destroyed, so a second call does no harm.
    if (closeButton_) std::exchange(closeButton_, nullptr)->destroy();
    if (imageButton_) std::exchange(imageButton_, nullptr)->destroy();
    if (inner_) {
        if (entry_ && entry_->displayObject()) inner_->removeChild(entry_->displayObject());
        removeChild(inner_);
        inner_.reset();
    }
}

} // namespace adapters
