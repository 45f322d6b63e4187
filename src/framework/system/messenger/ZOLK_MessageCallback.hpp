#pragma once
#include <nlohmann/json.hpp>

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// A message callback with an identity, so that the callback handed to unsuscribe finds the one
// handed to suscribe. Copies of one callback are equal; so are two callbacks made from the same
// method of the same object, however often they are made, which lets an object unsubscribe with a
// callback made afresh. A callback takes the payload, or (made with withoutPayload) nothing; the
// name is its text form in the log.
//
// A callback made from an object's method holds the object by its address: the object unsubscribes
// before it goes, as every subscriber must.
class ZOLK_MessageCallback {
public:
    using Payload = nlohmann::json;
    using WithPayload = std::function<void(const Payload&)>;
    using WithoutPayload = std::function<void()>;

    // The null callback.
    ZOLK_MessageCallback() = default;
    explicit ZOLK_MessageCallback(WithPayload fn, std::string name = "function");
    static ZOLK_MessageCallback withoutPayload(WithoutPayload fn, std::string name = "function");

    // `method` of `object`, called with the payload.
    template <class T, class Method>
        requires std::is_member_function_pointer_v<Method> && std::invocable<Method, T*, const Payload&>
    ZOLK_MessageCallback(T* object, Method method, std::string name = "function") {
        if (!object || !method) return;
        auto target = std::make_shared<Target>();
        target->withPayload = [object, method](const Payload& p) { (object->*method)(p); };
        target->name = std::move(name);
        // The address of the whole object, whichever base the pointer names.
        if constexpr (std::is_polymorphic_v<T>)
            target->object = dynamic_cast<const volatile void*>(object);
        else
            target->object = object;
        target->method = method;
        target->sameMethod = [](const std::any& a, const std::any& b) {
            return a.type() == b.type() && std::any_cast<Method>(a) == std::any_cast<Method>(b);
        };
        target_ = std::move(target);
    }

    explicit operator bool() const { return target_ != nullptr; }
    bool operator==(const ZOLK_MessageCallback& other) const;
    std::string name() const { return target_ ? target_->name : "null"; }

    // Calls the function with the payload, or with none when `payload` is null. False when the
    // function cannot take the call as made; whatever the function throws passes through.
    bool call(const Payload* payload) const;

private:
    struct Target {
        WithPayload withPayload;
        WithoutPayload withoutPayload;
        std::string name;
        // Set for a callback made from an object's method.
        const volatile void* object = nullptr;
        std::any method;
        bool (*sameMethod)(const std::any&, const std::any&) = nullptr;
    };
    std::shared_ptr<const Target> target_;
};
