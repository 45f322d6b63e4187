#include "platform/net/PathLoad.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

PathLoad::~PathLoad() {
    close();
    alive_.reset();
}

bool PathLoad::isAddress(const std::string& path) {
    return startsWithNoCase(path, "http:") || startsWithNoCase(path, "https:");
}

void PathLoad::cancelPending() {
    if (!pumpId_) return;
    // A pump registered with an earlier runtime went away with it.
    if (Runtime::current() == pumpRuntime_) pumpRuntime_->removeFramePump(pumpId_);
    pumpId_ = 0;
    pumpRuntime_ = nullptr;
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
    Runtime* rt = Runtime::current();
    if (!rt) return; // nothing pumps without a runtime, as for every other load
    pumpRuntime_ = rt;
    pumpId_ = rt->addFramePump([this] { readFile(); });
}

void PathLoad::attendFetch() {
    // The fetch is ours and goes before we do, so its listeners may hold this object plainly.
    fetch_->addEventListener(EventType::PROGRESS, [this](Event& e) {
        auto& p = static_cast<ProgressEvent&>(e);
        ProgressEvent out(EventType::PROGRESS, p.bytesLoaded, p.bytesTotal);
        dispatchEvent(out);
    });
    fetch_->addEventListener(EventType::COMPLETE, [this](Event&) {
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
    cancelPending();
    auto fail = [this](const std::string& why, int err) {
        data_.clear();
        ErrorEvent e(EventType::IO_ERROR, why, err);
        dispatchEvent(e);
    };
    if (path_.empty()) return fail("empty path", ENOENT);
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int err = errno;
        return fail(std::string("cannot open the file: ") + std::strerror(err), err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file", EISDIR);
    }
    if (st.st_size < 0 || std::size_t(st.st_size) > LIMIT) {
        ::close(fd);
        return fail("file larger than " + std::to_string(LIMIT) + " bytes", EFBIG);
    }
    std::string bytes;
    bytes.resize(std::size_t(st.st_size));
    std::size_t done = 0;
    int err = 0;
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
    std::weak_ptr<char> alive = alive_;
    std::uint64_t serial = serial_;
    ProgressEvent p(EventType::PROGRESS, double(data_.size()), double(data_.size()));
    dispatchEvent(p);
    // A progress listener may have dropped, closed or restarted this load.
    if (alive.expired() || serial != serial_) return;
    Event e(EventType::COMPLETE);
    dispatchEvent(e);
}

} // namespace platform
