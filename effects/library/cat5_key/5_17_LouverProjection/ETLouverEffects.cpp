/*
 * Lights a layer with the projected strips of a blind, in two passes of its own program with three
 * cached child effects between them. The base class does all the work, and the two concrete
 * classes supply just the divisor that gives the stored rotation its sign. A draw sends the
 * transform, renders the strips, then passes them back and forth between the output and one
 * temporary through displacement, channel split and blur. The last pass reads the result from the
 * temporary, so the order of the stages decides which texture holds the strips.
 */
#include "effects/library/cat5_key/5_17_LouverProjection/ETLouverEffects.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_40_RGBSplit/ETRGBSplitBase.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace ET {

namespace {
using F = ETShaderFactory;
}  // namespace

// Both versions return this one list, so a change here reaches both schemas.
ETEffectParamList ETLouverProjectionBase::LouverParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "");
    AddParamDesc(list, "_Direction", ETParamType::Vector4, "0,0,0,0", "方向");
    AddParamDesc(list, "_Size", ETParamType::Double, "0.5", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "位置");
    AddParamDesc(list, "_Amount", ETParamType::Vector4, "2,1,0,0", "数量");
    AddParamDesc(list, "_Distance", ETParamType::Vector4, "0.5,0,0,0", "距离");
    AddParamDesc(list, "_Roundness", ETParamType::Double, "0.0", "圆度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.3", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.0", "置换", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "20.0", "模糊", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "1.0", "阴影", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.0", "RGB分离", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    return list;
}

void ETLouverProjectionBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Dividing by plus or minus 57.29577951308232, the degrees in one radian, converts and signs
    // in one step: 90 is stored as about -1.5708 by 5_17_0 and 1.5708 by 5_17_1. "_Angle" is not
    // converted and stays in degrees.
    if (key == "_Rotation") value = value / rotationDivisor();
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

std::shared_ptr<ETEffect> ETLouverProjectionBase::blurEffect() { return GetOrCreateCacheEffect("4_6_8", "4_6_8"); }
std::shared_ptr<ETEffect> ETLouverProjectionBase::displaceMapEffect() { return GetOrCreateCacheEffect("1_22_2"); }
std::shared_ptr<ETEffect_3_40_2_RGBSplit> ETLouverProjectionBase::rgbSplitEffect() {
    // The cast is needed to reach SetupParams, which is called through the split class. The result
    // shares ownership with the cached child.
    return std::dynamic_pointer_cast<ETEffect_3_40_2_RGBSplit>(GetOrCreateCacheEffect("3_40_2"));
}

ETRenderStatus ETLouverProjectionBase::BlurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                  double blurSize) {
    const std::shared_ptr<ETEffect> blur = blurEffect();
    // The children are cached, so each helper sets its inputs again before every draw instead of
    // relying on the previous values.
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, blurSize);
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    return blur->DoBlit(-1, -1, outputTex, 0, {});
}

ETRenderStatus ETLouverProjectionBase::DisplaceMapRender(const TexturePtr& inputTex, const TexturePtr& displaceTexture,
                                                         const RenderTexturePtr& outputTex, double intensity,
                                                         std::int32_t mode, std::int32_t style) {
    const std::shared_ptr<ETEffect> displace = displaceMapEffect();
    displace->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    displace->SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, displaceTexture, "");
    // Scales the shift with the picture, taking 1080 on the shorter side as 1: an intensity of 10
    // stays 10 at 1920 x 1080 and becomes 5 at 960 x 540. The sign of the intensity is kept.
    const float side = static_cast<float>(std::min(outputTex->width(), outputTex->height())) / 1080.0f;
    const double k = static_cast<double>(side) * intensity;
    displace->SetupDoubleValue(F::S_IntensityHorizontal, F::P_IntensityHorizontal, k);
    displace->SetupDoubleValue(F::S_IntensityVertical, F::P_IntensityVertical, k);
    displace->SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    displace->SetupIntegerValue(F::S_Style, F::P_Style, style);
    return displace->DoBlit(-1, -1, outputTex, 0, {});
}

ETRenderStatus ETLouverProjectionBase::RGBSplitRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                      double strength, double angle, std::int32_t mode,
                                                      std::int32_t type) {
    const std::shared_ptr<ETEffect_3_40_2_RGBSplit> split = rgbSplitEffect();
    if (!split) return ETRenderStatus::RenderingError;
    // SetupParams takes type before mode, the reverse of this method's own parameters. Both are
    // integers, so the compiler would not catch a swap.
    split->SetupParams(inputTex, strength, angle, type, mode);
    split->SetupIntegerValue(F::S_Style, F::P_Style, 1);
    return split->DoBlit(-1, -1, outputTex, 0, {});
}

// The requested pass index is ignored, since one call runs both passes.
ETRenderStatus ETLouverProjectionBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const int w = output->width(), h = output->height();
    // This one temporary serves twice: first for the displaced strips, then for the blurred ones.
    const RenderTexturePtr rt = GetTemporary(w, h, 0);
    const orvik::Vector4 d = GetMatVector(F::P_Direction);
    const orvik::Vector4 p = GetMatVector(F::P_Position);
    // At 1920 x 1080 a position of (0.5, 0.25, 2) becomes a translation of (960, 270, 2). The
    // fourth component is not used.
    const orvik::Vector3 t(p.x * static_cast<float>(w), p.y * static_cast<float>(h), p.z);
    // Minus the direction angles, turned about Z first, then X, then Y (fixed axes).
    const orvik::Quaternion q = orvik::Quaternion::Euler(-d.x, -d.y, -d.z);
    const orvik::Matrix4x4 m = orvik::Matrix4x4::TRS(t, q, orvik::Vector3(1, 1, 1));
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, m);
    // Unit scale leaves a pure rotation and translation, which can be inverted. Both matrices must
    // be set before pass 0 is drawn.
    SetupMatrixValue(F::S_TransformMatrixInverse, F::P_TransformMatrixInverse, m.inverse());
    // The qualified call runs the base class's single pass; an unqualified one would call this
    // override again without end.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    // From here each stage reads one texture and writes the other, so no stage samples its own
    // target. The strips are in the output, and the layer serves as the displacement map.
    DisplaceMapRender(output, GetMatTexture(F::P_InputTex), rt, GetMatFloat(F::P_Intensity), 3, 3);
    RGBSplitRender(rt, output, GetMatFloat(F::P_Strength), GetMatFloat(F::P_Angle), 0, 1);
    // Overwrites the displaced strips in rt, which the split has already consumed.
    BlurRender(output, rt, GetMatFloat(F::P_BlurSize));
    // Bound only now because rt holds the finished strips only after the blur. Pass 1 can then
    // draw to the output, which has served as working space until here.
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, rt, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Pass 1 samples rt, so it must be held until that draw is done.
    ReleaseTemporary(rt);
    return status;
}

std::string ETEffect_5_17_0_LouverProjection::GetEffectDescription() { return "<5_17_0>[百叶窗投影]"; }
std::int32_t ETEffect_5_17_0_LouverProjection::GetVersion() { return 20231016; }
std::string ETEffect_5_17_1_LouverProjection::GetEffectDescription() { return "<5_17_1>[百叶窗投影]"; }
std::int32_t ETEffect_5_17_1_LouverProjection::GetVersion() { return 20231016; }

ET_REGISTER_EFFECT(ETEffect_5_17_0_LouverProjection);
ET_REGISTER_EFFECT(ETEffect_5_17_1_LouverProjection);
// ETEffect_5_17_1_LouverProjection draws with the program of ETEffect_5_17_0_LouverProjection.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_17_1_LouverProjection, "ETEffect_5_17_0_LouverProjection");

}  // namespace ET
