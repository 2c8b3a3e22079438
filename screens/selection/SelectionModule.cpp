// The level-map module's classes, registered when the module is first loaded in a run.
#include "runtime/Event.hpp"
#include "screens/selection/BonusScreen.hpp"
#include "screens/selection/Selection.hpp"
#include "screens/selection/SpinWheelScreen_Selection.hpp"
#include "screens/selection/Step_Selection.hpp"
#include "shell/LevelCatalogue.hpp"

#include <algorithm>

namespace {

// Home in the settings panel: its second look ("to the map") on the spin wheel, the first elsewhere.
class BtnHome_Selection : public widgets::ButtonClip {
public:
    BtnHome_Selection() : ButtonClip("BtnHome_Selection") {}
    void initialize() override {
        ButtonClip::initialize();
        addEventListener(rt::Event::ADDED_TO_STAGE, this, &BtnHome_Selection::onShown);
    }

private:
    void onShown(rt::Event&) {
        const rt::DisplayObject* above = this;
        for (int i = 0; i < 3 && above; ++i) above = above->parent();
        gotoAndStop(dynamic_cast<const SpinWheelScreen_Selection*>(above) ? 2 : 1);
    }
};

// A tile for each level, by its screen's name, then the spin buttons.
std::vector<std::string> buttonClasses() {
    std::vector<const LevelRow*> levels;
    for (const auto& l : catalogue::levels()) levels.push_back(&l);
    std::stable_sort(levels.begin(), levels.end(), [](auto* a, auto* b) { return a->paidSlot < b->paidSlot; });
    std::vector<std::string> out;
    for (const auto* l : levels) out.push_back(l->screen + "Button_Selection");
    for (const char* b : {"SpinButton_Selection", "VideoSpinButton_Selection", "CoinsSpinButton_Selection"})
        out.emplace_back(b);
    return out;
}

const bool declared_ = rt::ModuleCatalog::declare("Selection", [](rt::ClassRegistry& r) {
    Selection::resetForRun();
    r.define<Selection>("Selection");
    r.define<BonusScreen>("BonusScreen");
    r.define<Step_Selection>("Step_Selection");
    r.define<SpinWheelScreen_Selection>("SpinWheelScreen_Selection");
    r.define<CoinAnim_Selection>("CoinAnim_Selection");
    r.define<GiftBox_Selection>("GiftBox_Selection");
    r.define<FlyStar_Selection>("FlyStar_Selection");
    r.define<CoinReduce>("CoinReduce");
    r.define<BtnHome_Selection>("BtnHome_Selection");
    widgets::defineWidgetClasses(r,
                                 {.panel = "SettingPanel_Selection",
                                  .coinAdd = "CoinAdd_Selection",
                                  .coinAddLabel = "CoinAddText_Selection",
                                  .logo = "PYLogo_Selection",
                                  .buttons = buttonClasses(),
                                  .passive = {"Hand_Selection", "SpinHand_Selection", "FlyCoin_Selection"}},
                                 &Selection::addedCoin);
});

} // namespace

bool Selection::declared() { return declared_; }
