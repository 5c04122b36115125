#pragma once
// MeshData: one built shape mesh with the name and fill of its first shape.
#include <memory>
#include <string>

#include "platform/gpu/Mesh.h"
#include "platform/math/Vector.h"
#include "shapes/ShapeData.h"

namespace orvik::gpu {
class Material;
}

namespace ZRCoreRender::Shape {

struct MeshData {
    // Name of the mesh of the first shape, e.g. "rect0".
    std::string MeshName;
    // Fill description of the first shape, unchanged.
    ShapesDefs MeshColor;
    // The built mesh, owned by whoever holds the record.
    std::shared_ptr<orvik::gpu::Mesh> Mesh;
    // Size of the shape before normalisation.
    orvik::Vector3 MeshSize;
    // None for meshes built by ZR_Shape.
    std::shared_ptr<orvik::gpu::Material> MeshMat;
};

}  // namespace ZRCoreRender::Shape
