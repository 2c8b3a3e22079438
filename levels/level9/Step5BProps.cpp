#include "levels/level9/Step5BProps.hpp"

#include "levels/level9/Step5B_Spinnet2.hpp"
#include "shell/GameData_SWCClass.hpp"

#include <optional>

bool Step5BProps::isProp(const std::string& name) {
    for (const char* p : all)
        if (name == p) return true;
    return false;
}

void Step5BProps::prepare() {
    propsSelection = Step5B_Spinnet2::makeClip("PropsSelection_Step5", "propsSelection");
    blackPatch = Step5B_Spinnet2::makeClip("BlackPatch_Step5", "blackPatch");
}

bool Step5BProps::shown() const { return propsSelection && propsSelection->parent() == &s_; }

void Step5BProps::open() {
    s_.playEffects("popup");
    s_.demands().close(Bubble::Pemmy);
    s_.demands().close(Bubble::Other);
    for (auto& layer : {blackPatch, propsSelection})
        if (layer) {
            layer->x = 400;
            layer->y = 240;
            s_.addChild(layer);
        }
    // The settings panel, the counter and the logo stay in reach above the popup.
    for (const char* name : {"btnSetting", "Coins", "circleLogo"})
        if (auto w = s_.getChildByName(name)) s_.addChild(w);
    if (auto done = propsSelection ? propsSelection->child<rt::MovieClip>("btnDone") : nullptr) done->gotoAndStop("blank");
    s_.statics().goingToUnlock = "";
    s_.unlockAllThings();
}

void Step5BProps::press(const std::string& name) {
    if (!shown()) return;
    auto item = propsSelection->child<rt::MovieClip>(name);
    if (!item) return;
    if (item->currentLabel() == "video") {
        s_.statics().goingToUnlock = name;
        // The popup stays open whatever the shell answers; a watched video comes back as addCoins.
        s_.requestObjectVideo(name);
        return;
    }
    select(name);
}

void Step5BProps::select(const std::string& name) {
    for (const char* p : all)
        if (auto item = propsSelection->child<rt::MovieClip>(p)) item->setGlow(std::nullopt);
    selectedProp = name;
    s_.playEffects("objectselection");
    if (auto item = propsSelection->child<rt::MovieClip>(name)) item->setGlow(s_.gf);
    if (auto done = propsSelection->child<rt::MovieClip>("btnDone")) done->gotoAndStop(1);
}

bool Step5BProps::button(const std::string& name) {
    if (name != "btnDone") return false;
    s_.playEffects("done");
    close();
    return true;
}

void Step5BProps::close() {
    if (!shown()) return;
    if (auto item = propsSelection->child<rt::MovieClip>(selectedProp)) item->setGlow(std::nullopt);
    s_.removeChild(propsSelection);
    if (blackPatch && blackPatch->parent() == &s_) s_.removeChild(blackPatch);
    const std::string& performer = s_.performances().performer();
    if (performer == "pemmy") {
        s_.addNew("pemmy", "pemmynormal" + selectedProp);
        s_.demands().show(Bubble::Pemmy, "h_pemmyaskdance");
    } else if (performer == "duz") {
        s_.addNew("duz", "mianormal" + selectedProp);
        s_.demands().show(Bubble::Other, "h_miaaskdance");
    } else if (performer == "vez") {
        s_.addNew("vez", "jasnormal" + selectedProp);
        s_.demands().show(Bubble::Other, "h_jasaskdance");
    }
    s_.blank("propbox");
    s_.showFrame1("propbox1");
    if (auto box = s_.part("propbox1"))
        if (auto prop = box->child<rt::MovieClip>(selectedProp)) prop->visible = false;
}

std::string Step5BProps::unlockedFlag() const {
    // The prop whose unlock is under way, whatever was pressed since; nothing else is ever freed.
    const std::string& prop = s_.statics().goingToUnlock;
    return isProp(prop) ? "isFree_" + prop : "";
}

void Step5BProps::refreshUnlocks(GameData_SWCClass& record) {
    if (!propsSelection) return;
    for (const char* p : all) {
        if (!record.getFlag(std::string("isFree_") + p)) continue;
        if (auto item = propsSelection->child<rt::MovieClip>(p)) item->gotoAndStop("unlocked");
        if (s_.statics().goingToUnlock == p && shown()) select(p);
    }
}
