#include "platform/display/Shape.hpp"

#include <gtest/gtest.h>

using namespace platform;

TEST(DisplayTree, Placeholder) {
    auto s = std::make_shared<Sprite>();
    EXPECT_EQ(s->numChildren(), 0);
}
