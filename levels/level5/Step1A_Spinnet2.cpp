#include "levels/level5/Step1A_Spinnet2.hpp"

#include "levels/level5/SoundController_Step1.hpp"
#include "levels/level5/Step1.hpp"

namespace {

using SC = SoundController_Step1;

// Frames a waiting character holds a posture before the next mood step.
constexpr int MOOD_FRAMES = 50;
// Frames of the closing laugh before the task-up screen.
constexpr int LAUGH_FRAMES = 40;

// The tray's dish places, which take no taps of their own.
const char* const trayDishes[] = {"DGtray.grandpafood", "DGtray.grannyfood", "DGtray.momfood", "DGtray.pemmyfood"};

SceneConfig kitchenConfig() {
    SceneConfig c;
    c.frameSteps = {FrameStep::LoopStops,    FrameStep::CarriedSounds, FrameStep::BubbleDelays,
                    FrameStep::FirstDemand,  FrameStep::HappyCounter,  FrameStep::Ladders};
    c.hintClass = "Hint_Step1";
    c.otherHintClass = "MomHint_Step1";
    c.demands.otherName = "mhint";
    c.demands.otherWait = "M";
    c.moods.byLabel = true;
    c.moods.stopsInStep = false;
    c.home = HomeRoute::CreateScreen;
    c.demands.closingPemmysHidesHandAlways = true;
    c.demands.closingOtherKeepsHand = true;
    c.end.taskUpFrames = LAUGH_FRAMES;
    c.end.taskUpStops = {SC::SOUND_LAUGH, SC::SOUND_MOMLAUGH};
    c.objectArray = {"hitMom1",           "droppemmy2",       "droppemmy3",         "dropbowl",
                     "DGtray.grandpafood", "DGtray.grannyfood", "DGtray.momfood",      "DGtray.pemmyfood",
                     "DGtray.soupbowl",    "DGtray.trayspoon",  "DGtray.soupbowl1",    "DGtray.trayspoon1",
                     "pastryplate"};
    c.objectArray1 = {trayDishes[0], trayDishes[1], trayDishes[2], trayDishes[3], "desk.shelf"};
    c.objectArray1Children = true;
    c.soundKeys = SC::soundKeys();
    c.soundKeys.insert({{"cry", -1}, {"balldrop", -1}});
    return c;
}

} // namespace

Step1A_Spinnet2::Step1A_Spinnet2() : Step1Scene("Step1A_Spinnet2", kitchenConfig()) {}

void Step1A_Spinnet2::prepareClips() {
    prepareAll(
        {
            // Mom
            {"momnormal", "MomNormal_Step1"},
            {"momTense", "MomTense_Step1"},
            {"momNormalSpatula", "MomNormalSpatula_Step1"},
            {"momTenseSpatula", "MomTenseSpatula_Step1"},
            {"momstir", "MomStir_Step1"},
            {"momOK", "MomSayOk_Step1"},
            {"momLookAtPemmySpatuala", "MomLookAtPemmySpatuala_Step1"},
            {"momStearing", "MomStearing_Step1"},
            {"momCookingSpecial", "MomCookingSpecial_Step1"},
            {"momsure", "MomSure_Step1"},
            {"mompemmytense", "MomPemmyTense_Step1"},
            {"momDontScared", "MomDontScared_Step1"},
            {"momLaughSpatuala", "MomLaughSpatuala_Step1"},
            {"momdropsoup", "MomDropSoup_Step1"},
            {"momaskuser", "MomAskUser_Step1"},
            {"mombreakfastnormal", "MomBreakfastNormal_Step1", true},
            {"mombreakfastlaugh", "MomBreakfastLaugh_Step1", true},
            // Pemmy
            {"pemmycome", "PemmyCome_Step1"},
            {"pemmyBallNormal", "PemmyBallNormal_Step1"},
            {"pemmyBallTense", "PemmyBallTense_Step1"},
            {"pemmyBallSobbing", "PemmyBallSobbing_Step1"},
            {"pemmyPlayBall", "PemmyPlayBall_Step1"},
            {"pemmyThrowBall", "PemmyThrowBall_Step1"},
            {"pemmyFeelThirsty", "PemmyFeelThirsty_Step1"},
            {"pemmySearchWater", "PemmySearchWater_Step1"},
            {"pemmyTense2", "PemmyTense2_Step1"},
            {"pemmynormal", "PemmyNormal_Step1"},
            {"pemmyWatch", "PemmyWatch_Step1"},
            {"pemmytense", "PemmyTense_Step1"},
            {"pemmySobbing", "PemmySobbing_Step1"},
            {"pemmySaysMom", "PemmySaysMom_Step1"},
            {"pemmylookmom", "PemmyLookMom_Step1"},
            {"pemmydrink", "PemmyDrink_Step1"},
            {"pemmyThankYou", "PemmyThankYou_Step1"},
            {"pemmyLookAtCooking", "PemmyLookAtCooking_Step1"},
            {"pemmySmell", "PemmySmell_Step1"},
            {"pemmyBreakfastSmells", "PemmyBreakfastSmells_Step1"},
            {"pemmyHurray", "PemmyHurray_Step1"},
            {"pemmyaskhelp", "PemmyAskHelp_Step1"},
            {"pemmypickbowl", "PemmyPickBowl_Step1"},
            {"pemmybowlshock", "PemmyBowlShock_Step1"},
            {"pemmyshock", "PemmyShock_Step1"},
            {"pemmyeat", "PemmyEat_Step1"},
            {"pemmyPointing", "PemmyPointing_Step1"},
            {"pemmyratthink", "PemmyRatThink_Step1"},
            {"pemmychoconormal", "PemmyChocoNormal_Step1"},
            {"pemmychocotense", "PemmyChocoTense_Step1"},
            {"pemmychocosobbing", "PemmyChocoSobbing_Step1"},
            {"pemmyfeedrat", "PemmyFeedRat_Step1"},
            {"pemmyRatJump", "PemmyRatJump_Step1"},
            {"pemmyClap", "PemmyClap_Step1"},
            {"pemmyLookAtMom2", "PemmyLookAtMom2_Step1"},
            {"pemmyaskuser", "PemmyAskUser_Step1"},
            {"pemmyLaugh", "PemmyLaugh_Step1"},
            {"pemmyEndLaughplate", "PemmyEndLaughPlate_Step1"},
            // the hamster
            {"hamstercome", "HamsterCome_Step1"},
            {"hamsternormal", "HamsterNormal_Step1"},
            {"ratJump", "RatJump_Step1"},
        },
        {
            {"dragspoon", "DragSpoon_Step1"},
            {"dragjug", "DragJug_Step1"},
            {"dragglass", "DragGlass_Step1"},
            {"dragchocolate", "DragChocolate_Step1"},
            {"dragrat", "DragRat_Step1"},
            {"dragwoodenspoon", "DragWoodenSpoon_Step1"},
            {"dragbowl", "DragBowl_Step1"},
            {"dragsoupbowl", "DragSoupbowl_Step1"},
            {"dragpastryplate", "DragPastryPlate_Step1"},
            {"dragtray", "DragTray_Step1", true},
        });

    moods().addLadder("pemmy", MoodKind::Pemmy, waits().frames("H"), MOOD_FRAMES,
              [this] { return waits().isOpen("H") && demands().atEnd(Bubble::Pemmy); });
    moods().addLadder("char", MoodKind::GrownUp, waits().frames("M"), MOOD_FRAMES, [this] { return demands().isOpen(Bubble::Other); });
    moods().addFamily("pemmy", {"pemmynormal", "pemmyWatch", "pemmytense", "pemmySobbing"});
    moods().addFamily("pemmy", {"pemmyBallNormal", "", "pemmyBallTense", "pemmyBallSobbing"});
    moods().addFamily("pemmy", {"pemmychoconormal", "", "pemmychocotense", "pemmychocosobbing"});
    // Her upset clip while she looks for water keeps the tense sound going; it takes no step.
    moods().addFamily("pemmy", {"", "", "pemmyTense2", ""});
    moods().addFamily("char", {"momnormal", "", "momTense", ""});
    moods().addFamily("char", {"momNormalSpatula", "", "momTenseSpatula", ""});
    currentChar = "char";
}

void Step1A_Spinnet2::setUpScene() {
    secondVisit = Step1::cookingMiniGameDone;
    wholeHolders({"pemmy1", "pemmy2", "pemmy3", "pemmy4", "mom1", "mom2", "hamster"});
    setHolder("char", "mom1");
    if (secondVisit) setUpSecondVisit();
    else setUpFirstVisit();
}

void Step1A_Spinnet2::setUpFirstVisit() {
    setHolder("pemmy", "pemmy1");
    addNew("char", "momnormal");
}

void Step1A_Spinnet2::setUpSecondVisit() {
    setHolder("pemmy", "pemmy2");
    addNew("char", "momnormal");
    addNew("pemmy", "pemmynormal");
    taps("mom1", true, false);
    frameOf("DGtray", 2);
    labelOf("DGtray.grandpafood", Step1::selFoodgrandpa);
    labelOf("DGtray.grannyfood", Step1::selFoodgranny);
    labelOf("DGtray.momfood", Step1::selFoodmom);
    labelOf("DGtray.pemmyfood", Step1::selFoodpemmy);
    for (const char* p : {"DGtray.soupbowl", "DGtray.trayspoon", "DGtray.soupbowl1", "DGtray.trayspoon1"}) frameOf(p, 1);
    for (const char* p : {"DGsoupbowl", "Bspoon", "DGsoupbowl1", "Bspoon1"}) blank(p);
    if (Step1::selectedPastry != "null") {
        frameOf("pastryplate", 1);
        labelOf("pastryplate.pastry1", Step1::selectedPastry);
        labelOf("pastryplate.pastry2", Step1::selectedPastry);
    }
}

void Step1A_Spinnet2::firstDemand() {
    demands().show(Bubble::Other, secondVisit ? "h_tray" : "h_spoon");
    demands().place(553, 135);
}

void Step1A_Spinnet2::onDemandOpened(Bubble which) {
    if (which == Bubble::Pemmy && demands().atEnd(Bubble::Pemmy, "h_pastryplate")) frameOf("droppemmy2", 1);
    if (which == Bubble::Other && demands().atEnd(Bubble::Other, "h_tray")) frameOf("hitMom1", 1);
    if (which == Bubble::Other && demands().atEnd(Bubble::Other, "h_water2")) frameOf("droppemmy2", 1);
}

void Step1A_Spinnet2::missStep() {
    if (demands().isOpen(Bubble::Other)) moods().stepNow("char", MoodKind::GrownUp);
}

// ---- taps and carrying ------------------------------------------------------------------------------

void Step1A_Spinnet2::carryPemmy(const std::string& holder, const std::string& zone) {
    carry("Dbaby");
    demands().takeUp(Bubble::Pemmy);
    emptyHolder(holder);
    frameOf(zone, 1);
    stopBabySound();
}

bool Step1A_Spinnet2::pickUp(const std::string& name) {
    auto pemmyOpen = [this](const char* label) { return demands().atEnd(Bubble::Pemmy, label); };
    if (name == "pemmy1" && pemmyOpen("h_mom")) {
        carryPemmy("pemmy1", "droppemmy2");
        return true;
    }
    if (name == "pemmy2" && pemmyOpen("h_wantdrawer")) {
        carryPemmy("pemmy2", "droppemmy3");
        return true;
    }
    if (name == "pemmy4" && pemmyOpen("h_pickMe")) {
        demands().close(Bubble::Pemmy);
        carryPemmy("pemmy4", "droppemmy2");
        return true;
    }
    if (name == "hamster" && pemmyOpen("h_rat")) {
        carry("Dobject", "dragrat");
        emptyHolder("hamster");
        stopSound(SC::SOUND_RATJUMP);
        return true;
    }
    struct Thing {
        const char* name;
        Bubble bubble;
        const char* demand;
        const char* image;
    };
    static const Thing things[] = {
        {"bowl", Bubble::Pemmy, "h_fallbowl", "dragbowl"},
        {"pastryplate", Bubble::Pemmy, "h_pastryplate", "dragpastryplate"},
        {"DGwoodenspoon", Bubble::Other, "h_spatula", "dragwoodenspoon"},
        {"DGchocolate", Bubble::Other, "h_chocolate", "dragchocolate"},
        {"DGspoon", Bubble::Other, "h_spoon", "dragspoon"},
    };
    for (const auto& t : things) {
        if (name != t.name || !demands().atEnd(t.bubble, t.demand)) continue;
        if (name == "pastryplate")
            if (auto plate = dragImage("dragpastryplate"))
                for (const char* p : {"pastry1", "pastry2"})
                    if (auto pastry = plate->child<rt::MovieClip>(p)) pastry->gotoAndStop(Step1::selectedPastry);
        carry("Dobject", t.image, part(t.name));
        return true;
    }
    return false;
}

bool Step1A_Spinnet2::genericRuleAllows(const std::string& name) {
    if (name == "DGspoon" || name == "DGchocolate" || name == "DGwoodenspoon") return false;
    // The jug is taken by its own rule, from the open fridge.
    if (name == "DGjug") return false;
    if (demands().label(Bubble::Other) == "h_water") return false;
    if (name == "DGglass") {
        auto glass = part("DGglass");
        return glass && glass->currentFrame() == 3;
    }
    return true;
}

void Step1A_Spinnet2::afterPickUpStep(const std::string& name) {
    if (name != "DGjug" || !demands().atEnd(Bubble::Other, "h_jug")) return;
    auto jug = part("fridge.DGjug");
    carryOutside("dragjug", jug, 8, true);
    if (jug) jug->gotoAndStop(2);
    // The glass answers as a whole while the jug is carried to it.
    taps("DGglass", true, false);
}

bool Step1A_Spinnet2::keepsOnFinger() {
    for (const char* image : {"dragspoon", "dragchocolate", "dragwoodenspoon", "dragbowl", "dragglass", "dragjug",
                              "dragrat"})
        if (carrying().imageName() == image) return true;
    return false;
}

void Step1A_Spinnet2::showSourceEmpty(rt::MovieClip& source) {
    if (source.name() == "pastryplate") source.gotoAndStop("blank");
    else source.nextFrame();
}

void Step1A_Spinnet2::restoreSource(rt::MovieClip& source) {
    if (source.name() == "pastryplate") source.gotoAndStop(1);
    else source.prevFrame();
}

int Step1A_Spinnet2::handFrame() {
    const std::string carried = carrying().proxyName();
    const std::string pemmy = demands().label(Bubble::Pemmy);
    if (carried.empty()) {
        if (demands().atEnd(Bubble::Other)) {
            const std::string mom = demands().label(Bubble::Other);
            if (mom == "h_water") return 7;
            if (mom == "h_jug") return 16;
            if (mom == "h_chocolate") return 1;
        } else if (demands().atEnd(Bubble::Pemmy)) {
            if (pemmy == "h_tray" && !secondVisit) return 11;
            if (pemmy == "h_fallbowl") return 14;
        }
        return 0;
    }
    if (carried == "Dbaby") {
        if (pemmy == "h_mom" || pemmy == "h_pickMe") return 2;
        if (pemmy == "h_wantdrawer") return 3;
        return 0;
    }
    if (carrying().imageName() == "dragspoon") return 1;
    if (carrying().imageName() == "dragjug" && demands().atEnd(Bubble::Other, "h_jug")) return 8;
    if (carrying().imageName() == "dragbowl" && demands().atEnd(Bubble::Pemmy, "h_fallbowl")) {
        frameOf("dropbowl", 1);
        return 12;
    }
    if (carrying().imageName() == "dragchocolate" && demands().atEnd(Bubble::Other, "h_chocolate")) return 15;
    if (carrying().imageName() == "dragglass") {
        // Mom is back at the stove while Pemmy is given her water.
        emptyHolder("mom2");
        counts.loopCntH = 0;
        setHolder("char", "mom1");
        addNew("char", "momNormalSpatula");
        frameOf("droppemmy2", 1);
        return 13;
    }
    return 0;
}

bool Step1A_Spinnet2::dropTests() {
    const std::string proxy = carrying().proxy()->name();
    auto on = [this](const char* target) {
        auto t = part(target);
        return t && carrying().proxyOverlaps(*t);
    };
    auto pointerIn = [this](const char* target) {
        auto t = part(target);
        return t && Carrying::pointerInside(*t);
    };
    if (proxy == "Dbaby") {
        const std::string pemmy = demands().label(Bubble::Pemmy);
        if (pemmy == "h_mom" && on("droppemmy2")) {
            blank("droppemmy2");
            demands().close(Bubble::Pemmy);
            removeDragObject();
            setHolder("pemmy", "pemmy2");
            addNew("pemmy", "pemmySaysMom");
            return true;
        }
        if (pemmy == "h_pickMe" && on("droppemmy2")) {
            blank("droppemmy2");
            demands().close(Bubble::Pemmy);
            removeDragObject();
            setHolder("pemmy", "pemmy2");
            addNew("char", "momnormal");
            addNew("pemmy", "pemmynormal");
            taps("mom2", true, false);
            demands().show(Bubble::Pemmy, "h_clickPemmy");
            turn(Bubble::Pemmy, false);
            demands().place(690, 225);
            return true;
        }
        if (pemmy == "h_wantdrawer" && on("droppemmy3")) {
            demands().close(Bubble::Pemmy);
            blank("droppemmy3");
            removeDragObject();
            setHolder("pemmy", "pemmy3");
            addNew("pemmy", "pemmynormal");
            handTo(9);
            taps("desk.shelf", true, true);
            return true;
        }
        return false;
    }
    if (proxy != "Dobject") return false;
    if (demands().atEnd(Bubble::Other)) {
        const std::string mom = demands().label(Bubble::Other);
        if (carrying().imageName() == "dragspoon" && mom == "h_spoon" && on("mom1")) {
            demands().close(Bubble::Other);
            handTo(1);
            removeDragObject();
            playEffects("mix");
            addNew("char", "momstir");
            stoveShown(false);
            return true;
        }
        if (carrying().imageName() == "dragjug" && mom == "h_jug" && on("DGglass")) {
            demands().close(Bubble::Other);
            removeDragObject();
            playEffects("pour");
            addNew("char", "momNormalSpatula");
            addNew("pemmy", "pemmynormal");
            frameOf("DGglass", 2);
            handTo(1);
            return true;
        }
        if (carrying().imageName() == "dragglass" && mom == "h_water2" && pointerIn("droppemmy2")) {
            blank("droppemmy2");
            playEffects("drink");
            demands().close(Bubble::Other);
            removeDragObject();
            counts.loopCntH = 0;
            addNew("char", "momLookAtPemmySpatuala");
            addNew("pemmy", "pemmydrink");
            handTo(1);
            return true;
        }
        if (carrying().imageName() == "dragchocolate" && mom == "h_chocolate" && on("pemmy4")) {
            handTo(1);
            demands().close(Bubble::Other);
            removeDragObject();
            playEffects("momlaugh");
            addNew("char", "momLaughSpatuala");
            counts.loopCntH = 10;
            addNew("pemmy", "pemmyeat");
            return true;
        }
        if (carrying().imageName() == "dragwoodenspoon" && mom == "h_spatula" && on("mom2")) {
            emptyHolder("mom2");
            counts.loopCntH = 0;
            setHolder("char", "mom1");
            demands().close(Bubble::Other);
            removeDragObject();
            addNew("char", "momdropsoup");
            show({"DGsoupbowl", "DGsoupbowl1"}, false);
            stoveShown(false);
            return true;
        }
        if (carrying().imageName() == "dragtray" && mom == "h_tray" && pointerIn("hitMom1")) {
            demands().close(Bubble::Other);
            handTo(1);
            removeDragObject();
            blank("hitMom1");
            if (Step1::selectedPastry != "null") {
                addNew("pemmy", "pemmynormal");
                addNew("char", "mombreakfastnormal");
                demands().show(Bubble::Pemmy, "h_pastryplate");
                demands().place(690, 225);
            } else {
                addNew("char", "mombreakfastlaugh");
                startTheLaugh("pemmyLaugh");
            }
            return true;
        }
        return false;
    }
    if (!demands().atEnd(Bubble::Pemmy)) return false;
    const std::string pemmy = demands().label(Bubble::Pemmy);
    if (carrying().imageName() == "dragrat" && pemmy == "h_rat" && on("pemmy4")) {
        demands().close(Bubble::Pemmy);
        removeDragObject();
        addNew("pemmy", "pemmyfeedrat");
        return true;
    }
    if (carrying().imageName() == "dragbowl" && pemmy == "h_fallbowl" && on("dropbowl")) {
        blank("dropbowl");
        demands().close(Bubble::Pemmy);
        removeDragObject();
        frameOf("bowl", 1);
        addNew("pemmy", "pemmynormal");
        demands().show(Bubble::Pemmy, "h_pickMe");
        return true;
    }
    if (carrying().imageName() == "dragpastryplate" && pemmy == "h_pastryplate" && pointerIn("droppemmy2")) {
        blank("droppemmy2");
        demands().close(Bubble::Pemmy);
        addNew("char", "mombreakfastlaugh");
        removeDragObject();
        startTheLaugh("pemmyEndLaughplate");
        return true;
    }
    return false;
}

void Step1A_Spinnet2::startTheLaugh(const std::string& pemmyKey) {
    addNew("pemmy", pemmyKey);
    playEffects("laugh");
    playEffects("momlaugh");
    happy().start();
}

void Step1A_Spinnet2::clickActivity(const std::string& name) {
    auto pemmyOpen = [this](const char* label) { return demands().atEnd(Bubble::Pemmy, label); };
    auto momOpen = [this](const char* label) { return demands().atEnd(Bubble::Other, label); };
    if (name == "pemmy1" && pemmyOpen("h_ball")) {
        // Her bubble goes without a reset: the demand is met by the game she starts.
        demands().clip(Bubble::Pemmy)->visible = false;
        demands().clip(Bubble::Pemmy)->gotoAndStop(1);
        addNew("pemmy", "pemmyPlayBall");
    } else if (name == "fridge" && momOpen("h_water")) {
        playEffects("fridgeopen");
        demands().close(Bubble::Other);
        handTo(1);
        labelOf("fridge", "open");
        taps("fridge", false, true);
        demands().show(Bubble::Other, "h_jug");
        addNew("char", "momNormalSpatula");
    } else if (name == "shelf" && handAt() == 9) {
        auto shelf = part("desk.shelf");
        if (!shelf || shelf->currentFrame() != 1) return;
        taps("desk.shelf", false, false);
        handTo(1);
        playEffects("dooropen");
        shelf->gotoAndStop(2);
        addNew("pemmy", "pemmynormal");
        demands().ask(Bubble::Pemmy, "h_clickMe");
        turn(Bubble::Pemmy, true);
        demands().place(140, 190);
    } else if (name == "pemmy3" && pemmyOpen("h_clickMe")) {
        demands().close(Bubble::Pemmy);
        addNew("pemmy", "pemmypickbowl");
    } else if (name == "mom2" && momOpen("h_clickMom")) {
        demands().close(Bubble::Other);
        demands().clip(Bubble::Other)->visible = false;
        emptyHolder("mom2");
        counts.loopCntH = 0;
        setHolder("char", "mom1");
        playEffects("mix");
        addNew("char", "momStearing");
        stoveShown(false);
    } else if (name == "pemmy2" && pemmyOpen("h_clickPemmy")) {
        taps("DGtray", false, true);
        demands().close(Bubble::Pemmy);
        addNew("pemmy", "pemmyaskuser");
        addNew("char", "momaskuser");
    } else if (name == "plate" && pemmyOpen("h_tray")) {
        demands().close(Bubble::Pemmy);
        addNew("pemmy", "pemmynormal");
        taps("DGtray", false, false);
        gameOver(0);
    }
}

void Step1A_Spinnet2::stoveShown(bool shown) { show({"pot", "gas", "table1"}, shown); }

void Step1A_Spinnet2::addHamster(const std::string& key) {
    emptyHolder("hamster");
    setHolder("hamster", "hamster");
    addNew("hamster", key);
}
