/*
 * Rasterises a polygon by walking the rows of its bounding box, clipped to the image. Each row
 * collects the x positions where edges cross it, sorts them and fills between successive pairs.
 */
#include "shapes/CsPolygonFill.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace ZRCoreRender::Algorithm {

void CsPolygonFill::FillPolygon(std::vector<orvik::Color32>& pixels, orvik::Vector2Int size,
                                const std::vector<orvik::Vector2>& points, int nb, orvik::Color32 fillColor) {
    const int width = size.x, height = size.y;
    // Both sides are widened before the multiplication so that a large size does not overflow int.
    if (width < 0 || height < 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        throw std::invalid_argument("FillPolygon: " + std::to_string(pixels.size()) + " pixels for a " +
                                    std::to_string(width) + "x" + std::to_string(height) + " image");
    const int count = std::min(nb, static_cast<int>(points.size()));
    if (count < 3) return;

    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    // Coordinates are held to a little beyond the image before they become pixel positions: the
    // spans drawn are the same, and a huge, infinite or NaN coordinate never reaches an int.
    const auto pixel = [](float value, int limit) {
        // With a limit of 100, 250 becomes 101, and NaN fails the comparison and becomes -1.
        const float low = -1.0f, high = static_cast<float>(limit) + 1.0f;
        return static_cast<int>(value >= low ? std::min(value, high) : low);
    };
    const int top = std::max(0, pixel(minY, height));
    // The cast truncates and the row loop excludes bottom, hence the + 1: in a tall enough image a
    // maxY of 10.6 gives 11, so row 10 is still drawn.
    const int bottom = std::min(height - 1, pixel(maxY, height) + 1);
    const int left = std::max(0, pixel(minX, width));
    const int right = std::min(width - 1, pixel(maxX, width) + 1);

    std::vector<int> nodes;
    nodes.reserve(static_cast<size_t>(count));
    for (int y = top; y < bottom; ++y) {
        const float fy = static_cast<float>(y);
        nodes.clear();
        // j trails i and starts at the last point, which includes the closing edge.
        for (int i = 0, j = count - 1; i < count; j = i++) {
            const orvik::Vector2& pi = points[i];
            const orvik::Vector2& pj = points[j];
            // One end must lie strictly before the row and the other on or past it. A vertex on
            // the row where the outline passes through therefore counts once, and a horizontal
            // edge never qualifies, so the division below has no zero divisor. The edge (0,0) to
            // (10,4) crosses row 2 at x = 5.
            if ((pi.y < fy && pj.y >= fy) || (pj.y < fy && pi.y >= fy))
                nodes.push_back(pixel(pi.x + (fy - pi.y) / (pj.y - pi.y) * (pj.x - pi.x), width));
        }
        // Exchange sort, stepping back after each swap.
        for (size_t k = 0; k + 1 < nodes.size();) {
            if (nodes[k] > nodes[k + 1]) {
                std::swap(nodes[k], nodes[k + 1]);
                if (k > 0) --k;
            } else {
                ++k;
            }
        }
        for (size_t k = 0; k + 1 < nodes.size(); k += 2) {
            int x0 = nodes[k], x1 = nodes[k + 1];
            // The nodes are sorted, so once a pair starts at or past the right limit the later
            // ones do too.
            if (x0 >= right) break;
            if (x1 <= left) continue;
            x0 = std::max(x0, left);
            x1 = std::min(x1, right);
            for (int x = x0; x < x1; ++x) pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = fillColor;
        }
    }
}

}  // namespace ZRCoreRender::Algorithm
