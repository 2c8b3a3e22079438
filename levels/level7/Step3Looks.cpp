#include "levels/level7/Step3Looks.hpp"

#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"

namespace {
using SC = SoundController_Step3;
constexpr Bubble P = Bubble::Pemmy;
constexpr Bubble O = Bubble::Other;

// The girls lifted to the dressing table.
constexpr Step3Lift lifts[] = {
    {"pemmy6", "h_wanttodomakeup", P, "Dbaby", "bothnew", "droppemmy5", "pemmy", "duz"},
    {"pemmy9", "h_wanttable", P, "Dbaby", "bluenormal", "droptablemia", "pemmy"},
};
} // namespace

void Step3Looks::setUp() { mirror_ = s_.part("mirror"); }

// ---- the girls' looks and their mirror copies ------------------------------------------------------

std::shared_ptr<rt::MovieClip> Step3Looks::mirrorHolder(const std::string& who) const {
    if (!mirror_) return nullptr;
    if (who == "pemmy" && mirror_->currentLabel() == "pemmy") return mirror_->child<rt::MovieClip>("mirrorpemmy");
    if (who == "duz" && mirror_->currentLabel() == "duz") return mirror_->child<rt::MovieClip>("mirrormia");
    return nullptr;
}

void Step3Looks::afterAddNew(const std::string& who, const std::string& label) {
    if (auto inner = mirrorHolder(who)) {
        inner->removeChildren();
        if (auto copy = s_.clip(label + "M")) {
            inner->addChild(copy);
            copy->gotoAndPlay(2);
        }
    }
    if (who == "duz") setVisibility();
}

void Step3Looks::applyPemmyLooks(rt::MovieClip& clip) {
    if (auto hair = clip.child<rt::MovieClip>("hair")) {
        if (ispemmycombdone) hair->gotoAndStop("hairstyle");
        else if (isbowdone) hair->gotoAndStop("hairbow");
    }
    if (isearringdone)
        if (auto face = clip.child<rt::MovieClip>("face")) face->gotoAndStop(2);
    if (!isshoedrop) return;
    for (const char* shoe : {"shoe1", "shoe2"})
        if (auto s = clip.child<rt::MovieClip>(shoe)) s->gotoAndStop(Step3::selPemmyShoe);
    for (const char* leg : {"leg1", "leg2", "thigh1", "thigh2"})
        if (auto l = clip.child<rt::MovieClip>(leg)) l->gotoAndStop(2);
}

void Step3Looks::applyDuzLooks(rt::MovieClip& clip) {
    if (isDuzShoe)
        for (const char* shoe : {"shoe1", "shoe2"})
            if (auto s = clip.child<rt::MovieClip>(shoe)) s->gotoAndStop("white");
    if (isDuzCombDone)
        if (auto b = clip.child<rt::MovieClip>("backhair")) b->gotoAndStop(2);
    if (ishairband)
        if (auto h = clip.child<rt::MovieClip>("hair")) h->gotoAndStop(2);
    if (isDuzEarring)
        if (auto f = clip.child<rt::MovieClip>("face")) f->gotoAndStop(2);
}

void Step3Looks::setVisibility() {
    auto& p = s_.character("pemmy");
    if (p.shown && p.holder && p.shown->parent() == p.holder.get()) applyPemmyLooks(*p.shown);
    if (auto inner = mirrorHolder("pemmy"))
        for (auto& k : inner->children())
            if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(k)) applyPemmyLooks(*c);
    auto& d = s_.character("duz");
    if (d.shown && d.holder && d.shown->parent() == d.holder.get()) applyDuzLooks(*d.shown);
    if (auto inner = mirrorHolder("duz"))
        for (auto& k : inner->children())
            if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(k)) applyDuzLooks(*c);
}

void Step3Looks::onDemandOpened(Bubble which) {
    if (!s_.demands().atEnd(which)) return;
    const std::string wish = s_.demands().label(which);
    if (which == P) {
        if (wish == "h_earring") s_.tappable("DGearring", true);
        else if (wish == "h_makeupbox") s_.tappable("DGmakeupbox", true);
        else if (wish == "h_bow") s_.tappable("DGpemmybow", true);
        else if (wish == "h_comb") s_.tappable("comb", true);
        else if (wish == "h_drawer") s_.tappable("comb", false, false);
    } else {
        if (wish == "h_miahairband") s_.tappable("DGmiahairband", true);
        else if (wish == "h_makeupbox") s_.tappable("DGmakeupbox", true);
        else if (wish == "h_miaearring") s_.tappable("DGmiaearring", true);
        else if (wish == "h_comb") s_.tappable("comb", true);
    }
}

// ---- taps, pick-ups and drops ------------------------------------------------------------------------

bool Step3Looks::tap(const std::string& name) {
    if (name == "drawer" && s_.handAt() == 16) {
        s_.playEffects("drawer");
        s_.setHand(1);
        s_.addNew("duz", "mianormalsit");
        if (auto d = s_.part("drawer")) d->gotoAndStop(2);
        if (auto c = s_.part("comb")) c->visible = true;
        s_.currentChar = "duz";
        s_.demands().show(O, "h_comb");
        s_.demands().place(580, 140);
        s_.demands().mirror(O);
    } else if (name == "pemmy8" && s_.handAt() == 20) {
        s_.setHand(1);
        s_.playEffects("appear");
        s_.addNew("pemmy", "pemmychangepos");
    } else {
        return false;
    }
    return true;
}

bool Step3Looks::pickUp(const std::string& name) {
    if (s_.lift(lifts, name)) return s_.carrying().proxy() != nullptr;
    if (name == "comb" && (s_.pemmyWants("h_comb") || s_.otherWants("h_comb"))) {
        s_.carry("Dobject", "dragcomb", s_.part("comb"));
    } else if (name == "duz4" && s_.otherWants("h_miacenter")) {
        s_.carryCharacter("Dmia", "4", O, "dropmia1");
        s_.empty("duz");
        if (mirror_) mirror_->gotoAndStop(1);
    } else {
        return false;
    }
    return s_.carrying().proxy() != nullptr;
}

bool Step3Looks::drop(const std::string& proxy) {
    auto& d = s_.demands();

    if (proxy == "Dobject") {
        if (s_.carries("dragcomb") && s_.otherWants("h_comb") && s_.on("duz4")) {
            d.close(O);
            s_.playEffects("comb");
            s_.addNew("duz", "miacombhair");
            return s_.dropped();
        }
        if (s_.carries("dragmiahairband") && s_.otherWants("h_miahairband") && s_.on("duz4")) {
            d.close(O);
            ishairband = true;
            s_.addNew("duz", "mianormalsit");
            s_.removeDragObject();
            d.show(O, "h_makeupbox");
            return true;
        }
        if (s_.carries("dragmakeupbox") && s_.otherWants("h_makeupbox") && s_.on("duz4")) {
            d.close(O);
            s_.playEffects("brush");
            s_.addNew("duz", "miaapplymakeup");
            return s_.dropped();
        }
        if (s_.carries("dragmiaearring") && s_.otherWants("h_miaearring") && s_.on("duz4")) {
            d.close(O);
            s_.addNew("duz", "miawearearring");
            return s_.dropped();
        }
        if (s_.carries("dragcomb") && s_.pemmyWants("h_comb") && s_.on("pemmy7")) {
            d.close(P);
            s_.playEffects("comb");
            s_.addNew("pemmy", "pemmycombhair");
            return s_.dropped();
        }
        if (s_.carries("dragpemmybow") && s_.pemmyWants("h_bow") && s_.on("pemmy7")) {
            d.close(P);
            ispemmycombdone = false;
            isbowdone = true;
            s_.addNew("pemmy", "pemmynormalsitblue");
            setVisibility();
            s_.removeDragObject();
            d.show(P, "h_makeupbox");
            return true;
        }
        if (s_.carries("dragmakeupbox") && s_.pemmyWants("h_makeupbox") && s_.on("pemmy7")) {
            d.close(P);
            s_.addNew("pemmy", "pemmyapplymakeup");
            return s_.dropped();
        }
        if (s_.carries("dragearring") && s_.pemmyWants("h_earring") && s_.on("pemmy7")) {
            d.close(P);
            s_.addNew("pemmy", "pemmywearearring");
            return s_.dropped();
        }
        return false;
    }
    if (proxy == "Dbaby") {
        if (s_.pemmyWants("h_wanttodomakeup") && s_.on("droppemmy5")) {
            d.close(P);
            s_.blank("droppemmy5");
            s_.setHolder("pemmy", "pemmy8");
            s_.addNew("pemmy", "pemmywait");
            s_.setHolder("duz", "duz4");
            if (mirror_) mirror_->gotoAndStop("duz");
            s_.addNew("duz", "mianormalsit");
            s_.setHand(16);
            return s_.dropped();
        }
        if (s_.pemmyWants("h_wanttable") && s_.on("droptablemia")) {
            d.close(P);
            s_.blank("droptablemia");
            s_.setHolder("pemmy", "pemmy7");
            s_.stopBabySound();
            if (mirror_) mirror_->gotoAndStop("pemmy");
            s_.addNew("pemmy", "pemmynormalsitblue");
            s_.removeDragObject();
            d.show(P, "h_comb");
            d.place(560, 150);
            s_.addNew("duz", "miawait");
            return true;
        }
        return false;
    }
    if (proxy == "Dmia" && s_.otherWants("h_miacenter") && s_.on("dropmia1")) {
        s_.blank("dropmia1");
        d.close(O);
        s_.setHolder("duz", "duz5");
        s_.addNew("duz", "mianormalpink");
        s_.removeDragObject();
        d.show(P, "h_wanttable");
        s_.demands().mirror(P);
        d.place(606, 160);
        s_.addNew("pemmy", "pemmynormalblue");
        return true;
    }
    return false;
}

// ---- Duz at the mirror -------------------------------------------------------------------------------

void Step3Looks::afterDuzComb() {
    s_.demands().show(O, "h_miahairband");
    isDuzCombDone = true;
    s_.addNew("duz", "mianormalsit");
    if (auto c = s_.part("comb")) {
        c->visible = true;
        c->gotoAndStop(1);
    }
}

void Step3Looks::afterDuzMakeup() {
    s_.demands().show(O, "h_miaearring");
    s_.addNew("duz", "mianormalsit");
    s_.showFrame1("DGmakeupbox");
    s_.tappable("DGmakeupbox", false);
}

void Step3Looks::afterDuzEarring() {
    if (++s_.counts.actionCount < 2) return;
    s_.counts.actionCount = 0;
    s_.playEffects("clap");
    s_.addNew("pemmy", "pemmyclapblue");
    isDuzEarring = true;
    s_.addNew("duz", "mianormalsit");
}

void Step3Looks::afterPemmyClapForDuz() {
    if (++s_.counts.actionCount < 4) return;
    s_.counts.actionCount = 0;
    s_.stopSound(SC::SOUND_CLAP);
    s_.addNew("pemmy", "pemmynormalblue");
    s_.setHand(20);
}

void Step3Looks::afterPemmyChangePos() {
    s_.demands().show(O, "h_miacenter");
    s_.empty("pemmy");
    s_.setHolder("pemmy", "pemmy9");
    s_.addNew("pemmy", "pemmynormalblue");
}

// ---- Pemmy at the mirror -----------------------------------------------------------------------------

void Step3Looks::afterPemmyComb() {
    s_.demands().show(P, "h_bow");
    ispemmycombdone = true;
    s_.addNew("pemmy", "pemmynormalsitblue");
    setVisibility();
    if (auto c = s_.part("comb")) c->visible = true;
    s_.showFrame1("drawer");
}

void Step3Looks::afterPemmyMakeup() {
    s_.demands().show(P, "h_earring");
    s_.addNew("pemmy", "pemmynormalsitblue");
    setVisibility();
    s_.showFrame1("DGmakeupbox");
    s_.tappable("DGmakeupbox", false);
}

void Step3Looks::afterPemmyWearEarring() {
    if (++s_.counts.actionCount < 2) return;
    s_.counts.actionCount = 0;
    isearringdone = true;
    s_.addNew("pemmy", "pemmylookmirror");
    s_.addNew("duz", "miawow");
    setVisibility();
}
