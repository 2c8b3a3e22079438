#include "levels/level5/Step1Scene.hpp"

#include "levels/level5/Step1.hpp"

#include <cmath>

Step1Scene::Step1Scene(std::string symbolName, SceneConfig config)
    : StoryScene(std::move(symbolName), Step1::statics, std::move(config)) {
    // Pemmy's wish is open from her bubble's opening to its being taken up (the other bubble's
    // wait is Mom's count, restarted by the bubble itself).
    demands().setWaiter([](Bubble which, bool) -> std::string { return which == Bubble::Pemmy ? "H" : ""; });
}


void Step1Scene::frameOf(const std::string& name, int frame) {
    if (auto c = part(name)) c->gotoAndStop(frame);
}

void Step1Scene::labelOf(const std::string& name, const std::string& label) {
    if (auto c = part(name)) c->gotoAndStop(label);
}

void Step1Scene::show(std::initializer_list<const char*> names, bool visible) {
    for (const char* n : names)
        if (auto o = getByPath(n)) o->visible = visible;
}

void Step1Scene::taps(const std::string& name, bool self, bool children) {
    if (auto o = part(name)) {
        o->mouseEnabled = self;
        o->mouseChildren = children;
    }
}

void Step1Scene::turn(Bubble which, bool mirrored) {
    if (auto b = demands().clip(which)) b->scaleX = mirrored ? -std::abs(b->scaleX) : std::abs(b->scaleX);
}

void Step1Scene::wholeHolders(std::initializer_list<const char*> holders) {
    for (const char* n : holders) taps(n, true, false);
}
