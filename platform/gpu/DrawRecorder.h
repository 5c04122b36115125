#pragma once
// A test hook that lists the blits and mesh draws made while it lives. While one DrawRecorder
// exists (one at a time, main thread), every Graphics::Blit appends a RecordedDraw: a plain copy
// or a material pass, which pass, into which target, from which source, and a snapshot of the
// material's values at that moment. Every mesh draw a command list runs (CommandBuffer::DrawMesh)
// is listed too, when it runs, in a list of its own (MeshDraws, MeshDrawsOf): the mesh, its model
// matrix, the list's view and projection, and the material's values with the draw's property block
// over them, as that draw sees them. The blit list (Draws, size, operator[], DrawsOf, Targets,
// CountDrawsInto) holds blits only. With no recorder alive a draw pays one null-pointer check.
//
// Identities are raw pointers kept only for comparison with textures the test holds; they are
// never dereferenced after the draw.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace orvik::gpu {

class Texture;
class Material;
class Mesh;
class PropertySheet;

struct RecordedTexture {
    const Texture* id = nullptr;
    int width = 0;
    int height = 0;
    GraphicsFormat format = GraphicsFormat::None;  // the storage format at draw time
};

struct RecordedDraw {
    enum class Kind { Copy, Pass, Mesh };
    Kind kind = Kind::Copy;
    int pass = -1;                  // -1: every pass of the material, or a copy
    std::string shader;             // the material's shader name; empty for a copy
    RecordedTexture target;
    RecordedTexture source;         // none for a mesh draw
    // The material's values by property name at draw time (a copy has none); for a mesh draw the
    // draw's property block overrides them.
    std::map<std::string, RecordedTexture> textures;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;   // vectors and colours
    std::map<std::string, std::vector<float>> floatArrays;
    std::set<std::string> keywords;           // keywords enabled on the material

    // Mesh draws only: which mesh and sub-mesh, with the model, view and projection matrices.
    const orvik::gpu::Mesh* mesh = nullptr;
    int submesh = 0;
    Matrix4x4 model, view, projection;

    bool isCopy() const { return kind == Kind::Copy; }
    bool isMesh() const { return kind == Kind::Mesh; }
    // Typed reads; a name the snapshot lacks throws std::out_of_range naming it.
    float Float(const std::string& name) const;
    int Int(const std::string& name) const;
    Vector4 Vector(const std::string& name) const;
    const std::vector<float>& FloatArray(const std::string& name) const;
    const RecordedTexture& Texture(const std::string& name) const;
};

class DrawRecorder {
public:
    DrawRecorder();   // throws std::logic_error when another recorder is alive
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    // The live recorder, or null.
    static DrawRecorder* Active() { return active_; }

    // The blits, in order.
    const std::vector<RecordedDraw>& Draws() const { return draws_; }
    size_t size() const { return draws_.size(); }
    const RecordedDraw& operator[](size_t i) const { return draws_.at(i); }
    // The mesh draws command lists ran, in order.
    const std::vector<RecordedDraw>& MeshDraws() const { return meshDraws_; }
    void Clear() {
        draws_.clear();
        meshDraws_.clear();
    }

    // Material blits of one shader (by name), in order.
    std::vector<RecordedDraw> DrawsOf(const std::string& shader) const;
    // Mesh draws (of one shader when `shader` is not empty), in order.
    std::vector<RecordedDraw> MeshDrawsOf(const std::string& shader = {}) const;
    // Distinct draw targets in order of first use, leaving out `except` (e.g. the output).
    std::vector<const Texture*> Targets(const Texture* except = nullptr) const;
    size_t CountTargetsExcept(const Texture* output) const { return Targets(output).size(); }
    // Draws that wrote into `target`.
    size_t CountDrawsInto(const Texture* target) const;

    // Called by Graphics::Blit (material null for a plain copy).
    void Record(const Texture* source, const Texture* target, const Material* material, int pass);
    // Called by a command list as it runs a mesh draw (block null when the draw has none).
    void RecordMesh(const Texture* target, const Mesh* mesh, int submesh, const Material& material, int pass,
                    const PropertySheet* block, const Matrix4x4& model, const Matrix4x4& view,
                    const Matrix4x4& projection);

private:
    static DrawRecorder* active_;
    std::vector<RecordedDraw> draws_;
    std::vector<RecordedDraw> meshDraws_;
};

}  // namespace orvik::gpu
