#pragma once
#include "framework/FrameworkTestSupport.hpp"
#include "framework/system/debug/console/ZOLK_Console.hpp"
#include "platform/store/LocalStore.hpp"
#include "support/Headless.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace fwtest {

// A headless application (main clip on the stage, for the save-failure window) over a fresh data
// directory, with the console's log in reach.
class StoreTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        main = ZOLK_Create<TestMain>(ZOLK_Create<TestLoop>(), 640, 960);
        rt->stage().addChild(main);
        dir = testsupport::tempDir("stores") + "/data";
        platform::LocalStore::setDataDirectory(dir);
    }
    void TearDown() override {
        platform::LocalStore::resetForTesting();
        platform::LocalStore::setDataDirectory("");
    }
    // The stores read their files again, as a new process would.
    static void restart() { platform::LocalStore::resetForTesting(); }

    // "origin|message|type" of every log entry, oldest first.
    static std::vector<std::string> logs() {
        std::vector<std::string> out;
        for (const auto& m : ZOLK_Console::messages()) out.push_back(m.origin() + "|" + m.message() + "|" + m.typeMessage());
        return out;
    }
    static bool logged(const std::string& entry) {
        auto all = logs();
        return std::find(all.begin(), all.end(), entry) != all.end();
    }

    std::shared_ptr<TestMain> main;
    std::string dir;
};

} // namespace fwtest
