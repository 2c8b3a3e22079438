#include "levels/parts/Demands.hpp"

#include "levels/frame/SceneClip.hpp"
#include "levels/parts/ClearView.hpp"
#include "runtime/Runtime.hpp"

namespace {

// The bubble's inner `hint` to the label; returns it, or null (a miss) without one.
std::shared_ptr<rt::MovieClip> showLabel(rt::MovieClip& bubble, const std::string& label) {
    auto inner = bubble.child<rt::MovieClip>("hint");
    if (inner) inner->gotoAndStop(label);
    else rt::runtime().reportMiss("instance", bubble.className() + " hint");
    return inner;
}

} // namespace

Demands::Demands(DemandStage stage, DemandRules rules) : stage_(std::move(stage)), rules_(std::move(rules)) {
    // Pemmy's bubble opens her wait; the others open the wait of whoever they speak for.
    for (Bubble which : {Bubble::Pemmy, Bubble::Other, Bubble::Grandpa})
        state(which).wait = which == Bubble::Pemmy ? "H" : rules_.otherWait;
}

Demands::State& Demands::state(Bubble which) {
    for (auto& s : bubbles_)
        if (s.which == which) return s;
    State& added = bubbles_.emplace_back();
    added.which = which;
    added.wait = rules_.otherWait;
    return added;
}

const Demands::State& Demands::state(Bubble which) const {
    static const State none;
    for (const auto& s : bubbles_)
        if (s.which == which) return s;
    return none;
}

void Demands::adopt(Bubble which, const std::string& name, const std::string& wait) {
    auto& s = state(which);
    s.name = name;
    s.wait = wait;
}

void Demands::make(const std::string& pemmyClass, const std::string& otherClass, const std::string& grandpaClass) {
    if (!pemmyClass.empty()) state(Bubble::Pemmy).clip = rt::make<DemandBubble>(pemmyClass, Bubble::Pemmy);
    if (!otherClass.empty()) state(Bubble::Other).clip = rt::make<DemandBubble>(otherClass, Bubble::Other);
    if (!grandpaClass.empty()) state(Bubble::Grandpa).clip = rt::make<DemandBubble>(grandpaClass, Bubble::Grandpa);
    for (auto [which, name] : {std::pair{Bubble::Pemmy, std::string("hint")}, std::pair{Bubble::Other, rules_.otherName},
                               std::pair{Bubble::Grandpa, std::string("grandpahint")}})
        if (auto& c = state(which).clip) c->setName(name);
}

std::shared_ptr<rt::MovieClip> Demands::clip(Bubble which) const {
    const auto& s = state(which);
    if (s.name.empty()) return s.clip;
    return stage_.scene->child<rt::MovieClip>(s.name);
}

bool Demands::pending(Bubble which) const { return state(which).pending; }

std::string Demands::label(Bubble which) const {
    auto b = clip(which);
    auto inner = b ? b->child<rt::MovieClip>("hint") : nullptr;
    return inner ? inner->currentLabel() : "";
}

bool Demands::atEnd(Bubble which, const std::string& wanted) const {
    auto b = clip(which);
    if (!b || b->currentLabel() != rules_.openLabel) return false;
    return wanted.empty() || label(which) == wanted;
}

void Demands::show(Bubble which, const std::string& text) {
    auto& s = state(which);
    if (rules_.placed) {
        s.pending = true;
        return;
    }
    if (!s.clip) return;
    stage_.waits->restart(waitOf(which));
    s.pending = true;
    stage_.scene->addChild(s.clip);
    showLabel(*s.clip, text);
    clear_view::showWish(*s.clip, false);
    clear_view::keepPanelOnTop(*stage_.scene);
}

void Demands::ask(Bubble which, const std::string& label) {
    show(which, label);
    if (auto who = speakerOf(which, true); !who.empty()) stage_.waits->ask(who);
}

void Demands::takeUp(Bubble which) {
    // A placed bubble stands where it is, and its script sends it back to rest when it likes: its
    // wish is over now.
    if (rules_.placed) state(which).open = false;
    else if (auto b = clip(which)) b->visible = false;
    if (auto who = speakerOf(which, false); !who.empty()) stage_.waits->settle(who);
}

void Demands::meet(Bubble which) {
    close(which);
    if (auto who = speakerOf(which, false); !who.empty()) stage_.waits->restart(who);
}

void Demands::place(double x, double y) {
    std::shared_ptr<rt::MovieClip> b;
    for (const auto& s : bubbles_)
        if (s.pending) {
            b = clip(s.which);
            break;
        }
    if (!b) return;
    b->x = x;
    b->y = y;
}

void Demands::stepDelays() {
    for (std::size_t i = 0; i < bubbles_.size(); ++i) {
        const Bubble w = bubbles_[i].which;
        if (!bubbles_[i].pending) continue;
        if (rules_.placed) {
            // Asked for again while it still shows: it grows once it has come back to rest.
            if (auto b = clip(w); b && b->currentFrame() == 1) delay(w);
        } else if (bubbles_[i].clip) {
            delay(w);
        }
    }
}

void Demands::delay(Bubble which) {
    auto& s = state(which);
    if (++s.delay < rules_.delay) return;
    s.delay = 0;
    s.pending = false;
    if (rules_.placed) {
        grow(*clip(which));
        return;
    }
    stage_.waits->restart(waitOf(which));
    auto b = s.clip;
    b->visible = true;
    // Frame 2 shows for a whole frame before the bubble grows on.
    b->gotoAndStop(2);
    auto* scene = stage_.scene;
    rt::runtime().post(*scene, [scene, b] {
        if (b->parent() == scene && b->currentFrame() == 2) b->play();
    });
}

void Demands::grow(rt::MovieClip& b) {
    b.gotoAndPlay(2);
    if (auto picture = showLabel(b, stage_.request ? stage_.request() : std::string())) {
        // A mirrored bubble still reads the right way round.
        picture->scaleX = b.scaleX < 0 ? -1 : 1;
        picture->scaleY = b.scaleY < 0 ? -1 : 1;
    }
}

void Demands::open(Bubble which) {
    auto b = clip(which);
    if (b && (rules_.placed || b->visible) && b->currentLabel() == rules_.openLabel) {
        if (!rules_.placed) {
            clear_view::keepOnStage(*b);
            clear_view::showWish(*b, true);
        }
        stage_.waits->restart(waitOf(which));
        state(which).open = true;
        markWaiter(which, true);
    }
    stage_.opened(which);
}

void Demands::close(Bubble which) {
    auto b = clip(which);
    if (rules_.placed) {
        if (b) b->gotoAndStop(1);
        state(which).open = false;
        stage_.waits->restart(waitOf(which));
        markWaiter(which, false);
        if (stage_.closed) stage_.closed(which);
        return;
    }
    if (which == Bubble::Pemmy) {
        auto hand = stage_.hand();
        if (!b || b->parent() != stage_.scene) {
            if (rules_.closingPemmysHidesHandAlways && hand) hand->gotoAndStop(1);
            return;
        }
        b->visible = false;
        b->gotoAndStop(1);
        if (hand) hand->gotoAndStop(1);
        state(which).open = false;
    } else {
        if (!b || b->parent() != stage_.scene) return;
        b->gotoAndStop(1);
        if (which == Bubble::Grandpa || !rules_.closingOtherKeepsHand)
            if (auto hand = stage_.hand()) hand->gotoAndStop(1);
        state(which).open = false;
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
