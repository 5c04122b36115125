#pragma once
// LineRenderer: the line component. A polyline of 3D positions drawn as one flat strip whose
// width runs linearly from `startWidth` at the first point to `endWidth` at the last (by the
// fraction of the polyline's length covered so far), with one material.
//
// Positions are in the space of the object; scene objects carry no transform in this runtime, so
// the positions are used as they are. The strip lies in the plane of the view: at each point it
// extends width / 2 to either side along the in-plane normal (-d.y, d.x, 0) of the direction d
// there (the segment's direction at the two ends, the sum of the two unit segment directions at an
// inner point; a zero direction takes the previous point's normal, and (0, 1, 0) at the start).
//
// BakeMesh writes 2 vertices per point, point k giving vertex 2k = p + n w / 2 and
// 2k + 1 = p - n w / 2 with uvs (f, 1) and (f, 0) (f the length fraction), and two triangles per
// segment: (2k, 2k+1, 2k+2) and (2k+1, 2k+3, 2k+2). Fewer than two points bake an empty mesh.
// Draw records the baked strip into a command list with the line's material.
#include <memory>
#include <vector>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/runtime/Component.h"

namespace orvik {

class LineRenderer : public Component {
public:
    LineRenderer() = default;

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    std::shared_ptr<gpu::Material> material;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Points beyond the new count are dropped; new points start at (0, 0, 0). A negative count is 0.
    void SetPositionCount(int count);
    // Throws std::out_of_range for an index outside [0, positionCount()).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces every point (the count becomes the array's length).
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    // Clears the mesh and writes the strip into it (header comment).
    void BakeMesh(gpu::Mesh& mesh) const;

    // Records a draw of the strip with `material` and the object-to-world matrix. Nothing is
    // recorded without a material or with fewer than two points.
    void Draw(gpu::CommandBuffer& commands, const Matrix4x4& matrix = Matrix4x4::identity);

private:
    std::vector<Vector3> positions_;
    std::shared_ptr<gpu::Mesh> drawMesh_;
};

}  // namespace orvik
