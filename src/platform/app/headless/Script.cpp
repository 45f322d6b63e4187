/*
 * Runs a small line-based test language against a headless driver. Each line is cut into a command
 * word and the rest, the rest is checked and converted, and the matching driver call follows. The
 * first line that fails ends the script, with its number and text in the error. Frames advance
 * only in `wait`, so an expectation sees the state left by the commands before it.
 */
#include "platform/app/headless/Script.hpp"

#include "platform/system/Links.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform {

namespace {
std::string trim(const std::string& s) {
    // The carriage return is included so that scripts with Windows line ends work.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string unquote(std::string s) {
    s = trim(s);
    // One outer pair of quotes is removed and nothing inside is trimmed, so quoting keeps leading
    // and trailing spaces in a text. There are no escapes.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// A finite number: "nan" and "inf" parse, but are no place and no count.
bool toNumber(const std::string& s, double& out) {
    auto t = trim(s);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size() && !t.empty() && std::isfinite(out);
}

// A number that fits an int from 0 on, cut toward zero (the conversion of anything larger is undefined).
bool toCount(const std::string& s, int& out) {
    double d = 0;
    // The range is checked before the cast: "2.9" gives 2, while "-0.5" and "2147483648" are
    // refused.
    if (!toNumber(s, d) || d < 0 || d >= 2147483648.0) return false;
    out = int(d);
    return true;
}
} // namespace

bool runScript(HeadlessDriver& d, const std::string& script, std::string& error) {
    std::istringstream in(script);
    std::string raw;
    int lineNo = 0;
    // Links opened before the script began do not count for `expect-opened`.
    std::size_t openedSeen = d.runtime().openedLinks.size();
    // `opener fail`: an opener over the runtime's record that records too, and fails.
    struct FailingOpener {
        Links::OpenerId id = 0;
        // Runs on every way out of runScript, so the opener, which holds a pointer to the
        // runtime's record, does not stay installed after the script.
        ~FailingOpener() { set(false, {}); }
        void set(bool on, std::vector<std::string>* record) {
            // The previous opener goes first, so a repeated `opener fail` does not stack a second
            // one.
            if (id) Links::removeOpener(id);
            id = 0;
            if (on)
                id = Links::installOpener([record](const std::string& url, const Links::Started& started) {
                    record->push_back(url);
                    started(false);
                });
        }
    } failing;
    auto fail = [&](const std::string& why) {
        error = "script line " + std::to_string(lineNo) + " (" + trim(raw) + "): " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        // A # starts a comment only at the beginning of a line; further on it belongs to the
        // argument.
        if (line.empty() || line[0] == '#') continue;
        auto sp = line.find_first_of(" \t");
        std::string cmd = line.substr(0, sp);
        std::string rest = sp == std::string::npos ? "" : trim(line.substr(sp));
        if (cmd == "wait") {
            int n = 0;
            if (!toCount(rest, n)) return fail("wait wants a number of frames from 0 to 2147483647");
            d.step(n);
        } else if (cmd == "tap") {
            auto s2 = rest.find_first_of(" \t");
            double x, y;
            // toNumber trims, so several blanks between the numbers are fine. In "tap 10 20 30"
            // the second part is "20 30", which does not parse as one number and is refused.
            if (s2 == std::string::npos || !toNumber(rest.substr(0, s2), x) || !toNumber(rest.substr(s2), y))
                return fail("tap wants X Y");
            d.tap(x, y);
        } else if (cmd == "tap-name") {
            std::string name = unquote(rest);
            if (name.empty()) return fail("tap-name wants a name");
            if (!d.tapName(name)) return fail("nothing visible is named \"" + name + "\"");
        } else if (cmd == "where") {
            std::string name = unquote(rest);
            if (name.empty()) return fail("where wants a name");
            auto at = d.namedCentre(name);
            if (!at) return fail("nothing visible is named \"" + name + "\"");
            std::printf("where %s %ld %ld\n", name.c_str(), std::lround(at->x), std::lround(at->y));
            // Flushed at once, so a program reading the output through a pipe gets the position
            // while the script is still running.
            std::fflush(stdout);
        } else if (cmd == "key") {
            int code = 0;
            if (!toCount(rest, code)) return fail("key wants a key code from 0 to 2147483647");
            d.key(code);
        } else if (cmd == "type") {
            d.type(unquote(rest));
        } else if (cmd == "shot") {
            std::string file = unquote(rest);
            if (file.empty()) return fail("shot wants a file name");
            if (!d.shot(file)) return fail("cannot write " + file);
        } else if (cmd == "expect-text") {
            std::string text = unquote(rest);
            if (!d.isTextVisible(text)) {
                std::string seen;
                for (auto& t : d.visibleTexts()) seen += (seen.empty() ? "\"" : ", \"") + t + "\"";
                return fail("expected text \"" + text + "\" is not on screen (visible: " +
                            (seen.empty() ? "nothing" : seen) + ")");
            }
        } else if (cmd == "expect-no-text") {
            std::string text = unquote(rest);
            // An empty text is a substring of every text, so the check would fail whenever
            // anything is visible.
            if (text.empty()) return fail("expect-no-text wants a text");
            if (d.isTextVisible(text)) return fail("text \"" + text + "\" is still on screen");
        } else if (cmd == "opener") {
            if (rest != "start" && rest != "fail") return fail("opener wants start or fail");
            failing.set(rest == "fail", &d.runtime().openedLinks);
        } else if (cmd == "expect-opened") {
            std::string text = unquote(rest);
            if (text.empty()) return fail("expect-opened wants the beginning of an address");
            const auto& opened = d.runtime().openedLinks;
            std::string seen;
            bool found = false;
            // The min keeps the start inside the list should it have become shorter since the last
            // check.
            for (std::size_t i = std::min(openedSeen, opened.size()); i < opened.size(); ++i) {
                // rfind from position 0 can match only at the start, which makes this a prefix
                // test.
                found = found || opened[i].rfind(text, 0) == 0;
                seen += (seen.empty() ? "\"" : ", \"") + opened[i] + "\"";
            }
            // All links so far are used up, matched or not: after two links open, one
            // `expect-opened` covers both, and the next needs a new link.
            openedSeen = opened.size();
            if (!found)
                return fail("no address beginning with \"" + text + "\" was opened (opened: " +
                            (seen.empty() ? "nothing" : seen) + ")");
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
    }
    return true;
}

bool runScriptFile(HeadlessDriver& driver, const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read the script " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    // An empty file leaves ss in a failed state, but str() still returns an empty script, which
    // succeeds.
    return runScript(driver, ss.str(), error);
}

} // namespace platform
