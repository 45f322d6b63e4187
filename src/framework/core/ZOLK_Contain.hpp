#pragma once
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

// Failures are reported, not thrown, also when they come from code the framework calls: at each
// dispatch boundary (a per-frame element, an input subscriber, a loader listener, ...) one element's
// work runs through ZOLK_Contain. Whatever it throws is logged as a framework error under `origin`,
// naming the element's class and the exception's text, and the dispatch goes on with the next element.
//
//     for (auto& element : snapshot)
//         ZOLK_Contain("ZOLK_AbstractGameLoop::update", *element, [&] { element->update(); });

// Logs one contained failure ("<class> threw: <text>").
void ZOLK_ContainReport(const char* origin, const std::type_info& element, std::exception_ptr error) noexcept;

// The class an element is known by: its dynamic type, or for a std::function the type of its target
// (a lambda's name tells where it was written).
template <class Element>
const std::type_info& ZOLK_ContainedType(const Element& element) {
    if constexpr (requires { element.target_type(); }) return element.target_type();
    else return typeid(element);
}

// Returns false when the work threw. The origin is a literal: nothing is built unless something failed.
template <class Element, class Work>
bool ZOLK_Contain(const char* origin, const Element& element, Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        ZOLK_ContainReport(origin, ZOLK_ContainedType(element), std::current_exception());
        return false;
    }
}
