/*
 * Common tools for the headless tests: catching debug lines, folders for output, whole-file reads
 * and writes, a ready caption and single pixels of the frame. Two things undo themselves through
 * destructors: a capture puts the earlier sink back when it goes out of scope, and temporary
 * folders go when the program ends normally.
 */
#include "support/Headless.hpp"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

CapturedDebug::CapturedDebug() {
    // The sink holds this, so the object has to stay at its address while installed. Nested
    // captures must end in reverse order.
    previous_ = platform::DebugOutput::setSink([this](const std::string& l) { lines_.push_back(l); });
}

CapturedDebug::~CapturedDebug() { platform::DebugOutput::setSink(std::move(previous_)); }

bool CapturedDebug::contains(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

std::string screensDir() {
    const char* env = std::getenv("TESSARIX_SCREENS_DIR");
    std::string dir = env ? env : (std::filesystem::temp_directory_path() / "tessarix-screens").string();
    std::filesystem::create_directories(dir);
    return dir;
}

std::string soundsDir() {
    auto dir = std::filesystem::path(screensDir()).parent_path() / "sounds";
    std::filesystem::create_directories(dir);
    return dir.string();
}

namespace {
struct TempDirs {
    std::vector<std::filesystem::path> dirs;
    ~TempDirs() {
        for (auto& d : dirs) {
            std::error_code ec;
            // A test may have taken rights away from the folder, which would stop the removal. The
            // error codes keep failures from throwing out of a destructor.
            std::filesystem::permissions(d, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
            std::filesystem::remove_all(d, ec);
        }
    }
};
TempDirs g_temp;
} // namespace

std::string tempDir(const std::string& tag) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("tessarix-" + tag + "-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    g_temp.dirs.push_back(dir);
    return dir.string();
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::shared_ptr<platform::TextField> caption(const std::string& text, double x, double y, double w) {
    auto tf = std::make_shared<platform::TextField>();
    platform::TextFormat f;
    f.font = "DejaVu Sans";
    f.size = 14;
    f.color = 0xC9CCF2;
    f.align = platform::TextFormatAlign::CENTER;
    tf->setDefaultTextFormat(f);
    tf->setSize(w, 22);
    tf->setText(text);
    tf->setPosition(x, y);
    return tf;
}

std::uint32_t framePixel(platform::Runtime& rt, int x, int y) {
    cairo_surface_t* f = rt.frame();
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(f) || y >= cairo_image_surface_get_height(f)) return 0;
    // The stride is in bytes and may exceed four times the width, so the row is found in bytes and
    // then indexed in 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(f) + y * cairo_image_surface_get_stride(f);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

} // namespace testsupport
