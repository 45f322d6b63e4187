/*
 * Builds callbacks around a shared target, compares them and calls them. The target holds a
 * function of one form, with or without a payload, and call() refuses the other form.
 */
#include "framework/system/messenger/ZOLK_MessageCallback.hpp"

ZOLK_MessageCallback::ZOLK_MessageCallback(WithPayload fn, std::string name) {
    // An empty function leaves the target unset, which makes this the null callback.
    if (!fn) return;
    auto target = std::make_shared<Target>();
    target->withPayload = std::move(fn);
    target->name = std::move(name);
    target_ = std::move(target);
}

ZOLK_MessageCallback ZOLK_MessageCallback::withoutPayload(WithoutPayload fn, std::string name) {
    ZOLK_MessageCallback cb;
    if (!fn) return cb;
    auto target = std::make_shared<Target>();
    target->withoutPayload = std::move(fn);
    target->name = std::move(name);
    cb.target_ = std::move(target);
    return cb;
}

bool ZOLK_MessageCallback::operator==(const ZOLK_MessageCallback& other) const {
    if (target_ == other.target_) return true;
    // Without an object there is nothing more to compare, so two callbacks made separately from
    // the same plain function are unequal.
    if (!target_ || !other.target_ || !target_->object) return false;
    return target_->object == other.target_->object && target_->sameMethod &&
           target_->sameMethod(target_->method, other.target_->method);
}

bool ZOLK_MessageCallback::call(const Payload* payload) const {
    if (!target_) return false;
    if (payload) {
        if (!target_->withPayload) return false;
        target_->withPayload(*payload);
        return true;
    }
    if (!target_->withoutPayload) return false;
    target_->withoutPayload();
    return true;
}
