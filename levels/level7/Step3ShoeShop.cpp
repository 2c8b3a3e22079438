#include "levels/level7/Step3ShoeShop.hpp"

#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3Unlocks.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"
#include "shell/GameData_SWCClass.hpp"

#include <optional>

namespace {
constexpr int PAIRS = 6;
std::string pair(int i) { return "pemmyshoe" + std::to_string(i); }
} // namespace

void Step3ShoeShop::prepare() { screen_ = Step3_Spinnet2::makeClip("ShoesScreen_Step3", "shoesScreen"); }

bool Step3ShoeShop::shown() const { return screen_ && screen_->parent() == &s_; }

void Step3ShoeShop::afterMomPhoneTalk() {
    if (!screen_) return;
    s_.showScreen(screen_);
    for (int i = 1; i <= PAIRS; ++i)
        if (auto item = screen_->child<rt::MovieClip>(pair(i))) item->gotoAndStop(level7::initialLook(pair(i)));
    setShoesPrice();
    if (auto done = screen_->child<rt::MovieClip>("btnShoeDone")) done->gotoAndStop("blank");
    s_.raiseWidgets();
    Step3::goingToUnlock = "";
    s_.unlockAllThings();
}

void Step3ShoeShop::setShoesPrice() {
    if (!shown()) return;
    for (const auto& l : level7::unlockList) {
        if (l.price <= 0 || !l.inShop()) continue;
        if (auto item = screen_->child<rt::MovieClip>(l.item)) level7::showPrice(*item, l.price);
    }
}

bool Step3ShoeShop::button(const std::string& name) {
    if (name != "btnShoeDone") return false;
    auto done = shown() ? screen_->child<rt::MovieClip>("btnShoeDone") : nullptr;
    if (!done || s_.carrying().proxy() || done->currentLabel() == "blank") return false;
    close();
    return true;
}

void Step3ShoeShop::shoeTapped(const std::string& name) {
    auto item = screen_->child<rt::MovieClip>(name);
    if (!item) return;
    s_.playEffects("shoeselect");
    const std::string look = item->currentLabel();
    if (look == "unlocked") selectShoe(name);
    else s_.buyOrWatch(name, look);
}

void Step3ShoeShop::selectShoe(const std::string& name) {
    if (!shown()) return;
    for (int i = 1; i <= PAIRS; ++i)
        if (auto p = screen_->child<rt::MovieClip>(pair(i))) p->setGlow(std::nullopt);
    Step3::selPemmyShoe = name;
    if (auto p = screen_->child<rt::MovieClip>(name)) p->setGlow(s_.gf1);
    if (auto done = screen_->child<rt::MovieClip>("btnShoeDone")) done->gotoAndStop(1);
}

void Step3ShoeShop::close() {
    s_.playEffects("done");
    s_.closeScreen(screen_);
    s_.addNew("pemmy", "pemmythanksuser");
    s_.addNew("mom", "momnormalshoe");
    s_.dollDressup().setDollVisiblility();
}

void Step3ShoeShop::refreshUnlocks(GameData_SWCClass& record) {
    for (const auto& l : level7::unlockList) {
        if (!l.inShop()) continue;
        const std::string item = l.item;
        if (!record.getFlag("isFree_" + item)) continue;
        level7::starIfNew(s_, record, item, shown() ? screen_.get() : nullptr);
        if (!shown()) continue;
        if (auto p = screen_->child<rt::MovieClip>(item)) p->gotoAndStop("unlocked");
        if (item == Step3::goingToUnlock) selectShoe(item);
    }
}

void Step3ShoeShop::afterUnlock(const std::string& item) {
    if (item.rfind("pemmyshoe", 0) == 0 && shown()) selectShoe(item);
}
