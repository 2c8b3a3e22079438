// Registration of the story modules: the frame declares each story module of the level catalogue and
// defines its start card, pause screen, reward screen and widget clips from the catalogue's row; the
// level's own folder gives its main class (addStoryModule) and its other classes (scenes, character
// clips, addStoryClasses), from static initialisers.
#pragma once
#include "runtime/ClassRegistry.hpp"

#include <functional>
#include <string>

struct StoryStatics;

// What a story module's folder gives the frame.
struct StoryModuleCode {
    StoryStatics* statics = nullptr;
    rt::ModuleCatalog::Registrar defineMain; // defines the main class under the module's name
    std::function<void()> onReplay;          // the reward screen's Replay, beyond the frame's
    std::function<StoryStatics()> initialStatics; // the statics as at the start of a run
};

// The main class of the story module of that name; true once recorded.
bool addStoryModule(const std::string& module, StoryModuleCode code);

template <class Main> bool addStoryModule(const std::string& module, std::function<void()> onReplay = {}) {
    return addStoryModule(module, {&Main::statics, [module](rt::ClassRegistry& r) { r.define<Main>(module); },
                                   std::move(onReplay), [] { return Main::initialStatics(); }});
}

// The code the story module of that name gave, or null.
const StoryModuleCode* storyModuleCode(const std::string& module);

// Adds a level's classes to the registration of its story module; they are defined after the
// frame's, the first time the module loads in a run.
bool addStoryClasses(const std::string& module, rt::ModuleCatalog::Registrar registrar);

// True once the catalogue's story modules are declared; referencing it links their registration in.
bool storyModulesDeclared();

// Declares the story module of that name, loaded by the frame from its catalogue row; the
// catalogue's modules are declared at start-up, a row added later (a test's level) declares its
// own. False when the name was declared already.
bool declareStoryModule(const std::string& module);
