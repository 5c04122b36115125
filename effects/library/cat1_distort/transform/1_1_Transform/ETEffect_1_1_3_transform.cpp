/*
 * Draws the input under a layer transform on a canvas that may first be enlarged to hold the
 * result. Expand works out the enlarged size from the parameters of a frame; DoBlit later draws,
 * using the expansion record if one is set. Both take their matrix from 获取矩阵, but Expand builds it
 * on the record's expandedSize with the anchor as given, while DoBlit builds it on the output
 * canvas with the anchor mapped into that canvas. SetupParams must fill the material before DoBlit
 * reads it.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_3_transform.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETTransformMath.h"

namespace ET {

std::string ETEffect_1_1_3_transform::GetEffectDescription() { return "<1_1_3>[放大][历史问题直接使用1_1_0]"; }
std::int32_t ETEffect_1_1_3_transform::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_1_1_3_transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置");
    AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "缩放");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0,0,0,0", "旋转");
    return list;
}

void ETEffect_1_1_3_transform::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor,
                                           const orvik::Vector4& _Position, const orvik::Vector4& _Scale,
                                           const orvik::Vector4& _Rotation) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupVector4Value(F::S_Position, F::P_Position, _Position);
    SetupVector4Value(F::S_Scale, F::P_Scale, _Scale);
    SetupVector4Value(F::S_Rotation, F::P_Rotation, _Rotation);
}

orvik::Vector3 ETEffect_1_1_3_transform::坐标系转换(const orvik::Vector3& point, const orvik::Vector2& size) {
    return transform::CanvasToLayer(point, size);
}

// Shared by Expand and DoBlit, so the canvas is measured with the same formula that places the
// picture. A change here alters both, and they have to stay in step or the picture no longer fits
// its canvas.
orvik::Matrix4x4 ETEffect_1_1_3_transform::获取矩阵(const orvik::Vector3& anchor, const orvik::Vector3& pos,
                                                  const orvik::Vector3& sca, const orvik::Vector3& rot,
                                                  const orvik::Vector2& size) {
    return transform::LayerMatrix(anchor, pos, sca, rot, size);
}

// The values are looked up by name for frame nrfi and not read from the material, so the size does
// not depend on SetupParams having run.
orvik::Vector2Int ETEffect_1_1_3_transform::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // The second form needs somewhere to write the growth factor; this caller drops it and returns
    // the size alone.
    float scale = 1.0f;
    return Expand(sizeEntity, FindParam<orvik::Vector4>("_Anchor", nrfi), FindParam<orvik::Vector4>("_Position", nrfi),
                  FindParam<orvik::Vector4>("_Scale", nrfi), FindParam<orvik::Vector4>("_Rotation", nrfi), scale);
}

orvik::Vector2Int ETEffect_1_1_3_transform::Expand(const Modrel::MdExpandSizeEntity& sizeEntity,
                                                   const orvik::Vector4& anchor, const orvik::Vector4& pos,
                                                   const orvik::Vector4& sca, const orvik::Vector4& rot, float& scale) {
    // The matrix takes the size as floats, while GrowCanvas below gets the same size in its
    // integer form.
    const orvik::Vector2 size{static_cast<float>(sizeEntity.expandedSize.x), static_cast<float>(sizeEntity.expandedSize.y)};
    const orvik::Matrix4x4 m = 获取矩阵({anchor.x, anchor.y, anchor.z}, {pos.x, pos.y, pos.z}, {sca.x, sca.y, sca.z},
                                    {rot.x, rot.y, rot.z}, size);
    return transform::GrowCanvas(sizeEntity.expandedSize, m, scale);
}

// Without a record the anchor is used as it stands. With one, the anchor in the material is
// replaced by its mapped value, so SetupParams has to set it afresh before another draw; otherwise
// the mapping would start from a value already mapped.
ETRenderStatus ETEffect_1_1_3_transform::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const auto record = ExpandSize();
    if (record) {
        // The anchor keeps its place on the layer's own area inside the enlarged canvas.
        const orvik::Vector4 a = GetMatVector(F::P_Anchor);
        const orvik::Vector2 mapped = Modrel::MdExpandSizeEntity::算法_计算点位_左上为0_右下为1(
            {a.x, a.y}, record->expandedSize, record->oriRenderSize);
        // Only x and y are mapped; z and w pass through. The write must come before
        // ReadMaterialTransform below, which supplies the anchor for the matrix.
        SetupVector4Value(F::S_Anchor, F::P_Anchor, {mapped.x, mapped.y, a.z, a.w});
    }
    transform::LayerCanvas sizes = transform::CanvasOf(*this, *output);
    // By the time this draws, the layer has already laid the picture into the middle of the
    // enlarged canvas: the input is the whole canvas, no longer the canvas before the growth.
    // Taking the input size from the record's earlier canvas would shrink the picture by the
    // growth a second time and undo the scale. A parent's tree keeps the sizes its parent made.
    if (record && !WeakFatherEffect()) sizes.input = sizes.canvas;
    const transform::MaterialTransform t = transform::ReadMaterialTransform(*this);
    // The matrix is built on the canvas size, not the input size, because the mapped anchor is a
    // position on the enlarged canvas.
    transform::SetupLayerPass(*this, 获取矩阵(t.anchor, t.position, t.scale, t.rotation, sizes.canvas), sizes);
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_1_3_transform);

}  // namespace ET
