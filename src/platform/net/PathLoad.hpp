#pragma once
#include "platform/display/EventDispatcher.hpp"
#include "platform/net/UrlFetch.hpp"
#include "platform/system/FrameHost.hpp"
#include "platform/system/Liveness.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Loads what a path names as bytes: an http or https address through a UrlFetch, anything else as
// a regular file of this machine. At most LIMIT bytes either way.
//
// Events as UrlFetch's, every one from a later frame's pump, never inside load(): "progress"
// (ProgressEvent), then exactly one of "complete" (data() holds the bytes), "ioError" (ErrorEvent:
// for a file, errorID is the errno) or "securityError". Nothing follows close(), a new load() or
// destruction. Messages name the failure, never the path.
class PathLoad : public EventDispatcher {
public:
    static constexpr std::size_t LIMIT = UrlFetch::BINARY_LIMIT;

    PathLoad() = default;
    ~PathLoad() override;
    PathLoad(const PathLoad&) = delete;
    PathLoad& operator=(const PathLoad&) = delete;

    void load(const std::string& path);
    void close();

    const std::string& data() const { return data_; }
    // Whether the path is fetched over the network rather than read from a file.
    static bool isAddress(const std::string& path);

    // Where file reads are done, one frame after they are asked (null: none are done until one is
    // handed in). Handed over by the runtime.
    static void setFrameHost(FrameHost* host);
    static FrameHost* frameHost();

private:
    struct Reads;
    static Reads& reads();
    static void pumpReads();
    void attendFetch();
    void readFile();
    void cancelPending();

    std::string path_;
    std::string data_;
    std::shared_ptr<UrlFetch> fetch_;
    // Waiting for its read, which comes on a frame after this one.
    bool pending_ = false;
    std::uint64_t startFrame_ = 0;
    // Bumped by every load and close, so a pass notices that a listener stopped or restarted it.
    std::uint64_t serial_ = 0;
    Liveness alive_;
};

} // namespace platform
