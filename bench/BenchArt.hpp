#pragma once
// Stand-in art shared by the benchmarks: cubes, an explosion, a soft-shadow panel, pill buttons.
#include "platform/display/Clip.hpp"
#include "platform/display/Shape.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace benchart {

// A glossy 48-pixel cube of one frame, centred on the origin.
inline platform::ClipPtr cubeClip(std::uint32_t light, std::uint32_t dark) {
    auto clip = std::make_shared<platform::Clip>();
    auto face = std::make_shared<platform::Shape>();
    face->graphics().lineStyle(2, dark);
    face->graphics().beginRadialGradientFill({{0, light, 1}, {1, dark, 1}}, -4, -8, 34);
    face->graphics().drawRoundRect(-23, -23, 46, 46, 12);
    face->graphics().endFill();
    auto shine = std::make_shared<platform::Shape>();
    shine->graphics().beginFill(0xFFFFFF, 0.35);
    shine->graphics().drawEllipse(-16, -20, 26, 12);
    clip->placeChild(face);
    clip->placeChild(shine);
    return clip;
}

// A 12-frame burst: a growing, fading ring and eight sparks flying out.
inline platform::ClipPtr explosionClip() {
    auto clip = std::make_shared<platform::Clip>();
    clip->setTotalFrames(12);
    for (int f = 1; f <= 12; ++f) {
        auto ring = std::make_shared<platform::Shape>();
        double r = 6 + f * 3.5, a = 1.0 - (f - 1) / 12.0;
        ring->graphics().lineStyle(4, 0xFFD34D, a);
        ring->graphics().beginRadialGradientFill({{0, 0xFFFFFF, a}, {1, 0xFF6A00, 0}}, 0, 0, r);
        ring->graphics().drawCircle(0, 0, r);
        ring->graphics().endFill();
        clip->placeChild(ring, f, f);
        for (int s = 0; s < 8; ++s) {
            auto spark = std::make_shared<platform::Shape>();
            spark->graphics().beginFill(0xFFF2B0, a);
            spark->graphics().drawCircle(0, 0, 3);
            double ang = s * 3.14159265 / 4;
            spark->setPosition(std::cos(ang) * r * 1.3, std::sin(ang) * r * 1.3);
            clip->placeChild(spark, f, f);
        }
    }
    return clip;
}

inline const std::uint32_t kCubeColours[6][2] = {{0x6FA8FF, 0x1846B0}, {0xFF7A7A, 0xA01818}, {0xFFE27A, 0xB08A10},
                                                 {0x8CF07A, 0x1E8A18}, {0xFF9AE0, 0xA0187A}, {0xFFFFFF, 0x9A9AB0}};

// A 600x500 rounded panel with a gold rim over a soft drop shadow (a gaussian blur of its alpha).
inline const std::string kPanelSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="500">
  <defs>
    <linearGradient id="fill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2E3382"/><stop offset="1" stop-color="#141640"/>
    </linearGradient>
    <filter id="shadow" x="-10%" y="-10%" width="120%" height="125%">
      <feGaussianBlur in="SourceAlpha" stdDeviation="12"/>
      <feOffset dy="10" result="blur"/>
      <feFlood flood-color="#000000" flood-opacity="0.6"/>
      <feComposite in2="blur" operator="in"/>
      <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
    </filter>
  </defs>
  <rect x="30" y="20" width="540" height="440" rx="36" fill="url(#fill)" stroke="#F5C542" stroke-width="4"
        filter="url(#shadow)"/>
</svg>)svg";

// A 220x60 pill in one of three looks (normal, over, down: lighter and darker).
inline std::string pillSvg(int look) {
    static const char* top[] = {"#FFD34D", "#FFE58A", "#E0A800"};
    static const char* bottom[] = {"#E08A00", "#F0A030", "#A86400"};
    return std::string("<svg xmlns='http://www.w3.org/2000/svg' width='220' height='60'>"
                       "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='") +
           top[look] + "'/><stop offset='1' stop-color='" + bottom[look] +
           "'/></linearGradient></defs>"
           "<rect x='2' y='2' width='216' height='56' rx='28' fill='url(#g)' stroke='#FFFFFF' stroke-opacity='0.8'"
           " stroke-width='3'/></svg>";
}

} // namespace benchart
