#include "platform/net/CurlMulti.hpp"

#include "platform/net/UrlFetch.hpp"
#include "platform/system/DebugOutput.hpp"

#include <curl/curl.h>

#include <algorithm>

namespace platform {

namespace {
FrameHost* g_host = nullptr;
CurlMulti* g_multi = nullptr;
} // namespace

CurlMulti& CurlMulti::instance() {
    static CurlMulti multi;
    return multi;
}

void CurlMulti::setFrameHost(FrameHost* host) {
    g_host = host;
    if (g_multi) g_multi->pump_.setHost(host);
}

FrameHost* CurlMulti::frameHost() { return g_host; }

CurlMulti::CurlMulti() : pump_([this] { pump(); }) {
    g_multi = this;
    pump_.setHost(g_host);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) debugLine("CurlMulti: libcurl multi handle could not be created; nothing will be fetched");
}

CurlMulti::~CurlMulti() {
    // Fetchers that outlive the process's static objects have nothing left to report to.
    pump_.remove();
    g_multi = nullptr;
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

bool CurlMulti::addHandle(void* easy) {
    if (!multi_) return false;
    return curl_multi_add_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy)) == CURLM_OK;
}

void CurlMulti::removeHandle(void* easy) {
    if (multi_ && easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
}

bool CurlMulti::attach(UrlFetch* fetch, Liveness::Weak alive) {
    if (!pump_.ensure()) {
        if (attached_.empty()) pump_.remove();
        debugLine("CurlMulti: no frame loop to pump the network; the fetch is not started");
        return false;
    }
    attached_.push_back({fetch, std::move(alive)});
    return true;
}

void CurlMulti::detach(UrlFetch* fetch) {
    std::erase_if(attached_, [&](const Attached& a) { return a.fetch == fetch; });
    dropPumpIfIdle();
}

void CurlMulti::dropPumpIfIdle() {
    if (attached_.empty()) pump_.remove();
}

void CurlMulti::pump() {
    if (multi_) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        // Finished transfers are noted before any listener runs, while every handle still belongs
        // to a live fetcher (a fetcher removes its handle before it goes away).
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* owner = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &owner);
            if (owner) reinterpret_cast<UrlFetch*>(owner)->transferDone(int(msg->data.result));
        }
    }
    // Listeners may load, close or destroy any fetcher, this one included: walk a copy, and skip
    // entries whose fetcher has died or left since.
    std::uint64_t frame = frameCount();
    auto pass = attached_;
    for (auto& a : pass) {
        if (a.alive.expired()) continue;
        bool still = std::any_of(attached_.begin(), attached_.end(), [&](const Attached& b) {
            return b.fetch == a.fetch && !b.alive.owner_before(a.alive) && !a.alive.owner_before(b.alive);
        });
        if (still) a.fetch->deliver(frame);
    }
    dropPumpIfIdle();
}

} // namespace platform
