#pragma once
#include <memory>

namespace platform {

// The life of an object that hands out callbacks which can arrive after it is gone (fetch results,
// package answers, messages, button presses of a panel being rebuilt). The object keeps one as a
// member; a callback captures weak() and does nothing once it has expired.
//
//     [alive = alive_.weak(), this] { if (!alive.expired()) onDone(); }
//
// A copy is a life of its own: a copied object does not answer for the callbacks of the original.
class Liveness {
public:
    using Weak = std::weak_ptr<void>;

    Liveness() : token_(std::make_shared<char>()) {}
    Liveness(const Liveness&) : Liveness() {}
    Liveness& operator=(const Liveness&) { return *this; }
    ~Liveness() = default;

    Weak weak() const { return token_; }
    // Ends the life early (a teardown that must silence late callbacks before the destructor runs).
    void end() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<void> token_;
};

} // namespace platform
