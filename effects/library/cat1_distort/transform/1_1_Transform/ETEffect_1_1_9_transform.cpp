/*
 * Prepares a three-dimensional turn that the shader carries out. Expand chooses the canvas from
 * the layer's size and the frame's "_Scale", while DoBlit builds a turn-and-scale matrix from the
 * material and gives it to the pass together with its inverse. The matrix holds neither the shift
 * nor the camera distance.
 */
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_9_transform.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETTransformMath.h"

namespace ET {

std::string ETEffect_1_1_9_transform::GetEffectDescription() { return "<1_1_9>[在shader中实现1_1_5的算法效果]"; }
std::int32_t ETEffect_1_1_9_transform::GetVersion() { return 20230911; }

ETEffectParamList ETEffect_1_1_9_transform::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_RotationX", ETParamType::Double, "0.0", "旋转X轴", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_RotationY", ETParamType::Double, "0.0", "旋转Y轴", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_RotationZ", ETParamType::Double, "0.0", "旋转Z轴", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_CameraPos", ETParamType::Double, "-1272.16028", "相机距离", CreateSliderStyle(-2000, 2000));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.5", "放大倍数", CreateSliderStyle(0.5, 5));
    return list;
}

orvik::Vector2Int ETEffect_1_1_9_transform::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const int w = sizeEntity.oriRenderSize.x, h = sizeEntity.oriRenderSize.y;
    const double scale = FindParam<double>("_Scale", nrfi);
    // An empty layer has no diagonal ratio (a division by zero): it keeps its size.
    if (w <= 0 || h <= 0) return sizeEntity.oriRenderSize;
    // The casts come before the products so that large sizes cannot overflow int. A 400 x 300
    // layer has the diagonal 500; with "_Scale" 1.5 the factor is 500 / 300 x 1.5 x 1.5 = 3.75 and
    // the canvas 1500 x 1125.
    const double diagonal = std::sqrt(static_cast<double>(w) * w + static_cast<double>(h) * h);
    // The product is narrowed to float before the last 1.5. Other rounding here could push a side
    // across a whole number, and the ceil below would then give one pixel more or less.
    const float factor = static_cast<float>(diagonal / std::min(w, h) * scale) * 1.5f;
    return {static_cast<int>(std::ceil(static_cast<float>(w) * factor)),
            static_cast<int>(std::ceil(static_cast<float>(h) * factor))};
}

ETRenderStatus ETEffect_1_1_9_transform::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const float k = transform::kNegDegToRad;
    const orvik::Matrix4x4 r = transform::EulerRotation(GetMatFloat(F::P_RotationX) * k, GetMatFloat(F::P_RotationY) * k,
                                                        GetMatFloat(F::P_RotationZ) * k);
    // The scale stands on the right and so acts first, along the picture's own axes. In the other
    // order an uneven scale would skew the turned picture.
    const orvik::Matrix4x4 m =
        r * orvik::Matrix4x4::Scale({GetMatFloat(F::P_ScaleX), GetMatFloat(F::P_ScaleY), GetMatFloat(F::P_ScaleZ)});
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, m);
    SetupMatrixValue(F::S_TransformMatrixInverse, F::P_TransformMatrixInverse, m.inverse());
    // The matrices must be set before this draw. The call names the base class because an
    // unqualified DoBlit would enter this override again.
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_1_9_transform);

}  // namespace ET
