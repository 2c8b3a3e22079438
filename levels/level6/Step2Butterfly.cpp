#include "levels/level6/Step2Butterfly.hpp"

#include "levels/level6/SoundController_Step2.hpp"
#include "levels/level6/Step2_Spinnet2.hpp"

namespace {
using SC = SoundController_Step2;
} // namespace

const std::shared_ptr<rt::MovieClip>& Step2Butterfly::holder() const { return s_.character("butterfly").holder; }

bool Step2Butterfly::tap(const std::string& name) {
    if (name == "butterfly" && s_.demands().atEnd(Bubble::Pemmy, "h_wantButterfly")) {
        s_.demands().close(Bubble::Pemmy);
        s_.addNew("pemmy", "pemmyLookComingButterFly");
        auto& b = s_.character("butterfly");
        if (b.label == "butterflysit" && b.shown && b.shown->parent() == b.holder.get())
            s_.addNew("butterfly", "butterflygotopemmy");
        return true;
    }
    if (name == "hitButterflyOut" && s_.handAt() == 8) {
        s_.blank("hitButterflyOut");
        if (s_.hand) s_.hand->gotoAndStop(1);
        s_.addNew("butterfly", "butterflygoout");
        s_.addNew("pemmy", "pemmyLookGoingButterFly");
        return true;
    }
    return false;
}

void Step2Butterfly::butterflyEntry() {
    auto& butterfly = holder();
    if (!butterfly) return;
    butterfly->x = 626.85;
    butterfly->y = 348.2;
    s_.addNew("butterfly", "butterflyComeToBed");
    if (auto b = s_.character("butterfly").shown) {
        b->x = -415.45;
        b->y = -141.45;
    }
}

void Step2Butterfly::pemmyAskForButterfly() {
    s_.addNew("pemmy", "pemmynormal");
    s_.demands().ask(Bubble::Pemmy, "h_wantButterfly");
    s_.demands().place(435, 245);
}

void Step2Butterfly::butterflyComeToGranny() { s_.addNew("butterfly", "butterflysit"); }

void Step2Butterfly::afterButterflyGoesToPemmy() {
    s_.empty(holder());
    s_.playEffects("laugh");
    s_.addNew("pemmy", "pemmybutterflylaugh");
}

void Step2Butterfly::afterButterflyLaugh() {
    if (++laughCount < 4) return;
    s_.stopSound(SC::SOUND_LAUGH);
    laughCount = 0;
    s_.addNew("pemmy", "pemmyThinkToCatchButterfly");
}

void Step2Butterfly::afterOk() {
    s_.addNew("pemmy", "pemmyNormalButterfly");
    if (s_.hand) s_.hand->gotoAndStop(8);
    s_.showFrame1("hitButterflyOut");
}

void Step2Butterfly::removeButterfly() {
    if (auto& butterfly = holder(); butterfly && butterfly->parent() == &s_) s_.removeChild(butterfly);
    s_.addNew("pemmy", "pemmyyawn");
}
