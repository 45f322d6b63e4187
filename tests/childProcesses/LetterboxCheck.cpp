// The window drives' view of a letterboxed window (tests/window_resize.sh), placed by the window's own
// letterbox:
//   letterbox_check where WINW WINH STAGEW STAGEH X Y   prints the window point that shows stage point X Y
//   letterbox_check picture WINDOW.png STAGE.png        exit 0 when the window picture shows the whole stage
//                                                       picture scaled to fit, centred, with bars around it
// Exit 1: the picture is not that; 2: a wrong call or a file that cannot be read.
#include "platform/app/WindowFit.hpp"
#include "platform/app/sdl/SdlApp.hpp"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace platform;

namespace {

std::uint32_t rgb(cairo_surface_t* s, int x, int y) {
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

cairo_surface_t* loadPng(const char* path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
    std::fprintf(stderr, "letterbox_check: cannot read %s\n", path);
    std::exit(2);
}

int picture(const char* windowPath, const char* stagePath) {
    cairo_surface_t* window = loadPng(windowPath);
    cairo_surface_t* stage = loadPng(stagePath);
    int ww = cairo_image_surface_get_width(window), wh = cairo_image_surface_get_height(window);
    Letterbox box = letterbox(ww, wh, cairo_image_surface_get_width(stage), cairo_image_surface_get_height(stage));
    cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ww, wh);
    drawLetterboxed(expected, stage, box, WINDOW_BAR_COLOR);
    cairo_surface_flush(expected);
    cairo_surface_flush(window);
    // Bars must be the bar colour exactly; the picture may differ a little where the two runs' frames do
    // (a caret's blink, a sparkle), never as a shifted, cut or stretched stage would.
    long barsWrong = 0, pictureOff = 0, pixels = 0;
    double sum = 0;
    Rect inside{double(box.x), double(box.y), double(box.width), double(box.height)};
    for (int y = 0; y < wh; ++y) {
        for (int x = 0; x < ww; ++x) {
            std::uint32_t got = rgb(window, x, y);
            if (!inside.contains(x, y)) {
                if (got != WINDOW_BAR_COLOR) ++barsWrong;
                continue;
            }
            int d = channelDifference(got, rgb(expected, x, y));
            sum += d;
            if (d > 24) ++pictureOff;
            ++pixels;
        }
    }
    double mean = pixels ? sum / double(pixels) : 0;
    std::printf("window %dx%d, stage at %d,%d %dx%d: %ld bar pixels off colour, mean difference %.2f, %ld of %ld "
                "picture pixels off by more than 24\n",
                ww, wh, box.x, box.y, box.width, box.height, barsWrong, mean, pictureOff, pixels);
    bool ok = pixels > 0 && barsWrong == 0 && mean < 2.0 && double(pictureOff) < 0.01 * double(pixels);
    cairo_surface_destroy(expected);
    cairo_surface_destroy(stage);
    cairo_surface_destroy(window);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string what = argc > 1 ? argv[1] : "";
    if (what == "where" && argc == 8) {
        Letterbox box = letterbox(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
        Point p = box.toWindow(std::atof(argv[6]), std::atof(argv[7]));
        std::printf("%ld %ld\n", std::lround(std::floor(p.x)), std::lround(std::floor(p.y)));
        return 0;
    }
    if (what == "picture" && argc == 4) return picture(argv[2], argv[3]);
    std::fprintf(stderr, "usage: letterbox_check where WINW WINH STAGEW STAGEH X Y | picture WINDOW.png STAGE.png\n");
    return 2;
}
