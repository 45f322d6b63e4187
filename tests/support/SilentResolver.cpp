/*
 * Forks a child, moves it into namespaces of its own and carries one string back over a pipe. The
 * first byte says what follows: R for the body's result, S for the reason the setup failed. The
 * parent reads until the child's end closes or 60 seconds pass, then reaps the child, and it
 * accepts the text only after an exit with status 0. The namespaces are changed after the fork, so
 * the caller keeps its own network and mounts.
 */
#include "support/SilentResolver.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace testsupport {

namespace {

// Opens without creating, as the targets are existing /proc entries. The text goes in one write
// because the kernel accepts an id map only once.
bool writeFile(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// Reads errno, so it has to run before any cleanup call that could change it; that is why callers
// build the message before closing the socket.
std::string failure(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// In the child: the namespaces, loopback up, a silent resolver on port 53 and a resolv.conf naming it.
// Returns an empty string when everything is in place. `resolver` stays open for the child's life.
std::string makeSandbox(int* resolver) {
    // Taken before unshare: in a new user namespace without maps these calls would return the
    // overflow id instead.
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) {
        // The kernel creates the user namespace first, which gives the child the rights it needs
        // for the other two.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) return failure("unshare");
        // An unprivileged process may write gid_map only after setgroups is denied. For uid 1000
        // the map is "0 1000 1": root inside, the same user outside.
        if (!writeFile("/proc/self/setgroups", "deny") ||
            !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return failure("user namespace maps");
    }
    // Private before anything is mounted, so no mount of the child ever reaches the host.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return failure("private mounts");

    int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0) return failure("socket");
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    // A new network namespace starts with loopback down. The current flags are read first so that
    // IFF_UP is added to them.
    bool up = ::ioctl(s, SIOCGIFFLAGS, &ifr) == 0;
    ifr.ifr_flags = short(ifr.ifr_flags | IFF_UP);
    up = up && ::ioctl(s, SIOCSIFFLAGS, &ifr) == 0;
    if (!up) {
        std::string why = failure("loopback up");
        ::close(s);
        return why;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(53);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        std::string why = failure("resolver bind");
        ::close(s);
        return why;
    }
    *resolver = s; // bound and never read: queries are taken and left unanswered

    char path[] = "/tmp/tessarix-resolv-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0) return failure("resolv.conf");
    // With one nameserver, two attempts of 5 seconds hold a lookup for about 10 seconds before it
    // fails.
    std::string conf = "nameserver 127.0.0.1\noptions timeout:5 attempts:2\n";
    bool written = ::write(fd, conf.data(), conf.size()) == ssize_t(conf.size());
    ::fchmod(fd, 0644);
    ::close(fd);
    if (!written) return failure("resolv.conf");
    bool mounted = ::mount(path, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) == 0;
    std::string why = mounted ? "" : failure("bind resolv.conf");
    ::unlink(path); // the bind mount keeps the file for the child
    return why;
}

} // namespace

std::optional<std::string> inSilentResolverSandbox(const std::function<std::string()>& body, std::string* why) {
    int out[2];
    if (::pipe(out) != 0) {
        if (why) *why = failure("pipe");
        return std::nullopt;
    }
    pid_t pid = ::fork();
    if (pid < 0) {
        if (why) *why = failure("fork");
        ::close(out[0]);
        ::close(out[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(out[0]);
        int resolver = -1;
        std::string setup = makeSandbox(&resolver);
        std::string result = setup.empty() ? "R" + body() : "S" + setup;
        (void)!::write(out[1], result.data(), result.size());
        ::close(out[1]);
        // No exit handlers: the parent's test state belongs to the parent, and lookups still under
        // way die with the child.
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    // One deadline covers setup and body together; the time left is worked out again each round,
    // so signals and partial reads do not extend it.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool timedOut = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        int n = ::poll(&p, 1, int(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) continue;
        char buf[512];
        ssize_t got = ::read(out[0], buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        // Zero is end of file, which can arrive only because the parent closed its own copy of the
        // write end before the loop.
        if (got <= 0) break;
        text.append(buf, std::size_t(got));
    }
    ::close(out[0]);
    // Killed before the wait below, which would otherwise block on a hung child.
    if (timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Empty text means nothing was sent, since a body that returns "" still sends "R".
    bool clean = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !text.empty();
    if (!clean) {
        if (why) *why = timedOut ? "failed: the sandboxed child hung" : "failed: the sandboxed child died";
        return std::nullopt;
    }
    if (text[0] == 'S') {
        if (why) *why = "no sandbox here (" + text.substr(1) + ")";
        return std::nullopt;
    }
    return text.substr(1);
}

} // namespace testsupport
