#pragma once
#include <nlohmann/json.hpp>

#include <concepts>
#include <type_traits>
#include <utility>

// What a send hands to the callbacks: any value. Empty braces make a new empty object, the payload
// the senders pass (`sendMessage(key, {})`); null is spelled `nullptr`.
class ZOLK_MessagePayload {
public:
    ZOLK_MessagePayload() : value_(nlohmann::json::object()) {}
    template <class T>
        requires(!std::same_as<std::remove_cvref_t<T>, ZOLK_MessagePayload>) &&
                std::constructible_from<nlohmann::json, T&&>
    ZOLK_MessagePayload(T&& value) : value_(std::forward<T>(value)) {}

    const nlohmann::json& value() const { return value_; }

private:
    nlohmann::json value_;
};
