#pragma once
#include <functional>
#include <memory>
#include <utility>

// The process-wide state of the framework: its singletons and its class-level registries.
//
// Every singleton follows one recipe:
//
//     class ZOLK_Thing {
//         class SingletonEnforcer;                          // defined only in ZOLK_Thing.cpp
//     public:
//         explicit ZOLK_Thing(const SingletonEnforcer* token);  // anywhere else can pass only nullptr
//         static std::shared_ptr<ZOLK_Thing> getInstance();
//     };
//
//     // ZOLK_Thing.cpp
//     class ZOLK_Thing::SingletonEnforcer {};
//     ZOLK_Thing::ZOLK_Thing(const SingletonEnforcer* token) {
//         if (!token) ZOLK_Singleton::misuse("ZOLK_Thing");   // or the class's own complaint
//     }
//     std::shared_ptr<ZOLK_Thing> ZOLK_Thing::getInstance() {
//         static const SingletonEnforcer token;
//         return ZOLK_Singleton::instance<ZOLK_Thing>([] { return std::make_shared<ZOLK_Thing>(&token); });
//     }
//
// The instance lives in a slot that is never destroyed, so objects torn down during static
// destruction may still log or unsubscribe. A class-level registry (a list or map of the class,
// not of an instance) keeps its data the same way and registers a reset with `addReset`, so that
// `resetForTests` can bring the whole framework back to its first-use state.
class ZOLK_Singleton {
public:
    // The one instance of T: made by `make` on first use, kept until resetForTests. `setUp` runs
    // once the instance is in its slot, so whatever it calls reaches this instance (no second one
    // is made).
    template <class T, class Make, class SetUp>
    static std::shared_ptr<T> instance(Make&& make, SetUp&& setUp) {
        auto& slot = ZOLK_Singleton::slot<T>();
        if (!slot) {
            slot = make();
            setUp(slot);
        }
        return slot;
    }
    template <class T, class Make>
    static std::shared_ptr<T> instance(Make&& make) {
        return instance<T>(std::forward<Make>(make), [](const std::shared_ptr<T>&) {});
    }

    // A class-level registry's data, made on first use, never destroyed, emptied by resetForTests.
    // Data is a type of the registry's own (a struct in its file): the type names the registry.
    template <class Data>
    static Data& registry() {
        static Data* data = [] {
            auto* made = new Data();
            addReset([made] { clear(*made); });
            return made;
        }();
        return *data;
    }

    // Registers a way back to the first-use state. Resets run newest first, like destructors.
    static void addReset(std::function<void()> reset);

    // For tests only: drops every singleton and empties every class-level registry, so that the
    // next use builds afresh. Objects that others still hold stay alive, cut off from the new state.
    static void resetForTests();

    // The complaint of a construction without the token: logged, and the object is built all the same.
    static void misuse(const char* className);

private:
    template <class T>
    static std::shared_ptr<T>& slot() {
        static auto* held = [] {
            auto* made = new std::shared_ptr<T>();
            addReset([made] { clear(*made); });
            return made;
        }();
        return *held;
    }

    // Moves the value out before it is destroyed: a destructor that reaches the registry again
    // finds it empty instead of half torn down.
    template <class V>
    static void clear(V& value) {
        [[maybe_unused]] V old = std::exchange(value, V());
    }
};
