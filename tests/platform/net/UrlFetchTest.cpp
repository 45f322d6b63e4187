/*
 * Runs the HTTP fetcher against a loopback server, bare sockets and a resolver that stays silent,
 * and checks that each load ends in exactly one final event, or in none once it is stopped.
 * Handlers are registered first, then the server is started and a fetch is given its address. From
 * there the test steps frames, because transfers only advance, and events only arrive, from the
 * frame pump. Recorders collect the events together with the frame they came in. Most tests keep
 * stepping for a while after the end, to catch a second event.
 */
#include "platform/net/UrlFetch.hpp"

#include "support/Headless.hpp"
#include "support/LoopbackServer.hpp"
#include "support/SilentResolver.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <curl/curl.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <memory>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// Everything one fetcher reported, with the frame of each final event.
struct Recorder {
    // The listeners capture the recorder by address, so it has to stay where it was built; this is
    // why lists of recorders hold pointers.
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
            // The cast is unchecked and relies on every progress event being a ProgressEvent. Only
            // the newest byte counts are kept, so after the end they describe the whole body.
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

    // As a member of the derived fixture, the server is destroyed before the runtime in the base
    // class, and after the fetchers that are local to a test.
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
    // "hello world" is 11 bytes, and the server announces the length, so the total is known as
    // well.
    EXPECT_EQ(r.lastLoaded, 11);
    EXPECT_EQ(r.lastTotal, 11);
    EXPECT_FALSE(f.loading());

    stepFor(100ms);
    EXPECT_EQ(r.finals.size(), 1u) << "exactly one final event";
}

TEST_F(UrlFetchTest, RedirectsAreFollowedAndSeveralFetchesShareThePump) {
    // The length of 12 is given because the literal contains zero bytes, at which a plain
    // conversion would stop.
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
    // The server answers /old with a redirect to /bin, so this fetch makes two requests while the
    // other makes one, both on the same frame pump.
    b.load(server.url("/old"), UrlFetch::Format::Binary);
    ASSERT_TRUE(stepUntil([&] { return !ra.finals.empty() && !rb.finals.empty(); }));
    EXPECT_EQ(ra.finals, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(rb.finals, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(a.data(), "A");
    ASSERT_EQ(b.bytes().size(), binary.size());
    EXPECT_EQ(b.data(), binary) << "binary bodies keep every byte, NULs included";
}

namespace {
// One failing address and the single event it must end in. The id is an HTTP status when the
// server answered with an error, and a libcurl code when the transfer itself failed.
struct FailureCase {
    const char* name;
    const char* path;
    UrlFetch::Format format;
    const char* event;
    int id;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
std::string printCase(const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; }

// The base fixture is already a GoogleTest class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of the test base class.
class UrlFetchFailureTest : public UrlFetchTest, public ::testing::WithParamInterface<FailureCase> {};
} // namespace

TEST_P(UrlFetchFailureTest, EndsInOneErrorEvent) {
    const FailureCase& c = GetParam();
    // One byte over the cap is enough to prove where the limit lies.
    constexpr std::size_t overText = UrlFetch::TEXT_LIMIT + 1;
    server.http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    // Announces 1000 bytes, sends 100 and hangs up.
    server.http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The provider is called again with the offset reached so far. The first call sends
            // 100 bytes, and the second, at offset 100, returns false, which drops the connection
            // with 900 bytes still owed.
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
        // Setting the whole content sends its length in the header, so the fetcher can refuse
        // before any of the body arrives.
        res.set_content(std::string(overText, 'x'), "text/plain");
    });
    // No length up front: the cap has to be enforced while the body streams in.
    server.http.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
            // The stream ends normally once it has passed the cap, so the expected error can only
            // come from the fetcher counting bytes and not from a broken connection.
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
        // The first request is a permitted one, so the scheme has to be checked again at each
        // redirect and not only in load().
        res.set_header("Location", "file:///etc/passwd");
    });
    server.http.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
        res.status = 301;
        // The address names the test's own server, so a refusal cannot be mistaken for a failed
        // connection to a port where nobody listens.
        res.set_header("Location", "ftp://127.0.0.1:" + std::to_string(server.port) + "/x");
    });
    server.http.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
    server.start();

    UrlFetch f;
    Recorder r(f, *rt);
    // The second value, 400 ms, limits the transfer and has to be set before load(). It ends the
    // stalled /slow body, and the other cases must fail for their own reason within it.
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

// A redirect to another scheme is expected as a security error, while every other failure, endless
// redirects included, is an I/O error. The case names become part of the test names and so must be
// unique and alphanumeric.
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
    // The body is 1000 bytes over the text cap, so this fetch can only succeed if the binary
    // format has a higher one.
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
    // The pattern answers any path, so a request that slipped through would succeed and be
    // counted. Most of the addresses below use the server's real port for the same reason.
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
        // A single frame must be enough, since a refused address involves no network to wait for.
        driver.step(1);
        ASSERT_EQ(r.finals, std::vector<std::string>{EventType::IO_ERROR});
        EXPECT_EQ(r.id, UrlFetch::ADDRESS_REFUSED);
        EXPECT_GT(r.frames[0], loadFrame);
        // The static check must agree with what load() does, because callers may use it to decide
        // beforehand.
        EXPECT_FALSE(UrlFetch::isFetchable(address));
    }
    // Gives a request that was sent by mistake time to reach the server before the count is read.
    stepFor(50ms);
    EXPECT_EQ(server.requests, 0);
}

// A caller retries from inside the error listener, as the remote item loaders do.
TEST_F(UrlFetchTest, ReloadFromTheErrorListenerRunsAgain) {
    // Atomic because the handler runs on the server's threads while the test reads the count on
    // its own.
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
    // Added after the recorder's listeners, and it loads again while the error event is still
    // being delivered. Two answers of 503 lead to two reloads, and the third request succeeds.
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
        // This replaces the load of `second` that is already waiting for the same pump pass. If
        // the new one were taken up in that pass, it would report in the frame in which it was
        // loaded.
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
    // Waiting for progress makes sure that some of the body has arrived, so close() really
    // interrupts a running transfer.
    ASSERT_TRUE(stepUntil([&] { return rc.progress > 0; }));
    closed.close();
    EXPECT_FALSE(closed.loading());

    // A second load() on the same object replaces the first transfer.
    UrlFetch reissued;
    Recorder rr(reissued, *rt);
    // The short timeout is there for the replaced /slow transfer: were it still alive, it would
    // end in an error while the test keeps stepping.
    reissued.setTimeouts(1000, 300);
    reissued.load(server.url("/slow"));
    reissued.load(server.url("/hello"));

    // Destroyed mid-transfer, and destroyed by its own progress listener.
    auto dropped = std::make_unique<UrlFetch>();
    dropped->load(server.url("/slow"));
    auto selfDropped = std::make_unique<UrlFetch>();
    int selfProgress = 0;
    selfDropped->addEventListener(EventType::PROGRESS, [&](Event&) {
        // Counted before the reset, which destroys the fetcher in the middle of its own event and
        // may take this listener with it.
        ++selfProgress;
        selfDropped.reset();
    });
    selfDropped->load(server.url("/slow"));
    ASSERT_TRUE(stepUntil([&] { return selfProgress > 0; }));
    // The frames stepped for the fetch above have served this one too, so it is destroyed while
    // the pump is handling it and not before it started.
    dropped.reset();

    stepFor(600ms); // past the 300 ms timeout the replaced transfer would have hit
    EXPECT_EQ(rc.finals.size(), 0u);
    EXPECT_EQ(rr.finals, std::vector<std::string>{EventType::COMPLETE});
    EXPECT_EQ(reissued.data(), "hello");
    EXPECT_EQ(selfProgress, 1);
}

namespace {

// Binds `fd` to 127.0.0.1 on a free port and gives the address it got.
sockaddr_in bindLoopback(int fd) {
    sockaddr_in addr{};
    // The port stays at zero, which asks the kernel to choose a free one; the address is then read
    // back to learn which it was.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return addr;
}

// A bare TCP listener on 127.0.0.1 for peers that misbehave below HTTP.
class RawListener {
public:
    enum class Mode { AcceptAndHold, NeverAccept };
    explicit RawListener(Mode mode) {
        // The mode sets the backlog as well as the behaviour: 16 where connections will be
        // accepted, and 0 where the queue should fill up quickly.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr = bindLoopback(fd_);
        port = ntohs(addr.sin_port);
        ::listen(fd_, mode == Mode::NeverAccept ? 0 : 16);
        if (mode == Mode::AcceptAndHold) {
            thread_ = std::thread([this] {
                while (!stop_) {
                    // The 10 ms limit on the wait lets the loop look at the stop flag regularly. A
                    // plain accept would block for good when nobody connects, and the destructor
                    // would hang in join.
                    pollfd p{fd_, POLLIN, 0};
                    if (::poll(&p, 1, 10) > 0) {
                        int c = ::accept(fd_, nullptr, nullptr);
                        if (c >= 0) held_.push_back(c); // read nothing, answer nothing
                    }
                }
            });
        } else {
            // Fill the accept queue with connections of our own, so the kernel drops every later SYN.
            for (int i = 0; i < 8; ++i) {
                // Non-blocking, so that connect returns at once even for the connections that no
                // longer fit in the queue.
                int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
                fillers_.push_back(c);
            }
            // Gives the kernel time to finish the handshakes, so the queue is full before the
            // test's own connection arrives.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~RawListener() {
        // The order matters: the flag ends the loop, and the join makes sure the thread no longer
        // uses the listening socket or the list of held connections. Only then can both be read
        // and closed here.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int c : held_) ::close(c);
        for (int c : fillers_) ::close(c);
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/x"; }
    int port = 0;

private:
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int> held_; // accept thread only, until joined
    std::vector<int> fillers_;
};

// A port that was free a moment ago and has no listener now.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The socket is bound but never put into listening, so once it is closed a connection to the
    // port is refused.
    int port = ntohs(bindLoopback(fd).sin_port);
    ::close(fd);
    return port;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

// Peers that fail below HTTP: each ends in one ioError while the frames keep running.
TEST_F(UrlFetchTest, PeersThatRefuseStallOrNeverAcceptEndInOneError) {
    RawListener holding(RawListener::Mode::AcceptAndHold);
    RawListener full(RawListener::Mode::NeverAccept);
    struct Case {
        const char* name;
        std::string url;
        int id;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/x", CURLE_COULDNT_CONNECT},
        {"accepts and never answers", holding.url(), CURLE_OPERATION_TIMEDOUT},
        {"never accepts", full.url(), CURLE_OPERATION_TIMEDOUT},
    };
    // Held by pointer because each recorder's listeners keep its address, which would change when
    // the vector grows. Being declared second, the recorders are destroyed before the fetches.
    std::vector<std::unique_ptr<UrlFetch>> fetches;
    std::vector<std::unique_ptr<Recorder>> records;
    for (auto& c : cases) {
        fetches.push_back(std::make_unique<UrlFetch>());
        records.push_back(std::make_unique<Recorder>(*fetches.back(), *rt));
        fetches.back()->setTimeouts(300, 600);
        fetches.back()->load(c.url);
    }
    std::uint64_t startFrame = rt->frameCount();
    // The three fetches run side by side, so the wait is as long as the slowest timeout and not
    // the sum of them.
    ASSERT_TRUE(stepUntil([&] {
        return std::all_of(records.begin(), records.end(), [](auto& r) { return !r->finals.empty(); });
    }));
    // A pump that blocked on a stalled peer would let only a few frames through before the
    // timeouts.
    EXPECT_GT(rt->frameCount(), startFrame + 10) << "frames ran while the peers stalled";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(records[i]->finals, std::vector<std::string>{EventType::IO_ERROR});
        EXPECT_EQ(records[i]->id, cases[i].id) << records[i]->text;
        EXPECT_EQ(records[i]->progress, 0);
    }
}

// A body that trickles in a byte at a time arrives whole, reported as it grows, frame by frame.
TEST_F(UrlFetchTest, SlowDripArrivesWholeWithProgressOverManyFrames) {
    const std::size_t size = 30;
    server.http.Get("/drip", [this, size](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(size, "text/plain", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // At least 15 ms per byte spreads the 30 bytes over some 450 ms, and so over many
            // frames.
            server.pause(15ms);
            // The letters start over after z, so byte 26 is an "a" again.
            char c = char('a' + offset % 26);
            return sink.write(&c, 1);
        });
    });
    server.start();

    UrlFetch f;
    Recorder r(f, *rt);
    std::vector<double> loaded;
    // The recorder keeps only the latest count, so a separate listener gathers all of them to show
    // that they never fall.
    f.addEventListener(EventType::PROGRESS, [&](Event& e) { loaded.push_back(static_cast<ProgressEvent&>(e).bytesLoaded); });
    f.load(server.url("/drip"));
    ASSERT_TRUE(stepUntil([&] { return !r.finals.empty(); }));
    EXPECT_EQ(r.finals, std::vector<std::string>{EventType::COMPLETE});
    ASSERT_EQ(f.data().size(), size);
    EXPECT_EQ(f.data().substr(0, 5), "abcde");
    EXPECT_GT(loaded.size(), 5u) << "progress arrives as the body grows";
    EXPECT_TRUE(std::is_sorted(loaded.begin(), loaded.end()));
    EXPECT_EQ(r.lastTotal, double(size));
}

// Stopping a fetch whose host name is still being looked up returns at once, whichever way it is
// stopped, and nothing is reported for it afterwards.
TEST_F(UrlFetchTest, StoppingDuringANameLookupThatNeverAnswersDoesNotWait) {
    std::string why;
    auto result = testsupport::inSilentResolverSandbox(
        [&]() -> std::string {
            const std::string url = std::string("http://") + testsupport::SILENT_HOST + "/x";
            auto lookingUp = [&](UrlFetch& f) {
                // A minute is far longer than the test runs, so no timeout can end the lookup in
                // place of the stop being measured.
                f.setTimeouts(60'000, 60'000);
                f.load(url);
                driver.step(2); // the lookup thread starts on the first pump
                std::this_thread::sleep_for(20ms);
            };
            std::string out;
            auto timed = [&](const char* name, auto stop) {
                auto start = std::chrono::steady_clock::now();
                stop();
                char line[64];
                // Each stop adds one line with its name and its milliseconds, such as "close 0.4",
                // which the test splits apart again at the end.
                std::snprintf(line, sizeof line, "%s %.1f\n", name, msSince(start));
                out += line;
            };

            // The control: left alone, the lookup neither answers nor fails.
            UrlFetch waiting;
            Recorder rw(waiting, *rt);
            lookingUp(waiting);
            stepFor(300ms);
            // Texts that start with "error" are how the sandboxed code reports a failure; the
            // names of the stops must therefore not contain that word.
            if (!rw.finals.empty()) return "error the lookup ended: " + rw.text + "\n";

            UrlFetch closed, reloaded;
            Recorder rc(closed, *rt), rr(reloaded, *rt);
            auto destroyed = std::make_unique<UrlFetch>();
            lookingUp(closed);
            lookingUp(reloaded);
            lookingUp(*destroyed);
            timed("close", [&] { closed.close(); });
            // The empty address is refused without a lookup, so this fetcher alone must report one
            // error, from the new load, which proves that the old one no longer holds it up.
            timed("reload", [&] { reloaded.load(""); });
            timed("destroy", [&] { destroyed.reset(); });
            timed("close-control", [&] { waiting.close(); });
            stepFor(100ms);
            if (!rc.finals.empty() || rw.finals.size() != 0) return "error events after the stop\n";
            if (rr.finals != std::vector<std::string>{EventType::IO_ERROR}) return "error the reload did not run\n";
            return out;
        },
        &why);
    if (!result) {
        // A missing result is a failure only when the reason starts with "failed:"; for any other
        // reason the test is skipped.
        if (why.rfind("failed:", 0) == 0) FAIL() << why;
        GTEST_SKIP() << why;
    }
    std::printf("%s", result->c_str());
    ASSERT_EQ(result->find("error"), std::string::npos) << *result;
    // Each stop is a few milliseconds; one that waited for the lookup would take seconds.
    std::istringstream lines(*result);
    std::string name;
    double ms = 0;
    int stops = 0;
    while (lines >> name >> ms) {
        ++stops;
        EXPECT_LT(ms, 1000) << name << " waited for the lookup";
    }
    // Counts the lines that were read, so output that is empty or cut short cannot pass merely
    // because no stop was slow.
    EXPECT_EQ(stops, 4);
}
