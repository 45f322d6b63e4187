/*
 * Running timers stand as raw pointers in one process-wide list: start adds a timer, stop takes it
 * out, and the destructor stops it so that no dangling pointer remains. pollAll drives them,
 * firing the earliest due timer and then searching the list afresh.
 */
#include "platform/system/Timer.hpp"

#include "platform/display/Event.hpp"
#include "platform/system/Clock.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

namespace {
std::vector<Timer*>& active() {
    static std::vector<Timer*> list;
    return list;
}
} // namespace

Timer::Timer(double delayMs, int repeatCount) : delayMs_(std::max(1.0, delayMs)), repeatCount_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (running_) return;
    running_ = true;
    nextDue_ = Clock::nowMs() + delayMs_;
    active().push_back(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    auto& list = active();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delayMs_ = std::max(1.0, ms);
    if (running_) nextDue_ = Clock::nowMs() + delayMs_;
}

void Timer::fire() {
    ++count_;
    // Counted from the previous due time, not from now, so a late poll catches up: due at 100 with
    // delay 50, a poll at 210 fires for 100, 150 and 200.
    nextDue_ += delayMs_;
    bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    // Stopped before the dispatch, so listeners of the last event already see running() as false.
    if (last) stop();
    Event e(EventType::TIMER);
    dispatchEvent(e);
}

int Timer::pollAll(double nowMs) {
    int fired = 0;
    // Repeatedly take the earliest due timer; a listener may start or stop timers.
    for (int guard = 0; guard < 100000; ++guard) {
        Timer* next = nullptr;
        for (Timer* t : active())
            if (t->nextDue_ <= nowMs && (!next || t->nextDue_ < next->nextDue_)) next = t;
        if (!next) break;
        // Keep it alive while its listeners run, when it is shared.
        auto keep = next->weak_from_this().lock();
        next->fire();
        ++fired;
    }
    return fired;
}

std::size_t Timer::activeCount() { return active().size(); }

double Timer::nextDue() {
    double due = std::numeric_limits<double>::infinity();
    for (Timer* t : active()) due = std::min(due, t->nextDue_);
    return due;
}

} // namespace platform
