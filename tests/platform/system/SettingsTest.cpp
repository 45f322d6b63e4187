/*
 * Checks how a setting gets its value: the command line beats settings.json, which beats the
 * defined default, which is followed by the fallback given to get. Settings keeps its state
 * between calls, so the tests call define first, then init to apply the overrides, then get. A
 * file that cannot be used costs one log line and leaves the other sources working.
 */
#include "platform/system/Settings.hpp"

#include "support/Headless.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace platform;

namespace {
std::string dirWithSettings(const std::string& content) {
    std::string dir = testsupport::tempDir("settings");
    // Binary mode keeps the bytes as given, including the invalid one used below. The temporary
    // stream closes at the end of this statement, so the file is complete before init reads it.
    std::ofstream(dir + "/settings.json", std::ios::binary) << content;
    return dir;
}
} // namespace

TEST(Settings, DefaultsWithoutAnyOverride) {
    Settings::define("ADMOB_ID_BANNER", "placeholder-banner");
    testsupport::CapturedDebug debug;
    // Neither a directory without settings.json nor an empty directory name counts as an error, so
    // nothing is logged.
    Settings::init(testsupport::tempDir("settings"), {});
    Settings::init("", {});
    EXPECT_EQ(Settings::get("ADMOB_ID_BANNER"), "placeholder-banner");
    EXPECT_EQ(Settings::get("VELNORA_URL"), "");
    EXPECT_EQ(Settings::get("VELNORA_URL", ""), "");
    EXPECT_EQ(Settings::get("FACEBOOK_ID", "fb-placeholder"), "fb-placeholder");
    EXPECT_TRUE(debug.lines().empty());
}

TEST(Settings, FileOverridesDefaultsAndCommandLineWins) {
    Settings::define("A", "default-a");
    Settings::define("B", "default-b");
    Settings::define("C", "default-c");
    std::string dir = dirWithSettings(R"({"A": "file-a", "B": "file-b", "D": ""})");
    testsupport::CapturedDebug debug;
    // C is given twice and the later value wins; A is in all three sources and B only in the file
    // and the defaults.
    Settings::init(dir, {{"A", "cli-a"}, {"C", "cli-c1"}, {"C", "cli-c2"}});
    EXPECT_EQ(Settings::get("A"), "cli-a");
    EXPECT_EQ(Settings::get("B"), "file-b");
    EXPECT_EQ(Settings::get("B", "given"), "file-b");
    EXPECT_EQ(Settings::get("C"), "cli-c2");
    EXPECT_EQ(Settings::get("D", "given"), ""); // an empty override is still an override
    EXPECT_TRUE(debug.lines().empty());

    // A second init starts from the defaults again.
    Settings::init("", {});
    EXPECT_EQ(Settings::get("A"), "default-a");
    EXPECT_EQ(Settings::get("B"), "default-b");
}

TEST(Settings, BadFileIsIgnoredWithOneLineAndNoValue) {
    Settings::define("A", "default-a");
    // One bad part rejects the whole file: in the second entry A is a proper string, yet the
    // number in B keeps A at its default. The others are cut short, nested, not an object,
    // followed by extra text, invalid UTF-8 or empty.
    const std::string bad[] = {
        R"({"A": "SECRETVAL")",
        R"({"A": "SECRETVAL", "B": 5})",
        R"({"A": {"inner": "SECRETVAL"}})",
        R"(["SECRETVAL"])",
        R"("SECRETVAL")",
        R"({"A": "SECRETVAL"} trailing SECRETVAL)",
        "{\"A\": \"SECRETVAL\xff\"}",
        "",
    };
    for (auto& content : bad) {
        std::string dir = dirWithSettings(content);
        testsupport::CapturedDebug debug;
        Settings::init(dir, {{"C", "cli-c"}});
        ASSERT_EQ(debug.lines().size(), 1u) << content;
        EXPECT_NE(debug.lines()[0].find("settings.json"), std::string::npos) << debug.lines()[0];
        // The file may hold private values, so the log line must not quote its content.
        EXPECT_EQ(debug.lines()[0].find("SECRETVAL"), std::string::npos) << debug.lines()[0];
        EXPECT_EQ(Settings::get("A"), "default-a") << content;
        EXPECT_EQ(Settings::get("C"), "cli-c") << content;
    }
}

TEST(Settings, UnreadableFileIsIgnoredWithOneLine) {
    std::string dir = testsupport::tempDir("settings");
    // A directory in place of the file exists but cannot be read as one, whatever rights the test
    // runs with.
    std::filesystem::create_directory(dir + "/settings.json");
    testsupport::CapturedDebug debug;
    Settings::init(dir, {{"C", "cli-c"}});
    EXPECT_EQ(debug.lines().size(), 1u);
    EXPECT_EQ(Settings::get("C"), "cli-c");
}
