/*
 * Turns a caught exception into one framework-error log entry that pairs the readable name of the
 * element's class with the exception's text.
 */
#include "framework/core/ZOLK_Contain.hpp"

#include "framework/core/ZOLK_LogSink.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {
std::string className(const std::type_info& type) {
    int status = 0;
    // The demangler returns memory from malloc, so free is its deleter; if it fails, the raw type
    // name stands in.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}
} // namespace

void ZOLK_ContainReport(const char* origin, const std::type_info& element, std::exception_ptr error) noexcept {
    // Building the text can itself throw, and an exception leaving a noexcept function ends the
    // program.
    try {
        ZOLK_LogSink::log(origin, className(element) + " threw: " + describe(error),
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    } catch (...) {
        // Nothing is left to report with; the dispatch still goes on.
    }
}
