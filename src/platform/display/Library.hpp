#pragma once
#include "platform/display/DisplayObject.hpp"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The compiled-in art: builders registered by symbol name, each making a new instance.
class Library {
public:
    using Builder = std::function<DisplayObjectPtr()>;
    static void define(const std::string& symbol, Builder builder);
    // Forgets a symbol (tests that define art of their own take it away again).
    static void undefine(const std::string& symbol);
    static bool has(const std::string& symbol);
    // A new instance, or null (logged) for an unknown symbol.
    static DisplayObjectPtr create(const std::string& symbol);
    static std::vector<std::string> symbols();
};

} // namespace platform
