// Level 5's classes in the module "Step1": the kitchen and the living room with their scripted
// clips and props, added to the frame's registration of the module.
#include "levels/frame/StoryModules.hpp"
#include "levels/level5/Step1A_Spinnet2.hpp"
#include "levels/level5/Step1B_Spinnet2.hpp"
#include "levels/level5/Step1Clips.hpp"

namespace {

[[maybe_unused]] const bool added = addStoryClasses("Step1", [](rt::ClassRegistry& registry) {
    registry.define<Step1A_Spinnet2>("Step1A_Spinnet2");
    registry.define<Step1B_Spinnet2>("Step1B_Spinnet2");
    defineKitchenClips(registry);
    defineLivingRoomClips(registry);
    defineLevel5Props(registry);
});

} // namespace
