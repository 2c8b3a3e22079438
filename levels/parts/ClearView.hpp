// Keeping what a child must see in view: a wish bubble whole on the stage, its wish shown only in
// the open bubble, the settings panel above every bubble, and where a carried thing goes.
#pragma once

namespace rt {
class DisplayObject;
class MovieClip;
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

// Puts the scene's pointing hand, then its settings button (whose frame 2 is the open panel), back
// on top, above a bubble just added.
void keepPanelOnTop(rt::DisplayObject& scene);

// While a thing is carried, a soft glow (`DropPlace_Kit`) lies under the place the scene's hand
// points at, so the drop place shows in the scene as it does in the bubble; otherwise it is hidden.
// Called once a frame.
void markDropPlace(rt::DisplayObject& scene, rt::MovieClip* hand, bool carrying);

} // namespace clear_view
