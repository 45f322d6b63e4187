#pragma once
#include <memory>
#include <type_traits>
#include <utility>

template <class T, class... Args>
std::shared_ptr<T> ZOLK_Create(Args&&... args);

// The passkey of two-phase construction. Only ZOLK_Create makes one, and it cannot be copied, so a
// two-phase class (whose every constructor takes it first) cannot be built any other way:
// `std::make_shared<ZOLK_GenericButton>(id, clip)` or a plain constructor call does not compile.
class ZOLK_CreateKey {
public:
    ZOLK_CreateKey(const ZOLK_CreateKey&) = delete;
    ZOLK_CreateKey& operator=(const ZOLK_CreateKey&) = delete;

private:
    ZOLK_CreateKey() = default;

    template <class T, class... Args>
    friend std::shared_ptr<T> ZOLK_Create(Args&&... args);
};

// Two-phase construction. Some bases need the whole object for their construction: they run an
// overridable hook (`create`), hand themselves to lists or subscriptions, or add children, and
// none of that works from a C++ constructor (no virtual dispatch to the derived class, no shared
// owner yet). Such a class derives from ZOLK_TwoPhase, and:
// - every constructor takes `const ZOLK_CreateKey&` first and passes it on to its base; it stores
//   fields and may do work that needs neither the hook nor the object's owner (register an
//   animation, set a flag); a base's construction step never resets what a constructor set;
// - the root base (the first class under ZOLK_TwoPhase) implements `runConstruction`: its own
//   construction, then the hook, then `finishConstruction` (ZOLK_GameObject's own part is
//   `constructBase`, which the sprite bases extend: bitmap, frame loop, the animation's `create`);
// - `finishConstruction` is each class's remaining construction work, run once the object is whole
//   and the bases are fully built; an override calls its base's first.
// ZOLK_Create builds the object under a shared owner and then runs the construction step.
class ZOLK_TwoPhase {
public:
    virtual ~ZOLK_TwoPhase() = default;
    ZOLK_TwoPhase(const ZOLK_TwoPhase&) = delete;
    ZOLK_TwoPhase& operator=(const ZOLK_TwoPhase&) = delete;

protected:
    explicit ZOLK_TwoPhase(const ZOLK_CreateKey&) {}

    virtual void finishConstruction() {}

private:
    virtual void runConstruction() = 0;

    template <class T, class... Args>
    friend std::shared_ptr<T> ZOLK_Create(Args&&... args);
};

// Builds any framework object: shared ownership from the start, and for a two-phase class the
// passkey and the construction step. Other classes are simply made.
template <class T, class... Args>
std::shared_ptr<T> ZOLK_Create(Args&&... args) {
    if constexpr (std::is_base_of_v<ZOLK_TwoPhase, T>) {
        static_assert(std::is_constructible_v<T, const ZOLK_CreateKey&, Args&&...>,
                      "a two-phase class takes const ZOLK_CreateKey& first in every constructor");
        const ZOLK_CreateKey key;
        auto obj = std::make_shared<T>(key, std::forward<Args>(args)...);
        static_cast<ZOLK_TwoPhase&>(*obj).runConstruction();
        return obj;
    } else {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }
}
