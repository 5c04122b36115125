#pragma once
// Small value records of the effect framework: sizes and vectors, the size record of a
// canvas-enlarging effect chain, and a layer's transform as effects see it.
//
// Numbers in the text forms use the "en-US" conventions.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "common/effects/COMObject.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

// A size in whole pixels.
class ETSizeEntity : public COMObject {
public:
    std::int32_t width = 0;
    std::int32_t height = 0;

    ETSizeEntity() = default;
    ETSizeEntity(std::int32_t w, std::int32_t h) : width(w), height(h) {}
    // Each component truncated toward zero.
    explicit ETSizeEntity(const orvik::Vector2& v);
    explicit ETSizeEntity(const orvik::Vector2Int& v) : width(v.x), height(v.y) {}

    // "(w x h)".
    std::string ToString() const;
    bool IsAnyZero() const { return width == 0 || height == 0; }
    ETSizeEntity Copy() const { return *this; }
    std::shared_ptr<ETSizeEntity> Clone() const { return std::make_shared<ETSizeEntity>(*this); }
    orvik::Vector2 TuVector2() const;
    orvik::Vector4 TuVector4() const;
    explicit operator orvik::Vector2() const { return TuVector2(); }
    explicit operator orvik::Vector2Int() const { return {width, height}; }

    // Per component: round-half-to-even of (float) a / b; 0 where the divisor is 0.
    friend ETSizeEntity operator/(const ETSizeEntity& a, const ETSizeEntity& b);
    friend ETSizeEntity operator*(const ETSizeEntity& a, const ETSizeEntity& b) {
        return {a.width * b.width, a.height * b.height};
    }
    friend bool operator==(const ETSizeEntity& a, const ETSizeEntity& b) {
        return a.width == b.width && a.height == b.height;
    }
};

class ETVector2Entity : public COMObject {
public:
    double x = 0.0;
    double y = 0.0;

    ETVector2Entity() = default;
    explicit ETVector2Entity(double x_) : x(x_) {}
    ETVector2Entity(double x_, double y_) : x(x_), y(y_) {}
    explicit ETVector2Entity(const orvik::Vector2& v) : x(v.x), y(v.y) {}

    // "(x, y)".
    std::string ToString() const;
    std::string TuString() const { return ToString(); }
    orvik::Vector2 TuVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    ETVector2Entity Copy() const { return *this; }
    std::shared_ptr<ETVector2Entity> Clone() const { return std::make_shared<ETVector2Entity>(*this); }
    explicit operator orvik::Vector2() const { return TuVector2(); }

    friend ETVector2Entity operator-(const ETVector2Entity& a, const ETVector2Entity& b) { return {a.x - b.x, a.y - b.y}; }
    friend ETVector2Entity operator+(const ETVector2Entity& a, const ETVector2Entity& b) { return {a.x + b.x, a.y + b.y}; }
    friend ETVector2Entity operator+(const ETVector2Entity& a, double s) { return {a.x + s, a.y + s}; }
    friend ETVector2Entity operator*(const ETVector2Entity& a, double s) { return {a.x * s, a.y * s}; }
    friend ETVector2Entity operator*(const ETVector2Entity& a, const ETVector2Entity& b) { return {a.x * b.x, a.y * b.y}; }
    // Per component; 0 where the divisor is 0.
    friend ETVector2Entity operator/(const ETVector2Entity& a, const ETVector2Entity& b);
};

class ETVector4Entity : public COMObject {
public:
    double x = 0.0, y = 0.0, z = 0.0, w = 0.0;

    ETVector4Entity() = default;
    explicit ETVector4Entity(double x_) : x(x_) {}
    ETVector4Entity(double x_, double y_) : x(x_), y(y_) {}
    ETVector4Entity(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    ETVector4Entity(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit ETVector4Entity(const orvik::Vector4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    explicit ETVector4Entity(const orvik::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    explicit ETVector4Entity(const orvik::Color& c) : x(c.r), y(c.g), z(c.b), w(c.a) {}

    // "(x, y, z, w)".
    std::string ToString() const;
    std::string TuString() const { return ToString(); }
    orvik::Vector4 TuVector4() const;
    ETVector4Entity Copy() const { return *this; }
    std::shared_ptr<ETVector4Entity> Clone() const { return std::make_shared<ETVector4Entity>(*this); }
    explicit operator orvik::Vector4() const { return TuVector4(); }

    friend ETVector4Entity operator-(const ETVector4Entity& a, const ETVector4Entity& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend ETVector4Entity operator-(const orvik::Vector4& a, const ETVector4Entity& b) { return ETVector4Entity(a) - b; }
    friend ETVector4Entity operator+(const ETVector4Entity& a, const ETVector4Entity& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend ETVector4Entity operator+(const ETVector4Entity& a, double s) { return {a.x + s, a.y + s, a.z + s, a.w + s}; }
    friend ETVector4Entity operator*(double s, const ETVector4Entity& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend ETVector4Entity operator*(const ETVector4Entity& a, double s) { return s * a; }
    friend ETVector4Entity operator*(const ETVector4Entity& a, const ETVector4Entity& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Per component; 0 where the divisor is 0.
    friend ETVector4Entity operator/(const ETVector4Entity& a, const ETVector4Entity& b);
};

// Previous, current and next values of a parameter at a frame.
class ETPackageParameterKeyframeValueEntity : public COMObject {
public:
    ETVector4Entity pkgPrevValue_Vector4;
    double pkgValue_Double = 0.0;
    std::int32_t pkgValue_Int = 0;
    ETVector4Entity pkgValue_Vector4;
    ETVector4Entity pkgNextValue_Vector4;
};

}  // namespace ET

namespace Modrel {

// The size record of a layer whose canvas effects enlarge.
class MdExpandSizeEntity {
public:
    orvik::Vector2Int oriRenderSize;     // the layer's original render size
    orvik::Vector2Int renderSize;        // the size the current effect renders at
    orvik::Vector2Int expandedSize;      // after this effect's enlargement
    orvik::Vector2Int privExpandedSize;  // after the previous effect's enlargement
    // Values an effect's enlargement depends on: effect key -> (shader property id -> value).
    std::map<std::string, std::map<std::int32_t, std::any>> conditions;

    // A point in texture coordinates of the original layer mapped into the enlarged texture:
    // per axis 0.5 - (0.5 - pos) / ((float) expandedSize / oriRenderSize). The two names differ
    // only in the caller's corner convention.
    static orvik::Vector2 算法_计算点位_左下为0_右上为1(const orvik::Vector2& pos, const orvik::Vector2Int& expandedSize,
                                                 const orvik::Vector2Int& oriRenderSize);
    static orvik::Vector2 算法_计算点位_左上为0_右下为1(const orvik::Vector2& pos, const orvik::Vector2Int& expandedSize,
                                                 const orvik::Vector2Int& oriRenderSize);
};

// Readers of MdExpandSizeEntity::conditions.
class DictionaryExcetions {
public:
    using Inner = std::map<std::int32_t, std::any>;

    // The inner map stored under `name`, or none.
    static const Inner* Get(const std::map<std::string, Inner>& map, const std::string& name);

    // The value under `index` when its type is exactly T. Throws std::out_of_range
    // "参数未找到：" + index for a missing index and std::invalid_argument
    // "参数类型不匹配：" + index + "，目标类型：" + stored type name for another type.
    template <class T>
    static T Get(const Inner& inner, std::int32_t index) {
        auto it = inner.find(index);
        if (it == inner.end()) throw std::out_of_range("参数未找到：" + std::to_string(index));
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        throw std::invalid_argument("参数类型不匹配：" + std::to_string(index) + "，目标类型：" +
                                    TypeName(it->second.type()));
    }

    // A readable name of a stored value's type ("Double", "Int32", "Single", "String", ...).
    static std::string TypeName(const std::type_info& type);
};

// The corners of the layer as effects see it: pixels relative to the centre of the render
// area, y upwards, and a pivot.
struct MdRectangleUIPoint {
    ET::ETVector2Entity bottom_left;
    ET::ETVector2Entity bottom_right;
    ET::ETVector2Entity top_left;
    ET::ETVector2Entity top_right;
    ET::ETVector2Entity pivot;
};

// One keyframe value of a package parameter.
class MdPackageEffectParameterKeyframeValueEntity {
public:
    double pkgTime = 0.0;  // seconds
    std::string pkgCurveValue;
    std::int32_t pkgTimeIndex = 0;
    double pkgValue_Double = 0.0;
    std::int32_t pkgValue_Int = 0;
    ET::ETVector4Entity pkgValue_Vector4;

    std::shared_ptr<MdPackageEffectParameterKeyframeValueEntity> Prev() const { return _prev.lock(); }
    void Prev(const std::shared_ptr<MdPackageEffectParameterKeyframeValueEntity>& p) { _prev = p; }

    // The first five fields and a copy of the vector; Prev is not copied.
    std::shared_ptr<MdPackageEffectParameterKeyframeValueEntity> Clone() const;

private:
    std::weak_ptr<MdPackageEffectParameterKeyframeValueEntity> _prev;
};

// A record without fields.
class MdPackageEffectParameterEntity {};

// The transform of the host layer's clip in the current frame.
class MdPlanClipTransformEntity {
public:
    std::int32_t MotionTileMode = 0;
    MdRectangleUIPoint rectangleUiPoint;
    MdPackageEffectParameterKeyframeValueEntity currentPosition;
    MdPackageEffectParameterKeyframeValueEntity currentScale;
    MdPackageEffectParameterKeyframeValueEntity currentRotation;
    ET::ETSizeEntity renderSize;
    ET::ETSizeEntity oriRenderSize;
    std::int32_t BlurCount = 0;
    double Amount = 0.0;
    double SkewAngle = 0.0;
    double SkewAxis = 0.0;
    double MotionTileOffset = 0.0;
    std::int32_t MotionTileOffsetDirection = 0;
    orvik::Vector4 MotionTileClipRange;
    orvik::Vector4 MotionTileClipRangeCenter;
    std::vector<orvik::Matrix4x4> TransformMatrixs;
    std::vector<orvik::Matrix4x4> TransformMatrixsInverse;
    float cameraZ = 0.0f;
};

}  // namespace Modrel
