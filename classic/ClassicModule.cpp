// The classic module "StudiolaN": its main class, intro card, pause and level-up screens (the story
// frame's), the widget clips, and the classes and clips of the classic levels the catalogue lists.
#include "classic/ClassicClip.hpp"
#include "classic/StudiolaN.hpp"
#include "classic/Tutorial_StudiolaN.hpp"
#include "classic/levels/Step1_StudiolaN.hpp"
#include "classic/levels/Step2_StudiolaN.hpp"
#include "classic/levels/Step3_StudiolaN.hpp"
#include "classic/levels/Step4_StudiolaN.hpp"
#include "classic/levels/StudiolaNLevels.hpp"
#include "levels/frame/PauseScreen.hpp"
#include "levels/frame/RewardScreen.hpp"
#include "runtime/Runtime.hpp"
#include "screens/widgets/WidgetSet.hpp"
#include "shell/LevelCatalogue.hpp"

#include <map>

namespace {

// Clips that take taps only as a whole, or none at all.
class FrameClip : public rt::MovieClip {
public:
    // Parts of the clip never take taps themselves; taps decides whether the clip as a whole does.
    // Without stops no script is added here, so the clip is free to play on past frame 1.
    FrameClip(std::string symbol, bool taps, bool stops) : rt::MovieClip(std::move(symbol)) {
        mouseChildren = false;
        mouseEnabled = taps;
        if (stops) addFrameScript(1, [this] { stop(); });
    }
};

// The soap: tappable as a whole on frame 1, no taps once picked up (frame 2).
class SoapClip : public rt::MovieClip {
public:
    // Taps follow the frame: each script sets mouseEnabled as well as stopping, so sending the
    // clip back to frame 1 makes it tappable again with no other reset.
    explicit SoapClip(std::string symbol) : rt::MovieClip(std::move(symbol)) {
        mouseChildren = false;
        addFrameScript(1, [this] {
            stop();
            mouseEnabled = true;
        });
        addFrameScript(2, [this] {
            stop();
            mouseEnabled = false;
        });
    }
};

// The classic level classes and their clips, by the scene names the catalogue gives them.
const std::map<std::string, rt::ModuleCatalog::Registrar> classicLevelClasses{
    {"Step1_StudiolaN", [](rt::ClassRegistry& r) { r.define<Step1_StudiolaN>("Step1_StudiolaN"); defineClassicLevel1Clips(r); }},
    {"Step2_StudiolaN", [](rt::ClassRegistry& r) { r.define<Step2_StudiolaN>("Step2_StudiolaN"); defineClassicLevel2Clips(r); }},
    {"Step3_StudiolaN", [](rt::ClassRegistry& r) { r.define<Step3_StudiolaN>("Step3_StudiolaN"); defineClassicLevel3Clips(r); }},
    {"Step4_StudiolaN", [](rt::ClassRegistry& r) { r.define<Step4_StudiolaN>("Step4_StudiolaN"); defineClassicLevel4Clips(r); }},
};

// The variable exists for its initializer, which hands the registrar to the catalog during static
// initialization. It must stay below classicLevelClasses: within one source file such variables
// are initialized in order, so the map is already built whenever the registrar looks into it.
[[maybe_unused]] const bool declared = rt::ModuleCatalog::declare("StudiolaN", [](rt::ClassRegistry& r) {
    // One set of statics serves the pause screen, the reward screen and its clips. The factories
    // capture the pointer and dereference it when they create an object, so they work on the
    // module's own statics and not on a copy taken at registration.
    StoryStatics* st = &StudiolaN::statics;
    r.define<StudiolaN>("StudiolaN");
    r.define("Tutorial_StudiolaN", [] { return rt::make<Tutorial_StudiolaN>("Tutorial_StudiolaN"); });
    r.define("PauseScreen_StudiolaN", [st] { return rt::make<PauseScreen>("PauseScreen_StudiolaN", *st); });
    RewardConfig reward;
    reward.backdropClass = "BlackPatch";
    // Replaying clears the module's level-up flag, which is static and so would otherwise outlast
    // the reward screen.
    reward.onReplay = [] { StudiolaN::isLevelUp = false; };
    // The factory keeps its own copy of reward, so fields must be set above this line; later
    // changes to the local would not reach the screen.
    r.define("LevelUp_StudiolaN", [st, reward] { return rt::make<RewardScreen>("LevelUp_StudiolaN", *st, reward); });
    r.define("coindrop_20", [] { return rt::make<StoryCoinClip>("coindrop_20", 19); });
    r.define("BabyfrontStandhappydiamondscopy_64",
             [st] { return rt::make<RewardCheerClip>("BabyfrontStandhappydiamondscopy_64", *st, true); });
    r.define("BabyfrontStandclapdiamondscopy_70",
             [st] { return rt::make<RewardCheerClip>("BabyfrontStandclapdiamondscopy_70", *st, false); });
    r.define("Babyfront_TROWINGDIMONDScopy2_71",
             [st] { return rt::make<RewardThrowClip>("Babyfront_TROWINGDIMONDScopy2_71", *st); });
    r.define("Diamond_copy_79", [] { return rt::make<RewardDiamondClip>("Diamond_copy_79"); });
    widgets::WidgetClassNames names;
    names.panel = "mc_setting2_97";
    names.coinAddLabel = "sdfsdf_28";
    names.logo = "PYLogo_Modern";
    names.buttons = {"Button_parents_102", "BtnStart_StudiolaN", "BtnGetFree_StudiolaN", "BtnPlay_StudiolaN",
                     "BtnHomeL_StudiolaN", "BtnHomePause_StudiolaN", "BtnReplay_StudiolaN", "Mc_pausebutton_1192"};
    names.passive = {"Hand_StudiolaN", "Hand2_StudiolaN", "Hand3_StudiolaN", "Hand4_StudiolaN", "BigHand_StudiolaN", "lock_copy_15", "Symbol17_124"};
    // Passes the address of the addedCoin field, not its present value, so the field has to stay
    // in place for as long as the widgets use it.
    widgets::defineWidgetClasses(r, names, &st->addedCoin);
    r.define("FULLBUTTON_nextcopy_12", [] { return rt::make<FrameClip>("FULLBUTTON_nextcopy_12", true, true); });
    r.define("soap_131", [] { return rt::make<SoapClip>("soap_131"); });
    // The catalogue decides what is registered: a level in the map that no row lists stays
    // undefined. A listed scene that is not in the map is logged and skipped, and the loop goes
    // on. For example, a row with Step1_StudiolaN and an unknown name defines level 1 and its
    // clips, then logs the other.
    for (const auto* row : catalogue::classicLevels()) {
        for (const auto& scene : row->scenes) {
            auto level = classicLevelClasses.find(scene);
            if (level == classicLevelClasses.end()) {
                rt::Runtime::log("classic module: no level class '" + scene + "'");
                continue;
            }
            // Defines the level class under the scene's own name together with its clips, so a new
            // level needs both a map entry and a catalogue scene with exactly the same spelling.
            level->second(r);
        }
    }
});

} // namespace
