// Level 6's classes in the module "Step2": the scene and its scripted clips, added to the frame's
// registration of the module.
#include "levels/frame/StoryModules.hpp"
#include "levels/level6/Step2Clip.hpp"
#include "levels/level6/Step2_Spinnet2.hpp"

namespace {

[[maybe_unused]] const bool added = addStoryClasses("Step2", [](rt::ClassRegistry& registry) {
    registry.define<Step2_Spinnet2>("Step2_Spinnet2");
    defineStep2Clips(registry);
});

} // namespace
