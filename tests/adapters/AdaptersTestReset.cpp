// Every test starts from a fresh run, also when the whole executable runs as one process: the
// framework's singletons and registries, the outside packages and the setting overrides are reset
// after each test.
#include "framework/core/ZOLK_Singleton.hpp"
#include "platform/packages/ServicePackage.hpp"
#include "platform/system/Settings.hpp"

#include <gtest/gtest.h>

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        ZOLK_Singleton::resetForTests();
        platform::Packages::resetForTesting();
        platform::Settings::init("", {});
    }
};

[[maybe_unused]] const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return true;
}();

} // namespace
