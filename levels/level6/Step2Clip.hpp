// The animation clips of level 6 whose frames carry scripts. One class serves them all: each clip
// class is a library symbol plus a table entry that binds its frame scripts (Step2Clips.cpp).
#pragma once
#include "levels/level6/Step2.hpp"
#include "levels/frame/StoryClip.hpp"
#include "levels/level6/Step2_Spinnet2.hpp"

#include "runtime/ClassRegistry.hpp"

using Step2Clip = StoryClip<Step2_Spinnet2, Step2>;

// Defines every level-6 clip class that carries scripts (Pemmy's, Granny's and Grandpa's, the
// cat's, the butterfly's and the small clips of the level's art).
void defineStep2Clips(rt::ClassRegistry& registry);
