// A character clip of one scene class whose frames carry scripts given as a table entry: one class
// serves every clip of a level, each clip class being a library symbol plus a binder. Calls reach
// the scene only while the clip sits in one of its holders; sound stops go to the module's
// controller (Main::soundController) wherever the clip is.
#pragma once
#include "levels/frame/SceneClip.hpp"

#include "runtime/ClassRegistry.hpp"

#include <cstddef>
#include <functional>
#include <string>

template <class Scene, class Main>
class ScriptedClip : public ActionClip {
public:
    using Binder = void (*)(ScriptedClip&);
    using Call = std::function<void(Scene&)>;

    ScriptedClip(std::string symbolName, Binder bind) : ActionClip(std::move(symbolName)) { bind(*this); }

    // The scene, when this clip sits in one of its holders (its parent's parent), else null.
    Scene* scene() const { return ActionClip::scene<Scene>(); }

    // At the frame: calls fn with the scene.
    void on(int frame, Call fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            if (auto* s = scene()) fn(*s);
        });
    }
    // At the frame: plays the sound of the key.
    void cue(int frame, const std::string& key) {
        on(frame, [key](Scene& s) { s.playEffects(key); });
    }
    // At the frame: stops the effect, in a holder or not.
    void silence(int frame, int soundId) {
        atFrame(frame, [soundId] {
            if (auto& controller = Main::soundController) controller->stopSound(soundId);
        });
    }
    // At the frame: stops, then the end calls.
    void endAt(int frame, Call fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            stop();
            if (auto* s = scene()) fn(*s);
        });
    }
    // A reporting loop: at the frame calls fn, then plays again from frame 2 (the scene counts the
    // passes and ends the loop by showing another clip).
    void reportAt(int frame, Call fn) {
        atFrame(frame, [this, fn = std::move(fn)] {
            gotoAndPlay(2);
            if (auto* s = scene()) fn(*s);
        });
    }
    // A clip without a rest: frame 1 plays on.
    void noRest() {
        atFrame(1, [this] { play(); });
    }
};

// Defines every class of a table of {class name, binder} entries as a ScriptedClip.
template <class Clip, class Entry, std::size_t N>
void defineScriptedClips(rt::ClassRegistry& registry, const Entry (&table)[N]) {
    for (const auto& entry : table) {
        std::string name = entry.className;
        auto bind = entry.bind;
        registry.define(name, [name, bind] { return std::static_pointer_cast<rt::DisplayObject>(rt::make<Clip>(name, bind)); });
    }
}
