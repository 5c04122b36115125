#pragma once
// CsPolygonFill: paints a polygon into a pixel array, scanline by scanline with the even-odd
// rule. Row y is sampled at the exact height y and pixels x0 <= x < x1 between a pair of edge
// crossings are filled, so a polygon covering the whole image leaves its last row and column.
//
// Nothing in the engine calls it yet; it prepares the way from shape outlines back to pixels.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Algorithm {

class CsPolygonFill {
public:
    // Fills the polygon of the first nb points (fewer than 3: nothing) into the size.x x size.y
    // pixels (pixel (x, y) at y * size.x + x) with the colour. nb beyond the point count is taken
    // as the point count. Throws std::invalid_argument when the pixels are fewer than the size.
    static void FillPolygon(std::vector<orvik::Color32>& pixels, orvik::Vector2Int size,
                            const std::vector<orvik::Vector2>& points, int nb, orvik::Color32 fillColor);
};

}  // namespace ZRCoreRender::Algorithm
