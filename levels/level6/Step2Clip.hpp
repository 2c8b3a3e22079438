// The animation clips of level 6 whose frames carry scripts. One class serves them all: each clip
// class is a library symbol plus a table entry that binds its frame scripts (Step2Clips.cpp).
#pragma once
#include "levels/frame/SceneClip.hpp"
#include "levels/level6/Step2_Spinnet2.hpp"

#include "runtime/ClassRegistry.hpp"

#include <functional>
#include <string>

class Step2Clip : public ActionClip {
public:
    using Scene = Step2_Spinnet2;
    using Binder = void (*)(Step2Clip&);
    using Call = std::function<void(Scene&)>;

    Step2Clip(std::string symbolName, Binder bind);

    // The scene, when this clip sits in one of its holders (its parent's parent), else null.
    Scene* scene() const { return ActionClip::scene<Scene>(); }

    // At the frame: calls fn with the scene (skipped outside a holder of the scene).
    void on(int frame, Call fn);
    // At the frame: plays the sound of the key.
    void cue(int frame, const std::string& key);
    // At the frame: stops the effect, in a holder or not.
    void silence(int frame, int soundId);
    // At the frame: stops, then the end calls.
    void endAt(int frame, Call fn);
    // At the frame: stops and counts a pass in the scene's counter; below `passes` plays again from
    // frame 2, at `passes` the counter goes back to 0 and the end calls follow.
    void countAt(int frame, int passes, int Scene::*counter, Call fn);
    // At the frame, without a stop: counts a pass; below `passes` jumps back to `again` and plays, at
    // `passes` the counter goes back to 0 and `fn` follows.
    void passAt(int frame, int passes, int Scene::*counter, int again, Call fn);
};

// Defines every level-6 clip class that carries scripts (Pemmy's, Granny's and Grandpa's, the
// cat's, the butterfly's and the small clips of the level's art).
void defineStep2Clips(rt::ClassRegistry& registry);
