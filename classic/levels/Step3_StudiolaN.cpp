#include "classic/levels/Step3_StudiolaN.hpp"

#include "classic/SoundController_StudiolaN.hpp"
#include "classic/StudiolaN.hpp"
#include "runtime/Runtime.hpp"

#include <cmath>

namespace {

using SC = SoundController_StudiolaN;

ClassicConfig levelConfig() {
    ClassicConfig c;
    c.level = 3;
    c.firstRequestDelay = 5;
    c.levelTime = 360;
    c.clockCounts = true;
    c.momThreshold = 50;
    c.momPosturesStep = true;
    c.fourStep = {"_robe", "_bow", "_socks", "_shoe", "_necklace", "_earRing", "_comb"};
    c.effectsSilentAtEnd = true;
    c.settingSoundOnlyWhenToggled = true;
    c.effects = SC::soundKeys();
    c.stops = {{"stopSob", SC::SOUND_SOB},   {"stopCry", SC::SOUND_CRY},   {"stopLaugh", SC::SOUND_LAUGH},
               {"stopClap", SC::SOUND_CLAP}, {"stopTalk", SC::SOUND_TALK}};
    return c;
}

const char* const hitAreas[] = {"hitGift1", "hitGift2", "hitDoll",     "hitBaby2",   "hitBaby3",   "hitMom2",
                                "hitDog3",  "hitSandwich1", "hitNecklace", "hitEarRing", "hitComb", "hitSandwich",
                                "hitBaby1"};
const char* const roomHits[] = {"hitGift1",   "hitGift2", "hitDoll",  "hitNecklace", "hitComb",
                                "hitEarRing", "hitDog3",  "hitSandwich", "hitSandwich1"};

std::vector<std::string> allNails() {
    std::vector<std::string> out;
    for (int i = 1; i <= 5; ++i) out.push_back("baby31.b3.cuttingAnim2.rnail" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) out.push_back("baby31.b3.cuttingAnim1.lnail" + std::to_string(i));
    return out;
}

} // namespace

Step3_StudiolaN::Step3_StudiolaN() : LevelEngine_StudiolaN("Step3_StudiolaN", levelConfig()) {}

void Step3_StudiolaN::initialize() {
    LevelEngine_StudiolaN::initialize();
    // The level's own timeline opens (frames 2 and 3) and closes (4 and 5) the nail close-up.
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { busy = true; });
    addFrameScript(3, [this] {
        stop();
        zoomIn();
    });
    addFrameScript(4, [this] { unhide("nPaint"); });
    addFrameScript(5, [this] {
        stop();
        zoomOut();
    });
}

void Step3_StudiolaN::setScreen() {
    show("baby1", "normal_gift");
    for (const char* h : {"baby2", "baby3", "mom1", "mom2", "dog1", "dog2", "dog3"}) {
        hide(h);
        tapsOff(h);
    }
    for (const char* h : {"gift", "gift2", "doll", "sandwich1", "baby31"}) hide(h);
    for (const char* h : hitAreas) tapsOff(h);
    tapsOff("blackOut");
    tapsWhole("baby1");
    for (const char* s : {"socks", "shoe", "camera", "bowB", "pink", "black", "sandwich1"}) tapsWhole(s);
    tapsOff("cupboard");
    tapsOff("box");
}

void Step3_StudiolaN::startScript() {
    gf = rt::GlowFilter{};
    posH1 = true;
    posM1 = true;
    currentBaby = clip("baby1");
    nailArray.clear();
}

void Step3_StudiolaN::decideFirstAction() {
    show("baby1", "normal_gift");
    ask('H', "h_Dgift");
}

void Step3_StudiolaN::moveBubble(char owner, double x, double y) {
    if (auto b = bubble(owner)) {
        b->x = std::trunc(x);
        b->y = std::trunc(y);
    }
}

void Step3_StudiolaN::setBoxVolume(int percent) {
    StudiolaN::BGVolume = percent;
    if (!StudiolaN::musicOff)
        if (auto* s = sound()) s->setMusicVolume(percent);
}

// ---- what the bubbles enable ---------------------------------------------------------------------------

void Step3_StudiolaN::onActHint(char owner) {
    const std::string& w = nextAction;
    if (owner == 'M') {
        if (w == "m_mom1") tapsWhole("mom1");
        else if (w == "m_sand") tapsWhole("hitSandwich");
        else if (w == "m_Dcamera") handTo("camera");
        else if (w == "m_mom2") tapsWhole("mom2");
        return;
    }
    if (w == "h_Dgift") onlyPart("baby1", "gift");
    else if (w == "h_openC1" || w == "h_openC2") {
        if (w == "h_openC1") handTo("openC");
        tapsWhole("cupboard");
    } else if (w == "h_Ddress") onlyPart("cupboard", "dress");
    else if (w == "h_baby1") tapsWhole("baby1");
    else if (w == "h_openBox" || w == "h_startBox" || w == "h_stopBox" || w == "h_pickBox") tapsWhole("gift");
    else if (w == "h_Ddoll1") onlyPart("baby2", "doll");
    else if (w == "h_Ddoll" || w == "h_Ddoll2") tapsWhole("doll");
    else if (w == "h_baby2" || w == "h_baby4") tapsWhole(w == "h_baby2" ? "baby2" : "baby3");
    else if (w == "h_openJwell") tapsWhole("box");
    else if (w == "h_Dnecklace") {
        handTo("pick_necklace");
        tapsWhole("hitNecklace");
    } else if (w == "h_DearRing") {
        handTo("pick_ring");
        tapsWhole("hitEarRing");
    } else if (w == "h_Dcomb") {
        handTo("pick_comb");
        tapsWhole("hitComb");
    } else if (w == "h_dog1") tapsWhole("dog2");
    else if (w == "h_DdressB") onlyPart("cupboard", "dressB");
    else if (w == "h_DbowB") handTo("bowB");
    else if (w == "h_baby3") tapsWhole("baby3");
    else if (w == "h_Dbow") {
        handTo("pick_bow");
        tapsWhole("hitSandwich");
    } else if (w == "h_Dsocks") handTo("socks");
}

// ---- picks and taps ------------------------------------------------------------------------------------

void Step3_StudiolaN::pickOrTap(const std::string& n) {
    const std::string w = nextAction;
    bool h = canAct('H'), m = canAct('M');
    auto pemmy = [this](const std::string& holder, int frame) {
        carry("Dbaby", clip(holder), true);
        showFrame("Dbaby", frame);
        stopMoodSounds();
        posH1 = posH2 = posH3 = false;
        showFrame("hintH", 1);
    };
    if (w == "h_Dpink" || w == "h_Dblack") {
        bool pink = w == "h_Dpink";
        if (n == (pink ? "pink" : "black") && posH3 && labelOf("hand") == (pink ? "pick_pink" : "pick_black"))
            startCoat(n);
        return;
    }
    if (h && w == "h_Dgift" && n == "gift" && posH1) {
        carry("Dgift", clip("baby1"), false);
        show("baby1", "normal_robe");
        handTo("drop_gift1");
        tapsWhole("hitGift1");
    } else if (h && (w == "h_openC1" || w == "h_openC2") && n == "cupboard") {
        success('H');
        tapsOff("cupboard");
        showFrame("cupboard", 2);
        playEffects("openDoor");
        if (w == "h_openC1") {
            show("baby1", "normal_robe");
            nextAction = "h_Ddress";
        } else {
            hide("cupboard.dress");
            tapsOff("cupboard.dress");
            show("baby3", "normal_comb");
            nextAction = "h_DdressB";
        }
        askBubble('H');
    } else if (h && w == "h_Ddress" && n == "dress" && posH1) {
        carry("Ddress", clip("cupboard.dress"), true);
    } else if (h && w == "h_baby1" && n == "baby1" && posH1) {
        pemmy("baby1", 1);
        handTo("drop_baby2");
        tapsWhole("hitBaby2");
    } else if (h && (w == "h_openBox" || w == "h_startBox" || w == "h_stopBox") && n == "gift" && posH2) {
        success('H');
        show("baby2", "normal");
        if (w == "h_openBox") {
            showFrame("gift", 2);
            playEffects("openGift");
            nextAction = "h_startBox";
        } else if (w == "h_startBox") {
            showFrame("gift", 4);
            setBoxVolume(30);
            playEffects("giftMusic");
            nextAction = "think1";
            cues.isCan1 = true;
        } else {
            showFrame("gift", 3);
            stopSoundId(SC::SOUND_GIFTM);
            setBoxVolume(60);
            ask('H', "h_baby2");
        }
    } else if (h && (w == "h_Ddoll" || w == "h_Ddoll2") && n == "doll" && posH2) {
        carry("Ddoll", clip("doll"), false);
        showFrame("doll", 3);
    } else if (h && w == "h_Ddoll1" && n == "doll" && posH2) {
        carry("Ddoll", clip("baby2"), false);
        show("baby2", "normal");
        handTo("drop_doll");
        tapsWhole("hitDoll");
    } else if (h && w == "h_baby2" && n == "baby2" && posH2) {
        pemmy("baby2", 1);
        handTo("drop_baby3");
        tapsWhole("hitBaby3");
    } else if (h && w == "h_openJwell" && n == "box" && posH3) {
        success('H');
        tapsOff("box");
        showFrame("box", 2);
        show("baby3", "laugh");
        playEffects("laugh");
        startHappy();
        nextAction = "h_Dnecklace";
    } else if (h && w == "h_Dnecklace" && n == "hitNecklace" && posH3) {
        carry("Dnecklace", clip("box.necklace"), true);
        handOff();
    } else if (h && w == "h_DearRing" && n == "hitEarRing" && posH3) {
        carry("DearRing", clip("box.earRing"), true);
        handOff();
    } else if (h && w == "h_Dcomb" && n == "hitComb" && posH3) {
        carry("Dcomb", clip("box.comb"), true);
        handTo("drop_comb");
        onlyPart("baby3", "head");
    } else if (h && w == "h_pickBox" && n == "gift" && posH3) {
        carry("Dgift", clip("gift"), true);
        showFrame("Dgift", 2);
        handTo("drop_gift2");
        tapsWhole("hitGift2");
    } else if (h && w == "h_dog1" && n == "dog2" && posH3) {
        carry("Ddog", clip("dog2"), true);
        handTo("drop_dog3");
        tapsWhole("hitDog3");
    } else if (h && w == "h_DdressB" && n == "dressB" && posH3) {
        carry("DdressB", clip("cupboard.dressB"), true);
        handTo("drop_dressB");
    } else if (h && w == "h_DbowB" && n == "bowB" && posH3) {
        carry("DbowB", clip("bowB"), true);
        handTo("drop_dressB");
    } else if (h && w == "h_baby3" && n == "baby3" && posH3) {
        // The nail close-up opens.
        success('H');
        gotoAndPlay("go1");
        tapsWhole("blackOut");
        show("baby3", "normal_comb");
        unhide("baby31");
        show("baby31", "show_nails");
        nextAction = "h_Dpink";
    } else if (m && w == "m_mom1" && n == "mom1" && posM1) {
        carry("Dmom", clip("mom1"), true);
        posM1 = posM2 = false;
        showFrame("hintM", 1);
        handTo("drop_mom2");
        tapsWhole("hitMom2");
    } else if (m && w == "m_sand" && n == "hitSandwich" && posM2) {
        carry("Dsandwich", clip("mom2"), false);
        show("mom2", "normal_bow");
        handTo("drop_sand1");
        tapsOff("hitSandwich");
        tapsWhole("hitSandwich1");
    } else if (h && w == "h_Dbow" && n == "hitSandwich" && posH3) {
        carry("Dbow", clip("mom2"), false);
        show("mom2", "normal");
        handTo("drop_bow");
        tapsOff("hitSandwich");
        onlyPart("baby3", "head");
    } else if (h && w == "h_Dsandwich1" && n == "sandwich1" && posH3) {
        carry("Dsandwich1", clip("sandwich1"), false);
        showFrame("sandwich1", 2);
    } else if (h && w == "h_baby4" && n == "baby3" && posH3) {
        pemmy("baby3", 2);
        handTo("drop_baby2");
        tapsWhole("hitBaby2");
    } else if (h && w == "h_Dsocks" && n == "socks" && posH2) {
        carry("Dsocks", clip("socks"), true);
        handTo("drop_leg");
        onlyPart("baby2", "leg");
    } else if (h && w == "h_Dshoe" && n == "shoe" && posH2) {
        carry("Dshoe", clip("shoe"), true);
        handTo("drop_leg");
        onlyPart("baby2", "leg");
    } else if (m && w == "m_Dcamera" && n == "camera" && posM2) {
        carry("Dcamera", clip("camera"), true);
        handOff();
    } else if (m && w == "m_mom2" && n == "mom2" && posM2) {
        success('M');
        show("baby2", "pose");
        show("mom2", "click_pic");
        nextAction = "";
        busy = true;
    }
}

// ---- drops ---------------------------------------------------------------------------------------------

bool Step3_StudiolaN::placePemmy(const std::string& hit, const std::string& holder, int place) {
    if (!pointerIn(hit)) return false;
    removeDragObject();
    tapsOff(hit);
    handOff();
    currentBaby = clip(holder);
    unhide(holder);
    tapsWhole(holder);
    posH1 = place == 1;
    posH2 = place == 2;
    posH3 = place == 3;
    takeUp('H');
    stopMoodSounds();
    return true;
}

bool Step3_StudiolaN::dropTests() {
    const std::string d = carried();
    const std::string w = nextAction;
    if (d == "Dpink" || d == "Dblack") return paintNail();
    bool h = canAct('H'), m = canAct('M');
    auto onPemmy = [this](const std::string& holder) { return pointerIn(holder); };
    if (h && d == "Dgift" && w == "h_Dgift" && pointerIn("hitGift1")) {
        success('H', "hitGift1");
        unhide("gift");
        unhide("doll");
        showFrame("doll", 2);
        tapsWhole("doll");
        show("baby1", "normal_robe");
        tapsWhole("baby1");
        ask('H', "h_openC1");
    } else if (h && d == "Ddress" && w == "h_Ddress" && posH1 && onPemmy("baby1")) {
        success('H');
        stopMoodSounds();
        show("baby1", "normal");
        showFrame("hanger", 2);
        showFrame("cupboard", 1);
        playEffects("closeDoor");
        tapsWhole("baby1");
        nextAction = "h_baby1";
        cues.isCan1 = true;
    } else if (d == "Dbaby" && w == "h_baby1" && placePemmy("hitBaby2", "baby2", 2)) {
        moveBubble('H', 515, 265);
        show("baby2", "normal");
        ask('H', "h_openBox");
    } else if (h && d == "Ddoll" && w == "h_Ddoll" && posH2 && onPemmy("baby2")) {
        success('H');
        stopMoodSounds();
        show("baby2", "Ddoll");
        nextAction = "h_Ddoll1";
    } else if (h && d == "Ddoll" && w == "h_Ddoll1" && pointerIn("hitDoll")) {
        success('H', "hitDoll");
        showFrame("doll", 2);
        tapsWhole("doll");
        show("baby2", "normal");
        tapsWhole("baby2");
        nextAction = "h_stopBox";
        cues.isCan1 = true;
    } else if (d == "Dbaby" && w == "h_baby2" && placePemmy("hitBaby3", "baby3", 3)) {
        moveBubble('H', 500, 245);
        show("baby3", "normal");
        nextAction = "h_openJwell";
        cues.isCan1 = true;
    } else if (h && (d == "Dnecklace" || d == "DearRing") && w == "h_" + d && posH3 && onPemmy("baby3")) {
        success('H');
        stopMoodSounds();
        bool necklace = d == "Dnecklace";
        show("baby3", necklace ? "normal_necklace" : "normal_earRing");
        tapsWhole("baby3");
        ask('H', necklace ? "h_DearRing" : "h_Dcomb");
    } else if (h && d == "Dcomb" && w == "h_Dcomb" && pointerIn("baby3.head")) {
        success('H');
        partOff("baby3.head");
        stopMoodSounds();
        show("baby3", "Dcomb");
        tapsWhole("baby3");
        nextAction = "h_pickBox";
    } else if (h && d == "Dgift" && w == "h_pickBox" && pointerIn("hitGift2")) {
        success('H', "hitGift2");
        unhide("gift2");
        showFrame("gift2", 3);
        show("baby3", "normal_comb");
        ask('H', "h_dog1");
    } else if (h && d == "Ddog" && w == "h_dog1" && pointerIn("hitDog3")) {
        success('H', "hitDog3");
        unhide("dog3");
        show("dog3", "normal");
        show("baby3", "normal_comb");
        ask('H', "h_openC2");
    } else if (h && (d == "DdressB" || d == "DbowB") && w == "h_" + d && pointerIn("dog3")) {
        success('H');
        if (d == "DdressB") {
            showFrame("cupboard", 1);
            playEffects("closeDoor");
            show("dog3", "dressB");
            nextAction = "h_DbowB";
        } else {
            show("dog3", "bowB");
            nextAction = "h_baby3";
        }
        show("baby3", "normal_comb");
        askBubble('H');
    } else if (d == "Dmom" && w == "m_mom1" && pointerIn("hitMom2")) {
        removeDragObject();
        tapsOff("hitMom2");
        handOff();
        currentMom = clip("mom2");
        unhide("mom2");
        tapsWhole("mom2");
        posM2 = true;
        takeUp('M');
        show("mom2", "normal_sandwich");
        moveBubble('M', 280, 205);
        mirrorBubble('M');
        ask('M', "m_sand");
    } else if (m && d == "Dsandwich" && w == "m_sand" && pointerIn("hitSandwich1")) {
        success('M', "hitSandwich1");
        unhide("sandwich1");
        showFrame("sandwich1", 1);
        show("mom2", "normal_bow");
        show("baby3", "wow_mom");
        nextAction = "h_Dbow";
    } else if (h && d == "Dbow" && w == "h_Dbow" && pointerIn("baby3.head")) {
        success('H');
        partOff("baby3.head");
        stopMoodSounds();
        show("baby3", "normal_bow");
        tapsWhole("baby3");
        show("mom2", "look_baby");
        ask('H', "h_Dsandwich1");
    } else if (h && d == "Dsandwich1" && w == "h_Dsandwich1" && posH3 && onPemmy("baby3")) {
        success('H');
        stopMoodSounds();
        show("baby3", "sandwich");
        nextAction = "h_baby4";
    } else if (d == "Dbaby" && w == "h_baby4" && placePemmy("hitBaby2", "baby2", 2)) {
        moveBubble('H', 515, 265);
        show("baby2", "normal_bow");
        ask('H', "h_Dsocks");
    } else if (h && (d == "Dsocks" || d == "Dshoe") && w == "h_" + d && pointerIn("baby2.leg")) {
        success('H');
        partOff("baby2.leg");
        stopMoodSounds();
        tapsWhole("baby2");
        if (d == "Dsocks") {
            show("baby2", "normal_socks");
            ask('H', "h_Dshoe");
        } else {
            show("baby2", "Dshoe");
            nextAction = "m_Dcamera";
        }
    } else if (m && d == "Dcamera" && w == "m_Dcamera" && pointerIn("mom2")) {
        success('M');
        show("mom2", "normal_camera");
        pemmyAnew("baby2", "normal_shoe");
        ask('H', "h_Ddoll2");
    } else if (h && d == "Ddoll" && w == "h_Ddoll2" && posH2 && onPemmy("baby2")) {
        success('H');
        stopMoodSounds();
        show("baby2", "normal_doll1");
        show("mom2", "normal_camera");
        tapsWhole("mom2");
        ask('M', "m_mom2");
    } else {
        return false;
    }
    return true;
}

// ---- the nail close-up --------------------------------------------------------------------------------

void Step3_StudiolaN::zoomIn() {
    busy = false;
    for (const char* h : roomHits) tapsOff(h);
    hide("nPaint");
    waits().restart("H");
    moveBubble('H', 534, 187);
    cues.isCan5 = true;
}

void Step3_StudiolaN::zoomOut() {
    busy = false;
    tapsOff("blackOut");
    hide("baby31");
    tapsWhole("baby3");
    pemmyAnew("baby3", "normal_comb");
    moveBubble('H', 419, 209);
    cues.isCan1 = true;
}

void Step3_StudiolaN::startCoat(const std::string& bottle) {
    brush = "D" + bottle;
    carry(brush, clip(bottle), false);
    showFrame(bottle, 2);
    showFrame("hintH", 1);
    handOff();
    // The brush taken up again in the middle of a coat goes on with the nails left.
    if (!nailArray.empty()) return;
    for (const auto& nail : allNails()) {
        nailArray.push_back(nail);
        if (auto o = object(nail)) o->setGlow(gf);
    }
    tapsOpen("baby3");
}

bool Step3_StudiolaN::paintNail() {
    for (auto it = nailArray.begin(); it != nailArray.end(); ++it) {
        auto nail = clip(*it);
        if (!nail || !Carrying::pointerInside(*nail)) continue;
        handOff();
        closeBubble('H');
        ++nailCnt;
        currentNail = *it;
        nail->gotoAndStop(brush);
        nail->setGlow(std::nullopt);
        stopMoodSounds();
        removeDragObject();
        showHand = false;
        if (auto hand = child<rt::DisplayObject>("bigHand")) hand->visible = false;
        nailArray.erase(it);
        return true;
    }
    return false;
}

void Step3_StudiolaN::coatDone() {
    if (auto nail = clip(currentNail)) nail->nextFrame();
    std::string bottle = brush.substr(1);
    if (nailCnt < 10) {
        // The brush comes back to the finger by itself for the next nail.
        carry(brush, clip(bottle), false, false);
        if (carrying().proxy()) {
            carrying().proxy()->x = 414;
            carrying().proxy()->y = 280;
        }
        return;
    }
    showHand = true;
    nailCnt = 0;
    showFrame(bottle, 1);
    if (brush == "Dpink") {
        nextAction = "h_Dblack";
        cues.isCan5 = true;
    } else {
        nextAction = "m_mom1";
        cues.isCan3 = true;
    }
}

void Step3_StudiolaN::afterReturn(const std::string& proxyName) {
    // A brush given back at the clock's end: the bottle can be taken again.
    if (proxyName == "Dpink" || proxyName == "Dblack") handTo(proxyName == "Dpink" ? "pick_pink" : "pick_black");
}

// ---- moods, endings, timers --------------------------------------------------------------------------------

void Step3_StudiolaN::extraLoopStops() {
    auto dog = clip("dog2");
    if (dog && dog->visible && dog->currentLabel().find("bark") == std::string::npos) stopSoundId(SC::SOUND_BARK);
}

bool Step3_StudiolaN::happyEndings() {
    const std::string two = labelOf("baby2"), three = labelOf("baby3");
    if (two == "laugh") {
        playEffects("stopLaugh");
        showFrame("hintH", 1);
        pemmyAnew("baby2", "normal");
        ask('H', "h_Ddoll");
    } else if (three == "laugh" || three == "laugh1") {
        playEffects("stopLaugh");
        pemmyAnew("baby3", three == "laugh" ? "normal" : "normal_comb");
        askBubble('H');
    } else if (three == "clap") {
        playEffects("stopClap");
        pemmyAnew("baby3", "normal_comb");
        moveBubble('H', 500, 245);
        askBubble('H');
    } else if (two == "clap") {
        playEffects("stopClap");
        pemmyAnew("baby2", "think1");
        if (auto b = bubble('H')) b->gotoAndPlay(2);
        show("hintH.hint", "think1");
    } else if (two == "clap_shoe") {
        playEffects("stopClap");
        pemmyAnew("baby2", "normal_shoe");
        askBubble('M');
    } else {
        return false;
    }
    return true;
}

void Step3_StudiolaN::delayTimers() {
    auto fire = [this](bool& flag, int frames) {
        if (!flag || ++cues.loopCnt < frames) return false;
        cues.loopCnt = 0;
        flag = false;
        return true;
    };
    if (fire(cues.isCan1, 2)) {
        const std::string& w = nextAction;
        if (w == "h_baby1") show("baby1", "look_at_gift");
        else if (w == "think1") {
            show("baby2", "clap");
            playEffects("clap");
            startHappy();
        } else if (w == "h_openJwell") show("baby3", "look_jwellery_box");
        else if (w == "m_mom1") {
            unhide("mom1");
            show("mom1", "come_in");
            playEffects("appear");
        } else if (w == "h_stopBox") show("baby2", "look_gift");
    } else if (fire(cues.isCan2, 25)) {
        show("baby3", "say_ok1");
    } else if (fire(cues.isCan3, 5)) {
        gotoAndPlay("go2");
        tapsOff("blackOut");
    } else if (fire(cues.isCan4, 3)) {
        unhide("camera");
        pemmyAnew("baby2", "end_laugh");
        show("mom2", "laugh");
        playEffects("laugh");
        playEffects("momLaugh");
        startHappy();
    } else if (fire(cues.isCan5, 3)) {
        if (nextAction == "h_Dpink") handTo("pick_pink");
        else if (nextAction == "h_Dblack") handTo("pick_black");
    }
}

// ---- continuations --------------------------------------------------------------------------------------

void Step3_StudiolaN::lookGiftDone() {
    pemmyAnew(posH1 ? "baby1" : "baby2", "normal");
    askBubble('H');
}

void Step3_StudiolaN::giftOpened() {
    showFrame("gift", 3);
    pemmyAnew("baby2", "normal");
    askBubble('H');
}

void Step3_StudiolaN::think1Done() {
    pemmyAnew("baby2", "laugh");
    playEffects("laugh");
    startHappy();
}

void Step3_StudiolaN::dance1Done() {
    pemmyAnew("baby2", "normal_doll");
    askBubble('H');
}

void Step3_StudiolaN::lookJBox() {
    pemmyAnew("baby3", "normal");
    askBubble('H');
}

void Step3_StudiolaN::dog1Come() {
    unhide("dog1");
    if (auto run = clip("dog1.d1")) run->gotoAndPlay(2);
}

void Step3_StudiolaN::dogCame() {
    hide("dog1");
    unhide("dog2");
    tapsWhole("dog2");
    show("dog2", "bark");
    playEffects("dogBark");
}

void Step3_StudiolaN::combDone() {
    unhide("box.comb");
    pemmyAnew("baby3", "u_also_want");
}

void Step3_StudiolaN::uWantDress() {
    show("dog2", "jump");
    show("baby3", "look_dog2");
    cues.isCan2 = true;
}

void Step3_StudiolaN::saidOK() {
    show("dog2", "normal");
    stopSoundId(SC::SOUND_JUMP);
    show("baby3", "laugh1");
    playEffects("laugh");
    startHappy();
}

void Step3_StudiolaN::momCameIn() {
    posM1 = true;
    tapsWhole("mom1");
    currentMom = clip("mom1");
    show("baby3", "look_dog2");
    show("mom1", "normal_sandwich");
    askBubble('M');
}

void Step3_StudiolaN::wowMom() {
    show("baby3", "look_dog2");
    show("mom2", "show_bow");
}

void Step3_StudiolaN::showBowDone() {
    show("baby3", "clap");
    show("mom2", "normal_bow");
    playEffects("clap");
    startHappy();
}

void Step3_StudiolaN::sandwichDone() {
    showFrame("sandwich1", 3);
    pemmyAnew("baby3", "normal_bow");
    askBubble('H');
}

void Step3_StudiolaN::shoeDone() {
    pemmyAnew("baby2", "normal_shoe");
    show("mom2", "beautiful");
}

void Step3_StudiolaN::lookingBeautiful() {
    pemmyAnew("baby2", "ok_mom");
    show("mom2", "normal");
}

void Step3_StudiolaN::okMom() {
    show("baby2", "clap_shoe");
    playEffects("clap");
    startHappy();
    show("mom2", "normal");
}

void Step3_StudiolaN::picTook() {
    pemmyAnew("baby2", "normal_doll1");
    show("mom2", "normal_camera");
    cues.isCan4 = true;
}
