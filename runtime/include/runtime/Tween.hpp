#pragma once
#include "runtime/DisplayObject.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace rt {

// Easing curve: t in [0, duration] -> value from b by change c.
using Easing = double (*)(double t, double b, double c, double d);

namespace ease {
double none(double t, double b, double c, double d);
double quadIn(double t, double b, double c, double d);
double quadOut(double t, double b, double c, double d);
double quadInOut(double t, double b, double c, double d);
double cubicOut(double t, double b, double c, double d);
double strongOut(double t, double b, double c, double d);
double backOut(double t, double b, double c, double d);
double elasticOut(double t, double b, double c, double d);
double bounceOut(double t, double b, double c, double d);
} // namespace ease

class TweenEvent : public Event {
public:
    static constexpr const char* MOTION_FINISH = "motionFinish";
    static constexpr const char* MOTION_CHANGE = "motionChange";
    using Event::Event;
};

// A reusable single-property tween over seconds. It may be re-aimed (target, begin, finish) and
// started again; it stops for good when its target is gone.
class Tween : public EventDispatcher {
public:
    Tween(std::shared_ptr<DisplayObject> target, std::string prop, Easing easing, double begin, double finish,
          double seconds, bool startNow = true);
    ~Tween() override;

    std::weak_ptr<DisplayObject> target;
    std::string prop;
    Easing easing;
    double begin;
    double finish;
    double duration;

    // Starts from the beginning.
    void start();
    void stop();
    // Goes on from where it stopped.
    void resume();
    // Runs from the current value to a new finish over the duration.
    void continueTo(double newFinish, double seconds);
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }

    // Advances by seconds (called by the frame loop).
    void advance(double seconds);

private:
    void apply();
    bool playing_ = false;
    double time_ = 0;
};

// Several properties of one object to target values, with a completion call.
struct TweenTo {
    std::map<std::string, double> to;
    double seconds = 0.3;
    Easing easing = ease::quadOut;
    std::function<void()> onComplete;
};

} // namespace rt
