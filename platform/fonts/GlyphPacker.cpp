/*
 * Keeps the free and used lists of an atlas page in step as rectangles are placed. PackRectangle
 * chooses a spot from the free list, then rebuilds that list through Overlaps, Split and Prune. No
 * state is held between calls, so the caller passes the same two lists each time, with the page's
 * empty area in the free one at the start.
 */
#include "platform/fonts/GlyphPacker.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace orvik::fonts {

namespace {

bool Contains(const GlyphRect& outer, const GlyphRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// Strict comparisons: rectangles that only share an edge do not overlap, so a free rectangle
// touching the placed one stays whole.
bool Overlaps(const GlyphRect& a, const GlyphRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Appends to `out` the maximal parts of `free` that lie outside `used` (they overlap).
void Split(const GlyphRect& free, const GlyphRect& used, std::vector<GlyphRect>& out) {
    // The side parts keep the full height and the parts below and above the full width, so they
    // overlap at the corners. Placing 30x20 at the origin of a free 100x100 leaves {30, 0, 70,
    // 100} and {0, 20, 100, 80}.
    if (used.x > free.x) out.push_back({free.x, free.y, used.x - free.x, free.height});
    if (used.x + used.width < free.x + free.width)
        out.push_back({used.x + used.width, free.y, free.x + free.width - (used.x + used.width), free.height});
    if (used.y > free.y) out.push_back({free.x, free.y, free.width, used.y - free.y});
    if (used.y + used.height < free.y + free.height)
        out.push_back({free.x, used.y + used.height, free.width, free.y + free.height - (used.y + used.height)});
}

void Prune(std::vector<GlyphRect>& rects) {
    std::vector<bool> drop(rects.size(), false);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (drop[i]) continue;
        for (size_t j = 0; j < rects.size(); ++j) {
            if (i == j || drop[j]) continue;
            // Of two equal rectangles the earlier is dropped; the later then skips it as dropped
            // and survives, so one copy remains.
            if (Contains(rects[j], rects[i])) {
                drop[i] = true;
                break;
            }
        }
    }
    size_t k = 0;
    for (size_t i = 0; i < rects.size(); ++i)
        if (!drop[i]) rects[k++] = rects[i];
    rects.resize(k);
}

}  // namespace

bool PackRectangle(int width, int height, GlyphPackingMode /*mode*/, std::vector<GlyphRect>& freeRects,
                   std::vector<GlyphRect>& usedRects, GlyphRect& placed) {
    if (width <= 0 || height <= 0) return false;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    int best = -1;
    for (size_t i = 0; i < freeRects.size(); ++i) {
        const GlyphRect& f = freeRects[i];
        if (f.width < width || f.height < height) continue;
        const int dx = f.width - width, dy = f.height - height;
        const int shortSide = std::min(dx, dy), longSide = std::max(dx, dy);
        // A 10x10 request leaves 20 and 2 in a 30x12 area but 5 and 5 in a 15x15 one; the 30x12
        // area wins with 2 against 5.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            bestShort = shortSide;
            bestLong = longSide;
            best = static_cast<int>(i);
        }
    }
    if (best < 0) return false;
    placed = {freeRects[static_cast<size_t>(best)].x, freeRects[static_cast<size_t>(best)].y, width, height};

    std::vector<GlyphRect> next;
    next.reserve(freeRects.size() + 4);
    // Free rectangles may share pixels, so each one the placement touches has to be cut, not just
    // the chosen one.
    for (const GlyphRect& f : freeRects) {
        if (Overlaps(f, placed))
            Split(f, placed, next);
        else
            next.push_back(f);
    }
    Prune(next);
    freeRects = std::move(next);
    usedRects.push_back(placed);
    return true;
}

}  // namespace orvik::fonts
