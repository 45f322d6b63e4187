#pragma once
// Remote lists served badly, for the whole game: a loopback server (or none) that answers the ad-
// network list and the house-ads list addresses in one faulty way. Shared by the game tests and the
// frame-time bench.
#include "support/LoopbackServer.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace nettest {

enum class ListFault {
    None,           // no remote addresses at all: the reference
    Good,           // served whole at once: the lists are replaced
    Down,           // nothing listens on the port
    Silent,         // the connection is taken and never answered
    Drip,           // a byte every 50 ms: far longer than a test looks
    Truncated,      // a whole list, then the connection drops short of the announced length
    Oversized,      // a valid list padded past the text limit
    RedirectFile,   // redirected to file:
    RedirectFtp,    // redirected to ftp:
    RedirectHttps,  // redirected to https: on a port that refuses
};

struct ListFaultCase {
    const char* name;
    ListFault fault;
};

inline const std::vector<ListFaultCase>& listFaultCases() {
    static const std::vector<ListFaultCase> cases = {
        {"None", ListFault::None},           {"Good", ListFault::Good},
        {"Down", ListFault::Down},           {"Silent", ListFault::Silent},
        {"Drip", ListFault::Drip},           {"Truncated", ListFault::Truncated},
        {"Oversized", ListFault::Oversized}, {"RedirectFile", ListFault::RedirectFile},
        {"RedirectFtp", ListFault::RedirectFtp}, {"RedirectHttps", ListFault::RedirectHttps},
    };
    return cases;
}

// Lists unlike the built-in ones in every rotation, so that one applied shows.
inline std::string remoteAdNetworkList() {
    return "<adNetworks><interstitials frequent=\"9\" frequent2=\"8\" frequent3=\"7\">"
           "<adNetwork id=\"velnora\"/></interstitials>"
           "<banners><adNetwork id=\"velnora\"/><adNetwork id=\"velnora\"/></banners></adNetworks>";
}
inline std::string remoteHouseAdsList() {
    return "<games><interstitials><game idGame=\"remoteOnly\" urlImage=\"http://127.0.0.1:9/i.png\" "
           "urlClick=\"https://example.com/i\" colorLine=\"0x000000\" colorBg=\"0x000000\"/></interstitials>"
           "<banners><game idGame=\"remoteOnly\" urlImage=\"http://127.0.0.1:9/b.png\" "
           "urlClick=\"https://example.com/b\" anchorX=\"center\" anchorY=\"bottom\"/></banners></games>";
}

// A loopback port that nothing listens on (bound, then let go).
inline int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

class FaultyListServer {
public:
    static constexpr std::size_t OVERSIZE = 2 * 1024 * 1024;

    explicit FaultyListServer(ListFault fault) : fault_(fault) {
        if (fault == ListFault::None) return;
        if (fault == ListFault::Down) {
            base_ = "http://127.0.0.1:" + std::to_string(closedPort());
            return;
        }
        server_ = std::make_unique<LoopbackServer>();
        serve("/adNetworks.xml", remoteAdNetworkList());
        serve("/houseAds.xml", remoteHouseAdsList());
        server_->start();
        base_ = "http://127.0.0.1:" + std::to_string(server_->port);
    }

    std::string adNetworkListUrl() const { return base_.empty() ? "" : base_ + "/adNetworks.xml"; }
    std::string houseAdsUrl() const { return base_.empty() ? "" : base_ + "/houseAds.xml"; }
    int requests() const { return server_ ? server_->requests.load() : 0; }
    ListFault fault() const { return fault_; }
    // Faults after which the fetch ends by itself, soon.
    bool ends() const { return fault_ != ListFault::Silent && fault_ != ListFault::Drip; }

private:
    void serve(const std::string& path, const std::string& list) {
        LoopbackServer* s = server_.get();
        const std::string refused = "https://127.0.0.1:" + std::to_string(closedPort()) + path;
        s->http.Get(path, [this, s, list, refused](const httplib::Request&, httplib::Response& res) {
            switch (fault_) {
            case ListFault::Good: res.set_content(list, "text/xml"); break;
            case ListFault::Silent: s->pause(std::chrono::minutes(5)); break;
            case ListFault::Drip:
                res.set_chunked_content_provider("text/xml", [s, list](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= list.size()) {
                        sink.done();
                        return true;
                    }
                    s->pause(std::chrono::milliseconds(50));
                    return !s->stopping && sink.write(list.data() + offset, 1);
                });
                break;
            case ListFault::Truncated:
                // Content-Length promises more than the whole list that comes before the drop.
                res.set_content_provider(list.size() + 100, "text/xml",
                                         [list](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset == 0) sink.write(list.data(), list.size());
                                             return offset == 0;
                                         });
                break;
            case ListFault::Oversized:
                res.set_content(list + "<!--" + std::string(OVERSIZE, 'x') + "-->", "text/xml");
                break;
            case ListFault::RedirectFile: res.set_redirect("file:///etc/hostname", 302); break;
            case ListFault::RedirectFtp: res.set_redirect("ftp://127.0.0.1:21" + std::string("/list.xml"), 302); break;
            case ListFault::RedirectHttps: res.set_redirect(refused, 302); break;
            default: res.status = 500;
            }
        });
    }

    ListFault fault_;
    std::string base_;
    std::unique_ptr<LoopbackServer> server_;
};

} // namespace nettest
