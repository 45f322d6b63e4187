// Every test starts from the framework's first-use state, also when the whole executable runs as one
// process: the singletons and class-level registries are reset after each test, as are the
// recorders of the shared test fixtures and the setting overrides.
#include "FrameworkTestSupport.hpp"

#include "framework/core/ZOLK_Singleton.hpp"
#include "platform/system/Settings.hpp"

#include <gtest/gtest.h>

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        ZOLK_Singleton::resetForTests();
        fwtest::trace().clear();
        fwtest::RecState::onCreate().clear();
        fwtest::RecState::onDestroy().clear();
        // The overrides a test set; the defaults are the code's own and stay.
        platform::Settings::init("", {});
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return true;
}();

} // namespace
