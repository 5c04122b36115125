/*
 * Supplies the schemas, descriptions and versions of the crop effects and registers each class.
 * Keys with the same parameters take their list from one builder in the anonymous namespace, so an
 * edit there changes the schema of every key that calls it. Two classes choose the shader pass
 * from the output texture and then hand over to ETEffect::DoBlit; values the shader needs must be
 * in the material before that call. The simple cut instead asks for a larger canvas through
 * Expand.
 */
#include "effects/library/cat5_key/crop/ETCropEffects.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// The schema of the edge crops 5_10_0 and 5_10_1.
ETEffectParamList CropEdgeParameters() {
    // Four fractions from 0 to 1, one per side. The defaults of 0 remove nothing, so a freshly
    // loaded crop shows the whole input.
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Left", ETParamType::Double, "0", "裁剪框 left", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Top", ETParamType::Double, "0", "裁剪框 top", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Right", ETParamType::Double, "0", "裁剪框 right", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Bottom", ETParamType::Double, "0", "裁剪框 bottom",
                           ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// The schema of the photo crops 5_50_0 and 5_50_1.
ETEffectParamList CropRectParameters() {
    // The default "0,0,1,1" starts at the origin with full width and height, which is the whole
    // picture.
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Rect", ETParamType::Vector4, "0,0,1,1", "裁剪框 x,y,width,height");
    return list;
}

// The schema of the crop masks: withType adds "_Type", withInvert "_Invert".
ETEffectParamList CropMaskParameters(bool withType, bool withInvert) {
    // Gives two to four rows: the input and the mask are there in any case, and the optional rows
    // follow in a fixed order, "_Type" before "_Invert". With (false, false) only the two textures
    // remain; (true, true) yields all four.
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexMask", ETParamType::RetainInput, "", "裁切蒙版");
    if (withType) ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "使用Alpha通道");
    if (withInvert)
        ETEffect::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转",
                               ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"关", "0"}, {"开", "1"}}));
    return list;
}

}  // namespace

// ---- 5_10_0 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_10_0_cut::GetParameters() { return CropEdgeParameters(); }
std::string ETEffect_5_10_0_cut::GetEffectDescription() { return "<5_10_0>[裁剪]"; }
std::int32_t ETEffect_5_10_0_cut::GetVersion() { return 20220525; }

void ETEffect_5_10_0_cut::SetupParams(const TexturePtr& texture, double _Left, double _Top, double _Right,
                                      double _Bottom) {
    // The fractions are passed on as given; the range 0 to 1 is stated only in the schema's slider
    // styles. Each call takes the S_ and the P_ constant of the same property, so a new parameter
    // needs both.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    SetupDoubleValue(F::S_Left, F::P_Left, _Left);
    SetupDoubleValue(F::S_Top, F::P_Top, _Top);
    SetupDoubleValue(F::S_Right, F::P_Right, _Right);
    SetupDoubleValue(F::S_Bottom, F::P_Bottom, _Bottom);
}

ET_REGISTER_EFFECT(ETEffect_5_10_0_cut);

// ---- 5_10_1 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_10_1_cut::GetParameters() { return CropEdgeParameters(); }
std::string ETEffect_5_10_1_cut::GetEffectDescription() { return "<5_10_1>[裁剪]"; }
std::int32_t ETEffect_5_10_1_cut::GetVersion() { return 20220525; }

void ETEffect_5_10_1_cut::SetupParams(const TexturePtr& texture, double _Left, double _Top, double _Right,
                                      double _Bottom) {
    // Same values in the same order as 5_10_0, so a caller can fill either key alike; the two
    // differ in the pass that DoBlit draws.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    SetupDoubleValue(F::S_Left, F::P_Left, _Left);
    SetupDoubleValue(F::S_Top, F::P_Top, _Top);
    SetupDoubleValue(F::S_Right, F::P_Right, _Right);
    SetupDoubleValue(F::S_Bottom, F::P_Bottom, _Bottom);
}

ETRenderStatus ETEffect_5_10_1_cut::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The pass depends on the target's format, so there must be a target to look at.
    ETDebug::Assert(output != nullptr, [this] { return "裁剪 " + EffectName() + " 的输出 output 不是 RenderTexture"; });
    // The format is read anew for each draw, so one instance can serve an R8 matte and a colour
    // target in turn. The caller's pass index is left unnamed and has no influence.
    const std::int32_t pass = output->format() == orvik::gpu::RenderTextureFormat::R8 ? 1 : 0;
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_10_1_cut);

// ---- 5_11_0 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_11_0_cutScale::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5,0.5,0,0", "中心", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0, 10));
    // x is the width part and y the height part, as DoBlit divides x by y and compares the result
    // with the output's width over height. The default 1,1 asks for a square.
    AddParamDesc(list, "_RatioHtoW", ETParamType::Vector4, "1,1,0,0", "W ：H", CreatePostionStyle(0, 1));
    return list;
}
std::string ETEffect_5_11_0_cutScale::GetEffectDescription() { return "<5_11_0>[裁剪]"; }
std::int32_t ETEffect_5_11_0_cutScale::GetVersion() { return 20220615; }

ETRenderStatus ETEffect_5_11_0_cutScale::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The output's width and height are read below, so a target is required before the pass can be
    // chosen.
    ETDebug::Assert(output != nullptr, [this] { return "裁剪 " + EffectName() + " 的输出 output 不是 RenderTexture"; });
    const orvik::Vector4 shape = GetMatVector(F::P_RatioHtoW);
    // The division runs in single precision and is widened only afterwards, which matters when
    // both ratios are equal on paper: 16 : 9 becomes about 1.77777779, just above the double
    // 1.77777778 of a 1920 x 1080 output, and so takes pass 0. A y of 0 with a positive x gives
    // infinity, which also takes pass 0.
    const double ratio = static_cast<double>(static_cast<float>(shape.x) / static_cast<float>(shape.y));
    SetupDoubleValue(F::S_Ratio, F::P_Ratio, ratio);
    // Both sides are cast before dividing; with integer sizes 1920 / 1080 would otherwise be cut
    // to 1.
    const double outputRatio = static_cast<double>(output->width()) / static_cast<double>(output->height());
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, outputRatio);
    // A 0 : 0 shape gives NaN, which compares false: the narrower pass.
    const std::int32_t pass = ratio > outputRatio ? 0 : 1;
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_11_0_cutScale);

// ---- 5_45_0 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_45_0_simpleCut::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // The default strength is 0, so the slices are not pushed apart until it is raised.
    AddParamDesc(list, "_Strength", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Amount", ETParamType::Double, "2", "频率", CreateSliderStyle(1, 100));
    return list;
}
std::string ETEffect_5_45_0_simpleCut::GetEffectDescription() { return "<5_45_0>[简单裁剪]"; }
std::int32_t ETEffect_5_45_0_simpleCut::GetVersion() { return 20240905; }

orvik::Vector2Int ETEffect_5_45_0_simpleCut::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Only the layer's size counts: 101 x 75 gives 202 x 150. Rounding goes up, so a fractional
    // product does not cost the canvas its last pixel.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ET_REGISTER_EFFECT(ETEffect_5_45_0_simpleCut);

// ---- 5_50_0, 5_50_1 ----------------------------------------------------------------------------

ETEffectParamList ETEffect_5_50_0_cut::GetParameters() { return CropRectParameters(); }
std::string ETEffect_5_50_0_cut::GetEffectDescription() { return "<5_50_0>[裁剪照片]"; }
std::int32_t ETEffect_5_50_0_cut::GetVersion() { return 20211021; }
ET_REGISTER_EFFECT(ETEffect_5_50_0_cut);

// The class repeats 5_50_0 apart from key and description; what sets the two crops apart outside
// the picture is decided in the shader.
ETEffectParamList ETEffect_5_50_1_cut::GetParameters() { return CropRectParameters(); }
std::string ETEffect_5_50_1_cut::GetEffectDescription() { return "<5_50_1>[裁剪照片2.0]"; }
std::int32_t ETEffect_5_50_1_cut::GetVersion() { return 20211021; }
ET_REGISTER_EFFECT(ETEffect_5_50_1_cut);

// ---- 5_51_0 to 5_51_3 --------------------------------------------------------------------------

ETEffectParamList ETEffect_5_51_0_cutMask::GetParameters() { return CropMaskParameters(true, false); }
std::string ETEffect_5_51_0_cutMask::GetEffectDescription() { return "<5_51_0>[裁切蒙版]"; }
std::int32_t ETEffect_5_51_0_cutMask::GetVersion() { return 20211021; }
ET_REGISTER_EFFECT(ETEffect_5_51_0_cutMask);

// Neither option is in the list, leaving just the two textures; "_Type" can then reach the shader
// only from a parent effect.
ETEffectParamList ETEffect_5_51_1_cutMask::GetParameters() { return CropMaskParameters(false, false); }
std::string ETEffect_5_51_1_cutMask::GetEffectDescription() { return "<5_51_1>[裁切蒙版]"; }
std::int32_t ETEffect_5_51_1_cutMask::GetVersion() { return 20211021; }
ET_REGISTER_EFFECT(ETEffect_5_51_1_cutMask);

// Both options are on. "_Fade" has no row here, so it is not a stored parameter of this key and
// has to be forwarded by the effect that uses the mask as its child.
ETEffectParamList ETEffect_5_51_2_cutMask::GetParameters() { return CropMaskParameters(true, true); }
std::string ETEffect_5_51_2_cutMask::GetEffectDescription() { return "<5_51_2>[裁切蒙版]"; }
std::int32_t ETEffect_5_51_2_cutMask::GetVersion() { return 20220525; }
ET_REGISTER_EFFECT(ETEffect_5_51_2_cutMask);

// Schema and version match 5_51_2, so a parent can set the same parameters on either; only the
// shader's reading of "_Type" 0 differs.
ETEffectParamList ETEffect_5_51_3_cutMask::GetParameters() { return CropMaskParameters(true, true); }
std::string ETEffect_5_51_3_cutMask::GetEffectDescription() { return "<5_51_3>[裁切蒙版]"; }
std::int32_t ETEffect_5_51_3_cutMask::GetVersion() { return 20220525; }
ET_REGISTER_EFFECT(ETEffect_5_51_3_cutMask);

}  // namespace ET
