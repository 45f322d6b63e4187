#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

// A message callback with an identity: copies of one callback are equal, so the copy handed to
// unsuscribe finds the one handed to suscribe. A callback takes the payload, or (made with
// withoutPayload) nothing; the name is its text form in the log.
class ZOLK_MessageCallback {
public:
    using Payload = nlohmann::json;
    using WithPayload = std::function<void(const Payload&)>;
    using WithoutPayload = std::function<void()>;

    // The null callback.
    ZOLK_MessageCallback() = default;
    explicit ZOLK_MessageCallback(WithPayload fn, std::string name = "function");
    static ZOLK_MessageCallback withoutPayload(WithoutPayload fn, std::string name = "function");

    explicit operator bool() const { return target_ != nullptr; }
    bool operator==(const ZOLK_MessageCallback& other) const { return target_ == other.target_; }
    std::string name() const { return target_ ? target_->name : "null"; }

    // Calls the function with the payload, or with none when `payload` is null. False when the
    // function cannot take the call as made; whatever the function throws passes through.
    bool call(const Payload* payload) const;

private:
    struct Target {
        WithPayload withPayload;
        WithoutPayload withoutPayload;
        std::string name;
    };
    std::shared_ptr<const Target> target_;
};
