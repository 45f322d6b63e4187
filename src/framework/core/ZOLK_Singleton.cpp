#include "framework/core/ZOLK_Singleton.hpp"

#include "framework/core/ZOLK_LogSink.hpp"

#include <string>
#include <vector>

namespace {
std::vector<std::function<void()>>& resets() {
    static auto* list = new std::vector<std::function<void()>>();
    return *list;
}
} // namespace

void ZOLK_Singleton::addReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ZOLK_Singleton::resetForTests() {
    // A destructor run by one reset may bring back a singleton already reset; the second pass
    // drops that one too.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = resets().size(); i-- > 0;) {
            auto reset = resets()[i];
            reset();
        }
    }
}

void ZOLK_Singleton::misuse(const char* className) {
    ZOLK_LogSink::log(std::string(className) + "::" + className,
                      std::string(className) + " is a singleton class, use getInstance() instead.",
                      ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
}
