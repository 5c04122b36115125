/*
 * Converts, divides and prints the framework's size and vector records, maps layer points into an
 * enlarged canvas, and reads or copies keyframe data. Vectors hold doubles and sizes hold whole
 * pixels; both narrow to float on the way to the platform vector types. The division operators
 * share helpers that turn a zero divisor into 0, so no infinity from a zero size or scale reaches
 * later arithmetic. Nothing here keeps state between calls.
 */
#include "effects/framework/core/ETEffectEntities.h"

#include <cmath>

#include "common/NumberText.h"

namespace ET {

namespace et_entities_detail {
std::string Num(double v) { return orvik::NumberText::FormatShortest(v); }
// Negative zero also compares equal to 0.0, and 0/0 yields 0 instead of NaN. A NaN divisor still
// passes through.
double DivOrZero(double a, double b) { return b == 0.0 ? 0.0 : a / b; }
std::int32_t SizeDivide(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;
    // Converting first avoids integer truncation: under the default rounding mode 5/2 = 2.5
    // becomes 2 and 7/2 = 3.5 becomes 4.
    const float q = static_cast<float>(a) / static_cast<float>(b);
    return static_cast<std::int32_t>(std::nearbyint(q));
}
}  // namespace et_entities_detail

// Components must fit in int32 once truncated; 1.9 gives 1 and -1.9 gives -1.
ETSizeEntity::ETSizeEntity(const orvik::Vector2& v)
    : width(static_cast<std::int32_t>(v.x)), height(static_cast<std::int32_t>(v.y)) {}

std::string ETSizeEntity::ToString() const {
    return "(" + std::to_string(width) + " x " + std::to_string(height) + ")";
}

// Float holds whole numbers exactly only up to 16777216 in magnitude.
orvik::Vector2 ETSizeEntity::TuVector2() const { return {static_cast<float>(width), static_cast<float>(height)}; }
orvik::Vector4 ETSizeEntity::TuVector4() const { return {static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f}; }

ETSizeEntity operator/(const ETSizeEntity& a, const ETSizeEntity& b) {
    return {et_entities_detail::SizeDivide(a.width, b.width), et_entities_detail::SizeDivide(a.height, b.height)};
}

std::string ETVector2Entity::ToString() const {
    return "(" + et_entities_detail::Num(x) + ", " + et_entities_detail::Num(y) + ")";
}

ETVector2Entity operator/(const ETVector2Entity& a, const ETVector2Entity& b) {
    return {et_entities_detail::DivOrZero(a.x, b.x), et_entities_detail::DivOrZero(a.y, b.y)};
}

std::string ETVector4Entity::ToString() const {
    using et_entities_detail::Num;
    return "(" + Num(x) + ", " + Num(y) + ", " + Num(z) + ", " + Num(w) + ")";
}

orvik::Vector4 ETVector4Entity::TuVector4() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

ETVector4Entity operator/(const ETVector4Entity& a, const ETVector4Entity& b) {
    using et_entities_detail::DivOrZero;
    return {DivOrZero(a.x, b.x), DivOrZero(a.y, b.y), DivOrZero(a.z, b.z), DivOrZero(a.w, b.w)};
}

}  // namespace ET

namespace Modrel {

namespace et_entities_detail {
// Scales the offset from the centre, so 0.5 stays fixed. Growing 100 to 200 pixels gives a scale
// of 2, moving 0 to 0.25 and 1 to 0.75. Expects nonzero sizes on both axes.
orvik::Vector2 MapIntoExpanded(const orvik::Vector2& pos, const orvik::Vector2Int& expandedSize,
                               const orvik::Vector2Int& oriRenderSize) {
    const float sx = static_cast<float>(expandedSize.x) / static_cast<float>(oriRenderSize.x);
    const float sy = static_cast<float>(expandedSize.y) / static_cast<float>(oriRenderSize.y);
    return {0.5f - (0.5f - pos.x) / sx, 0.5f - (0.5f - pos.y) / sy};
}
}  // namespace et_entities_detail

orvik::Vector2 MdExpandSizeEntity::算法_计算点位_左下为0_右上为1(const orvik::Vector2& pos,
                                                          const orvik::Vector2Int& expandedSize,
                                                          const orvik::Vector2Int& oriRenderSize) {
    return et_entities_detail::MapIntoExpanded(pos, expandedSize, oriRenderSize);
}

orvik::Vector2 MdExpandSizeEntity::算法_计算点位_左上为0_右下为1(const orvik::Vector2& pos,
                                                          const orvik::Vector2Int& expandedSize,
                                                          const orvik::Vector2Int& oriRenderSize) {
    // The same formula serves both corner conventions because it is symmetric about 0.5: flipping
    // y before or after the mapping gives the same point.
    return et_entities_detail::MapIntoExpanded(pos, expandedSize, oriRenderSize);
}

const DictionaryExcetions::Inner* DictionaryExcetions::Get(const std::map<std::string, Inner>& map,
                                                          const std::string& name) {
    const auto it = map.find(name);
    // Points into the caller's map, so it is valid only while that entry exists; a missing name
    // inserts nothing.
    return it == map.end() ? nullptr : &it->second;
}

std::string DictionaryExcetions::TypeName(const std::type_info& type) {
    if (type == typeid(double)) return "Double";
    if (type == typeid(float)) return "Single";
    if (type == typeid(std::int32_t)) return "Int32";
    if (type == typeid(std::int64_t)) return "Int64";
    if (type == typeid(bool)) return "Boolean";
    if (type == typeid(std::string)) return "String";
    // Other types fall back to the implementation-defined name, which varies by compiler.
    return type.name();
}

std::shared_ptr<MdPackageEffectParameterKeyframeValueEntity> MdPackageEffectParameterKeyframeValueEntity::Clone() const {
    // Copying field by field leaves the new object's Prev empty, where the copy constructor would
    // carry the link over. A field added to the class must be added here too.
    auto copy = std::make_shared<MdPackageEffectParameterKeyframeValueEntity>();
    copy->pkgTime = pkgTime;
    copy->pkgCurveValue = pkgCurveValue;
    copy->pkgTimeIndex = pkgTimeIndex;
    copy->pkgValue_Double = pkgValue_Double;
    copy->pkgValue_Int = pkgValue_Int;
    copy->pkgValue_Vector4 = pkgValue_Vector4.Copy();
    return copy;
}

}  // namespace Modrel
