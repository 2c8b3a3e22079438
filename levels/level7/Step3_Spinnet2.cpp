#include "levels/level7/Step3_Spinnet2.hpp"

#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3Labels.hpp"
#include "runtime/Runtime.hpp"
#include "shell/SWCClass.hpp"

namespace {

using SC = SoundController_Step3;

constexpr int MOOD_FRAMES = 60;
constexpr int END_FRAMES = 40;
constexpr int TASKUP_FRAMES = 80;

SceneConfig levelConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::Ladders,      FrameStep::LevelEnd,    FrameStep::CarriedSounds, FrameStep::BubbleDelays,
                    FrameStep::FirstDemand, FrameStep::HappyCounter, FrameStep::Refresh,       FrameStep::LoopStops};
    c.hintClass = "HintStep3_Step3";
    c.otherHintClass = "OtherHint3_Step3";
    c.moods.babySoundBeforeNoWatchTense = true;
    c.home = HomeRoute::LoadRequiredGame;
    c.objectVideo = true;
    c.saveFlagsAfterUnlock = true;
    c.setUpWhenMade = true;
    c.raiseWidgets = true;
    c.miss.sourceChildrenAfterFlight = false;
    c.countdownsEndWithScene = true;
    c.end.savesShoe = true;
    c.end.taskUpFrames = TASKUP_FRAMES;
    c.end.taskUpStops = {SC::SOUND_LAUGH, SC::SOUND_MIALAUGH, SC::SOUND_MOMLAUGH};
    c.end.levelEndFrames = END_FRAMES;
    c.end.levelEndStops = {SC::SOUND_LAUGH, SC::SOUND_MIALAUGH, SC::SOUND_MOMLAUGH, SC::SOUND_DADLAUGH};
    c.objectArray = {"DGmiahairband", "DGmiaearring", "DGmiashoes", "hittray",      "droptray",  "milktray",
                     "droppemmy2",    "droppemmy4",   "cloth1",     "cloth2",       "droppemmy5", "droppemmy3",
                     "dropcloth",     "falldoll1",    "falldoll2",  "droptablemia", "dropmia1",  "hitshoe",
                     "bag",           "dropmom2",     "dropdad",    "dropshoes",    "dropbedpemmy", "droppemmy31",
                     "mom1",          "tablemom",     "mom2",       "mom3",         "pemmy2",    "pemmy3",
                     "pemmy4",        "pemmy5",       "pemmy6",     "pemmy7",       "pemmy8",    "pemmy9",
                     "doormia",       "duz1",         "duz2",       "duz3",         "duz4",      "duz5",
                     "dad1",          "dad2",         "hitkaty",    "hitdogdoll",   "dropmom3",  "hitFallDoll2"};
    c.objectArray1 = {"DGmiahairband", "DGpemmybow", "DGmiaearring", "DGearring", "DGmakeupbox"};
    c.objectArray2 = {"comb", "dancingdoll1"};
    c.moodSounds["duz"] = MoodSounds{"watch", "miatense", "miasobbing", -1, SC::SOUND_MIATENSE, SC::SOUND_MIASOBBING,
                                     SC::SOUND_MIALAUGH};
    c.soundKeys = SC::soundKeys();
    c.soundKeys.insert({{"cry", -1}, {"wow", -1}});
    return c;
}

// Pemmy's and Duz's postures by mood (the ladders and the misses move along them).
const MoodFamily pemmyFamilies[] = {
    {"pemmysleepnormal", "pemmysleepwatch", "pemmysleeptense", "pemmysleepsobbing"},
    {"pemmynormalbathrob", "pemmywatchbathrob", "pemmytensebathrob", "pemmysobbingbathrob"},
    {"pemmylookdoll", "pemmywatchbathrob", "pemmytensebathrob", "pemmysobbingbathrob"},
    {"pemmynormalblue", "pemmywatchblue", "pemmytenseblue", "pemmysobbingblue"},
    {"", "", "pemmytenseshoebox", "pemmysobbingshoebox"},
    {"pemmynormalsitblue", "pemmywatchsitblue", "pemmytensesitblue", "pemmysobbingsitblue"},
    {"pemmynormalbed", "pemmywatchbed", "pemmytensebed", "pemmysobbingbed"},
    {"pemmynormaldoll", "", "pemmytensedoll", "pemmysobbingdoll"},
    {"pemmynormaldog", "", "pemmytensedog", "pemmysobbingdog"},
    {"pemmynormaldog1", "", "pemmytensedog1", "pemmysobbingdog1"},
};
const MoodFamily duzFamilies[] = {
    {"mianormalbag", "", "miatensebag", "miasobbingbag"},
    {"mianormal", "", "miatense", "miasobbing"},
    {"mianormalpink", "", "miatensepink", "miasobbingpink"},
    {"mianormalsit", "", "miatensesit", "miasobbingsit"},
};
const MoodFamily momFamilies[] = {
    {"momnormal", "", "momtense", ""},           {"momnormalmilk", "", "momtensemilk", ""},
    {"momsitnormal", "", "momsittense", ""},     {"momnormalemptytray", "", "momtenseemptytray", ""},
    {"momnormalcat", "", "momtensecat", ""},     {"momnormalshoe", "", "momtenseshoe", ""},
};
const MoodFamily dadFamilies[] = {{"dadnormal", "", "dadtense", ""}, {"dadnormalshoe", "", "dadtenseshoe", ""}};

// The characters' holders answer taps under their own names.
constexpr const char* holders[] = {"pemmy1", "pemmy2", "pemmy3", "pemmy4", "pemmy5", "pemmy6", "pemmy7",
                                   "pemmy8", "pemmy9", "bedpemmy", "doormia", "duz1", "duz2", "duz3",
                                   "duz4",   "duz5",   "bedmia", "mom1",   "mom2",   "mom3",   "mom4",
                                   "tablemom", "dad1", "dad2", "cat1", "dog1"};

} // namespace

Step3_Spinnet2::Step3_Spinnet2() : StoryScene("Step3_Spinnet2", Step3::statics, levelConfig()) {
    secondHalf_ = Step3::isTaskUp;
}

// ---- structure -------------------------------------------------------------------------------------

void Step3_Spinnet2::prepareClips() {
    for (const auto& p : step3Clips()) prepare(p.label, p.className);
    for (const auto& p : step3FreshClips()) prepareFresh(p.label, p.className);
    for (const auto& d : step3DragImages()) prepareDragImage(d.label, d.className);
    // The cat's landing clips are drawn from their landing places; at rest they stand at the holder.
    for (const char* label : {"catdollnormal", "catdropdoll"})
        if (auto c = clip(label)) c->x = -CAT_LANDING_ART_X;
    dolldressupScreen = makeClip("DollDressupScreen_Step3", "dolldressupScreen");
    shoesScreen = makeClip("ShoesScreen_Step3", "shoesScreen");
    blackpatch = makeClip("BlackPatch_Step3", "blackpatch");
    bathroomIcon = makeClip("BathroomIcon_Step3", "bathroomIcon");

    // The other bubble's ladder moves whoever currentChar names; Pemmy's runs beside it.
    for (const char* who : {"mom", "duz", "dad"}) {
        std::string w = who;
        MoodKind kind = w == "duz" ? MoodKind::Friend : MoodKind::GrownUp;
        moods().addLadder(w, kind, waits().frames("other"), MOOD_FRAMES, [this, w] { return demands().isOpen(Bubble::Other) && currentChar == w; });
    }
    moods().addLadder("pemmy", MoodKind::Pemmy, waits().frames("H"), MOOD_FRAMES, [this] { return demands().isOpen(Bubble::Pemmy); });
    for (const auto& f : pemmyFamilies) moods().addFamily("pemmy", f);
    for (const auto& f : duzFamilies) moods().addFamily("duz", f);
    for (const auto& f : momFamilies) moods().addFamily("mom", f);
    for (const auto& f : dadFamilies) moods().addFamily("dad", f);
}

void Step3_Spinnet2::setUpScene() {
    hand = part("hand");
    mirror = part("mirror");
    for (const char* name : holders)
        if (auto h = part(name)) h->mouseChildren = false;
    if (hand) {
        hand->mouseEnabled = false;
        hand->mouseChildren = false;
    }
    setHolder("dog", "dog1");
    addNew("dog", "dogsleep");
    if (!secondHalf_) {
        setHolder("pemmy", "pemmy1");
        playEffects("sleep");
        addNew("pemmy", "pemmysleep");
        setHolder("mom", "mom1");
        addNew("mom", "momnormalmilk");
        currentDDress1 = currentDShoe1 = currentDBag1 = "null";
        currentDDress = currentDShoe = currentDBag = "null";
        setDollVisiblility();
        return;
    }
    for (const char* name : {"DGmiashoes", "DGmiahairband", "DGmiaearring", "bag"}) showFrame1(name);
    setHolder("pemmy", "pemmy3");
    moveHolder("pemmy3", 461.15, 306.25);
    setHolder("duz", "duz2");
    flip("duz2");
    addNew("pemmy", "pemmynormalbathrob");
    setDollVisiblility();
    addNew("duz", "mianormal");
    setHolder("cat", "cat1");
    setHolder("dad", "dad1");
    showFrame1("DGdoll");
    setDollVisiblility();
    tappable("DGdoll", false);
}

void Step3_Spinnet2::init() {
    StoryScene::init();
    gf.color = 0xFFFFFF;
    gf1.color = 0x00FF00;
}

void Step3_Spinnet2::firstDemand() {
    if (secondHalf_) afterPemmyGetReadyDiag();
    else afterMomCome();
}

bool Step3_Spinnet2::finalClipShown() {
    auto& p = character("pemmy");
    return p.label == "pemmyhappy" && p.shown && p.holder && p.shown->parent() == p.holder.get();
}

void Step3_Spinnet2::refresh() {
    setDollVisiblility();
    setVisibility();
}

// ---- holders, the mirror and looks ---------------------------------------------------------------

std::shared_ptr<rt::MovieClip> Step3_Spinnet2::mirrorHolder(const std::string& who) const {
    if (!mirror) return nullptr;
    if (who == "pemmy" && mirror->currentLabel() == "pemmy") return mirror->child<rt::MovieClip>("mirrorpemmy");
    if (who == "duz" && mirror->currentLabel() == "duz") return mirror->child<rt::MovieClip>("mirrormia");
    return nullptr;
}

void Step3_Spinnet2::afterAddNew(const std::string& who, const std::string& label) {
    if (who == "pemmy" || who == "duz") {
        if (auto inner = mirrorHolder(who)) {
            inner->removeChildren();
            if (auto copy = clip(label + "M")) {
                inner->addChild(copy);
                copy->gotoAndPlay(2);
            }
        }
        if (who == "duz") setVisibility();
        return;
    }
    if (who != "cat") return;
    auto c = character("cat").shown;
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

void Step3_Spinnet2::applyPemmyLooks(rt::MovieClip& clip) {
    if (auto hair = clip.child<rt::MovieClip>("hair")) {
        if (ispemmycombdone) hair->gotoAndStop("hairstyle");
        else if (isbowdone) hair->gotoAndStop("hairbow");
    }
    if (isearringdone)
        if (auto face = clip.child<rt::MovieClip>("face")) face->gotoAndStop(2);
    if (!isshoedrop) return;
    for (const char* shoe : {"shoe1", "shoe2"})
        if (auto s = clip.child<rt::MovieClip>(shoe)) s->gotoAndStop(Step3::selPemmyShoe);
    for (const char* leg : {"leg1", "leg2", "thigh1", "thigh2"})
        if (auto l = clip.child<rt::MovieClip>(leg)) l->gotoAndStop(2);
}

void Step3_Spinnet2::applyDuzLooks(rt::MovieClip& clip) {
    if (isDuzShoe)
        for (const char* shoe : {"shoe1", "shoe2"})
            if (auto s = clip.child<rt::MovieClip>(shoe)) s->gotoAndStop("white");
    if (isDuzCombDone)
        if (auto b = clip.child<rt::MovieClip>("backhair")) b->gotoAndStop(2);
    if (ishairband)
        if (auto h = clip.child<rt::MovieClip>("hair")) h->gotoAndStop(2);
    if (isDuzEarring)
        if (auto f = clip.child<rt::MovieClip>("face")) f->gotoAndStop(2);
}

void Step3_Spinnet2::setVisibility() {
    auto& p = character("pemmy");
    if (p.shown && p.holder && p.shown->parent() == p.holder.get()) applyPemmyLooks(*p.shown);
    if (auto inner = mirrorHolder("pemmy"))
        for (auto& k : inner->children())
            if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(k)) applyPemmyLooks(*c);
    auto& d = character("duz");
    if (d.shown && d.holder && d.shown->parent() == d.holder.get()) applyDuzLooks(*d.shown);
    if (auto inner = mirrorHolder("duz"))
        for (auto& k : inner->children())
            if (auto c = std::dynamic_pointer_cast<rt::MovieClip>(k)) applyDuzLooks(*c);
}

// ---- bubbles and hand ----------------------------------------------------------------------------

void Step3_Spinnet2::onDemandOpened(Bubble which) {
    if (!demands().atEnd(which)) return;
    const std::string wish = demands().label(which);
    if (which == Bubble::Pemmy) {
        if (wish == "h_earring") tappable("DGearring", true);
        else if (wish == "h_makeupbox") tappable("DGmakeupbox", true);
        else if (wish == "h_bow") tappable("DGpemmybow", true);
        else if (wish == "h_comb") tappable("comb", true);
        else if (wish == "h_drawer") tappable("comb", false, false);
    } else {
        if (wish == "h_miahairband") tappable("DGmiahairband", true);
        else if (wish == "h_makeupbox") tappable("DGmakeupbox", true);
        else if (wish == "h_miaearring") tappable("DGmiaearring", true);
        else if (wish == "h_comb") tappable("comb", true);
    }
}

void Step3_Spinnet2::onDemandClosed(Bubble which) {
    if (which == Bubble::Pemmy) stopBabySound();
    else stopFriendSound("duz");
}

int Step3_Spinnet2::handFrame() {
    const std::string carried = carrying().proxy() ? carrying().proxy()->name() : "";
    const std::string pemmy = demands().atEnd(Bubble::Pemmy) ? demands().label(Bubble::Pemmy) : "";
    const std::string other = demands().atEnd(Bubble::Other) ? demands().label(Bubble::Other) : "";
    // While carried, the proxy's bubble is hidden but its wish still waits.
    const std::string pemmyWish = demands().clip(Bubble::Pemmy) && demands().clip(Bubble::Pemmy)->currentLabel() == "end" ? demands().label(Bubble::Pemmy) : "";
    const std::string otherWish = demands().clip(Bubble::Other) && demands().clip(Bubble::Other)->currentLabel() == "end" ? demands().label(Bubble::Other) : "";
    if (carried == "Dbaby") {
        static const std::map<std::string, int> frames{{"h_bathroom", 3},     {"h_wantdoll", 8},  {"h_wanttodance", 9},
                                                       {"h_wantcupboard", 12}, {"h_comecenter", 9}, {"h_wanttable", 13},
                                                       {"h_wanttodomakeup", 15}, {"h_wantbed", 23}};
        auto it = frames.find(pemmyWish);
        return it == frames.end() ? 0 : it->second;
    }
    if (carried == "Dmia") {
        if (otherWish == "h_wantdrawer") return 8;
        if (otherWish == "h_miacenter") return 21;
        if (otherWish == "h_momcallmia") return 18;
        return 0;
    }
    if (carried == "Dmom") {
        if (otherWish == "h_momwantchair") return 13;
        if (otherWish == "h_momtraygoout" || otherWish == "h_momgoshoe" || otherWish == "h_gooutshoe") return 32;
        if (otherWish == "h_wantpemmy") return 19;
        if (otherWish == "h_wantpemmy1") return 27;
        return 0;
    }
    if (carried == "Ddad") return otherWish == "h_pickdad" ? 17 : 0;
    if (carried == "Dobject") {
        if (carrying().imageName() == "dragtray" && other == "h_tray") return 2;
        if (carrying().imageName() == "dragmilkglass" && other == "h_pemmyglass") return 4;
        if (carrying().imageName() == "dragmilkglass" && other == "h_miaglass") return 5;
        if ((carrying().imageName() == "dragcloth1" && pemmy == "h_cloth1") || (carrying().imageName() == "dragcloth2" && pemmy == "h_cloth2"))
            return 14;
        if (carrying().imageName() == "dragfalldoll2" && pemmy == "h_dogdoll") {
            showFrame1("hitFallDoll2");
            return 29;
        }
        if ((carrying().imageName() == "dragdoll" && pemmy == "h_doll") || (carrying().imageName() == "dragmiadress" && other == "h_miadress"))
            return 1;
        if (carrying().imageName() == "dragmiahairband" && other == "h_miahairband") return 1;
        return 0;
    }
    if (!other.empty()) {
        if (other == "h_miadress") return 11;
        if (other == "h_wakeuppemmy1" || other == "h_wakeuppemmy2") return 22;
        if (other == "h_helppemmy") return 6;
        if (other == "h_pickkaty") {
            showFrame1("hitkaty");
            return 25;
        }
        if (other == "h_miahairband") return 35;
        return 0;
    }
    if (!pemmy.empty()) {
        static const std::map<std::string, int> frames{{"h_doll", 10},        {"h_turnmia", 24},   {"h_wanttodomakeup", 28},
                                                       {"h_comecenter", 30},  {"h_dancingdoll", 31}, {"h_cloth2", 33},
                                                       {"h_cloth1", 34}};
        if (pemmy == "h_dogdoll") {
            showFrame1("hitdogdoll");
            return 26;
        }
        auto it = frames.find(pemmy);
        return it == frames.end() ? 0 : it->second;
    }
    int now = handAt();
    if (now == 4 || now == 5 || now == 14) return 1;
    return 0;
}

// ---- helpers ---------------------------------------------------------------------------------------

void Step3_Spinnet2::blank(const std::string& name) {
    if (auto c = part(name)) c->gotoAndStop("blank");
}

void Step3_Spinnet2::showFrame1(const std::string& name) {
    if (auto c = part(name)) c->gotoAndStop(1);
}

void Step3_Spinnet2::empty(const std::string& who) {
    auto& ch = character(who);
    if (ch.holder && ch.shown && ch.shown->parent() == ch.holder.get()) ch.holder->removeChild(ch.shown);
}

void Step3_Spinnet2::flip(Bubble which) {
    if (auto b = demands().clip(which)) b->scaleX = -b->scaleX;
}

void Step3_Spinnet2::flip(const std::string& holderName) {
    if (auto h = part(holderName)) h->scaleX = -h->scaleX;
}

void Step3_Spinnet2::setHand(int frame) {
    if (hand) hand->gotoAndStop(frame);
}

int Step3_Spinnet2::handAt() const { return hand ? hand->currentFrame() : 0; }

void Step3_Spinnet2::tappable(const std::string& name, bool on, bool children) {
    auto c = part(name);
    if (!c) return;
    c->mouseEnabled = on;
    c->mouseChildren = children;
}

void Step3_Spinnet2::moveHolder(const std::string& holderName, double x, double y) {
    if (auto h = part(holderName)) {
        h->x = x;
        h->y = y;
    }
}

bool Step3_Spinnet2::on(const std::string& target) const {
    auto t = getByPath(target);
    return t && carrying().proxyOverlaps(*t);
}

void Step3_Spinnet2::carryCharacter(const std::string& proxy, const std::string& at, Bubble which,
                                    const std::string& zone) {
    carry(proxy);
    if (carrying().proxy() && !at.empty()) {
        if (at[0] >= '0' && at[0] <= '9') carrying().proxy()->gotoAndStop(std::stoi(at));
        else carrying().proxy()->gotoAndStop(at);
    }
    if (auto b = demands().clip(which)) b->visible = false;
    if (!zone.empty()) showFrame1(zone);
}

void Step3_Spinnet2::oneShot(int frames, std::function<void()> step) { countdowns().add(counts.onenterCount, frames, std::move(step)); }

void Step3_Spinnet2::raiseWidgets() {
    for (const char* name : {"circleLogo", "btnSetting", "Coins"})
        if (auto w = getChildByName(name)) addChild(w);
}
