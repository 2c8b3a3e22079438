// A small story scene and its library, written on the StoryScene machinery: Pemmy asks for a ball
// (a "DG" thing that flies back when missed), Mom may ask for the jug in the fridge, and Pemmy's
// happy clip ends the level.
#pragma once
#include "levels/level6/SoundController_Step2.hpp"
#include "levels/frame/StoryScene.hpp"
#include "runtime/AssetLibrary.hpp"
#include "runtime/Runtime.hpp"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace frame_test {

// The stage of the fixture, in the text form of an asset library. The child names are the ones the
// scene below asks for, so a rename has to be made in both: DGjug lies inside the fridge and is
// reached as "fridge.DGjug". Dobject and Dbaby wait at x=-700, left of the 800 wide stage.
inline const char* fixtureLibrary() {
    return R"(
library fixture
symbol FixtureScene frames=2 stops=1,2 size=800x480 fill=#eeeeee caption=""
  child pemmy1 FixtureHolder at=100,150
  child mom1 FixtureHolder at=500,150
  child DGball FixtureThing at=300,400
  child DGspoon FixtureThing at=380,400
  child fridge FixtureFridge at=600,300
  child dropmom FixtureZone at=500,60
  child hand FixtureHand
  child Dobject FixtureProxy at=-700,0
  child Dbaby FixtureProxy at=-700,0
  child btnSetting FixturePanel at=720,0
  child Coins FixtureCoins at=10,8
symbol FixtureCoins size=120x40 fill=#ffd34d
  text txtCoin 40 6 80 28 text="0"
  child coinAdd1 FixtureCoinAdd at=0,42
symbol FixtureCoinAdd frames=18 stops=1
symbol FixtureHolder size=80x120 fill=#ccccff
symbol FixtureThing frames=2 stops=1,2 size=40x40 fill=#ffcc00
symbol FixtureFridge size=100x160 fill=#ddffff
  child DGjug FixtureThing at=30,30
symbol FixtureZone labels=1:shown,2:blank stops=1,2 size=60x60 fill=#ffdddd
symbol FixtureHand frames=8 stops=1,2,3,4,5,6,7,8
symbol FixtureProxy size=4x4 center fill=#000000
symbol FixturePanel frames=2 stops=1,2 size=60x60 fill=#9db4ff
  child inbtns FixtureSwitches frames=2
symbol FixtureSwitches frames=2 stops=2
  child musicBnEffects FixtureSwitch
  child soundBnEffects FixtureSwitch
symbol FixtureSwitch frames=2 stops=1,2
symbol DragBall size=40x40 center fill=#ff8800
symbol DragSpoon size=40x40 center fill=#888888
symbol DragJug size=40x40 center fill=#8888ff
symbol FixtureHint frames=4 labels=4:end stops=1,4 size=120x60 fill=#ffffff
  child hint FixtureDemands
symbol FixtureDemands labels=h_ball,h_jug,h_hug stop
symbol FixtureClip frames=10 size=60x100 center fill=#ffd166
)";
}

// Posture clips of the fixture: every label uses one picture.
inline const std::vector<std::string>& fixtureClips() {
    // Built on the first call and kept, so the reference stays valid. A label that the scene shows
    // has to be listed here, because prepareClips prepares only these.
    static const std::vector<std::string> labels{"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing",
                                                 "pemmyhappy", "momnormal", "momtense"};
    return labels;
}

// The module's sounds, for a controller the fixture can play through.
inline void addModuleLibrary(rt::Runtime& run, const std::string& module) {
    // A library that cannot be loaded is left out, and the run goes on with the ones it has.
    std::string error;
    auto lib = rt::AssetLibrary::loadFile(PEMMY_TEST_DIR "/../assets/" + module + "/frame.lib", error);
    if (lib) run.libraries().add(lib);
}

// One short level: firstDemand asks for the ball, dropTests takes it and shows the happy clip, and
// finalClipShown then tells the base class that the level may end. The public counters and lists
// record which hooks ran, for the tests to read.
class FixtureScene : public StoryScene {
public:
    using Ids = SoundController_Step2;

    // Static because its result is an argument to the base class's constructor, when this object
    // has no members yet.
    static SceneConfig makeConfig(int threshold) {
        SceneConfig c;
        c.frameSteps = {FrameStep::Ladders,      FrameStep::LoopStops,   FrameStep::LevelEnd,
                        FrameStep::CarriedSounds, FrameStep::BubbleDelays, FrameStep::FirstDemand};
        c.hintClass = "FixtureHint";
        c.otherHintClass = "FixtureHint";
        c.end.levelEndFrames = 5;
        c.objectArray = {"dropmom"};
        // "cry" is a known key with no sound behind it: rows of a sound table count from 0, so -1
        // names none.
        c.soundKeys = {{"watch", Ids::SOUND_WATCH}, {"tense", Ids::SOUND_TENSED}, {"sobbing", Ids::SOUND_SOB},
                       {"drop", Ids::SOUND_DROP}, {"cry", -1}};
        (void)threshold;
        return c;
    }

    // The base is built before threshold_, so makeConfig gets the parameter and not the member.
    // The member serves the two mood ladders in setUpScene.
    FixtureScene(StoryStatics& statics, int threshold = 60)
        : StoryScene("FixtureScene", statics, makeConfig(threshold)), threshold_(threshold) {}

    // Each posture label shares one picture, while each drag image has its own. The drag names are
    // what dropTests and keepsOnFinger compare with imageName().
    void prepareClips() override {
        for (const auto& l : fixtureClips()) prepare(l, "FixtureClip");
        prepareDragImage("dragball", "DragBall");
        prepareDragImage("dragspoon", "DragSpoon");
        prepareDragImage("dragjug", "DragJug");
    }
    void setUpScene() override {
        setHolder("pemmy", "pemmy1");
        setHolder("mom", "mom1");
        addNew("pemmy", "pemmynormal");
        addNew("mom", "momnormal");
        // The place in the list gives the mood: normal, watch, tense, sobbing. An empty name keeps
        // the place of a mood that has no clip, so Mom has only the first and the third.
        moods().addFamily("pemmy", {"pemmynormal", "pemmywatch", "pemmytense", "pemmysobbing"});
        moods().addFamily("mom", {"momnormal", "", "momtense", ""});
        // The last argument is asked later, whenever the ladder needs to know whether the bubble
        // is open. It holds this, so a ladder must not outlive the scene.
        moods().addLadder("pemmy", MoodKind::Pemmy, waits().frames("H"), threshold_, [this] { return demands().isOpen(Bubble::Pemmy); });
        moods().addLadder("mom", MoodKind::GrownUp, waits().frames("other"), threshold_, [this] { return demands().isOpen(Bubble::Other); });
        currentChar = "mom";
    }
    void firstDemand() override {
        ++firstDemands;
        demands().show(Bubble::Pemmy, "h_ball");
        demands().place(150, 60);
    }
    void clickActivity(const std::string& name) override { taps.push_back(name); }
    bool dropTests() override {
        // The proxy is tested first, since nothing may be in hand. The ball counts only while the
        // bubble stands at its end with h_ball and the proxy touches Pemmy's holder.
        if (carrying().proxy() && carrying().proxy()->name() == "Dobject" && carrying().imageName() == "dragball" &&
            demands().atEnd(Bubble::Pemmy, "h_ball") && carrying().proxyOverlaps(*part("pemmy1"))) {
            demands().close(Bubble::Pemmy);
            removeDragObject();
            addNew("pemmy", "pemmyhappy");
            return true;
        }
        return false;
    }
    // Only the spoon stays in hand.
    bool keepsOnFinger() override { return carrying().imageName() == "dragspoon"; }
    // Carrying is asked first, because the ball's demand is still open while the ball is on its
    // way and both answers would fit. The hand's frames count from 1, so 0 is none of them.
    int handFrame() override {
        if (carrying().proxy()) return 3;
        if (demands().atEnd(Bubble::Pemmy, "h_ball")) return 2;
        return 0;
    }
    // Taking the jug matters only while Mom asks for it. The picture dragjug is then carried, and
    // the jug in the fridge stays there on its second frame.
    void afterPickUpStep(const std::string& name) override {
        if (name != "DGjug" || !demands().atEnd(Bubble::Other, "h_jug")) return;
        auto jug = part("fridge.DGjug");
        carryOutside("dragjug", jug, 8, true);
        jug->gotoAndStop(2);
    }
    // finalShown lets a test end the level without playing the ball to Pemmy.
    bool finalClipShown() override { return finalShown || character("pemmy").label == "pemmyhappy"; }
    // The character's mood sounds, as a level's config gives them, with a key to play them by.
    void giveMoodSounds(const std::string& who, MoodSounds sounds, const std::string& key, int id) {
        // Changes the config of this scene alone; an entry already there for the character or the
        // key is replaced.
        config.moodSounds[who] = std::move(sounds);
        config.soundKeys[key] = id;
    }
    // Entries read like "pemmy:pemmyhappy", in the order the clips were shown.
    void afterAddNew(const std::string& who, const std::string& label) override { shown.push_back(who + ":" + label); }

    int firstDemands = 0;
    bool finalShown = false;
    std::vector<std::string> taps;
    std::vector<std::string> shown;

private:
    int threshold_;
};

} // namespace frame_test
