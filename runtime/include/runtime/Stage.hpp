#pragma once
#include "runtime/DisplayObject.hpp"

namespace rt {

// The root of the shown tree: 800 by 480 units, stretched to fill the window.
class Stage : public DisplayObjectContainer {
public:
    Stage();
    const Stage* asStage() const override { return this; }
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 480;
    double stageWidth() const { return WIDTH; }
    double stageHeight() const { return HEIGHT; }
    double mouseX = 0;
    double mouseY = 0;
    // Puts the object on the pointer, in its parent's space (a carried thing following the finger).
    void placeAtPointer(DisplayObject& object) const;
    std::string scaleMode = "exactFit";
    std::string quality = "high";
    // Keyboard focus: kept only so that screens can clear it.
    std::weak_ptr<DisplayObject> focus;
    bool stageFocusRect = false;
    std::optional<Rect> ownBounds() const override { return Rect{0, 0, WIDTH, HEIGHT}; }
};

} // namespace rt
