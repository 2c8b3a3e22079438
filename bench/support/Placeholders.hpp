// A grid of placeholder sprites, as the benchmarks lay out their still screens and press targets.
#pragma once
#include "runtime/DisplayObject.hpp"
#include "runtime/Graphic.hpp"

#include <string>

namespace bench_support {

struct PlaceholderGrid {
    int count = 0;
    int columns = 1;
    double spacingX = 0, spacingY = 0; // from one cell's corner to the next one's
    double width = 0, height = 0;
    rt::Graphic::Shape shape = rt::Graphic::Shape::RoundRect;
    std::string caption;    // each one's caption is this and its number; none when empty
    bool rowGroups = false; // each row a sprite of its own, which holds the row's cells
};

// Adds the grid's placeholders to the container, row by row.
inline void addPlaceholders(rt::DisplayObjectContainer& into, const PlaceholderGrid& grid) {
    rt::DisplayObjectContainer* row = &into;
    for (int i = 0; i < grid.count; ++i) {
        const int r = i / grid.columns, c = i % grid.columns;
        if (grid.rowGroups && c == 0) {
            auto group = rt::make<rt::Sprite>();
            group->y = r * grid.spacingY;
            into.addChild(group);
            row = group.get();
        }
        auto s = rt::make<rt::Sprite>();
        rt::Graphic g;
        g.shape = grid.shape;
        g.width = grid.width;
        g.height = grid.height;
        if (!grid.caption.empty()) g.caption = grid.caption + std::to_string(i);
        s->editGraphics().push_back(g);
        s->x = c * grid.spacingX;
        if (!grid.rowGroups) s->y = r * grid.spacingY;
        row->addChild(s);
    }
}

} // namespace bench_support
