/*
 * Turns a path into bytes by one of two routes that report through the same events. load() gives
 * an http or https address to a UrlFetch and relays its events as its own; any other path is
 * queued in a list shared by all loads, and pumpReads() reads it whole on a later frame. On both
 * routes data_ is filled before "complete" is dispatched. Each load() begins with close(), which
 * raises serial_ and withdraws what was under way, so an object carries one load at a time.
 */
#include "platform/net/PathLoad.hpp"

#include "platform/system/FramePumpSlot.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Only `s` is folded, so `prefix` must already be in lower case.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

FrameHost* g_host = nullptr;

} // namespace

// The file reads asked for and not yet done, served by one pump.
struct PathLoad::Reads {
    // Not owned: a load takes its own pointer out through cancelPending(), at the latest in its
    // destructor.
    std::vector<PathLoad*> pending;
    FramePumpSlot pump{[] { pumpReads(); }};
};

PathLoad::Reads& PathLoad::reads() {
    // Never destroyed: loads that outlive the process's static objects find it still there.
    static auto* r = new Reads();
    return *r;
}

void PathLoad::setFrameHost(FrameHost* host) {
    g_host = host;
    reads().pump.setHost(host);
}

FrameHost* PathLoad::frameHost() { return g_host; }

void PathLoad::pumpReads() {
    auto& r = reads();
    const std::uint64_t frame = r.pump.frameCount();
    // A read may start, stop or drop other loads: each one is looked up again before it is served.
    const std::vector<PathLoad*> snapshot = r.pending;
    for (PathLoad* load : snapshot) {
        auto it = std::find(r.pending.begin(), r.pending.end(), load);
        // The search comes first, because a load destroyed by an earlier listener must not be
        // dereferenced. A load asked for in frame 7 is skipped while the count is 7 and read from
        // 8 on.
        if (it == r.pending.end() || load->startFrame_ >= frame) continue;
        load->readFile();
    }
    // Loads queued by listeners during the pass keep the pump in place; otherwise the next load()
    // brings it back with ensure().
    if (r.pending.empty()) r.pump.remove();
}

PathLoad::~PathLoad() {
    // A listener may destroy the load while readFile() is still running; ending alive_ is what
    // tells it to stop.
    close();
    alive_.end();
}

bool PathLoad::isAddress(const std::string& path) {
    // The slashes are not required, so "http:/x" goes to UrlFetch and is refused there instead of
    // being opened as a file.
    return startsWithNoCase(path, "http:") || startsWithNoCase(path, "https:");
}

void PathLoad::cancelPending() {
    if (!pending_) return;
    pending_ = false;
    std::erase(reads().pending, this);
}

void PathLoad::close() {
    ++serial_;
    cancelPending();
    if (fetch_) {
        fetch_->removeAllEventListeners();
        fetch_->close();
        fetch_.reset();
    }
    data_.clear();
}

void PathLoad::load(const std::string& path) {
    close();
    path_ = path;
    if (isAddress(path)) {
        fetch_ = std::make_shared<UrlFetch>();
        attendFetch();
        fetch_->load(path, UrlFetch::Format::Binary);
        return;
    }
    auto& r = reads();
    // Without a host the read waits for one.
    r.pump.ensure();
    startFrame_ = r.pump.frameCount();
    pending_ = true;
    r.pending.push_back(this);
}

void PathLoad::attendFetch() {
    // The fetch is ours and goes before we do, so its listeners may hold this object plainly.
    fetch_->addEventListener(EventType::PROGRESS, [this](Event& e) {
        auto& p = static_cast<ProgressEvent&>(e);
        ProgressEvent out(EventType::PROGRESS, p.bytesLoaded, p.bytesTotal);
        dispatchEvent(out);
    });
    fetch_->addEventListener(EventType::COMPLETE, [this](Event&) {
        // Copied before the dispatch, so listeners find the body in data(); during a fetch's
        // progress events data() is still empty.
        data_ = fetch_->data();
        Event out(EventType::COMPLETE);
        dispatchEvent(out);
    });
    for (const char* type : {EventType::IO_ERROR, EventType::SECURITY_ERROR})
        fetch_->addEventListener(type, [this, type](Event& e) {
            auto& err = static_cast<ErrorEvent&>(e);
            ErrorEvent out(type, err.text, err.errorID);
            dispatchEvent(out);
        });
}

void PathLoad::readFile() {
    // Leaves the queue before any event, so a listener that calls load() again gets a fresh entry.
    cancelPending();
    // Each use is a return: a listener may destroy this object, so nothing may touch it after the
    // dispatch.
    auto fail = [this](const std::string& why, int err) {
        data_.clear();
        ErrorEvent e(EventType::IO_ERROR, why, err);
        dispatchEvent(e);
    };
    if (path_.empty()) return fail("empty path", ENOENT);
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the type check below
    // then turns it away.
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        int err = errno;
        return fail(std::string("cannot open the file: ") + std::strerror(err), err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file", EISDIR);
    }
    // Checked before the buffer is sized, which bounds the allocation by LIMIT.
    if (st.st_size < 0 || std::size_t(st.st_size) > LIMIT) {
        ::close(fd);
        return fail("file larger than " + std::to_string(LIMIT) + " bytes", EFBIG);
    }
    std::string bytes;
    bytes.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    int err = 0;
    // A read may return less than asked, so it repeats up to the size seen by fstat. If a file of
    // 100 bytes shrinks to 60 meanwhile, read returns 0, the loop ends with done at 60 and the
    // buffer is cut to that.
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    ::close(fd);
    if (err) return fail(std::string("cannot read the file: ") + std::strerror(err), err);
    bytes.resize(done);
    data_ = std::move(bytes);
    auto alive = alive_.weak();
    std::uint64_t serial = serial_;
    ProgressEvent p(EventType::PROGRESS, double(data_.size()), double(data_.size()));
    dispatchEvent(p);
    // A progress listener may have dropped, closed or restarted this load.
    if (alive.expired() || serial != serial_) return;
    Event e(EventType::COMPLETE);
    dispatchEvent(e);
}

} // namespace platform
