#pragma once
// Outline tracing of a two-colour bitmap through libpotrace. The filled cells become closed
// paths of corner and Bezier segments, handed back as plain data (nothing of libpotrace leaks
// out of this adapter): a list of groups, each an outer path followed by its holes.
#include <array>
#include <cstdint>
#include <vector>

namespace orvik::geometry {

struct TracePoint {
    double x = 0, y = 0;
    constexpr bool operator==(const TracePoint&) const = default;
};

// Segment tags of a traced curve (libpotrace's own tag values are mapped to these).
inline constexpr int kTraceTagCurveTo = 0;
inline constexpr int kTraceTagCorner = 1;

// A closed curve of n segments. Segment i starts where segment i - 1 ends (the last one for
// i = 0). A Bezier segment (kTraceTagCurveTo) has the control points c[i][0] and c[i][1]; a corner
// segment (kTraceTagCorner) runs straight to the corner c[i][1] and on to c[i][2] (c[i][0] unused).
// c[i][2] is the segment's end.
struct TraceCurve {
    int n = 0;
    std::vector<int> tag;
    std::vector<std::array<TracePoint, 3>> c;
};

struct TracePath {
    int area = 0;           // area of the traced cells the path encloses
    bool outer = true;      // an outline of filled cells (false: a hole)
    TraceCurve curve;
};

// One outer path followed by its holes. An island inside a hole starts a group of its own.
using TracePathGroup = std::vector<TracePath>;
using TracePathList = std::vector<TracePathGroup>;

// Traces a width x height bitmap with libpotrace's default parameters. cells[x + width * y] != 0
// marks cell (x, y) as filled; in the output, cell (x, y) covers [x, x + 1] x [y, y + 1]. An empty
// bitmap gives an empty list. Throws std::invalid_argument when cells holds fewer than
// width * height entries and std::runtime_error when the tracer fails (out of memory).
TracePathList TraceWithPotrace(int width, int height, const std::vector<std::uint8_t>& cells);

}  // namespace orvik::geometry
