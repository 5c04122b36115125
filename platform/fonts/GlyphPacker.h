#pragma once
// Rectangle packing for glyph atlas pages over two lists: the free rectangles (maximal empty
// areas, which may overlap one another) and the used rectangles (what was placed).
//
// Best short side fit: a rectangle goes into the free rectangle that leaves the smallest leftover
// on its shorter side (ties: the smallest leftover on the longer side, then the first such free
// rectangle). Every free rectangle that the placed one overlaps is split into the up to four
// maximal parts around it, and free rectangles contained in another are dropped.
#include <vector>

namespace orvik::fonts {

// x, y from the page's bottom-left corner, in atlas pixels.
struct GlyphRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const GlyphRect&) const = default;
};

enum class GlyphPackingMode { BestShortSideFit = 0 };

// Places a width x height rectangle; on success `placed` is its place, it is appended to
// usedRects and freeRects is updated. A rectangle that fits nowhere (or has a non-positive side)
// changes nothing and gives false.
bool PackRectangle(int width, int height, GlyphPackingMode mode, std::vector<GlyphRect>& freeRects,
                   std::vector<GlyphRect>& usedRects, GlyphRect& placed);

}  // namespace orvik::fonts
