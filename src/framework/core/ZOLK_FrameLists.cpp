/*
 * Keeps three process-wide vectors of shared pointers and checks what joins or leaves them one at
 * a time. A public subscribe or unsubscribe call picks the vector and the origin text for log
 * entries, then leaves the work to one of two templates that serve both element types. Each vector
 * shares ownership, so an element on it stays alive until it is unsubscribed or the list is
 * emptied.
 */
#include "framework/core/ZOLK_FrameLists.hpp"

#include "framework/core/ZOLK_LogSink.hpp"
#include "framework/core/ZOLK_Singleton.hpp"

#include <algorithm>

namespace {

// Never destroyed: an element torn down during static destruction may still unsubscribe itself.
struct Lists {
    ZOLK_FrameLists::Elements perFrame;
    ZOLK_FrameLists::Elements fixedUpdate;
    ZOLK_FrameLists::Pausables pause;
};
Lists& lists() { return ZOLK_Singleton::registry<Lists>(); }

template <class T>
bool subscribe(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& element, const char* origin) {
    if (!element) {
        ZOLK_LogSink::log(origin, "Null Element", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    // Compares pointers, not contents. Subscribing A, B and A again returns true, true, false and
    // leaves [A, B], so one pass never meets the same object twice in a list.
    if (std::find(list.begin(), list.end(), element) != list.end()) {
        ZOLK_LogSink::log(origin, "The Element already exists", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    list.push_back(element);
    return true;
}

template <class T>
bool unsubscribe(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& element, const char* origin) {
    if (!element) {
        ZOLK_LogSink::log(origin, "Null Element", ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return false;
    }
    auto at = std::find(list.begin(), list.end(), element);
    if (at == list.end()) return false;
    // Later elements move down one index and keep their order: removing B from [A, B, C] leaves
    // [A, C].
    list.erase(at);
    return true;
}

} // namespace

bool ZOLK_FrameLists::suscribeElement(const std::shared_ptr<ICommonBehaviour>& element) {
    return subscribe(lists().perFrame, element, "ZOLK_AbstractGameLoop::suscribeElement");
}

bool ZOLK_FrameLists::unsuscribeElement(const std::shared_ptr<ICommonBehaviour>& element) {
    return unsubscribe(lists().perFrame, element, "ZOLK_AbstractGameLoop::unsuscribeElement");
}

bool ZOLK_FrameLists::suscribeElementFixedUpdate(const std::shared_ptr<ICommonBehaviour>& element) {
    return subscribe(lists().fixedUpdate, element, "ZOLK_AbstractGameLoop::suscribeElementFixedUpdate");
}

bool ZOLK_FrameLists::unsuscribeElementFixedUpdate(const std::shared_ptr<ICommonBehaviour>& element) {
    return unsubscribe(lists().fixedUpdate, element, "ZOLK_AbstractGameLoop::unsuscribeElementFixedUpdate");
}

bool ZOLK_FrameLists::suscribeClipToPause(const std::shared_ptr<IPause>& element) {
    return subscribe(lists().pause, element, "ZOLK_AbstractGameLoop::suscribeClip");
}

bool ZOLK_FrameLists::unsuscribeClipToPause(const std::shared_ptr<IPause>& element) {
    return unsubscribe(lists().pause, element, "ZOLK_AbstractGameLoop::unsuscribeClip");
}

// These hand out the vector itself. A subscription made during a walk can reallocate it and
// invalidate iterators, so a walk needs a copy or an index.
const ZOLK_FrameLists::Elements& ZOLK_FrameLists::perFrame() { return lists().perFrame; }
const ZOLK_FrameLists::Elements& ZOLK_FrameLists::fixedUpdate() { return lists().fixedUpdate; }
const ZOLK_FrameLists::Pausables& ZOLK_FrameLists::pause() { return lists().pause; }

void ZOLK_FrameLists::clearUpdates() {
    // Gives up the lists' share of ownership, so an element held nowhere else is destroyed here.
    lists().perFrame.clear();
    lists().fixedUpdate.clear();
}
