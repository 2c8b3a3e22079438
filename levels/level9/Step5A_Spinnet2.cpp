#include "levels/level9/Step5A_Spinnet2.hpp"

#include "levels/level9/SoundController_Step5.hpp"
#include "levels/level9/Step5.hpp"
#include "levels/level9/Level9Data.hpp"
#include "runtime/Runtime.hpp"
#include "shell/SoundController.hpp"

#include <cmath>
#include <map>

namespace {

using SC = SoundController_Step5;

// Frames a waiting character holds a posture before the next mood step.
constexpr int MOOD_FRAMES = 60;
// Frames of Pemmy's joy before the task-up screen.
constexpr int HAPPY_FRAMES = 40;

SceneConfig levelConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::Ladders, FrameStep::CarriedSounds, FrameStep::BubbleDelays, FrameStep::FirstDemand,
                    FrameStep::HappyCounter, FrameStep::Refresh};
    c.hintClass = "HintStep5_Step5";
    c.otherHintClass = "OtherHint5_Step5";
    c.busyGate = BusyGate::WithFlight;
    c.miss.sourceReturn = SourceReturn::FrameOneUnlessPhone;
    c.end.taskUpFrames = HAPPY_FRAMES;
    c.end.taskUpStops = {SC::SOUND_LAUGH, SC::SOUND_JUMP};
    c.objectArray = {"hitswingpemmy", "droppemmy1", "hitshoes", "dropdoll",
                     "dancingdoll1",  "shoebox",    "dropmom",  "dropmom1"};
    c.soundKeys = level9::sharedSoundKeys();
    return c;
}


// The prepared clips: the label the script shows a clip by, and its class.

constexpr StoryScene::PreparedClip preparedClips[] = {
    // Pemmy
    {"pemmynormal", "PemmyNormal_Step5"},
    {"pemmywatch", "PemmyWatch_Step5"},
    {"pemmytense", "PemmyTense_Step5"},
    {"pemmysobbing", "PemmySobbing_Step5"},
    {"pemmyNormal_Steplookpet", "PemmyNormal_Steplookpet"},
    {"pemmythrowballdog", "PemmyThrowBallDog_Step5"},
    {"pemmycatchball", "PemmyCatchBall_Step5"},
    {"pemmypickphone", "PemmyPickPhone_Step5"},
    {"pemmyphoneplay", "PemmyPhonePlay_Step5"},
    {"pemmythink", "PemmyThink_Step5"},
    {"pemmyclap", "PemmyClap_Step5"},
    {"pemmystartdance", "PemmyStartDance_Step5"},
    {"dancemove", "DanceMove_Step5"},
    {"pemmylookdown", "PemmyLookShoes_Step5"},
    {"pemmylookpets", "PemmyLookPets_Step5"},
    {"pemmypetclap", "PemmyPetClap_Step5"},
    {"pemmyplaycasio", "PemmyPlayCasio_Step5"},
    {"pemmylookmom", "PemmyLookMom5_Step5"},
    {"pemmythink1", "PemmyThink1_Step5"},
    {"pemmyno", "PemmyNo_Step5"},
    {"pemmypleasetellme", "PemmyPleaseTellMe_Step5"},
    {"pemmyhurray", "PemmyHurray_Step5"},
    {"pemmywearshoes", "PemmyWearShoes_Step5"},
    {"pemmydancewithshoes", "PemmyDanceWithShoes_Step5"},
    {"pemmythanksmom", "PemmyThanksMom_Step5"},
    {"pemmyok", "PemmyOk_Step5"},
    {"pemmycomb", "PemmyComb_Step5"},
    {"pemmybowclap", "PemmyBowClap_Step5"},
    {"pemmyiamready", "PemmyIAmReady_Step5"},
    {"pemmylaugh", "PemmyLaugh_Step5"},
    // Mom
    {"momcome", "MomCome5_Step5"},
    {"momlookpemmypiano", "MomLookPemmyPiano_Step5"},
    {"momhideshoenormal", "MomHideShoeNormal5_Step5"},
    {"momhideshoetense", "MomHideShoeTense_Step5"},
    {"momihavesomething", "MomIHaveSomething_Step5"},
    {"momhideshoelookpemmy", "MomHideShoeLookPemmy_Step5"},
    {"momshowshoes", "MomShowShoes_Step5"},
    {"momshoenormal", "MomShoeNormal5_Step5"},
    {"momnormal", "MomNormal_Step5"},
    {"momtense", "MomTense_Step5"},
    {"mompemmylaugh", "MomPemmyLaugh_Step5"},
    {"momlookpemmy", "MomLookPemmy_Step5"},
    {"momlaugh", "MomLaugh_Step5"},
    {"momletsgo", "MomLetsGo_Step5"},
    {"momgo", "MomGo_Step5"},
    // the cat
    {"catnormal", "CatNormal_Step5"},
    {"catthrowball", "CatThrowBall_Step5"},
    {"cattense", "CatTense_Step5"},
    {"catjumpnearcasio", "CatJumpNearCasio_Step5"},
    {"catplaycasio", "CatPlayCasio_Step5"},
    {"catjump", "CatJump_Step5"},
    // the dog
    {"dognormal", "DogNormal_Step5"},
    {"dogtense", "DogTense_Step5"},
    {"dogjumpnearball", "DogJumpNearBall_Step5"},
    {"dogjumpball", "DogJumpBall_Step5"},
    {"dogjump", "DogJump_Step5"},
};

constexpr StoryScene::PreparedClip dragImages[] = {
    {"dragball", "DragBall_Step5"},       {"dragdancingdoll", "Dragdancingdoll_Step5"},
    {"dragdress", "DragDress_Step5"},     {"dragcomb", "DragComb_Step5"},
    {"dragpemmybow", "DragPemmyBow_Step5"}, {"dragcasio", "DragCasio_Step5"},
    {"dragoldshoes", "DragOldShoes_Step5"},
};

// Places that answer taps under their own names, whatever they show inside.
constexpr const char* wholeClips[] = {"pemmy1", "pemmy2", "mom1", "mom", "cat", "cat1", "dog",
                                      "dog1",   "swing",  "casio", "phone", "toy1", "DGpemmybow"};

// Where each demand's bubble stands (the bubble's own point, in the scene).
const std::map<std::string, std::pair<double, double>> bubblePlaces{
    {"h_phone", {420, 215}},     {"h_wantfloor1", {640, 235}}, {"h_swing", {420, 215}},
    {"h_wantfloor", {150, 135}}, {"h_ball", {420, 215}},       {"h_doll", {420, 215}},
    {"h_wanttodance", {420, 215}}, {"h_piano", {420, 215}},    {"h_shoes", {420, 215}},
    {"h_dress", {420, 215}},     {"h_comb", {420, 215}},       {"h_bow", {420, 215}},
    {"h_pickmom", {640, 215}},   {"h_revelshoes", {560, 180}}, {"h_momwanttogo", {560, 180}},
};

} // namespace

Step5A_Spinnet2::Step5A_Spinnet2() : StoryScene("Step5A_Spinnet2", Step5::statics, levelConfig()) {}

// ---- structure -------------------------------------------------------------------------------------

void Step5A_Spinnet2::prepareClips() {
    prepareAll(preparedClips, dragImages);

    // Pemmy's mood steps come every 60 frames while her bubble is open, in her holder or on the swing.
    MoodLadder pemmy;
    pemmy.who = "pemmy";
    pemmy.kind = MoodKind::Pemmy;
    pemmy.counter = &waits().frames("H");
    pemmy.threshold = MOOD_FRAMES;
    pemmy.counts = [this] { return demands().isOpen(Bubble::Pemmy); };
    pemmy.labelClip = "swing";
    pemmy.labelClipQuietFrames = {1, 2};
    moods().addLadder(std::move(pemmy));
    // Mom turns tense once.
    moods().addLadder("mom", MoodKind::GrownUp, waits().frames("other"), MOOD_FRAMES, [this] { return demands().isOpen(Bubble::Other); });
    moods().addFamily("pemmy", {"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing"});
    moods().addFamily("mom", {"momhideshoenormal", "", "momhideshoetense", ""});
    moods().addFamily("mom", {"momnormal", "", "momtense", ""});
}

void Step5A_Spinnet2::setUpScene() {
    for (const char* name : wholeClips)
        if (auto c = part(name)) c->mouseChildren = false;
    // Mom is the only other character who asks for anything here.
    currentChar = "mom";
    orderArray = {"h_phone", "h_swing", "h_ball"};
    setHolder("pemmy", "pemmy1");
    addNew("pemmy", "pemmynormal");
    setHolder("cat", "cat");
    addNew("cat", "catnormal");
    setHolder("dog", "dog");
    addNew("dog", "dognormal");
    setHolder("mom", "mom1");
}

void Step5A_Spinnet2::afterAddNew(const std::string& who, const std::string&) {
    if (who == "pemmy") setVisibility();
}

// ---- the first tasks ---------------------------------------------------------------------------------

void Step5A_Spinnet2::getOrder() {
    if (orderArray.empty()) return;
    auto n = static_cast<double>(orderArray.size());
    auto index = static_cast<std::size_t>(std::floor(rt::runtime().random() * n));
    if (index >= orderArray.size()) index = orderArray.size() - 1;
    demands().show(Bubble::Pemmy, orderArray[index]);
    orderArray.erase(orderArray.begin() + static_cast<std::ptrdiff_t>(index));
}

void Step5A_Spinnet2::checkAct() {
    if (++toyCount < 3) getOrder();
    else addNew("pemmy", "pemmythink");
}

// ---- the costume rule ----------------------------------------------------------------------------------

void Step5A_Spinnet2::setVisibility() {
    // The bubble waiting to open stands where its demand's layout puts it.
    for (auto [pending, which] : {std::pair{demands().pending(Bubble::Pemmy), Bubble::Pemmy}, std::pair{demands().pending(Bubble::Other), Bubble::Other}}) {
        if (!pending) continue;
        auto it = bubblePlaces.find(demands().label(which));
        if (it != bubblePlaces.end()) {
            auto b = demands().clip(which);
            b->x = it->second.first;
            b->y = it->second.second;
        }
    }
    auto baby = character("pemmy").shown;
    if (!baby) return;
    auto partOf = [&](const char* name) { return baby->child<rt::MovieClip>(name); };
    if (auto head = partOf("head")) {
        if (isbow) head->gotoAndStop("hairbow");
        else if (isHairStyle) head->gotoAndStop("hairstyle");
    }
    auto pair = [&](const char* a, const char* b, const char* label) {
        auto first = partOf(a);
        auto second = partOf(b);
        if (first && second) {
            first->gotoAndStop(label);
            second->gotoAndStop(label);
        }
    };
    if (isNewDress) {
        if (auto body = partOf("body")) body->gotoAndStop("new");
        for (const char* shoe : {"shoe1", "shoe2"})
            if (auto s = partOf(shoe)) s->gotoAndStop("newsocks");
        pair("thigh1", "thigh2", "new");
        pair("leg1", "leg2", "new");
    } else if (isShoe) {
        for (const char* shoe : {"shoe1", "shoe2"})
            if (auto s = partOf(shoe)) s->gotoAndStop("new");
    }
}

// ---- taps -------------------------------------------------------------------------------------------------

void Step5A_Spinnet2::clickActivity(const std::string& name) {
    if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_wanttodance")) {
        demands().close(Bubble::Pemmy);
        playEffects("humming");
        addNew("pemmy", "pemmystartdance");
    } else if (name == "mom" && demands().atEnd(Bubble::Other, "h_revelshoes")) {
        demands().close(Bubble::Other);
        addNew("mom", "momshowshoes");
    } else if (name == "toy1") {
        if (auto toy = part("toy1")) toy->gotoAndStop(2);
    }
}

bool Step5A_Spinnet2::pickUp(const std::string& name) {
    auto carryPemmy = [this](const std::string& from) {
        demands().clip(Bubble::Pemmy)->visible = false;
        carry("Dbaby");
        emptyHolder(from);
    };
    if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_swing")) {
        carryPemmy("pemmy1");
        return true;
    }
    if (name == "pemmy1" && demands().atEnd(Bubble::Pemmy, "h_phone")) {
        carryPemmy("pemmy1");
        showFrame1("dropmom1");
        return true;
    }
    if (name == "pemmy2" && demands().atEnd(Bubble::Pemmy, "h_wantfloor1")) {
        carryPemmy("pemmy2");
        showFrame1("droppemmy1");
        return true;
    }
    if (name == "hitswingpemmy" && demands().atEnd(Bubble::Pemmy, "h_wantfloor")) {
        blank("hitswingpemmy");
        demands().clip(Bubble::Pemmy)->visible = false;
        carry("Dbaby");
        showFrame1("swing");
        showFrame1("droppemmy1");
        return true;
    }
    if (name == "hitshoes" && demands().atEnd(Bubble::Pemmy, "h_shoes")) {
        blank("hitshoes");
        carry("Dobject", "dragoldshoes");
        addNew("mom", "momnormal");
        return true;
    }
    if (name == "mom1" && demands().atEnd(Bubble::Other, "h_pickmom")) {
        showFrame1("dropmom");
        demands().clip(Bubble::Other)->visible = false;
        carry("Dmom");
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(1);
        emptyHolder("mom1");
        return true;
    }
    if (name == "casio" && demands().atEnd(Bubble::Pemmy, "h_piano")) {
        carry("Dobject", "dragcasio", part("casio"));
        addNew("cat", "catnormal");
        stopSound(SC::SOUND_PIANO);
        return true;
    }
    if (name == "mom" && demands().atEnd(Bubble::Other, "h_momwanttogo")) {
        showFrame1("dropmom1");
        demands().clip(Bubble::Other)->visible = false;
        carry("Dmom");
        if (carrying().proxy()) carrying().proxy()->gotoAndStop(2);
        emptyHolder("mom");
        return true;
    }
    return false;
}

bool Step5A_Spinnet2::keepsOnFinger() {
    // The keyboard has a source but no flight: it stays on the finger until it reaches Pemmy.
    return carrying().imageName() == "dragcasio" && demands().label(Bubble::Pemmy) == "h_piano";
}

// ---- drops ---------------------------------------------------------------------------------------------------

bool Step5A_Spinnet2::on(const std::string& target) const {
    auto t = part(target);
    return t && carrying().proxyOverlaps(*t);
}

bool Step5A_Spinnet2::dropTests() {
    const std::string proxy = carrying().proxy()->name();
    if (proxy == "Dbaby") return dropBaby(demands().label(Bubble::Pemmy));
    if (proxy == "Dmom") return dropMom(demands().label(Bubble::Other));
    // While Mom waits no thing is ever accepted.
    if (proxy == "Dobject" && !demands().atEnd(Bubble::Other)) return dropThing(demands().label(Bubble::Pemmy));
    return false;
}

bool Step5A_Spinnet2::dropBaby(const std::string& pemmy) {
    if (pemmy == "h_swing" && on("swing")) {
        playEffects("swing");
        demands().close(Bubble::Pemmy);
        if (auto swing = part("swing")) swing->gotoAndStop(2);
        removeDragObject();
        return true;
    }
    if (pemmy == "h_wantfloor" && on("droppemmy1")) {
        blank("droppemmy1");
        demands().close(Bubble::Pemmy);
        addNew("pemmy", "pemmynormal");
        removeDragObject();
        checkAct();
        return true;
    }
    if (pemmy == "h_phone" && on("dropmom1")) {
        if (auto phone = part("phone")) phone->gotoAndStop(2);
        blank("dropmom1");
        demands().close(Bubble::Pemmy);
        setHolder("pemmy", "pemmy2");
        addNew("pemmy", "pemmypickphone");
        removeDragObject();
        return true;
    }
    if (pemmy == "h_wantfloor1" && on("droppemmy1")) {
        blank("droppemmy1");
        demands().close(Bubble::Pemmy);
        setHolder("pemmy", "pemmy1");
        addNew("pemmy", "pemmynormal");
        removeDragObject();
        checkAct();
        return true;
    }
    return false;
}

bool Step5A_Spinnet2::dropMom(const std::string& mom) {
    if (!demands().atEnd(Bubble::Other)) return false;
    if (mom == "h_pickmom" && on("dropmom")) {
        stopSound(SC::SOUND_PIANO);
        if (auto* s = sound()) s->playMusic(SC::MUSIC_INGAME1);
        blank("dropmom");
        demands().close(Bubble::Other);
        setHolder("mom", "mom");
        addNew("mom", "momihavesomething");
        addNew("pemmy", "pemmylookmom");
        if (auto ball = part("DGball")) ball->visible = true;
        addNew("dog", "dognormal");
        addNew("cat", "catnormal");
        if (auto casio = part("casio")) casio->gotoAndStop(5);
        showFrame1("dancingdoll1");
        showFrame1("toy1");
        removeDragObject();
        return true;
    }
    if (mom == "h_momwanttogo" && on("dropmom1")) {
        blank("dropmom1");
        demands().close(Bubble::Other);
        setHolder("mom", "mom1");
        playEffects("appear");
        addNew("mom", "momgo");
        removeDragObject();
        return true;
    }
    return false;
}

bool Step5A_Spinnet2::dropThing(const std::string& pemmy) {
    if (!demands().atEnd(Bubble::Pemmy)) return false;
    if (carrying().imageName() == "dragball" && pemmy == "h_ball" && on("pemmy1")) {
        demands().close(Bubble::Pemmy);
        addNew("pemmy", "pemmythrowballdog");
        emptyHolder("dog");
        removeDragObject();
        return true;
    }
    if (carrying().imageName() == "dragdancingdoll" && pemmy == "h_doll" && on("dropdoll")) {
        blank("dropdoll");
        demands().close(Bubble::Pemmy);
        playEffects("clap");
        addNew("pemmy", "pemmyclap");
        playEffects("doll");
        // The music goes down while the doll dances, and stays so for the rest of the run.
        statics().BGVolume = 20;
        if (!statics().musicOff)
            if (auto* s = sound()) s->setMusicVolume(20);
        if (auto doll = part("dancingdoll1")) doll->gotoAndStop("dance");
        removeDragObject();
        return true;
    }
    if (carrying().imageName() == "dragcasio" && pemmy == "h_piano") {
        auto place = part("pemmy1");
        if (!place || !Carrying::pointerInside(*place)) return false;
        demands().close(Bubble::Pemmy);
        if (auto* s = sound()) s->stopMusic();
        playEffects("piano");
        addNew("pemmy", "pemmyplaycasio");
        addNew("cat", "catjump");
        removeDragObject();
        return true;
    }
    if (carrying().imageName() == "dragoldshoes" && pemmy == "h_shoes" && on("pemmy1")) {
        demands().close(Bubble::Pemmy);
        if (auto box = part("shoebox")) box->gotoAndStop(3);
        isShoe = true;
        addNew("pemmy", "pemmywearshoes");
        removeDragObject();
        return true;
    }
    if (carrying().imageName() == "dragdress" && pemmy == "h_dress" && on("pemmy1")) {
        demands().close(Bubble::Pemmy);
        isNewDress = true;
        addNew("pemmy", "pemmynormal");
        removeDragObject();
        demands().show(Bubble::Pemmy, "h_comb");
        return true;
    }
    if (carrying().imageName() == "dragcomb" && pemmy == "h_comb" && on("pemmy1")) {
        demands().close(Bubble::Pemmy);
        playEffects("comb");
        addNew("pemmy", "pemmycomb");
        removeDragObject();
        return true;
    }
    if (carrying().imageName() == "dragpemmybow" && pemmy == "h_bow" && on("pemmy1")) {
        busy = true;
        demands().close(Bubble::Pemmy);
        isbow = true;
        playEffects("clap");
        addNew("pemmy", "pemmybowclap");
        removeDragObject();
        return true;
    }
    return false;
}

// ---- the pointing hand ----------------------------------------------------------------------------------------

int Step5A_Spinnet2::handFrame() {
    const std::string carried = carrying().proxyName();
    const bool pemmyOpen = demands().atEnd(Bubble::Pemmy);
    const bool momOpen = demands().atEnd(Bubble::Other);
    const std::string pemmy = pemmyOpen ? demands().label(Bubble::Pemmy) : "";
    const std::string mom = momOpen ? demands().label(Bubble::Other) : "";
    if (carried == "Dbaby") {
        if (pemmy == "h_swing") return 15;
        if (pemmy == "h_wantfloor" || pemmy == "h_wantfloor1") return 16;
        if (pemmy == "h_phone") return 17;
        return 0;
    }
    if (carried == "Dmom") {
        if (mom == "h_pickmom") return 19;
        if (mom == "h_momwanttogo") return 20;
        return 0;
    }
    if (carried == "Dobject") {
        if (carrying().imageName() == "dragdancingdoll" && pemmy == "h_doll") return 18;
        if (pemmy == "h_bow") return 1;
        return 0;
    }
    if (pemmy == "h_doll") return 1;
    if (pemmy == "h_bow") return 21;
    return 0;
}
