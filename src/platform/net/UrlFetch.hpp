#pragma once
#include "platform/display/EventDispatcher.hpp"
#include "platform/system/Liveness.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

// Fetches one http or https address at a time, without blocking a frame: the transfer runs on the
// shared libcurl multi handle and every result arrives from the frame pump, never inside load().
//
// Events: "progress" (ProgressEvent, once per frame in which bytes arrived), then exactly one of
// "complete" (data() holds the body), "ioError" (ErrorEvent: errorID is the HTTP status for a
// status of 400 or more, else the libcurl result code; ADDRESS_REFUSED for an address that is not
// fetched at all) or "securityError" (ErrorEvent: a redirect to a scheme other than http/https).
// Nothing follows close(), a new load() or destruction, and none of them waits for the network (a
// host name still being looked up is left to its lookup thread).
class UrlFetch : public EventDispatcher {
public:
    enum class Format { Text, Binary };

    static constexpr std::size_t TEXT_LIMIT = std::size_t(1) << 20;   // 1 MiB
    static constexpr std::size_t BINARY_LIMIT = std::size_t(8) << 20; // 8 MiB
    static constexpr long CONNECT_TIMEOUT_MS = 10'000;
    static constexpr long TRANSFER_TIMEOUT_MS = 30'000;
    static constexpr long MAX_REDIRECTS = 5;
    // errorID of the ioError for an empty or malformed address, or one that is not http/https.
    static constexpr int ADDRESS_REFUSED = -1;

    UrlFetch();
    ~UrlFetch() override;

    // Starts fetching `url`, cancelling any transfer in flight on this object. The body is capped at
    // TEXT_LIMIT or BINARY_LIMIT by format; a longer one ends in ioError.
    void load(const std::string& url, Format format = Format::Text);
    // As load, with the method POST and `formBody` (application/x-www-form-urlencoded) as the body.
    void post(const std::string& url, const std::string& formBody, Format format = Format::Text);
    // Stops the transfer; no event follows. The data received so far is dropped.
    void close();

    bool loading() const { return attached_; }
    const std::string& url() const { return url_; }
    Format format() const { return format_; }

    // The body received (complete after "complete"). Text and bytes are the same octets.
    const std::string& data() const { return data_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(data_.data()), data_.size()};
    }
    std::size_t bytesLoaded() const { return data_.size(); }
    // From Content-Length; 0 while unknown.
    std::size_t bytesTotal() const { return bytesTotal_; }
    // The last HTTP status received, 0 before any.
    int httpStatus() const { return httpStatus_; }

    // Overrides the connect and whole-transfer timeouts of the next load (tests use short ones).
    void setTimeouts(long connectMs, long transferMs);

    // Whether the address is one this fetcher would contact: http or https, with a host.
    static bool isFetchable(const std::string& url, std::string* why = nullptr);

private:
    friend class CurlMulti;

    void start(const std::string& url, Format format, const std::string* postBody);
    void cancel();
    bool attach();
    void detach();
    // Called by the pump: a transfer ended (no events yet).
    void transferDone(int curlCode);
    // Called by the pump once per frame: progress, then the final event when there is one.
    void deliver(std::uint64_t frame);
    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* self);

    std::string url_;
    Format format_ = Format::Text;
    std::string data_;
    std::size_t limit_ = TEXT_LIMIT;
    std::size_t bytesTotal_ = 0;
    std::size_t reportedLoaded_ = 0;
    int httpStatus_ = 0;
    long connectTimeoutMs_ = CONNECT_TIMEOUT_MS;
    long transferTimeoutMs_ = TRANSFER_TIMEOUT_MS;

    void* easy_ = nullptr;
    std::unique_ptr<char[]> errorBuffer_;
    bool attached_ = false;
    bool done_ = false;
    bool overLimit_ = false;
    int curlCode_ = 0;
    // An address refused before any traffic, reported on a frame after the one of load().
    bool refused_ = false;
    std::string refusedWhy_;
    std::uint64_t startFrame_ = 0;
    // Bumped by every load/close, so a pass notices that a listener restarted or stopped the fetch.
    std::uint64_t serial_ = 0;
    Liveness alive_;
};

} // namespace platform
