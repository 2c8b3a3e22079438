#pragma once
#include "runtime/Geometry.hpp"
#include "runtime/Graphic.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace rt {

class DisplayObject;
class BitmapData;

// What the tree walk asks of a drawing backend. Every backend (window, software screenshot,
// recording for tests) implements this; game code never sees one.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Clears the target to a colour (0xRRGGBB).
    virtual void clear(std::uint32_t rgb) = 0;
    // Draws a shape with a caption, transformed by m, at opacity alpha.
    virtual void drawGraphic(const Graphic& g, const Matrix& m, double alpha, const std::string& caption) = 0;
    // Draws text in the box (0,0,w,h) transformed by m.
    virtual void drawText(const std::string& text, double w, double h, double size, std::uint32_t rgb, int align,
                          const Matrix& m, double alpha) = 0;
    // Draws pixels in the box (0,0,w,h) transformed by m.
    virtual void drawBitmap(const BitmapData& data, const Matrix& m, double alpha) = 0;
    // Draws a halo around a global rectangle.
    virtual void drawGlow(const Rect& globalBox, const GlowFilter& glow, double alpha) = 0;
    // Darkens a global rectangle by the amount (0..1).
    virtual void drawDarken(const Rect& globalBox, double amount) = 0;

    // Where text laid out in the box lands on the target (a backend that wraps or measures text
    // says; by default the box).
    virtual Rect textExtent(const std::string& text, const Rect& box, double size, std::uint32_t rgb, int align,
                            bool centreVertically, const Matrix& m);

    // Set by each object's drawContent through renderTree.
    Matrix current;
    double currentAlpha = 1;
};

// Draws the object and its visible descendants; base maps the object's parent space to the target.
void renderTree(Renderer& r, const DisplayObject& object, const Matrix& base, double alpha = 1.0);


} // namespace rt
