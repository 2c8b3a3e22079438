#pragma once
#include <cstdint>
#include <string>

namespace rt {

// The placeholder look of a symbol or a drawn part of it: a simple shape with a caption.
struct Graphic {
    enum class Shape { None, Rect, Ellipse, RoundRect };
    Shape shape = Shape::None;
    double x = 0, y = 0, width = 0, height = 0;
    std::uint32_t fill = 0xCCCCCC;     // 0xRRGGBB
    std::uint32_t line = 0x333333;
    double fillAlpha = 1.0;
    std::string caption;               // "$label" in a caption stands for the clip's current label
    double fontSize = 14;
    std::uint32_t textColor = 0x000000;
    std::string picture;               // optional picture file, drawn into the box instead of the shape
};

// Glow filter, as screens use it to highlight one item.
struct GlowFilter {
    std::uint32_t color = 0x00FF00;
    double alpha = 1;
    double blurX = 10, blurY = 10;
    double strength = 3;
    int quality = 3;
    bool inner = false;
    bool knockout = false;
};

} // namespace rt
