// What a scene carries on the finger: the proxy clip, the source it was taken from, the drag image
// shown on the proxy, the pointer following, the drop tests' hit tests and the return flight of a
// missed thing. The scene decides what is picked up and what a drop means; this part only moves.
#pragma once
#include "runtime/Geometry.hpp"
#include "runtime/Lifetime.hpp"

#include <functional>
#include <memory>
#include <string>

namespace rt {
class DisplayObject;
class Event;
class MouseEvent;
class MovieClip;
class Tween;
} // namespace rt

class Carrying : public rt::Lifetime {
public:
    // A dropped proxy waits off the stage at this x.
    explicit Carrying(double parkedX) : parkedX_(parkedX) {}
    ~Carrying() override;
    Carrying(const Carrying&) = delete;
    Carrying& operator=(const Carrying&) = delete;

    // The carried proxy (null when nothing is) and the source it came from (null: none).
    const std::shared_ptr<rt::MovieClip>& proxy() const { return proxy_; }
    const std::shared_ptr<rt::MovieClip>& source() const { return source_; }
    std::string proxyName() const;
    void setProxy(std::shared_ptr<rt::MovieClip> proxy) { proxy_ = std::move(proxy); }
    void setSource(std::shared_ptr<rt::MovieClip> source) { source_ = std::move(source); }

    // Puts the image on the proxy (the one shown before comes off); "null" names no image.
    void attachImage(const std::string& name, std::shared_ptr<rt::DisplayObject> image);
    const std::string& imageName() const { return imageName_; }

    // The proxy shown, taking no presses, and following the pointer from now on.
    void lift();
    void follow();
    void stopFollowing();
    bool following() const { return following_; }
    // The proxy at the pointer now (a press is a drop where the pointer is, whatever moved last).
    void placeAtPointer() const;

    // Ends carrying: the proxy parked off the stage, its image taken off; the source is kept.
    void drop();

    // Hit tests of drops: the proxy's box overlaps the target's; the pointer lies in the target's
    // box; the target's position lies in the proxy's box.
    bool proxyOverlaps(const rt::DisplayObject& target) const;
    static bool pointerInside(const rt::DisplayObject& target);
    bool proxyCovers(const rt::DisplayObject& target) const;
    static rt::Point pointer();

    // The return flight: made once (its tweens are owned here, so a flight ends with the scene),
    // then flown from the proxy's place to `end` in the proxy's parent's space.
    bool hasFlight() const { return x_ != nullptr; }
    void makeFlight(std::function<void()> landed);
    void flyBack(rt::Point end);
    bool flying() const;
    void stopFlight();
    // Where the last flight was sent.
    rt::Point flightTarget() const;

private:
    void onMove(rt::MouseEvent& e);
    void onLanded(rt::Event& e);

    double parkedX_;
    std::shared_ptr<rt::MovieClip> proxy_;
    std::shared_ptr<rt::MovieClip> source_;
    std::shared_ptr<rt::DisplayObject> image_;
    std::string imageName_ = "null";
    bool following_ = false;
    std::shared_ptr<rt::DisplayObject> dummy_;
    std::shared_ptr<rt::Tween> x_, y_;
    std::function<void()> landed_;
};
