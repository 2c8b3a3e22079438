// What the two level-5 scenes share on top of the frame's StoryScene: the module's statics, the
// prepared clips made from one table, and the small stage moves their scripts are written in.
#pragma once
#include "levels/frame/StoryScene.hpp"

#include <initializer_list>
#include <memory>
#include <string>

class Step1Scene : public StoryScene {
public:
    Step1Scene(std::string symbolName, SceneConfig config);

    // Stage moves beside the frame's, each skipped when the object is missing (reported in strict runs).
    void frameOf(const std::string& name, int frame);
    void labelOf(const std::string& name, const std::string& label);
    void show(std::initializer_list<const char*> names, bool visible);
    void taps(const std::string& name, bool self, bool children);
    void handTo(int frame) { frameOf("hand", frame); }
    // Puts the bubble plain or mirrored (x scale negated).
    void turn(Bubble which, bool mirrored);

protected:
    // Pemmy's bubble opened: her ladder's gate (the kitchen adds that it stands open).
    // The holders take taps as a whole: a tap on a character names her holder.
    void wholeHolders(std::initializer_list<const char*> holders);
};
