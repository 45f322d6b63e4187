/*
 * Turns the argument list into an Options in one pass from left to right. An option that takes a
 * value pulls the next argument through a lambda that advances the loop index; numbers must then
 * parse to their last character and lie in range. The first mistake ends the parse with an empty
 * result and a reason in `error`. A repeated option replaces its earlier value, except --setting,
 * which collects pairs in order.
 */
#include "platform/app/Options.hpp"

#include <charconv>
#include <cstring>

namespace platform {

namespace {
bool parseInt(const std::string& s, long long& out) {
    // from_chars reports where it stopped, and only the end of the string counts as success: "12x"
    // stops at the x and is refused, and so are an empty string and a number too large for long
    // long.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

const char* optionsUsage() {
    return "usage: tessarix [--headless] [--size WxH] [--frames N] [--seed N] [--screenshot FILE]\n"
           "                [--script FILE] [--data-dir DIR] [--services desktop|absent|simulated]\n"
           "                [--setting KEY=VALUE]... [--trace-texts FILE] [--verbose]\n";
}

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The next argument is taken whatever it looks like, so "--script --verbose" makes
        // "--verbose" the script.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--size") {
            if (!value(v)) return std::nullopt;
            // The first x splits the size: "800x600" gives 800 and 600, while "800x600x2" leaves
            // "600x2", which parseInt refuses.
            auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192) {
                error = "--size wants WxH between 64 and 8192, got \"" + v + "\"";
                return std::nullopt;
            }
            o.width = int(w);
            o.height = int(h);
        } else if (arg == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseInt(v, n) || n < 0 || n > 100000000) {
                error = "--frames wants a number of frames, got \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = int(n);
        } else if (arg == "--seed") {
            if (!value(v)) return std::nullopt;
            std::uint64_t seed = 0;
            // Parsed as unsigned here because parseInt's long long would refuse the upper half of
            // the range.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size() || v.empty()) {
                error = "--seed wants a number from 0 to 18446744073709551615, got \"" + v + "\"";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (arg == "--trace-texts") {
            if (!value(o.traceTexts)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--services") {
            if (!value(o.services)) return std::nullopt;
            if (o.services != "desktop" && o.services != "absent" && o.services != "simulated") {
                error = "--services wants desktop, absent or simulated, got \"" + o.services + "\"";
                return std::nullopt;
            }
        } else if (arg == "--setting") {
            if (!value(v)) return std::nullopt;
            // The first = splits, so "a=b=c" gives key "a" and value "b=c"; "a=" keeps an empty
            // value.
            auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--setting wants KEY=VALUE";
                return std::nullopt;
            }
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return o;
}

} // namespace platform
