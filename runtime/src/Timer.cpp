#include "runtime/Timer.hpp"

#include "runtime/Runtime.hpp"

namespace rt {

Timer::Timer(double delayMs, int repeatCount) : delay(delayMs), repeatCount(repeatCount) {}

Timer::~Timer() {
    if (auto* run = Runtime::current()) run->unregisterTimer(this);
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    due_ = runtime().nowMs() + delay;
    runtime().registerTimer(this);
}

void Timer::stop() {
    running_ = false;
    if (auto* run = Runtime::current()) run->unregisterTimer(this);
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::fireDue(double nowMs) {
    auto alive = lifetimeToken();
    // Catch up on every tick that fell due in this frame, as a fast timer must.
    while (dueBy(nowMs)) {
        ++count_;
        due_ += delay > 0 ? delay : 1;
        TimerEvent tick(TimerEvent::TIMER);
        dispatchEvent(tick);
        if (alive.expired()) return;
        if (repeatCount > 0 && count_ >= repeatCount) {
            stop();
            TimerEvent done(TimerEvent::TIMER_COMPLETE);
            dispatchEvent(done);
            return;
        }
    }
}

} // namespace rt
