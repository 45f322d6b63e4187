/*
 * Checks what lets the program run unattended: scripts of taps, keys, waits and text checks, the
 * parsing of command lines, and headless runs from start to exit code. The script tests put a
 * button on the stage whose listener changes its text and opens links, so later commands can see
 * what a tap did. Script and option mistakes are explained in error, while runApplication()
 * answers with an exit code: 0 for success, 1 for a failed script, 2 for refused options.
 */
#include "platform/app/App.hpp"
#include "platform/app/headless/Script.hpp"
#include "platform/display/Shape.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/system/Links.hpp"
#include "platform/system/Settings.hpp"
#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;

namespace {
// A labelled button: enough visible text and a name for scripts to find.
class Label : public Sprite {
public:
    std::string text;
    // Nothing draws this text; reporting it here is what lets expect-text find it. Listeners
    // change it through the public field.
    std::string visibleText() const override { return text; }
};
} // namespace

class Scripts : public testsupport::HeadlessTest {};

TEST_F(Scripts, DrivesTapsKeysShotsAndTextChecks) {
    auto button = std::make_shared<Label>();
    button->setName("btnText00");
    button->graphics().beginFill(0x2266AA);
    button->graphics().drawRect(0, 0, 120, 40);
    // The button's centre is 200 + 120 / 2 = 260 across and 300 + 40 / 2 = 320 down, the pair that
    // the where command prints. The script's tap at 5 5 misses it.
    button->setPosition(200, 300);
    button->text = "Play";
    stage().addChild(button);
    int taps = 0, keys = 0;
    // A click leaves three traces: the count, the new text and an address ending in the count. The
    // listener uses locals of this test, so it must not run after the body ends.
    button->addEventListener(EventType::CLICK, [&](Event&) {
        ++taps;
        button->text = "Game Over";
        openLink("https://example.com/share?u=" + std::to_string(taps));
    });
    rt->stagePtr()->addEventListener(EventType::KEY_DOWN, [&](Event&) { ++keys; });

    std::string shot = testsupport::tempDir("script") + "/menu.png";
    std::string error;
    testing::internal::CaptureStdout();
    bool ok = runScript(driver,
                        "# a comment\n"
                        "wait 48\n"
                        "expect-text Play\n"
                        "where btnText00\n"
                        "tap-name btnText00\n"
                        "tap 5 5\n"
                        "key 32\n"
                        "type Alice\n"
                        "shot " + shot + "\n"
                        "expect-text \"Game Over\"\n"
                        "expect-opened https://example.com/share\n",
                        error);
    // The centre of the button, where tap-name taps.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "where btnText00 260 320\n");
    EXPECT_TRUE(ok) << error;
    // The 48 frames come from wait 48 alone; taps, keys, typing and the picture add none.
    EXPECT_EQ(rt->frameCount(), 48u);
    EXPECT_EQ(taps, 1);
    // The one press is key 32, since type Alice enters its text without a KEY_DOWN.
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(std::filesystem::exists(shot));

    EXPECT_FALSE(runScript(driver, "wait 1\nexpect-text Victory\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("\"Victory\""), std::string::npos) << error;
    EXPECT_NE(error.find("Game Over"), std::string::npos) << "lists what is visible: " << error;

    struct Bad { const char* script; const char* why; };
    // The rows share one stage, so their order matters. The tap in the row before last is the
    // second on this button, which is why the address in its message ends in u=2, and the text
    // check after it needs Game Over still showing.
    Bad bad[] = {{"tap-name nothing\n", "nothing visible"}, {"tap 3\n", "tap wants"}, {"jump 3\n", "unknown command"},
                 {"wait x\n", "wait wants"}, {"where nothing\n", "nothing visible"},
                 // Each address counts once: the one opened before this script is not new to it.
                 {"expect-opened https://example.com/share\n", "opened: nothing"},
                 {"tap-name btnText00\nexpect-opened https://other.example/\n", "https://example.com/share?u=2"},
                 {"expect-no-text \"Game Over\"\n", "still on screen"}, {"opener maybe\n", "opener wants"}};
    for (auto& b : bad) {
        EXPECT_FALSE(runScript(driver, b.script, error));
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }

    // Numbers that parse but fit no frame count or key code are refused on their line, and run nothing.
    const auto frames = rt->frameCount();
    // 2147483648 is one more than a 32-bit int can hold, and 3e9 lies further beyond.
    for (const char* line : {"wait nan", "wait inf", "wait -1", "wait 3e9", "wait 2147483648", "key 1e300", "key -inf",
                             "key nan", "tap nan 5", "tap 5 inf"}) {
        // The wait 1 behind the bad line would raise the frame count if the script went on, so an
        // unchanged count shows that it stopped. The comment line in front is counted too, which
        // makes the bad line number 2.
        EXPECT_FALSE(runScript(driver, std::string("# numbers\n") + line + "\nwait 1\n", error)) << line;
        EXPECT_NE(error.find("line 2 (" + std::string(line) + ")"), std::string::npos) << error;
    }
    EXPECT_EQ(rt->frameCount(), frames);
}

TEST_F(Scripts, TheOpenerFailsWhileAScriptSaysSoAndStillRecords) {
    auto button = std::make_shared<Label>();
    button->setName("share");
    button->graphics().beginFill(0x2266AA);
    button->graphics().drawRect(0, 0, 120, 40);
    button->text = "Share";
    stage().addChild(button);
    button->addEventListener(EventType::CLICK, [&](Event&) {
        // The callback is told whether the link was started, so the button's text shows which
        // opener was in force at the tap: Sorry after opener fail, Thanks after opener start.
        openLink("https://example.com/share", [&](bool started) { button->text = started ? "Thanks" : "Sorry"; });
    });
    std::string error;
    EXPECT_TRUE(runScript(driver,
                          "opener fail\n"
                          "tap-name share\n"
                          "expect-text Sorry\n"
                          "expect-no-text Thanks\n"
                          "opener start\n"
                          "tap-name share\n"
                          "expect-text Thanks\n"
                          "opener fail\n",
                          error))
        << error;
    // Two entries for two taps: the attempt that failed is recorded as well.
    EXPECT_EQ(rt->openedLinks, (std::vector<std::string>{"https://example.com/share", "https://example.com/share"}));
    // The script's failing opener ends with it.
    EXPECT_TRUE(openLink("https://example.com/after"));
    EXPECT_EQ(rt->openedLinks.size(), 3u);
}

TEST(CommandLine, OptionsParseAndRejectMistakes) {
    std::string error;
    // The setting is split at its first equals sign only, so adUnit=abc=d gives the name adUnit
    // and the value abc=d.
    const char* good[] = {"tessarix", "--headless", "--size", "720x1280", "--frames", "10", "--seed", "7",
                          "--screenshot", "a.png", "--setting", "adUnit=abc=d", "--services", "simulated",
                          "--trace-texts", "t.txt", "--verbose"};
    auto o = parseOptions(int(std::size(good)), good, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(o->frames, 10);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->settings.at(0), (std::pair<std::string, std::string>{"adUnit", "abc=d"}));
    EXPECT_EQ(o->services, "simulated");
    EXPECT_EQ(o->traceTexts, "t.txt");
    EXPECT_TRUE(o->verbose);
    const char* plain[] = {"tessarix"};
    EXPECT_FALSE(parseOptions(1, plain, error)->verbose) << "quiet unless asked";
    EXPECT_EQ(parseOptions(1, plain, error)->services, "desktop");

    // Every 64-bit seed.
    for (const char* seed : {"0", "9223372036854775808", "18446744073709551615"}) {
        // The second seed is 2 to the power 63, too large for a signed 64-bit number, and the
        // third is the largest unsigned one. Parsing through a signed type or a double would lose
        // one of them.
        const char* argv[] = {"tessarix", "--seed", seed};
        auto withSeed = parseOptions(3, argv, error);
        ASSERT_TRUE(withSeed) << seed << ": " << error;
        EXPECT_EQ(*withSeed->seed, std::stoull(seed));
    }

    // 18446744073709551616 is 2 to the power 64, one past the largest seed. A missing value, an
    // empty one, trailing letters and a setting without a name must fail as well.
    std::vector<std::vector<const char*>> bad = {
        {"tessarix", "--seed", "-1"}, {"tessarix", "--seed", "18446744073709551616"}, {"tessarix", "--seed", "7x"},
        {"tessarix", "--seed", ""},
        {"tessarix", "--size", "10"}, {"tessarix", "--frames"}, {"tessarix", "--frames", "-1"},
        {"tessarix", "--bogus"},      {"tessarix", "--setting", "=x"}, {"tessarix", "--services", "real"}, {"tessarix", "--trace-texts"}};
    for (auto& argv : bad) {
        EXPECT_FALSE(parseOptions(int(argv.size()), argv.data(), error)) << argv.back();
        EXPECT_FALSE(error.empty());
    }
}

// The game is portrait: a landscape size is refused before anything starts, in one line that says why
// and what to pass instead, with the exit code of a wrong command line. Square and portrait sizes run.
TEST(CommandLine, RefusesALandscapeSize) {
    std::string dir = testsupport::tempDir("landscape");
    std::string data = dir + "/data";
    bool booted = false;
    auto boot = [&](Runtime&, const Options&) { booted = true; };
    for (bool headless : {true, false}) {
        std::vector<const char*> argv = {"tessarix", "--size", "960x640", "--data-dir", data.c_str()};
        if (headless) argv.push_back("--headless");
        testing::internal::CaptureStderr();
        int code = runApplication(int(argv.size()), argv.data(), boot);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_FALSE(booted);
        // The whole of standard error is compared, so one more line there would fail the test.
        EXPECT_EQ(said, "tessarix: --size 960x640 is landscape, but the game is portrait; pass a height at least as "
                        "large as the width, such as --size 640x960\n");
    }
    EXPECT_FALSE(std::filesystem::exists(data)) << "nothing started";
    for (const char* size : {"800x800", "640x960"}) {
        const char* argv[] = {"tessarix", "--headless", "--size", size, "--data-dir", data.c_str()};
        EXPECT_EQ(runApplication(6, argv, boot), 0) << size;
        EXPECT_TRUE(booted);
    }
}

TEST(HeadlessRun, WritesTheScreenshotAndFailsOnABadScript) {
    std::string dir = testsupport::tempDir("run");
    Options o;
    o.headless = true;
    o.frames = 3;
    o.screenshot = dir + "/out.png";
    o.dataDir = dir + "/data";
    o.settings = {{"houseAdsUrl", "https://ads.example/list.xml"}};
    int frames = 0;
    int code = runApplication(o, [&](Runtime& rt, const Options&) {
        // These checks run inside the boot callback, so the data directory and the settings must
        // be in place before it is called.
        EXPECT_EQ(LocalStore::dataDirectory(), o.dataDir);
        EXPECT_EQ(Settings::get("houseAdsUrl", ""), "https://ads.example/list.xml");
        auto s = std::make_shared<Shape>();
        s->addEventListener(EventType::ENTER_FRAME, [&](Event&) { ++frames; });
        // The stage keeps the shape alive once the callback has returned and its local pointer is
        // gone.
        rt.stage().addChild(s);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(std::filesystem::exists(o.screenshot));

    std::string script = dir + "/fail.txt";
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("expect-text Nothing\n", f);
    std::fclose(f);
    o.script = script;
    o.screenshot.clear();
    EXPECT_EQ(runApplication(o, [](Runtime&, const Options&) {}), 1);

    // The text trace belongs to a window; headless, a script checks texts itself.
    o.script.clear();
    o.traceTexts = dir + "/texts.txt";
    // The script was cleared first, so this 2 can come only from the options, apart from the 1 of
    // a failed script.
    EXPECT_EQ(runApplication(o, [](Runtime&, const Options&) {}), 2);
    EXPECT_FALSE(std::filesystem::exists(o.traceTexts));
}
