/*
 * Checks which addresses openLink accepts and who then gets them: an opener installed by a test,
 * the headless runtime's list, the file named by RECORD_ENV, or an xdg-open process found on PATH.
 * Fixture tests have a runtime that records; the plain tests run without an opener and choose
 * between the last two routes through environment variables. The environment belongs to the whole
 * process, so those tests set what they depend on before opening anything. A launcher can outlive
 * the openLink call, so its tests poll: reapFinished collects ended processes and delivers the
 * answer to the callback.
 */
#include "platform/system/Links.hpp"

#include "platform/system/Clock.hpp"
#include "support/Headless.hpp"
#include "support/RecordingOpener.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

class LinksTest : public testsupport::HeadlessTest {};

TEST_F(LinksTest, RefusesEverythingButHttpAndHttpsWithAHost) {
    // Covers wrong schemes, missing hosts, and addresses with blanks, control characters or
    // non-ASCII bytes. The entry with a NUL passes its length, 20 + 2 = 22, because a plain
    // literal would end at the NUL and leave an acceptable address.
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
        // Drops whatever isOpenable may have logged, so the count below belongs to openLink and
        // this address alone.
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
    // Shell characters are accepted because they are only data to the opener. The list is compared
    // whole, so capitals, order and every byte must come back unchanged.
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
    // openLink would refuse the spaces in this address; calling launcherArgv directly shows that
    // even they do not split the argument.
    const std::string url = "https://example.com/a;rm -rf ~ && echo `id` $(id) | sh 'q' \"d\"";
    EXPECT_EQ(Links::launcherArgv(url), (std::vector<std::string>{"xdg-open", url}));
}

namespace {
// No launcher of ours is left, finished or not.
bool noChildrenLeft() {
    siginfo_t info{};
    // With WNOHANG the call returns 0 while a child still runs, and WNOWAIT leaves a finished one
    // uncollected for reapFinished. Only ECHILD means that there is no child at all.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}
} // namespace

TEST(Links, DesktopStartsTheLauncherWithoutAShellAndReapsIt) {
    // A stand-in xdg-open first on PATH that writes down how many arguments it got and the first.
    std::string dir = testsupport::tempDir("links");
    std::string out = dir + "/args.txt";
    {
        std::ofstream script(dir + "/xdg-open");
        // The script writes under a temporary name and then renames, so the wait below cannot find
        // a half-written file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << out << ".tmp\" && mv \"" << out << ".tmp\" \"" << out
               << "\"\n";
    }
    std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    // The rest of PATH is kept because the script itself needs mv. The new string is complete
    // before setenv runs, so the pointer from getenv is no longer needed when the old value is
    // replaced.
    setenv("PATH", (dir + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);

    // ${IFS} takes the place of blanks, which openLink would refuse. If a shell read this address,
    // touch would create pwned or pwned2.
    const std::string url = "https://example.com/;touch${IFS}" + dir + "/pwned|`touch${IFS}" + dir + "/pwned2`";
    // No headless runtime, no opener of the test's own, no record file: the launcher really starts.
    unsetenv(Links::RECORD_ENV);
    ASSERT_FALSE(Links::hasOpener());
    ASSERT_TRUE(openLink(url));
    // openLink does not wait for the script to finish, so give it up to 500 * 10 ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::string count, first;
    std::getline(in, count);
    std::getline(in, first);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(first, url);
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/pwned2"));

    // An ended child stays in the process table until it is waited for, and this one may not have
    // ended yet, hence the repeated calls.
    for (int i = 0; i < 500 && !noChildrenLeft(); ++i) {
        Links::reapFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(noChildrenLeft());
}

TEST(Links, MissingLauncherIsReportedNotThrown) {
    unsetenv(Links::RECORD_ENV);
    // An empty directory as the whole PATH leaves no xdg-open to be found.
    setenv("PATH", testsupport::tempDir("links-empty").c_str(), 1);
    testsupport::CapturedDebug debug;
    EXPECT_FALSE(openLink("https://example.com/"));
    ASSERT_EQ(debug.lines().size(), 1u);
    EXPECT_NE(debug.lines()[0].find("xdg-open"), std::string::npos) << debug.lines()[0];
}

TEST_F(LinksTest, AnOpenerOfTheTestsOwnAnswersOverTheRuntimesRecord) {
    std::vector<std::string> answers;
    auto note = [&](bool started) { answers.push_back(started ? "started" : "failed"); };
    {
        testsupport::RecordingOpener opener;
        // The outcome this opener reports. The call without a callback shows it as the return
        // value, the ones after it through note.
        opener.starts = false;
        EXPECT_FALSE(openLink("https://example.com/a"));
        openLink("https://example.com/b", note);
        opener.starts = true;
        openLink("https://example.com/c", note);
        // A refused address never reaches an opener.
        openLink("file:///etc/passwd", note);
        EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.com/a", "https://example.com/b",
                                                           "https://example.com/c"}));
        EXPECT_TRUE(rt->openedLinks.empty());
    }
    // One answer for each call that passed note: b failed, c started, and the refused file address
    // failed too.
    EXPECT_EQ(answers, (std::vector<std::string>{"failed", "started", "failed"}));
    // Gone: the runtime's record is the opener again.
    EXPECT_TRUE(openLink("https://example.com/d"));
    EXPECT_EQ(rt->openedLinks, (std::vector<std::string>{"https://example.com/d"}));
    // A runtime made later (a restart) records under the test's opener, not over it.
    testsupport::RecordingOpener opener;
    {
        Runtime restarted(64, 64, true);
        EXPECT_TRUE(openLink("https://example.com/e"));
        EXPECT_TRUE(restarted.openedLinks.empty());
    }
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://example.com/e"}));
}

TEST(Links, TheRecordVariableSendsAddressesToItsFileAndStartsNothing) {
    const std::string dir = testsupport::tempDir("links-record");
    // Nothing could start anyway: no launcher on the path.
    setenv("PATH", dir.c_str(), 1);
    setenv(Links::RECORD_ENV, (dir + "/opened.txt").c_str(), 1);
    ASSERT_FALSE(Links::hasOpener());
    EXPECT_TRUE(openLink("https://example.com/a?x=1&y=2"));
    EXPECT_TRUE(openLink("http://example.org/"));
    // The second call adds to the file rather than replacing it, one address to a line.
    EXPECT_EQ(testsupport::readFile(dir + "/opened.txt"), "https://example.com/a?x=1&y=2\nhttp://example.org/\n");
    // A file that cannot be written: the browser counts as not started, and nothing else happens.
    setenv(Links::RECORD_ENV, (dir + "/missing/opened.txt").c_str(), 1);
    testsupport::CapturedDebug debug;
    EXPECT_FALSE(openLink("https://example.com/"));
    EXPECT_TRUE(debug.contains(Links::RECORD_ENV));
}

TEST(Links, TheLaunchersOutcomeIsTheAnswerAndOneStillRunningCountsAsStarted) {
    unsetenv(Links::RECORD_ENV);
    // Virtual time stands still until it is advanced, so the settle time passes only where this
    // test says so.
    Clock::useVirtual(true);
    Clock::resetVirtual(0);
    struct Case {
        const char* launcher;
        bool started;
    };
    // exec replaces the shell with sleep, so the process being watched is the sleeper itself.
    for (const Case& c : {Case{"exit 0", true}, Case{"exit 4", false}, Case{"exec sleep 1", true}}) {
        const std::string dir = testsupport::tempDir("links-outcome");
        {
            std::ofstream script(dir + "/xdg-open");
            script << "#!/bin/sh\n" << c.launcher << "\n";
        }
        std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
        setenv("PATH", (dir + ":/usr/bin:/bin").c_str(), 1);
        std::optional<bool> answer;
        openLink("https://example.com/", [&](bool started) { answer = started; });
        EXPECT_FALSE(answer) << c.launcher << ": known only once the launcher is looked at again";
        // The sleeper is still running when the settle time has passed; the others end by themselves.
        const bool sleeper = std::string(c.launcher).find("sleep") != std::string::npos;
        // Advancing for the others as well could count "exit 4" as started if that process had not
        // ended yet.
        if (sleeper) Clock::advanceVirtual(Links::LAUNCH_SETTLE_MS);
        for (int i = 0; i < 500 && !answer; ++i) {
            Links::reapFinished();
            if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // An answer that never came is an empty optional, which equals neither true nor false, so
        // a timeout fails here.
        EXPECT_EQ(answer, c.started) << c.launcher;
    }
    // The sleeper was answered while still running, so it has yet to end and be collected.
    for (int i = 0; i < 500 && !noChildrenLeft(); ++i) {
        Links::reapFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(noChildrenLeft());
}
