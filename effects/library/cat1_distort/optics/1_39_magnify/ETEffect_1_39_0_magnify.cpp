/*
 * Draws a round magnifier as two branches that meet in a last pass: the lens mask with its
 * softened edge, and the picture enlarged and then bulged. The effect's own shader draws the mask
 * (pass 0) and the joining (pass 1), while child effects draw the steps between. Each step reads
 * the target of an earlier one, so the order of the blits decides the result. Both own passes work
 * from the same material, whose input texture is swapped between them.
 */
#include "effects/library/cat1_distort/optics/1_39_magnify/ETEffect_1_39_0_magnify.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_39_0_magnify::GetEffectDescription() { return "<1_39_0>[放大镜]"; }

std::int32_t ETEffect_1_39_0_magnify::GetVersion() { return 20220708; }

ETEffectParamList ETEffect_1_39_0_magnify::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Radius", ETParamType::Double, "1", "半径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Range", ETParamType::Double, "1", "放大百分比", CreateSliderStyle(1, 5));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "扭曲强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5,0.5,0,0", "中心");
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 1));
    return list;
}

// The child stays in this effect's cache, so what is set on it lasts between draws; DoBlit sets
// the properties it relies on again before each blit.
std::shared_ptr<ETEffect> ETEffect_1_39_0_magnify::ETEffect_1_11_2() {
    return GetOrCreateCacheEffect("1_11_2", "1_11_2");
}
std::shared_ptr<ETEffect> ETEffect_1_39_0_magnify::ETEffect_1_1_4() { return GetOrCreateCacheEffect("1_1_4", "1_1_4"); }
std::shared_ptr<ETEffect> ETEffect_1_39_0_magnify::ETEffect_4_0_3() { return GetOrCreateCacheEffect("4_0_3", "4_0_3"); }

ETRenderStatus ETEffect_1_39_0_magnify::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr in = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(in != nullptr, [] { return std::string("<1_39_0> 放大镜：参数未找到：_InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<1_39_0> 放大镜：没有输出纹理"); });
    const orvik::Vector4 center = GetMatVector(F::P_Center);
    const float radius = GetMatFloat(F::P_Radius);
    const float range = GetMatFloat(F::P_Range);
    const float intensity = GetMatFloat(F::P_Intensity);
    const float feather = GetMatFloat(F::P_Feather);

    const std::int32_t w = in->width();
    const std::int32_t h = in->height();
    const RenderTexturePtr m = GetTemporary(w, h);
    const RenderTexturePtr mf = GetTemporary(w, h);
    const RenderTexturePtr z = GetTemporary(w, h);
    const RenderTexturePtr zb = GetTemporary(w, h);

    // The ratio comes from the output, not from the input-sized mask, so that the lens is round
    // where it is seen. The casts keep the fraction: 1920 x 1080 gives 1.78, where integer
    // division would give 1.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    // The qualified name reaches the base class; a plain DoBlit would call this override again
    // without end.
    ETEffect::DoBlit(rfi, nrfi, m, 0, ext);

    const std::shared_ptr<ETEffect> gauss = ETEffect_4_0_3();
    gauss->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, m, "");
    gauss->SetupIntegerValue(F::S_Mode, F::P_Mode, 2);
    // The child counts on a 0 to 200 scale: feather 0.1 becomes 20, and 0 leaves the mask's edge
    // hard.
    gauss->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(feather * 200.0f));
    gauss->DoBlit(rfi, nrfi, mf, 0, ext);

    const std::shared_ptr<ETEffect> transform = ETEffect_1_1_4();
    transform->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
    // The lens centre is in texture coordinates (y up), the transform's anchor in canvas fractions
    // from the top-left corner (y down): the same point, so the picture is enlarged about the lens.
    transform->SetupVector4Value(F::S_Anchor, F::P_Anchor, orvik::Vector4(center.x, 1.0f - center.y, center.z, center.w));
    transform->SetupVector4Value(F::S_Scale, F::P_Scale, orvik::Vector4(range, range, 1.0f, 1.0f));
    transform->DoBlit(rfi, nrfi, z, 0, ext);

    const std::shared_ptr<ETEffect> bulge = ETEffect_1_11_2();
    bulge->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, z, "");
    bulge->SetupVector4Value(F::S_Center, F::P_Center, center);
    // Slider 0.5 becomes 0.02, which by the formula in magnify_test.cpp halves the reading
    // distance at the lens centre.
    bulge->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(intensity) * 0.04);
    bulge->SetupDoubleValue(F::S_Radius, F::P_Radius, static_cast<double>(radius));
    bulge->SetupDoubleValue(F::S_ConeRadius, F::P_ConeRadius, 5.0);
    bulge->DoBlit(rfi, nrfi, zb, 0, ext);

    // From here the material's input is the bulged picture; the original stays reachable through
    // in, fetched before the swap.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, zb, "");
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, mf, "");
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);

    ReleaseTemporary(m);
    ReleaseTemporary(mf);
    ReleaseTemporary(z);
    ReleaseTemporary(zb);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_39_0_magnify);

}  // namespace ET
