#include "classic/levels/Step4_StudiolaN.hpp"

#include "classic/SoundController_StudiolaN.hpp"
#include "classic/StudiolaN.hpp"
#include "runtime/Runtime.hpp"

#include <array>

namespace {

using SC = SoundController_StudiolaN;

ClassicConfig levelConfig() {
    ClassicConfig c;
    c.level = 4;
    c.bubbleDelay = 5;
    c.happyTime = 17;
    c.levelTime = 360;
    c.clockCounts = true;
    c.momThreshold = 0; // Mom's and the others' ladders are the level's own
    c.lastHolder = "baby4";
    c.owners = {{'H', Bubble::Pemmy}, {'N', Bubble::Mom},     {'T', Bubble::Teacher},
                {'M', Bubble::Mia},   {'J', Bubble::Jasmine}, {'L', Bubble::Liala}};
    c.effectsSilentAtEnd = true;
    c.effects = SC::soundKeys();
    c.stops = {{"stopSob", SC::SOUND_SOB},   {"stopLaugh", SC::SOUND_LAUGH}, {"stopCry", SC::SOUND_CRY},
               {"stopTalk", SC::SOUND_TALK}, {"stopClap", SC::SOUND_CLAP},   {"stopClap1", SC::SOUND_CLAP1}};
    return c;
}

// Mom and the teacher are grown-ups; the three friends have Pemmy's four moods and their sounds.
bool grownUp(char who) { return who == 'N' || who == 'T'; }

const char* const hiddenAtStart[] = {"baby1", "baby2",  "baby3",  "baby4",  "baby5",  "mom1", "mom2", "mom3",
                                     "duz2",  "duz3",   "zizuz1", "zizuz2", "zizuz3", "vez1", "vez2", "vez3",
                                     "teacher2"};
const char* const hitAreas[] = {"hitMom1",  "hitMom2",   "hitMom3",     "hitBaby21",   "hitBaby2",
                                "hitBaby4", "hitVez1",   "hitVez2",     "hitLVez",     "hitZizuz2",
                                "hitDuz2",  "hitTeacher2", "hitTeacher1", "hitDrink", "hitDuz3"};

} // namespace

Step4_StudiolaN::Step4_StudiolaN() : LevelEngine_StudiolaN("Step4_StudiolaN", levelConfig()) { addLadders(); }

void Step4_StudiolaN::to(char who, const std::string& label) {
    auto it = current.find(who);
    if (it != current.end() && !it->second.empty()) show(it->second, label);
}

void Step4_StudiolaN::toAnew(char who, const std::string& label) {
    to(who, label);
    waits().restart(std::string(1, who));
}

bool Step4_StudiolaN::at(char who, const std::string& holder) const {
    auto it = current.find(who);
    return it != current.end() && it->second == holder;
}

void Step4_StudiolaN::setHintPosition(char owner, int x, int y, int sX, int sY) {
    if (auto b = bubble(owner)) {
        b->scaleX = sX;
        b->scaleY = sY;
        b->x = x;
        b->y = y;
    }
}

void Step4_StudiolaN::moveTo(char who, const std::string& holder, const std::string& label) {
    if (auto it = current.find(who); it != current.end() && !it->second.empty()) {
        hide(it->second);
        tapsOff(it->second);
    }
    current[who] = holder;
    unhide(holder);
    tapsWhole(holder);
    show(holder, label);
    if (who == 'H') currentBaby = clip(holder);
    if (who == 'N') currentMom = clip(holder);
}

void Step4_StudiolaN::arrive(char who, const std::string& holder) {
    moveTo(who, holder);
    takeUp(who);
}

// ---- start ------------------------------------------------------------------------------------------

void Step4_StudiolaN::setScreen() {
    for (const char* h : hiddenAtStart) {
        hide(h);
        tapsOff(h);
    }
    for (const char* h : hitAreas) tapsOff(h);
    for (const char* h : {"teacher1", "duz1", "vez4", "remote", "drink", "drink1", "drink2", "drink3", "ribbon", "door"})
        tapsWhole(h);
    tapsOff("soundPannel");
}

void Step4_StudiolaN::startScript() {
    current = {{'H', ""}, {'N', ""}, {'T', "teacher1"}, {'M', "duz1"}, {'J', "vez4"}, {'L', ""}};
    canPick = true;
    if (auto car = clip("w1.car")) car->gotoAndPlay(2);
    playEffects("car");
    cues.isCan7 = true;
}

// ---- what the bubbles enable ---------------------------------------------------------------------------

void Step4_StudiolaN::onActHint(char owner) {
    const std::string& w = nextAction;
    if (owner == 'H' && w == "h_baby4") {
        to('H', "normal");
        to('M', "normal");
    } else if (owner == 'N' && w == "n_mom1") {
        tapsWhole("hitMom1");
    } else if (owner == 'T') {
        if (w == "t_Dremote") handTo("remote");
        else if (w == "t_Ddrink") handTo("drink1");
        else if (w == "t_drink") handTo("drink2");
        else if (w == "t_openDoor") handTo("open_door");
    } else if (owner == 'M' && w == "m_duz1") {
        tapsWhole("duz1");
    }
}

// ---- picks and taps ------------------------------------------------------------------------------------

void Step4_StudiolaN::pickOrTap(const std::string& n) {
    const std::string w = nextAction;
    if (n == "btnPause") {
        if (auto* m = main(); m && !levelPop && !StudiolaN::Paused) {
            showFrame("btnPause", 2);
            m->pauseGame();
        }
        return;
    }
    // The ribbon can be taken up at any time; it counts only for its own request.
    if (n == "ribbon") {
        carry("Dribbon", clip("ribbon"), true);
        return;
    }
    bool H = canAct('H'), N = canAct('N'), T = canAct('T'), M = canAct('M'), J = canAct('J'), L = canAct('L');
    auto carryBaby = [this](const std::string& holder, int frame, char bubbleOf, const std::string& hand, const std::string& hit) {
        carry("Dbaby", clip(holder), true);
        handOff();
        stopMoodSounds();
        posH1 = posH2 = posH3 = false;
        showFrame("Dbaby", frame);
        showFrame(std::string("hint") + bubbleOf, 1);
        handTo(hand);
        tapsWhole(hit);
    };
    if (J && w == "j_vez11" && n == "vez4" && at('J', "vez4")) {
        carry("Djas", clip("vez4"), true);
        stopFriendSounds('J');
        showFrame("hintJ", 1);
        showFrame("Djas", 1);
        handTo("drop_vez1");
        tapsWhole("hitVez1");
    } else if (T && w == "t_Dremote" && n == "remote" && at('T', "teacher1")) {
        carry("Dremote", clip("remote"), true);
        handOff();
    } else if (T && w == "t_openDoor" && n == "door") {
        success('T');
        tapsOff("door");
        showFrame("door", 2);
        stopSoundId(SC::SOUND_KNOCK);
        playEffects("openDoor");
        for (const char* h : {"mom1", "baby1"}) {
            unhide(h);
            show(h, "come_in");
        }
        to('T', "normal");
        setHintPosition('T', 564, 177);
        nextAction = "n_mom1";
        cues.isCan1 = true;
    } else if (N && w == "n_mom1" && n == "hitMom1" && at('N', "mom1")) {
        tapsOff("hitMom1");
        carry("Dmom", clip("mom1"), true);
        hide("baby1");
        tapsOff("baby1");
        handOff();
        stopMoodSounds();
        showFrame("hintN", 1);
        handTo("drop_mom2");
        tapsWhole("hitMom2");
    } else if (T && w == "t_baby1" && n == "baby2" && at('H', "baby2")) {
        carryBaby("baby2", 1, 'T', "drop_baby21", "hitBaby21");
    } else if (N && w == "n_mom2" && n == "mom2" && at('N', "mom2")) {
        carry("Dmom", clip("mom2"), true);
        hide("baby2");
        tapsOff("baby2");
        handOff();
        stopMoodSounds();
        showFrame("hintN", 1);
        handTo("drop_mom3");
        tapsWhole("hitMom3");
    } else if (J && w == "j_vez1" && n == "vez1" && at('J', "vez1")) {
        success('J');
        to('T', "look_vez1");
        to('J', "dance1");
        nextAction = "click_vez1";
    } else if (w == "click_vez1" && n == "vez1" && labelOf("hand") == "click_vez1") {
        handOff();
        to('J', "normal");
        to('M', "normal");
        ask('M', "m_duz1");
    } else if (M && (w == "m_duz1" || w == "m_duz2") && (n == "duz1" || n == "duz3") && at('M', n)) {
        carry("Dmia", clip(n), true);
        handOff();
        stopFriendSounds('M');
        showFrame("hintM", 1);
        handTo("drop_duz2");
        tapsWhole("hitDuz2");
    } else if (J && w == "j_vez2" && n == "vez1" && at('J', "vez1")) {
        carry("Djas", clip("vez1"), true);
        stopFriendSounds('J');
        showFrame("hintJ", 1);
        showFrame("Djas", 1);
        handTo("drop_vez2");
        tapsWhole("hitVez2");
    } else if (M && w == "m_duz2" && n == "duz2" && at('M', "duz2")) {
        success('M');
        to('M', "dance1");
        to('T', "look_duz2");
        to('J', "look_duz2");
        toAnew('H', "normal");
        to('N', "look_baby2");
        nextAction = "h_baby1";
    } else if (H && w == "h_baby1" && n == "baby3" && at('H', "baby3")) {
        carryBaby("baby3", 2, 'H', "drop_baby2", "hitBaby2");
    } else if (L && w == "l_zizuz1" && n == "zizuz1" && at('L', "zizuz1")) {
        carry("Dlaila", clip("zizuz1"), true);
        handOff();
        stopFriendSounds('L');
        showFrame("hintL", 1);
        handTo("drop_zizuz2");
        tapsWhole("hitZizuz2");
    } else if (T && w == "t_teacher1" && n == "teacher1" && at('T', "teacher1")) {
        success('T');
        to('H', "look_teacher1");
        to('M', "look_teacher1");
        to('L', "look_teacher1");
        to('J', "normal");
        to('T', "keep_hand_on_waist");
        nextAction = "h_baby2";
    } else if (H && w == "h_baby2" && n == "baby2" && at('H', "baby2")) {
        success('H');
        to('H', "keep_hands_on_waist");
        nextAction = "t_teacher2";
    } else if (T && w == "t_teacher2" && n == "teacher1" && at('T', "teacher1")) {
        success('T');
        to('T', "tap_feet");
        to('H', "look_teacher11");
        to('J', "normal");
        to('L', "look_teacher1");
        to('M', "look_teacher1");
        nextAction = "h_baby3";
    } else if (H && w == "h_baby3" && n == "baby2" && at('H', "baby2")) {
        success('H');
        to('H', "tap_feet");
        to('T', "look_baby2");
        to('J', "look_duz2");
        nextAction = "t_Ddrink";
    } else if (T && w == "t_Ddrink" && n == "drink" && at('T', "teacher1")) {
        carry("Ddrink", clip("drink"), true);
        hide("drink1");
        handTo("baby2");
    } else if (T && w == "t_drink" && (n == "drink2" || n == "drink3") && at('T', "teacher1")) {
        carry("Ddrink", clip("drink2"), true);
        hide("drink3");
        handTo("give_vez2");
        tapsWhole("hitDrink");
    } else if (T && w == "t_vezZizuz" && (n == "vez2" || n == "zizuz2")) {
        carry("Djas", clip("vez2"), true);
        hide("zizuz2");
        tapsOff("zizuz2");
        stopFriendSounds('J');
        showFrame("Djas", 2);
        showFrame("hintT", 1);
        handTo("drop_vezZizuz");
        tapsWhole("hitLVez");
    } else if (T && w == "t_teacher3" && n == "teacher1" && at('T', "teacher1")) {
        success('T');
        to('T', "on_toe");
        toAnew('H', "look_teacher1");
        to('M', "look_teacher1");
        ask('H', "h_baby4");
    } else if (H && w == "h_baby4" && n == "baby2" && at('H', "baby2")) {
        success('H');
        for (char c : {'H', 'M', 'L', 'J'}) to(c, "on_toe");
        to('T', "look_baby2");
        nextAction = "h_Dribbon";
    } else if (T && w == "t_teacher4" && n == "teacher1" && at('T', "teacher1")) {
        success('T');
        to('T', "hand_front");
        to('H', "look_teacher1");
        to('M', "look_teacher1");
        nextAction = "h_baby5";
    } else if (H && w == "h_baby5" && n == "baby2" && at('H', "baby2")) {
        success('H');
        for (char c : {'H', 'M', 'L', 'J'}) to(c, "hand_front");
        nextAction = "h_baby6";
    } else if (H && w == "h_baby6" && n == "baby2" && at('H', "baby2")) {
        success('H');
        for (char c : {'H', 'M', 'L', 'J'}) to(c, "tap_toe");
        to('T', "look_baby2");
        nextAction = "h_baby7";
    } else if (w == "h_baby7" && n == "baby2" && labelOf("hand") == "pick_baby2") {
        handOff();
        to('H', "sob");
        nextAction = "pick_zizuz3";
        cues.isCan4 = true;
    } else if (w == "pick_zizuz3" && n == "zizuz3" && labelOf("hand") == "pick_zizuz3") {
        handOff();
        to('L', "normal");
        nextAction = "pick_vez3";
        cues.isCan4 = true;
    } else if (w == "pick_vez3" && n == "vez3" && labelOf("hand") == "pick_vez3") {
        handOff();
        to('J', "normal");
        to('T', "normal");
        ask('T', "t_teacher5");
    } else if (T && (w == "t_teacher5" || w == "t_teacher6") && (n == "teacher1" || n == "teacher2") && at('T', n)) {
        carry("Dteacher", clip(n), true);
        handOff();
        showFrame("hintT", 1);
        bool five = w == "t_teacher5";
        handTo(five ? "drop_teacher2" : "drop_teacher1");
        tapsWhole(five ? "hitTeacher2" : "hitTeacher1");
    } else if (T && w == "t_baby2" && n == "baby2" && at('T', "teacher2")) {
        success('T');
        hide("baby2");
        show("baby2", "normal");
        playEffects("stopSob");
        to('T', "hold_hand");
        nextAction = "t_teacher6";
    } else if (H && w == "h_baby8" && n == "baby2" && at('H', "baby2")) {
        success('H');
        for (char c : {'H', 'M', 'L', 'J'}) to(c, "dance2");
        to('T', "look_baby2");
        nextAction = "h_baby9";
    } else if (H && w == "h_baby9" && n == "baby2" && at('H', "baby2")) {
        carryBaby("baby2", 2, 'H', "drop_baby4", "hitBaby4");
    } else if (H && w == "h_baby10" && n == "baby4" && at('H', "baby4")) {
        success('H');
        to('H', "pose1");
        playEffects("pemmySpin");
        nextAction = "";
        busy = true;
    }
}

// ---- drops ---------------------------------------------------------------------------------------------

bool Step4_StudiolaN::dropTests() {
    const std::string d = carried();
    const std::string w = nextAction;
    auto placed = [this](const std::string& hit) {
        removeDragObject();
        tapsOff(hit);
        handOff();
    };
    if (d == "Ddrink" && w == "t_drink" && at('T', "teacher1") && canAct('T') && pointerIn("hitDrink")) {
        success('T', "hitDrink");
        to('T', "normal");
        to('J', "drink");
        to('L', "drink");
        nextAction = "t_vezZizuz";
    } else if (d == "Dbaby" && w == "t_baby1" && pointerIn("hitBaby21")) {
        placed("hitBaby21");
        stopMoodSounds();
        to('T', "teacher_baby");
        takeUp('H');
        takeUp('T');
        nextAction = "n_mom2";
        cues.isCan2 = true;
    } else if (d == "Dbaby" && (w == "h_baby1" || w == "h_baby9") && pointerIn(w == "h_baby1" ? "hitBaby2" : "hitBaby4")) {
        bool first = w == "h_baby1";
        placed(first ? "hitBaby2" : "hitBaby4");
        stopMoodSounds();
        arrive('H', first ? "baby2" : "baby4");
        if (first) {
            setHintPosition('H', 450, 250);
            nextAction = "l_zizuz1";
            cues.isCan2 = true;
        } else {
            setHintPosition('H', 430, 270);
            ask('H', "h_baby10");
        }
    } else if (d == "Ddrink" && w == "t_Ddrink" && at('T', "teacher1") && canAct('T') && pointerIn("baby2")) {
        success('T');
        to('T', "normal");
        to('M', "drink");
        to('H', "Ddrink");
        stopMoodSounds();
        ask('T', "t_drink");
    } else if (d == "Dribbon" && w == "h_Dribbon" && at('H', "baby2") && canAct('H') && pointerIn("baby2")) {
        success('H');
        to('H', "Dribbon");
        stopMoodSounds();
        nextAction = "t_teacher4";
    } else if (d == "Dmom" && (w == "n_mom1" || w == "n_mom2") && pointerIn(w == "n_mom1" ? "hitMom2" : "hitMom3")) {
        bool first = w == "n_mom1";
        placed(first ? "hitMom2" : "hitMom3");
        takeUp('N');
        if (first) {
            moveTo('N', "mom2", "look_teacher1");
            moveTo('H', "baby2", "look_teacher1");
            hide("baby1");
            to('T', "look_mom2");
            setHintPosition('N', 367, 189, -1, 1);
            nextAction = "t_baby1";
        } else {
            moveTo('N', "mom3", "look_baby2");
            moveTo('H', "baby3", "normal");
            hide("baby2");
            to('T', "look_mom2");
            setHintPosition('N', 277, 189, -1, 1);
            nextAction = "j_vez1";
        }
        cues.isCan2 = true;
    } else if (d == "Dteacher" && (w == "t_teacher5" || w == "t_teacher6") &&
               pointerIn(w == "t_teacher5" ? "hitTeacher2" : "hitTeacher1")) {
        bool five = w == "t_teacher5";
        placed(five ? "hitTeacher2" : "hitTeacher1");
        arrive('T', five ? "teacher2" : "teacher1");
        if (five) {
            setHintPosition('T', 560, 189, -1, 1);
            ask('T', "t_baby2");
        } else {
            setHintPosition('T', 564, 177);
            ask('M', "m_duz2");
        }
    } else if (d == "Dremote" && w == "t_Dremote" && at('T', "teacher1") && canAct('T') && pointerIn("teacher1")) {
        success('T');
        to('T', "Dremote");
        setHintPosition('T', 571, 157, 1, -1);
    } else if (d == "Dmia" && (w == "m_duz1" || w == "m_duz2") && pointerIn("hitDuz2")) {
        placed("hitDuz2");
        arrive('M', "duz2");
        if (w == "m_duz1") {
            setHintPosition('M', 480, 290, -1, 1);
            setHintPosition('J', 600, 325, 1, -1);
            ask('J', "j_vez2");
        } else {
            setHintPosition('M', 480, 290);
            toAnew('H', "normal");
            ask('H', "h_baby8");
        }
    } else if (d == "Djas" && w == "j_vez11" && pointerIn("hitVez1")) {
        placed("hitVez1");
        arrive('J', "vez1");
        setHintPosition('J', 600, 325);
        ask('T', "t_Dremote");
    } else if (d == "Djas" && w == "j_vez2" && pointerIn("hitVez2")) {
        placed("hitVez2");
        arrive('J', "vez2");
        setHintPosition('J', 260, 200, -1, 1);
        ask('M', "m_duz2");
    } else if (d == "Djas" && w == "t_vezZizuz" && pointerIn("hitLVez")) {
        placed("hitLVez");
        moveTo('J', "vez3");
        moveTo('L', "zizuz3");
        for (const char* who : {"T", "J", "L"}) waits().setOpen(who, false);
        to('T', "lets_dance1");
    } else if (d == "Dlaila" && w == "l_zizuz1" && pointerIn("hitZizuz2")) {
        placed("hitZizuz2");
        arrive('L', "zizuz2");
        setHintPosition('L', 196, 196, -1, 1);
        nextAction = "t_teacher1";
        to('T', "follow_steps");
    } else {
        return false;
    }
    return true;
}

// ---- moods ---------------------------------------------------------------------------------------------

void Step4_StudiolaN::stopFriendSounds(char who) {
    static const std::map<char, std::array<int, 3>> sounds = {
        {'M', {SC::SOUND_WATCHM, SC::SOUND_TENSEM, SC::SOUND_SOBM}},
        {'J', {SC::SOUND_WATCHJ, SC::SOUND_TENSEJ, SC::SOUND_SOBJ}},
        {'L', {SC::SOUND_WATCHL, SC::SOUND_TENSEL, SC::SOUND_SOBL}}};
    for (int id : sounds.at(who)) stopSoundId(id);
}

void Step4_StudiolaN::extraLoopStops() {
    showFrame("btnPause", 1);
    // The sound panel catches taps while something is carried and lets them through otherwise.
    if (carrying().proxy()) tapsWhole("soundPannel");
    else tapsOff("soundPannel");
    static const std::map<char, std::array<int, 3>> sounds = {
        {'M', {SC::SOUND_SOBM, SC::SOUND_WATCHM, SC::SOUND_TENSEM}},
        {'L', {SC::SOUND_SOBL, SC::SOUND_WATCHL, SC::SOUND_TENSEL}},
        {'J', {SC::SOUND_SOBJ, SC::SOUND_WATCHJ, SC::SOUND_TENSEJ}}};
    for (char who : {'M', 'L', 'J'}) {
        if (current[who].empty()) continue;
        std::string l = labelOf(current[who]);
        const auto& s = sounds.at(who);
        if (l.find("sob") == std::string::npos && !(who == 'J' && l == "vez_fall")) stopSoundId(s[0]);
        if (l.find("watch") == std::string::npos) stopSoundId(s[1]);
        if (l.find("tense") == std::string::npos) stopSoundId(s[2]);
    }
}

void Step4_StudiolaN::addLadders() {
    struct Waiter {
        char who;
        const char* proxy;
        int threshold;
    };
    for (const Waiter& one : {Waiter{'N', "Dmom", 55}, Waiter{'J', "Djas", 50}, Waiter{'M', "Dmia", 50},
                              Waiter{'L', "Dlaila", 50}, Waiter{'T', "Dteacher", 50}}) {
        std::string w(1, one.who);
        const bool grown = grownUp(one.who);
        moods().addFamily(w, grown ? MoodFamily{"normal", "", "tense", ""} : MoodFamily{"normal", "watch", "tense", "sob"});
        moods().addLadder(w, grown ? MoodKind::GrownUp : MoodKind::Pemmy, waits().frames(w), one.threshold,
                          [this, w, who = one.who, proxy = std::string(one.proxy)] {
                              return waits().isOpen(w) && !current[who].empty() && carried() != proxy;
                          });
    }
}

rt::MovieClip* Step4_StudiolaN::moodFace(const std::string& who) const {
    if (who.size() != 1) return LevelEngine_StudiolaN::moodFace(who);
    auto it = current.find(who[0]);
    return it == current.end() || it->second.empty() ? nullptr : clip(it->second).get();
}

MoodSounds Step4_StudiolaN::moodSoundsOf(const std::string& who) const {
    if (who.size() != 1) return LevelEngine_StudiolaN::moodSoundsOf(who);
    MoodSounds m;
    if (grownUp(who[0])) return m;
    m.watchKey = "watch" + who;
    m.tenseKey = "tense" + who;
    m.sobKey = "sob" + who;
    return m;
}

void Step4_StudiolaN::missStep() {
    LevelEngine_StudiolaN::missStep();
    for (char who : {'N', 'T', 'M', 'J', 'L'}) {
        std::string w(1, who);
        if (!waits().isOpen(w) || current[who].empty()) continue;
        // The last friend's count goes on once a miss has made her sob.
        bool goesOn = who == 'L' && labelOf(current[who]) == "tense";
        moods().stepNow(w, moods().kindOf(w));
        if (!goesOn) waits().restart(w);
    }
}

// ---- happy endings and timers --------------------------------------------------------------------------

bool Step4_StudiolaN::happyEndings() {
    auto stop = [this](std::initializer_list<int> ids) {
        for (int id : ids) stopSoundId(id);
    };
    if (labelOf("baby3") == "laugh" && at('H', "baby3")) {
        playEffects("stopLaugh");
        stop({SC::SOUND_LAUGHN});
        toAnew('H', "normal");
        to('M', "normal");
        to('T', "scold_HM");
    } else if (labelOf("baby2") == "laugh" && at('H', "baby2")) {
        playEffects("stopLaugh");
        stop({SC::SOUND_LAUGHM, SC::SOUND_LAUGHL, SC::SOUND_LAUGHJ, SC::SOUND_LAUGHN});
        for (char c : {'H', 'T', 'M', 'L', 'J'}) to(c, "normal");
        cues.isCan2 = true;
    } else if (labelOf("baby2") == "laugh1" && at('H', "baby2")) {
        playEffects("stopLaugh");
        stop({SC::SOUND_LAUGHM});
        toAnew('H', "normal");
        askBubble('T');
    } else if (labelOf("baby4") == "laugh" && at('H', "baby4")) {
        playEffects("stopLaugh");
        playEffects("stopClap");
        stop({SC::SOUND_LAUGHL, SC::SOUND_LAUGHJ, SC::SOUND_LAUGHN});
        toAnew('H', "normal");
        for (char c : {'N', 'L', 'M', 'J'}) to(c, "normal");
        to('T', "dance_well");
    } else {
        return false;
    }
    return true;
}

void Step4_StudiolaN::delayTimers() {
    const std::string& w = nextAction;
    auto done = [this](bool& flag) {
        cues.loopCnt = 0;
        flag = false;
    };
    if (cues.isCan1) {
        if (++cues.loopCnt >= 2) {
            done(cues.isCan1);
            for (const char* h : {"mom1", "baby1"}) show(h, "come_in");
            if (auto m1 = clip("mom1.m1")) m1->gotoAndPlay(2);
            if (auto b1 = clip("baby1.b1")) b1->gotoAndPlay(2);
        }
    } else if (cues.isCan2) {
        ++cues.loopCnt;
        if (w == "t_openDoor") {
            if (cues.loopCnt < 8) return;
            done(cues.isCan2);
            to('T', "normal");
            askBubble('T');
        } else if (w == "l_zizuz1") {
            if (cues.loopCnt == 2) {
                showFrame("door", 2);
                playEffects("openDoor");
                unhide("zizuz1");
                show("zizuz1", "come_in");
            } else if (cues.loopCnt >= 4) {
                done(cues.isCan2);
                show("zizuz1", "come_in");
                if (auto l1 = clip("zizuz1.l1")) l1->gotoAndPlay(2);
            }
        } else if (cues.loopCnt >= 2) {
            done(cues.isCan2);
            if (w == "t_baby1") to('T', "hi_mom");
            else if (w == "n_mom2") to('T', "dnt_wry");
            else if (w == "j_vez1") {
                to('H', "hi_duz");
                to('M', "look_baby3");
                to('N', "look_baby3");
            } else if (w == "h_Dribbon") {
                to('H', "look_ribbon");
                if (auto b = bubble('H')) b->gotoAndPlay(2);
                show("hintH.hint", "think_ribbon");
            }
        }
    } else if (cues.isCan3) {
        if (++cues.loopCnt >= 5) {
            done(cues.isCan3);
            to('T', "normal");
            toAnew('H', "laugh");
            for (char c : {'M', 'L', 'J'}) to(c, "laugh");
            for (const char* e : {"laugh", "laughN", "laughL", "laughJ"}) playEffects(e);
            startHappy();
        }
    } else if (cues.isCan4) {
        if (++cues.loopCnt >= 4) {
            done(cues.isCan4);
            if (w == "h_baby7") handTo("pick_baby2");
            else if (w == "pick_zizuz3") handTo("pick_zizuz3");
            else if (w == "pick_vez3") handTo("pick_vez3");
        }
    } else if (cues.isCan5) {
        if (++cues.loopCnt >= 2) {
            done(cues.isCan5);
            to('N', "laugh");
            to('T', "laugh");
            to('H', "end_laugh");
            for (char c : {'M', 'L', 'J'}) to(c, "laugh1");
            for (const char* e : {"laugh", "momLaugh", "laughN", "laughL", "laughJ"}) playEffects(e);
            startHappy();
        }
    } else if (cues.isCan6) {
        if (++cues.loopCnt >= 3) {
            done(cues.isCan6);
            to('L', "gud_mrngT");
        }
    } else if (cues.isCan7) {
        if (++cues.loopCnt >= 3) {
            done(cues.isCan7);
            to('T', "lets_start");
        }
    }
}
