#pragma once
// Triangle meshes. Vertex data lives on the CPU and is uploaded to one interleaved vertex
// buffer and one index buffer on the first draw after a change. Attributes the mesh lacks get
// defaults: uv (0,0), colour (1,1,1,1), normal (0,0,-1), uv1, uv2 and uv3 (0,0). Attribute
// locations: 0 position, 1 uv, 2 colour, 3 normal, 4 uv1, 9 uv2, 10 uv3 (5-8 are the instance matrix).
// The first uv set may carry four components (SetUVs4D); z and w stay on the CPU, as the
// tangents do: attribute 1 is uploaded as x and y, the vec2 a_uv the shaders declare.
#include <GLES3/gl32.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace orvik::gpu {

struct MeshBounds {
    Vector3 center, extents;  // axis-aligned box: center +- extents
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

class Mesh {
public:
    static std::shared_ptr<Mesh> Create(std::string name = {});
    // An independent copy of the CPU data (vertices, sub-mesh triangles, uv sets, colours, normals,
    // tangents, bounds, name and the dynamic flag); the copy gets GPU buffers of its own on its first
    // draw, and later changes to either mesh do not reach the other.
    std::shared_ptr<Mesh> Copy() const;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    void SetVertices(std::vector<Vector3> v) { vertices_ = std::move(v); dirty_ = true; }
    void SetUVs(std::vector<Vector2> uv) { uv_ = std::move(uv); uvZW_.clear(); dirty_ = true; }
    // The first uv set with four components: uv() keeps x and y, uvs4D() gives all four.
    void SetUVs4D(const std::vector<Vector4>& uv);
    void SetUV1s(std::vector<Vector2> uv) { uv1_ = std::move(uv); dirty_ = true; }
    void SetUV2s(std::vector<Vector2> uv) { uv2_ = std::move(uv); dirty_ = true; }
    void SetUV3s(std::vector<Vector2> uv) { uv3_ = std::move(uv); dirty_ = true; }
    void SetColors(std::vector<Color> c) { colors_ = std::move(c); dirty_ = true; }
    void SetNormals(std::vector<Vector3> n) { normals_ = std::move(n); dirty_ = true; }
    // Per-vertex tangents (xyz and the bitangent sign in w); kept on the CPU, not uploaded.
    void SetTangents(std::vector<Vector4> t) { tangents_ = std::move(t); }
    // Indices of one sub-mesh (three per triangle); sub-meshes up to `submesh` are added.
    void SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
    void setSubMeshCount(int count);
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void Clear();
    // Data changed often (every frame): uploaded as a dynamic buffer.
    void MarkDynamic() { dynamic_ = true; }
    bool isDynamic() const { return dynamic_; }

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    // The first uv set as four components (z and w 0 unless set with SetUVs4D).
    std::vector<Vector4> uvs4D() const;
    const std::vector<Vector2>& uv1() const { return uv1_; }
    const std::vector<Vector2>& uv2() const { return uv2_; }
    const std::vector<Vector2>& uv3() const { return uv3_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    const std::vector<uint32_t>& GetTriangles(int submesh = 0) const;

    void RecalculateBounds();
    // Area-weighted vertex normals of all triangles (zero-area-only vertices get (0,0,-1)).
    void RecalculateNormals();
    const MeshBounds& bounds() const { return bounds_; }

    // The shared full-screen quad of blits: positions (-1,-1)..(1,1) at z 0, uv (0,0)..(1,1),
    // two triangles. Drawn with identity matrices it covers the whole target.
    static std::shared_ptr<Mesh> FullScreenQuad();

    // Layer internals: uploads when changed and binds the vertex array. Throws GpuError when
    // the data are inconsistent (attribute count mismatch, index out of range).
    void BindForDraw();
    // First index (in elements) and index count of a sub-mesh in the index buffer.
    void SubMeshRange(int submesh, GLsizei& first, GLsizei& count) const;
    GLuint vertexArray() const { return vao_; }

private:
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    void Upload();
    void DeleteGlObjects();
    std::string Describe() const { return "Mesh '" + name_ + "'"; }

    std::string name_;
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_, uv1_, uv2_, uv3_;
    std::vector<Vector2> uvZW_;  // z and w of the first uv set, empty for a two-component set
    std::vector<Color> colors_;
    std::vector<Vector4> tangents_;
    std::vector<std::vector<uint32_t>> submeshes_{1};
    std::vector<GLsizei> submeshFirst_;
    MeshBounds bounds_;
    bool dirty_ = true;
    bool dynamic_ = false;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace orvik::gpu
