#include "levels/level7/Step3Unlocks.hpp"

#include "levels/level7/SoundController_Step3.hpp"
#include "levels/level7/Step3.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"
#include "shell/GameData_SWCClass.hpp"

namespace level7 {

const Lockable* lockable(const std::string& item) {
    for (const auto& l : unlockList)
        if (item == l.item) return &l;
    return nullptr;
}

std::string initialLook(const std::string& item) {
    const Lockable* l = lockable(item);
    if (!l) return "unlocked";
    return l->price > 0 ? "locked" : "video";
}

void showPrice(rt::MovieClip& item, int price) {
    if (item.currentLabel() != "locked") return;
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(item.getByPath("intag.priceText")))
        text->text = std::to_string(price);
}

void starIfNew(Step3_Spinnet2& scene, GameData_SWCClass& record, const std::string& item, rt::MovieClip* shownScreen) {
    if (record.getFlag("isStar_" + item)) return;
    record.setFlag("isStar_" + item, true);
    record.updateSharedObject();
    if (!shownScreen || item != Step3::goingToUnlock) return;
    if (auto star = shownScreen->child<rt::MovieClip>("star" + item)) {
        scene.playSound(SoundController_Step3::SOUND_SPARKLE);
        star->gotoAndPlay(2);
    }
}

} // namespace level7
