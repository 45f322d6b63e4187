#pragma once
#include <memory>
#include <utility>

// What every service facade does with its adapter. The facade keeps the adapter it is given at the
// start of the session, whatever it is, and a supported flag that only that start can set: the
// adapter's own isSupported is asked then, once, and only a present adapter that answers true is
// started. From then on an operation reaches the adapter only while the flag is set; otherwise it
// does nothing and answers its default. Nothing clears the flag.
//
// I is the service's interface; the facade derives from this and forwards each of its operations
// with forward() or ask().
template <class I>
class ZOLK_ServiceFacade {
public:
    bool supported() const { return supported_; }

protected:
    // The start: keeps the adapter, and starts it with itself and the service's arguments when it
    // is there and supported.
    template <class... Args>
    void startAdapter(std::shared_ptr<I> adapter, Args&&... args) {
        adapter_ = std::move(adapter);
        if (!adapter_ || !adapter_->isSupported()) return;
        supported_ = true;
        adapter_->startSession(adapter_, std::forward<Args>(args)...);
    }

    // The adapter while operations may reach it, else null.
    I* active() const { return supported_ ? adapter_.get() : nullptr; }
    // The adapter held, supported or not (for the operations that do not wait for support).
    const std::shared_ptr<I>& held() const { return adapter_; }

    template <class... P, class... A>
    void forward(void (I::*op)(P...), A&&... args) {
        if (I* a = active()) (a->*op)(std::forward<A>(args)...);
    }
    template <class R, class... P, class... A>
    R ask(R fallback, R (I::*op)(P...), A&&... args) {
        if (I* a = active()) return (a->*op)(std::forward<A>(args)...);
        return fallback;
    }

private:
    std::shared_ptr<I> adapter_;
    bool supported_ = false;
};
