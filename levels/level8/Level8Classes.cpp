// Level 8's classes in the module "Step4": the two scenes and their scripted clips, added to the
// frame's registration of the module.
#include "levels/frame/StoryModules.hpp"
#include "levels/level8/Step4A_Spinnet2.hpp"
#include "levels/level8/Step4B_Spinnet2.hpp"
#include "levels/level8/Step4Clip.hpp"

namespace {

[[maybe_unused]] const bool added = addStoryClasses("Step4", [](rt::ClassRegistry& registry) {
    registry.define<Step4A_Spinnet2>("Step4A_Spinnet2");
    registry.define<Step4B_Spinnet2>("Step4B_Spinnet2");
    defineStep4AClips(registry);
    defineStep4BClips(registry);
    defineStep4Pieces(registry);
});

} // namespace
