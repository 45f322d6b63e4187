/*
 * Keeps the callbacks of one key and delivers a payload to them one after another. A delivery
 * first settles whether the payload counts as absent, then offers each callback either the payload
 * or nothing. A callback that throws or cannot take the call in that form is logged, and the rest
 * still run.
 */
#include "framework/system/messenger/ZOLK_KeyRegister.hpp"

#include "framework/core/ZOLK_LogSink.hpp"

#include <algorithm>
#include <cmath>

void ZOLK_KeyRegister::add(const ZOLK_MessageCallback& callback) { callbacks_.push_back(callback); }

void ZOLK_KeyRegister::remove(const ZOLK_MessageCallback& callback) {
    auto it = std::find(callbacks_.begin(), callbacks_.end(), callback);
    if (it == callbacks_.end()) {
        ZOLK_LogSink::log("ZOLK_KeyRegister::remove", "Function " + callback.name() + " is not registered in the key",
                          ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
        return;
    }
    // Only this one entry goes: with A, B, A in the list, removing A leaves B, A.
    callbacks_.erase(it);
}

bool ZOLK_KeyRegister::isAbsent(const ZOLK_MessageCallback::Payload& payload) {
    if (payload.is_null()) return true;
    if (payload.is_boolean()) return !payload.get<bool>();
    if (payload.is_number_float()) {
        const double v = payload.get<double>();
        // NaN compares unequal to everything, 0 included, so it needs its own test.
        return v == 0 || std::isnan(v);
    }
    if (payload.is_number()) return payload == 0;
    if (payload.is_string()) return payload.get_ref<const std::string&>().empty();
    // Objects and arrays are present even when empty, so `{}` is delivered where 0, false and ""
    // are not.
    return false;
}

void ZOLK_KeyRegister::sendMessage(const ZOLK_MessageCallback::Payload& payload) const {
    // A snapshot: what callbacks change in the list takes effect from the next send on.
    const std::vector<ZOLK_MessageCallback> snapshot = callbacks_;
    const ZOLK_MessageCallback::Payload* argument = isAbsent(payload) ? nullptr : &payload;
    for (const auto& callback : snapshot) {
        bool delivered = false;
        try {
            delivered = callback.call(argument);
        } catch (...) {
            delivered = false;
        }
        if (!delivered)
            ZOLK_LogSink::log("ZOLK_KeyRegister::sendMessage", "Can't send message to function " + callback.name(),
                              ZOLK_ConsoleMessageTypes::FRAMEWORK_ERROR);
    }
}
