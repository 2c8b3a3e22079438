#include "levels/level7/Step3ShoeHunt.hpp"

#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"

namespace {
using SC = SoundController_Step3;
constexpr Bubble P = Bubble::Pemmy;
constexpr Bubble O = Bubble::Other;

// The hunt's characters lifted to where their wish leads.
constexpr Step3Lift lifts[] = {
    {"pemmy4", "h_comecenter", P, "Dbaby", "bothnewsad", "droppemmy3", "pemmy", "duz"},
    {"duz2", "h_wantdrawer", O, "Dmia", "3", "droppemmy5", "duz"},
    {"mom3", "h_wantpemmy", O, "Dmom", "1", "dropmom2", "mom"},
    {"mom3", "h_wantpemmy1", O, "Dmom", "4", "droppemmy3", "mom"},
    {"mom2", "h_momgoshoe", O, "Dmom", "1", "dropmom3", "mom"},
    {"mom4", "h_gooutshoe", O, "Dmom", "4", "dropmom3", "mom"},
    {"dad1", "h_pickdad", O, "Ddad", "", "dropdad", "dad"},
};
} // namespace

void Step3ShoeHunt::setUp() {
    for (const char* name : {"DGmiashoes", "DGmiahairband", "DGmiaearring", "bag"}) s_.showFrame1(name);
    s_.setHolder("pemmy", "pemmy3");
    s_.moveHolder("pemmy3", 461.15, 306.25);
    s_.setHolder("duz", "duz2");
    s_.flip("duz2");
    s_.addNew("pemmy", "pemmynormalbathrob");
    s_.dollDressup().setDollVisiblility();
    s_.addNew("duz", "mianormal");
    s_.setHolder("cat", "cat1");
    s_.setHolder("dad", "dad1");
    s_.showFrame1("DGdoll");
    s_.dollDressup().setDollVisiblility();
    s_.tappable("DGdoll", false);
}

void Step3ShoeHunt::beforeFlight() {
    auto& d = s_.demands();
    if ((s_.carrying().imageName() == "dragcloth2" && d.atEnd(P, "h_cloth2")) ||
        (s_.carrying().imageName() == "dragcloth1" && d.atEnd(P, "h_cloth1")))
        s_.setHand(1);
}

void Step3ShoeHunt::afterCatShown(const std::string& label) {
    auto c = s_.character("cat").shown;
    if (!c) return;
    if (label == "catdollnormal") {
        if (iscatjump1) {
            iscatjump1 = false;
            c->x = -561.8;
            c->y = -9.4;
        } else if (iscatjump2) {
            iscatjump2 = false;
            c->x = -910.05;
            c->y = -5.25;
        }
    } else if (label == "catdropdoll") {
        c->x = -910.05;
        c->y = -5.25;
    }
}

// ---- taps --------------------------------------------------------------------------------------------

bool Step3ShoeHunt::tap(const std::string& name) {
    auto& d = s_.demands();
    if (name == "pemmy3" && s_.pemmyWants("h_catchcat")) {
        d.close(P);
        s_.playEffects("appear");
        s_.addNew("pemmy", "pemmytrycatchcat");
    } else if (name == "mom4" && s_.otherWants("h_phone")) {
        d.close(O);
        s_.addNew("mom", "momtakeoutphone");
    } else if (name == "drawer" && s_.pemmyWants("h_drawer")) {
        d.close(P);
        s_.playEffects("drawerclose");
        s_.addNew("pemmy", "pemmynormalblue");
        s_.showFrame1("drawer");
        if (auto c = s_.part("comb")) c->visible = false;
        s_.addNew("duz", "mianormalpink");
        d.show(P, "h_wanttodomakeup");
    } else if (name == "pemmy7" && s_.otherWants("h_wantgirls")) {
        d.close(O);
        if (auto& mirror = s_.looks().mirror()) mirror->gotoAndStop(1);
        s_.flip("pemmy7");
        s_.addNew("pemmy", "pemmylookdadshoe");
        s_.flip("duz5");
        s_.addNew("duz", "mianormalpink");
        s_.addNew("dad", "dadshoediag");
    } else {
        return false;
    }
    return true;
}

// ---- pick-ups ----------------------------------------------------------------------------------------

bool Step3ShoeHunt::pickUp(const std::string& name) {
    if (s_.lift(lifts, name)) return s_.carrying().proxy() != nullptr;
    if (name == "pemmy3" && s_.pemmyWants("h_wantcupboard")) {
        if (auto box = s_.part("DGshoebox")) box->gotoAndStop("open");
        s_.carryCharacter("Dbaby", "bluetense", P, "droppemmy4");
        s_.empty("pemmy");
    } else if (name == "pemmy5" && (s_.pemmyWants("h_comecenter") || s_.pemmyWants("h_wantcupboard"))) {
        s_.carryCharacter("Dbaby", "bluenormal", P, s_.pemmyWants("h_comecenter") ? "droppemmy3" : "droppemmy4");
        s_.empty("pemmy");
    } else if ((name == "cloth1" && s_.pemmyWants("h_cloth1")) || (name == "cloth2" && s_.pemmyWants("h_cloth2"))) {
        s_.carry("Dobject", "drag" + name, s_.part(name));
        s_.showFrame1("dropcloth");
    } else if (name == "dog1" && s_.pemmyWants("h_dog")) {
        s_.carry("Dobject", "dragdog");
        s_.empty("dog");
    } else if (name == "hitshoe" && s_.pemmyWants("h_shoe")) {
        s_.blank("hitshoe");
        s_.showFrame1("dropshoes");
        s_.carry("Dobject", "dragshoe");
        s_.addNew("dad", "dadnormalsit");
    } else if (name == "hitdogdoll" && s_.pemmyWants("h_dogdoll")) {
        s_.blank("hitdogdoll");
        s_.carry("Dobject", "dragfalldoll2");
        s_.addNew("pemmy", "pemmynormaldog1");
    } else if (name == "bag" && s_.otherWants("h_miadress")) {
        s_.carry("Dobject", "dragmiadress", s_.part("bag"));
    } else if (name == "hitkaty" && s_.otherWants("h_pickkaty")) {
        s_.blank("hitkaty");
        s_.carry("Dobject", "dragcat");
        s_.addNew("mom", "momnormal");
        s_.showFrame1("droptablemia");
        s_.setHand(13);
    } else {
        return false;
    }
    return s_.carrying().proxy() != nullptr;
}

// ---- drops -------------------------------------------------------------------------------------------

bool Step3ShoeHunt::drop(const std::string& proxy) {
    auto& d = s_.demands();

    if (proxy == "Dobject") {
        if (s_.carries("dragpemmydress") && s_.pemmyWants("h_dress") && s_.on("pemmy3")) {
            d.close(P);
            s_.addNew("pemmy", "pemmynormalblue");
            s_.currentChar = "duz";
            s_.removeDragObject();
            d.show(O, "h_miadress");
            d.place(685, 170);
            return true;
        }
        if (s_.carries("dragmiadress") && s_.otherWants("h_miadress") && s_.on("duz2")) {
            d.close(O);
            s_.addNew("duz", "mianormalpink");
            s_.removeDragObject();
            d.show(O, "h_miashoes");
            return true;
        }
        if (s_.carries("dragmiashoes") && s_.otherWants("h_miashoes") && s_.on("duz2")) {
            d.close(O);
            s_.looks().wearDuzShoes();
            s_.addNew("duz", "mianormalpink");
            s_.addNew("pemmy", "pemmylookshoebox");
            return s_.dropped();
        }
        if (s_.carries("dragshoebox") && s_.pemmyWants("h_shoebox") && s_.on("pemmy3")) {
            d.close(P);
            s_.addNew("pemmy", "pemmyopenshoebox");
            return s_.dropped();
        }
        if (s_.carries("dragcat") && s_.otherWants("h_pickkaty") && s_.on("droptablemia")) {
            s_.blank("droptablemia");
            d.close(O);
            s_.addNew("mom", "momnormal");
            s_.moveHolder("cat1", 640.5, 287.9);
            s_.addNew("cat", "catnormal");
            s_.removeDragObject();
            d.show(O, "h_wantpemmy");
            return true;
        }
        if (s_.carries("dragdog") && s_.pemmyWants("h_dog") && s_.on("pemmy6")) {
            d.close(P);
            s_.addNew("pemmy", "pemmypamperdog");
            return s_.dropped();
        }
        if (s_.carries("dragfalldoll2") && s_.pemmyWants("h_dogdoll") && s_.on("hitFallDoll2")) {
            s_.blank("hitFallDoll2");
            s_.tappable("hitFallDoll2", false);
            if (auto doll = s_.part("dancingdoll1")) {
                doll->visible = true;
                doll->gotoAndStop(1);
            }
            s_.tappable("dancingdoll1", false);
            s_.tappable("dancingdoll", false);
            d.close(P);
            s_.addNew("pemmy", "pemmydogjump");
            return s_.dropped();
        }
        if (s_.carries("dragcloth2") && s_.pemmyWants("h_cloth2") && s_.on("dropcloth")) {
            s_.blank("dropcloth");
            d.close(P);
            s_.addNew("pemmy", "pemmynormalblue");
            if (auto in = s_.part("cupboard.incloth")) in->gotoAndStop(2);
            s_.removeDragObject();
            d.show(P, "h_cloth1");
            return true;
        }
        if (s_.carries("dragcloth1") && s_.pemmyWants("h_cloth1") && s_.on("dropcloth")) {
            s_.blank("dropcloth");
            d.close(P);
            s_.playEffects("doorclose");
            s_.addNew("pemmy", "pemmynormalblue");
            if (auto in = s_.part("cupboard.incloth")) in->gotoAndStop(1);
            s_.showFrame1("cupboard");
            s_.removeDragObject();
            d.show(P, "h_drawer");
            return true;
        }
        if (s_.carries("dragshoe") && s_.pemmyWants("h_shoe") && s_.on("pemmy7")) {
            s_.blank("dropshoes");
            d.close(P);
            s_.looks().wearNewShoes();
            s_.playEffects("laugh");
            s_.playEffects("mialaugh");
            s_.playEffects("dadlaugh");
            s_.addNew("pemmy", "pemmyhappy");
            s_.addNew("duz", "mialaughpink");
            s_.looks().setVisibility();
            s_.addNew("dad", "dadlaugh");
            return s_.dropped();
        }
        return false;
    }
    if (proxy == "Dbaby") {
        if (s_.pemmyWants("h_wantcupboard") && s_.on("droppemmy4")) {
            d.close(P);
            s_.blank("droppemmy4");
            if (auto c = s_.part("cupboard")) c->gotoAndStop(2);
            s_.setHolder("pemmy", "pemmy4");
            s_.playEffects("dooropen");
            s_.addNew("pemmy", "pemmysearchcupboard");
            s_.currentChar = "duz";
            s_.removeDragObject();
            d.show(O, "h_wantdrawer");
            return true;
        }
        if (s_.pemmyWants("h_comecenter") && s_.on("droppemmy3")) {
            d.close(P);
            s_.blank("droppemmy3");
            s_.setHolder("pemmy", "pemmy3");
            s_.moveHolder("pemmy3", 378.15, 315.25);
            s_.addNew("pemmy", "pemmydidufindit");
            s_.setHolder("duz", "duz1");
            s_.addNew("duz", "miasobbingpink");
            return s_.dropped();
        }
        return false;
    }
    if (proxy == "Dmom") {
        // Mom leaves for the cat, comes to see what happened, leaves for the shoes, comes back.
        struct MomDrop {
            const char* wish;
            const char* zone;
            const char* holder;
            const char* clip;
            bool appears;
        };
        static constexpr MomDrop momDrops[] = {
            {"h_wantpemmy", "dropmom2", "mom2", "momwhathappened", false},
            {"h_momgoshoe", "dropmom3", "mom3", "momgonoshoe", true},
            {"h_wantpemmy1", "droppemmy3", "mom4", "momifoundbellis", false},
            {"h_gooutshoe", "dropmom3", "mom3", "momgoshoe", true},
        };
        for (const auto& m : momDrops) {
            if (!s_.otherWants(m.wish) || !s_.on(m.zone)) continue;
            s_.blank(m.zone);
            d.close(O);
            if (m.appears) s_.playEffects("appear");
            s_.setHolder("mom", m.holder);
            s_.addNew("mom", m.clip);
            if (std::string(m.wish) == "h_wantpemmy1") s_.addNew("pemmy", "pemmylookmom");
            return s_.dropped();
        }
        return false;
    }
    if (proxy == "Dmia") {
        if (s_.otherWants("h_wantdrawer") && s_.on("droppemmy5")) {
            d.close(O);
            s_.blank("droppemmy5");
            if (auto drawer = s_.part("drawer")) drawer->gotoAndStop(2);
            if (auto c = s_.part("comb")) c->visible = true;
            s_.setHolder("duz", "duz3");
            s_.playEffects("drawer");
            s_.addNew("duz", "miasearchdrawer");
            if (auto doll = s_.part("dancingdoll")) doll->gotoAndStop("dollfall");
            s_.playEffects("removecloth");
            s_.addNew("pemmy", "pemmydropcloth1");
            return s_.dropped();
        }
        return false;
    }
    if (proxy == "Ddad" && s_.otherWants("h_pickdad") && s_.on("dropdad")) {
        s_.blank("dropdad");
        d.close(O);
        s_.setHolder("dad", "dad2");
        s_.addNew("dad", "dadnormalshoe");
        s_.removeDragObject();
        d.show(O, "h_wantgirls");
        d.place(523, 115);
        return true;
    }
    return false;
}

// ---- the story ---------------------------------------------------------------------------------------

void Step3ShoeHunt::afterPemmyGetReadyDiag() {
    Step3::isTaskUp = false;
    s_.stopSound(SC::SOUND_TALK);
    s_.addNew("pemmy", "pemmynormalbathrob");
    s_.demands().show(P, "h_dress");
    s_.demands().place(360, 220);
    s_.demands().mirror(P);
}

void Step3ShoeHunt::afterOpenShoeBox() {
    s_.stopSound(SC::SOUND_SHOCK);
    s_.addNew("pemmy", "pemmytenseshoebox");
    s_.addNew("duz", "miatensepink");
    s_.looks().setVisibility();
    s_.demands().show(P, "h_wantcupboard");
}

void Step3ShoeHunt::afterCupboardSearch() {
    s_.stopSound(SC::SOUND_REMOVECLOTH);
    s_.addNew("pemmy", "pemmytenseblue");
    s_.addNew("duz", "miatensepink");
    s_.demands().show(P, "h_comecenter");
    s_.demands().place(430, 120);
}

void Step3ShoeHunt::afterDuzNo() {
    if (++s_.counts.actionCount < 3) return;
    s_.counts.actionCount = 0;
    s_.setHolder("mom", "mom3");
    s_.addNew("mom", "momcomenoshoe");
    s_.addNew("duz", "miasobbingpink");
}

void Step3ShoeHunt::afterMomCome2() {
    s_.demands().show(O, "h_pickkaty");
    s_.demands().place(550, 100);
    s_.currentChar = "mom";
    s_.addNew("mom", "momnormalcat");
    s_.stopSound(SC::SOUND_APPEAR);
}

void Step3ShoeHunt::afterMomDontWorry() {
    s_.addNew("mom", "momnormal");
    s_.addNew("pemmy", "pemmynormalblue");
    s_.addNew("duz", "mianormalpink");
    s_.demands().show(O, "h_momgoshoe");
    s_.demands().place(720, 160);
}

void Step3ShoeHunt::afterMomGo2() {
    s_.empty("mom");
    s_.addNew("cat", "catjumpchair");
    s_.stopSound(SC::SOUND_APPEAR);
}

void Step3ShoeHunt::afterCatJumpFromChair() {
    s_.moveHolder("cat1", 726.5, 387.9);
    s_.addNew("cat", "catscratchdoll");
}

void Step3ShoeHunt::afterScratch() {
    if (++scratchCount != 2) return;
    s_.playEffects("shock");
    s_.addNew("pemmy", "pemmycatshock");
    s_.addNew("cat", "catpickdoll");
}

void Step3ShoeHunt::afterCatShock() {
    if (++s_.counts.actionCount < 2) return;
    s_.counts.actionCount = 0;
    s_.stopSound(SC::SOUND_SHOCK);
    s_.demands().show(P, "h_catchcat");
    s_.demands().place(270, 235);
    s_.addNew("pemmy", "pemmynormalblue");
    s_.addNew("cat", "catdollnormal");
}

void Step3ShoeHunt::afterPemmyReachCat() {
    s_.stopSound(SC::SOUND_APPEAR);
    s_.empty("pemmy");
    s_.setHolder("pemmy", "pemmy6");
    s_.addNew("pemmy", "pemmycatchcat");
}

void Step3ShoeHunt::afterCatJump1() {
    iscatjump1 = true;
    s_.addNew("cat", "catdollnormal");
    s_.playEffects("appear");
    s_.addNew("duz", "miacatchcat");
}

void Step3ShoeHunt::afterCatJump2() {
    iscatjump2 = true;
    s_.addNew("cat", "catdollnormal");
}

void Step3ShoeHunt::afterDogBark() {
    if (++s_.counts.actionCount < 2) return;
    s_.counts.actionCount = 0;
    s_.stopSound(SC::SOUND_DOGBARK);
    s_.playEffects("cattense");
    s_.addNew("cat", "catdropdoll");
    s_.addNew("dog", "dogtense");
}

void Step3ShoeHunt::afterCatRunOut() {
    s_.empty("cat");
    s_.addNew("dog", "dogpickdoll");
}

void Step3ShoeHunt::afterDogPickDoll() {
    s_.addNew("dog", "dogdollnormal");
    s_.demands().show(P, "h_dog");
    s_.demands().place(565, 200);
    s_.addNew("pemmy", "pemmynormalblue");
}

void Step3ShoeHunt::afterPamperDog() {
    if (++s_.counts.actionCount < 3) return;
    s_.counts.actionCount = 0;
    s_.addNew("pemmy", "pemmynormaldog");
    s_.demands().show(P, "h_dogdoll");
}

void Step3ShoeHunt::afterDogGo() {
    s_.stopSound(SC::SOUND_JUMP);
    s_.playEffects("laugh");
    s_.playEffects("mialaugh");
    s_.addNew("pemmy", "pemmylaughblue");
    s_.addNew("duz", "mialaughpink");
    s_.looks().setVisibility();
    // The laugh lasts 60 frames, pauses included.
    s_.oneShot(60, [this] { onDogLaugh(); });
}

void Step3ShoeHunt::onDogLaugh() {
    s_.stopSound(SC::SOUND_LAUGH);
    s_.stopSound(SC::SOUND_MIALAUGH);
    s_.addNew("pemmy", "pemmynormalblue");
    s_.addNew("duz", "mianormalpink");
    s_.playEffects("appear");
    s_.addNew("mom", "momcomeshoe");
}

void Step3ShoeHunt::afterMomCome3() {
    s_.currentChar = "mom";
    s_.demands().show(O, "h_wantpemmy1");
    s_.demands().place(555, 105);
    s_.addNew("mom", "momnormalshoe");
    s_.stopSound(SC::SOUND_APPEAR);
}

void Step3ShoeHunt::afterShoeShock() {
    if (++s_.counts.actionCount < 2) return;
    s_.counts.actionCount = 0;
    s_.addNew("mom", "momweordernew");
    s_.addNew("pemmy", "pemmytenseblue");
}

void Step3ShoeHunt::afterMomDontWorry1() {
    s_.addNew("mom", "momnormalshoe");
    s_.demands().show(O, "h_phone");
    s_.demands().place(490, 119);
}

void Step3ShoeHunt::afterPemmyThanks() {
    s_.playEffects("laugh");
    s_.playEffects("mialaugh");
    s_.playEffects("momlaugh");
    s_.addNew("pemmy", "pemmylaughblue");
    s_.addNew("duz", "mialaughpink");
    s_.looks().setVisibility();
    s_.addNew("mom", "momlaughshoe");
    s_.oneShot(60, [this] { onShoeLaugh(); });
}

void Step3ShoeHunt::onShoeLaugh() {
    s_.stopSound(SC::SOUND_LAUGH);
    s_.stopSound(SC::SOUND_MIALAUGH);
    s_.stopSound(SC::SOUND_MOMLAUGH);
    s_.addNew("pemmy", "pemmynormalblue");
    s_.addNew("mom", "momcanyouhelp");
    s_.addNew("duz", "mianormalpink");
}

void Step3ShoeHunt::afterMomGoShoe() {
    s_.empty("mom");
    s_.demands().show(P, "h_cloth2");
    s_.demands().place(735, 200);
    s_.demands().mirror(P);
    s_.addNew("pemmy", "pemmynormalblue");
}

void Step3ShoeHunt::afterDadCome() {
    s_.stopSound(SC::SOUND_APPEAR);
    s_.currentChar = "dad";
    s_.demands().show(O, "h_pickdad");
    s_.demands().place(560, 100);
    s_.demands().mirror(O);
    s_.addNew("dad", "dadnormal");
}

void Step3ShoeHunt::afterPemmyShoeSurprised() { s_.addNew("pemmy", "pemmythanksdad"); }

void Step3ShoeHunt::afterPemmyThanksDad() {
    s_.addNew("pemmy", "pemmynormalsitblue");
    s_.demands().show(P, "h_shoe");
    s_.showFrame1("hitshoe");
}
