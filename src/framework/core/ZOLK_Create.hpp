#pragma once
#include <memory>
#include <type_traits>
#include <utility>

// Two-phase construction. Some bases run an overridable hook (`create`, `init`) from their
// construction, and the most-derived override must be the one that runs; a C++ constructor cannot
// dispatch to it. So such a class's constructor only stores fields (and does whatever a derived class
// must have in place before the base part), and ZOLK_Create then calls the base's construction step:
// the base part, the hook (virtually), then each class's remaining construction work, base first.
// Build every such object through ZOLK_Create and nothing else.
class ZOLK_TwoPhase {
public:
    virtual ~ZOLK_TwoPhase() = default;

protected:
    virtual void runConstruction() = 0;

private:
    template <class T, class... Args>
    friend std::shared_ptr<T> ZOLK_Create(Args&&... args);
};

// Builds any framework object: shared ownership from the start, and the construction step for
// classes with a hook. Classes without one are simply made.
template <class T, class... Args>
std::shared_ptr<T> ZOLK_Create(Args&&... args) {
    auto obj = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<ZOLK_TwoPhase, T>)
        static_cast<ZOLK_TwoPhase&>(*obj).runConstruction();
    return obj;
}
