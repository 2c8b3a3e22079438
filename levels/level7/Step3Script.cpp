// The script of level 7: the taps and drops that answer each wish, and the callbacks with which the
// prepared clips hand the story on, in both halves.
#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"

namespace {
using SC = SoundController_Step3;
constexpr Bubble P = Bubble::Pemmy;
constexpr Bubble O = Bubble::Other;
} // namespace

// ---- taps --------------------------------------------------------------------------------------------

void Step3_Spinnet2::clickActivity(const std::string& name) {
    auto wp = [this](const char* l) { return demands().atEnd(P, l); };
    auto wo = [this](const char* l) { return demands().atEnd(O, l); };
    auto hideBed = [this] {
        for (const char* n : {"bed", "blanket"})
            if (auto c = part(n)) c->visible = false;
        empty("pemmy");
    };
    if (name.rfind("pemmyshoe", 0) == 0 && shoesScreenShown()) return shoeTapped(name);
    if (name.find("DGdoll") == 0 && name != "DGdoll" && dollScreenShown()) return dollItemTapped(name);

    if (name == "pemmy1" && wo("h_wakeuppemmy1")) {
        demands().close(Bubble::Other);
        addNew("mom", "momremoveblanket");
        hideBed();
    } else if (name == "pemmy1" && wo("h_wakeuppemmy2")) {
        demands().close(Bubble::Other);
        addNew("mom", "momrubhand");
        hideBed();
    } else if (name == "bathIcon" && wo("h_bathroomIcon")) {
        playSound(SC::SOUND_CLICK);
        demands().close(Bubble::Other);
        playEffects("appear");
        addNew("mom", "momnormal");
        addNew("pemmy", "pemmygotobathroom");
        if (bathroomIcon && bathroomIcon->parent() == this) removeChild(bathroomIcon);
    } else if (name == "dancingdoll" && wp("h_dancingdoll")) {
        demands().close(Bubble::Pemmy);
        playEffects("doll");
        if (auto d = part("dancingdoll")) d->gotoAndStop(2);
        addNew("pemmy", "pemmydollmove");
        addNew("duz", "miadollmove");
    } else if (name == "duz2" && wp("h_turnmia")) {
        demands().close(Bubble::Pemmy);
        playEffects("talk");
        addNew("pemmy", "pemmylookatme");
        flip("duz2");
        currentChar = "duz";
        addNew("duz", "mianormal");
    } else if (name == "pemmy3" && wp("h_clickfordance")) {
        demands().close(Bubble::Pemmy);
        playEffects("spin");
        playEffects("clap");
        addNew("pemmy", "pemmydancepose");
        addNew("duz", "miadollclap");
    } else if (name == "duz2" && wo("h_helppemmy")) {
        demands().close(Bubble::Other);
        empty("pemmy");
        addNew("duz", "miahelppemmy");
    } else if (name == "pemmy3" && wp("h_givedollmia")) {
        demands().close(Bubble::Pemmy);
        empty("pemmy");
        addNew("duz", "miatakedoll");
        if (auto& d = character("duz").shown)
            if (auto inner = d->child<rt::MovieClip>("inpemmy")) inner->gotoAndPlay(2);
        setDollVisiblility();
    } else if (name == "pemmy3" && wp("h_catchcat")) {
        demands().close(Bubble::Pemmy);
        playEffects("appear");
        addNew("pemmy", "pemmytrycatchcat");
    } else if (name == "mom4" && wo("h_phone")) {
        demands().close(Bubble::Other);
        addNew("mom", "momtakeoutphone");
    } else if (name == "drawer" && wp("h_drawer")) {
        demands().close(Bubble::Pemmy);
        playEffects("drawerclose");
        addNew("pemmy", "pemmynormalblue");
        showFrame1("drawer");
        if (auto c = part("comb")) c->visible = false;
        addNew("duz", "mianormalpink");
        demands().show(Bubble::Pemmy, "h_wanttodomakeup");
    } else if (name == "drawer" && handAt() == 16) {
        playEffects("drawer");
        setHand(1);
        addNew("duz", "mianormalsit");
        if (auto d = part("drawer")) d->gotoAndStop(2);
        if (auto c = part("comb")) c->visible = true;
        currentChar = "duz";
        demands().show(Bubble::Other, "h_comb");
        demands().place(580, 140);
        flip(O);
    } else if (name == "pemmy8" && handAt() == 20) {
        setHand(1);
        playEffects("appear");
        addNew("pemmy", "pemmychangepos");
    } else if (name == "pemmy7" && wo("h_wantgirls")) {
        demands().close(Bubble::Other);
        if (mirror) mirror->gotoAndStop(1);
        flip("pemmy7");
        addNew("pemmy", "pemmylookdadshoe");
        flip("duz5");
        addNew("duz", "mianormalpink");
        addNew("dad", "dadshoediag");
    }
}

bool Step3_Spinnet2::pickUp(const std::string& name) {
    auto wp = [this](const char* l) { return demands().atEnd(P, l); };
    auto wo = [this](const char* l) { return demands().atEnd(O, l); };
    auto both = [this] {
        empty("pemmy");
        empty("duz");
    };
    // Items of the dress-up panel: picked up only in their unlocked look.
    if (name.find("DGdolldress") != std::string::npos || name.find("DGdollshoe") != std::string::npos ||
        name.find("DGdollbag") != std::string::npos) {
        auto item = panelItem(name);
        if (!item || item->currentLabel() != "unlocked") return false;
        if (name == "DGdolldressblue" || name == "DGdollshoeblue" || name == "DGdollbagred") playEffects("shoeselect");
        carry("Dobject", "drag" + name.substr(2), item);
        return carrying().proxy() != nullptr;
    }
    if (name == "pemmy1" && wp("h_bathroom")) {
        carryCharacter("Dbaby", "", P, "droppemmy2");
        if (auto b = part("blanket")) b->gotoAndStop(2);
        empty("pemmy");
    } else if (name == "hittray" && wo("h_tray")) {
        blank("hittray");
        carry("Dobject", "dragtray");
        addNew("mom", "momnormal");
        showFrame1("droptray");
    } else if (name == "milktray" && (wo("h_pemmyglass") || wo("h_miaglass"))) {
        carry("Dobject", "dragmilkglass", part("milktray"));
    } else if (name == "milktray" && wo("h_emptytray")) {
        carry("Dobject", "dragemptytray", part("milktray"));
    } else if (name == "pemmy3" && wp("h_wantcupboard")) {
        if (auto box = part("DGshoebox")) box->gotoAndStop("open");
        carryCharacter("Dbaby", "bluetense", P, "droppemmy4");
        empty("pemmy");
    } else if (name == "pemmy3" && wp("h_wantbed")) {
        carryCharacter("Dbaby", "bathrob", P, "dropbedpemmy");
        empty("pemmy");
    } else if (name == "pemmy4" && wp("h_comecenter")) {
        carryCharacter("Dbaby", "bothnewsad", P, "droppemmy3");
        both();
    } else if (name == "pemmy5" && (wp("h_comecenter") || wp("h_wantcupboard"))) {
        carryCharacter("Dbaby", "bluenormal", P, wp("h_comecenter") ? "droppemmy3" : "droppemmy4");
        empty("pemmy");
    } else if (name == "pemmy5" && wp("h_wanttodance")) {
        carryCharacter("Dbaby", "bathrob", P, "droppemmy31");
        empty("pemmy");
    } else if (name == "pemmy6" && wp("h_wanttodomakeup")) {
        carryCharacter("Dbaby", "bothnew", P, "droppemmy5");
        both();
    } else if (name == "pemmy9" && wp("h_wanttable")) {
        carryCharacter("Dbaby", "bluenormal", P, "droptablemia");
        empty("pemmy");
    } else if (name == "bedpemmy" && wp("h_wantdoll")) {
        carryCharacter("Dbaby", "both", P, "droppemmy5");
        both();
    } else if ((name == "cloth1" && wp("h_cloth1")) || (name == "cloth2" && wp("h_cloth2"))) {
        carry("Dobject", "drag" + name, part(name));
        showFrame1("dropcloth");
    } else if (name == "dog1" && wp("h_dog")) {
        carry("Dobject", "dragdog");
        empty("dog");
    } else if (name == "comb" && (wp("h_comb") || wo("h_comb"))) {
        carry("Dobject", "dragcomb", part("comb"));
    } else if (name == "hitshoe" && wp("h_shoe")) {
        blank("hitshoe");
        showFrame1("dropshoes");
        carry("Dobject", "dragshoe");
        addNew("dad", "dadnormalsit");
    } else if (name == "hitdogdoll" && wp("h_dogdoll")) {
        blank("hitdogdoll");
        carry("Dobject", "dragfalldoll2");
        addNew("pemmy", "pemmynormaldog1");
    } else if (name == "duz2" && wo("h_wantdrawer")) {
        carryCharacter("Dmia", "3", O, "droppemmy5");
        empty("duz");
    } else if (name == "duz4" && wo("h_miacenter")) {
        carryCharacter("Dmia", "4", O, "dropmia1");
        empty("duz");
        if (mirror) mirror->gotoAndStop(1);
    } else if (name == "doormia" && wo("h_momcallmia")) {
        carryCharacter("Dmia", "2", O, "dropmia1");
        empty("duz");
    } else if (name == "bag" && wo("h_miadress")) {
        carry("Dobject", "dragmiadress", part("bag"));
    } else if (name == "mom1" && wo("h_momwantchair")) {
        carryCharacter("Dmom", "", O, "droptablemia");
        empty("mom");
    } else if (name == "tablemom" && wo("h_momtraygoout")) {
        carryCharacter("Dmom", "2", O, "dropmom3");
        empty("mom");
    } else if (name == "mom3" && wo("h_wantpemmy")) {
        carryCharacter("Dmom", "1", O, "dropmom2");
        empty("mom");
    } else if (name == "mom3" && wo("h_wantpemmy1")) {
        carryCharacter("Dmom", "4", O, "droppemmy3");
        empty("mom");
    } else if (name == "mom2" && wo("h_momgoshoe")) {
        carryCharacter("Dmom", "1", O, "dropmom3");
        empty("mom");
    } else if (name == "mom4" && wo("h_gooutshoe")) {
        carryCharacter("Dmom", "4", O, "dropmom3");
        empty("mom");
    } else if (name == "dad1" && wo("h_pickdad")) {
        carryCharacter("Ddad", "", O, "dropdad");
        empty("dad");
    } else if (name == "hitkaty" && wo("h_pickkaty")) {
        blank("hitkaty");
        carry("Dobject", "dragcat");
        addNew("mom", "momnormal");
        showFrame1("droptablemia");
        setHand(13);
    } else {
        return false;
    }
    return carrying().proxy() != nullptr;
}

bool Step3_Spinnet2::genericRuleAllows(const std::string& name) {
    return name.find("DGdolldress") == std::string::npos && name.find("DGdollshoe") == std::string::npos &&
           name.find("DGdollbag") == std::string::npos;
}

bool Step3_Spinnet2::keepsOnFinger() {
    return (carrying().imageName() == "dragmilkglass" && (demands().atEnd(O, "h_pemmyglass") || demands().atEnd(O, "h_miaglass"))) ||
           (carrying().imageName() == "dragdoll" && demands().atEnd(P, "h_doll"));
}

void Step3_Spinnet2::beforeFlight() {
    if ((carrying().imageName() == "dragcloth2" && demands().atEnd(P, "h_cloth2")) ||
        (carrying().imageName() == "dragcloth1" && demands().atEnd(P, "h_cloth1")))
        setHand(1);
}

// ---- drops ---------------------------------------------------------------------------------------------

bool Step3_Spinnet2::dropTests() {
    const std::string proxy = carrying().proxy()->name();
    auto wp = [this](const char* l) { return demands().atEnd(P, l); };
    auto wo = [this](const char* l) { return demands().atEnd(O, l); };
    auto done = [this] {
        removeDragObject();
        return true;
    };
    auto is = [this](const char* image) { return carrying().imageName() == image; };

    if (proxy == "Dobject") {
        if (dollScreenShown()) return dollDrop();
        if (is("dragtray") && wo("h_tray") && on("droptray")) {
            demands().close(Bubble::Other);
            blank("droptray");
            showFrame1("milktray");
            removeDragObject();
            demands().show(Bubble::Other, "h_wakeuppemmy1");
            addNew("mom", "momnormal");
            return true;
        }
        if (is("dragmilkglass") && wo("h_miaglass") && on("bedmia")) {
            demands().close(Bubble::Other);
            addNew("duz", "miadrinkmilk");
            addNew("mom", "momsitnormal");
            demands().show(Bubble::Other, "h_pemmyglass");
            return done();
        }
        if (is("dragmilkglass") && wo("h_pemmyglass") && on("bedpemmy")) {
            demands().close(Bubble::Other);
            playEffects("drink");
            addNew("pemmy", "pemmydrinkmilk");
            addNew("mom", "momsitnormal");
            return done();
        }
        if (is("dragemptytray") && wo("h_emptytray") && on("tablemom")) {
            demands().close(Bubble::Other);
            addNew("mom", "momnormalemptytray");
            demands().show(Bubble::Other, "h_momtraygoout");
            return done();
        }
        if (is("dragdoll") && wp("h_doll") && on("pemmy3")) {
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmynormaldoll");
            removeDragObject();
            openDollDressupScreen();
            return true;
        }
        if (is("dragpemmydress") && wp("h_dress") && on("pemmy3")) {
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmynormalblue");
            currentChar = "duz";
            removeDragObject();
            demands().show(Bubble::Other, "h_miadress");
            demands().place(685, 170);
            return true;
        }
        if (is("dragmiadress") && wo("h_miadress") && on("duz2")) {
            demands().close(Bubble::Other);
            addNew("duz", "mianormalpink");
            removeDragObject();
            demands().show(Bubble::Other, "h_miashoes");
            return true;
        }
        if (is("dragmiashoes") && wo("h_miashoes") && on("duz2")) {
            demands().close(Bubble::Other);
            isDuzShoe = true;
            addNew("duz", "mianormalpink");
            addNew("pemmy", "pemmylookshoebox");
            return done();
        }
        if (is("dragshoebox") && wp("h_shoebox") && on("pemmy3")) {
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmyopenshoebox");
            return done();
        }
        if (is("dragcat") && wo("h_pickkaty") && on("droptablemia")) {
            blank("droptablemia");
            demands().close(Bubble::Other);
            addNew("mom", "momnormal");
            moveHolder("cat1", 640.5, 287.9);
            addNew("cat", "catnormal");
            removeDragObject();
            demands().show(Bubble::Other, "h_wantpemmy");
            return true;
        }
        if (is("dragdog") && wp("h_dog") && on("pemmy6")) {
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmypamperdog");
            return done();
        }
        if (is("dragfalldoll2") && wp("h_dogdoll") && on("hitFallDoll2")) {
            blank("hitFallDoll2");
            tappable("hitFallDoll2", false);
            if (auto d = part("dancingdoll1")) {
                d->visible = true;
                d->gotoAndStop(1);
            }
            tappable("dancingdoll1", false);
            tappable("dancingdoll", false);
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmydogjump");
            return done();
        }
        if (is("dragcloth2") && wp("h_cloth2") && on("dropcloth")) {
            blank("dropcloth");
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmynormalblue");
            if (auto in = part("cupboard.incloth")) in->gotoAndStop(2);
            removeDragObject();
            demands().show(Bubble::Pemmy, "h_cloth1");
            return true;
        }
        if (is("dragcloth1") && wp("h_cloth1") && on("dropcloth")) {
            blank("dropcloth");
            demands().close(Bubble::Pemmy);
            playEffects("doorclose");
            addNew("pemmy", "pemmynormalblue");
            if (auto in = part("cupboard.incloth")) in->gotoAndStop(1);
            showFrame1("cupboard");
            removeDragObject();
            demands().show(Bubble::Pemmy, "h_drawer");
            return true;
        }
        if (is("dragcomb") && wo("h_comb") && on("duz4")) {
            demands().close(Bubble::Other);
            playEffects("comb");
            addNew("duz", "miacombhair");
            return done();
        }
        if (is("dragmiahairband") && wo("h_miahairband") && on("duz4")) {
            demands().close(Bubble::Other);
            ishairband = true;
            addNew("duz", "mianormalsit");
            removeDragObject();
            demands().show(Bubble::Other, "h_makeupbox");
            return true;
        }
        if (is("dragmakeupbox") && wo("h_makeupbox") && on("duz4")) {
            demands().close(Bubble::Other);
            playEffects("brush");
            addNew("duz", "miaapplymakeup");
            return done();
        }
        if (is("dragmiaearring") && wo("h_miaearring") && on("duz4")) {
            demands().close(Bubble::Other);
            addNew("duz", "miawearearring");
            return done();
        }
        if (is("dragcomb") && wp("h_comb") && on("pemmy7")) {
            demands().close(Bubble::Pemmy);
            playEffects("comb");
            addNew("pemmy", "pemmycombhair");
            return done();
        }
        if (is("dragpemmybow") && wp("h_bow") && on("pemmy7")) {
            demands().close(Bubble::Pemmy);
            ispemmycombdone = false;
            isbowdone = true;
            addNew("pemmy", "pemmynormalsitblue");
            setVisibility();
            removeDragObject();
            demands().show(Bubble::Pemmy, "h_makeupbox");
            return true;
        }
        if (is("dragmakeupbox") && wp("h_makeupbox") && on("pemmy7")) {
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmyapplymakeup");
            return done();
        }
        if (is("dragearring") && wp("h_earring") && on("pemmy7")) {
            demands().close(Bubble::Pemmy);
            addNew("pemmy", "pemmywearearring");
            return done();
        }
        if (is("dragshoe") && wp("h_shoe") && on("pemmy7")) {
            blank("dropshoes");
            demands().close(Bubble::Pemmy);
            isshoedrop = true;
            playEffects("laugh");
            playEffects("mialaugh");
            playEffects("dadlaugh");
            addNew("pemmy", "pemmyhappy");
            addNew("duz", "mialaughpink");
            setVisibility();
            addNew("dad", "dadlaugh");
            return done();
        }
        return false;
    }
    if (proxy == "Dbaby") {
        if (wp("h_bathroom") && on("droppemmy2")) {
            demands().close(Bubble::Pemmy);
            blank("droppemmy2");
            setHolder("pemmy", "pemmy2");
            addNew("pemmy", "pemmynormal");
            removeDragObject();
            demands().show(Bubble::Other, "h_bathroomIcon");
            return true;
        }
        if (wp("h_wantbed") && on("dropbedpemmy")) {
            demands().close(Bubble::Pemmy);
            blank("dropbedpemmy");
            setHolder("pemmy", "bedpemmy");
            addNew("pemmy", "pemmynormalbed");
            currentChar = "mom";
            removeDragObject();
            demands().show(Bubble::Other, "h_miaglass");
            return true;
        }
        if (wp("h_wantdoll") && on("droppemmy5")) {
            demands().close(Bubble::Pemmy);
            blank("droppemmy5");
            setHolder("pemmy", "pemmy5");
            setHolder("duz", "duz2");
            addNew("pemmy", "pemmylookdoll");
            addNew("duz", "mianormal");
            return done();
        }
        if (wp("h_wanttodance") && on("droppemmy31")) {
            demands().close(Bubble::Pemmy);
            blank("droppemmy31");
            setHolder("pemmy", "pemmy3");
            moveHolder("pemmy3", 461.15, 306.25);
            addNew("pemmy", "pemmynormalbathrob");
            removeDragObject();
            demands().show(Bubble::Pemmy, "h_turnmia");
            demands().place(355, 220);
            return true;
        }
        if (wp("h_wantcupboard") && on("droppemmy4")) {
            demands().close(Bubble::Pemmy);
            blank("droppemmy4");
            if (auto c = part("cupboard")) c->gotoAndStop(2);
            setHolder("pemmy", "pemmy4");
            playEffects("dooropen");
            addNew("pemmy", "pemmysearchcupboard");
            currentChar = "duz";
            removeDragObject();
            demands().show(Bubble::Other, "h_wantdrawer");
            return true;
        }
        if (wp("h_comecenter") && on("droppemmy3")) {
            demands().close(Bubble::Pemmy);
            blank("droppemmy3");
            setHolder("pemmy", "pemmy3");
            moveHolder("pemmy3", 378.15, 315.25);
            addNew("pemmy", "pemmydidufindit");
            setHolder("duz", "duz1");
            addNew("duz", "miasobbingpink");
            return done();
        }
        if (wp("h_wanttodomakeup") && on("droppemmy5")) {
            demands().close(Bubble::Pemmy);
            blank("droppemmy5");
            setHolder("pemmy", "pemmy8");
            addNew("pemmy", "pemmywait");
            setHolder("duz", "duz4");
            if (mirror) mirror->gotoAndStop("duz");
            addNew("duz", "mianormalsit");
            setHand(16);
            return done();
        }
        if (wp("h_wanttable") && on("droptablemia")) {
            demands().close(Bubble::Pemmy);
            blank("droptablemia");
            setHolder("pemmy", "pemmy7");
            stopBabySound();
            if (mirror) mirror->gotoAndStop("pemmy");
            addNew("pemmy", "pemmynormalsitblue");
            removeDragObject();
            demands().show(Bubble::Pemmy, "h_comb");
            demands().place(560, 150);
            addNew("duz", "miawait");
            return true;
        }
        return false;
    }
    if (proxy == "Dmom") {
        if (wo("h_momwantchair") && on("droptablemia")) {
            blank("droptablemia");
            demands().close(Bubble::Other);
            setHolder("mom", "tablemom");
            addNew("mom", "momsitwait");
            // Duz knocks 30 frames later, whatever happens meanwhile.
            oneShot(30, [this] { onMomWait(); });
            setHolder("duz", "doormia");
            return done();
        }
        if (wo("h_momtraygoout") && on("dropmom3")) {
            blank("dropmom3");
            demands().close(Bubble::Other);
            setHolder("mom", "mom3");
            playEffects("appear");
            addNew("mom", "momgoout");
            return done();
        }
        if (wo("h_wantpemmy") && on("dropmom2")) {
            blank("dropmom2");
            demands().close(Bubble::Other);
            setHolder("mom", "mom2");
            addNew("mom", "momwhathappened");
            return done();
        }
        if (wo("h_momgoshoe") && on("dropmom3")) {
            blank("dropmom3");
            demands().close(Bubble::Other);
            playEffects("appear");
            setHolder("mom", "mom3");
            addNew("mom", "momgonoshoe");
            return done();
        }
        if (wo("h_wantpemmy1") && on("droppemmy3")) {
            blank("droppemmy3");
            demands().close(Bubble::Other);
            setHolder("mom", "mom4");
            addNew("mom", "momifoundbellis");
            addNew("pemmy", "pemmylookmom");
            return done();
        }
        if (wo("h_gooutshoe") && on("dropmom3")) {
            blank("dropmom3");
            demands().close(Bubble::Other);
            playEffects("appear");
            setHolder("mom", "mom3");
            addNew("mom", "momgoshoe");
            return done();
        }
        return false;
    }
    if (proxy == "Dmia") {
        if (wo("h_momcallmia") && on("dropmia1")) {
            blank("dropmia1");
            demands().close(Bubble::Other);
            setHolder("duz", "bedmia");
            addNew("duz", "mianormalbed");
            for (const char* n : {"DGmiashoes", "DGmiahairband", "DGmiaearring", "bag"}) showFrame1(n);
            setHolder("pemmy", "pemmy3");
            addNew("pemmy", "pemmycomeoutbathroom");
            return done();
        }
        if (wo("h_wantdrawer") && on("droppemmy5")) {
            demands().close(Bubble::Other);
            blank("droppemmy5");
            if (auto d = part("drawer")) d->gotoAndStop(2);
            if (auto c = part("comb")) c->visible = true;
            setHolder("duz", "duz3");
            playEffects("drawer");
            addNew("duz", "miasearchdrawer");
            if (auto d = part("dancingdoll")) d->gotoAndStop("dollfall");
            playEffects("removecloth");
            addNew("pemmy", "pemmydropcloth1");
            return done();
        }
        if (wo("h_miacenter") && on("dropmia1")) {
            blank("dropmia1");
            demands().close(Bubble::Other);
            setHolder("duz", "duz5");
            addNew("duz", "mianormalpink");
            removeDragObject();
            demands().show(Bubble::Pemmy, "h_wanttable");
            flip(P);
            demands().place(606, 160);
            addNew("pemmy", "pemmynormalblue");
            return true;
        }
        return false;
    }
    if (proxy == "Ddad" && wo("h_pickdad") && on("dropdad")) {
        blank("dropdad");
        demands().close(Bubble::Other);
        setHolder("dad", "dad2");
        addNew("dad", "dadnormalshoe");
        removeDragObject();
        demands().show(Bubble::Other, "h_wantgirls");
        demands().place(523, 115);
        return true;
    }
    return false;
}

// ---- first half --------------------------------------------------------------------------------------

void Step3_Spinnet2::afterMomCome() {
    currentChar = "mom";
    showFrame1("hittray");
    demands().show(Bubble::Other, "h_tray");
    demands().place(485, 98);
}

void Step3_Spinnet2::afterMomLaugh() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    addNew("mom", "momnormal");
    demands().show(Bubble::Other, "h_wakeuppemmy2");
    stopSound(SC::SOUND_MOMLAUGH);
}

void Step3_Spinnet2::afterMomHandRub() {
    stopSound(SC::SOUND_SLEEP);
    for (const char* n : {"bed", "blanket"})
        if (auto c = part(n)) c->visible = true;
    addNew("pemmy", "pemmyrubeye");
    addNew("mom", "momlooksleeppemmy");
}

void Step3_Spinnet2::afterEyeRub() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    addNew("pemmy", "pemmywakeup");
}

void Step3_Spinnet2::afterPemmyShakeHead() {
    playEffects("popup");
    if (bathroomIcon) {
        bathroomIcon->x = 78.15;
        bathroomIcon->y = 77.7;
        bathroomIcon->scaleX = bathroomIcon->scaleY = 0.6;
        auto coins = getChildByName("Coins");
        if (coins) addChildAt(bathroomIcon, getChildIndex(coins.get()));
        else addChild(bathroomIcon);
        bathroomIcon->gotoAndPlay(2);
    }
    addNew("pemmy", "pemmysleepnormal");
    addNew("mom", "momnormal");
}

void Step3_Spinnet2::afterBathroomIcon() {
    demands().show(Bubble::Pemmy, "h_bathroom");
    demands().place(195, 195);
    flip(P);
}

void Step3_Spinnet2::afterPemmyGotoBathroom() { demands().show(Bubble::Other, "h_momwantchair"); }

void Step3_Spinnet2::onMomWait() { addNew("duz", "miacome"); }

void Step3_Spinnet2::afterMomHi() {
    currentChar = "mom";
    demands().show(Bubble::Other, "h_momcallmia");
    demands().place(550, 125);
    flip(O);
    addNew("mom", "momsitnormal");
}

void Step3_Spinnet2::afterDuzHi() {
    addNew("duz", "mianormalbed");
    addNew("pemmy", "pemmynormalbathrob");
    demands().show(Bubble::Pemmy, "h_wantbed");
    demands().place(275, 235);
}

void Step3_Spinnet2::afterMilkDrink() {
    if (++counts.actionCount < 4) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_DRINK);
    if (auto t = part("milktray")) t->gotoAndStop("emptyglass");
    addNew("pemmy", "pemmymombed");
    addNew("duz", "mianormalbed");
    addNew("mom", "momdailychores");
}

void Step3_Spinnet2::afterMomGo() {
    empty("mom");
    demands().show(Bubble::Pemmy, "h_wantdoll");
    demands().place(300, 175);
    addNew("pemmy", "pemmynormalbed");
}

void Step3_Spinnet2::afterDollSurprise() {
    addNew("pemmy", "pemmynormalbathrob");
    demands().show(Bubble::Pemmy, "h_dancingdoll");
    demands().place(585, 160);
}

void Step3_Spinnet2::afterDollDance() {
    if (++counts.actionCount < 6) return;
    counts.actionCount = 0;
    playEffects("clap");
    addNew("pemmy", "pemmyclapdoll");
    addNew("duz", "miadollclap");
    showFrame1("dancingdoll");
}

void Step3_Spinnet2::afterDollClap() {
    if (++counts.clapCount < 4) return;
    counts.clapCount = 0;
    addNew("pemmy", "pemmydollthink");
    addNew("duz", "mianormal");
    stopSound(SC::SOUND_CLAP);
}

void Step3_Spinnet2::afterThink() {
    if (++counts.actionCount < 7) return;
    counts.actionCount = 0;
    demands().close(Bubble::Pemmy);
    addNew("pemmy", "pemmynormalbathrob");
    demands().show(Bubble::Pemmy, "h_wanttodance");
    counts.loopCntH = 0;
}

void Step3_Spinnet2::afterLookAtMe() {
    stopSound(SC::SOUND_TALK);
    demands().show(Bubble::Pemmy, "h_clickfordance");
    addNew("pemmy", "pemmynormalbathrob");
}

void Step3_Spinnet2::afterStartDance() {
    if (++counts.actionCount < 5) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_TWIST);
    stopSound(SC::SOUND_SPIN);
    addNew("pemmy", "pemmyfall");
}

void Step3_Spinnet2::afterDuzLaugh() {
    if (currentPemmy() != "pemmyfallsob") return;
    if (++counts.actionCount < 5) return;
    counts.actionCount = 0;
    addNew("duz", "miasorrypemmy");
    stopSound(SC::SOUND_MIALAUGH);
}

void Step3_Spinnet2::afterDuzSorry() {
    addNew("duz", "mianormal");
    demands().show(Bubble::Other, "h_helppemmy");
    demands().place(700, 195);
    flip(O);
}

void Step3_Spinnet2::afterDuzHelpPemmy() {
    addNew("pemmy", "pemmysobbingbathrob");
    addNew("duz", "mialetsdressupdoll");
}

void Step3_Spinnet2::afterPemmyLaughBathrob() {
    if (++laughCount < 4) return;
    laughCount = 0;
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_MIALAUGH);
    addNew("pemmy", "pemmynormalbathrob");
    addNew("duz", "mianormal");
    demands().show(Bubble::Pemmy, "h_doll");
}

void Step3_Spinnet2::pemmyGaveDollToDuz() {
    addNew("pemmy", "pemmylookmia");
    addNew("duz", "miadollwow");
    setDollVisiblility();
}

void Step3_Spinnet2::duzSaidWowDoll() {
    playEffects("laugh");
    playEffects("mialaugh");
    addNew("pemmy", "pemmyshakedoll");
    addNew("duz", "miadolllaugh");
    setDollVisiblility();
    happy().start();
}

// ---- second half -------------------------------------------------------------------------------------

void Step3_Spinnet2::afterPemmyGetReadyDiag() {
    Step3::isTaskUp = false;
    stopSound(SC::SOUND_TALK);
    addNew("pemmy", "pemmynormalbathrob");
    demands().show(Bubble::Pemmy, "h_dress");
    demands().place(360, 220);
    flip(P);
}

void Step3_Spinnet2::afterOpenShoeBox() {
    stopSound(SC::SOUND_SHOCK);
    addNew("pemmy", "pemmytenseshoebox");
    addNew("duz", "miatensepink");
    setVisibility();
    demands().show(Bubble::Pemmy, "h_wantcupboard");
}

void Step3_Spinnet2::afterCupboardSearch() {
    stopSound(SC::SOUND_REMOVECLOTH);
    addNew("pemmy", "pemmytenseblue");
    addNew("duz", "miatensepink");
    demands().show(Bubble::Pemmy, "h_comecenter");
    demands().place(430, 120);
}

void Step3_Spinnet2::afterDuzNo() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    setHolder("mom", "mom3");
    addNew("mom", "momcomenoshoe");
    addNew("duz", "miasobbingpink");
}

void Step3_Spinnet2::afterMomCome2() {
    demands().show(Bubble::Other, "h_pickkaty");
    demands().place(550, 100);
    currentChar = "mom";
    addNew("mom", "momnormalcat");
    stopSound(SC::SOUND_APPEAR);
}

void Step3_Spinnet2::afterMomDontWorry() {
    addNew("mom", "momnormal");
    addNew("pemmy", "pemmynormalblue");
    addNew("duz", "mianormalpink");
    demands().show(Bubble::Other, "h_momgoshoe");
    demands().place(720, 160);
}

void Step3_Spinnet2::afterMomGo2() {
    empty("mom");
    addNew("cat", "catjumpchair");
    stopSound(SC::SOUND_APPEAR);
}

void Step3_Spinnet2::afterCatJumpFromChair() {
    moveHolder("cat1", 726.5, 387.9);
    addNew("cat", "catscratchdoll");
}

void Step3_Spinnet2::afterScratch() {
    if (++scratchCount != 2) return;
    playEffects("shock");
    addNew("pemmy", "pemmycatshock");
    addNew("cat", "catpickdoll");
}

void Step3_Spinnet2::afterCatShock() {
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_SHOCK);
    demands().show(Bubble::Pemmy, "h_catchcat");
    demands().place(270, 235);
    addNew("pemmy", "pemmynormalblue");
    addNew("cat", "catdollnormal");
}

void Step3_Spinnet2::afterPemmyReachCat() {
    stopSound(SC::SOUND_APPEAR);
    empty("pemmy");
    setHolder("pemmy", "pemmy6");
    addNew("pemmy", "pemmycatchcat");
}

void Step3_Spinnet2::afterCatJump1() {
    iscatjump1 = true;
    addNew("cat", "catdollnormal");
    playEffects("appear");
    addNew("duz", "miacatchcat");
}

void Step3_Spinnet2::afterCatJump2() {
    iscatjump2 = true;
    addNew("cat", "catdollnormal");
}

void Step3_Spinnet2::afterDogBark() {
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_DOGBARK);
    playEffects("cattense");
    addNew("cat", "catdropdoll");
    addNew("dog", "dogtense");
}

void Step3_Spinnet2::afterCatRunOut() {
    empty("cat");
    addNew("dog", "dogpickdoll");
}

void Step3_Spinnet2::afterDogPickDoll() {
    addNew("dog", "dogdollnormal");
    demands().show(Bubble::Pemmy, "h_dog");
    demands().place(565, 200);
    addNew("pemmy", "pemmynormalblue");
}

void Step3_Spinnet2::afterPamperDog() {
    if (++counts.actionCount < 3) return;
    counts.actionCount = 0;
    addNew("pemmy", "pemmynormaldog");
    demands().show(Bubble::Pemmy, "h_dogdoll");
}

void Step3_Spinnet2::afterDogGo() {
    stopSound(SC::SOUND_JUMP);
    playEffects("laugh");
    playEffects("mialaugh");
    addNew("pemmy", "pemmylaughblue");
    addNew("duz", "mialaughpink");
    setVisibility();
    // The laugh lasts 60 frames, pauses included.
    oneShot(60, [this] { onDogLaugh(); });
}

void Step3_Spinnet2::onDogLaugh() {
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_MIALAUGH);
    addNew("pemmy", "pemmynormalblue");
    addNew("duz", "mianormalpink");
    playEffects("appear");
    addNew("mom", "momcomeshoe");
}

void Step3_Spinnet2::afterMomCome3() {
    currentChar = "mom";
    demands().show(Bubble::Other, "h_wantpemmy1");
    demands().place(555, 105);
    addNew("mom", "momnormalshoe");
    stopSound(SC::SOUND_APPEAR);
}

void Step3_Spinnet2::afterShoeShock() {
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    addNew("mom", "momweordernew");
    addNew("pemmy", "pemmytenseblue");
}

void Step3_Spinnet2::afterMomDontWorry1() {
    addNew("mom", "momnormalshoe");
    demands().show(Bubble::Other, "h_phone");
    demands().place(490, 119);
}

void Step3_Spinnet2::afterPemmyThanks() {
    playEffects("laugh");
    playEffects("mialaugh");
    playEffects("momlaugh");
    addNew("pemmy", "pemmylaughblue");
    addNew("duz", "mialaughpink");
    setVisibility();
    addNew("mom", "momlaughshoe");
    oneShot(60, [this] { onShoeLaugh(); });
}

void Step3_Spinnet2::onShoeLaugh() {
    stopSound(SC::SOUND_LAUGH);
    stopSound(SC::SOUND_MIALAUGH);
    stopSound(SC::SOUND_MOMLAUGH);
    addNew("pemmy", "pemmynormalblue");
    addNew("mom", "momcanyouhelp");
    addNew("duz", "mianormalpink");
}

void Step3_Spinnet2::afterMomGoShoe() {
    empty("mom");
    demands().show(Bubble::Pemmy, "h_cloth2");
    demands().place(735, 200);
    flip(P);
    addNew("pemmy", "pemmynormalblue");
}

void Step3_Spinnet2::afterDuzComb() {
    demands().show(Bubble::Other, "h_miahairband");
    isDuzCombDone = true;
    addNew("duz", "mianormalsit");
    if (auto c = part("comb")) {
        c->visible = true;
        c->gotoAndStop(1);
    }
}

void Step3_Spinnet2::afterDuzMakeup() {
    demands().show(Bubble::Other, "h_miaearring");
    addNew("duz", "mianormalsit");
    showFrame1("DGmakeupbox");
    tappable("DGmakeupbox", false);
}

void Step3_Spinnet2::afterDuzEarring() {
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    playEffects("clap");
    addNew("pemmy", "pemmyclapblue");
    isDuzEarring = true;
    addNew("duz", "mianormalsit");
}

void Step3_Spinnet2::afterPemmyClapForDuz() {
    if (++counts.actionCount < 4) return;
    counts.actionCount = 0;
    stopSound(SC::SOUND_CLAP);
    addNew("pemmy", "pemmynormalblue");
    setHand(20);
}

void Step3_Spinnet2::afterPemmyChangePos() {
    demands().show(Bubble::Other, "h_miacenter");
    empty("pemmy");
    setHolder("pemmy", "pemmy9");
    addNew("pemmy", "pemmynormalblue");
}

void Step3_Spinnet2::afterPemmyComb() {
    demands().show(Bubble::Pemmy, "h_bow");
    ispemmycombdone = true;
    addNew("pemmy", "pemmynormalsitblue");
    setVisibility();
    if (auto c = part("comb")) c->visible = true;
    showFrame1("drawer");
}

void Step3_Spinnet2::afterPemmyMakeup() {
    demands().show(Bubble::Pemmy, "h_earring");
    addNew("pemmy", "pemmynormalsitblue");
    setVisibility();
    showFrame1("DGmakeupbox");
    tappable("DGmakeupbox", false);
}

void Step3_Spinnet2::afterPemmyWearEarring() {
    if (++counts.actionCount < 2) return;
    counts.actionCount = 0;
    isearringdone = true;
    addNew("pemmy", "pemmylookmirror");
    addNew("duz", "miawow");
    setVisibility();
}

void Step3_Spinnet2::afterDadCome() {
    stopSound(SC::SOUND_APPEAR);
    currentChar = "dad";
    demands().show(Bubble::Other, "h_pickdad");
    demands().place(560, 100);
    flip(O);
    addNew("dad", "dadnormal");
}

void Step3_Spinnet2::afterPemmyShoeSurprised() { addNew("pemmy", "pemmythanksdad"); }

void Step3_Spinnet2::afterPemmyThanksDad() {
    addNew("pemmy", "pemmynormalsitblue");
    demands().show(Bubble::Pemmy, "h_shoe");
    showFrame1("hitshoe");
}
