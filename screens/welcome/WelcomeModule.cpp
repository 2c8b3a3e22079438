// The title-screen module's classes, registered when the module is first loaded in a run.
#include "screens/welcome/Step_Welcome.hpp"
#include "screens/welcome/SubScreens_Welcome.hpp"
#include "screens/welcome/Welcome.hpp"

namespace {

template <class T> void define(rt::ClassRegistry& r, const char* name) {
    r.define(name, [] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<T>()); });
}

const bool declared_ = rt::ModuleCatalog::declare("Welcome", [](rt::ClassRegistry& r) {
    Welcome::resetForRun();
    define<Welcome>(r, "Welcome");
    define<Step_Welcome>(r, "Step_Welcome");
    define<Instruction_Welcome>(r, "Instruction_Welcome");
    define<CreditScreen_Welcome>(r, "CreditScreen_Welcome");
    define<RateUs_Welcome>(r, "RateUs_Welcome");
    define<GiftBox>(r, "GiftBox");
    widgets::defineWidgetClasses(r,
                                 {.panel = "SettingPanel_Welcome",
                                  .buttons = {"Logo_Welcome"}},
                                 nullptr);
});

} // namespace

bool Welcome::declared() { return declared_; }
