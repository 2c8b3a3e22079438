#include "runtime/Tween.hpp"

#include "runtime/Runtime.hpp"

#include <cmath>
#include <numbers>

namespace rt {

namespace ease {
double none(double t, double b, double c, double d) { return c * t / d + b; }
double quadIn(double t, double b, double c, double d) { t /= d; return c * t * t + b; }
double quadOut(double t, double b, double c, double d) { t /= d; return -c * t * (t - 2) + b; }
double quadInOut(double t, double b, double c, double d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    --t;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
double cubicOut(double t, double b, double c, double d) { t = t / d - 1; return c * (t * t * t + 1) + b; }
double strongOut(double t, double b, double c, double d) { t = t / d - 1; return c * (t * t * t * t * t + 1) + b; }
double backOut(double t, double b, double c, double d) {
    const double s = 1.70158;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
double elasticOut(double t, double b, double c, double d) {
    if (t <= 0) return b;
    if ((t /= d) >= 1) return b + c;
    double p = d * 0.3, s = p / 4;
    return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * std::numbers::pi) / p) + c + b;
}
double bounceOut(double t, double b, double c, double d) {
    if ((t /= d) < (1 / 2.75)) return c * (7.5625 * t * t) + b;
    if (t < (2 / 2.75)) { t -= 1.5 / 2.75; return c * (7.5625 * t * t + .75) + b; }
    if (t < (2.5 / 2.75)) { t -= 2.25 / 2.75; return c * (7.5625 * t * t + .9375) + b; }
    t -= 2.625 / 2.75;
    return c * (7.5625 * t * t + .984375) + b;
}
} // namespace ease

Tween::Tween(std::shared_ptr<DisplayObject> t, std::string p, Easing e, double b, double f, double seconds,
             bool startNow)
    : target(t), prop(std::move(p)), easing(e ? e : ease::none), begin(b), finish(f), duration(seconds) {
    if (startNow) start();
}

Tween::~Tween() {
    if (auto* run = Runtime::current()) run->unregisterTween(this);
}

void Tween::start() {
    time_ = 0;
    apply();
    resume();
}

void Tween::stop() {
    playing_ = false;
    if (auto* run = Runtime::current()) run->unregisterTween(this);
}

void Tween::resume() {
    if (playing_) return;
    playing_ = true;
    runtime().registerTween(this);
}

void Tween::continueTo(double newFinish, double seconds) {
    if (auto t = target.lock())
        if (auto v = t->property(prop)) begin = *v;
    finish = newFinish;
    duration = seconds;
    start();
}

void Tween::apply() {
    auto t = target.lock();
    if (!t) return;
    double v = duration <= 0 || time_ >= duration ? finish : easing(time_, begin, finish - begin, duration);
    t->setProperty(prop, v);
}

void Tween::advance(double seconds) {
    if (!playing_) return;
    if (target.expired()) { // its object is gone: the tween ends without a finish
        stop();
        return;
    }
    time_ = std::min(duration, time_ + seconds);
    apply();
    auto alive = lifetimeToken();
    TweenEvent change(TweenEvent::MOTION_CHANGE);
    dispatchEvent(change);
    if (alive.expired()) return;
    if (time_ >= duration && playing_) {
        stop();
        TweenEvent done(TweenEvent::MOTION_FINISH);
        dispatchEvent(done);
    }
}

} // namespace rt
