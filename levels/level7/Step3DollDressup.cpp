#include "levels/level7/Step3DollDressup.hpp"

#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3Unlocks.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"
#include "shell/GameData_SWCClass.hpp"

#include <array>
#include <optional>

namespace {

using SC = SoundController_Step3;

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

// The kind of a doll piece image or item: "dress", "shoe" or "bag".
std::string pieceKind(const std::string& name) {
    if (name.find("dolldress") != std::string::npos) return "dress";
    if (name.find("dollshoe") != std::string::npos) return "shoe";
    return "bag";
}

constexpr const char* tabButtons[] = {"btnDDress", "btnDShoe", "btnDBag"};

} // namespace

void Step3DollDressup::prepare() { screen_ = Step3_Spinnet2::makeClip("DollDressupScreen_Step3", "dolldressupScreen"); }

bool Step3DollDressup::shown() const { return screen_ && screen_->parent() == &s_; }

std::shared_ptr<rt::MovieClip> Step3DollDressup::panel() const {
    return screen_ ? screen_->child<rt::MovieClip>("inpanel") : nullptr;
}

std::shared_ptr<rt::MovieClip> Step3DollDressup::item(const std::string& name) const {
    if (!shown()) return nullptr;
    auto p = panel();
    return p ? p->child<rt::MovieClip>(name) : nullptr;
}

bool Step3DollDressup::isPiece(const std::string& name) {
    return name.find("DGdolldress") != std::string::npos || name.find("DGdollshoe") != std::string::npos ||
           name.find("DGdollbag") != std::string::npos;
}

void Step3DollDressup::clearChoice() {
    currentDDress1 = currentDShoe1 = currentDBag1 = "null";
    currentDDress = currentDShoe = currentDBag = "null";
}

// ---- the screen --------------------------------------------------------------------------------------

void Step3DollDressup::open() {
    if (!screen_) return;
    setDollPrice();
    s_.showScreen(screen_);
    if (auto done = screen_->child<rt::MovieClip>("btnDollDone")) done->gotoAndStop("blank");
    for (const char* b : tabButtons)
        if (auto btn = screen_->child<rt::MovieClip>(b)) btn->setGlow(std::string(b) == "btnDDress" ? std::optional(s_.gf) : std::nullopt);
    if (auto doll = screen_->child<rt::MovieClip>("doll")) {
        putPiece(*doll, "body", "dolldefaultdress");
        putPiece(*doll, "shoe1", "dolldefaultshoeL");
        putPiece(*doll, "shoe2", "dolldefaultshoeR");
        putPiece(*doll, "bag", "dolldefaultbag");
    }
    if (auto prev = screen_->child<rt::MovieClip>("btnDprev")) prev->gotoAndStop("blank");
    s_.raiseWidgets();
    showTab("dress");
}

void Step3DollDressup::setDollPrice() {
    if (!shown()) return;
    for (const auto& l : level7::unlockList) {
        if (l.price <= 0 || l.inShop()) continue;
        if (auto it = item(l.item)) level7::showPrice(*it, l.price);
    }
}

void Step3DollDressup::showTab(const std::string& label) {
    auto p = panel();
    if (!p) return;
    if (p->currentLabel() != label) p->gotoAndStop(label);
    // The tab's items come afresh in their looks of the layout.
    for (const auto& entry : panelItems)
        if (label == entry.tab)
            if (auto it = p->child<rt::MovieClip>(entry.item)) it->gotoAndStop(level7::initialLook(entry.item));
    s_.unlockAllThings();
    setDollPrice();
    const std::string glowOn = label == "dress" ? "btnDDress" : label == "shoes" ? "btnDShoe" : "btnDBag";
    for (const char* b : tabButtons)
        if (auto btn = screen_->child<rt::MovieClip>(b)) btn->setGlow(glowOn == b ? std::optional(s_.gf) : std::nullopt);
    const std::string worn = label == "dress" ? currentDDress : label == "shoes" ? currentDShoe : currentDBag;
    if (worn != "null")
        if (auto it = p->child<rt::MovieClip>("DG" + worn)) it->gotoAndStop("blank");
}

bool Step3DollDressup::button(const std::string& name) {
    if (!shown()) return false;
    auto p = panel();
    auto prev = screen_->child<rt::MovieClip>("btnDprev");
    auto next = screen_->child<rt::MovieClip>("btnDnext");
    const std::string tab = p ? p->currentLabel() : "";
    if (name == "btnDnext" || name == "btnDprev") {
        s_.playSound(SC::SOUND_CLICK);
        std::string to;
        if (name == "btnDnext") to = tab == "dress" ? "shoes" : tab == "shoes" ? "bag" : "";
        else to = tab == "bag" ? "shoes" : tab == "shoes" ? "dress" : "";
        if (to.empty()) return true;
        showTab(to);
        if (prev) prev->gotoAndStop(to == "dress" ? "blank" : "arrow");
        if (next) next->gotoAndStop(to == "bag" ? "blank" : "arrow");
        return true;
    }
    if (s_.carrying().proxy()) return false;
    if (name == "btnDDress" || name == "btnDShoe" || name == "btnDBag") {
        s_.playSound(SC::SOUND_CLICK);
        showTab(name == "btnDDress" ? "dress" : name == "btnDShoe" ? "shoes" : "bag");
        return true;
    }
    if (name == "btnDollDone") {
        auto done = screen_->child<rt::MovieClip>("btnDollDone");
        if (!done || done->currentLabel() == "blank") return false;
        s_.playEffects("done");
        setDollVisiblility();
        s_.addNew("pemmy", "pemmynormaldoll");
        setDollVisiblility();
        close();
        return true;
    }
    return false;
}

void Step3DollDressup::close() {
    s_.closeScreen(screen_);
    s_.addNew("pemmy", "pemmynormaldoll");
    s_.demands().show(Bubble::Pemmy, "h_givedollmia");
    setDollVisiblility();
}

void Step3DollDressup::itemTapped(const std::string& name) {
    auto it = item(name);
    if (!it || s_.carrying().proxy()) return;
    if (!level7::lockable(name)) return; // a free item is picked up by the pick-up step
    s_.playEffects("shoeselect");
    s_.buyOrWatch(name, it->currentLabel());
}

bool Step3DollDressup::pickUp(const std::string& name) {
    auto it = item(name);
    if (!it || it->currentLabel() != "unlocked") return false;
    if (name == "DGdolldressblue" || name == "DGdollshoeblue" || name == "DGdollbagred") s_.playEffects("shoeselect");
    s_.carry("Dobject", "drag" + name.substr(2), it);
    return s_.carrying().proxy() != nullptr;
}

bool Step3DollDressup::drop() {
    auto doll = screen_->child<rt::MovieClip>("doll");
    auto& carrying = s_.carrying();
    if (!doll || carrying.imageName().rfind("dragdoll", 0) != 0 || !carrying.proxyOverlaps(*doll)) return false;
    const std::string piece = carrying.imageName().substr(4); // "dolldresspurple"
    const std::string kind = pieceKind(piece);
    auto p = panel();
    s_.playEffects("dolldressdrop");
    std::string& worn = kind == "dress" ? currentDDress : kind == "shoe" ? currentDShoe : currentDBag;
    std::string& worn1 = kind == "dress" ? currentDDress1 : kind == "shoe" ? currentDShoe1 : currentDBag1;
    if (worn != "null") {
        (kind == "dress" ? prevDDress : kind == "shoe" ? prevDShoe : prevDBag) = worn;
        if (auto old = p ? p->child<rt::MovieClip>("DG" + worn) : nullptr) old->gotoAndStop(1);
    }
    worn = piece;
    worn1 = piece;
    s_.unlockAllThings();
    if (kind == "dress") putPiece(*doll, "body", piece);
    else if (kind == "bag") putPiece(*doll, "bag", piece);
    else {
        putPiece(*doll, "shoe1", piece + "L");
        putPiece(*doll, "shoe2", piece + "R");
    }
    s_.removeDragObject();
    carrying.setSource(nullptr);
    if (auto done = screen_->child<rt::MovieClip>("btnDollDone")) done->gotoAndStop(1);
    return true;
}

bool Step3DollDressup::flightEnd(const rt::MovieClip& source, rt::Point& end) const {
    const PanelItem* p = panelEntry(source.name());
    if (!p || !shown() || !s_.carrying().proxy()) return false;
    end = rt::Point{p->x, p->y};
    if (auto* holder = s_.carrying().proxy()->parent()) end = holder->globalToLocal(end);
    return true;
}

void Step3DollDressup::afterFlight(const std::string& image) {
    if (image.rfind("dragdoll", 0) == 0 && image != "dragdoll") s_.unlockAllThings();
}

void Step3DollDressup::refreshUnlocks(GameData_SWCClass& record) {
    auto p = shown() ? panel() : nullptr;
    for (const auto& l : level7::unlockList) {
        if (l.inShop()) continue;
        const std::string name = l.item;
        if (!record.getFlag("isFree_" + name)) continue;
        level7::starIfNew(s_, record, name, shown() ? screen_.get() : nullptr);
        if (!p || p->currentLabel() != l.tab) continue;
        if (auto it = p->child<rt::MovieClip>(name)) {
            const std::string piece = name.substr(2);
            const bool worn = piece == currentDDress || piece == currentDShoe || piece == currentDBag;
            it->gotoAndStop(worn ? "blank" : "unlocked");
        }
    }
}

// ---- the dolls of the story --------------------------------------------------------------------------

void Step3DollDressup::putPiece(rt::MovieClip& doll, const std::string& holderName, const std::string& piece) {
    auto holder = doll.child<rt::MovieClip>(holderName);
    auto c = s_.clip(piece);
    if (!holder || !c) return;
    if (c->parent() == holder.get() && holder->numChildren() == 1) return;
    holder->removeChildren();
    holder->addChild(c);
}

void Step3DollDressup::dressDoll(rt::MovieClip& doll, bool held) {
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

void Step3DollDressup::setDollVisiblility() {
    auto& p = s_.character("pemmy");
    if (p.shown && p.holder && p.shown->parent() == p.holder.get())
        if (auto doll = p.shown->child<rt::MovieClip>("doll")) dressDoll(*doll, true);
    auto& d = s_.character("duz");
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
    if (auto standing = s_.child<rt::MovieClip>("DGdoll"); standing && standing->currentFrame() == 1)
        dressDoll(*standing, false);
}
