#include "levels/frame/StoryModules.hpp"

#include "levels/frame/PauseScreen.hpp"
#include "levels/frame/RewardScreen.hpp"
#include "levels/frame/StartCard.hpp"
#include "levels/frame/StoryStatics.hpp"
#include "runtime/Runtime.hpp"
#include "screens/widgets/WidgetSet.hpp"
#include "shell/LevelCatalogue.hpp"

#include <map>
#include <vector>

namespace {

std::map<std::string, std::vector<rt::ModuleCatalog::Registrar>>& levelClasses() {
    static std::map<std::string, std::vector<rt::ModuleCatalog::Registrar>> added;
    return added;
}

std::map<std::string, StoryModuleCode>& moduleCode() {
    static std::map<std::string, StoryModuleCode> added;
    return added;
}

// A frame class name of the row, or the rule's.
std::string nameOr(const std::string& given, const std::string& rule) { return given.empty() ? rule : given; }

// The row's classes that the frame defines and its shared library names alike.
std::string panelOf(const LevelRow& row) { return nameOr(row.frame.panel, "SettingPanel_" + row.module); }
std::string coinAddOf(const LevelRow& row) { return nameOr(row.frame.coinAdd, "CoinAdd_" + row.module); }
std::string coinAddTextOf(const LevelRow& row) { return nameOr(row.frame.coinAddLabel, "CoinAddText_" + row.module); }

void defineFrame(rt::ClassRegistry& r, const LevelRow& row, const StoryModuleCode& code) {
    StoryStatics* st = code.statics;
    const std::string& m = row.module;
    const FrameClassNames& f = row.frame;
    code.defineMain(r);
    RewardConfig reward;
    reward.backdropClass = nameOr(f.rewardBackdrop, "BlackPatch_" + m);
    reward.hasTaskUp = f.rewardHasTaskUp;
    reward.clearsTaskUp = f.rewardClearsTaskUp;
    reward.onReplay = code.onReplay;
    r.define(row.startCard, [st, n = row.startCard] { return rt::make<StartCard>(n, *st); });
    r.define(row.pauseScreen, [st, n = row.pauseScreen] { return rt::make<PauseScreen>(n, *st); });
    r.define(row.rewardScreen, [st, n = row.rewardScreen, reward] { return rt::make<RewardScreen>(n, *st, reward); });
    std::string coinAdd = coinAddOf(row);
    r.define(coinAdd, [n = coinAdd, rest = f.coinRestAfterReward] { return rt::make<StoryCoinClip>(n, rest); });
    r.define("LevelPemmyLaugh_" + m, [st, m] { return rt::make<RewardCheerClip>("LevelPemmyLaugh_" + m, *st, true); });
    r.define("LevelPemmyClap_" + m, [st, m] { return rt::make<RewardCheerClip>("LevelPemmyClap_" + m, *st, false); });
    r.define("LevelPemmyThrow_" + m, [st, m] { return rt::make<RewardThrowClip>("LevelPemmyThrow_" + m, *st); });
    r.define("LevelDiamond_" + m, [m] { return rt::make<RewardDiamondClip>("LevelDiamond_" + m); });
    if (f.rewardPanelHides)
        r.define("LevelUpPanel_" + m, [m] { return rt::make<RewardPanelClip>("LevelUpPanel_" + m); });
    widgets::WidgetClassNames names;
    names.panel = panelOf(row);
    names.coinAddLabel = coinAddTextOf(row);
    names.logo = f.logo;
    for (const char* b : {"BtnStart_", "BtnGetFree_", "BtnHome_", "BtnPlay_", "BtnNext_", "BtnReplay_",
                          "BtnNextTaskUp_", "BtnHomeL_"})
        names.buttons.push_back(b + m);
    widgets::defineWidgetClasses(r, names, &st->addedCoin);
    for (const auto& add : levelClasses()[m]) add(r);
}

// The values the shared frame library takes for a story level, from its row.
rt::AssetLibrary::Values frameValues(const LevelRow& row) {
    const std::string& m = row.module;
    const FrameClassNames& f = row.frame;
    return {{"module", m},
            {"logo", f.logo},
            {"panel", panelOf(row)},
            {"coinAdd", coinAddOf(row)},
            {"coinAddText", coinAddTextOf(row)},
            {"doneButton", f.doneButton},
            {"pauseBackdrop", f.pauseDarkens ? "BlackPatch" : ""},
            {"rewardButtons", f.rewardButtonsWait ? "hidden" : ""},
            {"rewardShoe", f.rewardShoe}};
}

const bool declared = [] {
    bool ok = true;
    // Read when a module's library is, so that a level added later shares the frame too.
    rt::ModuleCatalog::shareLibraries([](const std::string& module) {
        std::vector<rt::ModuleCatalog::SharedLibrary> shared;
        if (const LevelRow* row = catalogue::byModule(module); row && row->story())
            shared.push_back({"frame/frame.lib", frameValues(*row)});
        return shared;
    });
    for (const auto& row : catalogue::levels())
        if (row.story()) ok &= declareStoryModule(row.module);
    return ok;
}();

} // namespace

bool declareStoryModule(const std::string& module) {
    return rt::ModuleCatalog::declare(module, [module](rt::ClassRegistry& r) {
        const LevelRow* row = catalogue::byModule(module);
        auto code = moduleCode().find(module);
        if (!row || code == moduleCode().end() || !code->second.statics) {
            rt::Runtime::log("story modules: no main class was given for '" + module + "'");
            return;
        }
        defineFrame(r, *row, code->second);
    });
}

bool addStoryModule(const std::string& module, StoryModuleCode code) {
    moduleCode()[module] = std::move(code);
    return true;
}

const StoryModuleCode* storyModuleCode(const std::string& module) {
    auto it = moduleCode().find(module);
    return it == moduleCode().end() ? nullptr : &it->second;
}

bool addStoryClasses(const std::string& module, rt::ModuleCatalog::Registrar registrar) {
    levelClasses()[module].push_back(std::move(registrar));
    return true;
}

bool storyModulesDeclared() { return declared; }
