// The final's presses: the tap of the waiting demand, the pick-ups, the drop tests and the pointer.
#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5B_Spinnet2.hpp"

#include "shell/SoundController.hpp"

namespace {
using SC = SoundController_Step5;

bool isProp(const std::string& name) { return name == "propribbin" || name == "propfan" || name == "propdrum"; }
} // namespace

bool Step5B_Spinnet2::ownButton(const std::string& name) {
    if (name != "btnDone") return false;
    playEffects("done");
    removePropsSelection();
    return true;
}

// ---- taps ----------------------------------------------------------------------------------------------

void Step5B_Spinnet2::clickActivity(const std::string& name) {
    if (isProp(name)) {
        pressProp(name);
        return;
    }
    const bool box = name == "propbox" || name == "propbox1";
    if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_askprop")) {
        demands().close(Bubble::Pemmy);
        currentPerformer = "pemmy";
        addNew("pemmy", "pemmycanuchoose");
    } else if (box && demands().atEnd(Bubble::Pemmy, "h_propbox")) {
        addNew("pemmy", "pemmynormal");
        openPropsSelection();
    } else if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_pemmyaskdance")) {
        demands().close(Bubble::Pemmy);
        playEffects("PEMMYBG");
        setBGVolume(40);
        addNew("pemmy", "pemmydance" + selectedProp);
    } else if (name == "pemmy3" && handAt() == 19) {
        if (auto hand = part("hand")) hand->gotoAndStop(1);
        playEffects("FUSIONBG");
        addNew("mam", "mamnormal");
        addNew("vez", "jasdance1");
        addNew("pemmy", "pemmydance1");
    } else if (name == "pemmy3" && demands().atEnd(Bubble::Pemmy, "h_pemmyround2")) {
        demands().close(Bubble::Pemmy);
        playEffects("cheer");
        addNew("mam", "mamnormal");
        addNew("pemmy", "pemmydance2");
        addNew("vez", "jaswait");
        addNew("duz", "miacheer");
    } else if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_askjas")) {
        demands().close(Bubble::Pemmy);
        emptyHolder("vez1");
        addNew("pemmy", "pemmyhelpjas");
    } else if (demands().atEnd(Bubble::Other)) {
        if (box && (demands().label(Bubble::Other) == "h_miaaskprop" || demands().label(Bubble::Other) == "h_jasaskprop")) {
            if (currentPerformer == "duz") addNew("duz", "mianormal");
            else addNew("vez", "jasnormal");
            openPropsSelection();
            return;
        }
        tapOther(name, demands().label(Bubble::Other));
    }
}

void Step5B_Spinnet2::tapOther(const std::string& name, const std::string& other) {
    if (name == "teacher1" && other == "h_mamwelcome") {
        demands().close(Bubble::Other);
        addNew("mam", "mamwelcome");
    } else if (name == "teacher" && other == "h_afterp") {
        demands().close(Bubble::Other);
        if (currentPerformer == "pemmy") {
            addNew("mam", "mampemmycompliment");
            addNew("pemmy", "pemmylookmam");
        } else if (currentPerformer == "duz") {
            addNew("mam", "mammiacompliment");
            addNew("duz", "mialookmam");
        } else {
            addNew("mam", "mamjascompliment");
            addNew("vez", "jaslookmam");
        }
    } else if (name == "duz3" && other == "h_miaaskdance") {
        demands().close(Bubble::Other);
        playEffects("MIABG");
        addNew("duz", "miadance" + selectedProp);
    } else if (name == "vez3" && other == "h_jasaskdance") {
        demands().close(Bubble::Other);
        playEffects("JASBG");
        addNew("vez", "jasdance" + selectedProp);
    } else if (name == "teacher2" && other == "h_announce11") {
        demands().close(Bubble::Other);
        addNew("mam", "mamannounce11");
    } else if (name == "teacher2" && other == "h_announce12") {
        demands().close(Bubble::Other);
        addNew("mam", "mamannounce12");
    } else if (name == "teacher2" && other == "h_consolemia") {
        demands().close(Bubble::Other);
        addNew("mam", "mamconsolemia");
        addNew("duz", "mialookmamsad");
    } else if (name == "teacher" && other == "h_round2") {
        demands().close(Bubble::Other);
        addNew("mam", "mamstartfinalround2");
    } else if (name == "vez1" && other == "h_jasdance2") {
        demands().close(Bubble::Other);
        addNew("vez", "jasdance2");
    } else if (name == "judge" && other == "h_clickjudge") {
        demands().close(Bubble::Other);
        label("judge", "movepaper");
    } else if (name == "judge" && other == "h_givetrophy") {
        demands().close(Bubble::Other);
        label("judge", "givetrophy");
    }
}

// ---- pick-ups ------------------------------------------------------------------------------------------

bool Step5B_Spinnet2::pickUp(const std::string& name) {
    if (demands().atEnd(Bubble::Other) && pickOther(name, demands().label(Bubble::Other))) return true;
    if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_wantgoback")) {
        demands().clip(Bubble::Pemmy)->visible = false;
        carry("Dbaby");
        emptyHolder("pemmy1");
        showFrame1("dropall");
        return true;
    }
    if (name == "mom1" && handAt() == 29) {
        carry("Dmom");
        emptyHolder("mom1");
        return true;
    }
    if (name == "hitgrandparents" && handAt() == 22) {
        carry("Dgrandparents");
        blank("hitgrandparents");
        if (auto aud = part("aud6")) aud->visible = false;
        showFrame1("dropgrandparents");
        return true;
    }
    if (name == "hitmompemmy" && handAt() == 33) {
        carry("Dbaby");
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(2);
        addNew("mom", "momlookmiamom");
        return true;
    }
    return false;
}

bool Step5B_Spinnet2::pickOther(const std::string& name, const std::string& other) {
    // The lifted one's bubble hides for those carried back or aside; it stays for those carried in.
    auto lift = [this](const char* proxy, const char* holder, bool hide) {
        if (hide) demands().clip(Bubble::Other)->visible = false;
        carry(proxy);
        if (holder) emptyHolder(holder);
    };
    if (name == "teacher1" && other == "h_pickmam") {
        lift("Dmam", "teacher1", true);
        showFrame1("dropmam");
    } else if (name == "propbox1" && other == "h_propbox") {
        carry("Dobject", "dragpropbox", part("propbox1"));
    } else if (name == "pemmy2" && other == "h_callpemmy") {
        lift("Dbaby", nullptr, false);
        blank("pemmy2");
        showFrame1("dropchar");
    } else if (name == "duz2" && other == "h_callmia") {
        lift("Dmia", "duz2", false);
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(1);
        showFrame1("dropchar");
        stopSound(SC::SOUND_MIATENSE);
        stopSound(SC::SOUND_MIASOBBING);
    } else if (name == "duz3" && other == "h_miawantgoback") {
        lift("Dmia", "duz3", true);
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(1);
        showFrame1("dropmia");
    } else if (name == "vez2" && other == "h_calljas") {
        lift("Djas", "vez2", false);
        showFrame1("dropchar");
    } else if (name == "duz2" && other == "h_askmiapemmy") {
        lift("Dmiapemmy", "duz2", false);
        blank("pemmy2");
        showFrame1("dropchar");
    } else if (name == "teacher" && other == "h_wantstage") {
        lift("Dmam", "teacher", true);
        showFrame1("dropmam1");
    } else if (name == "writingpad" && other == "h_writingpad") {
        carry("Dobject", "dragwritingpad");
        if (auto pad = part("writingpad")) pad->visible = false;
    } else if (name == "teacher2" && other == "h_mamgoback1") {
        lift("Dmam", "teacher2", true);
        showFrame1("dropmam");
    } else if (name == "duz1" && other == "h_miawantgoback1") {
        lift("Dmia", "duz1", true);
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(2);
        showFrame1("dropmia4");
        blank("miamom");
        stopSound(SC::SOUND_MIATENSE);
        stopSound(SC::SOUND_MIASOBBING);
    } else if (name == "vez3" && other == "h_clickjas") {
        lift("Dboth", "vez3", true);
        emptyHolder("pemmy3");
        if (carrying().proxy()) carrying().proxy()->gotoAndStop("jaspemmy");
        showFrame1("dropmia");
    } else if (name == "hitjaspemmy" && other == "h_clickjaspemmy") {
        lift("Dboth", "vez1", false);
        emptyHolder("pemmy3");
        if (carrying().proxy()) carrying().proxy()->gotoAndStop("jaspemmy");
        blank("hitjaspemmy");
        showFrame1("dropchar");
    } else if (name == "pemmy1" && other == "h_pickpemmy") {
        lift("Dbaby", "pemmy1", true);
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(1);
    } else if (name == "judge1" && other == "h_askjudge") {
        carry("Djudge");
        if (auto j = part("judge1")) j->visible = false;
        showFrame1("dropjudge");
    } else if (name == "hittropy" && other == "h_trophy") {
        carry("Dobject", "dragtropy");
        blank("hittropy");
        if (auto t = part("trophy")) t->gotoAndStop(2);
    } else {
        return false;
    }
    return true;
}

// ---- drops -----------------------------------------------------------------------------------------------

bool Step5B_Spinnet2::on(const std::string& target) const {
    auto t = part(target);
    return t && carrying().proxyOverlaps(*t);
}

bool Step5B_Spinnet2::dropTests() {
    const std::string proxy = carrying().proxy()->name();
    if (demands().atEnd(Bubble::Other) && dropOther(proxy, demands().label(Bubble::Other))) return true;
    if (dropPemmy(proxy, demands().label(Bubble::Pemmy))) return true;
    if (proxy == "Dmom" && handAt() == 30 && on("droppemmy3")) {
        blank("droppemmy3");
        if (auto hand = part("hand")) hand->gotoAndStop(1);
        removeDragObject();
        setHolder("mom", "mom2");
        addNew("mom", "momnormal");
        demands().show(Bubble::Other, "h_pickpemmy");
        demands().place(390, 100);
        return true;
    }
    if (proxy == "Dgrandparents" && on("dropgrandparents")) {
        blank("dropgrandparents");
        removeDragObject();
        demands().close(Bubble::Pemmy);
        for (const char* who : {"grandpa1", "granny1", "dad1", "judge"}) label(who, "normal");
        if (auto hand = part("hand")) hand->gotoAndStop(33);
        showFrame1("hitmompemmy");
        return true;
    }
    if (proxy == "Dbaby" && handAt() == 23 && on("granny1")) {
        removeDragObject();
        demands().close(Bubble::Pemmy);
        label("granny1", "thisisforyou");
        if (auto hand = part("hand")) hand->gotoAndStop(1);
        return true;
    }
    return false;
}

bool Step5B_Spinnet2::dropPemmy(const std::string& proxy, const std::string& pemmy) {
    if (proxy == "Dbaby" && pemmy == "h_wantgoback" && demands().atEnd(Bubble::Pemmy) && on("dropall")) {
        blank("dropall");
        demands().close(Bubble::Pemmy);
        removeDragObject();
        playEffects("shortlaugh");
        label("pemmy2", "lookmom");
        addNew("mom", "momlookpemmysmile");
        return true;
    }
    return false;
}

bool Step5B_Spinnet2::dropOther(const std::string& proxy, const std::string& other) {
    auto done = [this](const char* zone) {
        if (zone) blank(zone);
        demands().close(Bubble::Other);
        removeDragObject();
    };
    if (proxy == "Dmam" && other == "h_pickmam" && on("dropmam")) {
        done("dropmam");
        setHolder("mam", "teacher");
        addNew("mam", "mamnormal");
        demands().show(Bubble::Other, "h_propbox");
        demands().place(180, 145);
    } else if (proxy == "Dobject" && carrying().imageName() == "dragpropbox" && other == "h_propbox" && on("propbox")) {
        done(nullptr);
        showFrame1("propbox");
        addNew("mam", "mamnormal");
        demands().show(Bubble::Other, "h_callpemmy");
    } else if (proxy == "Dbaby" && other == "h_callpemmy" && on("dropchar")) {
        done("dropchar");
        currentPerformer = "pemmy";
        setHolder("pemmy", "pemmy1");
        playEffects("groupclap");
        addNew("duz", "miaclap");
        addNew("mom", "momclap");
        label("miamom", "clap");
        addNew("pemmy", "pemmynormal");
        pause15(&Step5B_Spinnet2::OnHPerformance1);
    } else if (proxy == "Dmia" && other == "h_callmia" && on("dropchar")) {
        done("dropchar");
        currentPerformer = "duz";
        setHolder("duz", "duz3");
        playEffects("groupclap");
        addNew("duz", "mianormal");
        addNew("vez", "jasclap");
        label("pemmy1", "clap");
        addNew("mom", "momclap");
        addNew("mam", "mamnormal");
        label("miamom", "clap");
        pause15(&Step5B_Spinnet2::OnMPerformance1);
    } else if (proxy == "Dmia" && other == "h_miawantgoback" && on("dropmia")) {
        done("dropmia");
        setHolder("duz", "duz2");
        addNew("duz", "mianormal");
        currentChar = "mam";
        demands().show(Bubble::Other, "h_calljas");
        demands().place(180, 145);
    } else if (proxy == "Djas" && other == "h_calljas" && on("dropchar")) {
        done("dropchar");
        currentPerformer = "vez";
        setHolder("vez", "vez3");
        addNew("vez", "jasnormal");
        addNew("mam", "mamnormal");
        currentChar = "vez";
        playEffects("groupclap");
        addNew("duz", "miaclap");
        label("pemmy1", "clap");
        addNew("mom", "momclap");
        label("miamom", "clap");
        pause15(&Step5B_Spinnet2::OnJPerformance1);
    } else if (proxy == "Dmiapemmy" && other == "h_askmiapemmy" && on("dropchar")) {
        done("dropchar");
        setHolder("duz", "duz1");
        addNew("duz", "mianormal");
        setHolder("pemmy", "pemmy3");
        addNew("pemmy", "pemmynormal");
        addNew("mam", "mamwrite");
        pause15(&Step5B_Spinnet2::onMamWrite);
    } else if (proxy == "Dmam" && other == "h_wantstage" && on("dropmam1")) {
        done("dropmam1");
        setHolder("mam", "teacher2");
        addNew("mam", "mamnormal");
        demands().show(Bubble::Other, "h_writingpad");
        demands().place(340, 100);
    } else if (proxy == "Dobject" && carrying().imageName() == "dragwritingpad" && other == "h_writingpad" && on("teacher2")) {
        done(nullptr);
        addNew("mam", "mamlookpad");
    } else if (proxy == "Dmam" && other == "h_mamgoback1" && on("dropmam")) {
        done("dropmam");
        setHolder("mam", "teacher");
        addNew("mam", "mamwrite");
        currentChar = "duz";
        demands().show(Bubble::Other, "h_miawantgoback1");
        mirrorOther();
        demands().place(240, 135);
    } else if (proxy == "Dmia" && other == "h_miawantgoback1" && on("dropmia4")) {
        done("dropmia4");
        setHolder("duz", "duz4");
        addNew("duz", "mianormal");
        currentChar = "vez";
        addNew("vez", "jasnormal");
        demands().show(Bubble::Other, "h_clickjas");
        demands().place(315, 130);
        label("miamom1", "talk");
        addNew("mom", "momlookmiamom");
    } else if (proxy == "Dboth" && other == "h_clickjas" && on("dropmia")) {
        done("dropmia");
        setHolder("vez", "vez1");
        moveTo("vez1", 330, 235);
        addNew("vez", "jasnoonecandefeatme");
        setHolder("pemmy", "pemmy3");
        moveTo("pemmy3", 450, 235);
        addNew("pemmy", "pemmylookjas");
    } else if (proxy == "Dboth" && other == "h_clickjaspemmy" && on("dropchar")) {
        done("dropchar");
        moveTo("vez1", 330, 215);
        addNew("vez", "jasnormal");
        addNew("mam", "mamclap");
        moveTo("pemmy3", 470, 215);
        addNew("pemmy", "pemmynormal");
        playEffects("groupclap");
        addNew("duz", "miaclap");
        addNew("mom", "momclap");
        label("miamom1", "clap");
        pause15(&Step5B_Spinnet2::OnJHPerformance);
    } else if (proxy == "Dbaby" && other == "h_pickpemmy" && on("mom2")) {
        done(nullptr);
        addNew("mom", "momnormalpemmy");
        addNew("mam", "mamcalljudge");
    } else if (proxy == "Djudge" && other == "h_askjudge" && on("dropjudge")) {
        done("dropjudge");
        label("judge", "normal");
        currentChar = "judge";
        if (demands().clip(Bubble::Other)->scaleX > 0) mirrorOther();
        demands().show(Bubble::Other, "h_clickjudge");
        demands().place(310, 100);
    } else if (proxy == "Dobject" && carrying().imageName() == "dragtropy" && other == "h_trophy" && on("judge")) {
        done(nullptr);
        label("judge", "normaltropy");
        demands().show(Bubble::Other, "h_givetrophy");
    } else {
        return false;
    }
    return true;
}

// ---- the pointing hand -----------------------------------------------------------------------------------

int Step5B_Spinnet2::handFrame() {
    const std::string carried = carrying().proxy() ? carrying().proxy()->name() : "";
    const std::string pemmy = demands().label(Bubble::Pemmy);
    const std::string other = demands().label(Bubble::Other);
    const bool otherOpen = demands().atEnd(Bubble::Other);
    const int shown = handAt();
    if (carried == "Dbaby") {
        if (pemmy == "h_wantgoback") return 5;
        if (otherOpen && other == "h_callpemmy") return 7;
        if (other == "h_pickpemmy") return 35;
        if (shown == 33) return 23;
        return 0;
    }
    if (carried == "Dmia") {
        if (other == "h_miawantgoback") return 8;
        if (otherOpen && other == "h_callmia") return 7;
        if (other == "h_miawantgoback1") return 24;
        return 0;
    }
    if (carried == "Djas") return otherOpen && other == "h_calljas" ? 7 : 0;
    if (carried == "Dmam") {
        if (other == "h_pickmam" || other == "h_mamgoback1") return 15;
        if (other == "h_wantstage") return 18;
        return 0;
    }
    if (carried == "Dmiapemmy") return other == "h_askmiapemmy" ? 17 : 0;
    if (carried == "Djudge") return other == "h_askjudge" ? 34 : 0;
    if (carried == "Dgrandparents") return 18;
    if (carried == "Dboth") {
        if (other == "h_clickjas") return 8;
        if (other == "h_clickjaspemmy") return 7;
        return 0;
    }
    if (carried == "Dobject") {
        if (carrying().imageName() == "dragpropbox" && otherOpen && other == "h_propbox") return 25;
        if (carrying().imageName() == "dragwritingpad") return 1;
        if (carrying().imageName() == "dragtropy") return 32;
        return 0;
    }
    if (carried == "Dmom") {
        if (shown != 29) return 0;
        showFrame1("droppemmy3");
        return 30;
    }
    if (!carried.empty() || !otherOpen) return 0;
    if (other == "h_askmiapemmy") return 16;
    if (other == "h_trophy") {
        showFrame1("hittropy");
        return 31;
    }
    if (other == "h_clickjaspemmy") {
        showFrame1("hitjaspemmy");
        return 2;
    }
    if (other == "h_askjudge") return 21;
    if (other == "h_propbox") return 26;
    if (other == "h_writingpad") return 27;
    return 0;
}
