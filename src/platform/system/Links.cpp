#include "platform/system/Links.hpp"

#include "platform/system/Clock.hpp"
#include "platform/system/DebugOutput.hpp"
#include "platform/system/FramePumpSlot.hpp"
#include "platform/text/PercentEncode.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace platform {

namespace {

// A launcher whose outcome is not known yet.
struct Launch {
    pid_t pid;
    double startedAt;
    Links::Started started;
};

struct Openers {
    std::vector<std::pair<Links::OpenerId, Links::Opener>> installed;
    Links::OpenerId next = 1;
    std::vector<Launch> watched;
    // Launchers already answered for, reaped when they end.
    std::vector<pid_t> finishing;
    FramePumpSlot pump{[] { Links::reapFinished(); }};
};

// Alive to the end of the process: runtimes may still hand themselves back during static destruction.
Openers& openers() {
    static auto* o = new Openers();
    return *o;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != prefix[i]) return false;
    return true;
}

// The address as one line of the record file.
void recordToFile(const char* path, const std::string& url, const Links::Started& started) {
    std::FILE* f = std::fopen(path, "a");
    bool ok = f && std::fprintf(f, "%s\n", url.c_str()) > 0;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) debugLine(std::string("openLink: could not record the address in ") + Links::RECORD_ENV + "'s file");
    started(ok);
}

void launch(const std::string& url, const Links::Started& started) {
    Links::reapFinished();
    std::vector<std::string> args = Links::launcherArgv(url);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        debugLine(std::string("openLink: could not start xdg-open: ") + std::strerror(err));
        started(false);
        return;
    }
    Openers& o = openers();
    o.watched.push_back({pid, Clock::nowMs(), started});
    o.pump.ensure();
}

} // namespace

std::string Links::refusal(std::string_view url) {
    if (url.empty()) return "empty address";
    // Printable ASCII only: a properly escaped address needs nothing else, and blanks or control
    // characters are how an address smuggles in a second one.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return "blank, control or non-ASCII character in the address";
    std::string_view rest;
    if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else if (startsWithNoCase(url, "https://")) rest = url.substr(8);
    else return "not an http or https address";
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    auto at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        host = close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return "no host in the address";
    return {};
}

std::string Links::encodeComponent(std::string_view text) { return percentEncode(text, "-_.~"); }

std::vector<std::string> Links::launcherArgv(const std::string& url) { return {"xdg-open", url}; }

void Links::reapFinished() {
    Openers& o = openers();
    std::erase_if(o.finishing, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // Finished, or no longer ours to wait for (someone else reaped it).
        return r == pid || (r < 0 && errno == ECHILD);
    });
    // Answers go out after the list is settled: an answer may open another address.
    std::vector<std::pair<Started, bool>> answers;
    const double now = Clock::nowMs();
    std::erase_if(o.watched, [&](Launch& l) {
        int status = 0;
        pid_t r = waitpid(l.pid, &status, WNOHANG);
        if (r == l.pid) {
            const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!ok) debugLine("openLink: xdg-open could not start a browser");
            answers.emplace_back(std::move(l.started), ok);
            return true;
        }
        if (r < 0 && errno == ECHILD) {
            answers.emplace_back(std::move(l.started), true);
            return true;
        }
        if (now - l.startedAt >= LAUNCH_SETTLE_MS) {
            o.finishing.push_back(l.pid);
            answers.emplace_back(std::move(l.started), true);
            return true;
        }
        return false;
    });
    if (o.watched.empty() && o.finishing.empty()) o.pump.remove();
    else o.pump.ensure();
    for (auto& [started, ok] : answers)
        if (started) started(ok);
}

Links::OpenerId Links::installOpener(Opener opener, bool underOthers) {
    Openers& o = openers();
    OpenerId id = o.next++;
    o.installed.emplace(underOthers ? o.installed.begin() : o.installed.end(), id, std::move(opener));
    return id;
}

void Links::removeOpener(OpenerId id) {
    std::erase_if(openers().installed, [id](const auto& entry) { return entry.first == id; });
}

bool Links::hasOpener() { return !openers().installed.empty(); }

Links::Opener Links::recordingInto(std::vector<std::string>& record) {
    return [&record](const std::string& url, const Started& started) {
        record.push_back(url);
        started(true);
    };
}

void Links::setFrameHost(FrameHost* host) { openers().pump.setHost(host); }

FrameHost* Links::frameHost() { return openers().pump.host(); }

void openLink(const std::string& url, std::function<void(bool started)> started) {
    if (!started) started = [](bool) {};
    std::string why = Links::refusal(url);
    if (!why.empty()) {
        // The address itself is not logged: it may carry ids or queries.
        debugLine("openLink: refused (" + why + ")");
        started(false);
        return;
    }
    Openers& o = openers();
    if (!o.installed.empty()) {
        // A copy: the opener may install or remove openers while it runs.
        Links::Opener opener = o.installed.back().second;
        opener(url, started);
        return;
    }
    if (const char* file = std::getenv(Links::RECORD_ENV)) {
        recordToFile(file, url, started);
        return;
    }
    launch(url, started);
}

bool openLink(const std::string& url) {
    // Pending (a launcher still running) counts as opened; the answer may come later.
    auto answer = std::make_shared<std::optional<bool>>();
    openLink(url, [answer](bool started) { *answer = started; });
    return answer->value_or(true);
}

} // namespace platform
