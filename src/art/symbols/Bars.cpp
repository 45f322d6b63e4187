// The timer and meter bars: frame n shows n percent.
#include "art/symbols/Kit.hpp"
#include "art/symbols/Sections.hpp"

#include "framework/release/ZOLK_ScreenDevice.hpp"
#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"

namespace art::sections {

using platform::Library;
namespace colour = kit::colour;

namespace {

// A bar w x h centred on (0, 0) with `frames` frames, frame n filled n / frames of the way.
platform::ClipPtr bar(double w, double h, int frames, std::uint32_t from, std::uint32_t to) {
    const double r = h / 2;
    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(frames);
    const auto n = [](double v) { return kit::num(v); };
    clip->placeChild(kit::picture("bar_track",
                                  {{"W", n(w + 6)}, {"H", n(h + 6)}, {"R", n(r + 3)}, {"W2", n(w + 4)},
                                   {"H2", n(h + 4)}, {"R1", n(r + 2)}},
                                  -w / 2 - 3, -h / 2 - 3),
                     1, frames);
    for (int f = 1; f <= frames; ++f) {
        const double fw = w * f / frames;
        auto fill = std::make_shared<platform::Shape>();
        auto& g = fill->graphics();
        g.beginLinearGradientFill({{0, from, 1}, {1, to, 1}}, -w / 2, 0, w / 2, 0);
        g.drawRoundRect(-w / 2, -h / 2, fw, h, std::min(h, fw));
        g.endFill();
        g.beginFill(0xFFFFFF, 0.3);
        g.drawRoundRect(-w / 2 + 2, -h / 2 + 1, std::max(0.0, fw - 4), h * 0.4, std::min(h * 0.4, fw));
        g.endFill();
        clip->placeChild(fill, f, f);
    }
    clip->gotoAndStop(1);
    return clip;
}

} // namespace

void defineBars() {
    // Shown unscaled under the board, so it sizes itself to the screen: the board's width, a third of a slot.
    Library::define("assetAddRow", [] {
        int w = ZOLK_ScreenDevice::getInstance()->width();
        if (w <= 0) w = 640;
        const double slot = w / 15.0;
        return bar(slot * 14, std::max(6.0, slot * 0.3), 100, colour::GOLD_DARK, colour::GOLD_LIGHT);
    });
    Library::define("assetArcadeBar", [] { return bar(600, 18, 100, 0x2FB45A, colour::GOLD); });

    Library::define("ZOLK_DefaultLoaderProgress__preloadDefault", [] {
        return bar(320, 20, 100, colour::BUTTON, 0x8FC0FF);
    });
}

} // namespace art::sections
