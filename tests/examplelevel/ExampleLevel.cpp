// The example level (see ExampleLevel.hpp): Pemmy wishes for her ball, the child takes it to her,
// and her joy ends the level.
#include "examplelevel/ExampleLevel.hpp"

#include "levels/frame/StoryMain.hpp"
#include "levels/frame/StoryModules.hpp"
#include "levels/frame/StoryScene.hpp"
#include "shell/SoundController.hpp"
#include "support/FreshFolder.hpp"
#include "support/GameAssets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

// --- the level's code: what a real level keeps under levels/<its folder>/ -----------------------------

// The module's sounds, one row each in the order of their identifiers: constant, library class,
// gain, loops and the key its scene plays it by. Each class has its `sound` line in assets/Example/frame.lib.
#define EXAMPLE_SOUNDS(S)                                               \
    S(SOUND_WATCH,      "WatchSound_Example",   1,   false, "watch")    \
    S(SOUND_TENSED,     "TensedSound_Example",  1,   false, "tense")    \
    S(SOUND_SOB,        "SobSound_Example",     1,   true,  "sobbing")  \
    S(SOUND_DROP,       "DropSound_Example",    0.5, false, "drop")     \
    S(SOUND_CLICK,      "ClickSound_Example",   1,   false, "click")    \
    S(SOUND_LEVELUP,    "LevelUpSound_Example", 3,   false, "")         \
    S(SOUND_LAUGH,      "LaughSound_Example",   0.8, true,  "laugh")    \
    S(SOUND_CLAP,       "ClapSound_Example",    0.8, true,  "")         \
    S(SOUND_HURRAY,     "HurraySound_Example",  1,   false, "")         \
    S(SOUND_COINSADDED, "CoinsAdded_Example",   1,   false, "")
#define EXAMPLE_MUSICS(S) S(MUSIC_INGAME1, "IngameSound1_Example", music_gain::happy, true, "")

class SoundController_Example : public SoundController {
public:
    enum : int { EXAMPLE_MUSICS(PEMMY_SOUND_ID) };
    enum : int { EXAMPLE_SOUNDS(PEMMY_SOUND_ID) };
    SoundController_Example()
        : SoundController({.sounds = numberedSounds({EXAMPLE_SOUNDS(PEMMY_SOUND_ROW)}),
                           .musics = numberedSounds({EXAMPLE_MUSICS(PEMMY_SOUND_ROW)})}) {}
    static std::map<std::string, int> soundKeys() { return soundKeysOf({EXAMPLE_SOUNDS(PEMMY_SOUND_ROW)}); }
};

// The main class: one part, started again by Replay.
class Example : public StoryModule<Example, SoundController_Example> {
public:
    Example() : StoryModule(storyConfig("Example")) {}
    static StoryStatics initialStatics() {
        StoryStatics s;
        s.screenName = "Example";
        s.ids = frameSoundsOf<SoundController_Example>();
        return s;
    }
    void startFirstPart() override { startLevel(); }
    void replayLevel() override { startLevel(); }

private:
    void startLevel() {
        statics.GameState = "game";
        clearGraphics();
        playTransition(0);
    }
};

// The one scene: the frame runs taps, carrying, the bubble, the hand and the level end; the scene
// gives its clips, Pemmy's moods, her wish, the drop that grants it and where the hand points.
class Example_Spinnet2 : public StoryScene {
public:
    using SC = SoundController_Example;

    Example_Spinnet2() : StoryScene("Example_Spinnet2", Example::statics, levelConfig()) {}

    static SceneConfig levelConfig() {
        SceneConfig c;
        c.frameSteps = {FrameStep::Ladders,       FrameStep::LoopStops,    FrameStep::LevelEnd,
                        FrameStep::CarriedSounds, FrameStep::BubbleDelays, FrameStep::FirstDemand};
        c.hintClass = "Hint_Example";
        c.end.levelEndFrames = 40;
        c.end.levelEndStops = {SC::SOUND_LAUGH};
        c.soundKeys = SC::soundKeys();
        c.soundKeys.insert({"cry", -1}); // Pemmy's crying face has no sound of its own
        return c;
    }

    void prepareClips() override {
        prepareAll({{"pemmynormal", "PemmyNormal_Example"},
                    {"pemmywatch", "PemmyWatch_Example"},
                    {"pemmytense", "PemmyTense_Example"},
                    {"pemmysobbing", "PemmySobbing_Example"},
                    {"pemmyhappy", "PemmyHappy_Example"}},
                   {{"dragball", "DragBall_Example"}});
    }
    void setUpScene() override {
        setHolder("pemmy", "pemmy1");
        addNew("pemmy", "pemmynormal");
        moods().addFamily("pemmy", {"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing"});
        moods().addLadder("pemmy", MoodKind::Pemmy, waits().frames("H"), MOOD_FRAMES,
                          [this] { return demands().isOpen(Bubble::Pemmy); });
    }
    void firstDemand() override {
        demands().show(Bubble::Pemmy, "h_ball");
        demands().place(300, 250);
    }
    // DGball is picked up by the frame's rule ("DG" + name, carried as "drag" + name).
    bool dropTests() override {
        if (carrying().imageName() != "dragball" || !demands().atEnd(Bubble::Pemmy, "h_ball") ||
            !carrying().proxyOverlaps(*part("pemmy1")))
            return false;
        demands().close(Bubble::Pemmy);
        removeDragObject();
        addNew("pemmy", "pemmyhappy");
        playEffects("laugh");
        return true;
    }
    int handFrame() override {
        if (carrying().proxy()) return 3;
        if (demands().atEnd(Bubble::Pemmy, "h_ball")) return 2;
        return 0;
    }
    bool finalClipShown() override { return character("pemmy").label == "pemmyhappy"; }

private:
    // Frames Pemmy holds a mood before the next step.
    static constexpr int MOOD_FRAMES = 60;
};

namespace {

[[maybe_unused]] const bool registered = addStoryModule<Example>("Example");
[[maybe_unused]] const bool classesAdded = addStoryClasses("Example", [](rt::ClassRegistry& registry) {
    registry.define<Example_Spinnet2>("Example_Spinnet2");
});

// --- what makes it a test build's level: the row, the copy of the assets, the whole run's mode ----------

namespace fs = std::filesystem;

const fs::path here = fs::path(PEMMY_TEST_DIR) / "examplelevel";
fs::path madeAssets;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The index of the line that starts the symbol, and the index after its last line.
std::pair<std::size_t, std::size_t> symbolLines(const std::vector<std::string>& text, const std::string& symbol) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto w = words(text[i]);
        if (w.size() < 2 || w[0] != "symbol" || w[1] != symbol) continue;
        std::size_t end = i + 1;
        while (end < text.size() && text[end].starts_with("  ")) ++end;
        return {i, end};
    }
    throw std::runtime_error("the map's library has no symbol " + symbol);
}

} // namespace

namespace example_level {

std::string mapWithTile(const std::string& library, const LevelRow& r) {
    // The map's places after its three-by-three grid: a tenth level's under the gift box, then the
    // bottom edge, where a tile is drawn smaller.
    struct Place {
        const char* at;
        const char* scale;
        const char* hand;
    };
    const Place places[] = {{"at=650,360", "", "at=720,405"}, {"at=250,405", " scale=0.75", "at=302,438"}};
    auto text = lines(library);
    auto [map, mapEnd] = symbolLines(text, "Step_Selection");
    std::size_t lastTile = map;
    const Place* place = std::begin(places);
    for (std::size_t i = map + 1; i < mapEnd; ++i) {
        auto w = words(text[i]);
        if (w.size() < 3 || w[0] != "child" || w[1] == r.screen) continue;
        if (catalogue::byScreen(w[1])) lastTile = i;
        for (const Place& p : places)
            if (std::find(w.begin(), w.end(), p.at) != w.end() && place <= &p) place = &p + 1;
    }
    if (place == std::end(places)) throw std::runtime_error("the map has no free place for the example's tile");
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(lastTile + 1),
                "  child " + r.screen + " " + r.screen + "Button_Selection " + place->at + place->scale);
    const std::string label = "click_level" + std::to_string(r.level);
    auto [hand, handEnd] = symbolLines(text, "Hand_Selection");
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(handEnd),
                std::string("  child - Hand_Kit ") + place->hand + " frames=" + label);
    auto at = text[hand].find("labels=");
    if (at == std::string::npos) throw std::runtime_error("the map's hand has no labels");
    text[hand].insert(text[hand].find(' ', at), "," + std::to_string(r.level + 1) + ":" + label);
    std::string out;
    for (const auto& l : text) out += l + "\n";
    return out;
}

} // namespace example_level

namespace {

// The game's assets, the example's module folder and the map with its tile, in a folder of the run.
fs::path makeAssets(const LevelRow& r) {
    const fs::path game = testing_support::shippedAssetsDir();
    const fs::path dir = testing_support::freshFolder("example-level");
    for (const auto& entry : fs::directory_iterator(game))
        if (entry.path().filename() != "Selection") fs::create_directory_symlink(fs::absolute(entry.path()), dir / entry.path().filename());
    // Copied, not linked: their pictures are found from where the library lies (../kit).
    fs::copy(here / "assets" / "Example", dir / r.module, fs::copy_options::recursive);
    fs::create_directories(dir / "Selection");
    fs::copy(here / "assets" / "Selection" / "example-tile.lib", dir / "Selection" / "example-tile.lib");
    std::ifstream in(game / "Selection" / "Selection.lib");
    std::string library((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(dir / "Selection" / "Selection.lib") << example_level::mapWithTile(library, r);
    return dir;
}

// The whole run with the example level, when the environment asks for it.
class WholeRun : public ::testing::Environment {
public:
    void SetUp() override {
        const char* on = std::getenv("PEMMY_EXAMPLE_LEVEL");
        if (on && std::string(on) == "1") example_level::add();
    }
    void TearDown() override {
        if (example_level::added()) example_level::remove();
    }
};

[[maybe_unused]] const auto* wholeRun = ::testing::AddGlobalTestEnvironment(new WholeRun);

} // namespace

namespace example_level {

LevelRow row() {
    int level = 0, slot = 0;
    for (const auto& l : catalogue::levels())
        if (!isExample(l)) level = std::max(level, l.level), slot = std::max(slot, l.paidSlot);
    return {.level = level + 1, .screen = "Example", .module = "Example", .paidSlot = slot + 1, .price = 70,
            .levelupReward = 25,
            .startCard = "Tutorial_Example", .pauseScreen = "PauseScreen_Example", .rewardScreen = "LevelUp_Example",
            .scenes = {"Example_Spinnet2"},
            .frame = {.logo = "PYLogo_Example", .rewardHasTaskUp = false}};
}

bool added() { return catalogue::byModule("Example") != nullptr; }

bool isExample(const LevelRow& row) { return row.module == "Example"; }

void add() {
    if (added()) return;
    LevelRow r = row();
    catalogue::add(r);
    declareStoryModule(r.module); // once a run: a second time finds it declared
    madeAssets = makeAssets(r);
    testing_support::gameAssetsDir() = madeAssets.string();
}

void remove() {
    if (const LevelRow* r = catalogue::byModule("Example")) catalogue::remove(r->level);
    testing_support::gameAssetsDir() = testing_support::shippedAssetsDir();
    std::error_code ec;
    if (!madeAssets.empty()) fs::remove_all(madeAssets, ec);
    madeAssets.clear();
}

} // namespace example_level
