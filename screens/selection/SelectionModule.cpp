// The level-map module's classes, registered when the module is first loaded in a run.
#include "runtime/Event.hpp"
#include "screens/selection/BonusScreen.hpp"
#include "screens/selection/Selection.hpp"
#include "screens/selection/SpinWheelScreen_Selection.hpp"
#include "screens/selection/Step_Selection.hpp"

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
                                  .buttons = {"Level1Button_Selection", "Step1Button_Selection",
                                              "Step2Button_Selection", "Step3Button_Selection",
                                              "Step4Button_Selection", "Step5Button_Selection",
                                              "Step6Button_Selection", "Step7Button_Selection",
                                              "Step8Button_Selection", "SpinButton_Selection",
                                              "VideoSpinButton_Selection", "CoinsSpinButton_Selection"},
                                  .passive = {"Hand_Selection", "SpinHand_Selection", "FlyCoin_Selection"}},
                                 &Selection::addedCoin);
});

} // namespace

bool Selection::declared() { return declared_; }
