#include "levels/level7/Step3Morning.hpp"

#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"

namespace {
using SC = SoundController_Step3;
constexpr Bubble P = Bubble::Pemmy;
constexpr Bubble O = Bubble::Other;

// The morning's characters lifted to where their wish leads.
constexpr Step3Lift lifts[] = {
    {"pemmy3", "h_wantbed", P, "Dbaby", "bathrob", "dropbedpemmy", "pemmy"},
    {"pemmy5", "h_wanttodance", P, "Dbaby", "bathrob", "droppemmy31", "pemmy"},
    {"bedpemmy", "h_wantdoll", P, "Dbaby", "both", "droppemmy5", "pemmy", "duz"},
    {"doormia", "h_momcallmia", O, "Dmia", "2", "dropmia1", "duz"},
    {"mom1", "h_momwantchair", O, "Dmom", "", "droptablemia", "mom"},
    {"tablemom", "h_momtraygoout", O, "Dmom", "2", "dropmom3", "mom"},
};
} // namespace

void Step3Morning::prepare() { bathroomIcon = Step3_Spinnet2::makeClip("BathroomIcon_Step3", "bathroomIcon"); }

void Step3Morning::setUp() {
    s_.setHolder("pemmy", "pemmy1");
    s_.playEffects("sleep");
    s_.addNew("pemmy", "pemmysleep");
    s_.setHolder("mom", "mom1");
    s_.addNew("mom", "momnormalmilk");
    Step3DollDressup::clearChoice();
    s_.dollDressup().setDollVisiblility();
}

bool Step3Morning::keepsOnFinger() const {
    auto& d = s_.demands();
    return (s_.carrying().imageName() == "dragmilkglass" && (d.atEnd(O, "h_pemmyglass") || d.atEnd(O, "h_miaglass"))) ||
           (s_.carrying().imageName() == "dragdoll" && d.atEnd(P, "h_doll"));
}

// ---- taps --------------------------------------------------------------------------------------------

void Step3Morning::hideBed() {
    for (const char* n : {"bed", "blanket"})
        if (auto c = s_.part(n)) c->visible = false;
    s_.empty("pemmy");
}

bool Step3Morning::tap(const std::string& name) {
    auto& d = s_.demands();
    if (name == "pemmy1" && s_.otherWants("h_wakeuppemmy1")) {
        d.close(O);
        s_.addNew("mom", "momremoveblanket");
        hideBed();
    } else if (name == "pemmy1" && s_.otherWants("h_wakeuppemmy2")) {
        d.close(O);
        s_.addNew("mom", "momrubhand");
        hideBed();
    } else if (name == "bathIcon" && s_.otherWants("h_bathroomIcon")) {
        s_.playSound(SC::SOUND_CLICK);
        d.close(O);
        s_.playEffects("appear");
        s_.addNew("mom", "momnormal");
        s_.addNew("pemmy", "pemmygotobathroom");
        if (bathroomIcon && bathroomIcon->parent() == &s_) s_.removeChild(bathroomIcon);
    } else if (name == "dancingdoll" && s_.pemmyWants("h_dancingdoll")) {
        d.close(P);
        s_.playEffects("doll");
        if (auto doll = s_.part("dancingdoll")) doll->gotoAndStop(2);
        s_.addNew("pemmy", "pemmydollmove");
        s_.addNew("duz", "miadollmove");
    } else if (name == "duz2" && s_.pemmyWants("h_turnmia")) {
        d.close(P);
        s_.playEffects("talk");
        s_.addNew("pemmy", "pemmylookatme");
        s_.flip("duz2");
        s_.currentChar = "duz";
        s_.addNew("duz", "mianormal");
    } else if (name == "pemmy3" && s_.pemmyWants("h_clickfordance")) {
        d.close(P);
        s_.playEffects("spin");
        s_.playEffects("clap");
        s_.addNew("pemmy", "pemmydancepose");
        s_.addNew("duz", "miadollclap");
    } else if (name == "duz2" && s_.otherWants("h_helppemmy")) {
        d.close(O);
        s_.empty("pemmy");
        s_.addNew("duz", "miahelppemmy");
    } else if (name == "pemmy3" && s_.pemmyWants("h_givedollmia")) {
        d.close(P);
        s_.empty("pemmy");
        s_.addNew("duz", "miatakedoll");
        if (auto& duz = s_.character("duz").shown)
            if (auto inner = duz->child<rt::MovieClip>("inpemmy")) inner->gotoAndPlay(2);
        s_.dollDressup().setDollVisiblility();
    } else {
        return false;
    }
    return true;
}

// ---- pick-ups ----------------------------------------------------------------------------------------

bool Step3Morning::pickUp(const std::string& name) {
    if (s_.lift(lifts, name)) return s_.carrying().proxy() != nullptr;
    if (name == "pemmy1" && s_.pemmyWants("h_bathroom")) {
        s_.carryCharacter("Dbaby", "", P, "droppemmy2");
        if (auto b = s_.part("blanket")) b->gotoAndStop(2);
        s_.empty("pemmy");
    } else if (name == "hittray" && s_.otherWants("h_tray")) {
        s_.blank("hittray");
        s_.carry("Dobject", "dragtray");
        s_.addNew("mom", "momnormal");
        s_.showFrame1("droptray");
    } else if (name == "milktray" && (s_.otherWants("h_pemmyglass") || s_.otherWants("h_miaglass"))) {
        s_.carry("Dobject", "dragmilkglass", s_.part("milktray"));
    } else if (name == "milktray" && s_.otherWants("h_emptytray")) {
        s_.carry("Dobject", "dragemptytray", s_.part("milktray"));
    } else {
        return false;
    }
    return s_.carrying().proxy() != nullptr;
}

// ---- drops -------------------------------------------------------------------------------------------

bool Step3Morning::drop(const std::string& proxy) {
    auto& d = s_.demands();

    if (proxy == "Dobject") {
        if (s_.carries("dragtray") && s_.otherWants("h_tray") && s_.on("droptray")) {
            d.close(O);
            s_.blank("droptray");
            s_.showFrame1("milktray");
            s_.removeDragObject();
            d.show(O, "h_wakeuppemmy1");
            s_.addNew("mom", "momnormal");
            return true;
        }
        if (s_.carries("dragmilkglass") && s_.otherWants("h_miaglass") && s_.on("bedmia")) {
            d.close(O);
            s_.addNew("duz", "miadrinkmilk");
            s_.addNew("mom", "momsitnormal");
            d.show(O, "h_pemmyglass");
            return s_.dropped();
        }
        if (s_.carries("dragmilkglass") && s_.otherWants("h_pemmyglass") && s_.on("bedpemmy")) {
            d.close(O);
            s_.playEffects("drink");
            s_.addNew("pemmy", "pemmydrinkmilk");
            s_.addNew("mom", "momsitnormal");
            return s_.dropped();
        }
        if (s_.carries("dragemptytray") && s_.otherWants("h_emptytray") && s_.on("tablemom")) {
            d.close(O);
            s_.addNew("mom", "momnormalemptytray");
            d.show(O, "h_momtraygoout");
            return s_.dropped();
        }
        if (s_.carries("dragdoll") && s_.pemmyWants("h_doll") && s_.on("pemmy3")) {
            d.close(P);
            s_.addNew("pemmy", "pemmynormaldoll");
            s_.removeDragObject();
            s_.dollDressup().open();
            return true;
        }
        return false;
    }
    if (proxy == "Dbaby") {
        if (s_.pemmyWants("h_bathroom") && s_.on("droppemmy2")) {
            d.close(P);
            s_.blank("droppemmy2");
            s_.setHolder("pemmy", "pemmy2");
            s_.addNew("pemmy", "pemmynormal");
            s_.removeDragObject();
            d.show(O, "h_bathroomIcon");
            return true;
        }
        if (s_.pemmyWants("h_wantbed") && s_.on("dropbedpemmy")) {
            d.close(P);
            s_.blank("dropbedpemmy");
            s_.setHolder("pemmy", "bedpemmy");
            s_.addNew("pemmy", "pemmynormalbed");
            s_.currentChar = "mom";
            s_.removeDragObject();
            d.show(O, "h_miaglass");
            return true;
        }
        if (s_.pemmyWants("h_wantdoll") && s_.on("droppemmy5")) {
            d.close(P);
            s_.blank("droppemmy5");
            s_.setHolder("pemmy", "pemmy5");
            s_.setHolder("duz", "duz2");
            s_.addNew("pemmy", "pemmylookdoll");
            s_.addNew("duz", "mianormal");
            return s_.dropped();
        }
        if (s_.pemmyWants("h_wanttodance") && s_.on("droppemmy31")) {
            d.close(P);
            s_.blank("droppemmy31");
            s_.setHolder("pemmy", "pemmy3");
            s_.moveHolder("pemmy3", 461.15, 306.25);
            s_.addNew("pemmy", "pemmynormalbathrob");
            s_.removeDragObject();
            d.show(P, "h_turnmia");
            d.place(355, 220);
            return true;
        }
        return false;
    }
    if (proxy == "Dmom") {
        if (s_.otherWants("h_momwantchair") && s_.on("droptablemia")) {
            s_.blank("droptablemia");
            d.close(O);
            s_.setHolder("mom", "tablemom");
            s_.addNew("mom", "momsitwait");
            // Duz knocks 30 frames later, whatever happens meanwhile.
            s_.oneShot(30, [this] { onMomWait(); });
            s_.setHolder("duz", "doormia");
            return s_.dropped();
        }
        if (s_.otherWants("h_momtraygoout") && s_.on("dropmom3")) {
            s_.blank("dropmom3");
            d.close(O);
            s_.setHolder("mom", "mom3");
            s_.playEffects("appear");
            s_.addNew("mom", "momgoout");
            return s_.dropped();
        }
        return false;
    }
    if (proxy == "Dmia" && s_.otherWants("h_momcallmia") && s_.on("dropmia1")) {
        s_.blank("dropmia1");
        d.close(O);
        s_.setHolder("duz", "bedmia");
        s_.addNew("duz", "mianormalbed");
        for (const char* n : {"DGmiashoes", "DGmiahairband", "DGmiaearring", "bag"}) s_.showFrame1(n);
        s_.setHolder("pemmy", "pemmy3");
        s_.addNew("pemmy", "pemmycomeoutbathroom");
        return s_.dropped();
    }
    return false;
}

// ---- the story ---------------------------------------------------------------------------------------
void Step3Morning::afterMomCome() {
    s_.currentChar = "mom";
    s_.showFrame1("hittray");
    s_.demands().show(O, "h_tray");
    s_.demands().place(485, 98);
}

void Step3Morning::afterMomLaugh() {
    if (++s_.counts.actionCount < 3) return;
    s_.counts.actionCount = 0;
    s_.addNew("mom", "momnormal");
    s_.demands().show(O, "h_wakeuppemmy2");
    s_.stopSound(SC::SOUND_MOMLAUGH);
}

void Step3Morning::afterMomHandRub() {
    s_.stopSound(SC::SOUND_SLEEP);
    for (const char* n : {"bed", "blanket"})
        if (auto c = s_.part(n)) c->visible = true;
    s_.addNew("pemmy", "pemmyrubeye");
    s_.addNew("mom", "momlooksleeppemmy");
}

void Step3Morning::afterEyeRub() {
    if (++s_.counts.actionCount < 3) return;
    s_.counts.actionCount = 0;
    s_.addNew("pemmy", "pemmywakeup");
}

void Step3Morning::afterPemmyShakeHead() {
    s_.playEffects("popup");
    if (bathroomIcon) {
        bathroomIcon->x = 78.15;
        bathroomIcon->y = 77.7;
        bathroomIcon->scaleX = bathroomIcon->scaleY = 0.6;
        auto coins = s_.getChildByName("Coins");
        if (coins) s_.addChildAt(bathroomIcon, s_.getChildIndex(coins.get()));
        else s_.addChild(bathroomIcon);
        bathroomIcon->gotoAndPlay(2);
    }
    s_.addNew("pemmy", "pemmysleepnormal");
    s_.addNew("mom", "momnormal");
}

void Step3Morning::afterBathroomIcon() {
    s_.demands().show(P, "h_bathroom");
    s_.demands().place(195, 195);
    s_.demands().mirror(P);
}

void Step3Morning::afterPemmyGotoBathroom() { s_.demands().show(O, "h_momwantchair"); }

void Step3Morning::onMomWait() { s_.addNew("duz", "miacome"); }

void Step3Morning::afterMomHi() {
    s_.currentChar = "mom";
    s_.demands().show(O, "h_momcallmia");
    s_.demands().place(550, 125);
    s_.demands().mirror(O);
    s_.addNew("mom", "momsitnormal");
}

void Step3Morning::afterDuzHi() {
    s_.addNew("duz", "mianormalbed");
    s_.addNew("pemmy", "pemmynormalbathrob");
    s_.demands().show(P, "h_wantbed");
    s_.demands().place(275, 235);
}

void Step3Morning::afterMilkDrink() {
    if (++s_.counts.actionCount < 4) return;
    s_.counts.actionCount = 0;
    s_.stopSound(SC::SOUND_DRINK);
    if (auto t = s_.part("milktray")) t->gotoAndStop("emptyglass");
    s_.addNew("pemmy", "pemmymombed");
    s_.addNew("duz", "mianormalbed");
    s_.addNew("mom", "momdailychores");
}

void Step3Morning::afterMomGo() {
    s_.empty("mom");
    s_.demands().show(P, "h_wantdoll");
    s_.demands().place(300, 175);
    s_.addNew("pemmy", "pemmynormalbed");
}

void Step3Morning::afterDollSurprise() {
    s_.addNew("pemmy", "pemmynormalbathrob");
    s_.demands().show(P, "h_dancingdoll");
    s_.demands().place(585, 160);
}

void Step3Morning::afterDollDance() {
    if (++s_.counts.actionCount < 6) return;
    s_.counts.actionCount = 0;
    s_.playEffects("clap");
    s_.addNew("pemmy", "pemmyclapdoll");
    s_.addNew("duz", "miadollclap");
    s_.showFrame1("dancingdoll");
}

void Step3Morning::afterDollClap() {
    if (++s_.counts.clapCount < 4) return;
    s_.counts.clapCount = 0;
    s_.addNew("pemmy", "pemmydollthink");
    s_.addNew("duz", "mianormal");
    s_.stopSound(SC::SOUND_CLAP);
}

void Step3Morning::afterThink() {
    if (++s_.counts.actionCount < 7) return;
    s_.counts.actionCount = 0;
    s_.demands().close(P);
    s_.addNew("pemmy", "pemmynormalbathrob");
    s_.demands().show(P, "h_wanttodance");
    s_.counts.loopCntH = 0;
}

void Step3Morning::afterLookAtMe() {
    s_.stopSound(SC::SOUND_TALK);
    s_.demands().show(P, "h_clickfordance");
    s_.addNew("pemmy", "pemmynormalbathrob");
}

void Step3Morning::afterStartDance() {
    if (++s_.counts.actionCount < 5) return;
    s_.counts.actionCount = 0;
    s_.stopSound(SC::SOUND_TWIST);
    s_.stopSound(SC::SOUND_SPIN);
    s_.addNew("pemmy", "pemmyfall");
}

void Step3Morning::afterDuzLaugh() {
    if (s_.currentPemmy() != "pemmyfallsob") return;
    if (++s_.counts.actionCount < 5) return;
    s_.counts.actionCount = 0;
    s_.addNew("duz", "miasorrypemmy");
    s_.stopSound(SC::SOUND_MIALAUGH);
}

void Step3Morning::afterDuzSorry() {
    s_.addNew("duz", "mianormal");
    s_.demands().show(O, "h_helppemmy");
    s_.demands().place(700, 195);
    s_.demands().mirror(O);
}

void Step3Morning::afterDuzHelpPemmy() {
    s_.addNew("pemmy", "pemmysobbingbathrob");
    s_.addNew("duz", "mialetsdressupdoll");
}

void Step3Morning::afterPemmyLaughBathrob() {
    if (++laughCount < 4) return;
    laughCount = 0;
    s_.stopSound(SC::SOUND_LAUGH);
    s_.stopSound(SC::SOUND_MIALAUGH);
    s_.addNew("pemmy", "pemmynormalbathrob");
    s_.addNew("duz", "mianormal");
    s_.demands().show(P, "h_doll");
}

void Step3Morning::pemmyGaveDollToDuz() {
    s_.addNew("pemmy", "pemmylookmia");
    s_.addNew("duz", "miadollwow");
    s_.dollDressup().setDollVisiblility();
}

void Step3Morning::duzSaidWowDoll() {
    s_.playEffects("laugh");
    s_.playEffects("mialaugh");
    s_.addNew("pemmy", "pemmyshakedoll");
    s_.addNew("duz", "miadolllaugh");
    s_.dollDressup().setDollVisiblility();
    s_.happy().start();
}

