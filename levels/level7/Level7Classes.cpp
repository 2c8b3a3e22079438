// Level 7's classes in the module "Step3": the scene and its scripted clips, added to the frame's
// registration of the module.
#include "levels/frame/StoryModules.hpp"
#include "levels/level7/Step3Labels.hpp"
#include "levels/level7/Step3_Spinnet2.hpp"

namespace {

[[maybe_unused]] const bool added = addStoryClasses("Step3", [](rt::ClassRegistry& registry) {
    registry.define<Step3_Spinnet2>("Step3_Spinnet2");
    defineStep3Clips(registry);
});

} // namespace
