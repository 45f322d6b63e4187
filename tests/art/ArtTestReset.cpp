// Every art test starts from the framework's first-use state, also when the whole executable runs as
// one process: the singletons (the console's message store among them) and the setting overrides are
// reset after each test. The symbols stay registered: they are the library's, not a test's.
#include "framework/core/ZOLK_Singleton.hpp"
#include "platform/system/Settings.hpp"

#include <gtest/gtest.h>

namespace {

class ResetAfterEachArtTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        ZOLK_Singleton::resetForTests();
        platform::Settings::init("", {});
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachArtTest);
    return true;
}();

} // namespace
