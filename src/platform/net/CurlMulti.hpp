#pragma once
#include "platform/system/FrameHost.hpp"
#include "platform/system/FramePumpSlot.hpp"
#include "platform/system/Liveness.hpp"

#include <memory>
#include <vector>

namespace platform {

class UrlFetch;

// The one libcurl multi handle of the process, driven from a frame pump on the main thread.
// Transfers never block: each frame does the socket work that is ready and then hands finished
// transfers and progress to their fetchers. The pump is on the frame host that the runtime hands
// over, and only while fetchers are attached, so an idle game pays nothing for it.
class CurlMulti {
public:
    static CurlMulti& instance();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // The frame host of every fetch (null: none is started). Handed over by the runtime when it
    // starts and taken back when it ends; the multi handle itself is made on the first fetch.
    static void setFrameHost(FrameHost* host);
    static FrameHost* frameHost();
    // The host's frame count, 0 without a host.
    std::uint64_t frameCount() const { return pump_.frameCount(); }

    // False when the handle could not be added (logged by the caller).
    bool addHandle(void* easy);
    void removeHandle(void* easy);

    // A fetcher with work to report (a transfer, or an error waiting for the next frame).
    // `alive` expires when the fetcher is destroyed, so a pass never reaches a dead one.
    bool attach(UrlFetch* fetch, Liveness::Weak alive);
    void detach(UrlFetch* fetch);

private:
    CurlMulti();
    void pump();
    void dropPumpIfIdle();

    struct Attached {
        UrlFetch* fetch;
        Liveness::Weak alive;
    };
    void* multi_ = nullptr;
    std::vector<Attached> attached_;
    FramePumpSlot pump_;
};

} // namespace platform
