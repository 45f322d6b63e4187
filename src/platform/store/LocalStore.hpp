#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// A named local persistent store: one JSON object per store, kept in one file of the data directory.
//
// open() hands out one object per name (and data directory) for the whole process; its content is
// loaded from the file at that first open and is then the only copy: data() returns the store's own
// value, so callers may change sub-values in place and the next flush() writes them.
//
// Files: the store name with every byte outside [A-Za-z0-9_-] written as '%' and two upper-case hex
// digits, plus ".json" ("a/b" -> "a%2Fb.json", ".." -> "%2E%2E.json"). The empty name is "%.json",
// which no other name can produce. A save goes through a temporary file of its own,
// "<file>.tmp-XXXXXX" (six random characters), renamed over the file, so the file always holds one
// whole save. Such a temp found at open (or a "<file>.tmp" of older saves) is an unfinished save
// and is deleted, unless another process holds the data directory's lock: its saves may be under way.
// A file that does not parse as a JSON object (or nests deeper than 128 levels, or is larger than
// MAX_FILE_BYTES), and anything there that cannot be opened or read as a file (no read permission, a
// directory, a FIFO, a read error), is renamed to "<file>.corrupt-<UTC timestamp>" (with "-2",
// "-3"... if that exists) and the store starts empty. What cannot be renamed, or cannot be read only
// because the process or the system ran short (of file descriptors, memory), is left alone, and
// flush() refuses to replace it: no save ever destroys a file it could not read.
//
// One process per data directory: lockDataDirectory() takes an exclusive flock on LOCK_FILE_NAME in
// it for as long as the process runs (each save rewrites a whole file from one process's memory, so
// two processes on one directory would overwrite each other's saves).
//
// One thread; failures are reported in the result and by platform::debugLine, never thrown.
class LocalStore {
public:
    struct Result {
        bool ok = true;
        std::string message;
        // The errno of the failing system call (EILSEQ when the content cannot be encoded, ENOMEM when
        // memory ran out); 0 on success.
        int errorId = 0;
    };

    // Our stores hold a few kilobytes; a file larger than this is damage (or an attack on the memory
    // and time of whoever loads it), and a save never writes one.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t(1) << 20;
    static constexpr const char* LOCK_FILE_NAME = "tessarix.lock";

    static std::shared_ptr<LocalStore> open(const std::string& name);

    // Takes the lock of the data directory (creating the directory, mode 0700, and the lock file),
    // held until unlockDataDirectory(), resetForTesting() or the end of the process. Taking it again
    // for the same directory succeeds at once; for another one, the first is let go. Fails with
    // errorId EWOULDBLOCK, and nothing logged, while another process holds it; any other failure (a
    // directory that cannot be made, a lock file that cannot be opened, a file system without locks)
    // is logged and leaves the process without the lock, free to go on: it cannot save there either.
    static Result lockDataDirectory();
    static void unlockDataDirectory();

    // Used by stores opened afterwards; created (mode 0700) at the first write. Empty restores the
    // default: $XDG_DATA_HOME/tessarix (when absolute), else ~/.local/share/tessarix, and only
    // without any home directory "tessarix-data" under the working directory.
    static void setDataDirectory(const std::string& path);
    static std::string dataDirectory();
    // The file name (without directory) that holds the named store.
    static std::string fileNameFor(const std::string& name);
    // Forgets every open store and lets go of the lock, so the next open reads its file again as a
    // new process would.
    static void resetForTesting();

    const std::string& name() const { return name_; }
    const std::string& filePath() const { return path_; }

    // An object; flush() refuses to write anything else, or anything encoded larger than
    // MAX_FILE_BYTES (EFBIG).
    nlohmann::json& data() { return data_; }

    // Writes the whole content now, atomically. On failure the content in memory stays as it is.
    // A file-size limit fails the write (EFBIG) like a full disk: a flush sets SIGXFSZ to
    // be ignored (checked at every flush), unless the process handles it already.
    Result flush();
    // Empties the content and deletes the file.
    Result clear();

    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

private:
    struct Token; // defined in the .cpp: only open() constructs stores

public:
    LocalStore(Token, std::string name, std::string directory);

private:
    void load();
    void removeUnfinishedSaves();
    void setAside(const std::string& why);

    std::string name_;
    std::string directory_;
    std::string path_;
    nlohmann::json data_ = nlohmann::json::object();
    // Set while a file is present that was neither loaded nor set aside; a flush would destroy it.
    int unreadErrno_ = 0;
};

} // namespace platform
