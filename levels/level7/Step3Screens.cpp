// Level 7's two screens over the room, the doll dress-up screen and the shoe shop, and the unlocks of
// their items by coins or by a rewarded video.
#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/MovieClip.hpp"
#include "shell/SWCClass.hpp"

#include <algorithm>
#include <array>

namespace {

using SC = SoundController_Step3;

// The lockable items in the order the refresh visits them; a price of 0 means a video unlocks it.
// Prices and flags are read from this table only, never from what a screen shows.
struct Lockable {
    const char* item;
    const char* tab; // "dress", "shoes", "bag", or "shop"
    int price;
};
constexpr std::array<Lockable, 17> unlockList{{
    {"DGdolldresspink", "dress", 0},   {"DGdolldressred", "dress", 0},   {"DGdolldresspurple", "dress", 20},
    {"DGdolldressgreen", "dress", 20}, {"DGdollshoered", "shoes", 0},    {"DGdollshoepink", "shoes", 0},
    {"DGdollshoepurple", "shoes", 20}, {"DGdollshoegreen", "shoes", 20}, {"DGdollbagyellow", "bag", 0},
    {"DGdollbagpink", "bag", 0},       {"DGdollbagpurple", "bag", 20},   {"DGdollbaggreen", "bag", 20},
    {"pemmyshoe2", "shop", 0},         {"pemmyshoe3", "shop", 0},        {"pemmyshoe4", "shop", 20},
    {"pemmyshoe5", "shop", 20},        {"pemmyshoe6", "shop", 20},
}};

const Lockable* lockable(const std::string& item) {
    for (const auto& l : unlockList)
        if (item == l.item) return &l;
    return nullptr;
}

// The panel's items by tab, with the point a missed piece flies back to.
struct PanelItem {
    const char* item;
    const char* tab;
    double x, y;
};
constexpr std::array<PanelItem, 15> panelItems{{
    {"DGdolldressblue", "dress", 402.9, 189.1},   {"DGdolldressred", "dress", 575.75, 190.8},
    {"DGdolldresspink", "dress", 482.15, 276.4},  {"DGdolldresspurple", "dress", 403.75, 353.9},
    {"DGdolldressgreen", "dress", 574.7, 355},    {"DGdollshoeblue", "shoes", 402.9, 183.6},
    {"DGdollshoered", "shoes", 572.9, 189.55},    {"DGdollshoepink", "shoes", 491.9, 275.65},
    {"DGdollshoepurple", "shoes", 412.85, 370.45}, {"DGdollshoegreen", "shoes", 576.95, 365.65},
    {"DGdollbagred", "bag", 401.4, 197.4},        {"DGdollbagyellow", "bag", 574.35, 197.4},
    {"DGdollbagpink", "bag", 506.35, 280.15},     {"DGdollbagpurple", "bag", 402, 372.85},
    {"DGdollbaggreen", "bag", 575.85, 364.5},
}};

const PanelItem* panelEntry(const std::string& item) {
    for (const auto& p : panelItems)
        if (item == p.item) return &p;
    return nullptr;
}

// The look an item shows when its tab or screen is shown afresh.
std::string initialLook(const std::string& item) {
    const Lockable* l = lockable(item);
    if (!l) return "unlocked";
    return l->price > 0 ? "locked" : "video";
}

// The kind of a doll piece image or item: "dress", "shoe" or "bag".
std::string pieceKind(const std::string& name) {
    if (name.find("dolldress") != std::string::npos) return "dress";
    if (name.find("dollshoe") != std::string::npos) return "shoe";
    return "bag";
}

} // namespace

// ---- screens ---------------------------------------------------------------------------------------

bool Step3_Spinnet2::dollScreenShown() const { return dolldressupScreen && dolldressupScreen->parent() == this; }
bool Step3_Spinnet2::shoesScreenShown() const { return shoesScreen && shoesScreen->parent() == this; }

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

std::shared_ptr<rt::MovieClip> Step3_Spinnet2::panelItem(const std::string& name) const {
    if (dollScreenShown()) {
        auto panel = dolldressupScreen->child<rt::MovieClip>("inpanel");
        if (auto item = panel ? panel->child<rt::MovieClip>(name) : nullptr) return item;
    }
    if (shoesScreenShown())
        if (auto item = shoesScreen->child<rt::MovieClip>(name)) return item;
    return nullptr;
}

bool Step3_Spinnet2::ownButton(const std::string& name) {
    if (name == "btnShoeDone") {
        auto done = shoesScreenShown() ? shoesScreen->child<rt::MovieClip>("btnShoeDone") : nullptr;
        if (!done || carrying().proxy() || done->currentLabel() == "blank") return false;
        removeShoesScreen();
        return true;
    }
    return dollButton(name);
}

// ---- the doll dress-up screen ------------------------------------------------------------------------

void Step3_Spinnet2::openDollDressupScreen() {
    if (!dolldressupScreen) return;
    setDollPrice();
    showScreen(dolldressupScreen);
    if (auto done = dolldressupScreen->child<rt::MovieClip>("btnDollDone")) done->gotoAndStop("blank");
    for (const char* b : {"btnDDress", "btnDShoe", "btnDBag"})
        if (auto btn = dolldressupScreen->child<rt::MovieClip>(b)) btn->setGlow(std::string(b) == "btnDDress" ? std::optional(gf) : std::nullopt);
    if (auto doll = dolldressupScreen->child<rt::MovieClip>("doll")) {
        putPiece(*doll, "body", "dolldefaultdress");
        putPiece(*doll, "shoe1", "dolldefaultshoeL");
        putPiece(*doll, "shoe2", "dolldefaultshoeR");
        putPiece(*doll, "bag", "dolldefaultbag");
    }
    if (auto prev = dolldressupScreen->child<rt::MovieClip>("btnDprev")) prev->gotoAndStop("blank");
    raiseWidgets();
    showTab("dress");
}

void Step3_Spinnet2::setDollPrice() {
    if (!dollScreenShown()) return;
    for (const auto& l : unlockList) {
        if (l.price <= 0 || std::string(l.tab) == "shop") continue;
        auto item = panelItem(l.item);
        if (!item || item->currentLabel() != "locked") continue;
        if (auto text = std::dynamic_pointer_cast<rt::TextField>(item->getByPath("intag.priceText")))
            text->text = std::to_string(l.price);
    }
}

void Step3_Spinnet2::showTab(const std::string& label) {
    auto panel = dolldressupScreen ? dolldressupScreen->child<rt::MovieClip>("inpanel") : nullptr;
    if (!panel) return;
    if (panel->currentLabel() != label) panel->gotoAndStop(label);
    // The tab's items come afresh in their looks of the layout.
    for (const auto& p : panelItems)
        if (label == p.tab)
            if (auto item = panel->child<rt::MovieClip>(p.item)) item->gotoAndStop(initialLook(p.item));
    unlockAllThings();
    setDollPrice();
    const std::string glowOn = label == "dress" ? "btnDDress" : label == "shoes" ? "btnDShoe" : "btnDBag";
    for (const char* b : {"btnDDress", "btnDShoe", "btnDBag"})
        if (auto btn = dolldressupScreen->child<rt::MovieClip>(b))
            btn->setGlow(glowOn == b ? std::optional(gf) : std::nullopt);
    const std::string worn = label == "dress" ? currentDDress : label == "shoes" ? currentDShoe : currentDBag;
    if (worn != "null")
        if (auto item = panel->child<rt::MovieClip>("DG" + worn)) item->gotoAndStop("blank");
}

bool Step3_Spinnet2::dollButton(const std::string& name) {
    if (!dollScreenShown()) return false;
    auto panel = dolldressupScreen->child<rt::MovieClip>("inpanel");
    auto prev = dolldressupScreen->child<rt::MovieClip>("btnDprev");
    auto next = dolldressupScreen->child<rt::MovieClip>("btnDnext");
    const std::string tab = panel ? panel->currentLabel() : "";
    if (name == "btnDnext" || name == "btnDprev") {
        playSound(SC::SOUND_CLICK);
        std::string to;
        if (name == "btnDnext") to = tab == "dress" ? "shoes" : tab == "shoes" ? "bag" : "";
        else to = tab == "bag" ? "shoes" : tab == "shoes" ? "dress" : "";
        if (to.empty()) return true;
        showTab(to);
        if (prev) prev->gotoAndStop(to == "dress" ? "blank" : "arrow");
        if (next) next->gotoAndStop(to == "bag" ? "blank" : "arrow");
        return true;
    }
    if (carrying().proxy()) return false;
    if (name == "btnDDress" || name == "btnDShoe" || name == "btnDBag") {
        playSound(SC::SOUND_CLICK);
        showTab(name == "btnDDress" ? "dress" : name == "btnDShoe" ? "shoes" : "bag");
        return true;
    }
    if (name == "btnDollDone") {
        auto done = dolldressupScreen->child<rt::MovieClip>("btnDollDone");
        if (!done || done->currentLabel() == "blank") return false;
        playEffects("done");
        setDollVisiblility();
        addNew("pemmy", "pemmynormaldoll");
        setDollVisiblility();
        removeDollDressupScreen();
        return true;
    }
    return false;
}

void Step3_Spinnet2::removeDollDressupScreen() {
    closeScreen(dolldressupScreen);
    addNew("pemmy", "pemmynormaldoll");
    demands().show(Bubble::Pemmy, "h_givedollmia");
    setDollVisiblility();
}

void Step3_Spinnet2::dollItemTapped(const std::string& name) {
    auto item = panelItem(name);
    if (!item || carrying().proxy()) return;
    const std::string look = item->currentLabel();
    const Lockable* l = lockable(name);
    if (!l) return; // a free item is picked up by the pick-up step
    playEffects("shoeselect");
    if (look == "video") {
        Step3::goingToUnlock = name;
        getFreeVideo(name);
    } else if (look == "locked") {
        Step3::goingToUnlock = name;
        getLockedObject(name, l->price);
    }
}

bool Step3_Spinnet2::dollDrop() {
    auto doll = dolldressupScreen->child<rt::MovieClip>("doll");
    if (!doll || carrying().imageName().rfind("dragdoll", 0) != 0 || !carrying().proxyOverlaps(*doll)) return false;
    const std::string piece = carrying().imageName().substr(4); // "dolldresspurple"
    const std::string kind = pieceKind(piece);
    auto panel = dolldressupScreen->child<rt::MovieClip>("inpanel");
    playEffects("dolldressdrop");
    std::string& worn = kind == "dress" ? currentDDress : kind == "shoe" ? currentDShoe : currentDBag;
    std::string& worn1 = kind == "dress" ? currentDDress1 : kind == "shoe" ? currentDShoe1 : currentDBag1;
    if (worn != "null") {
        (kind == "dress" ? prevDDress : kind == "shoe" ? prevDShoe : prevDBag) = worn;
        if (auto old = panel ? panel->child<rt::MovieClip>("DG" + worn) : nullptr) old->gotoAndStop(1);
    }
    worn = piece;
    worn1 = piece;
    unlockAllThings();
    if (kind == "dress") putPiece(*doll, "body", piece);
    else if (kind == "bag") putPiece(*doll, "bag", piece);
    else {
        putPiece(*doll, "shoe1", piece + "L");
        putPiece(*doll, "shoe2", piece + "R");
    }
    removeDragObject();
    carrying().setSource(nullptr);
    if (auto done = dolldressupScreen->child<rt::MovieClip>("btnDollDone")) done->gotoAndStop(1);
    return true;
}

rt::Point Step3_Spinnet2::flightEnd(const rt::MovieClip& source) {
    if (const PanelItem* p = panelEntry(source.name()); p && dollScreenShown() && carrying().proxy()) {
        rt::Point stage{p->x, p->y};
        if (auto* holder = carrying().proxy()->parent()) return holder->globalToLocal(stage);
        return stage;
    }
    return StoryScene::flightEnd(source);
}

void Step3_Spinnet2::afterFlight(const std::string& image) {
    if (image.rfind("dragdoll", 0) == 0 && image != "dragdoll") unlockAllThings();
}

void Step3_Spinnet2::putPiece(rt::MovieClip& doll, const std::string& holderName, const std::string& piece) {
    auto holder = doll.child<rt::MovieClip>(holderName);
    auto c = clip(piece);
    if (!holder || !c) return;
    if (c->parent() == holder.get() && holder->numChildren() == 1) return;
    holder->removeChildren();
    holder->addChild(c);
}

void Step3_Spinnet2::dressDoll(rt::MovieClip& doll, bool held) {
    if (!doll.child<rt::MovieClip>("body")) return;
    const std::string set = held ? "1" : "";
    const std::string& dress = held ? currentDDress1 : currentDDress;
    const std::string& shoe = held ? currentDShoe1 : currentDShoe;
    const std::string& bag = held ? currentDBag1 : currentDBag;
    putPiece(doll, "body", (dress == "null" ? "dolldefaultdress" : dress) + set);
    putPiece(doll, "shoe1", (shoe == "null" ? "dolldefaultshoe" : shoe) + "L" + set);
    putPiece(doll, "shoe2", (shoe == "null" ? "dolldefaultshoe" : shoe) + "R" + set);
    putPiece(doll, "bag", (bag == "null" ? "dolldefaultbag" : bag) + set);
}

void Step3_Spinnet2::setDollVisiblility() {
    auto& p = character("pemmy");
    if (p.shown && p.holder && p.shown->parent() == p.holder.get())
        if (auto doll = p.shown->child<rt::MovieClip>("doll")) dressDoll(*doll, true);
    auto& d = character("duz");
    if (d.shown && d.holder && d.shown->parent() == d.holder.get()) {
        std::shared_ptr<rt::MovieClip> doll;
        if (d.label == "miatakedoll") {
            auto inner = d.shown->child<rt::MovieClip>("inpemmy");
            doll = inner ? inner->child<rt::MovieClip>("doll") : nullptr;
            if (!doll || !doll->child<rt::MovieClip>("body")) doll = d.shown->child<rt::MovieClip>("doll");
        } else if (d.label == "miadollwow" || d.label == "miadolllaugh") {
            doll = d.shown->child<rt::MovieClip>("doll");
        }
        if (doll) dressDoll(*doll, true);
    }
    if (auto standing = child<rt::MovieClip>("DGdoll"); standing && standing->currentFrame() == 1)
        dressDoll(*standing, false);
}

// ---- the shoe shop ------------------------------------------------------------------------------------

void Step3_Spinnet2::afterMomPhoneTalk() {
    if (!shoesScreen) return;
    showScreen(shoesScreen);
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "pemmyshoe" + std::to_string(i);
        if (auto item = shoesScreen->child<rt::MovieClip>(name)) item->gotoAndStop(initialLook(name));
    }
    setShoesPrice();
    if (auto done = shoesScreen->child<rt::MovieClip>("btnShoeDone")) done->gotoAndStop("blank");
    raiseWidgets();
    Step3::goingToUnlock = "";
    unlockAllThings();
}

void Step3_Spinnet2::setShoesPrice() {
    if (!shoesScreenShown()) return;
    for (const auto& l : unlockList) {
        if (l.price <= 0 || std::string(l.tab) != "shop") continue;
        auto item = shoesScreen->child<rt::MovieClip>(l.item);
        if (!item || item->currentLabel() != "locked") continue;
        if (auto text = std::dynamic_pointer_cast<rt::TextField>(item->getByPath("intag.priceText")))
            text->text = std::to_string(l.price);
    }
}

void Step3_Spinnet2::shoeTapped(const std::string& name) {
    auto item = shoesScreen->child<rt::MovieClip>(name);
    if (!item) return;
    playEffects("shoeselect");
    const std::string look = item->currentLabel();
    const Lockable* l = lockable(name);
    if (look == "video" && l) {
        Step3::goingToUnlock = name;
        getFreeVideo(name);
    } else if (look == "locked" && l) {
        Step3::goingToUnlock = name;
        getLockedObject(name, l->price);
    } else if (look == "unlocked") {
        selectShoe(name);
    }
}

void Step3_Spinnet2::selectShoe(const std::string& name) {
    if (!shoesScreenShown()) return;
    for (int i = 1; i <= 6; ++i)
        if (auto pair = shoesScreen->child<rt::MovieClip>("pemmyshoe" + std::to_string(i))) pair->setGlow(std::nullopt);
    Step3::selPemmyShoe = name;
    if (auto pair = shoesScreen->child<rt::MovieClip>(name)) pair->setGlow(gf1);
    if (auto done = shoesScreen->child<rt::MovieClip>("btnShoeDone")) done->gotoAndStop(1);
}

void Step3_Spinnet2::removeShoesScreen() {
    playEffects("done");
    closeScreen(shoesScreen);
    addNew("pemmy", "pemmythanksuser");
    addNew("mom", "momnormalshoe");
    setDollVisiblility();
}

// ---- unlocks and coins ----------------------------------------------------------------------------------

void Step3_Spinnet2::getLockedObject(const std::string& item, int price) {
    auto* s = shell();
    auto* record = gameData();
    if (!s || !record || !lockable(item)) return;
    if (price <= record->TotalCoins) {
        record->requiredAmt = price;
        s->createBuy(item);
    } else {
        s->createWatchVideo();
    }
}

void Step3_Spinnet2::getFreeVideo(const std::string& item) {
    if (lockable(item)) requestObjectVideo(item);
}

std::string Step3_Spinnet2::unlockedFlag() {
    // Only an item of the unlock list can be unlocked by a video.
    return lockable(videoObject) ? "isFree_" + videoObject : "";
}

void Step3_Spinnet2::afterObjectUnlock() {
    if (videoObject.rfind("pemmyshoe", 0) == 0 && shoesScreenShown()) selectShoe(videoObject);
}

void Step3_Spinnet2::unlockAllThings() {
    updateScore();
    auto* record = gameData();
    if (!record) return;
    auto panel = dollScreenShown() ? dolldressupScreen->child<rt::MovieClip>("inpanel") : nullptr;
    for (const auto& l : unlockList) {
        const std::string item = l.item;
        if (!record->getFlag("isFree_" + item)) continue;
        const bool shop = std::string(l.tab) == "shop";
        const bool screenShown = shop ? shoesScreenShown() : dollScreenShown();
        if (!record->getFlag("isStar_" + item)) {
            record->setFlag("isStar_" + item, true);
            record->updateSharedObject();
            if (screenShown && item == Step3::goingToUnlock) {
                auto screen = shop ? shoesScreen : dolldressupScreen;
                if (auto star = screen->child<rt::MovieClip>("star" + item)) {
                    playSound(SC::SOUND_SPARKLE);
                    star->gotoAndPlay(2);
                }
            }
        }
        if (!shop && panel && panel->currentLabel() == l.tab) {
            if (auto it = panel->child<rt::MovieClip>(item)) {
                const std::string piece = item.substr(2);
                const bool worn = piece == currentDDress || piece == currentDShoe || piece == currentDBag;
                it->gotoAndStop(worn ? "blank" : "unlocked");
            }
        } else if (shop && shoesScreenShown()) {
            if (auto pair = shoesScreen->child<rt::MovieClip>(item)) pair->gotoAndStop("unlocked");
            if (item == Step3::goingToUnlock) selectShoe(item);
        }
    }
}
