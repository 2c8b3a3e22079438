// Level 9's classes in the module "Step5": the scenes and their scripted clips, added to the frame's
// registration of the module.
#include "levels/frame/StoryModules.hpp"
#include "levels/level9/Level9Clips.hpp"
#include "levels/level9/Step5A_Spinnet2.hpp"

namespace {

[[maybe_unused]] const bool added = addStoryClasses("Step5", [](rt::ClassRegistry& registry) {
    registry.define<Step5A_Spinnet2>("Step5A_Spinnet2");
    defineStep5AClips(registry);
    registry.define<Step5B_Spinnet2>("Step5B_Spinnet2");
    defineStep5BClips(registry);
});

} // namespace
