/*
 * Exercises a registry that ties string ids to class objects, from registration through lookup to
 * making an instance, with its refusals and errors. Registration goes through static calls and
 * nothing here clears it, so the tests use ids that do not overlap; a new test needs ids of its
 * own.
 */
#include "framework/utils/ZOLK_ClassResolver.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

using ::testing::ElementsAre;

namespace {

// The common base, whose id() tells which concrete class make() has built.
struct Sound {
    virtual ~Sound() = default;
    virtual std::string id() const = 0;
};
struct Pop : Sound {
    std::string id() const override { return "pop"; }
};
struct Boom : Sound {
    std::string id() const override { return "boom"; }
};
using SoundClass = ZOLK_Class<Sound>;

// Runs f and returns the message of the runtime_error it throws, or an empty string when it
// returns normally. An exception of another type passes through and fails the test.
std::string raised(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ClassResolver, RegistersMakesAndRefusesTakenIds) {
    EXPECT_FALSE(ZOLK_ClassResolver::classExists("sfx"));
    EXPECT_TRUE(ZOLK_ClassResolver::registerClass(SoundClass::of<Pop>("Pop"), "sfx"));
    EXPECT_FALSE(ZOLK_ClassResolver::registerClass(SoundClass::of<Boom>("Boom"), "sfx"));
    EXPECT_EQ(ZOLK_ClassResolver::getClass("sfx").as<SoundClass>().make()->id(), "pop") << "the first stays";
    // With true as the third argument a registration replaces the class under a taken id, so sfx
    // makes a Boom from here on.
    EXPECT_TRUE(ZOLK_ClassResolver::registerClass(SoundClass::of<Boom>("Boom"), "sfx", true));
    auto cls = ZOLK_ClassResolver::getClass("sfx").as<SoundClass>();
    EXPECT_EQ(cls.name(), "Boom");
    EXPECT_EQ(cls.make()->id(), "boom");
    EXPECT_NE(cls.make(), cls.make()) << "a new object each time";
    // A default-made SoundClass stands for no class, so it is refused although its id is free.
    EXPECT_FALSE(ZOLK_ClassResolver::registerClass(SoundClass(), "empty"));
    // Asked for as another kind of class, it is no class of that kind.
    EXPECT_FALSE(ZOLK_ClassResolver::getClass("sfx").as<ZOLK_Class<Pop>>());
}

TEST(ClassResolver, UnknownIdsRaiseWhenStrict) {
    EXPECT_EQ(raised([] { ZOLK_ClassResolver::getClass("nope"); }), "no class registered for id \"nope\"");
    // Lookup is strict unless false is passed; then an unknown id gives an empty result that tests
    // as false.
    EXPECT_FALSE(ZOLK_ClassResolver::getClass("nope", false));
    EXPECT_FALSE(ZOLK_ClassResolver::classExists("nope"));
}

TEST(ClassResolver, RegisterManyReportsTakenIdsAndStopsAtANonClass) {
    ZOLK_ClassResolver::registerClass(SoundClass::of<Pop>("Pop"), "b");
    // Taken ids come back as a list instead of raising: b was registered above, so it alone is
    // returned.
    auto refused = ZOLK_ClassResolver::registerClasses({{"a", ZOLK_ClassReference(SoundClass::of<Pop>("Pop"))},
                                                        {"b", ZOLK_ClassReference(SoundClass::of<Boom>("Boom"))},
                                                        {"c", ZOLK_ClassReference(SoundClass::of<Boom>("Boom"))}});
    EXPECT_THAT(refused, ElementsAre("b"));
    EXPECT_EQ(ZOLK_ClassResolver::getClass("b").name(), "Pop");

    // The map's own order: "d" comes before "e", so "d" is registered before the walk stops.
    std::map<std::string, std::any> mixed = {{"d", ZOLK_ClassReference(SoundClass::of<Pop>("Pop"))},
                                             {"e", std::string("noise")},
                                             {"f", ZOLK_ClassReference(SoundClass::of<Pop>("Pop"))}};
    // The error does not undo earlier entries: a caller that catches it is left with the map
    // registered in part, d but not f.
    EXPECT_EQ(raised([&] { ZOLK_ClassResolver::registerClasses(mixed); }),
              "parameter noise for id \"e\" is not a class");
    EXPECT_TRUE(ZOLK_ClassResolver::classExists("d"));
    EXPECT_FALSE(ZOLK_ClassResolver::classExists("f"));
}

} // namespace
