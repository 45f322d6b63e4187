#pragma once
#include "framework/core/ZOLK_Create.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>

// A class as a value. C++ has no class objects, so where an operation takes "a class" (the state to
// change to, a sound to make by id) it takes its name and a factory of new instances. Two values are
// the same class when their names are equal; an empty value stands for "no class".
template <class Base, class... Args>
class ZOLK_Class {
public:
    using Factory = std::function<std::shared_ptr<Base>(Args...)>;

    ZOLK_Class() = default;
    ZOLK_Class(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

    // The class T under `name`; its instances are built through ZOLK_Create.
    template <class T>
    static ZOLK_Class of(std::string name) {
        return ZOLK_Class(std::move(name), [](Args... args) -> std::shared_ptr<Base> {
            return ZOLK_Create<T>(std::forward<Args>(args)...);
        });
    }

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(factory_); }
    // A new instance, or null for an empty value.
    std::shared_ptr<Base> make(Args... args) const {
        return factory_ ? factory_(std::forward<Args>(args)...) : nullptr;
    }

    friend bool operator==(const ZOLK_Class& a, const ZOLK_Class& b) {
        return static_cast<bool>(a) == static_cast<bool>(b) && a.name_ == b.name_;
    }

private:
    std::string name_;
    Factory factory_;
};
