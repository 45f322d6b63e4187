// Every game test starts from the first-use state, also when the whole executable runs as one process:
// the singletons and class-level state (the run record, the layout metrics) and the setting overrides
// are reset after each test.
#include "framework/core/ZOLK_Singleton.hpp"
#include "platform/system/Settings.hpp"

#include <gtest/gtest.h>

namespace {

class ResetAfterEachGameTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        ZOLK_Singleton::resetForTests();
        platform::Settings::init("", {});
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachGameTest);
    return true;
}();

} // namespace
