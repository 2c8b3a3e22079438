// Registration of the five story modules "Step1".."Step5": the frame declares each module and
// defines its main class, start card, pause screen, reward screen and widget clips; a level adds
// its own classes (scenes, character clips) with addStoryClasses from a static initialiser.
#pragma once
#include "runtime/ClassRegistry.hpp"

#include <string>

// Adds a level's classes to the registration of its story module ("Step1".."Step5"); they are
// defined after the frame's, the first time the module loads in a run.
bool addStoryClasses(const std::string& module, rt::ModuleCatalog::Registrar registrar);

// True once the five story modules are declared; referencing it links their registration in.
bool storyModulesDeclared();
