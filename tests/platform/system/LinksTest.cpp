#include "platform/system/Links.hpp"

#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

class LinksTest : public testsupport::HeadlessTest {};

TEST_F(LinksTest, RefusesEverythingButHttpAndHttpsWithAHost) {
    const std::string refused[] = {
        "",
        "javascript:alert(1)",
        "JavaScript://example.com/%0aalert(1)",
        "file:///etc/passwd",
        "ftp://example.com/file",
        "data:text/html,<script>x</script>",
        "mailto:someone@example.com",
        "market://details?id=com.example",
        "http://",
        "https://",
        "http:///path",
        "https://?q=1",
        "http://user@/path",
        "http://:8080/",
        "https://[]/",
        "http:/example.com",
        "httpx://example.com",
        " http://example.com",
        "http://example.com/a b",
        "http://example.com/\nhttp://evil.example",
        "https://example.com/\t",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x7f",
        "https://ex\xc3\xa4mple.com/",
    };
    testsupport::CapturedDebug debug;
    for (auto& url : refused) {
        EXPECT_FALSE(Links::isOpenable(url)) << url;
        debug.clear();
        EXPECT_FALSE(openLink(url)) << url;
        EXPECT_EQ(debug.lines().size(), 1u) << url;
    }
    EXPECT_TRUE(rt->openedLinks.empty());
}

TEST_F(LinksTest, RefusalLogNamesTheReasonNotTheAddress) {
    testsupport::CapturedDebug debug;
    EXPECT_FALSE(openLink("ftp://example.com/x?token=SECRET123"));
    ASSERT_EQ(debug.lines().size(), 1u);
    EXPECT_NE(debug.lines()[0].find("http or https"), std::string::npos) << debug.lines()[0];
    EXPECT_EQ(debug.lines()[0].find("SECRET123"), std::string::npos) << debug.lines()[0];
}

TEST_F(LinksTest, HeadlessRunsOnlyRecordAcceptedLinks) {
    const std::vector<std::string> accepted = {
        "http://example.com",
        "HTTPS://Example.com/path?id=com.example&utm_source=tessarix",
        "https://user@host.example:8443/x#frag",
        "http://[::1]:8080/",
        "https://example.com/;rm$IFS-rf$IFS~|`id`&$(id)",
    };
    testsupport::CapturedDebug debug;
    for (auto& url : accepted) EXPECT_TRUE(openLink(url)) << url;
    EXPECT_EQ(rt->openedLinks, accepted);
    EXPECT_TRUE(debug.lines().empty());
}

TEST(Links, LauncherGetsTheAddressAsOneArgument) {
    const std::string url = "https://example.com/a;rm -rf ~ && echo `id` $(id) | sh 'q' \"d\"";
    EXPECT_EQ(Links::launcherArgv(url), (std::vector<std::string>{"xdg-open", url}));
}

namespace {
// No launcher of ours is left, finished or not.
bool noChildrenLeft() {
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}
} // namespace

TEST(Links, DesktopStartsTheLauncherWithoutAShellAndReapsIt) {
    // A stand-in xdg-open first on PATH that writes down how many arguments it got and the first.
    std::string dir = testsupport::tempDir("links");
    std::string out = dir + "/args.txt";
    {
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out << ".tmp\" && mv \"" << out << ".tmp\" \"" << out
               << "\"\n";
    }
    std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    setenv("PATH", (dir + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);

    const std::string url = "https://example.com/;touch${IFS}" + dir + "/pwned|`touch${IFS}" + dir + "/pwned2`";
    ASSERT_EQ(Links::record(), nullptr); // no headless runtime: the launcher really starts
    ASSERT_TRUE(openLink(url));
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, url);
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned2"));

    for (int i = 0; i < 500 && !noChildrenLeft(); ++i) {
        Links::reapFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(noChildrenLeft());
}

TEST(Links, MissingLauncherIsReportedNotThrown) {
    setenv("PATH", testsupport::tempDir("links-empty").c_str(), 1);
    testsupport::CapturedDebug debug;
    EXPECT_FALSE(openLink("https://example.com/"));
    ASSERT_EQ(debug.lines().size(), 1u);
    EXPECT_NE(debug.lines()[0].find("xdg-open"), std::string::npos) << debug.lines()[0];
}
