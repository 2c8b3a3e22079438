// Keeping what a child must see in view: a wish bubble whole on the stage.
#pragma once

namespace rt {
class DisplayObject;
}

namespace clear_view {

// Room left between an open bubble and the stage's edge.
constexpr double STAGE_MARGIN = 4;

// Moves the object (in its parent's space) by the least that brings its bounds inside the stage,
// a margin from the edge; one larger than the stage is kept to its top-left.
void keepOnStage(rt::DisplayObject& object);

} // namespace clear_view
