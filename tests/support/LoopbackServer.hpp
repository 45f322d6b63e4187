#pragma once
// The system package builds the library with these; the header must see the same class layouts.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace nettest {

// An HTTP server on 127.0.0.1 and a free port, serving from its own thread for one test.
// Register routes on `http` before start().
class LoopbackServer {
public:
    LoopbackServer() {
        // Counted on arrival, before any handler runs.
        http.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++requests;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // One request per connection: a kept-alive one would hold stop() for the read timeout.
        http.set_keep_alive_max_count(1);
    }
    ~LoopbackServer() {
        stopping = true;
        http.stop();
        if (thread_.joinable()) thread_.join();
    }

    void start() {
        port = http.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Sleeps that a stopping server cuts short, so slow handlers never hold up a test's end.
    void pause(std::chrono::milliseconds total) const {
        auto end = std::chrono::steady_clock::now() + total;
        while (!stopping && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    httplib::Server http;
    int port = 0;
    std::atomic<int> requests{0};
    std::atomic<bool> stopping{false};

private:
    std::thread thread_;
};

} // namespace nettest
