/*
 * Keeps a log of blits and mesh draws for tests to query. Constructing a recorder publishes it
 * through active_, where drawing code finds it; Record then appends to the blit list and
 * RecordMesh to the mesh list. Both copy textures' sizes and formats and the material's values
 * into the entry, so later changes to the material don't alter it. The query methods filter or
 * count those entries.
 */
#include "platform/gpu/DrawRecorder.h"

#include <stdexcept>

#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"

namespace orvik::gpu {

DrawRecorder* DrawRecorder::active_ = nullptr;

namespace {

// Works for each of the snapshot's maps. The reference points into the map, so it lasts no longer
// than the RecordedDraw that owns it.
template <class Map>
const typename Map::mapped_type& FindNamed(const Map& m, const std::string& name, const char* what) {
    auto it = m.find(name);
    if (it == m.end()) throw std::out_of_range(std::string("recorded draw has no ") + what + " '" + name + "'");
    return it->second;
}

// Size and format are copied now because the texture may be gone when the test looks. A null
// texture gives a null id, 0 x 0 and format None.
RecordedTexture Snapshot(const Texture* t) {
    RecordedTexture r;
    r.id = t;
    if (t) {
        r.width = t->width();
        r.height = t->height();
        r.format = t->graphicsFormat();
    }
    return r;
}

}  // namespace

// Lookups are by kind as well as name: a property stored as an int is found by Int() and makes
// Float() throw, rather than read as 0.
float RecordedDraw::Float(const std::string& name) const { return FindNamed(floats, name, "float"); }
int RecordedDraw::Int(const std::string& name) const { return FindNamed(ints, name, "int"); }
Vector4 RecordedDraw::Vector(const std::string& name) const { return FindNamed(vectors, name, "vector"); }
const std::vector<float>& RecordedDraw::FloatArray(const std::string& name) const {
    return FindNamed(floatArrays, name, "float array");
}
const RecordedTexture& RecordedDraw::Texture(const std::string& name) const { return FindNamed(textures, name, "texture"); }

DrawRecorder::DrawRecorder() {
    // Throws before active_ changes, so the first recorder stays in place.
    if (active_) throw std::logic_error("DrawRecorder: another recorder is alive (one at a time)");
    active_ = this;
}

DrawRecorder::~DrawRecorder() {
    if (active_ == this) active_ = nullptr;
}

// Returns copies, which outlive Clear() and the recorder. Plain copies are left out by kind, even
// for an empty name.
std::vector<RecordedDraw> DrawRecorder::DrawsOf(const std::string& shader) const {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : draws_)
        if (d.kind == RecordedDraw::Kind::Pass && d.shader == shader) out.push_back(d);
    return out;
}

// Here an empty name matches every mesh draw, unlike in DrawsOf.
std::vector<RecordedDraw> DrawRecorder::MeshDrawsOf(const std::string& shader) const {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : meshDraws_)
        if (shader.empty() || d.shader == shader) out.push_back(d);
    return out;
}

// With targets A, B, A and `except` B the result is {A}. The default null `except` leaves out
// draws whose target is null.
std::vector<const Texture*> DrawRecorder::Targets(const Texture* except) const {
    std::vector<const Texture*> out;
    for (const RecordedDraw& d : draws_) {
        if (d.target.id == except) continue;
        bool seen = false;
        for (const Texture* t : out) seen = seen || t == d.target.id;
        if (!seen) out.push_back(d.target.id);
    }
    return out;
}

// Counts plain copies as well as material passes, but not mesh draws.
size_t DrawRecorder::CountDrawsInto(const Texture* target) const {
    size_t n = 0;
    for (const RecordedDraw& d : draws_) n += d.target.id == target ? 1 : 0;
    return n;
}

namespace {
// Assigns over existing entries, so a second sheet of the same kind and name wins: 0.5 from the
// material, then 0.8 from the block, leaves 0.8. Kinds without a case are skipped.
void CopyValues(const PropertySheet& sheet, RecordedDraw& d) {
    for (const auto& [id, v] : sheet.values()) {
        const std::string name = Shader::IDToPropertyName(id);
        switch (v.kind) {
            case PropertyKind::Float: d.floats[name] = v.v[0]; break;
            case PropertyKind::Int: d.ints[name] = v.i; break;
            case PropertyKind::Vector: d.vectors[name] = Vector4(v.v[0], v.v[1], v.v[2], v.v[3]); break;
            case PropertyKind::Texture: d.textures[name] = Snapshot(v.texture.get()); break;
            case PropertyKind::FloatArray: d.floatArrays[name] = v.array; break;
            default: break;
        }
    }
}
}  // namespace

void DrawRecorder::RecordMesh(const Texture* target, const Mesh* mesh, int submesh, const Material& material,
                              int pass, const PropertySheet* block, const Matrix4x4& model, const Matrix4x4& view,
                              const Matrix4x4& projection) {
    RecordedDraw d;
    d.kind = RecordedDraw::Kind::Mesh;
    d.pass = pass;
    d.target = Snapshot(target);
    d.shader = material.shader()->name();
    d.keywords = material.shaderKeywords();
    CopyValues(material.sheet(), d);
    if (block) CopyValues(*block, d);  // a block value hides the material's of the same name
    d.mesh = mesh;
    d.submesh = submesh;
    d.model = model;
    d.view = view;
    d.projection = projection;
    meshDraws_.push_back(std::move(d));
}

// One call makes one entry, even when pass -1 stands for several passes. Without a material the
// pass is stored as -1, whatever was given.
void DrawRecorder::Record(const Texture* source, const Texture* target, const Material* material, int pass) {
    RecordedDraw d;
    d.kind = material ? RecordedDraw::Kind::Pass : RecordedDraw::Kind::Copy;
    d.pass = material ? pass : -1;
    d.source = Snapshot(source);
    d.target = Snapshot(target);
    if (material) {
        d.shader = material->shader()->name();
        d.keywords = material->shaderKeywords();
        CopyValues(material->sheet(), d);
    }
    draws_.push_back(std::move(d));
}

}  // namespace orvik::gpu
