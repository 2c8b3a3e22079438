#pragma once
#include "runtime/EventDispatcher.hpp"

namespace rt {

// Fires TIMER every `delay` ms of the run's clock, repeatCount times (0: without end), then
// TIMER_COMPLETE.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay;
    int repeatCount;

    // Fires due ticks up to the time now (called by the frame loop).
    void fireDue(double nowMs);
    double nextDue() const { return due_; }
    // Whether it fires at the time now: the frame clock adds up in floating point.
    bool dueBy(double nowMs) const { return running_ && due_ <= nowMs + 1e-6; }

private:
    bool running_ = false;
    int count_ = 0;
    double due_ = 0;
};

} // namespace rt
