/*
 * Describes float and integer rectangles in a form that tolerates negative sizes. The corner and
 * size are stored as given, while the edge accessors sort the two sides, so the containment and
 * overlap tests work the same whichever corner the rectangle was built from. Equality and printing
 * use the stored fields rather than the sorted edges. Both types are plain values with no shared
 * state.
 */
#pragma once
// Axis-aligned rectangles given by a corner (x, y) and a size. Contains() is half-open:
// the min edges are inside, the max edges are not.
#include <ostream>

#include "platform/math/Vector.h"

namespace orvik {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // The bounds are not reordered: MinMaxRect(5, 0, 2, 1) stores x 5 and width -3, for which
    // xMin() still gives 2 and xMax() gives 5.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x < x + width ? x : x + width; }
    constexpr float xMax() const { return x < x + width ? x + width : x; }
    constexpr float yMin() const { return y < y + height ? y : y + height; }
    constexpr float yMax() const { return y < y + height ? y + height : y; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: x spans
    // 0..2 and 2..4 fail on 2 > 2.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // Compares the stored fields exactly, so (5, 0, -3, 1) and (2, 0, 3, 1) are unequal although
    // they cover the same area.
    constexpr bool operator==(const Rect&) const = default;
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int w, int h) : x(x_), y(y_), width(w), height(h) {}
    constexpr RectInt(const Vector2Int& position, const Vector2Int& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // The sum x + width must fit in an int, because signed overflow is undefined behaviour.
    constexpr int xMin() const { return width < 0 ? x + width : x; }
    constexpr int xMax() const { return width < 0 ? x : x + width; }
    constexpr int yMin() const { return height < 0 ? y + height : y; }
    constexpr int yMax() const { return height < 0 ? y : y + height; }
    constexpr Vector2Int position() const { return {x, y}; }
    constexpr Vector2Int size() const { return {width, height}; }

    constexpr bool Contains(const Vector2Int& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Overlaps(const RectInt& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool operator==(const RectInt&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}
inline std::ostream& operator<<(std::ostream& os, const RectInt& r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height << ')';
}

}  // namespace orvik
