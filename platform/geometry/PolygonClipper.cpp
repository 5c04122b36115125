/*
 * Converts the paths to the library's types, runs one clip and flattens the resulting polygon tree
 * into an indexed list. ExecuteClip maps the clip type first, so an unknown one throws before the
 * result is touched; a later failure leaves the result empty.
 */
#include "platform/geometry/PolygonClipper.h"

#include <clipper.hpp>

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace orvik::geometry {

namespace {

ClipperLib::Path ToLibrary(const IntPath& path) {
    ClipperLib::Path out;
    out.reserve(path.size());
    for (const IntPoint& p : path) out.emplace_back(p.X, p.Y);
    return out;
}

ClipperLib::ClipType ToLibrary(ClipType type) {
    switch (type) {
        case ClipType::Intersection: return ClipperLib::ctIntersection;
        case ClipType::Union: return ClipperLib::ctUnion;
        case ClipType::Difference: return ClipperLib::ctDifference;
    }
    // Reached when an integer outside the enum's named values was cast to ClipType.
    throw std::invalid_argument("ExecuteClip: unknown clip type " + std::to_string(static_cast<int>(type)));
}

}  // namespace

void ExecuteClip(ClipType type, const IntPaths& subject, const IntPaths& clip, PolyTree& result) {
    const ClipperLib::ClipType libraryType = ToLibrary(type);
    result.Clear();
    ClipperLib::Clipper clipper(ClipperLib::ioStrictlySimple);
    ClipperLib::PolyTree tree;
    try {
        for (const IntPath& path : subject) clipper.AddPath(ToLibrary(path), ClipperLib::ptSubject, true);
        for (const IntPath& path : clip) clipper.AddPath(ToLibrary(path), ClipperLib::ptClip, true);
        if (!clipper.Execute(libraryType, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd)) {
            throw std::runtime_error("ExecuteClip: the clipper refused the operation");
        }
    } catch (const ClipperLib::clipperException& e) {
        // Only the library's own exception is translated here; the runtime_error thrown above
        // passes through unchanged.
        throw std::runtime_error(std::string("ExecuteClip: ") + e.what());
    }

    std::unordered_map<const ClipperLib::PolyNode*, int> index;
    for (const ClipperLib::PolyNode* node = tree.GetFirst(); node != nullptr; node = node->GetNext()) {
        PolyNode out;
        out.Contour.reserve(node->Contour.size());
        for (const ClipperLib::IntPoint& p : node->Contour) out.Contour.push_back(IntPoint{p.X, p.Y});
        out.IsHole = node->IsHole();
        // Parents come before their children in this order, so a parent's index is already known.
        // The tree's root is never entered in the map, which gives top-level contours -1. An outer
        // contour, its hole and an island in that hole become nodes 0, 1 and 2 with parents -1, 0
        // and 1.
        const auto parent = index.find(node->Parent);
        out.Parent = parent == index.end() ? -1 : parent->second;
        index.emplace(node, static_cast<int>(result.Nodes.size()));
        result.Nodes.push_back(std::move(out));
    }
}

}  // namespace orvik::geometry
