#pragma once
#include "platform/display/EventDispatcher.hpp"

#include <memory>

namespace platform {

// A repeating timer, independent of the frame tick: it fires "timer" events every `delayMs`
// on the main thread, as the clock passes each due time, until stopped or `repeatCount` is reached
// (0 repeats for ever). The runtime polls due timers between frames and, in headless runs, as the
// virtual clock advances.
class Timer : public EventDispatcher, public std::enable_shared_from_this<Timer> {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    void setDelay(double ms);

    // Fires every timer that is due at `nowMs`, in due order. Returns the number of events fired.
    static int pollAll(double nowMs);
    static std::size_t activeCount();
    // When the next running timer is due; infinity when none runs.
    static double nextDue();

private:
    void fire();
    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    double nextDue_ = 0;
};

} // namespace platform
