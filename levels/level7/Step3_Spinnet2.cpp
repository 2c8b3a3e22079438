#include "levels/level7/Step3_Spinnet2.hpp"

#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3Labels.hpp"
#include "levels/level7/Step3Unlocks.hpp"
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
    dollDressup_.prepare();
    shoeShop_.prepare();
    blackpatch = makeClip("BlackPatch_Step3", "blackpatch");
    morning_.prepare();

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
    looks_.setUp();
    for (const char* name : holders)
        if (auto h = part(name)) h->mouseChildren = false;
    setHolder("dog", "dog1");
    addNew("dog", "dogsleep");
    if (secondHalf_) shoeHunt_.setUp();
    else morning_.setUp();
}

void Step3_Spinnet2::init() {
    StoryScene::init();
    gf.color = 0xFFFFFF;
    gf1.color = 0x00FF00;
}

void Step3_Spinnet2::firstDemand() {
    if (secondHalf_) shoeHunt_.afterPemmyGetReadyDiag();
    else morning_.afterMomCome();
}

bool Step3_Spinnet2::finalClipShown() {
    auto& p = character("pemmy");
    return p.label == "pemmyhappy" && p.shown && p.holder && p.shown->parent() == p.holder.get();
}

void Step3_Spinnet2::refresh() {
    dollDressup_.setDollVisiblility();
    looks_.setVisibility();
}

void Step3_Spinnet2::afterAddNew(const std::string& who, const std::string& label) {
    if (who == "pemmy" || who == "duz") looks_.afterAddNew(who, label);
    else if (who == "cat") shoeHunt_.afterCatShown(label);
}

// ---- presses: each half's story, the screens over the room ------------------------------------------

bool Step3_Spinnet2::ownButton(const std::string& name) { return shoeShop_.button(name) || dollDressup_.button(name); }

void Step3_Spinnet2::clickActivity(const std::string& name) {
    if (name.rfind("pemmyshoe", 0) == 0 && shoeShop_.shown()) return shoeShop_.shoeTapped(name);
    if (name.find("DGdoll") == 0 && name != "DGdoll" && dollDressup_.shown()) return dollDressup_.itemTapped(name);
    if (secondHalf_) {
        if (!shoeHunt_.tap(name)) looks_.tap(name);
    } else {
        morning_.tap(name);
    }
}

bool Step3_Spinnet2::pickUp(const std::string& name) {
    // Items of the dress-up panel: picked up only in their unlocked look.
    if (Step3DollDressup::isPiece(name)) return dollDressup_.pickUp(name);
    if (secondHalf_) return shoeHunt_.pickUp(name) || looks_.pickUp(name);
    return morning_.pickUp(name);
}

bool Step3_Spinnet2::genericRuleAllows(const std::string& name) { return !Step3DollDressup::isPiece(name); }

bool Step3_Spinnet2::dropTests() {
    const std::string proxy = carrying().proxy()->name();
    if (proxy == "Dobject" && dollDressup_.shown()) return dollDressup_.drop();
    if (secondHalf_) return shoeHunt_.drop(proxy) || looks_.drop(proxy);
    return morning_.drop(proxy);
}

bool Step3_Spinnet2::keepsOnFinger() { return morning_.keepsOnFinger(); }

void Step3_Spinnet2::beforeFlight() { shoeHunt_.beforeFlight(); }

rt::Point Step3_Spinnet2::flightEnd(const rt::MovieClip& source) {
    rt::Point end;
    if (dollDressup_.flightEnd(source, end)) return end;
    return StoryScene::flightEnd(source);
}

void Step3_Spinnet2::afterFlight(const std::string& image) { dollDressup_.afterFlight(image); }

// ---- bubbles and hand ----------------------------------------------------------------------------

void Step3_Spinnet2::onDemandOpened(Bubble which) { looks_.onDemandOpened(which); }

void Step3_Spinnet2::onDemandClosed(Bubble which) {
    if (which == Bubble::Pemmy) stopBabySound();
    else stopFriendSound("duz");
}

int Step3_Spinnet2::handFrame() {
    const std::string carried = carrying().proxyName();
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

void Step3_Spinnet2::empty(const std::string& who) {
    auto& ch = character(who);
    if (ch.holder && ch.shown && ch.shown->parent() == ch.holder.get()) ch.holder->removeChild(ch.shown);
}

void Step3_Spinnet2::flip(const std::string& holderName) {
    if (auto h = part(holderName)) h->scaleX = -h->scaleX;
}

void Step3_Spinnet2::setHand(int frame) {
    if (hand) hand->gotoAndStop(frame);
}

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

bool Step3_Spinnet2::lift(std::span<const Step3Lift> lifts, const std::string& name) {
    for (const auto& l : lifts) {
        if (name != l.holder || !demands().atEnd(l.bubble, l.wish)) continue;
        carryCharacter(l.proxy, l.at, l.bubble, l.zone);
        empty(l.who);
        if (l.alsoWho) empty(l.alsoWho);
        return true;
    }
    return false;
}

void Step3_Spinnet2::oneShot(int frames, std::function<void()> step) { countdowns().add(counts.onenterCount, frames, std::move(step)); }

void Step3_Spinnet2::raiseWidgets() {
    for (const char* name : {"circleLogo", "btnSetting", "Coins"})
        if (auto w = getChildByName(name)) addChild(w);
}

void Step3_Spinnet2::showScreen(const std::shared_ptr<rt::MovieClip>& screen) {
    for (const auto& s : {blackpatch, screen}) {
        if (!s) continue;
        s->x = 400;
        s->y = 240;
        addChild(s);
    }
    playEffects("popup");
}

void Step3_Spinnet2::closeScreen(std::shared_ptr<rt::MovieClip>& screen) {
    if (screen && screen->parent() == this) removeChild(screen);
    if (blackpatch && blackpatch->parent() == this) removeChild(blackpatch);
    screen.reset();
}

// ---- unlocks and coins ----------------------------------------------------------------------------------

void Step3_Spinnet2::buyOrWatch(const std::string& item, const std::string& look) {
    const level7::Lockable* l = level7::lockable(item);
    if (!l) return;
    if (look == "video") {
        Step3::goingToUnlock = item;
        getFreeVideo(item);
    } else if (look == "locked") {
        Step3::goingToUnlock = item;
        getLockedObject(item, l->price);
    }
}

void Step3_Spinnet2::getLockedObject(const std::string& item, int price) {
    auto* s = shell();
    auto* record = gameData();
    if (!s || !record || !level7::lockable(item)) return;
    if (price <= record->TotalCoins) {
        record->requiredAmt = price;
        s->createBuy(item);
    } else {
        s->createWatchVideo();
    }
}

void Step3_Spinnet2::getFreeVideo(const std::string& item) {
    if (level7::lockable(item)) requestObjectVideo(item);
}

std::string Step3_Spinnet2::unlockedFlag() {
    // Only an item of the unlock list can be unlocked by a video.
    return level7::lockable(videoObject) ? "isFree_" + videoObject : "";
}

void Step3_Spinnet2::afterObjectUnlock() { shoeShop_.afterUnlock(videoObject); }

void Step3_Spinnet2::unlockAllThings() {
    updateScore();
    auto* record = gameData();
    if (!record) return;
    dollDressup_.refreshUnlocks(*record);
    shoeShop_.refreshUnlocks(*record);
}
