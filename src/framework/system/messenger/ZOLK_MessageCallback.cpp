#include "framework/system/messenger/ZOLK_MessageCallback.hpp"

ZOLK_MessageCallback::ZOLK_MessageCallback(WithPayload fn, std::string name) {
    if (fn) target_ = std::make_shared<const Target>(Target{std::move(fn), nullptr, std::move(name)});
}

ZOLK_MessageCallback ZOLK_MessageCallback::withoutPayload(WithoutPayload fn, std::string name) {
    ZOLK_MessageCallback cb;
    if (fn) cb.target_ = std::make_shared<const Target>(Target{nullptr, std::move(fn), std::move(name)});
    return cb;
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
