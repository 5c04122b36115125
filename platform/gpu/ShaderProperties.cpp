/*
 * Stores typed values under integer ids and reads them back, converting where a getter allows it.
 * The setters go through Slot, which makes the entry hold the kind being written, while the
 * getters go through Find and fall back to a zero, null, empty or default value when it returns
 * null. The name overloads of PropertyContainer at the end turn the name into an id with
 * Shader::PropertyToID and forward to the id overloads, so a name and its id reach the same entry.
 */
#include "platform/gpu/ShaderProperties.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/Shader.h"

namespace orvik::gpu {

// Finds or creates the entry for id. A change of kind resets the whole value, so SetFloat on an id
// that held a texture drops the texture reference and zeroes v. With the kind unchanged the old
// contents stay, and the setter must overwrite all that its kind uses.
PropertyValue& PropertySheet::Slot(int id, PropertyKind kind) {
    PropertyValue& v = values_[id];
    if (v.kind != kind) {
        v = PropertyValue{};
        v.kind = kind;
    }
    return v;
}

void PropertySheet::SetFloat(int id, float f) { Slot(id, PropertyKind::Float).v[0] = f; }

// The value is kept twice: i is exact, and v[0] serves code that reads floats. 16777217 stays
// exact in i but becomes 16777216 in v[0].
void PropertySheet::SetInt(int id, int i) {
    PropertyValue& v = Slot(id, PropertyKind::Int);
    v.i = i;
    v.v[0] = static_cast<float>(i);
}

void PropertySheet::SetVector(int id, const Vector4& x) {
    PropertyValue& v = Slot(id, PropertyKind::Vector);
    v.v[0] = x.x; v.v[1] = x.y; v.v[2] = x.z; v.v[3] = x.w;
}

void PropertySheet::SetMatrix(int id, const Matrix4x4& m) {
    std::memcpy(Slot(id, PropertyKind::Matrix).v, m.data(), sizeof(float) * 16);
}

void PropertySheet::SetTexture(int id, std::shared_ptr<Texture> t) { Slot(id, PropertyKind::Texture).texture = std::move(t); }

void PropertySheet::SetBuffer(int id, std::shared_ptr<ComputeBuffer> b) { Slot(id, PropertyKind::Buffer).buffer = std::move(b); }

void PropertySheet::SetFloatArray(int id, const std::vector<float>& values) { Slot(id, PropertyKind::FloatArray).array = values; }

// Flattens to four floats per element, so element 2 lands in a[8] to a[11].
void PropertySheet::SetVectorArray(int id, const std::vector<Vector4>& values) {
    auto& a = Slot(id, PropertyKind::VectorArray).array;
    a.resize(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) {
        a[i * 4 + 0] = values[i].x; a[i * 4 + 1] = values[i].y; a[i * 4 + 2] = values[i].z; a[i * 4 + 3] = values[i].w;
    }
}

void PropertySheet::SetMatrixArray(int id, const std::vector<Matrix4x4>& values) {
    auto& a = Slot(id, PropertyKind::MatrixArray).array;
    a.resize(values.size() * 16);
    for (size_t i = 0; i < values.size(); ++i) std::memcpy(&a[i * 16], values[i].data(), sizeof(float) * 16);
}

// A Vector or Matrix yields its first float. Texture, buffer and array kinds yield 0, because Slot
// zeroed v when the entry took that kind.
float PropertySheet::GetFloat(int id) const {
    const PropertyValue* v = Find(id);
    if (!v) return 0.0f;
    if (v->kind == PropertyKind::Int) return static_cast<float>(v->i);
    return v->v[0];
}

// A float is truncated toward zero: 2.9 gives 2 and -2.9 gives -2.
int PropertySheet::GetInt(int id) const {
    const PropertyValue* v = Find(id);
    if (!v) return 0;
    if (v->kind == PropertyKind::Int) return v->i;
    return static_cast<int>(v->v[0]);
}

// The kind is not checked. A Float of 0.5 reads as (0.5, 0, 0, 0), as the unused floats stay zero.
Vector4 PropertySheet::GetVector(int id) const {
    const PropertyValue* v = Find(id);
    if (!v) return {};
    return {v->v[0], v->v[1], v->v[2], v->v[3]};
}

Matrix4x4 PropertySheet::GetMatrix(int id) const {
    Matrix4x4 m;
    if (const PropertyValue* v = Find(id); v && v->kind == PropertyKind::Matrix) std::memcpy(m.data(), v->v, sizeof(float) * 16);
    return m;
}

// No kind check is needed: the pointer is null unless the entry's kind is Texture.
std::shared_ptr<Texture> PropertySheet::GetTexture(int id) const {
    const PropertyValue* v = Find(id);
    return v ? v->texture : nullptr;
}

std::shared_ptr<ComputeBuffer> PropertySheet::GetBuffer(int id) const {
    const PropertyValue* v = Find(id);
    return v ? v->buffer : nullptr;
}

std::vector<float> PropertySheet::GetFloatArray(int id) const {
    const PropertyValue* v = Find(id);
    return v && v->kind == PropertyKind::FloatArray ? v->array : std::vector<float>{};
}

std::vector<Vector4> PropertySheet::GetVectorArray(int id) const {
    std::vector<Vector4> out;
    const PropertyValue* v = Find(id);
    if (!v || v->kind != PropertyKind::VectorArray) return out;
    // Written as i + 3 < size because size() - 3 would wrap around for an empty array.
    for (size_t i = 0; i + 3 < v->array.size(); i += 4)
        out.emplace_back(v->array[i], v->array[i + 1], v->array[i + 2], v->array[i + 3]);
    return out;
}

std::vector<Matrix4x4> PropertySheet::GetMatrixArray(int id) const {
    std::vector<Matrix4x4> out;
    const PropertyValue* v = Find(id);
    if (!v || v->kind != PropertyKind::MatrixArray) return out;
    for (size_t i = 0; i + 15 < v->array.size(); i += 16) {
        Matrix4x4 m;
        std::memcpy(m.data(), &v->array[i], sizeof(float) * 16);
        out.push_back(m);
    }
    return out;
}

// PropertyToID gives an integer, so the inner call picks the id overload instead of calling itself
// again.
#define ORVIK_NAMED_SETTER(Fn, T) \
    void PropertyContainer::Fn(const std::string& name, T v) { Fn(Shader::PropertyToID(name), v); }
ORVIK_NAMED_SETTER(SetFloat, float)
ORVIK_NAMED_SETTER(SetInt, int)
ORVIK_NAMED_SETTER(SetVector, const Vector4&)
ORVIK_NAMED_SETTER(SetColor, const Color&)
ORVIK_NAMED_SETTER(SetMatrix, const Matrix4x4&)
ORVIK_NAMED_SETTER(SetTexture, std::shared_ptr<Texture>)
ORVIK_NAMED_SETTER(SetBuffer, std::shared_ptr<ComputeBuffer>)
ORVIK_NAMED_SETTER(SetFloatArray, const std::vector<float>&)
ORVIK_NAMED_SETTER(SetVectorArray, const std::vector<Vector4>&)
ORVIK_NAMED_SETTER(SetMatrixArray, const std::vector<Matrix4x4>&)
#undef ORVIK_NAMED_SETTER

float PropertyContainer::GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
int PropertyContainer::GetInt(const std::string& name) const { return GetInt(Shader::PropertyToID(name)); }
Vector4 PropertyContainer::GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
Color PropertyContainer::GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
Matrix4x4 PropertyContainer::GetMatrix(const std::string& name) const { return GetMatrix(Shader::PropertyToID(name)); }
std::shared_ptr<Texture> PropertyContainer::GetTexture(const std::string& name) const {
    return GetTexture(Shader::PropertyToID(name));
}

}  // namespace orvik::gpu
