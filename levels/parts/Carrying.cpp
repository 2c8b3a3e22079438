#include "levels/parts/Carrying.hpp"

#include "runtime/Event.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Stage.hpp"
#include "runtime/Tween.hpp"

namespace {
constexpr double FLIGHT_SECONDS = 0.4;
}

// The stage's move listener is bound to this part's life, so it ends here without a call to a
// stage that may already be gone.
Carrying::~Carrying() = default;

std::string Carrying::proxyName() const { return proxy_ ? proxy_->name() : ""; }

void Carrying::attachImage(const std::string& name, std::shared_ptr<rt::DisplayObject> image) {
    if (!proxy_ || !image) return;
    if (image_ && image_ != image) proxy_->removeChild(image_);
    proxy_->addChild(image);
    image_ = std::move(image);
    imageName_ = name;
}

void Carrying::lift() {
    if (!proxy_) return;
    proxy_->visible = true;
    proxy_->mouseEnabled = false;
    proxy_->mouseChildren = false;
}

void Carrying::follow() {
    following_ = true;
    rt::runtime().stage().addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &Carrying::onMove);
}

void Carrying::stopFollowing() {
    following_ = false;
    rt::runtime().stage().removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &Carrying::onMove);
}

void Carrying::placeAtPointer() const {
    if (proxy_) rt::runtime().stage().placeAtPointer(*proxy_);
}

void Carrying::onMove(rt::MouseEvent&) {
    if (following_) placeAtPointer();
}

void Carrying::drop() {
    if (!proxy_) return;
    stopFollowing();
    proxy_->x = parkedX_;
    if (imageName_ != "null") {
        if (image_) proxy_->removeChild(image_);
        image_.reset();
        imageName_ = "null";
    }
    proxy_.reset();
}

rt::Point Carrying::pointer() {
    auto& stage = rt::runtime().stage();
    return {stage.mouseX, stage.mouseY};
}

bool Carrying::proxyOverlaps(const rt::DisplayObject& target) const {
    return proxy_ && proxy_->hitTestObject(target);
}

bool Carrying::pointerInside(const rt::DisplayObject& target) {
    rt::Point p = pointer();
    return target.hitTestPoint(p.x, p.y);
}

bool Carrying::proxyCovers(const rt::DisplayObject& target) const {
    if (!proxy_) return false;
    rt::Point p{target.x, target.y};
    if (auto* holder = target.parent()) p = holder->localToGlobal(p);
    return proxy_->hitTestPoint(p.x, p.y);
}

void Carrying::makeFlight(std::function<void()> landed) {
    if (x_) return;
    landed_ = std::move(landed);
    dummy_ = rt::make<rt::DisplayObject>();
    x_ = std::make_shared<rt::Tween>(dummy_, "x", rt::ease::quadOut, 0, 0, FLIGHT_SECONDS, false);
    y_ = std::make_shared<rt::Tween>(dummy_, "y", rt::ease::quadOut, 0, 0, FLIGHT_SECONDS, false);
    x_->addEventListener(rt::TweenEvent::MOTION_FINISH, this, &Carrying::onLanded);
}

void Carrying::onLanded(rt::Event&) {
    if (landed_) landed_();
}

void Carrying::flyBack(rt::Point end) {
    if (!proxy_ || !x_) return;
    stopFollowing();
    x_->target = proxy_;
    x_->begin = proxy_->x;
    x_->finish = end.x;
    y_->target = proxy_;
    y_->begin = proxy_->y;
    y_->finish = end.y;
    x_->start();
    y_->start();
}

bool Carrying::flying() const { return x_ && x_->isPlaying(); }

void Carrying::stopFlight() {
    if (x_) x_->stop();
    if (y_) y_->stop();
}

rt::Point Carrying::flightTarget() const { return x_ ? rt::Point{x_->finish, y_->finish} : rt::Point{}; }
