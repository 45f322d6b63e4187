/*
 * Runs one HTTP transfer per object on the shared CurlMulti and keeps libcurl's callbacks apart
 * from the events listeners see. start() sets up an easy handle and hands it over; onWrite()
 * gathers the body in data_, transferDone() records the outcome and frees the handle, and
 * deliver() turns that state into progress and one final event. A refused address also ends in
 * deliver(), with refused_ set in place of a handle. cancel() resets the outcome and raises
 * serial_, by which deliver() notices that a listener stopped or restarted the fetch.
 */
#include "platform/net/UrlFetch.hpp"

#include "platform/net/CurlMulti.hpp"
#include "platform/system/DebugOutput.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char may hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

UrlFetch::UrlFetch() : errorBuffer_(new char[CURL_ERROR_SIZE]()) {}

UrlFetch::~UrlFetch() {
    // libcurl holds raw pointers to this object and its error buffer, so the handle has to go
    // while both still exist.
    cancel();
    alive_.end();
}

// `why` may be null and is written only on refusal.
bool UrlFetch::isFetchable(const std::string& url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("empty address");
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return refuse("address contains spaces or control characters");
    // libcurl forgives "http:/x" and "http:///x"; an address here spells out scheme://host.
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || url.compare(colon, 3, "://") != 0 || colon + 3 >= url.size() ||
        url[colon + 3] == '/')
        return refuse("malformed address");
    CURLU* u = curl_url();
    if (!u) return refuse("out of memory");
    bool ok = false;
    const char* reason = "malformed address";
    // No scheme guessing: "example.com/x" is not an address here.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        // Both strings are allocated by libcurl and stay null if the part is missing, which
        // curl_free accepts.
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? lower(scheme) : "";
        if (s != "http" && s != "https") reason = "only http and https addresses are fetched";
        else if (!host || !*host) reason = "address has no host";
        else ok = true;
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return ok || refuse(reason);
}

void UrlFetch::setTimeouts(long connectMs, long transferMs) {
    // Raised to at least 1 ms because libcurl takes 0 as its own default for connecting and as no
    // limit at all for the whole transfer.
    connectTimeoutMs_ = std::max(1L, connectMs);
    transferTimeoutMs_ = std::max(1L, transferMs);
}

// Safe to call at rest. It leaves data_, httpStatus_ and url_ alone, so deliver() can cancel first
// and listeners can still read the result. A handle must leave the multi handle before it is
// cleaned up.
void UrlFetch::cancel() {
    if (easy_) {
        CurlMulti::instance().removeHandle(easy_);
        curl_easy_cleanup(static_cast<CURL*>(easy_));
        easy_ = nullptr;
    }
    detach();
    ++serial_;
    done_ = overLimit_ = refused_ = false;
    curlCode_ = 0;
    refusedWhy_.clear();
}

bool UrlFetch::attach() {
    if (attached_) return true;
    attached_ = CurlMulti::instance().attach(this, alive_.weak());
    return attached_;
}

// loading() reports attached_, so it is already false inside the listeners of a final event.
void UrlFetch::detach() {
    if (!attached_) return;
    attached_ = false;
    CurlMulti::instance().detach(this);
}

void UrlFetch::close() {
    cancel();
    data_.clear();
}

void UrlFetch::load(const std::string& url, Format format) { start(url, format, nullptr); }

void UrlFetch::post(const std::string& url, const std::string& formBody, Format format) {
    start(url, format, &formBody);
}

// A null postBody leaves the request a GET. The outcome of the previous load is wiped before
// anything can fail, so a refused load never shows old data or an old status.
void UrlFetch::start(const std::string& url, Format format, const std::string* postBody) {
    cancel();
    url_ = url;
    format_ = format;
    limit_ = format == Format::Text ? TEXT_LIMIT : BINARY_LIMIT;
    data_.clear();
    bytesTotal_ = reportedLoaded_ = 0;
    httpStatus_ = 0;
    startFrame_ = CurlMulti::instance().frameCount();

    std::string why;
    if (!isFetchable(url, &why)) {
        // Reported from the pump like every other result, so callers see one order of events.
        refused_ = true;
        refusedWhy_ = why;
        attach();
        return;
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        debugLine("UrlFetch: libcurl could not make a transfer handle");
        refused_ = true;
        refusedWhy_ = "out of memory";
        attach();
        return;
    }
    // Emptied so that deliver() can tell whether libcurl wrote a message for this transfer; if
    // not, it uses the general text for the code.
    errorBuffer_[0] = 0;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(this));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_.get());
    // Keeps libcurl from using signals for timeouts, which would be unsuitable in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A transfer stopped while its host name is being looked up leaves the lookup thread to finish on
    // its own; without this, removing the handle waits for the lookup (seconds with a silent resolver).
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs_);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transferTimeoutMs_);
    // An announced length over the cap fails before the body; the write callback catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit_));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &UrlFetch::onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tessarix");
    if (postBody) {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once;
        // without it the body would end at its first zero byte. The copy is needed because the
        // caller's string may be gone while the transfer runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody->size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    }
    // Loopback never goes through a proxy from the environment.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    if (!attach()) { // no runtime to pump it; logged
        curl_easy_cleanup(easy);
        return;
    }
    easy_ = easy;
    // A handle that was not accepted is freed directly, without removeHandle(). The fetch stays
    // attached so that deliver() can report the refusal.
    if (!CurlMulti::instance().addHandle(easy_)) {
        curl_easy_cleanup(easy);
        easy_ = nullptr;
        refused_ = true;
        refusedWhy_ = "the network is not available";
    }
}

std::size_t UrlFetch::onWrite(char* data, std::size_t size, std::size_t count, void* self) {
    auto* f = static_cast<UrlFetch*>(self);
    std::size_t n = size * count;
    // Compares with the room left, which cannot wrap below zero. With a limit of 1048576 and
    // 1048000 bytes held the room is 576, so a chunk of 600 is rejected whole. The flag lets
    // deliver() tell this from other write errors.
    if (n > f->limit_ - std::min(f->limit_, f->data_.size())) {
        f->overLimit_ = true;
        return 0; // aborts the transfer with CURLE_WRITE_ERROR
    }
    f->data_.append(data, n);
    return n;
}

// Status and length must be read before the cleanup, as they live in the handle. The error text
// survives it, since the buffer belongs to this object.
void UrlFetch::transferDone(int curlCode) {
    auto* easy = static_cast<CURL*>(easy_);
    if (!easy) return;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    httpStatus_ = int(status);
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (length > 0) bytesTotal_ = std::size_t(length);
    curlCode_ = curlCode;
    done_ = true;
    CurlMulti::instance().removeHandle(easy_);
    curl_easy_cleanup(easy);
    easy_ = nullptr;
}

void UrlFetch::deliver(std::uint64_t frame) {
    if (refused_) {
        // A load refused in frame 12 is reported in frame 13 at the earliest.
        if (frame <= startFrame_) return;
        // Copied because cancel() clears refusedWhy_.
        std::string why = refusedWhy_;
        cancel();
        debugLine("UrlFetch: address refused (" + why + ")");
        ErrorEvent e(EventType::IO_ERROR, "address refused: " + why, ADDRESS_REFUSED);
        dispatchEvent(e);
        return;
    }

    // Asked again on each pass until the length is known, so progress can carry a total while the
    // body is still arriving.
    if (easy_ && bytesTotal_ == 0) {
        curl_off_t length = -1;
        curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0) bytesTotal_ = std::size_t(length);
    }
    // Several writes between two passes become one event: three chunks of 1000 bytes raise the
    // loaded count by 3000 at once.
    if (data_.size() != reportedLoaded_) {
        reportedLoaded_ = data_.size();
        auto alive = alive_.weak();
        std::uint64_t serial = serial_;
        ProgressEvent p(EventType::PROGRESS, double(reportedLoaded_), double(bytesTotal_));
        dispatchEvent(p);
        if (alive.expired() || serial != serial_) return; // a listener destroyed, closed or restarted it
    }
    if (!done_) return;

    // The outcome is copied out because cancel() resets the code and the flag, and a listener that
    // loads again overwrites the rest.
    int code = curlCode_;
    bool overLimit = overLimit_ || code == CURLE_FILESIZE_EXCEEDED;
    std::string curlText = errorBuffer_[0] ? std::string(errorBuffer_.get())
                                           : std::string(curl_easy_strerror(CURLcode(code)));
    int status = httpStatus_;
    cancel(); // detached before the listeners run, so they may load again at once

    // libcurl counts an HTTP error page as a successful transfer, so the status decides here. A
    // 404 arrives with CURLE_OK and ends in the ioError below with errorID 404, its body still in
    // data().
    if (code == CURLE_OK && status < 400) {
        Event e(EventType::COMPLETE);
        dispatchEvent(e);
        return;
    }
    // Messages name the failure, never the address: addresses are settings and stay out of logs.
    if (code == CURLE_OK) {
        ErrorEvent e(EventType::IO_ERROR, "HTTP status " + std::to_string(status), status);
        dispatchEvent(e);
    } else if (overLimit) {
        ErrorEvent e(EventType::IO_ERROR, "response larger than " + std::to_string(limit_) + " bytes",
                     CURLE_FILESIZE_EXCEEDED);
        dispatchEvent(e);
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        // The first address was checked before the transfer, so this is a redirect off http/https.
        ErrorEvent e(EventType::SECURITY_ERROR, "redirect to a scheme other than http or https refused", code);
        dispatchEvent(e);
    } else {
        // Timeouts, failed lookups and broken connections end here, with libcurl's own text and
        // code.
        ErrorEvent e(EventType::IO_ERROR, curlText, code);
        dispatchEvent(e);
    }
}

} // namespace platform
