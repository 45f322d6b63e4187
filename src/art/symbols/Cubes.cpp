// The six cubes, the magic star and the cube explosion.
#include "art/symbols/Kit.hpp"
#include "art/symbols/Sections.hpp"

#include "platform/display/Library.hpp"
#include "platform/display/Shape.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace art::sections {

using platform::Library;

namespace {

struct Cube {
    const char* name;
    std::uint32_t base, light, dark, deep;
    const char* emblem; // drawn in the 50 x 50 box, 16 px across, centred
    double ink;         // how strongly the emblem is pressed into the face
};

// Each colour carries an emblem of its own, so that no two cubes rely on hue alone.
const std::array<Cube, 6> CUBES{{
    {"Blue", 0x2F7BEA, 0x8FC0FF, 0x1A4A9E, 0x2463C4, R"(<circle cx="25" cy="25" r="6.5" fill="none" stroke-width="3.2"/>)", 0.78},
    {"Red", 0xE5484D, 0xFF9396, 0x9E2127, 0xC7343A, R"(<path d="M25 16.5L33.5 31.5H16.5Z" stroke-width="1" stroke-linejoin="round"/>)", 0.78},
    {"Yellow", 0xF5C02B, 0xFFE794, 0xB3840A, 0xE3A915,
     R"(<path d="M25 16L27.9 22.1L34 25L27.9 27.9L25 34L22.1 27.9L16 25L22.1 22.1Z" stroke-width="1" stroke-linejoin="round"/>)", 0.72},
    {"Green", 0x2FB45A, 0x8BE6A6, 0x17733A, 0x249849, R"(<rect x="18.5" y="18.5" width="13" height="13" rx="1.5" stroke-width="1"/>)", 0.78},
    {"Pink", 0xE85AAD, 0xFFA6D9, 0xA12A70, 0xCE4494,
     R"(<path d="M25 32.5C17.5 27 16.5 22.5 18.8 19.6C21 17 24 17.8 25 20.4C26 17.8 29 17 31.2 19.6C33.5 22.5 32.5 27 25 32.5Z" stroke-width="1" stroke-linejoin="round"/>)", 0.78},
    {"White", 0xE6E9F4, 0xFFFFFF, 0x9AA2BE, 0xC9CEE0, R"(<path d="M25 16L32.5 25L25 34L17.5 25Z" stroke-width="1" stroke-linejoin="round"/>)", 0.66},
}};

std::string cubeSvg(const Cube& c) {
    return kit::svg("cube", {{"BASE", kit::hex(c.base)}, {"LIGHT", kit::hex(c.light)}, {"DARK", kit::hex(c.dark)},
                             {"DEEP", kit::hex(c.deep)}, {"EMBLEM", c.emblem}, {"INK", kit::num(c.ink)}});
}

// One explosion frame: a white flash at first, a ring and bits of every cube colour flying out.
platform::DisplayObjectPtr explosionFrame(int frame, int frames) {
    const double t = double(frame - 1) / (frames - 1); // 0 .. 1
    auto shape = std::make_shared<platform::Shape>();
    auto& g = shape->graphics();
    const double fade = 1 - t;
    g.lineStyle(3 * fade + 1, 0xF2C14E, fade);
    g.drawCircle(0, 0, 6 + 26 * std::sqrt(t));
    g.lineStyle();
    constexpr int BITS = 12;
    for (int i = 0; i < BITS; ++i) {
        const double angle = i * 2 * M_PI / BITS + (i % 2) * 0.2;
        const double dist = (8 + (i % 3) * 4) + 30 * t;
        const double side = (8.5 - 5 * t) * (i % 3 == 0 ? 1.2 : 1);
        const double x = std::cos(angle) * dist, y = std::sin(angle) * dist + 10 * t * t;
        g.beginFill(CUBES[i % 6].base, fade);
        g.drawRoundRect(x - side / 2, y - side / 2, side, side, side * 0.4);
        g.endFill();
    }
    if (t < 0.3) {
        // A bright core that shrinks as it fades, inside a warm halo.
        const double flash = 1 - t / 0.3;
        g.beginFill(0xFFE49A, 0.45 * flash);
        g.drawCircle(0, 0, 12 + 20 * t);
        g.endFill();
        g.beginFill(0xFFFFFF, std::min(1.0, 1.6 * flash));
        g.drawCircle(0, 0, 13 * flash);
        g.endFill();
    }
    return shape;
}

} // namespace

platform::DisplayObjectPtr cubePicture(int index) {
    return std::make_shared<platform::SvgGraphic>(cubeSvg(CUBES[std::size_t(index) % CUBES.size()]));
}

void defineCubes() {
    for (const Cube& c : CUBES) {
        // Centred; the 40-pixel cubes are the same art at 40 px.
        Library::define(std::string("assetBrick") + c.name + "_50x50",
                        [&c] { return still(platform::SvgGraphic::centred(cubeSvg(c), 50, 50)); });
        Library::define(std::string("assetBrick") + c.name + "_40x40",
                        [&c] { return still(platform::SvgGraphic::centred(cubeSvg(c), 40, 40)); });
    }
    Library::define("assetStar", [] { return still(kit::centred("star")); });

    // Drawn for a 40-px cell. The nested clip follows the outer timeline frame by frame; the last
    // frame is never shown (the animation ends a tick before it), so it is left empty.
    Library::define("assetExplosion", [] {
        constexpr int FRAMES = 12;
        auto inner = std::make_shared<platform::Clip>();
        inner->setName("mcContainerExplosion");
        inner->setTotalFrames(FRAMES);
        for (int f = 1; f < FRAMES; ++f) inner->placeChild(explosionFrame(f, FRAMES - 1), f, f);
        auto clip = std::make_shared<platform::Clip>();
        clip->setTotalFrames(FRAMES);
        clip->placeChild(inner, 1, FRAMES);
        return clip;
    });
}

} // namespace art::sections
