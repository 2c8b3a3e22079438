/*
 * Runs the turns of pemmy, duz and vez, who each choose a prop, dance, are praised and give
 * thanks. Progress lives in the labels of two demand bubbles: tap, pickUp and drop act only when
 * the touched clip or carried proxy fits a bubble that has reached its end, and they return
 * whether it did. The story methods then set poses and sounds and show the next bubble, which
 * decides what input is accepted next. Several applause steps wait in pause15, whose callback
 * continues the turn. currentPerformer lets steps shared between performers choose the right
 * clips.
 */
#include "levels/level9/Step5BPerformances.hpp"

#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5B_Spinnet2.hpp"

namespace {
using SC = SoundController_Step5;
// P carries pemmy's own requests, from h_askprop to h_wantgoback. Prompts about pemmy, such as
// h_callpemmy and h_afterp, use O along with those for the other performers.
constexpr Bubble P = Bubble::Pemmy;
constexpr Bubble O = Bubble::Other;
} // namespace

// ---- taps --------------------------------------------------------------------------------------------

bool Step5BPerformances::tap(const std::string& name) {
    // Pemmy's bubble is tested before the other one, so a matching pemmy tap wins when both have
    // reached their end.
    auto& d = s_.demands();
    // The box is propbox1 where it is first picked up and propbox once it has been dropped in
    // place, so both names count.
    const bool box = name == "propbox" || name == "propbox1";
    if (name == "pemmy1" && d.atEnd(P, "h_askprop")) {
        d.close(P);
        currentPerformer = "pemmy";
        s_.addNew("pemmy", "pemmycanuchoose");
    } else if (box && d.atEnd(P, "h_propbox")) {
        // In pemmy's bubble h_propbox asks for a tap that opens the box. The same label in the
        // Other bubble asks for the box to be dragged, which pickOther handles.
        s_.addNew("pemmy", "pemmynormal");
        s_.props().open();
    } else if (name == "pemmy1" && d.atEnd(P, "h_pemmyaskdance")) {
        d.close(P);
        s_.playEffects("PEMMYBG");
        s_.setBGVolume(40);
        // The chosen prop forms the end of the label: if selected() yields "2", the result is
        // "pemmydance2". Every selectable value therefore needs a dance label ending in it.
        s_.addNew("pemmy", "pemmydance" + s_.props().selected());
    } else if (d.atEnd(O)) {
        // Held as a local copy, so closing the bubble in tapOther cannot alter the label being
        // matched.
        const std::string other = d.label(O);
        if (box && (other == "h_miaaskprop" || other == "h_jasaskprop")) {
            // The duz clip plays the mia labels and the vez clip the jas labels. dropOther set
            // currentPerformer when the performer was put in place, so the else branch serves vez.
            if (currentPerformer == "duz") s_.addNew("duz", "mianormal");
            else s_.addNew("vez", "jasnormal");
            s_.props().open();
            return true;
        }
        return tapOther(name, other);
    } else {
        return false;
    }
    return true;
}

bool Step5BPerformances::tapOther(const std::string& name, const std::string& other) {
    // Mam's clip is teacher1 until she is dropped on dropmam and teacher afterwards, which is why
    // the welcome and the compliment expect different names.
    if (name == "teacher1" && other == "h_mamwelcome") {
        s_.demands().close(O);
        s_.addNew("mam", "mamwelcome");
    } else if (name == "teacher" && other == "h_afterp") {
        s_.demands().close(O);
        // h_afterp follows all three dances, so the label cannot tell whose compliment is due.
        // With currentPerformer at "duz", mam plays mammiacompliment while duz plays mialookmam;
        // the final else serves vez.
        if (currentPerformer == "pemmy") {
            s_.addNew("mam", "mampemmycompliment");
            s_.addNew("pemmy", "pemmylookmam");
        } else if (currentPerformer == "duz") {
            s_.addNew("mam", "mammiacompliment");
            s_.addNew("duz", "mialookmam");
        } else {
            s_.addNew("mam", "mamjascompliment");
            s_.addNew("vez", "jaslookmam");
        }
    } else if (name == "duz3" && other == "h_miaaskdance") {
        s_.demands().close(O);
        s_.playEffects("MIABG");
        s_.addNew("duz", "miadance" + s_.props().selected());
    } else if (name == "vez3" && other == "h_jasaskdance") {
        s_.demands().close(O);
        s_.playEffects("JASBG");
        s_.addNew("vez", "jasdance" + s_.props().selected());
    } else {
        return false;
    }
    return true;
}

// ---- pick-ups ----------------------------------------------------------------------------------------

bool Step5BPerformances::pickUp(const std::string& name) {
    auto& d = s_.demands();
    // A miss here must fall through rather than return, because pemmy's own bubble may still
    // accept the pick-up.
    if (d.atEnd(O) && pickOther(name, d.label(O))) return true;
    if (name == "pemmy1" && d.atEnd(P, "h_wantgoback")) {
        // Hidden, not closed: drop() still needs this bubble to carry h_wantgoback and be at its
        // end, and closes it once pemmy has landed.
        d.clip(P)->visible = false;
        s_.carry("Dbaby");
        s_.emptyHolder("pemmy1");
        s_.showFrame1("dropall");
        return true;
    }
    return false;
}

// The target revealed with showFrame1 is the one dropOther later tests with on(), so the two names
// must stay paired. The prop box is the exception: no target is revealed when it is picked up.
bool Step5BPerformances::pickOther(const std::string& name, const std::string& other) {
    if (name == "teacher1" && other == "h_pickmam") {
        s_.lift("Dmam", "teacher1", true);
        s_.showFrame1("dropmam");
    } else if (name == "propbox1" && other == "h_propbox") {
        s_.carry("Dobject", "dragpropbox", s_.part("propbox1"));
    } else if (name == "pemmy2" && other == "h_callpemmy") {
        // No clip name is passed to lift for pemmy; the seat clip is blanked by the separate call
        // below.
        s_.lift("Dbaby", nullptr, false);
        s_.blank("pemmy2");
        s_.showFrame1("dropchar");
    } else if (name == "duz2" && other == "h_callmia") {
        s_.lift("Dmia", "duz2", false);
        // The proxy can be null, hence the test. Both Dmia drags, to the performance and back,
        // start it at frame 1.
        if (s_.carrying().proxy()) s_.carrying().proxy()->gotoAndStop(1);
        s_.showFrame1("dropchar");
        s_.stopSound(SC::SOUND_MIATENSE);
        s_.stopSound(SC::SOUND_MIASOBBING);
    } else if (name == "duz3" && other == "h_miawantgoback") {
        s_.lift("Dmia", "duz3", true);
        if (s_.carrying().proxy()) s_.carrying().proxy()->gotoAndStop(1);
        s_.showFrame1("dropmia");
    } else if (name == "vez2" && other == "h_calljas") {
        s_.lift("Djas", "vez2", false);
        s_.showFrame1("dropchar");
    } else if (name == "duz2" && other == "h_askmiapemmy") {
        // One proxy stands for two characters, so pemmy2 is blanked as well as duz2 being handed
        // to lift.
        s_.lift("Dmiapemmy", "duz2", false);
        s_.blank("pemmy2");
        s_.showFrame1("dropchar");
    } else {
        return false;
    }
    return true;
}

// ---- drops -------------------------------------------------------------------------------------------

bool Step5BPerformances::drop(const std::string& proxy) {
    auto& d = s_.demands();
    if (d.atEnd(O) && dropOther(proxy, d.label(O))) return true;
    // Proxy, label, finished bubble and drop target must all agree; otherwise the drop is refused
    // and pemmy's state is left as it was.
    if (proxy == "Dbaby" && d.label(P) == "h_wantgoback" && d.atEnd(P) && s_.on("dropall")) {
        s_.blank("dropall");
        d.close(P);
        s_.removeDragObject();
        s_.playEffects("shortlaugh");
        s_.label("pemmy2", "lookmom");
        s_.addNew("mom", "momlookpemmysmile");
        return true;
    }
    return false;
}

// Four drags share the dropchar target, so proxy and label tell them apart. Dmia with h_callmia on
// dropchar puts duz in duz3, while Dmia with h_miawantgoback on dropmia puts duz back in duz2.
bool Step5BPerformances::dropOther(const std::string& proxy, const std::string& other) {
    if (proxy == "Dmam" && other == "h_pickmam" && s_.on("dropmam")) {
        s_.settle("dropmam");
        s_.setHolder("mam", "teacher");
        s_.addNew("mam", "mamnormal");
        s_.demands().show(O, "h_propbox");
        s_.demands().place(180, 145);
    } else if (proxy == "Dobject" && s_.carrying().imageName() == "dragpropbox" && other == "h_propbox" && s_.on("propbox")) {
        // The box had no revealed target, so settle gets none, and the box clip itself is shown at
        // its new place.
        s_.settle(nullptr);
        s_.showFrame1("propbox");
        s_.addNew("mam", "mamnormal");
        s_.demands().show(O, "h_callpemmy");
    } else if (proxy == "Dbaby" && other == "h_callpemmy" && s_.on("dropchar")) {
        s_.settle("dropchar");
        currentPerformer = "pemmy";
        s_.setHolder("pemmy", "pemmy1");
        s_.playEffects("groupclap");
        s_.addNew("duz", "miaclap");
        s_.addNew("mom", "momclap");
        s_.label("miamom", "clap");
        s_.addNew("pemmy", "pemmynormal");
        // The callback captures this, so the object must still exist when the pause ends. The
        // applause sound keeps going until that callback stops it; the duz and vez turns work the
        // same way.
        s_.pause15([this] { OnHPerformance1(); });
    } else if (proxy == "Dmia" && other == "h_callmia" && s_.on("dropchar")) {
        s_.settle("dropchar");
        currentPerformer = "duz";
        s_.setHolder("duz", "duz3");
        s_.playEffects("groupclap");
        s_.addNew("duz", "mianormal");
        s_.addNew("vez", "jasclap");
        s_.label("pemmy1", "clap");
        s_.addNew("mom", "momclap");
        s_.addNew("mam", "mamnormal");
        s_.label("miamom", "clap");
        s_.pause15([this] { OnMPerformance1(); });
    } else if (proxy == "Dmia" && other == "h_miawantgoback" && s_.on("dropmia")) {
        s_.settle("dropmia");
        s_.setHolder("duz", "duz2");
        s_.addNew("duz", "mianormal");
        // currentChar is assigned before show, as in the other steps that set both, so it already
        // holds the new value when the bubble opens.
        s_.currentChar = "mam";
        s_.demands().show(O, "h_calljas");
        s_.demands().place(180, 145);
    } else if (proxy == "Djas" && other == "h_calljas" && s_.on("dropchar")) {
        s_.settle("dropchar");
        currentPerformer = "vez";
        s_.setHolder("vez", "vez3");
        s_.addNew("vez", "jasnormal");
        s_.addNew("mam", "mamnormal");
        s_.currentChar = "vez";
        s_.playEffects("groupclap");
        s_.addNew("duz", "miaclap");
        s_.label("pemmy1", "clap");
        s_.addNew("mom", "momclap");
        s_.label("miamom", "clap");
        s_.pause15([this] { OnJPerformance1(); });
    } else if (proxy == "Dmiapemmy" && other == "h_askmiapemmy" && s_.on("dropchar")) {
        s_.settle("dropchar");
        s_.setHolder("duz", "duz1");
        s_.addNew("duz", "mianormal");
        s_.setHolder("pemmy", "pemmy3");
        s_.addNew("pemmy", "pemmynormal");
        s_.addNew("mam", "mamwrite");
        // The last drop ends the performances: after the pause, control passes to the results
        // object.
        s_.pause15([this] { s_.results().onMamWrite(); });
    } else {
        return false;
    }
    return true;
}

// ---- the story ---------------------------------------------------------------------------------------

void Step5BPerformances::afterMamLetsBegin() {
    s_.playEffects("groupclap");
    s_.addNew("mom", "momclap");
    s_.addNew("duz", "miaclap");
    s_.addNew("vez", "jasclap");
    s_.label("pemmy2", "clap");
    s_.addNew("mam", "mamnormal");
    // The opening applause: the same pause as the others, with its own counter.
    s_.countdowns().add(s_.counts.clapCount, 15, [this] {
        s_.addNew("vez", "jasnormal");
        s_.addNew("mom", "momnormal");
        s_.addNew("mam", "mamnormal");
        s_.addNew("duz", "mianormal");
        s_.label("pemmy2", "normal");
        // Showing h_pickmam is what lets pickOther accept the drag of teacher1.
        s_.demands().show(O, "h_pickmam");
        s_.stopSound(SC::SOUND_GROUPCLAP);
    });
}

void Step5BPerformances::OnHPerformance1() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.addNew("mam", "pemmychooseprop");
    s_.addNew("duz", "mianormal");
    s_.addNew("mom", "momnormal");
    s_.label("miamom", "normal");
}

void Step5BPerformances::afterMamChoosePemmy() {
    s_.demands().show(P, "h_askprop");
    s_.demands().place(495, 145);
    s_.addNew("pemmy", "pemmynormal");
    s_.addNew("mam", "mamnormal");
}

// The expected tap moves from pemmy1, under h_askprop, to the box, under h_propbox.
void Step5BPerformances::afterPemmyCanUChoose() {
    s_.addNew("pemmy", "pemmynormal");
    s_.demands().show(P, "h_propbox");
    s_.demands().place(495, 145);
}

void Step5BPerformances::afterPemmyDance1() {
    s_.stopDanceTracks();
    s_.playEffects("cheer");
    s_.playEffects("groupclap");
    s_.addNew("duz", "miacheer");
    s_.addNew("vez", "jascheer");
    s_.addNew("mom", "momclap");
    s_.addNew("mam", "mamclap");
    s_.label("miamom", "clap");
    AudienceClap();
    s_.addNew("pemmy", "pemmynormal");
    s_.pause15([this] { OnHPerformance2(); });
}

void Step5BPerformances::OnHPerformance2() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.stopSound(SC::SOUND_CHEER);
    s_.addNew("pemmy", "pemmynormal");
    s_.currentChar = "mam";
    s_.demands().show(O, "h_afterp");
    s_.demands().place(180, 145);
    s_.allNormal();
}

// There is no pause here: the applause lasts until afterPemmyThanks stops it. The duz and vez
// compliments are paired with their thanks steps in the same way.
void Step5BPerformances::afterMamPemmyComp() {
    s_.playEffects("groupclap");
    s_.addNew("pemmy", "pemmythanksaudience");
    s_.addNew("mam", "mamclap");
    s_.addNew("duz", "miaclap");
    s_.addNew("vez", "jasclap");
    s_.addNew("mom", "momclap");
    s_.label("miamom", "clap");
}

void Step5BPerformances::afterPemmyThanks() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.addNew("pemmy", "pemmynormal");
    s_.demands().show(P, "h_wantgoback");
    s_.demands().place(495, 145);
    s_.allNormal();
}

// Hands the turn to duz, since h_callmia makes duz2 available for dragging.
void Step5BPerformances::afterPemmyBackInSeat() {
    s_.demands().show(O, "h_callmia");
    s_.addNew("mom", "momnormal");
    s_.label("pemmy2", "normal");
}

void Step5BPerformances::OnMPerformance1() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.addNew("duz", "mialookmam");
    s_.addNew("mam", "miachooseprop");
    s_.addNew("mom", "momnormal");
    s_.addNew("vez", "jasnormal");
    s_.label("miamom", "normal");
    s_.label("pemmy1", "normal");
}

void Step5BPerformances::afterMamChooseDuz() {
    s_.currentChar = "duz";
    s_.demands().show(O, "h_miaaskprop");
    s_.demands().place(495, 145);
    s_.addNew("mam", "mamnormal");
    s_.addNew("duz", "mianormal");
}

void Step5BPerformances::afterDuzDance1() {
    s_.stopDanceTracks();
    s_.playEffects("cheer");
    s_.playEffects("groupclap");
    s_.addNew("duz", "mianormal");
    s_.label("pemmy2", "cheer");
    s_.addNew("vez", "jascheer");
    s_.addNew("mom", "momclap");
    s_.addNew("mam", "mamclap");
    s_.label("miamom", "clap");
    s_.pause15([this] { OnMJPerformance2(); });
}

// Serves both duz and vez. Nothing here depends on the dancer, because tapOther reads
// currentPerformer when h_afterp is tapped.
void Step5BPerformances::OnMJPerformance2() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.stopSound(SC::SOUND_CHEER);
    s_.label("pemmy2", "normal");
    s_.currentChar = "mam";
    s_.demands().show(O, "h_afterp");
    s_.demands().place(180, 145);
    s_.allNormal();
}

void Step5BPerformances::afterMamDuzComp() {
    s_.playEffects("groupclap");
    s_.label("pemmy1", "clap");
    s_.addNew("mam", "mamclap");
    s_.addNew("vez", "jasclap");
    s_.addNew("mom", "momclap");
    s_.label("miamom", "clap");
    s_.addNew("duz", "miathanksaudience");
}

// Duz's request to go back uses the Other bubble, so it is picked up through pickOther, unlike
// pemmy's.
void Step5BPerformances::afterDuzThanks() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.addNew("duz", "mianormal");
    s_.addNew("mam", "mamnormal");
    s_.currentChar = "duz";
    s_.demands().show(O, "h_miawantgoback");
    s_.demands().place(495, 145);
    s_.addNew("vez", "jasnormal");
    s_.addNew("mom", "momnormal");
    s_.label("miamom", "normal");
    s_.label("pemmy1", "normal");
}

// Vez's prop request opens directly from the applause callback, whereas for pemmy and duz mam
// first plays a choose-prop label.
void Step5BPerformances::OnJPerformance1() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.addNew("duz", "mialookmam");
    s_.addNew("mam", "mamnormal");
    s_.addNew("mom", "momnormal");
    s_.label("miamom", "normal");
    s_.label("pemmy1", "normal");
    s_.demands().show(O, "h_jasaskprop");
    s_.demands().place(495, 145);
}

void Step5BPerformances::afterVezDance1() {
    s_.stopDanceTracks();
    // Both sounds are stopped before being started again, so an earlier run does not overlap the
    // new one.
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.stopSound(SC::SOUND_CHEER);
    s_.playEffects("cheer");
    s_.playEffects("groupclap");
    s_.label("pemmy2", "cheer");
    s_.addNew("vez", "jasnormal");
    s_.addNew("mom", "momclap");
    s_.addNew("mam", "mamclap");
    s_.label("miamom", "clap");
    s_.pause15([this] { OnMJPerformance2(); });
}

void Step5BPerformances::afterMamVezComp() {
    s_.playEffects("groupclap");
    s_.label("pemmy1", "clap");
    s_.addNew("mam", "mamclap");
    s_.addNew("duz", "miaclap");
    s_.addNew("mom", "momclap");
    s_.label("miamom", "clap");
    s_.addNew("vez", "jasthanksaudience");
}

// Vez is not dragged back to a seat: the thanks lead straight to h_askmiapemmy, the drag that
// brings duz and pemmy forward together.
void Step5BPerformances::afterVezThanks() {
    s_.stopSound(SC::SOUND_GROUPCLAP);
    s_.addNew("vez", "jasnormal");
    s_.demands().show(O, "h_askmiapemmy");
    s_.demands().place(180, 145);
    s_.label("pemmy1", "normal");
    s_.addNew("mam", "mamnormal");
    s_.addNew("duz", "mianormal");
    s_.addNew("mom", "momnormal");
    s_.label("miamom", "normal");
}

// Each call flips aud1 to aud7 once: a clip on frame 1 goes to 2, and one on any other frame goes
// to 1. Parts that are not found are skipped.
void Step5BPerformances::AudienceClap() {
    for (int i = 1; i <= 7; ++i)
        if (auto aud = s_.part("aud" + std::to_string(i))) aud->gotoAndStop(aud->currentFrame() == 1 ? 2 : 1);
}
