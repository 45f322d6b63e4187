#include "platform/store/LocalStore.hpp"

#include "platform/system/DebugOutput.hpp"
#include "platform/text/PercentEncode.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <string_view>
#include <vector>

namespace platform {

struct LocalStore::Token {};

namespace {

// Our stores are a few levels deep; anything far deeper is damage, and would make the recursive
// encoder run out of stack on the next save.
constexpr int kMaxDepth = 128;

std::string& directoryOverride() {
    static std::string dir;
    return dir;
}

std::map<std::string, std::shared_ptr<LocalStore>>& openStores() {
    static std::map<std::string, std::shared_ptr<LocalStore>> stores;
    return stores;
}

std::string errnoText(int err) { return std::strerror(err); }

LocalStore::Result failure(const std::string& message, int err) {
    debugLine("LocalStore: " + message);
    return {false, message, err != 0 ? err : EIO};
}

// Makes a rename or unlink in the directory survive a power cut.
int syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a directory at all; there is nothing more to be done there.
    return err == EINVAL ? 0 : err;
}

// mkdir -p with mode 0700 for every directory it creates.
int makeDirectories(const std::string& dir) {
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        std::string prefix = dir.substr(0, pos);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// A file-size limit (ulimit -f) would end the process with SIGXFSZ in the middle of a save. Ignored,
// the write fails with EFBIG instead and the save is reported like one onto a full disk. A handler
// someone else installed is left in place.
// Checked at every save (saves are rare), so a reset disposition is caught too.
void keepFileSizeLimitFromEndingTheProcess() {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

int writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Exact for valid JSON, which is all that matters: anything else fails to parse anyway. (The parser's
// own depth callback costs quadratic time on long lists of records.)
bool nestedDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

// Failures that say nothing about the file (the process or the system ran short): the file may
// well read next time, so it stays where it is.
bool transient(int err) {
    return err == EMFILE || err == ENFILE || err == ENOMEM || err == ENOBUFS || err == EAGAIN || err == EINTR;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The lock this process holds, if any.
struct HeldLock {
    int fd = -1;
    std::string directory;
};
HeldLock& heldLock() {
    static HeldLock lock;
    return lock;
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandomChars = 6; // mkostemp's XXXXXX

// Temps of a save of `file`: ours ("<file>.tmp-" and six letters or digits) and the one name older
// saves used ("<file>.tmp"). Nothing else in the directory is ever taken for one.
bool isTempOf(std::string_view entry, std::string_view file) {
    if (entry.substr(0, file.size()) != file) return false;
    entry.remove_prefix(file.size());
    if (entry == ".tmp") return true;
    if (entry.size() != kTempMark.size() + kTempRandomChars || entry.substr(0, kTempMark.size()) != kTempMark)
        return false;
    entry.remove_prefix(kTempMark.size());
    return std::all_of(entry.begin(), entry.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Whether another process may be saving into the directory now: one holds its lock (or the lock
// cannot be looked at). A process that holds the lock itself knows no other one saves there.
bool anotherProcessMaySave(const std::string& dir) {
    const HeldLock& held = heldLock();
    if (held.fd >= 0 && held.directory == dir) return false;
    const std::string path = dir + "/" + LocalStore::LOCK_FILE_NAME;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        return err != ENOENT && err != ENOTDIR; // no lock file: nobody ever held it
    }
    // A shared lock is granted unless someone holds the exclusive one; closing lets it go at once.
    bool busy = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

} // namespace

LocalStore::LocalStore(Token, std::string name, std::string directory)
    : name_(std::move(name)), directory_(std::move(directory)), path_(directory_ + "/" + fileNameFor(name_)) {}

std::shared_ptr<LocalStore> LocalStore::open(const std::string& name) {
    std::string dir = dataDirectory();
    std::string path = dir + "/" + fileNameFor(name);
    auto& stores = openStores();
    if (auto it = stores.find(path); it != stores.end()) return it->second;
    auto store = std::make_shared<LocalStore>(Token{}, name, dir);
    store->load();
    stores.emplace(path, store);
    return store;
}

void LocalStore::setDataDirectory(const std::string& path) {
    std::string dir = path;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    directoryOverride() = dir;
}

std::string LocalStore::dataDirectory() {
    if (!directoryOverride().empty()) return directoryOverride();
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tessarix";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir && pw->pw_dir[0] ? pw->pw_dir : nullptr;
    }
    if (home) return std::string(home) + "/.local/share/tessarix";
    return "tessarix-data";
}

std::string LocalStore::fileNameFor(const std::string& name) {
    if (name.empty()) return "%.json";
    return percentEncode(name, "_-") + ".json";
}

void LocalStore::resetForTesting() {
    openStores().clear();
    unlockDataDirectory();
}

LocalStore::Result LocalStore::lockDataDirectory() {
    const std::string dir = dataDirectory();
    HeldLock& held = heldLock();
    if (held.fd >= 0 && held.directory == dir) return {};
    unlockDataDirectory();
    if (int err = makeDirectories(dir))
        return failure("cannot create directory " + dir + " to lock it: " + errnoText(err) + "; running without the lock", err);
    const std::string path = dir + "/" + LOCK_FILE_NAME;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // On a read-only file system the lock of an existing file still works; a read-only fd can hold it.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        return failure("cannot open " + path + ": " + errnoText(err) + "; running without the lock", err);
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EINTR) continue;
        ::close(fd);
        if (err == EWOULDBLOCK) return {false, dir + " is locked by another process", EWOULDBLOCK};
        return failure("cannot lock " + path + ": " + errnoText(err) + "; running without the lock", err);
    }
    held = {fd, dir};
    return {};
}

void LocalStore::unlockDataDirectory() {
    HeldLock& held = heldLock();
    if (held.fd >= 0) ::close(held.fd);
    held = {};
}

void LocalStore::removeUnfinishedSaves() {
    if (anotherProcessMaySave(directory_)) return;
    DIR* dir = ::opendir(directory_.c_str());
    if (!dir) return;
    const std::string file = fileNameFor(name_);
    std::vector<std::string> temps;
    while (const dirent* entry = ::readdir(dir))
        if (isTempOf(entry->d_name, file)) temps.push_back(directory_ + "/" + entry->d_name);
    ::closedir(dir);
    // A save that never reached its rename; the file itself still holds the last whole save.
    for (const auto& temp : temps)
        if (::unlink(temp.c_str()) == 0) debugLine("LocalStore: removed an unfinished save next to " + path_);
}

void LocalStore::load() {
    removeUnfinishedSaves();
    const std::string tooLarge = "is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";

    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::string bytes;
    int err = 0;
    bool opened = fd >= 0;
    if (!opened) {
        err = errno;
        if (err == ENOENT || err == ENOTDIR) return; // a new store
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            err = errno;
        } else if (!S_ISREG(st.st_mode)) {
            ::close(fd);
            setAside(S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file");
            return;
        } else if (std::uintmax_t(st.st_size) > MAX_FILE_BYTES) {
            // Never read: its size alone says it is not ours.
            ::close(fd);
            setAside(tooLarge);
            return;
        } else {
            char buf[65536];
            for (;;) {
                ssize_t n = ::read(fd, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    err = errno;
                    break;
                }
                if (n == 0) break;
                bytes.append(buf, static_cast<std::size_t>(n));
                if (bytes.size() > MAX_FILE_BYTES) break; // it grew while being read
            }
        }
        ::close(fd);
    }
    if (err != 0) {
        if (transient(err)) {
            unreadErrno_ = err;
            debugLine("LocalStore: cannot " + std::string(opened ? "read " : "open ") + path_ + ": " +
                      errnoText(err) + "; starting empty");
        } else {
            setAside("cannot be " + std::string(opened ? "read" : "opened") + " (" + errnoText(err) + ")");
        }
        return;
    }

    if (bytes.size() > MAX_FILE_BYTES) {
        setAside(tooLarge);
        return;
    }
    bool tooDeep = nestedDeeperThan(bytes, kMaxDepth);
    nlohmann::json parsed;
    if (!tooDeep) parsed = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (tooDeep) {
        setAside("is nested too deeply");
    } else if (parsed.is_discarded()) {
        setAside("does not parse");
    } else if (!parsed.is_object()) {
        setAside("does not hold an object");
    } else {
        data_ = std::move(parsed);
    }
}

void LocalStore::setAside(const std::string& why) {
    // Keep the bytes for whoever wants to look at them; never log them, they may be personal.
    std::string base = path_ + ".corrupt-" + utcStamp();
    std::string aside = base;
    for (int n = 2; exists(aside) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        unreadErrno_ = errno;
        debugLine("LocalStore: " + path_ + " " + why + " and cannot be moved aside: " + errnoText(unreadErrno_) +
                  "; starting empty");
        return;
    }
    syncDirectory(directory_);
    debugLine("LocalStore: " + path_ + " " + why + "; moved to " + aside + ", starting empty");
}

LocalStore::Result LocalStore::flush() {
    if (unreadErrno_ != 0)
        return failure("not replacing " + path_ + ", which could not be read: " + errnoText(unreadErrno_), unreadErrno_);
    if (!data_.is_object()) return failure("content of " + path_ + " is not an object; not written", EINVAL);

    std::string text;
    try {
        try {
            text = data_.dump();
        } catch (const nlohmann::json::type_error&) {
            // Invalid UTF-8 in a text; keep everything else rather than lose the whole save.
            text = data_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            debugLine("LocalStore: invalid UTF-8 replaced in a text of " + path_);
        }
    } catch (const std::bad_alloc&) {
        return failure("out of memory encoding " + path_, ENOMEM);
    } catch (const std::exception& e) {
        return failure("cannot encode " + path_ + ": " + e.what(), EILSEQ);
    }
    text += '\n';
    // A load would set such a file aside; the file on disk stays as it is instead.
    if (text.size() > MAX_FILE_BYTES)
        return failure(path_ + " would be larger than " + std::to_string(MAX_FILE_BYTES) + " bytes; not written", EFBIG);

    if (int err = makeDirectories(directory_))
        return failure("cannot create directory " + directory_ + ": " + errnoText(err), err);

    keepFileSizeLimitFromEndingTheProcess();
    // A name of its own for every save (created O_EXCL, mode 0600): never another save's temp, nor
    // whatever else sits in the directory.
    std::string temp = path_ + std::string(kTempMark) + std::string(kTempRandomChars, 'X');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        return failure("cannot create " + temp + ": " + errnoText(err), err);
    }
    int err = writeAll(fd, text);
    const char* step = "write";
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
        step = "sync";
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
        step = "close";
    }
    if (err == 0 && ::rename(temp.c_str(), path_.c_str()) != 0) {
        err = errno;
        step = "rename";
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        return failure(std::string("cannot ") + step + " " + temp + ": " + errnoText(err), err);
    }
    if (int syncErr = syncDirectory(directory_))
        return failure("cannot sync directory " + directory_ + ": " + errnoText(syncErr), syncErr);
    return {};
}

LocalStore::Result LocalStore::clear() {
    data_ = nlohmann::json::object();
    if (::unlink(path_.c_str()) != 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            unreadErrno_ = 0;
            return {};
        }
        return failure("cannot delete " + path_ + ": " + errnoText(err), err);
    }
    unreadErrno_ = 0;
    if (int err = syncDirectory(directory_))
        return failure("cannot sync directory " + directory_ + ": " + errnoText(err), err);
    return {};
}

} // namespace platform
