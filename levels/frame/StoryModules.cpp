#include "levels/frame/StoryModules.hpp"

#include "levels/frame/PauseScreen.hpp"
#include "levels/frame/RewardScreen.hpp"
#include "levels/frame/StartCard.hpp"
#include "levels/frame/Step1.hpp"
#include "levels/frame/Step2.hpp"
#include "levels/frame/Step3.hpp"
#include "levels/frame/Step4.hpp"
#include "levels/frame/Step5.hpp"
#include "screens/widgets/WidgetSet.hpp"

#include <map>
#include <vector>

namespace {

std::map<std::string, std::vector<rt::ModuleCatalog::Registrar>>& levelClasses() {
    static std::map<std::string, std::vector<rt::ModuleCatalog::Registrar>> added;
    return added;
}

// What differs between the five modules' frame classes.
struct FrameClasses {
    std::string module;           // "Step1"
    StoryStatics* statics;
    std::string logo;             // PYLogo_Step5 ..
    std::string panel, coinAdd, coinAddLabel;
    RewardConfig reward;
    int coinRestAfterReward = 19; // level 7: 1
    bool rewardPanelHides = false;// level 5
};

template <class Main> void defineFrame(rt::ClassRegistry& r, const FrameClasses& f) {
    StoryStatics* st = f.statics;
    const std::string& m = f.module;
    r.define<Main>(m);
    r.define("Tutorial_" + m, [st, m] { return rt::make<StartCard>("Tutorial_" + m, *st); });
    r.define("PauseScreen_" + m, [st, m] { return rt::make<PauseScreen>("PauseScreen_" + m, *st); });
    r.define("LevelUp_" + m, [st, m, cfg = f.reward] { return rt::make<RewardScreen>("LevelUp_" + m, *st, cfg); });
    r.define(f.coinAdd, [n = f.coinAdd, rest = f.coinRestAfterReward] { return rt::make<StoryCoinClip>(n, rest); });
    r.define("LevelPemmyLaugh_" + m, [st, m] { return rt::make<RewardCheerClip>("LevelPemmyLaugh_" + m, *st, true); });
    r.define("LevelPemmyClap_" + m, [st, m] { return rt::make<RewardCheerClip>("LevelPemmyClap_" + m, *st, false); });
    r.define("LevelPemmyThrow_" + m, [st, m] { return rt::make<RewardThrowClip>("LevelPemmyThrow_" + m, *st); });
    r.define("LevelDiamond_" + m, [m] { return rt::make<RewardDiamondClip>("LevelDiamond_" + m); });
    if (f.rewardPanelHides)
        r.define("LevelUpPanel_" + m, [m] { return rt::make<RewardPanelClip>("LevelUpPanel_" + m); });
    widgets::WidgetClassNames names;
    names.panel = f.panel;
    names.coinAddLabel = f.coinAddLabel;
    names.logo = f.logo;
    for (const char* b : {"BtnStart_", "BtnGetFree_", "BtnHome_", "BtnPlay_", "BtnNext_", "BtnReplay_",
                          "BtnNextTaskUp_", "BtnHomeL_"})
        names.buttons.push_back(b + m);
    widgets::defineWidgetClasses(r, names, &st->addedCoin);
    for (const auto& add : levelClasses()[m]) add(r);
}

FrameClasses classesOf(const std::string& module, StoryStatics& statics, const std::string& logo) {
    FrameClasses f;
    f.module = module;
    f.statics = &statics;
    f.logo = logo;
    f.panel = "SettingPanel_" + module;
    f.coinAdd = "CoinAdd_" + module;
    f.coinAddLabel = "CoinAddText_" + module;
    f.reward.backdropClass = "BlackPatch_" + module;
    return f;
}

const bool declared = [] {
    bool ok = true;
    ok &= rt::ModuleCatalog::declare("Step1", [](rt::ClassRegistry& r) {
        auto f = classesOf("Step1", Step1::statics, "PYLogo_Step5");
        f.panel = "mc_setting2_141";
        f.coinAdd = "coindrop_133";
        f.coinAddLabel = "sdfsdf_136";
        f.reward.backdropClass = "BlackPatch";
        f.reward.onReplay = [] { Step1::currentLevel = 1; };
        f.rewardPanelHides = true;
        defineFrame<Step1>(r, f);
    });
    ok &= rt::ModuleCatalog::declare("Step2", [](rt::ClassRegistry& r) {
        auto f = classesOf("Step2", Step2::statics, "PYLogo_Step6");
        f.reward.hasTaskUp = false;
        defineFrame<Step2>(r, f);
    });
    ok &= rt::ModuleCatalog::declare("Step3", [](rt::ClassRegistry& r) {
        auto f = classesOf("Step3", Step3::statics, "PYLogo_Step7");
        f.reward.clearsTaskUp = false;
        f.coinRestAfterReward = 1;
        defineFrame<Step3>(r, f);
    });
    ok &= rt::ModuleCatalog::declare("Step4", [](rt::ClassRegistry& r) {
        defineFrame<Step4>(r, classesOf("Step4", Step4::statics, "PYLogo_Step8"));
    });
    ok &= rt::ModuleCatalog::declare("Step5", [](rt::ClassRegistry& r) {
        defineFrame<Step5>(r, classesOf("Step5", Step5::statics, "PYLogo_Step9"));
    });
    return ok;
}();

} // namespace

bool addStoryClasses(const std::string& module, rt::ModuleCatalog::Registrar registrar) {
    levelClasses()[module].push_back(std::move(registrar));
    return true;
}

bool storyModulesDeclared() { return declared; }
