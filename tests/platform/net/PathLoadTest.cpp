/*
 * Checks the loader that takes either a file path or a web address and reports through the same
 * events for both. The fixture writes every event into a list of strings, with the error number
 * appended, so a whole run can be compared at once. File results are expected after a single frame
 * step, while addresses go to a loopback server and are stepped until a final event appears.
 */
#include "platform/net/PathLoad.hpp"

#include "support/LoopbackServer.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace {

class PathLoadTest : public testsupport::HeadlessTest {
protected:
    // Every event of `load` as "type" or "type:errorID".
    void record() {
        for (const char* type : {platform::EventType::COMPLETE, platform::EventType::IO_ERROR,
                                 platform::EventType::SECURITY_ERROR, platform::EventType::PROGRESS})
            load.addEventListener(type, [this](platform::Event& e) {
                auto* err = dynamic_cast<platform::ErrorEvent*>(&e);
                events.push_back(err ? e.type() + ":" + std::to_string(err->errorID) : e.type());
            });
    }
    // An empty list or a trailing progress event means the load is still running, so the list must
    // be cleared before a second load is waited for.
    bool finished() const { return !events.empty() && events.back() != platform::EventType::PROGRESS; }

    platform::PathLoad load;
    std::vector<std::string> events;
    std::string dir = testsupport::tempDir("pathload");
};

} // namespace

TEST_F(PathLoadTest, AFileIsReadOnALaterFrame) {
    // The explicit length keeps the zero byte in the middle, which shows that the data is not
    // treated as a C string.
    std::ofstream(dir + "/a.bin", std::ios::binary) << std::string("ab\0cd", 5);
    record();
    load.load(dir + "/a.bin");
    EXPECT_TRUE(events.empty()) << "never inside load";
    driver.step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"progress", "complete"}));
    EXPECT_EQ(load.data(), std::string("ab\0cd", 5));

    // Closed before its frame: nothing follows.
    events.clear();
    load.load(dir + "/a.bin");
    load.close();
    driver.step(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(PathLoadTest, FilesThatCannotBeReadFail) {
    std::filesystem::create_directory(dir + "/sub");
    {
        std::ofstream big(dir + "/big.bin", std::ios::binary);
        // Seeking to the limit and writing one byte makes the file exactly one byte too long
        // without writing all that comes before it. The enclosing block closes the stream, so the
        // byte is in the file before it is loaded.
        big.seekp(std::streamoff(platform::PathLoad::LIMIT));
        big.put('x');
    }
    record();
    const std::pair<std::string, int> cases[] = {
        {dir + "/missing.bin", ENOENT}, {dir + "/sub", EISDIR}, {dir + "/big.bin", EFBIG}, {"", ENOENT}};
    for (const auto& [path, err] : cases) {
        events.clear();
        load.load(path);
        driver.step(1);
        // For files the event carries the system's errno value, where a failed address below
        // carries the HTTP status.
        EXPECT_EQ(events, std::vector<std::string>{"ioError:" + std::to_string(err)}) << path;
        EXPECT_TRUE(load.data().empty());
    }
}

TEST_F(PathLoadTest, AddressesAreFetched) {
    nettest::LoopbackServer server;
    server.http.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("remote", "text/plain"); });
    server.http.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.start();
    EXPECT_TRUE(platform::PathLoad::isAddress("HTTPS://x"));
    // Only a scheme at the start counts, in either case of letters; "http:" further inside a path
    // leaves it a file.
    EXPECT_FALSE(platform::PathLoad::isAddress("/tmp/http:x"));
    record();
    load.load(server.url("/x"));
    ASSERT_TRUE(stepUntil([&] { return finished(); }));
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(load.data(), "remote");
    events.clear();
    load.load(server.url("/gone"));
    ASSERT_TRUE(stepUntil([&] { return finished(); }));
    EXPECT_EQ(events.back(), "ioError:404");
}
