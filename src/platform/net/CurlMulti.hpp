#pragma once
#include "platform/system/FramePumps.hpp"

#include <memory>
#include <vector>

namespace platform {

class UrlFetch;

// The one libcurl multi handle of the process, driven from a frame pump on the main thread.
// Transfers never block: each frame does the socket work that is ready and then hands finished
// transfers and progress to their fetchers. The pump is registered with the bound frame pumps only
// while fetchers are attached, so an idle game pays nothing for it.
class CurlMulti {
public:
    static CurlMulti& instance();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // False when the handle could not be added (logged by the caller).
    bool addHandle(void* easy);
    void removeHandle(void* easy);

    // A fetcher with work to report (a transfer, or an error waiting for the next frame).
    // `alive` expires when the fetcher is destroyed, so a pass never reaches a dead one.
    bool attach(UrlFetch* fetch, std::weak_ptr<void> alive);
    void detach(UrlFetch* fetch);

private:
    CurlMulti();
    void pump();
    void dropPumpIfIdle();

    struct Attached {
        UrlFetch* fetch;
        std::weak_ptr<void> alive;
    };
    void* multi_ = nullptr;
    std::vector<Attached> attached_;
    FramePumpSlot pump_;
};

} // namespace platform
