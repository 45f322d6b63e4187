#pragma once
#include "framework/system/messenger/ZOLK_MessageCallback.hpp"

#include <vector>

// The callbacks of one message key, in subscription order; the same callback may stand twice.
class ZOLK_KeyRegister {
public:
    explicit ZOLK_KeyRegister(bool useInConsole) : useInConsole_(useInConsole) {}

    bool useInConsole() const { return useInConsole_; }
    void add(const ZOLK_MessageCallback& callback);
    // Removes the first entry equal to the callback.
    void remove(const ZOLK_MessageCallback& callback);
    // Calls every callback subscribed when the delivery starts, in order.
    void sendMessage(const ZOLK_MessageCallback::Payload& payload) const;

    // Whether a payload counts as absent: the callbacks are then called without it.
    static bool isAbsent(const ZOLK_MessageCallback::Payload& payload);

private:
    bool useInConsole_;
    std::vector<ZOLK_MessageCallback> callbacks_;
};
