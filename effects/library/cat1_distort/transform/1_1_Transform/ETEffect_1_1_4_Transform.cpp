/*
 * Draws through a cached 1_1_0 child and adds a canvas large enough for the transformed picture.
 * The setters pass each value on to the child, so the material that matters is the child's and not
 * this effect's own. Expand finds the enlarged size with the child's matrix. DoBlit then moves the
 * child's anchor onto the enlarged canvas, lends out an adjusted expansion record where needed,
 * and lets the child draw. Values have to be set before DoBlit, which reads the anchor back from
 * the child.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_4_Transform.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETScopedExpandSize.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETTransformMath.h"

namespace ET {

std::string ETEffect_1_1_4_Transform::GetEffectDescription() { return "<1_1_4>[放大][历史问题直接使用1_1_0]"; }
std::int32_t ETEffect_1_1_4_Transform::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_1_1_4_Transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "缩放");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0,0,0,0", "旋转");
    AddParamDesc(list, "_Skew", ETParamType::Double, "0", "倾斜[-70, 70]");
    AddParamDesc(list, "_SkewAxis", ETParamType::Double, "0", "倾斜轴[0~360]");
    // Each pair holds the label shown and the value as text; the values have to match the integer
    // modes named in the description.
    AddParamDesc(list, "_MotionTileMode", ETParamType::Int, "0", "动态拼贴模式 0不拼贴 1平铺 2镜像 3截断(clamp)",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"无", "0"}, {"平铺", "1"}, {"镜像", "2"}, {"截断", "3"}}));
    return list;
}

// The same key is used on each call, so the setters, Expand and DoBlit reach the same cached
// child, and values set earlier are still there when it draws. The cast gives null for a child of
// another type.
std::shared_ptr<ETEffect_1_1_0_Transform> ETEffect_1_1_4_Transform::OwnEffect() {
    return std::dynamic_pointer_cast<ETEffect_1_1_0_Transform>(GetOrCreateCacheEffect("1_1_0", "1_1_0"));
}

// Turns the null of OwnEffect into an exception, so callers can use the reference without a check.
// The local pointer ends with this call; the reference is good only as long as the cache keeps the
// child.
ETEffect_1_1_0_Transform& ETEffect_1_1_4_Transform::Child() {
    const auto child = OwnEffect();
    if (!child) throw std::runtime_error("1_1_4: the cached child \"1_1_0\" is not a 1_1_0 transform");
    return *child;  // held by the child cache
}

bool ETEffect_1_1_4_Transform::NeedRetain() { return Child().NeedRetain(); }

// This setter and the three below replace the base versions, so a caller that treats this object
// as a plain ETEffect still fills the child's material.
void ETEffect_1_1_4_Transform::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                  const TexturePtr& value, const std::string& name) {
    Child().SetupUrlInputValue(key, shaderID, value, name);
}
void ETEffect_1_1_4_Transform::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                                 const orvik::Vector4& value) {
    Child().SetupVector4Value(key, shaderID, value);
}
void ETEffect_1_1_4_Transform::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    Child().SetupDoubleValue(key, shaderID, value);
}
void ETEffect_1_1_4_Transform::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    Child().SetupIntegerValue(key, shaderID, value);
}

// The calls below resolve to the forwarding overrides above, so nothing is written to this
// effect's own material.
void ETEffect_1_1_4_Transform::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor,
                                           const orvik::Vector4& _Position, const orvik::Vector4& _Scale,
                                           const orvik::Vector4& _Rotation, std::int32_t _MotionTileMode) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupVector4Value(F::S_Position, F::P_Position, _Position);
    SetupVector4Value(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, _MotionTileMode);
}

orvik::Vector2Int ETEffect_1_1_4_Transform::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // The matrix comes from the child that will draw, which keeps the measured canvas in line with
    // the drawn picture. The parameters, however, are looked up on this effect for frame nrfi.
    ETEffect_1_1_0_Transform& child = Child();
    const auto anchor = FindParam<orvik::Vector4>("_Anchor", nrfi);
    const auto pos = FindParam<orvik::Vector4>("_Position", nrfi);
    const auto sca = FindParam<orvik::Vector4>("_Scale", nrfi);
    const auto rot = FindParam<orvik::Vector4>("_Rotation", nrfi);
    const orvik::Vector2 size{static_cast<float>(sizeEntity.expandedSize.x), static_cast<float>(sizeEntity.expandedSize.y)};
    const orvik::Matrix4x4 m = child.获取矩阵({anchor.x, anchor.y, anchor.z}, {pos.x, pos.y, pos.z},
                                          {sca.x, sca.y, sca.z}, {rot.x, rot.y, rot.z}, size);
    // GrowCanvas needs a place to write the growth factor; only the size is used here.
    float factor = 1.0f;
    return transform::GrowCanvas(sizeEntity.expandedSize, m, factor);
}

// There are three ways through: no record, where the child draws with its anchor untouched; a
// record under a parent effect, where only the anchor is mapped; and a record of this effect's
// own, where the child also draws with an adjusted copy.
ETRenderStatus ETEffect_1_1_4_Transform::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    ETEffect_1_1_0_Transform& child = Child();
    const auto record = ExpandSize();
    if (!record) return child.DoBlit(rfi, nrfi, output, passIndex, ext);
    // Read from the child, because the setters put the anchor there. The mapped value overwrites
    // it in place, so the anchor has to be set again before another draw with a record.
    const orvik::Vector4 anchor = child.GetMatVector(F::P_Anchor);
    const orvik::Vector2 mapped = Modrel::MdExpandSizeEntity::算法_计算点位_左上为0_右下为1(
        {anchor.x, anchor.y}, record->expandedSize, record->oriRenderSize);
    child.SetupVector4Value(F::S_Anchor, F::P_Anchor, {mapped.x, mapped.y, anchor.z, anchor.w});

    // A record of a parent's tree stays as that parent made it.
    if (WeakFatherEffect()) return child.DoBlit(rfi, nrfi, output, passIndex, ext);
    // By the time this draws, the layer has already laid the picture into the middle of the
    // enlarged canvas: the input is the whole canvas, no longer the canvas before the growth.
    // The child reads its input size from the record, so it sees a record whose earlier canvas
    // is the enlarged one; with the record as it stands it would shrink the picture by the
    // growth a second time and undo the scale. The record is ours again afterwards.
    const auto drawn = std::make_shared<Modrel::MdExpandSizeEntity>(*record);
    // For a canvas grown from 1000 to 2000, the copy holds 2000 in both fields. With 1000 left
    // here, the input would count as half the canvas and be drawn at half size.
    drawn->privExpandedSize = drawn->expandedSize;
    // This has to be a named local: it lives until the child's DoBlit has returned, whereas an
    // unnamed temporary would end at the semicolon, before the draw.
    const ETScopedExpandSize lent(*this, drawn);
    return child.DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_1_4_Transform);

}  // namespace ET
