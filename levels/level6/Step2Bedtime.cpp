#include "levels/level6/Step2Bedtime.hpp"

#include "levels/level6/SoundController_Step2.hpp"
#include "levels/level6/Step2_Spinnet2.hpp"

namespace {
using SC = SoundController_Step2;
} // namespace

void Step2Bedtime::prepareClips() {
    wind = s_.makeClip("WindAnim_Step2", "wind");
    darkpatch = s_.makeClip("DarkPatch_Step2", "darkpatch");
}

// ---- taps, pick-ups and drops -----------------------------------------------------------------------

void Step2Bedtime::tap(const std::string& name) {
    if (name == "cupboard" && s_.demands().atEnd(Bubble::Pemmy, "h_cupboard")) {
        s_.demands().close(Bubble::Pemmy);
        s_.playEffects("dooropen");
        if (auto cupboard = s_.part("cupboard")) {
            cupboard->gotoAndStop(2);
            cupboard->mouseEnabled = false;
            cupboard->mouseChildren = true;
        }
        s_.addNew("pemmy", "pemmysleepnormal");
        if (s_.hand) s_.hand->gotoAndStop(1);
        s_.demands().show(Bubble::Pemmy, "h_blanket");
    } else if (name == "granny4" && s_.demands().atEnd(Bubble::Other, "h_rub")) {
        s_.demands().meet(Bubble::Other);
        s_.addNew("granny", "grannyRub");
        s_.addNew("pemmy", "pemmyrub");
    } else if (name == "switchboard" && s_.handAt() == 14) {
        if (s_.hand) s_.hand->gotoAndStop(1);
        if (auto sw = s_.part("switchboard")) sw->gotoAndStop(2);
        if (darkpatch) {
            darkpatch->x = 400;
            darkpatch->y = 240;
            s_.addChild(darkpatch);
        }
        s_.addNew("katy", "catPickDoll");
        s_.playSound(SC::SOUND_CLICK);
        s_.raiseWidgets();
    }
}

bool Step2Bedtime::pickUp(const std::string& name) {
    if (name == "pemmy2" && s_.demands().atEnd(Bubble::Pemmy, "h_wantbed")) {
        s_.demands().takeUp(Bubble::Pemmy);
        s_.carry("Dboth");
        s_.empty("pemmy2");
        s_.empty("granny2");
        s_.showFrame1("droppemmy4");
        return true;
    }
    if (name == "grannyblanket" && s_.demands().atEnd(Bubble::Pemmy, "h_blanket")) {
        s_.playEffects("doorclose");
        if (auto shelf = s_.part("cupboard.grannyblanket")) shelf->nextFrame();
        s_.showFrame1("cupboard");
        // This carry stays where it is in the scene and points the hand itself.
        s_.carryOutside("draggrannyblanket", nullptr, 10, false);
        if (auto granny = s_.part("granny4")) granny->mouseEnabled = true;
        return false;
    }
    if (name == "grandpa1" && s_.demands().atEnd(Bubble::Grandpa, "h_pickGrandpa")) {
        s_.demands().takeUp(Bubble::Grandpa);
        s_.carry("Dgrandpa");
        s_.empty("grandpa1");
        s_.showFrame1("dropGrandpa");
        return true;
    }
    if (name == "pickDress" && s_.demands().atEnd(Bubble::Grandpa, "h_pickDress")) {
        if (auto dressPlace = s_.part("pickDress")) dressPlace->mouseEnabled = false;
        s_.carry("Dobject", "dragdress");
        s_.addNew("grandpa", "grandpanormal");
        s_.waits().ask("D");
        if (s_.hand) s_.hand->gotoAndStop(12);
        s_.showFrame1("dropDress");
        return true;
    }
    if (name == "grandpa2" && s_.demands().atEnd(Bubble::Grandpa, "h_wannaGo")) {
        s_.demands().takeUp(Bubble::Grandpa);
        s_.carry("Dgrandparents");
        s_.empty("grandpa2");
        s_.empty("granny4");
        s_.demands().close(Bubble::Grandpa);
        return true;
    }
    return false;
}

bool Step2Bedtime::dropObject() {
    const std::string image = s_.carrying().imageName();
    if (image == "draggrannyblanket" && s_.demands().atEnd(Bubble::Pemmy, "h_blanket") && s_.on("granny4")) {
        s_.demands().close(Bubble::Pemmy);
        s_.addNew("pemmy", "pemmysleepnormal");
        s_.addNew("granny", "grannycaringchild");
        s_.removeDragObject();
        if (s_.hand) s_.hand->gotoAndStop(1);
        return true;
    }
    if (image == "dragdress" && s_.demands().atEnd(Bubble::Grandpa, "h_pickDress") && s_.on("dropDress")) {
        s_.blank("dropDress");
        s_.demands().meet(Bubble::Grandpa);
        s_.addNew("grandpa", "grandpanormal");
        s_.removeDragObject();
        s_.demands().ask(Bubble::Other, "h_rub");
        s_.demands().place(105, 195);
        s_.showFrame1("dress");
        return true;
    }
    return false;
}

bool Step2Bedtime::drop(const std::string& proxy) {
    const std::string pemmy = s_.demands().label(Bubble::Pemmy);
    const std::string grandpa = s_.demands().label(Bubble::Grandpa);
    if (proxy == "Dboth" && pemmy == "h_wantbed" && s_.on("droppemmy4")) {
        s_.blank("droppemmy4");
        s_.demands().close(Bubble::Pemmy);
        s_.setHolder("pemmy", "pemmy4");
        s_.addNew("pemmy", "pemmysleepnormal");
        s_.removeDragObject();
        if (auto blanket = s_.part("blanket")) blanket->gotoAndStop(2);
        windComeInside();
        s_.setHolder("granny", "granny4");
        s_.addNew("granny", "grannynormalsit");
        return true;
    }
    if (proxy == "Dgrandpa" && grandpa == "h_pickGrandpa" && s_.handAt() == 11) {
        auto zone = s_.part("dropGrandpa");
        if (!zone || !s_.carrying().proxyCovers(*zone)) return false;
        s_.blank("dropGrandpa");
        s_.demands().close(Bubble::Grandpa);
        s_.setHolder("grandpa", "grandpa2");
        s_.addNew("grandpa", "grandpaballerinadress");
        s_.addNew("pemmy", "pemmylookgrandpa");
        s_.removeDragObject();
        return true;
    }
    if (proxy == "Dgrandparents" && grandpa == "h_wannaGo" && s_.handAt() == 13 && s_.on("dropGrandparents")) {
        s_.blank("dropGrandparents");
        if (s_.hand) s_.hand->gotoAndStop(1);
        s_.playEffects("goout");
        s_.setHolder("grandpa", "grandpa1");
        s_.addNew("grandpa", "grandparentsGoOut");
        s_.removeDragObject();
        return true;
    }
    return false;
}

// ---- the script ----------------------------------------------------------------------------------------

void Step2Bedtime::afterYawn() {
    s_.stopSound(SC::SOUND_YAWN);
    s_.addNew("granny", "grannyjingle");
    s_.addNew("pemmy", "pemmyLookAtGranny2");
}

void Step2Bedtime::afterGrannyJingle() {
    s_.addNew("pemmy", "pemmynormal");
    s_.addNew("granny", "grannynormalsit");
    s_.demands().ask(Bubble::Pemmy, "h_wantbed");
}

void Step2Bedtime::windComeInside() {
    if (!wind) return;
    wind->x = 467.6;
    wind->y = 240;
    s_.addChild(wind);
    s_.playEffects("air");
    if (auto gust = wind->child<rt::MovieClip>("inwind")) gust->gotoAndPlay(2);
}

void Step2Bedtime::afterWindCome() {
    auto& counts = s_.counts;
    ++counts.actionCount;
    if (counts.actionCount == 2) {
        s_.playEffects("scared");
        s_.addNew("pemmy", "pemmyshiver");
        s_.addNew("granny", "grannyshiver");
    }
    if (counts.actionCount >= 8) {
        counts.actionCount = 0;
        counts.loopCntH = 0;
        s_.addNew("pemmy", "pemmyThinkingChutki");
        s_.stopSound(SC::SOUND_AIR);
        if (wind && wind->parent() == &s_) s_.removeChild(wind);
    }
}

void Step2Bedtime::afterPemmyBlanket() {
    s_.addNew("pemmy", "pemmysleepnormal");
    s_.demands().ask(Bubble::Pemmy, "h_cupboard");
    s_.demands().place(390, 150);
    s_.demands().mirror(Bubble::Pemmy);
}

void Step2Bedtime::afterGrannyBlanketDiag() {
    s_.addNew("granny", "grannynormalsitblanket");
    s_.setHolder("grandpa", "grandpa1");
    s_.playEffects("appear");
    s_.addNew("grandpa", "grandpacome");
}

void Step2Bedtime::pickGrandpa() {
    s_.addNew("grandpa", "grandpadressnormal");
    s_.demands().ask(Bubble::Grandpa, "h_pickGrandpa");
    s_.demands().place(575, 122);
}

void Step2Bedtime::afterPemmyGoodNight() {
    s_.addNew("pemmy", "pemmyrub");
    s_.demands().ask(Bubble::Grandpa, "h_pickDress");
    s_.demands().place(550, 140);
    if (auto dressPlace = s_.part("pickDress")) dressPlace->mouseEnabled = true;
}

void Step2Bedtime::afterGrandparentsGoOut() {
    s_.empty("grandpa1");
    s_.playEffects("catsleep");
    s_.addNew("katy", "catWakeup");
}

void Step2Bedtime::afterCatGoOut() {
    s_.stopSound(SC::SOUND_JUMP);
    s_.stopSound(SC::SOUND_SLEEP);
    s_.empty("cat1");
    s_.playEffects("laugh");
    s_.addNew("pemmy", "pemmyendlaugh");
}
