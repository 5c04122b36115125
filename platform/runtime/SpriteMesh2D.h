#pragma once
// SpriteMesh2D: the component of a 2D sprite-mesh package that holds a shared mesh (the mesh asset
// several renderers may draw). It only holds the mesh; whoever needs a mesh of its own copies it
// (gpu::Mesh::Copy).
#include <memory>
#include <utility>

#include "platform/gpu/Mesh.h"
#include "platform/runtime/Component.h"

namespace orvik {

class SpriteMesh2D : public Component {
public:
    SpriteMesh2D() = default;
    explicit SpriteMesh2D(std::shared_ptr<gpu::Mesh> mesh) : sharedMesh_(std::move(mesh)) {}

    const std::shared_ptr<gpu::Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<gpu::Mesh> mesh) { sharedMesh_ = std::move(mesh); }

private:
    std::shared_ptr<gpu::Mesh> sharedMesh_;
};

}  // namespace orvik
