// Level 5's cooking classes in the module "Step1": the three panels, the six dishes and their clips,
// added to the frame's registration of the module.
#include "levels/frame/StoryModules.hpp"
#include "levels/level5/cooking/CookingPanels.hpp"
#include "levels/level5/cooking/Dishes.hpp"
#include "screens/widgets/WidgetSet.hpp"

namespace {

// Each source's picture, and which of the shared source clips it answers presses like.
const std::vector<std::pair<std::string, std::string>> SOURCES{
    {"SrcBun_Step1", "Mc_becona_234"},       {"SrcBread2_Step1", "Mc_becona_234"},
    {"SrcGravy_Step1", "rottenfruitscopy_76"}, {"SrcOatBox_Step1", "rottenfruitscopy_76"},
    {"SrcSpatula_Step1", "DragSpatula"},
    {"SrcEgg_Step1", "Mc_Saltbottle_80"},    {"SrcBacon_Step1", "Mc_Saltbottle_80"},
    {"SrcCheese_Step1", "Mc_Saltbottle_80"}, {"SrcBiscuit_Step1", "Mc_Saltbottle_80"},
    {"SrcCherry_Step1", "Mc_Saltbottle_80"}, {"SrcSalt_Step1", "Mc_Saltbottle_80"},
    {"SrcButterKnife_Step1", "Mc_Saltbottle_80"}, {"SrcSyrup_Step1", "Mc_Saltbottle_80"},
    {"SrcKnife_Step1", "Mc_Saltbottle_80"},  {"SrcOil_Step1", "Mc_Saltbottle_80"},
    {"SrcSlice_Step1", "Mc_Saltbottle_80"},  {"SrcKetchup_Step1", "Mc_Saltbottle_80"},
    {"SrcJug_Step1", "Mc_Saltbottle_80"},    {"SrcSpoon_Step1", "Mc_Saltbottle_80"},
    {"SrcBlueberry_Step1", "Mc_Saltbottle_80"}, {"SrcKiwi_Step1", "Mc_Saltbottle_80"},
    {"SrcCashew_Step1", "Mc_Saltbottle_80"}, {"SrcRawEgg_Step1", "Mc_Saltbottle_80"},
    {"SrcMasher_Step1", "Mc_Saltbottle_80"}, {"SrcParsley_Step1", "Mc_Saltbottle_80"}};

const std::vector<std::string> BUTTONS{
    "CookMemberGrandpa_Step1", "CookMemberPemmy_Step1", "CookMemberGranny_Step1", "CookMemberMom_Step1",
    "CookPlay_Step1", "mc_skip_but_852", "mc_Foodselectionbtn2_865",
    "CookDishBurger_Step1", "CookDishBiscuit_Step1", "CookDishChocosandwich_Step1",
    "CookDishFrenchtoast_Step1", "CookDishEgg_Step1", "CookDishOat_Step1",
    "CookPastryBlackforest_Step1", "CookPastryChocolate_Step1", "CookPastryRasberry_Step1",
    "CookAddPastry_Step1", "CookPastrySkip_Step1", "CookNext_Step1", "CookKnob_Step1"};
const std::vector<std::string> PASSIVE{
    "CookTick_Step1", "CookHolder_Step1", "BurgerHand_Step1", "BiscuitHand_Step1", "SandwichHand_Step1",
    "ToastHand_Step1", "OatHand_Step1", "EggHand_Step1"};

[[maybe_unused]] const bool added = addStoryClasses("Step1", [](rt::ClassRegistry& r) {
    r.define<Selection_Step1>("Selection_Step1");
    r.define<FoodSelection_Step1>("FoodSelection_Step1");
    r.define<PastrySelection_Step1>("PastrySelection_Step1");
    // Panel buttons and items take taps as a whole; the hands and ticks take none.
    for (const auto& b : BUTTONS)
        r.define(b, [b] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<widgets::ButtonClip>(b)); });
    for (const auto& p : PASSIVE)
        r.define(p, [p] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<widgets::PassiveClip>(p)); });
    defineDishes(r);
    for (const auto& [symbol, shape] : SOURCES) defineSourceAs(r, symbol, shape);
});

} // namespace
