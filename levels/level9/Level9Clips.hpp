// The clip classes of level 9: one scripted clip class per scene, each clip class a library symbol
// plus a table entry that binds its frame scripts (Step5AClips.cpp, Step5BClips.cpp).
#pragma once
#include "levels/frame/StoryClip.hpp"
#include "levels/level9/Step5.hpp"
#include "levels/level9/Step5A_Spinnet2.hpp"
#include "levels/level9/Step5B_Spinnet2.hpp"

using ClipA = StoryClip<Step5A_Spinnet2, Step5>;
using ClipB = StoryClip<Step5B_Spinnet2, Step5>;

// Defines every clip class of the morning that carries scripts.
void defineStep5AClips(rt::ClassRegistry& registry);
// Defines every clip class of the final that carries scripts.
void defineStep5BClips(rt::ClassRegistry& registry);
