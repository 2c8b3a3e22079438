// The animation clips of level 8 whose frames carry scripts. One class template serves both scenes:
// each clip class is a library symbol plus a table entry that binds its frame scripts (Step4AClips.cpp,
// Step4BClips.cpp). A clip calls its scene only while it sits inside it: in a holder on the stage, in
// Pemmy's seat in Mom's clip, in Duz's seat in her aunt's lap or in the TV's picture.
#pragma once
#include "levels/frame/StoryClip.hpp"
#include "levels/level8/Step4.hpp"

#include "runtime/ClassRegistry.hpp"

#include <functional>
#include <string>

// A clip calls its scene from at most four levels up (a seat inside another clip).
template <class S> using Step4Clip = StoryClip<S, Step4, 4>;

// The level's clips: the evening's, the competition's, and the pieces every Pemmy clip carries.
void defineStep4AClips(rt::ClassRegistry& registry);
void defineStep4BClips(rt::ClassRegistry& registry);
void defineStep4Pieces(rt::ClassRegistry& registry);
