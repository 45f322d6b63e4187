#include "platform/system/Links.hpp"

#include "platform/system/DebugOutput.hpp"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {
std::vector<std::string>* g_record = nullptr;

std::vector<pid_t>& launchers() {
    static std::vector<pid_t> pids;
    return pids;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != prefix[i]) return false;
    return true;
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

void Links::recordInstead(std::vector<std::string>* record) { g_record = record; }

std::vector<std::string>* Links::record() { return g_record; }

std::vector<std::string> Links::launcherArgv(const std::string& url) { return {"xdg-open", url}; }

void Links::reapFinished() {
    std::erase_if(launchers(), [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // Finished, or no longer ours to wait for (someone else reaped it).
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

bool openLink(const std::string& url) {
    std::string why = Links::refusal(url);
    if (!why.empty()) {
        // The address itself is not logged: it may carry ids or queries.
        debugLine("openLink: refused (" + why + ")");
        return false;
    }
    if (g_record) {
        g_record->push_back(url);
        return true;
    }
    Links::reapFinished();
    std::vector<std::string> args = Links::launcherArgv(url);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        debugLine(std::string("openLink: could not start xdg-open: ") + std::strerror(err));
        return false;
    }
    launchers().push_back(pid);
    return true;
}

} // namespace platform
