#include "links/GrownUpGate.hpp"

#include "runtime/Links.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace {
std::weak_ptr<GrownUpGate> current;
} // namespace

GrownUpGate::GrownUpGate() : rt::MovieClip("GrownUpGate_Kit") { setName("grownUpGate"); }

void GrownUpGate::initialize() {
    rt::MovieClip::initialize();
    stop();
    if (auto hold = child<rt::MovieClip>("btnHold")) {
        hold->mouseChildren = false;
        hold->buttonMode = hold->useHandCursor = true;
        hold->stop();
    }
    if (auto close = child<rt::MovieClip>("btnClose")) {
        close->mouseChildren = false;
        close->buttonMode = close->useHandCursor = true;
    }
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &GrownUpGate::onDown);
    addEventListener(rt::MouseEvent::MOUSE_UP, this, &GrownUpGate::onUp);
    addEventListener(rt::MouseEvent::MOUSE_OUT, this, &GrownUpGate::onUp);
    addEventListener(rt::MouseEvent::CLICK, this, &GrownUpGate::onClick);
    addEventListener(rt::Event::ENTER_FRAME, this, &GrownUpGate::onFrame);
}

std::shared_ptr<GrownUpGate> GrownUpGate::shown() {
    auto gate = current.lock();
    return gate && gate->parent() ? gate : nullptr;
}

void GrownUpGate::ask(const std::string& url) {
    std::size_t held = rt::Links::hold(url, HELD_REASON);
    auto gate = shown();
    if (!gate) {
        gate = rt::make<GrownUpGate>();
        // Above the stage, with the native dialogs: nothing the game adds later covers it.
        rt::runtime().overlay()->addChild(gate);
        current = gate;
    }
    gate->held_ = held;
    gate->stopHolding();
}

void GrownUpGate::onDown(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (!target || target->name() != "btnHold") return;
    holding_ = true;
    heldFrames_ = 0;
}

void GrownUpGate::onUp(rt::MouseEvent& e) {
    // Letting go, or sliding off the padlock, starts the count again.
    auto* target = e.targetObject();
    if (e.type() == rt::MouseEvent::MOUSE_OUT && (!target || target->name() != "btnHold")) return;
    stopHolding();
}

void GrownUpGate::onClick(rt::MouseEvent& e) {
    auto* target = e.targetObject();
    if (!target || target->name() != "btnClose") return;
    auto keep = shared_from_this();
    close();
}

void GrownUpGate::stopHolding() {
    holding_ = false;
    heldFrames_ = 0;
    if (auto hold = child<rt::MovieClip>("btnHold")) hold->gotoAndStop(1);
}

void GrownUpGate::onFrame(rt::Event&) {
    if (!holding_) return;
    const int needed = std::max(1, static_cast<int>(std::lround(HOLD_SECONDS * rt::runtime().frameRate())));
    ++heldFrames_;
    if (auto hold = child<rt::MovieClip>("btnHold")) {
        int steps = hold->totalFrames() - 1;
        hold->gotoAndStop(1 + std::min(steps, heldFrames_ * steps / needed));
    }
    if (heldFrames_ < needed) return;
    auto keep = shared_from_this();
    std::size_t held = held_;
    close();
    rt::Links::release(held);
}

void GrownUpGate::close() {
    holding_ = false;
    if (auto* parent = this->parent()) parent->removeChild(this);
}
