#include "classic/levels/Step2_StudiolaN.hpp"

#include "classic/SoundController_StudiolaN.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>

namespace {

using SC = SoundController_StudiolaN;

ClassicConfig levelConfig() {
    ClassicConfig c;
    c.level = 2;
    c.firstRequestDelay = 5;
    c.levelTime = 270;
    c.clockCounts = true;
    c.pemmyLadderOnlyWhenOpen = true;
    c.momThreshold = 0;
    c.fourStep = {"_crown", "_nDress", "_water", "_robe", "_dry"};
    c.effectsSilentAtEnd = true;
    c.effects = SC::soundKeys();
    c.stops = {{"stopSob", SC::SOUND_SOB},   {"stopLaugh", SC::SOUND_LAUGH}, {"stopCry", SC::SOUND_CRY},
               {"stopTalk", SC::SOUND_TALK}, {"stopClap", SC::SOUND_CLAP}};
    return c;
}

const char* const untappableAtStart[] = {"hitBaby2", "hitHandS", "hitHeadS", "hitDoll1", "hitCrown1", "hitDress",
                                         "hitright1", "hittop1", "hitleft1", "hitright11", "hittop11", "hitleft11",
                                         "doll", "crown"};
const char* const headSpots[] = {"hitright1", "hittop1", "hitleft1"};
const char* const rubSpots[] = {"hitright11", "hittop11", "hitleft11"};

std::vector<std::string> foamSpots(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back("baby1.foam" + std::to_string(i));
    return out;
}

} // namespace

Step2_StudiolaN::Step2_StudiolaN() : LevelEngine_StudiolaN("Step2_StudiolaN", levelConfig()) {}

std::string Step2_StudiolaN::nameOf(const std::string& path) {
    auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

// ---- start ------------------------------------------------------------------------------------------

void Step2_StudiolaN::setScreen() {
    baby("normal_doll");
    if (auto toy = clip("baby1.frog")) toy->gotoAndPlay(2);
    showFrame("candle", 3);
    showFrame("robe", 2);
    showFrame("door", 2);
    hide("baby2");
    tapsOff("baby2");
    for (const char* h : {"crown1", "doll1", "dress1", "dog1", "dog2"}) hide(h);
    for (const char* h : untappableAtStart) tapsOff(h);
    for (const char* h : {"right1", "top1", "left1", "right11", "top11", "left11", "right1F", "top1F", "left1F"})
        hide(std::string("baby1.") + h);
    for (const auto& f : foamSpots(1, 10)) hide(f);
    tapsWhole("baby1");
    for (const char* s : {"soap", "sponge", "shampoo", "towel", "robe", "gift"}) tapsWhole(s);
}

void Step2_StudiolaN::startScript() {
    posH1 = true;
    currentBaby = clip("baby1");
    shampooArr.assign(std::begin(headSpots), std::end(headSpots));
}

void Step2_StudiolaN::decideFirstAction() {
    babyAnew("normal_doll");
    nextAction = "h_shower1";
    bubbleAt('A');
    askBubble('H');
}

void Step2_StudiolaN::bubbleAt(char point) {
    struct P {
        char name;
        double x, y;
        bool mirrored;
    };
    static const P points[] = {{'A', 280, 230, true}, {'B', 395, 217, false}, {'C', 365, 214, false},
                               {'D', 235, 250, true}, {'E', 365, 245, false}};
    for (const auto& p : points)
        if (p.name == point) {
            setHintHPosition(p.x, p.y);
            if (auto b = bubble('H')) b->scaleX = p.mirrored ? -std::abs(b->scaleX) : std::abs(b->scaleX);
        }
}

void Step2_StudiolaN::askWith(const std::string& request) {
    ask('H', request);
}

// ---- what the bubble enables ----------------------------------------------------------------------------

void Step2_StudiolaN::onActHint(char) {
    const std::string& w = nextAction;
    if (w == "h_shower1" || w == "h_shower2") {
        handTo("handS");
        tapsWhole("hitHandS");
    } else if (w == "h_Ddoll") {
        handTo("doll");
        tapsWhole("doll");
    } else if (w == "h_Dcrown") {
        handTo("crown");
        tapsWhole("crown");
    } else if (w == "h_Ddress") {
        handTo("dress");
        onlyPart("baby1", "baby");
    } else if (w.rfind("h_headS", 0) == 0 || w.rfind("h_headC", 0) == 0) {
        handTo("headS");
        tapsWhole("hitHeadS");
    }
}

// ---- picks and taps ------------------------------------------------------------------------------------

void Step2_StudiolaN::pickOrTap(const std::string& n) {
    const std::string w = nextAction;
    if (!canAct('H')) return;
    if ((w == "h_shower1" || w == "h_shower2") && n == "hitHandS" && posH1) {
        success('H', "hitHandS");
        bubbleAt('B');
        showFrame("handShower", 3);
        playEffects("shower");
        baby(w == "h_shower1" ? "hand_shower" : "foam_shower");
        nextAction = w == "h_shower1" ? "h_Dsoap" : "h_Ddoll";
    } else if (w == "h_Dsoap" && n == "soap" && posH1) {
        carry("Dsoap", clip("soap"), true);
    } else if (w == "h_Dsponge" && n == "sponge" && posH1) {
        carry("Dsponge", clip("sponge"), true);
    } else if (w == "h_Ddoll" && n == "doll" && posH1) {
        carry("Ddoll", clip("baby1"), false);
        baby("normal_crown");
        handTo("drop_doll1");
        tapsWhole("hitDoll1");
        tapsOff("doll");
    } else if (w == "h_baby4" && (n == "baby1" || n == "baby") && posH1) {
        success('H');
        baby("pick_balloon");
        nextAction = "h_Dcrown";
    } else if (w == "h_Dcrown" && n == "crown" && posH1) {
        carry("Dcrown", clip("baby1"), false);
        baby("normal");
        handTo("drop_crown1");
        tapsWhole("hitCrown1");
        tapsOff("crown");
    } else if (w == "h_Ddress" && n == "baby" && posH1) {
        carry("Ddress", clip("baby1"), false);
        baby("normal_nDress");
        handTo("drop_dress");
        tapsWhole("hitDress");
        tapsWhole("baby1");
    } else if ((w.rfind("h_headS", 0) == 0 || w.rfind("h_headC", 0) == 0) && n == "hitHeadS" && posH1) {
        char step = w.back();
        success('H', "hitHeadS");
        if (w.rfind("h_headS", 0) == 0) {
            showFrame("showerHead", 2);
            playEffects("shower");
            if (step == '1') {
                baby("head_shower");
            } else if (step == '2') {
                baby("foam_shower1");
                for (const char* f : {"left1F", "top1F", "right1F"})
                    if (auto foam = clip(std::string("baby1.") + f)) {
                        foam->gotoAndStop(2);
                        if (auto out = foam->child<rt::MovieClip>("out_foam")) out->gotoAndPlay(1);
                    }
            } else {
                baby("water_soap");
                for (const auto& spot : shampooArr)
                    if (auto out = clip(spot + ".out_foam")) out->gotoAndPlay(2);
            }
            nextAction = std::string("h_headC") + step;
            return;
        }
        cues.loopCntH = 0;
        bubbleAt('B');
        showFrame("showerHead", 1);
        stopSoundId(SC::SOUND_SHOWER);
        babyAnew("normal_water");
        if (step == '1') {
            for (const char* h : {"right1", "top1", "left1", "right11", "top11", "left11", "right1F", "top1F", "left1F"})
                hide(std::string("baby1.") + h);
            askWith("h_Dshampoo");
        } else if (step == '2') {
            askWith("h_Dsoap1");
        } else if (step == '3') {
            askWith("h_Dsoap2");
        } else {
            askWith("h_baby1");
        }
    } else if (w == "h_Dshampoo" && n == "shampoo" && posH1) {
        carry("Dshampoo", clip("shampoo"), true);
        closeBubble('H');
        baby("Dshampoo");
        for (const char* h : headSpots) tapsWhole(h);
        for (const char* b : {"right1", "top1", "left1"}) {
            unhide(std::string("baby1.") + b);
            showFrame(std::string("baby1.") + b, 1);
        }
    } else if ((w == "h_Dsoap1" || w == "h_Dsoap2") && n == "soap" && posH1) {
        carry("Dsoap", clip("soap"), true);
        takeUp('H');
        bool first = w == "h_Dsoap1";
        nextAction = first ? "rub_soap" : "rub_soap1";
        show("hintH.hint", nextAction);
        baby(first ? "Dsoap1" : "Dsoap2");
        shampooArr = first ? foamSpots(1, 4) : foamSpots(5, 10);
        for (const auto& f : shampooArr) unhide(f);
        if (!first) handTo("rub_stomach");
    } else if (w == "h_baby1" && n == "baby1" && posH1) {
        carry("Dbaby", clip("baby1"), false);
        baby("blank");
        stopMoodSounds();
        posH1 = posH2 = false;
        showFrame("Dbaby", 1);
        showFrame("hintH", 1);
        handTo("drop_baby2");
        tapsWhole("hitBaby2");
    } else if (w == "h_Dtowel1" && n == "towel" && posH2) {
        carry("Dtowel1", clip("towel"), false);
        show("towel", "h_Dtowel1");
        takeUp('H');
        nextAction = "rub_towel1";
        show("hintH.hint", nextAction);
        baby2("normal");
        shampooArr.clear();
        for (int i = 1; i <= 6; ++i) shampooArr.push_back("baby2.b2.mc" + std::to_string(i));
    } else if (w == "h_Drobe" && n == "robe") {
        carry("Drobe", clip("robe"), false);
        showFrame("robe", 1);
    } else if (w == "h_Dtowel2" && n == "towel" && posH2) {
        carry("Dtowel2", clip("towel"), false);
        show("towel", "h_Dtowel2");
    } else if (w == "h_Ddoll1" && n == "doll1" && posH2) {
        carry("Ddoll", clip("doll1"), true);
    } else if (w == "h_baby2" && n == "baby2" && posH2) {
        success('H');
        baby2("wrap_doll");
        nextAction = "h_Dgift";
    } else if (w == "h_Dgift" && n == "gift") {
        carry("Dgift", clip("gift"), true);
    }
}

// ---- drops --------------------------------------------------------------------------------------------

bool Step2_StudiolaN::dropTests() {
    const std::string d = carried();
    const std::string w = nextAction;
    if (d == "Dshampoo" && w == "h_Dshampoo" && posH1) {
        for (auto it = shampooArr.begin(); it != shampooArr.end(); ++it) {
            if (!pointerIn(*it)) continue;
            currentS = nameOf(*it).substr(3);
            tapsOff(*it);
            removeDragObject();
            busy = true;
            handOff();
            closeBubble('H');
            ++shampooCnt;
            if (auto blob = clip("baby1." + currentS)) blob->gotoAndPlay(2);
            shampooArr.erase(it);
            return true;
        }
        return false;
    }
    bool act = canAct('H');
    if (posH1 && act && pointerIn("baby1.baby")) {
        if (d == "Dsoap" && w == "h_Dsoap") {
            success('H');
            stopMoodSounds();
            baby("Dsoap");
            nextAction = "h_Dsponge";
            return true;
        }
        if (d == "Dsponge" && w == "h_Dsponge") {
            success('H');
            stopMoodSounds();
            baby("Dsponge");
            nextAction = "h_shower2";
            bubbleAt('A');
            return true;
        }
    }
    if (posH1 && act && d == "Ddoll" && w == "h_Ddoll" && pointerIn("hitDoll1")) {
        success('H', "hitDoll1");
        unhide("doll1");
        tapsWhole("doll1");
        baby("normal_crown");
        nextAction = "h_baby4";
        unhide("dog1");
        show("dog1", "come_in");
        if (auto run = clip("dog1.d1")) run->gotoAndPlay(2);
        return true;
    }
    if (posH1 && act && d == "Dcrown" && w == "h_Dcrown" && pointerIn("hitCrown1")) {
        success('H', "hitCrown1");
        unhide("crown1");
        baby("normal");
        askWith("h_Ddress");
        return true;
    }
    if (posH1 && act && d == "Ddress" && w == "h_Ddress" && pointerIn("hitDress")) {
        success('H', "hitDress");
        unhide("dress1");
        baby("normal_nDress");
        bubbleAt('A');
        askWith("h_headS1");
        return true;
    }
    if (d == "Dbaby" && w == "h_baby1" && pointerIn("hitBaby2")) {
        removeDragObject();
        tapsOff("hitBaby2");
        handOff();
        currentBaby = clip("baby2");
        unhide("baby2");
        tapsWhole("baby2");
        posH2 = true;
        takeUp('H');
        stopMoodSounds();
        bubbleAt('C');
        baby2("normal");
        askWith("h_Dtowel1");
        return true;
    }
    if (posH2 && act && pointerIn("baby2")) {
        if (d == "Drobe" && w == "h_Drobe") {
            success('H');
            stopMoodSounds();
            baby2("normal_robe");
            bubbleAt('E');
            askWith("h_Dtowel2");
            return true;
        }
        if (d == "Dtowel2" && w == "h_Dtowel2") {
            success('H');
            stopMoodSounds();
            baby2("normal_towel2");
            bubbleAt('E');
            askWith("h_Ddoll1");
            return true;
        }
        if (d == "Ddoll" && w == "h_Ddoll1") {
            success('H');
            stopMoodSounds();
            baby2("Ddoll1");
            nextAction = "h_baby2";
            return true;
        }
        if (d == "Dgift" && w == "h_Dgift") {
            success('H');
            stopMoodSounds();
            baby2("normal_gift");
            cues.isCan1 = true;
            return true;
        }
    }
    return false;
}

bool Step2_StudiolaN::returns(const std::string& p) {
    return p == "Dsponge" || p == "Dtowel2" || (p == "Ddoll" && nextAction == "h_Ddoll1");
}

void Step2_StudiolaN::afterReturn(const std::string& p) {
    if (p == "Dtowel2" && canAct('H')) showFrame("towel", 1);
    // Taken back at the clock's end in the middle of rubbing: the request to take it again.
    const std::pair<const char*, const char*> again[] = {
        {"rub_soap", "h_Dsoap1"}, {"rub_soap1", "h_Dsoap2"}, {"rub_towel1", "h_Dtowel1"}};
    for (auto [rub, take] : again)
        if (nextAction == rub) {
            nextAction = take;
            show("hintH.hint", take);
            if (nextAction == "h_Dtowel1") showFrame("towel", 1);
        }
}

// ---- rubbing -----------------------------------------------------------------------------------------

std::string Step2_StudiolaN::spotUnderPointer() const {
    for (const auto& s : shampooArr)
        if (auto o = getByPath(s); o && Carrying::pointerInside(*o)) return s;
    return "";
}

void Step2_StudiolaN::onPointerMove() {
    if (!canAct('H') || endGame) return;
    const std::string& w = nextAction;
    if (w != "rub_shampoo" && w != "rub_soap" && w != "rub_soap1" && w != "rub_towel1") return;
    std::string spot = spotUnderPointer();
    if (spot.empty()) return;
    if (w == "rub_shampoo" && !carrying().proxy()) rubShampoo(spot);
    else if ((w == "rub_soap" || w == "rub_soap1") && carried() == "Dsoap") rubSoap(spot);
    else if (w == "rub_towel1" && carried() == "Dtowel1") rubTowel(spot);
}

void Step2_StudiolaN::rubShampoo(const std::string& spot) {
    currentS = nameOf(spot).substr(3);
    currentF = currentS.substr(0, currentS.size() - 1) + "F";
    takeUp('H');
    if (auto foam = path<rt::MovieClip>("baby1." + currentF)) {
        foam->visible = true;
        if (auto in = foam->child<rt::MovieClip>("infoam")) {
            in->nextFrame();
            if (in->currentLabel() == "end1") {
                hide("baby1." + currentS);
                tapsOff(spot);
            }
        }
    }
    for (const char* f : {"right1F", "top1F", "left1F"}) {
        auto in = path<rt::MovieClip>(std::string("baby1.") + f + ".infoam");
        if (!in || in->currentLabel() != "end1") return;
    }
    handOff();
    showFrame("hintH", 1);
    bubbleAt('A');
    baby("normal_water");
    askWith("h_headS2");
}

void Step2_StudiolaN::rubSoap(const std::string& spot) {
    handOff();
    takeUp('H');
    if (auto in = path<rt::MovieClip>(spot + ".infoam")) {
        in->nextFrame();
        if (in->currentLabel() == "end1") {
            ++shampooCnt;
            tapsOff(spot);
        }
    }
    bool first = nextAction == "rub_soap";
    if (shampooCnt < (first ? 4 : 6)) return;
    removeDragObject();
    success('H');
    bubbleAt('A');
    for (const auto& s : shampooArr) showFrame(s, 2);
    showFrame("soap", 1);
    unhide("soap");
    tapsWhole("soap");
    shampooCnt = 0;
    if (first) {
        askWith("h_headS3");
    } else {
        nextAction = "h_headS4";
        baby("blow_bubble");
    }
}

void Step2_StudiolaN::rubTowel(const std::string& spot) {
    takeUp('H');
    if (auto o = getByPath(spot)) {
        o->alpha -= 0.005;
        if (o->alpha <= 0) {
            o->visible = false;
            tapsOff(spot);
        }
    }
    for (const auto& s : shampooArr)
        if (auto o = getByPath(s); o && o->alpha > 0) return;
    removeDragObject();
    handOff();
    showFrame("hintH", 1);
    baby2("normal_dry");
    bubbleAt('D');
    showFrame("towel", 1);
    askWith("h_Drobe");
}

// ---- happy endings and timers -------------------------------------------------------------------------

bool Step2_StudiolaN::happyEndings() {
    const std::string p = labelOf("baby1");
    if (p == "clap") {
        playEffects("stopClap");
        babyAnew("normal_crown");
        askBubble('H');
    } else if (p == "laugh_bubble") {
        playEffects("stopLaugh");
        babyAnew("Dsoap2");
        askBubble('H');
    } else {
        return false;
    }
    return true;
}

void Step2_StudiolaN::delayTimers() {
    if (cues.isCan1) {
        if (++cues.loopCnt >= 6) {
            cues.loopCnt = 0;
            cues.isCan1 = false;
            baby2("end_laugh");
            playEffects("laugh");
            startHappy();
        }
    } else if (cues.isCan2) {
        ++cues.loopCnt;
        if (cues.loopCnt == 6) show("dog2", "sleep");
        if (cues.loopCnt >= 10) {
            cues.loopCnt = 0;
            cues.isCan2 = false;
            baby("call_dog");
        }
    }
}

// ---- continuations ------------------------------------------------------------------------------------

void Step2_StudiolaN::shower1Done() {
    stopSoundId(SC::SOUND_SHOWER);
    showFrame("handShower", 1);
    babyAnew("normal_doll");
    askBubble('H');
}

void Step2_StudiolaN::soap1Done() {
    showFrame("soap", 1);
    unhide("soap");
    tapsWhole("soap");
    babyAnew("normal_doll_foam");
    askBubble('H');
}

void Step2_StudiolaN::sponge1Done() {
    unhide("sponge");
    babyAnew("normal_doll_foam");
    askBubble('H');
}

void Step2_StudiolaN::shampooDone() {
    busy = false;
    unhide("baby1." + currentS + "1");
    hide("baby1." + currentS);
    if (shampooCnt < 3) {
        // The bottle comes back to the finger by itself for the next spot.
        carry("Dshampoo", nullptr, false, false);
        return;
    }
    shampooCnt = 0;
    unhide("shampoo");
    shampooArr.assign(std::begin(rubSpots), std::end(rubSpots));
    for (const char* s : rubSpots) tapsWhole(s);
    baby("rub_anim");
    askWith("rub_shampoo");
}

void Step2_StudiolaN::soapGone() {
    tapsWhole("baby1");
    waits().restart("H");
    askBubble('H');
}

void Step2_StudiolaN::towel2Done() {
    tapsWhole("baby2");
    baby2Anew("normal_doll");
    askBubble('H');
}

void Step2_StudiolaN::dollWrapped() {
    tapsWhole("baby2");
    baby2Anew("normal_doll1");
    askBubble('H');
}

void Step2_StudiolaN::dogCame() {
    hide("dog1");
    unhide("dog2");
    tapsWhole("dog2");
    show("dog2", "normal");
    cues.isCan2 = true;
}

void Step2_StudiolaN::callDog() {
    babyAnew("normal_crown");
    askBubble('H');
}

void Step2_StudiolaN::burstBalloon() {
    babyAnew("clap");
    hide("dog2");
    tapsOff("dog2");
    unhide("dog1");
    show("dog1", "go_out");
    if (auto run = clip("dog1.d1")) run->gotoAndPlay(2);
    playEffects("clap");
    startHappy();
}

void Step2_StudiolaN::bubbleDone() {
    babyAnew("laugh_bubble");
    playEffects("laugh");
    startHappy();
}
