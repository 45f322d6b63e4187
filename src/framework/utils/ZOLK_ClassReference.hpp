#pragma once
#include "framework/core/ZOLK_Class.hpp"

#include <any>
#include <string>

// A class value of any kind (a ZOLK_Class of whatever base and arguments), as the class registry
// keeps it. `as<C>()` gives the typed class back, or an empty one when it is of another kind.
class ZOLK_ClassReference {
public:
    ZOLK_ClassReference() = default;
    template <class Base, class... Args>
    ZOLK_ClassReference(const ZOLK_Class<Base, Args...>& cls) // NOLINT: a class converts implicitly
        : name_(cls.name()) {
        if (cls) value_ = cls;
    }

    const std::string& name() const { return name_; }
    explicit operator bool() const { return value_.has_value(); }

    template <class C>
    C as() const {
        if (const auto* typed = std::any_cast<C>(&value_)) return *typed;
        return C{};
    }

private:
    std::string name_;
    std::any value_;
};
