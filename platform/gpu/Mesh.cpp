/*
 * Holds triangle meshes on the CPU and mirrors them into one vertex array, one vertex buffer and
 * one index buffer. Setters that change uploaded data only mark the mesh dirty; BindForDraw does
 * the upload when that mark is set or the device has been replaced. Upload also records where each
 * sub-mesh starts in the shared index buffer, which SubMeshRange reads, so a draw binds first and
 * asks for the range afterwards. The GL names count only for the device generation that made them.
 */
#include "platform/gpu/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/detail/Caches.h"

namespace orvik::gpu {

namespace {
// The sum is 18 floats, or 72 bytes a vertex. It must agree with kSizes and with the d[0] to d[17]
// writes in Upload.
constexpr int kFloatsPerVertex = 3 + 2 + 4 + 3 + 2 + 2 + 2;  // position uv color normal uv1 uv2 uv3
// Attribute location of each interleaved attribute (5-8 hold the instance matrix).
constexpr GLuint kLocations[7] = {0, 1, 2, 3, 4, 9, 10};
// Component counts in the order of kLocations. Upload adds them up to place each attribute: uv
// starts at byte 12, colour at 20, normal at 36, uv1 at 48, uv2 at 56 and uv3 at 64.
constexpr GLint kSizes[7] = {3, 2, 4, 3, 2, 2, 2};
}

// Uses new because the constructor is private, which std::make_shared could not reach.
std::shared_ptr<Mesh> Mesh::Create(std::string name) { return std::shared_ptr<Mesh>(new Mesh(std::move(name))); }

Mesh::~Mesh() { DeleteGlObjects(); }

// Copies field by field and leaves out the GL names, since two meshes sharing them would both
// delete them. A new CPU field has to be added here too.
std::shared_ptr<Mesh> Mesh::Copy() const {
    auto copy = Create(name_);
    copy->vertices_ = vertices_;
    copy->normals_ = normals_;
    copy->uv_ = uv_;
    copy->uvZW_ = uvZW_;
    copy->uv1_ = uv1_;
    copy->uv2_ = uv2_;
    copy->uv3_ = uv3_;
    copy->colors_ = colors_;
    copy->tangents_ = tangents_;
    copy->submeshes_ = submeshes_;
    copy->bounds_ = bounds_;
    copy->dynamic_ = dynamic_;
    copy->dirty_ = true;
    return copy;
}

// Deletes the names only while their own device lives; after a restart the same numbers may belong
// to other objects. The state cache is told before each deletion, so that a reused name is not
// taken for one still bound.
void Mesh::DeleteGlObjects() {
    GpuDevice& dev = GpuDevice::Instance();
    if (dev.IsAlive(generation_)) {
        if (vao_) { dev.state().ForgetVertexArray(vao_); glDeleteVertexArrays(1, &vao_); }
        if (vbo_) { dev.state().ForgetBuffer(vbo_); glDeleteBuffers(1, &vbo_); }
        if (ibo_) { dev.state().ForgetBuffer(ibo_); glDeleteBuffers(1, &ibo_); }
    }
    vao_ = vbo_ = ibo_ = 0;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
    if (submesh < 0) throw GpuError(Describe() + ": negative sub-mesh index");
    if (indices.size() % 3 != 0)
        throw GpuError(Describe() + ": triangle index count " + std::to_string(indices.size()) + " is not a multiple of 3");
    // Setting sub-mesh 2 on a new mesh gives three sub-meshes, with 0 and 1 empty. Index values
    // are not compared with the vertex count until Upload, so triangles may be set before
    // vertices.
    if (static_cast<size_t>(submesh) >= submeshes_.size()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    dirty_ = true;
}

void Mesh::setSubMeshCount(int count) {
    // A count of zero or less still leaves one sub-mesh. Shrinking drops the triangles of the
    // sub-meshes cut off.
    submeshes_.resize(static_cast<size_t>(std::max(count, 1)));
    dirty_ = true;
}

void Mesh::SetUVs4D(const std::vector<Vector4>& uv) {
    uv_.clear();
    uvZW_.clear();
    uv_.reserve(uv.size());
    uvZW_.reserve(uv.size());
    for (const Vector4& u : uv) {
        uv_.push_back(u.xy());
        uvZW_.push_back({u.z, u.w});
    }
    dirty_ = true;
}

std::vector<Vector4> Mesh::uvs4D() const {
    std::vector<Vector4> out;
    out.reserve(uv_.size());
    for (size_t i = 0; i < uv_.size(); ++i)
        out.push_back(i < uvZW_.size() ? Vector4(uv_[i], uvZW_[i].x, uvZW_[i].y) : Vector4(uv_[i]));
    return out;
}

void Mesh::Clear() {
    vertices_.clear(); normals_.clear(); uv_.clear(); uvZW_.clear(); uv1_.clear(); uv2_.clear(); uv3_.clear(); colors_.clear(); tangents_.clear();
    // Goes back to one empty sub-mesh, as in a new mesh; the name and the dynamic flag stay.
    submeshes_.assign(1, {});
    bounds_ = {};
    dirty_ = true;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    if (submesh < 0 || static_cast<size_t>(submesh) >= submeshes_.size())
        throw GpuError(Describe() + ": sub-mesh " + std::to_string(submesh) + " out of range");
    return submeshes_[static_cast<size_t>(submesh)];
}

// Covers all vertices, whether or not a triangle uses them: x from -1 to 3 gives centre 1 and
// extent 2. The setters do not call this, so the bounds stay as they were until it runs again.
// Bounds are not uploaded, hence no dirty mark.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) { bounds_ = {}; return; }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) { lo = Vector3::Min(lo, v); hi = Vector3::Max(hi, v); }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (const auto& tris : submeshes_) {
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            // A triangle with an index out of range is skipped here, while Upload throws for it.
            if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
            // The cross product is twice as long as the triangle's area, so adding it unnormalised
            // is what weights the result by area.
            const Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            n[a] += f; n[b] += f; n[c] += f;
        }
    }
    for (Vector3& v : n) {
        const float len = v.magnitude();
        // The threshold avoids dividing by a length near zero, also for vertices that no triangle
        // uses.
        v = len > 1e-20f ? v / len : Vector3(0, 0, -1);
    }
    normals_ = std::move(n);
    dirty_ = true;
}

// Validates and builds both arrays in memory before touching any buffer, so inconsistent data
// throw while the old buffers are still intact.
void Mesh::Upload() {
    GpuDevice& dev = GpuDevice::Instance();
    dev.RequireInitialized(("uploading " + Describe()).c_str());
    const size_t n = vertices_.size();
    auto check = [&](size_t count, const char* what) {
        // An empty attribute means the mesh lacks it and gets the default; otherwise there must be
        // exactly one value per vertex, as the loop below indexes them all by vertex.
        if (count != 0 && count != n)
            throw GpuError(Describe() + ": " + std::to_string(count) + " " + what + " for " + std::to_string(n) + " vertices");
    };
    check(uv_.size(), "uvs");
    check(uv1_.size(), "uv1s");
    check(uv2_.size(), "uv2s");
    check(uv3_.size(), "uv3s");
    check(colors_.size(), "colors");
    check(normals_.size(), "normals");
    std::vector<float> data(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        float* d = &data[i * kFloatsPerVertex];
        d[0] = vertices_[i].x; d[1] = vertices_[i].y; d[2] = vertices_[i].z;
        d[3] = uv_.empty() ? 0.0f : uv_[i].x; d[4] = uv_.empty() ? 0.0f : uv_[i].y;
        const Color c = colors_.empty() ? Color(1, 1, 1, 1) : colors_[i];
        d[5] = c.r; d[6] = c.g; d[7] = c.b; d[8] = c.a;
        const Vector3 nn = normals_.empty() ? Vector3(0, 0, -1) : normals_[i];
        d[9] = nn.x; d[10] = nn.y; d[11] = nn.z;
        d[12] = uv1_.empty() ? 0.0f : uv1_[i].x; d[13] = uv1_.empty() ? 0.0f : uv1_[i].y;
        d[14] = uv2_.empty() ? 0.0f : uv2_[i].x; d[15] = uv2_.empty() ? 0.0f : uv2_[i].y;
        d[16] = uv3_.empty() ? 0.0f : uv3_[i].x; d[17] = uv3_.empty() ? 0.0f : uv3_[i].y;
    }
    std::vector<uint32_t> indices;
    submeshFirst_.clear();
    for (size_t s = 0; s < submeshes_.size(); ++s) {
        // Sub-meshes are laid end to end: with 6 and 3 indices they start at 0 and 6.
        submeshFirst_.push_back(static_cast<GLsizei>(indices.size()));
        for (uint32_t idx : submeshes_[s]) {
            if (idx >= n)
                throw GpuError(Describe() + ": index " + std::to_string(idx) + " of sub-mesh " + std::to_string(s) +
                               " out of range (" + std::to_string(n) + " vertices)");
            indices.push_back(idx);
        }
    }
    // Names from a device that is gone are dropped without deletion, which makes the block below
    // create new ones.
    if (!dev.IsAlive(generation_)) { vao_ = vbo_ = ibo_ = 0; }
    generation_ = dev.generation();
    GlState& st = dev.state();
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        st.BindVertexArray(vao_);
        st.BindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The element buffer binding is stored in the vertex array, so this must come while vao_
        // is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        size_t offset = 0;
        for (int a = 0; a < 7; ++a) {
            glEnableVertexAttribArray(kLocations[a]);
            glVertexAttribPointer(kLocations[a], kSizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
            offset += static_cast<size_t>(kSizes[a]) * sizeof(float);
        }
    }
    // On later uploads the block above is skipped; binding the vertex array brings ibo_ back as
    // the element buffer that the second glBufferData fills.
    st.BindVertexArray(vao_);
    st.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 usage);
    CheckGl("glBufferData", [&] { return Describe(); });
    // Cleared last, so an upload that throws is tried again at the next draw.
    dirty_ = false;
}

void Mesh::BindForDraw() {
    // The generation test catches a restarted device, where the buffers are gone although the CPU
    // data did not change.
    if (dirty_ || !GpuDevice::Instance().IsAlive(generation_)) Upload();
    GpuDevice::Instance().state().BindVertexArray(vao_);
}

void Mesh::SubMeshRange(int submesh, GLsizei& first, GLsizei& count) const {
    if (submesh < 0 || static_cast<size_t>(submesh) >= submeshes_.size())
        throw GpuError(Describe() + ": sub-mesh " + std::to_string(submesh) + " out of range (" +
                       std::to_string(submeshes_.size()) + " sub-meshes)");
    // The start comes from the last Upload but the count from the current triangles, so after a
    // change BindForDraw must run before this for the two to match.
    first = submeshFirst_.empty() ? 0 : submeshFirst_[static_cast<size_t>(submesh)];
    count = static_cast<GLsizei>(submeshes_[static_cast<size_t>(submesh)].size());
}

namespace {
// A static inside a function is made on first use, so it does not depend on the order in which
// files are initialised.
std::shared_ptr<Mesh>& QuadSlot() {
    static std::shared_ptr<Mesh> quad;
    return quad;
}
}  // namespace

std::shared_ptr<Mesh> Mesh::FullScreenQuad() {
    auto& q = QuadSlot();
    if (!q) {
        q = Create("FullScreenQuad");
        q->SetVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
        q->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Both triangles run counter-clockwise and share the diagonal from corner 0 to corner 2.
        q->SetTriangles({0, 1, 2, 0, 2, 3});
        q->RecalculateBounds();
    }
    return q;
}

// Drops the cache's own reference; a caller still holding the quad keeps it alive, and the next
// FullScreenQuad builds a new one.
void detail::ClearMeshCaches() { QuadSlot().reset(); }

}  // namespace orvik::gpu
