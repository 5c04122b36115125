#pragma once
// Flat polygon clipping on integer coordinates (the Clipper library underneath). The clipper runs
// with strictly-simple output and even-odd filling of subject and clip; its polygon tree comes
// back flattened in the library's next-node order (depth first, each outer contour before the
// holes and islands inside it), so callers never see the library's own types.
#include <cstdint>
#include <vector>

namespace orvik::geometry {

struct IntPoint {
    int64_t X = 0;
    int64_t Y = 0;
    friend bool operator==(const IntPoint&, const IntPoint&) = default;
};
using IntPath = std::vector<IntPoint>;
using IntPaths = std::vector<IntPath>;

// The library's clip types, with its codes.
enum class ClipType : int { Intersection = 0, Union = 1, Difference = 2 };

// One contour of a clip result.
struct PolyNode {
    IntPath Contour;
    // True for a hole (its contour runs opposite to its parent's).
    bool IsHole = false;
    // Index of the enclosing node in PolyTree::Nodes; -1 for a top-level outer contour.
    int Parent = -1;
};

// The result of a clip: every contour in next-node order.
struct PolyTree {
    std::vector<PolyNode> Nodes;
    void Clear() { Nodes.clear(); }
    bool Empty() const { return Nodes.empty(); }
};

// Clips the subject polygons by the clip polygons (all closed) into `result`, replacing what it
// held. Library failures (a coordinate out of its range, for instance) throw std::runtime_error.
void ExecuteClip(ClipType type, const IntPaths& subject, const IntPaths& clip, PolyTree& result);

}  // namespace orvik::geometry
