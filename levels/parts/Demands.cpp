#include "levels/parts/Demands.hpp"

#include "levels/frame/SceneClip.hpp"
#include "levels/parts/ClearView.hpp"
#include "runtime/Runtime.hpp"

namespace {

constexpr int BUBBLE_DELAY = 3;

void showLabel(rt::MovieClip& bubble, const std::string& label) {
    if (auto inner = bubble.child<rt::MovieClip>("hint")) inner->gotoAndStop(label);
    else rt::runtime().reportMiss("instance", bubble.className() + " hint");
}

} // namespace

void Demands::make(const std::string& pemmyClass, const std::string& otherClass, const std::string& grandpaClass) {
    if (!pemmyClass.empty()) state(Bubble::Pemmy).clip = rt::make<DemandBubble>(pemmyClass, Bubble::Pemmy);
    if (!otherClass.empty()) state(Bubble::Other).clip = rt::make<DemandBubble>(otherClass, Bubble::Other);
    if (!grandpaClass.empty()) state(Bubble::Grandpa).clip = rt::make<DemandBubble>(grandpaClass, Bubble::Grandpa);
    const std::string names[3] = {"hint", rules_.otherName, "grandpahint"};
    for (int i = 0; i < 3; ++i)
        if (bubbles_[i].clip) bubbles_[i].clip->setName(names[i]);
}

std::shared_ptr<rt::MovieClip> Demands::clip(Bubble which) const { return state(which).clip; }

bool Demands::pending(Bubble which) const { return state(which).pending; }

std::string Demands::label(Bubble which) const {
    auto b = clip(which);
    auto inner = b ? b->child<rt::MovieClip>("hint") : nullptr;
    return inner ? inner->currentLabel() : "";
}

bool Demands::atEnd(Bubble which, const std::string& wanted) const {
    auto b = clip(which);
    if (!b || b->currentLabel() != "end") return false;
    return wanted.empty() || label(which) == wanted;
}

void Demands::show(Bubble which, const std::string& text) {
    auto& s = state(which);
    if (!s.clip) return;
    stage_.waits->restart(waitOf(which));
    s.pending = true;
    stage_.scene->addChild(s.clip);
    showLabel(*s.clip, text);
    clear_view::showWish(*s.clip, false);
    clear_view::keepPanelOnTop(*stage_.scene);
}

void Demands::place(double x, double y) {
    std::shared_ptr<rt::MovieClip> b;
    for (Bubble w : {Bubble::Pemmy, Bubble::Other, Bubble::Grandpa})
        if (state(w).pending) {
            b = state(w).clip;
            break;
        }
    if (!b) return;
    b->x = x;
    b->y = y;
}

void Demands::stepDelays() {
    for (Bubble w : {Bubble::Pemmy, Bubble::Other, Bubble::Grandpa})
        if (state(w).pending && state(w).clip) delay(w);
}

void Demands::delay(Bubble which) {
    auto& s = state(which);
    if (++s.delay < BUBBLE_DELAY) return;
    stage_.waits->restart(waitOf(which));
    s.delay = 0;
    s.pending = false;
    auto b = s.clip;
    b->visible = true;
    // Frame 2 shows for a whole frame before the bubble grows on.
    b->gotoAndStop(2);
    auto* scene = stage_.scene;
    rt::runtime().post(*scene, [scene, b] {
        if (b->parent() == scene && b->currentFrame() == 2) b->play();
    });
}

void Demands::open(Bubble which) {
    auto b = clip(which);
    if (b && b->visible && b->currentLabel() == "end") {
        clear_view::keepOnStage(*b);
        clear_view::showWish(*b, true);
        stage_.waits->restart(waitOf(which));
        (which == Bubble::Pemmy ? pemmyOpen_ : otherOpen_) = true;
        markWaiter(which, true);
    }
    stage_.opened(which);
}

void Demands::close(Bubble which) {
    auto b = clip(which);
    if (which == Bubble::Pemmy) {
        auto hand = stage_.hand();
        if (!b || b->parent() != stage_.scene) {
            if (rules_.closingPemmysHidesHandAlways && hand) hand->gotoAndStop(1);
            return;
        }
        b->visible = false;
        b->gotoAndStop(1);
        if (hand) hand->gotoAndStop(1);
        pemmyOpen_ = false;
    } else {
        if (!b || b->parent() != stage_.scene) return;
        b->gotoAndStop(1);
        if (which == Bubble::Grandpa || !rules_.closingOtherKeepsHand)
            if (auto hand = stage_.hand()) hand->gotoAndStop(1);
        otherOpen_ = false;
    }
    stage_.waits->restart(waitOf(which));
    stage_.scene->removeChild(b);
    markWaiter(which, false);
    stage_.closed(which);
}

void Demands::markWaiter(Bubble which, bool opens) {
    if (!waiter_) return;
    if (auto who = waiter_(which, opens); !who.empty()) stage_.waits->setOpen(who, opens);
}

void Demands::mirror(Bubble which) {
    if (auto b = clip(which)) b->scaleX = -b->scaleX;
}
