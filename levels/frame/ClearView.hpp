// Keeping what a child must see in view: a wish bubble whole on the stage, its wish shown only in
// the open bubble, and the settings panel above every bubble.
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

// Shows or hides the wish a bubble holds (its inner `hint`): hidden while the bubble waits and
// grows, so that nothing of it is drawn before the bubble is placed or outside a bubble still small.
void showWish(rt::DisplayObject& bubble, bool open);

// Puts the scene's settings button (whose frame 2 is the open panel) back on top, above a bubble
// just added.
void keepPanelOnTop(rt::DisplayObject& scene);

} // namespace clear_view
