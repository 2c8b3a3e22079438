#include "classic/levels/Step1_StudiolaN.hpp"

#include "classic/SoundController_StudiolaN.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace {

using SC = SoundController_StudiolaN;

ClassicConfig levelConfig() {
    ClassicConfig c;
    c.level = 1;
    c.levelTime = 420;
    c.threeStepFirst = {"_crownH"};
    c.fourStep = {"_crown", "_pony"};
    c.closesPanelWhenPaused = true;
    c.effects = SC::soundKeys();
    c.stops = {{"stopSob", SC::SOUND_SOB},   {"stopLaugh", SC::SOUND_LAUGH}, {"stopTalk", SC::SOUND_TALK},
               {"stopClap", SC::SOUND_CLAP}, {"stopCry", SC::SOUND_CRY}};
    return c;
}

const char* const hitAreas[] = {"hitBaby2",      "hitCandle",     "hitDoll1",     "hitMom2",
                                "hitDballoonA1", "hitDballoonL2", "hitDballoonE", "hitDballoonN"};
const char* const hiddenAtStart[] = {"frog",       "gift1",       "gift2",      "gift3",      "doll1",
                                     "clip",       "fly_doll",    "ballToy11",  "balloon1.balloonA1",
                                     "balloon1.balloonL2", "balloon1.balloonE", "balloon1.balloonN",
                                     "balloon1.balloonA11", "balloon1.balloonL21", "balloon1.balloonE1",
                                     "balloon1.balloonN1"};

bool isLetterSearch(const std::string& word) {
    return word.rfind("h_balloon", 0) == 0 && word != "h_balloonBurst";
}
bool isSearch(const std::string& word) { return isLetterSearch(word) || word.rfind("h_wrong", 0) == 0; }

} // namespace

Step1_StudiolaN::Step1_StudiolaN() : LevelEngine_StudiolaN("Step1_StudiolaN", levelConfig()) {}

int Step1_StudiolaN::randomIndex(std::size_t n) {
    return std::min(static_cast<int>(n) - 1, static_cast<int>(std::floor(rt::runtime().random() * static_cast<double>(n))));
}

// ---- start ------------------------------------------------------------------------------------------

void Step1_StudiolaN::setScreen() {
    show("baby1", "normal");
    baby("blank");
    mom("normal");
    hide("mom2");
    tapsOff("mom2");
    for (const char* h : hiddenAtStart) hide(h);
    for (const char* h : hitAreas) tapsOff(h);
    tapsWhole("baby2");
    hide("baby2.frog");
    tapsOff("mom1.crown");
    tapsWhole("baby1");
    tapsWhole("soap");
    tapsWhole("lighter");
    tapsOff("door");
}

void Step1_StudiolaN::startScript() {
    posH1 = true;
    posM1 = true;
    currentBaby = clip("baby1");
    currentMom = clip("mom1");
    randArray = {"m_water1", "m_Dlighter"};
    letterHunt_.start();
}

void Step1_StudiolaN::decideFirstAction() {
    show("baby1", "normal");
    ask('H', "h_baby1");
    canPick = true;
}

// ---- what a bubble enables -------------------------------------------------------------------------------

void Step1_StudiolaN::searchTaps() {
    onlyPart("baby2", "baby");
}

void Step1_StudiolaN::onActHint(char owner) {
    const std::string& w = nextAction;
    if (owner == 'H') {
        if (w == "h_openHair") {
            handTo("head");
            onlyPart("baby2", "head1");
        } else if (w == "h_baby2" || isSearch(w) || w == "h_balloonBurst") {
            handTo("give_baby22");
            searchTaps();
        } else if (w == "h_Dsoap") {
            handTo("pick_soap");
        } else if (w.rfind("h_water", 0) == 0) {
            handTo("water1");
            onlyPart("baby2", "water1");
        } else if (w == "h_Dcrown") {
            handTo("crown");
            onlyPart("baby2", "crown");
        } else if (w == "h_Ddoll") {
            handTo("doll");
            onlyPart("baby2", "doll");
        } else if (w.rfind("h_Dballoon", 0) == 0) {
            handTo("pick_balloon");
            onlyPart("baby2", "balloon");
        }
        return;
    }
    if (w == "m_water1") {
        handTo("water1");
        onlyPart("baby2", "water1");
    } else if (w == "m_Dlighter") {
        handTo("pick_lighter");
        tapsOff("hitCandle");
    } else if (w == "m_Dcrown") {
        handTo("crownM");
        onlyPart("baby2", "crown");
    } else if (w == "m_Dcrown1") {
        handTo("crownB");
        onlyPart("mom1", "crown");
    } else if (w == "m_openDoor") {
        handTo("openDoor");
        tapsWhole("door");
    } else if (w == "m_mom1") {
        tapsWhole("mom1");
    }
}

// ---- picks and taps ------------------------------------------------------------------------------------

void Step1_StudiolaN::pickOrTap(const std::string& n) {
    const std::string w = nextAction;
    bool h = canAct('H'), m = canAct('M');
    if (w == "h_baby1" && n == "baby1" && posH1 && h) {
        carry("Dbaby", clip("baby1"), true);
        handOff();
        posH1 = posH2 = false;
        showFrame("hintH", 1);
        showFrame("Dbaby", 1);
        stopMoodSounds();
        handTo("drop_baby2");
        tapsWhole("hitBaby2");
    } else if (w == "h_openHair" && n == "head1" && posH2 && h) {
        partOff("baby2.head1");
        success('H');
        unhide("clip");
        baby("normal");
        showRandomHint();
    } else if (w == "m_water1" && n == "water1" && posM1 && m) {
        partOff("baby2.water1");
        if (auto b = clip("baby2")) b->mouseChildren = false;
        success('M');
        mom("throw_water");
        baby("mom_throw_water");
        nextAction = "h_baby2";
    } else if (w == "h_baby2" && pemmyTapped(n) && posH2 && h) {
        success('H');
        baby("throw_water");
        mom("baby_throw_water");
    } else if (w == "m_Dlighter" && n == "lighter" && posM1 && m) {
        carry("Dlighter", clip("lighter"), true);
        handTo("drop_lighter");
        tapsWhole("hitCandle");
    } else if (w == "h_Dsoap" && n == "soap" && posH2 && h) {
        carry("Dsoap", clip("soap"), false);
        showFrame("soap", 2);
        handOff();
    } else if (w.rfind("h_water", 0) == 0 && n == "water1" && posH2 && h) {
        partOff("baby2.water1");
        if (auto b = clip("baby2")) b->mouseChildren = false;
        success('H');
        if (w == "h_water1") nextAction = "h_water2";
        else if (w == "h_water2") nextAction = "h_Dcrown";
        else if (w == "h_water3") nextAction = "m_Dfrog";
        else nextAction = "m_Dgift1";
        if (labelOf("baby2").find("crown") != std::string::npos) {
            baby("search_loop_crown");
        } else {
            baby("search_soap");
            mom("laugh");
            playEffects("momLaugh");
            startHappy();
        }
    } else if (w == "h_Dcrown" && n == "crown" && posH2 && h) {
        carry("Dcrown", clip("baby2"), false);
        baby("normal");
        handTo("drop_crown");
        onlyPart("baby2", "hitHead");
    } else if (w == "m_Dfrog" && n == "frog" && m) {
        carry("Dfrog", clip("frog"), true);
        if (auto b = clip("hintM.hint"); b && b->currentLabel() == "m_Dfrog") {
            handTo("drop_frog");
            onlyPart("baby2", "water1");
        }
    } else if (w == "h_baby3" && pemmyTapped(n) && posH2 && h) {
        carry("Dbaby", clip("baby2"), false);
        baby("blank");
        handOff();
        posH1 = posH2 = false;
        showFrame("hintH", 1);
        showFrame("Dbaby", 2);
        stopMoodSounds();
        handTo("drop_baby2");
        tapsWhole("hitBaby2");
    } else if (w == "m_Dgift1" && n == "gift1" && posM1 && m) {
        carry("Dgift1", clip("gift1"), true);
        handTo("give_baby2");
    } else if (w == "h_Ddoll" && n == "doll" && posH2 && h) {
        carry("Ddoll", clip("baby2"), false);
        baby("normal_crown");
        handTo("drop_doll1");
        tapsWhole("baby2");
        tapsWhole("hitDoll1");
    } else if (isSearch(w) && pemmyTapped(n) && posH2 && h) {
        letterHunt_.search(w);
    } else if (w.rfind("h_Dballoon", 0) == 0 && n == "balloon" && h) {
        letterHunt_.carryLetter();
    } else if (w == "m_Dcrown" && n == "crown" && posM1 && m) {
        carry("Dcrown", clip("baby2"), false);
        baby("normal");
        handTo("mom1_crown");
        tapsOff("baby2");
        partOff("baby2.hitHead");
    } else if (w == "h_balloonBurst" && pemmyTapped(n) && posH2 && h) {
        success('H');
        baby("search_burst");
        nextAction = "m_Dcrown1";
    } else if (w == "m_Dcrown1" && n == "crown" && posM1 && m) {
        carry("Dcrown", clip("mom1"), false);
        mom("normal");
        handTo("drop_crown");
        onlyPart("baby2", "hitHead");
    } else if (w == "m_Dgift2" && n == "gift2" && posM1 && m) {
        carry("Dgift2", clip("gift2"), true);
        handTo("give_mom1");
    } else if (w == "m_openDoor" && n == "door" && posM1 && m) {
        tapsOff("door");
        success('M');
        showFrame("door", 2);
        playEffects("openDoor");
        mom("normal");
        ask('M', "m_mom1");
    } else if (w == "m_mom1" && n == "mom1" && posM1 && m) {
        carry("Dmom", clip("mom1"), true);
        handOff();
        posM1 = posM2 = false;
        showFrame("hintM", 1);
        handTo("drop_mom2");
        tapsWhole("hitMom2");
    } else if (w == "h_Ddoll1" && n == "doll1" && posH2 && h) {
        carry("Ddoll", clip("doll1"), true);
    }
}

// ---- drops --------------------------------------------------------------------------------------------

bool Step1_StudiolaN::dropTests() {
    const std::string d = carried();
    const std::string w = nextAction;
    if (d == "Dlighter" && w == "m_Dlighter" && posM1 && canAct('M') && pointerIn("hitCandle")) {
        tapsOff("hitCandle");
        success('M');
        showFrame("candle", 2);
        playEffects("lighter");
        mom("look_baby2");
        return true;
    }
    if (d == "Dcrown" && w == "h_Dcrown" && posH2 && canAct('H') && pointerIn("baby2.hitHead")) {
        partOff("baby2.hitHead");
        success('H');
        success('M');
        baby("normal_crown");
        baby("look_up_crown");
        nextAction = "h_water3";
        return true;
    }
    if (d == "Dcrown" && w == "m_Dcrown1" && posH2 && canAct('M') && pointerIn("baby2.hitHead")) {
        partOff("baby2.hitHead");
        success('H');
        success('M');
        baby("normal_crown");
        baby("splash");
        mom("laugh");
        playEffects("momLaugh");
        return true;
    }
    if (d == "Dfrog" && w == "m_Dfrog" && posM1 && canAct('M') && pointerIn("baby2.water1")) {
        partOff("baby2.water1");
        success('M');
        // Pemmy herself takes the next tap again.
        onlyPart("baby2", "baby");
        tapsOpen("baby2.b1");
        tapsWhole("baby2.b1.b2");
        unhide("baby2.frog");
        if (auto f = clip("baby2.frog")) f->gotoAndPlay(1);
        mom("look_baby2");
        nextAction = "h_baby3";
        if (auto* face = babyMoodClip(); face && labelOf("baby2") == "got_lizard") face->gotoAndStop("laughA");
        playEffects("laugh");
        startHappy();
        return true;
    }
    if (d == "Ddoll" && w == "h_Ddoll" && posH2 && canAct('H') && pointerIn("hitDoll1")) {
        tapsOff("hitDoll1");
        success('H');
        unhide("doll1");
        tapsWhole("doll1");
        baby("normal_crown");
        letterHunt_.randomBalloonHint();
        return true;
    }
    if (d.rfind("Dballoon", 0) == 0 && w == "h_" + d && pointerIn("hit" + d)) {
        letterHunt_.placeLetter();
        return true;
    }
    // Pemmy carried into the bath.
    if (d == "Dbaby" && (w == "h_baby1" || w == "h_baby3") && pointerIn("hitBaby2")) {
        tapsOff("hitBaby2");
        handOff();
        removeDragObject();
        currentBaby = clip("baby2");
        unhide("baby2");
        tapsWhole("baby2");
        posH2 = true;
        takeUp('H');
        stopMoodSounds();
        setHintHPosition(267, 240);
        if (w == "h_baby1") {
            baby("normal_pony");
            nextAction = "h_openHair";
        } else {
            mirrorBubble('H');
            baby("normal_crown");
            nextAction = "h_water4";
        }
        askBubble('H');
        return true;
    }
    // Things given to Pemmy.
    if (posH2 && pointerIn("baby2.baby")) {
        if (d == "Dsoap" && w == "h_Dsoap" && canAct('H')) {
            success('H');
            baby("Dsoap");
            stopMoodSounds();
            nextAction = "h_water1";
            return true;
        }
        if (d == "Dgift1" && w == "m_Dgift1" && posM1 && canAct('M')) {
            success('M');
            mom("look_baby2");
            baby("open_gift");
            nextAction = "think1";
            stopMoodSounds();
            return true;
        }
        if (d == "Ddoll" && w == "h_Ddoll1" && canAct('H')) {
            success('H');
            baby("normal_doll");
            nextAction = "";
            stopMoodSounds();
            busy = true;
            cues.isCan4 = true;
            return true;
        }
    }
    // Mom carried to the door.
    if (d == "Dmom" && w == "m_mom1" && pointerIn("hitMom2")) {
        removeDragObject();
        tapsOff("hitMom2");
        handOff();
        currentMom = clip("mom2");
        unhide("mom2");
        showFrame("mom2", 1);
        tapsOpen("mom2");
        posM2 = true;
        takeUp('M');
        nextAction = "h_Ddoll1";
        cues.isCan2 = true;
        return true;
    }
    // Things given to Mom.
    if (d == "Dgift2" && w == "m_Dgift2" && posM1 && canAct('M') && pointerIn("mom1")) {
        removeDragObject();
        handOff();
        closeBubble('M');
        baby("look_mom_crown");
        mom("normal_gift2");
        nextAction = "m_openDoor";
        return true;
    }
    if (d == "Dcrown" && w == "m_Dcrown" && posM1 && canAct('M') && pointerIn("mom1.crown")) {
        removeDragObject();
        handOff();
        closeBubble('M');
        baby("look_mom_sad");
        playEffects("grr");
        mom("normal_crown");
        nextAction = "h_balloonBurst";
        cues.isCan3 = true;
        return true;
    }
    return false;
}

bool Step1_StudiolaN::returns(const std::string& p) {
    return p == "Dlighter" || p == "Dsoap" || p == "Dfrog" || (p == "Ddoll" && nextAction == "h_Ddoll1");
}

void Step1_StudiolaN::beforeReturn(const std::string& p) {
    if (p == "Dlighter") {
        handOff();
        tapsOff("hitCandle");
    } else if (p == "Dfrog") {
        handOff();
        if (auto b = clip("baby2")) b->mouseChildren = false;
        partOff("baby2.water1");
    } else if (p == "Dsoap") {
        tapsOff("baby2");
        partOff("baby2.hitHead");
    }
}

void Step1_StudiolaN::afterReturn(const std::string& p) {
    if (p == "Dsoap") {
        showFrame("soap", 1);
        tapsWhole("soap");
        if (waits().isOpen("H") && nextAction == "h_Dsoap") handTo("pick_soap");
    } else if (p == "Dlighter") {
        if (waits().isOpen("M") && nextAction == "m_Dlighter") handTo("pick_lighter");
        tapsOff("hitCandle");
    }
}

// ---- moods, happy endings, timers -----------------------------------------------------------------

rt::MovieClip* Step1_StudiolaN::babyMoodClip() const {
    if (!currentBaby) return nullptr;
    if (currentBaby->name() == "baby2" && currentBaby->currentLabel() == "got_lizard") {
        auto lizard = currentBaby->child<rt::MovieClip>("b1");
        if (!lizard || lizard->currentLabel() != "endB") return nullptr;
        return lizard->child<rt::MovieClip>("b2").get();
    }
    return currentBaby.get();
}

bool Step1_StudiolaN::happyEndings() {
    const std::string p = labelOf("baby2");
    const std::string m = labelOf("mom1");
    if (p == "laugh") {
        playEffects("stopLaugh");
        if (auto* s = sound()) s->stopSound(SC::SOUND_LAUGHM);
        baby("normal");
        askBubble('H');
    } else if (p == "laugh1") {
        playEffects("stopLaugh");
        if (auto* s = sound()) s->stopSound(SC::SOUND_LAUGHM);
        baby("normal");
        mom("look_baby2");
        showRandomHint();
    } else if (m == "laugh") {
        if (auto* s = sound()) s->stopSound(SC::SOUND_LAUGHM);
        mom("look_baby2");
    } else if (p == "laugh3") {
        playEffects("stopLaugh");
        baby("normal");
        askBubble('H');
    } else if (p == "laugh_crown") {
        playEffects("stopLaugh");
        baby("normal_crown");
        askBubble('H');
    } else if (p == "got_lizard" && babyMoodClip() && babyMoodClip()->currentLabel() == "laughA") {
        playEffects("stopLaugh");
        babyMoodClip()->gotoAndStop("normal");
        askBubble('H');
    } else if (letterHunt_.lettersPlaced() >= 1 && (p == "laugh_crown1" || p == "clap_crown")) {
        playEffects("stopLaugh");
        playEffects("stopClap");
        letterHunt_.praise();
        waits().restart("H");
    } else if (m == "laugh1") {
        if (auto* s = sound()) s->stopSound(SC::SOUND_LAUGHM);
        letterHunt_.praise();
    } else if (p == "laugh_crown1") {
        playEffects("stopLaugh");
        playEffects("stopClap");
        baby("normal_crown");
        cues.isCan1 = true;
    } else if (p == "laugh_doll") {
        playEffects("stopLaugh");
        baby("normal_doll");
        cues.isCan1 = true;
    } else if (m == "clap") {
        playEffects("stopClap");
        mom("nice");
    } else {
        return false;
    }
    return true;
}

void Step1_StudiolaN::delayTimers() {
    auto done = [this](bool& flag) {
        cues.loopCnt = 0;
        flag = false;
    };
    if (cues.isCan1) {
        ++cues.loopCnt;
        if (nextAction == "think1" && cues.loopCnt >= 2) {
            done(cues.isCan1);
            baby("look_mom_doll");
            mom("one_gift");
        } else if (nextAction != "think1" && cues.loopCnt >= 3) {
            done(cues.isCan1);
            baby("give_gift1");
            mom("look_baby2");
        }
    } else if (cues.isCan2) {
        if (++cues.loopCnt >= 2 && clip("door") && clip("door")->currentFrame() == 2) {
            auto mom2 = clip("mom2");
            done(cues.isCan2);
            if (mom2 && mom2->visible) {
                if (auto leave = clip("mom2.m1")) leave->gotoAndPlay(2);
                playEffects("appear");
            } else {
                baby("think_crown");
            }
        }
    } else if (cues.isCan3) {
        if (++cues.loopCnt >= 8) {
            done(cues.isCan3);
            baby("tense");
            waits().setOpen("H", false);
            askBubble('H');
        }
    } else if (cues.isCan4) {
        if (++cues.loopCnt >= 3) {
            done(cues.isCan4);
            babyAnew("end_laugh");
            playEffects("laugh");
            startHappy();
        }
    }
}

// ---- Mom's tasks --------------------------------------------------------------------

void Step1_StudiolaN::showRandomHint() {
    ++randomCnt;
    if (!randArray.empty()) {
        int i = randomIndex(randArray.size());
        nextAction = randArray[i];
        momAnew("normal");
        askBubble('M');
        randArray.erase(randArray.begin() + i);
    } else if (randomCnt == 3) {
        baby("normal");
        tapsOff("baby2");
        partOff("baby2.hitHead");
        ask('H', "h_Dsoap");
    }
}

// ---- continuations ------------------------------------------------------------------------------------

void Step1_StudiolaN::momThrowWater() {
    baby("laugh");
    playEffects("laugh");
    startHappy();
}

void Step1_StudiolaN::babyThrowWater() {
    baby("laugh1");
    mom("laugh");
    playEffects("laugh");
    playEffects("momLaugh");
    startHappy();
}

void Step1_StudiolaN::candleDone() {
    showFrame("candle", 3);
    unhide("lighter");
    mom("normal");
    showRandomHint();
}

void Step1_StudiolaN::soapDropped() {
    baby("normal");
    askBubble('H');
}

void Step1_StudiolaN::gotBallToy1() {
    babyAnew("normal_ballToy1");
    mom("yes_dear");
}

void Step1_StudiolaN::yesDear() {
    baby("ok_ballToy1");
    mom("look_baby2");
    unhide("ballToy11");
}

void Step1_StudiolaN::OKBallToy1() {
    baby("laugh3");
    playEffects("laugh");
    mom("look_baby2");
    startHappy();
}

void Step1_StudiolaN::gotCrown() {
    baby("normal_crownH");
    askBubble('H');
}

void Step1_StudiolaN::lookCrownDone() {
    baby("laugh_crown");
    playEffects("laugh");
    startHappy();
}

void Step1_StudiolaN::lizardScared() {
    pemmyMoodAnew("normal");
    mom("dnt_scare");
    setHintHPosition(328, 188);
    mirrorBubble('H');
}

void Step1_StudiolaN::dntGetScared() {
    if (pemmyMoodAnew("normal")) {
        onlyPart("baby2", "baby");
        tapsOpen("baby2.b1");
        tapsWhole("baby2.b1.b2");
    }
    mom("normal");
    askBubble('M');
}

void Step1_StudiolaN::startedBallToy2() {
    unhide("fly_doll");
    if (auto toy = clip("fly_doll")) toy->gotoAndPlay(13);
    playEffects("fly");
    baby("laugh_crown1");
    playEffects("clap");
    startHappy();
}

void Step1_StudiolaN::giveMeGift1() {
    babyAnew("normal_crown");
    mom("normal");
    unhide("gift1");
    tapsWhole("gift1");
    askBubble('M');
}

void Step1_StudiolaN::gift1Opened() {
    baby("think1");
    if (auto b = bubble('H')) b->gotoAndPlay(2);
    if (auto picture = clip("hintH.hint")) picture->gotoAndStop("think1");
}

void Step1_StudiolaN::think1Done() {
    baby("laugh_doll");
    showFrame("hintH", 1);
    playEffects("laugh");
    startHappy();
}

void Step1_StudiolaN::shallVPlay() {
    baby("look_wall");
    mom("look_baby2");
}

void Step1_StudiolaN::lookAtWall() {
    baby("yes_doll");
    mom("look_baby2");
}

void Step1_StudiolaN::saidOK() {
    if (auto* s = sound()) {
        s->stopSound(SC::SOUND_OK);
        s->stopSound(SC::SOUND_YES);
    }
    baby("normal_doll");
    mom("look_baby2");
    ask('H', "h_Ddoll");
}

void Step1_StudiolaN::niceBaby() {
    babyAnew("normal_crown");
    mom("normal");
    unhide("gift2");
    tapsWhole("gift2");
    askBubble('M');
}

void Step1_StudiolaN::hereUrGift2() {
    unhide("gift3");
    mom("i_wl_b_back");
}

void Step1_StudiolaN::iWlBBack() {
    babyAnew("ok_crown");
    mom("look_baby2");
}

void Step1_StudiolaN::saidOKCrown() {
    if (auto* s = sound()) s->stopSound(SC::SOUND_OK);
    babyAnew("normal_crown");
    mom("normal");
    askBubble('M');
}

void Step1_StudiolaN::momGone() {
    hide("mom2");
    tapsOff("mom2");
    if (auto* s = sound()) s->stopSound(SC::SOUND_APPEAR);
    babyAnew("normal_crown");
    cues.isCan2 = true;
}

void Step1_StudiolaN::thinkCDone() {
    baby("normal_crown");
    askBubble('H');
}
