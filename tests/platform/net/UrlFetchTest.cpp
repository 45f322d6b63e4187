#include "platform/net/UrlFetch.hpp"

#include "platform/net/LoopbackServer.hpp"
#include "support/Headless.hpp"

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Everything one fetcher reported, with the frame of each final event.
struct Recorder {
    explicit Recorder(UrlFetch& f, Runtime& rt) {
        for (const char* type : {EventType::COMPLETE, EventType::IO_ERROR, EventType::SECURITY_ERROR})
            f.addEventListener(type, [this, &rt](Event& e) {
                finals.push_back(e.type());
                frames.push_back(rt.frameCount());
                if (auto* err = dynamic_cast<ErrorEvent*>(&e)) {
                    text = err->text;
                    id = err->errorID;
                }
            });
        f.addEventListener(EventType::PROGRESS, [this](Event& e) {
            auto& p = static_cast<ProgressEvent&>(e);
            ++progress;
            lastLoaded = p.bytesLoaded;
            lastTotal = p.bytesTotal;
        });
    }
    std::vector<std::string> finals;
    std::vector<std::uint64_t> frames;
    std::string text;
    int id = 0;
    int progress = 0;
    double lastLoaded = 0;
    double lastTotal = 0;
};

class UrlFetchTest : public testsupport::HeadlessTest {
protected:

    nettest::LoopbackServer server;
};

} // namespace

TEST_F(UrlFetchTest, TextFetchCompletesFromThePumpWithProgress) {
    server.http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello world", "text/plain");
    });
    server.start();

    UrlFetch f;
    Recorder r(f, *rt);
    f.load(server.url("/hello"));
    EXPECT_TRUE(r.finals.empty()) << "results come from the frame pump, never from load()";
    ASSERT_TRUE(stepUntil([&] { return !r.finals.empty(); }));
    EXPECT_EQ(r.finals, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(f.data(), "hello world");
    EXPECT_EQ(f.httpStatus(), 200);
    EXPECT_GE(r.progress, 1);
    EXPECT_EQ(r.lastLoaded, 11);
    EXPECT_EQ(r.lastTotal, 11);
    EXPECT_FALSE(f.loading());

    stepFor(100ms);
    EXPECT_EQ(r.finals.size(), 1u) << "exactly one final event";
}

TEST_F(UrlFetchTest, RedirectsAreFollowedAndSeveralFetchesShareThePump) {
    std::string binary("\x89PNG\0\0\xff\x00tail", 12);
    server.http.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("A", "text/plain"); });
    server.http.Get("/bin", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(binary, "application/octet-stream");
    });
    server.http.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/bin", 302); });
    server.start();

    UrlFetch a, b;
    Recorder ra(a, *rt), rb(b, *rt);
    a.load(server.url("/a"));
    b.load(server.url("/old"), UrlFetch::Format::Binary);
    ASSERT_TRUE(stepUntil([&] { return !ra.finals.empty() && !rb.finals.empty(); }));
    EXPECT_EQ(ra.finals, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(rb.finals, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(a.data(), "A");
    ASSERT_EQ(b.bytes().size(), binary.size());
    EXPECT_EQ(b.data(), binary) << "binary bodies keep every byte, NULs included";
}

namespace {
struct FailureCase {
    const char* name;
    const char* path;
    UrlFetch::Format format;
    const char* event;
    int id;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
std::string printCase(const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; }

class UrlFetchFailureTest : public UrlFetchTest, public ::testing::WithParamInterface<FailureCase> {};
} // namespace

TEST_P(UrlFetchFailureTest, EndsInOneErrorEvent) {
    const FailureCase& c = GetParam();
    constexpr std::size_t overText = UrlFetch::TEXT_LIMIT + 1;
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    // Announces 1000 bytes, sends 100 and hangs up.
    server.http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;
            std::string part(100, 'x');
            sink.write(part.data(), part.size());
            return true;
        });
    });
    // A few bytes, then nothing for longer than the test's transfer timeout.
    server.http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "text/plain", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) {
                server.pause(5000ms);
                return false;
            }
            sink.write("abc", 3);
            return true;
        });
    });
    server.http.Get("/big-announced", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(overText, 'x'), "text/plain");
    });
    // No length up front: the cap has to be enforced while the body streams in.
    server.http.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= overText) {
                sink.done();
                return true;
            }
            std::string chunk(64 * 1024, 'y');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    server.http.Get("/big-binary", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(UrlFetch::BINARY_LIMIT + 1, 'z'), "application/octet-stream");
    });
    server.http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "file:///etc/passwd");
    });
    server.http.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
        res.status = 301;
        res.set_header("Location", "ftp://127.0.0.1:" + std::to_string(server.port) + "/x");
    });
    server.http.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
    server.start();

    UrlFetch f;
    Recorder r(f, *rt);
    f.setTimeouts(1000, 400);
    f.load(server.url(c.path), c.format);
    ASSERT_TRUE(stepUntil([&] { return !r.finals.empty(); }));
    EXPECT_EQ(r.finals, std::vector<std::string>{c.event});
    EXPECT_EQ(r.id, c.id) << r.text;
    EXPECT_FALSE(r.text.empty());
    EXPECT_FALSE(f.loading());
    stepFor(50ms);
    EXPECT_EQ(r.finals.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlFetchFailureTest,
    ::testing::Values(
        FailureCase{"NotFound", "/missing", UrlFetch::Format::Text, EventType::IO_ERROR, 404},
        FailureCase{"ClosedMidBody", "/cut", UrlFetch::Format::Text, EventType::IO_ERROR, CURLE_PARTIAL_FILE},
        FailureCase{"TimedOut", "/slow", UrlFetch::Format::Text, EventType::IO_ERROR, CURLE_OPERATION_TIMEDOUT},
        FailureCase{"TextOverCapAnnounced", "/big-announced", UrlFetch::Format::Text, EventType::IO_ERROR,
                    CURLE_FILESIZE_EXCEEDED},
        FailureCase{"TextOverCapStreamed", "/big-chunked", UrlFetch::Format::Text, EventType::IO_ERROR,
                    CURLE_FILESIZE_EXCEEDED},
        FailureCase{"BytesOverCap", "/big-binary", UrlFetch::Format::Binary, EventType::IO_ERROR,
                    CURLE_FILESIZE_EXCEEDED},
        FailureCase{"RedirectToFile", "/to-file", UrlFetch::Format::Text, EventType::SECURITY_ERROR,
                    CURLE_UNSUPPORTED_PROTOCOL},
        FailureCase{"RedirectToFtp", "/to-ftp", UrlFetch::Format::Binary, EventType::SECURITY_ERROR,
                    CURLE_UNSUPPORTED_PROTOCOL},
        FailureCase{"EndlessRedirects", "/loop", UrlFetch::Format::Text, EventType::IO_ERROR,
                    CURLE_TOO_MANY_REDIRECTS}),
    printCase);

TEST_F(UrlFetchTest, BinaryCapIsLargerThanTextCap) {
    std::string body(UrlFetch::TEXT_LIMIT + 1000, 'b');
    server.http.Get("/two-mib", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/octet-stream");
    });
    server.start();
    UrlFetch f;
    Recorder r(f, *rt);
    f.load(server.url("/two-mib"), UrlFetch::Format::Binary);
    ASSERT_TRUE(stepUntil([&] { return !r.finals.empty(); }));
    EXPECT_EQ(r.finals, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(f.bytes().size(), body.size());
}

TEST_F(UrlFetchTest, RefusedAddressesFailOnALaterFrameWithoutTraffic) {
    server.http.Get(".*", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    server.start();
    std::string port = std::to_string(server.port);
    const std::string addresses[] = {
        "",
        "   ",
        "127.0.0.1:" + port + "/x",          // no scheme: never guessed
        "ftp://127.0.0.1:" + port + "/x",
        "file:///etc/passwd",
        "gopher://127.0.0.1:" + port + "/",
        "http://",
        "http:///x",
        "http://127.0.0.1:" + port + "/a b", // spaces are not escaped for the caller
        "javascript:alert(1)",
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE("address \"" + address + "\"");
        UrlFetch f;
        Recorder r(f, *rt);
        std::uint64_t loadFrame = rt->frameCount();
        f.load(address);
        EXPECT_TRUE(r.finals.empty());
        driver.step(1);
        ASSERT_EQ(r.finals, std::vector<std::string>{EventType::IO_ERROR});
        EXPECT_EQ(r.id, UrlFetch::ADDRESS_REFUSED);
        EXPECT_GT(r.frames[0], loadFrame);
        EXPECT_FALSE(UrlFetch::isFetchable(address));
    }
    stepFor(50ms);
    EXPECT_EQ(server.requests, 0);
}

// A caller retries from inside the error listener, as the remote item loaders do.
TEST_F(UrlFetchTest, ReloadFromTheErrorListenerRunsAgain) {
    std::atomic<int> calls{0};
    server.http.Get("/flaky", [&](const httplib::Request&, httplib::Response& res) {
        if (++calls <= 2) {
            res.status = 503;
            return;
        }
        res.set_content("third time", "text/plain");
    });
    server.start();

    UrlFetch f;
    Recorder r(f, *rt);
    f.addEventListener(EventType::IO_ERROR, [&](Event&) { f.load(server.url("/flaky")); });
    f.load(server.url("/flaky"));
    ASSERT_TRUE(stepUntil([&] { return !r.finals.empty() && r.finals.back() == EventType::COMPLETE; }));
    EXPECT_EQ(r.finals, (std::vector<std::string>{EventType::IO_ERROR, EventType::IO_ERROR, EventType::COMPLETE}));
    EXPECT_EQ(f.data(), "third time");
    EXPECT_EQ(calls, 3);

    // A fetch restarted from another's listener, in the middle of a pump pass, still reports on a
    // later frame than its load().
    UrlFetch first, second;
    Recorder r2(second, *rt);
    std::uint64_t reloadFrame = 0;
    first.addEventListener(EventType::IO_ERROR, [&](Event&) {
        reloadFrame = rt->frameCount();
        second.load("");
    });
    first.load("");
    second.load("");
    driver.step(1);
    EXPECT_TRUE(r2.finals.empty()) << "the first load of `second` was replaced";
    driver.step(1);
    ASSERT_EQ(r2.finals, std::vector<std::string>{EventType::IO_ERROR});
    EXPECT_GT(r2.frames[0], reloadFrame);
}

TEST_F(UrlFetchTest, CloseReloadAndDestructionStopEveryEvent) {
    server.http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "text/plain", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) {
                server.pause(3000ms);
                return false;
            }
            sink.write("abc", 3);
            return true;
        });
    });
    server.http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    server.start();

    // close() in the middle of the body.
    UrlFetch closed;
    Recorder rc(closed, *rt);
    closed.load(server.url("/slow"));
    ASSERT_TRUE(stepUntil([&] { return rc.progress > 0; }));
    closed.close();
    EXPECT_FALSE(closed.loading());

    // A second load() on the same object replaces the first transfer.
    UrlFetch reissued;
    Recorder rr(reissued, *rt);
    reissued.setTimeouts(1000, 300);
    reissued.load(server.url("/slow"));
    reissued.load(server.url("/hello"));

    // Destroyed mid-transfer, and destroyed by its own progress listener.
    auto dropped = std::make_unique<UrlFetch>();
    dropped->load(server.url("/slow"));
    auto selfDropped = std::make_unique<UrlFetch>();
    int selfProgress = 0;
    selfDropped->addEventListener(EventType::PROGRESS, [&](Event&) {
        ++selfProgress;
        selfDropped.reset();
    });
    selfDropped->load(server.url("/slow"));
    ASSERT_TRUE(stepUntil([&] { return selfProgress > 0; }));
    dropped.reset();

    stepFor(600ms); // past the 300 ms timeout the replaced transfer would have hit
    EXPECT_EQ(rc.finals.size(), 0u);
    EXPECT_EQ(rr.finals, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(reissued.data(), "hello");
    EXPECT_EQ(selfProgress, 1);
}
