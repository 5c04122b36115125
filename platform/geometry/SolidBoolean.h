#pragma once
// Boolean operations of closed triangle meshes (CGAL's polygon-mesh corefinement underneath; its
// headers stay in the .cpp). Each operand is first welded: vertices at exactly the same position
// become one, and triangles that collapse are dropped. An operand that is then not closed, or
// that does not bound a volume, fails with an error naming it. Operands may wind either way: each
// is oriented to bound its volume, and the result keeps the winding convention of the first
// operand (outward normals by the right-hand rule when the first operand had them, inward
// otherwise).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace orvik::geometry {

struct TriangleMesh3 {
    std::vector<Vector3> vertices;
    // Three indices per triangle.
    std::vector<uint32_t> triangles;
};

enum class SolidOp : int { Intersection = 0, Union = 1, Difference = 2 };

// a op b. `nameA` and `nameB` name the operands in errors (std::runtime_error).
TriangleMesh3 SolidBoolean(SolidOp op, const TriangleMesh3& a, const std::string& nameA, const TriangleMesh3& b,
                           const std::string& nameB);

// Exactly-coincident vertices merged (first occurrence kept, in order) and collapsed triangles
// dropped; what SolidBoolean does to each operand first.
TriangleMesh3 WeldCoincidentVertices(const TriangleMesh3& mesh);

}  // namespace orvik::geometry
