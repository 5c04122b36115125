/*
 * Keeps one tagged value per id in a hash map and offers it through two layers. PropertySheet owns
 * the map and does the typed writes and reads; PropertyContainer wraps one sheet, adding access by
 * name and colours stored as vectors. Values are copied in and out, except that textures and
 * buffers are shared by pointer.
 */
#pragma once
// Property values by id, as held by materials, property blocks, compute kernels and the global
// property set. Ids come from Shader::PropertyToID.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace orvik::gpu {

// Forward declarations are enough here, since the sheet only holds shared pointers to these types.
class Texture;
class ComputeBuffer;

// Tells which fields of PropertyValue carry the value. There is no kind for colours, which are
// stored as Vector.
enum class PropertyKind { Float, Int, Vector, Matrix, Texture, FloatArray, VectorArray, MatrixArray, Buffer };

// One struct with room for each kind instead of a union, so a reset to PropertyValue{} clears
// whatever was held before.
struct PropertyValue {
    PropertyKind kind = PropertyKind::Float;
    float v[16] = {};                 // Float/Int: v[0]; Vector: v[0..3]; Matrix: column-major
    int i = 0;                        // Int
    // The element count is not stored: 12 floats are 12 elements in a FloatArray but 3 in a
    // VectorArray.
    std::vector<float> array;         // array kinds: 1, 4 or 16 floats per element
    // Shared ownership: the texture lives at least as long as this entry refers to it.
    std::shared_ptr<Texture> texture;
    std::shared_ptr<ComputeBuffer> buffer;
};

class PropertySheet {
public:
    void SetFloat(int id, float v);
    void SetInt(int id, int v);
    void SetVector(int id, const Vector4& v);
    void SetMatrix(int id, const Matrix4x4& m);
    void SetTexture(int id, std::shared_ptr<Texture> t);
    void SetBuffer(int id, std::shared_ptr<ComputeBuffer> b);
    void SetFloatArray(int id, const std::vector<float>& values);
    void SetVectorArray(int id, const std::vector<Vector4>& values);
    void SetMatrixArray(int id, const std::vector<Matrix4x4>& values);

    // Returns null for an id not set. The pointer refers into the map: adding other ids leaves it
    // valid, Remove of this id or Clear ends it, and a setter on the same id changes what it
    // shows.
    const PropertyValue* Find(int id) const {
        auto it = values_.find(id);
        return it == values_.end() ? nullptr : &it->second;
    }
    // True also for an id whose texture or buffer was set to null, because the entry exists all
    // the same.
    bool Has(int id) const { return values_.count(id) != 0; }
    void Remove(int id) { values_.erase(id); }
    void Clear() { values_.clear(); }
    bool empty() const { return values_.empty(); }
    size_t size() const { return values_.size(); }
    // Every value by id (unordered), e.g. to snapshot what a material holds.
    const std::unordered_map<int, PropertyValue>& values() const { return values_; }

    // Typed reads with conversions between float and int; zero values when absent.
    float GetFloat(int id) const;
    int GetInt(int id) const;
    Vector4 GetVector(int id) const;
    Matrix4x4 GetMatrix(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<ComputeBuffer> GetBuffer(int id) const;
    std::vector<float> GetFloatArray(int id) const;
    std::vector<Vector4> GetVectorArray(int id) const;
    std::vector<Matrix4x4> GetMatrixArray(int id) const;

private:
    // Setters must obtain their entry here, so that kind and contents agree.
    PropertyValue& Slot(int id, PropertyKind kind);
    std::unordered_map<int, PropertyValue> values_;
};

// The setter/getter surface shared by Material and MaterialPropertyBlock (by id or by name).
class PropertyContainer {
public:
    void SetFloat(int id, float v) { sheet_.SetFloat(id, v); }
    void SetFloat(const std::string& name, float v);
    void SetInt(int id, int v) { sheet_.SetInt(id, v); }
    void SetInt(const std::string& name, int v);
    void SetVector(int id, const Vector4& v) { sheet_.SetVector(id, v); }
    void SetVector(const std::string& name, const Vector4& v);
    // Stored as r, g, b, a in x, y, z, w, so GetVector on the same id returns the colour's
    // components in that order.
    void SetColor(int id, const Color& c) { sheet_.SetVector(id, Vector4(c.r, c.g, c.b, c.a)); }
    void SetColor(const std::string& name, const Color& c);
    void SetMatrix(int id, const Matrix4x4& m) { sheet_.SetMatrix(id, m); }
    void SetMatrix(const std::string& name, const Matrix4x4& m);
    // The pointer is taken by value and moved on, so a caller that moves its own pointer in causes
    // no extra reference counting.
    void SetTexture(int id, std::shared_ptr<Texture> t) { sheet_.SetTexture(id, std::move(t)); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t);
    void SetBuffer(int id, std::shared_ptr<ComputeBuffer> b) { sheet_.SetBuffer(id, std::move(b)); }
    void SetBuffer(const std::string& name, std::shared_ptr<ComputeBuffer> b);
    void SetFloatArray(int id, const std::vector<float>& v) { sheet_.SetFloatArray(id, v); }
    void SetFloatArray(const std::string& name, const std::vector<float>& v);
    void SetVectorArray(int id, const std::vector<Vector4>& v) { sheet_.SetVectorArray(id, v); }
    void SetVectorArray(const std::string& name, const std::vector<Vector4>& v);
    void SetMatrixArray(int id, const std::vector<Matrix4x4>& v) { sheet_.SetMatrixArray(id, v); }
    void SetMatrixArray(const std::string& name, const std::vector<Matrix4x4>& v);

    float GetFloat(int id) const { return sheet_.GetFloat(id); }
    float GetFloat(const std::string& name) const;
    int GetInt(int id) const { return sheet_.GetInt(id); }
    int GetInt(const std::string& name) const;
    Vector4 GetVector(int id) const { return sheet_.GetVector(id); }
    Vector4 GetVector(const std::string& name) const;
    Color GetColor(int id) const { return Color(sheet_.GetVector(id)); }
    Color GetColor(const std::string& name) const;
    Matrix4x4 GetMatrix(int id) const { return sheet_.GetMatrix(id); }
    Matrix4x4 GetMatrix(const std::string& name) const;
    std::shared_ptr<Texture> GetTexture(int id) const { return sheet_.GetTexture(id); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    // The array getters build a new vector on each call; sheet().Find(id) reaches the stored
    // floats without a copy.
    std::vector<float> GetFloatArray(int id) const { return sheet_.GetFloatArray(id); }
    std::vector<Vector4> GetVectorArray(int id) const { return sheet_.GetVectorArray(id); }
    std::vector<Matrix4x4> GetMatrixArray(int id) const { return sheet_.GetMatrixArray(id); }

    const PropertySheet& sheet() const { return sheet_; }

protected:
    // Protected so that derived classes can change the sheet directly, while outside code gets the
    // const view from sheet().
    PropertySheet sheet_;
};

}  // namespace orvik::gpu
