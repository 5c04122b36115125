/*
 * Packs a grid of cells into a bitmap, has libpotrace trace it and copies the outlines into plain
 * structs. TraceWithPotrace owns the library's objects, while CollectGroups walks the resulting
 * path tree and calls ToTracePath for each path. The copies must be finished before the state is
 * released, because the tree belongs to it.
 */
#include "platform/geometry/PotraceTracing.h"

#include <potracelib.h>

#include <climits>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace orvik::geometry {

namespace {

constexpr int kWordBits = static_cast<int>(sizeof(potrace_word) * CHAR_BIT);

// The library's objects have to go back through its own free functions; these deleters do that on
// each way out, including a throw.
struct ParamDeleter {
    void operator()(potrace_param_t* p) const { potrace_param_free(p); }
};
struct StateDeleter {
    void operator()(potrace_state_t* s) const { potrace_state_free(s); }
};

TracePath ToTracePath(const potrace_path_t& path) {
    TracePath out;
    out.area = path.area;
    out.outer = path.sign == '+';
    const potrace_curve_t& curve = path.curve;
    out.curve.n = curve.n;
    out.curve.tag.reserve(static_cast<size_t>(curve.n));
    out.curve.c.reserve(static_cast<size_t>(curve.n));
    for (int i = 0; i < curve.n; ++i) {
        out.curve.tag.push_back(curve.tag[i] == POTRACE_CORNER ? kTraceTagCorner : kTraceTagCurveTo);
        std::array<TracePoint, 3> points;
        for (int k = 0; k < 3; ++k) points[static_cast<size_t>(k)] = {curve.c[i][k].x, curve.c[i][k].y};
        // All three points are copied for either tag, though for a corner segment the library
        // leaves the first one unused.
        out.curve.c.push_back(points);
    }
    return out;
}

// The tracer's tree: the siblings of one level are outer paths, the children of an outer path
// are its holes, and the children of a hole are the islands inside it (outer paths again).
void CollectGroups(const potrace_path_t* siblings, TracePathList& out) {
    for (const potrace_path_t* p = siblings; p; p = p->sibling) {
        TracePathGroup group;
        group.push_back(ToTracePath(*p));
        for (const potrace_path_t* hole = p->childlist; hole; hole = hole->sibling) group.push_back(ToTracePath(*hole));
        out.push_back(std::move(group));
        // Islands start groups of their own, placed after the group that encloses them and before
        // the next sibling. A ring with a dot inside gives two groups: the ring with its hole,
        // then the dot.
        for (const potrace_path_t* hole = p->childlist; hole; hole = hole->sibling) CollectGroups(hole->childlist, out);
    }
}

}  // namespace

TracePathList TraceWithPotrace(int width, int height, const std::vector<std::uint8_t>& cells) {
    if (width <= 0 || height <= 0) return {};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Surplus cells are accepted and ignored; too few would make the loop below read past the end.
    if (cells.size() < count)
        throw std::invalid_argument("TraceWithPotrace: " + std::to_string(cells.size()) + " cells given for a " +
                                    std::to_string(width) + "x" + std::to_string(height) + " bitmap");

    // libpotrace's bitmap: scanline y starts at map + y * dy words; the leftmost cell of a word is
    // its most significant bit.
    const int dy = (width + kWordBits - 1) / kWordBits;
    // The words start at zero because the loop only sets bits. With 64-bit words a width of 70
    // needs (70 + 63) / 64 = 2 words per line, and cell 69 lands in word 1 at bit 63 - 5 = 58.
    std::vector<potrace_word> words(static_cast<size_t>(dy) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        potrace_word* line = words.data() + static_cast<size_t>(y) * static_cast<size_t>(dy);
        for (int x = 0; x < width; ++x) {
            if (cells[static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y)] == 0) continue;
            line[x / kWordBits] |= potrace_word{1} << (kWordBits - 1 - x % kWordBits);
        }
    }
    // The bitmap only points into the words, which therefore have to outlive the trace.
    potrace_bitmap_t bitmap{width, height, dy, words.data()};

    std::unique_ptr<potrace_param_t, ParamDeleter> param(potrace_param_default());
    if (!param) throw std::runtime_error("potrace_param_default failed (out of memory)");
    std::unique_ptr<potrace_state_t, StateDeleter> state(potrace_trace(param.get(), &bitmap));
    // A state can come back from a trace that did not complete, so its status is checked as well
    // as the pointer.
    if (!state || state->status != POTRACE_STATUS_OK)
        throw std::runtime_error("potrace_trace failed on a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " bitmap");

    TracePathList out;
    CollectGroups(state->plist, out);
    return out;
}

}  // namespace orvik::geometry
