#include "platform/system/Liveness.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using platform::Liveness;

namespace {

// An object whose answers can come after it is gone, as a fetcher's or a package's do.
struct Owner {
    int heard = 0;
    Liveness alive;
    std::function<void()> callback() {
        return [this, weak = alive.weak()] {
            if (!weak.expired()) ++heard;
        };
    }
};

} // namespace

TEST(Liveness, ACallbackDoesNothingOnceItsOwnerIsGoneOrEndedEarly) {
    auto owner = std::make_unique<Owner>();
    auto late = owner->callback();
    late();
    EXPECT_EQ(owner->heard, 1);
    owner.reset();
    late(); // would write into freed memory without the check (AddressSanitizer says so)

    Owner ending;
    auto early = ending.callback();
    EXPECT_TRUE(ending.alive.alive());
    ending.alive.end();
    early();
    EXPECT_EQ(ending.heard, 0);
    EXPECT_FALSE(ending.alive.alive());
    EXPECT_TRUE(ending.alive.weak().expired());
}

TEST(Liveness, ACopyHasALifeOfItsOwn) {
    auto original = std::make_unique<Liveness>();
    const Liveness copy(*original);
    Liveness assigned;
    const auto assignedWeak = assigned.weak();
    assigned = *original;
    const auto originalWeak = original->weak();
    const auto copyWeak = copy.weak();
    EXPECT_TRUE(originalWeak.owner_before(copyWeak) || copyWeak.owner_before(originalWeak));

    original.reset();
    EXPECT_TRUE(originalWeak.expired());
    EXPECT_FALSE(copyWeak.expired());
    EXPECT_FALSE(assignedWeak.expired()); // an assignment keeps the target's own life
    EXPECT_FALSE(assigned.weak().owner_before(assignedWeak) || assignedWeak.owner_before(assigned.weak()));
}
