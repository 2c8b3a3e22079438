// The title-screen module's classes, registered when the module is first loaded in a run.
#include "screens/welcome/Step_Welcome.hpp"
#include "screens/welcome/SubScreens_Welcome.hpp"
#include "screens/welcome/Welcome.hpp"

namespace {

const bool declared_ = rt::ModuleCatalog::declare("Welcome", [](rt::ClassRegistry& r) {
    Welcome::resetForRun();
    r.define<Welcome>("Welcome");
    r.define<Step_Welcome>("Step_Welcome");
    r.define<Instruction_Welcome>("Instruction_Welcome");
    r.define<CreditScreen_Welcome>("CreditScreen_Welcome");
    r.define<RateUs_Welcome>("RateUs_Welcome");
    r.define<GiftBox>("GiftBox");
    widgets::defineWidgetClasses(r,
                                 {.panel = "SettingPanel_Welcome",
                                  .buttons = {"Logo_Welcome"}},
                                 nullptr);
});

} // namespace

bool Welcome::declared() { return declared_; }
