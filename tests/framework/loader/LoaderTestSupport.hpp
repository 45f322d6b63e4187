#pragma once
#include "framework/loader/ZOLK_Descrambler.hpp"
#include "framework/loader/ZOLK_ItemLoader.hpp"
#include "framework/loader/ZOLK_Loader.hpp"
#include "framework/loader/ZOLK_TextLoader.hpp"
#include "support/Headless.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestImages.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace loadertest {

using namespace std::chrono_literals;

// The log line the console writes for one entry.
inline std::string logLine(const std::string& origin, const std::string& message, const std::string& type) {
    return origin + ";" + message + ";" + type;
}

// How the logs name an address of these tests (no query in them): "<scheme> address <path>", no host.
inline std::string logged(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return address;
    const auto path = address.find('/', scheme + 3);
    return address.substr(0, scheme) + " address" + (path == std::string::npos ? "" : " " + address.substr(path));
}

inline int countLines(const testsupport::CapturedDebug& d, const std::string& line) {
    return int(std::count(d.lines().begin(), d.lines().end(), line));
}

// A 2 x 1 picture: opaque red, then opaque blue.
inline std::string redBluePng() {
    return imagetest::pngFile({2, 1, 8, 6}, imagetest::rows({std::string("\xFF\x00\x00\xFF\x00\x00\xFF\xFF", 8)}));
}

inline void serve(nettest::LoopbackServer& server, const std::string& path, std::string body,
                  const char* type = "application/octet-stream") {
    server.http.Get(path, [body = std::move(body), type](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, type);
    });
}

// Waits in a server handler until the test opens the gate (or the server stops).
inline void waitFor(const std::atomic<bool>& gate, const nettest::LoopbackServer& server) {
    while (!gate && !server.stopping) std::this_thread::sleep_for(2ms);
}

// Marker, then the bytes XORed with the sequence of `seed`: what a producer of scrambled data sends.
inline std::string scramble(const std::string& plain, std::int32_t seed) {
    std::string out = "\x0F\x0E\x0D\x0E";
    std::int32_t s = ZOLK_Descrambler::next(seed);
    for (unsigned char c : plain) {
        out += char(c ^ (s & 0xFF));
        s = ZOLK_Descrambler::next(s);
    }
    return out;
}

// A headless runtime, a loopback server and every completion event of the registry as (id, status).
class LoaderTest : public testsupport::HeadlessTest {
protected:
    LoaderTest() {
        loader->addEventListener(ZOLK_Loader::ITEM_COMPLETE, this,
                                 [this](const ZOLK_ItemCompleteEvent& e) { events.emplace_back(e.id(), e.status()); });
    }
    ~LoaderTest() override { loader->removeEventListener(ZOLK_Loader::ITEM_COMPLETE, this); }


    int addText(const std::string& path, int bytesTotal = 0) {
        return loader->addItem(std::make_shared<ZOLK_TextLoader>(path, bytesTotal));
    }
    int addImage(const std::string& path, int bytesTotal = 0) {
        return loader->addItem(std::make_shared<ZOLK_ItemLoader>(path, bytesTotal));
    }
    int eventsOf(int id) const {
        return int(std::count_if(events.begin(), events.end(), [&](auto& e) { return e.first == id; }));
    }

    testsupport::CapturedDebug debug;
    nettest::LoopbackServer server;
    std::shared_ptr<ZOLK_Loader> loader = ZOLK_Loader::getInstance();
    std::vector<std::pair<int, int>> events;
};

} // namespace loadertest

