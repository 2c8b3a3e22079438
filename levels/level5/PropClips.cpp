// The small scripted clips of level 5's art: tap modes, the dishes and pastry chosen in the cooking,
// Pemmy's face and hair, and the kitchen's cream, glass and smell.
#include "levels/level5/Step1.hpp"
#include "levels/level5/Step1A_Spinnet2.hpp"
#include "levels/level5/Step1B_Spinnet2.hpp"
#include "levels/level5/Step1Clips.hpp"

#include "runtime/Event.hpp"

#include <memory>

namespace {

using P = PropClip;

void whole(P& c) {
    c.mouseEnabled = true;
    c.mouseChildren = false;
}
void parts(P& c) {
    c.mouseEnabled = false;
    c.mouseChildren = true;
}
void none(P& c) {
    c.mouseEnabled = false;
    c.mouseChildren = false;
}
// Stops on the frame, in the given tap mode.
void stopsAt(P& c, int frame, void (*mode)(P&)) {
    c.addFrameScript(frame, [&c, mode] {
        c.stop();
        if (mode) mode(c);
    });
}

// The dish chosen for the member a dish picture is named after ("" for another name).
std::string dishOf(const std::string& name) {
    if (name == "grandpafood") return Step1::selFoodgrandpa;
    if (name == "grannyfood") return Step1::selFoodgranny;
    if (name == "momfood") return Step1::selFoodmom;
    if (name == "pemmyfood") return Step1::selFoodpemmy;
    return "";
}

void showMemberDish(P& c) {
    std::string dish = dishOf(c.name());
    if (!dish.empty()) c.gotoAndStop(dish);
}

// A pastry picture: the chosen pastry, left alone when none was chosen.
void showPastry(rt::MovieClip& c) {
    if (Step1::selectedPastry != "null") c.gotoAndStop(Step1::selectedPastry);
}

// A bubble picture whose frame shows a member's dish in its part `food`.
void foodFrame(P& c, int frame, const std::string* dish) {
    c.addFrameScript(frame, [&c, dish] {
        if (auto food = c.child<rt::MovieClip>("food")) food->gotoAndStop(*dish);
    });
}

// Pemmy's face: from its first rest on, it follows the sweating flag on every frame for as long as
// it exists.
void sweatingFace(P& c) {
    auto checking = std::make_shared<bool>(false);
    c.addFrameScript(1, [&c, checking] {
        c.stop();
        if (*checking) return;
        *checking = true;
        c.addEventListener(rt::Event::ENTER_FRAME, c, [&c](rt::Event&) {
            int want = Step1::isSweating ? 2 : 1;
            if (c.currentFrame() != want) c.gotoAndStop(want);
        });
    });
}

const PropScript props[] = {
    // ---- bubbles' demand pictures of the living room ------------------------------------------------
    {"Mc_hintbubblepmy1b_636",
     [](P& c) {
         stopsAt(c, 1, nullptr);
         foodFrame(c, 9, &Step1::selFoodpemmy);
     }},
    {"Mc_hintbubblemomb_625",
     [](P& c) {
         stopsAt(c, 1, nullptr);
         foodFrame(c, 6, &Step1::selFoodgrandpa);
         foodFrame(c, 7, &Step1::selFoodgranny);
         foodFrame(c, 8, &Step1::selFoodmom);
     }},
    // ---- the kitchen's pointing hand never takes a tap --------------------------------------------------
    {"Step1Ahand_770", [](P& c) { stopsAt(c, 1, none); }},
    {"Step1Bhand_Step1", [](P& c) { stopsAt(c, 1, none); }},
    // ---- drag images ----------------------------------------------------------------------------------
    {"DragChocolate_Step1", [](P& c) { stopsAt(c, 1, whole); }},
    {"DragPastryPlate_Step1", [](P& c) { stopsAt(c, 1, whole); }},
    {"DragCandy_Step1", [](P& c) { stopsAt(c, 1, whole); }},
    {"DragFood_Step1", [](P& c) { stopsAt(c, 1, whole); }},
    {"DragPastry_Step1",
     [](P& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             showPastry(c);
         });
     }},
    // ---- tray, plates and dish pictures ---------------------------------------------------------------
    {"Symbol10_760",
     [](P& c) {
         stopsAt(c, 1, parts);
         stopsAt(c, 2, whole);
     }},
    {"BreakfastPlate_Step1",
     [](P& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             whole(c);
             for (const char* member : {"grandpafood", "grannyfood", "momfood", "pemmyfood"})
                 if (auto dish = c.child<rt::MovieClip>(member)) dish->gotoAndStop(dishOf(member));
         });
     }},
    {"PastryPlate_Step1",
     [](P& c) {
         stopsAt(c, 1, whole);
         stopsAt(c, 2, whole);
         stopsAt(c, 3, nullptr);
     }},
    {"AllBrekfast_217",
     [](P& c) {
         c.addFrameScript(1, [&c] {
             showMemberDish(c);
             if (c.currentFrame() == 1) c.stop();
             whole(c);
         });
         for (int f : {3, 5, 7, 9, 11, 13}) stopsAt(c, f, whole);
     }},
    {"AllBrekfastcopy_352", [](P& c) { c.addFrameScript(1, [&c] { showMemberDish(c); }); }},
    {"cake_446",
     [](P& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             showPastry(c);
         });
     }},
    // ---- Pemmy's face and hair ----------------------------------------------------------------------
    {"baby_face_41", sweatingFace},
    {"Babyface1_ponycopy5_203", sweatingFace},
    {"babyhairR_44", [](P& c) { c.addFrameScript(1, [&c] { c.gotoAndStop(Step1::PemmyHair); }); }},
    // ---- kitchen props --------------------------------------------------------------------------------
    {"mc_refrigerator_716", [](P& c) { stopsAt(c, 1, whole); }},
    {"Mc_glass_752",
     [](P& c) {
         stopsAt(c, 1, none);
         stopsAt(c, 2, parts);
         stopsAt(c, 3, whole);
         stopsAt(c, 4, parts);
     }},
    {"mc_glass01_754",
     [](P& c) {
         c.addFrameScript(16, [&c] {
             c.stop();
             auto* glass = c.parent();
             if (auto* kitchen = glass ? dynamic_cast<Step1A_Spinnet2*>(glass->parent()) : nullptr)
                 kitchen->afterWaterFill();
         });
     }},
    {"Mc_smell_771",
     [](P& c) {
         stopsAt(c, 1, nullptr);
         c.addFrameScript(8, [&c] {
             if (auto* kitchen = dynamic_cast<Step1A_Spinnet2*>(c.parent())) kitchen->smellReached();
         });
     }},
    {"Mc_Hamster_743", [](P& c) { stopsAt(c, 1, whole); }},
    {"mc_bowlmask_740",
     [](P& c) {
         stopsAt(c, 1, nullptr);
         c.addFrameScript(2, [&c] { whole(c); });
     }},
    {"crem_mix_764",
     [](P& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             if (Step1::creamDone) c.visible = false;
         });
         c.addFrameScript(2, [&c] {
             if (Step1::creamDone) c.visible = false;
         });
         c.addFrameScript(25, [&c] {
             c.stop();
             Step1::creamDone = true;
         });
     }},
    {"Button_parents_146",
     [](P& c) {
         c.addFrameScript(1, [&c] {
             c.stop();
             whole(c);
             auto* p = c.parent();
             auto* pp = p ? p->parent() : nullptr;
             if (pp && dynamic_cast<Step1A_Spinnet2*>(pp->parent())) c.gotoAndStop(2);
         });
     }},
    // ---- living-room props ----------------------------------------------------------------------------
    {"Tambourine_794",
     [](P& c) {
         stopsAt(c, 1, whole);
         for (int f : {3, 5, 7}) c.addFrameScript(f, [&c] { whole(c); });
     }},
    {"Magzine_804",
     [](P& c) {
         stopsAt(c, 1, whole);
         stopsAt(c, 2, nullptr);
     }},
    {"Mc_Cordlessphone1_812",
     [](P& c) {
         stopsAt(c, 1, parts);
         stopsAt(c, 2, whole);
         stopsAt(c, 3, parts);
     }},
};

} // namespace

void defineLevel5Props(rt::ClassRegistry& registry) { defineProps(registry, props); }
