#pragma once
#include <memory>

// Singletons. A class's `getInstance()` builds its one instance on first use; its constructor takes a
// token (a `SingletonEnforcer` declared privately in the class and defined only in its .cpp), so no
// other code can make a second one. The slot below holds the instance for the rest of the process and
// is never destroyed: objects torn down during static destruction may still log or unsubscribe, and
// the instance must still be there for them.
template <class T>
std::shared_ptr<T>& ZOLK_SingletonSlot() {
    static auto* slot = new std::shared_ptr<T>();
    return *slot;
}
