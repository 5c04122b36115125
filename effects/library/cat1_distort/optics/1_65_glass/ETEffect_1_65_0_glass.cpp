/*
 * Turns the alpha of a glass picture into a coverage field, smooths and blurs that field, and
 * draws it as glass over the input. DoBlit runs the whole chain, with SmoothingIterations choosing
 * between two routes and BlurEffect supplying the child that blurs. The passes talk through shared
 * material inputs, so each Setup call must come before the pass that reads it. The user's
 * placement is read first, overwritten for the field pass and restored for the last pass.
 */
#include "effects/library/cat1_distort/optics/1_65_glass/ETEffect_1_65_0_glass.h"

#include <algorithm>
#include <stdexcept>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

std::string ETEffect_1_65_0_glass::GetEffectDescription() { return "<1_65_0>[玻璃]"; }

std::int32_t ETEffect_1_65_0_glass::GetVersion() { return 20240820; }

ETEffectParamList ETEffect_1_65_0_glass::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_InputTexTransform", ETParamType::RetainInput, "", "纹理");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.0", "大小", CreateSliderStyle(0.1, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1.0, 1.0, 0, 0", "拉伸");
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.0, 0.0, 0, 0", "偏移");
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.2", "半径", CreateSliderStyle(0.01, 1));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "20", "模糊", CreateSliderStyle(0, 200));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "1", "扭曲", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_SampleRange", ETParamType::Int, "2", "平滑采样", CreateSliderStyle(1, 20));
    AddParamDesc(list, "_Reflect", ETParamType::Double, "0.2", "折射", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0.2", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mirror", ETParamType::Double, "0.25", "反射", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 1, 1, 1", "颜色");
    AddParamDesc(list, "_ColorA", ETParamType::Color, "1, 1, 1, 1", "高光色");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "45", "角度", CreateSliderStyle(0, 90));
    AddParamDesc(list, "_Angle1", ETParamType::Double, "45", "角度1", CreateSliderStyle(-360, 360));
    return list;
}

std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETEffect_1_65_0_glass::BlurEffect() {
    // The cast yields null when the cached effect is of another class, and DoBlit asserts on that
    // before using it.
    return std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
}

orvik::Vector2Int ETEffect_1_65_0_glass::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Working from the original size keeps repeated calls from compounding: 100 x 50 gives 200 x
    // 100 even when the canvas already stands at 300 x 300.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

std::optional<orvik::Color> ETEffect_1_65_0_glass::WillOverWriteEngineLayerInput() {
    return orvik::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

orvik::Vector4 ETEffect_1_65_0_glass::SmoothingIterations(float radius, std::int32_t w, std::int32_t h) {
    // The longer side sets the scale, so portrait and landscape frames get the same radius. For
    // 0.3 on 1000 x 1000, r = 30 x 1000 / 960 = 31.25.
    const float r = radius * 100.0f * static_cast<float>(std::max(w, h)) / 960.0f;
    const std::int32_t n = static_cast<std::int32_t>(r);
    // k is the number of steps to each side: n = 200 gives 4, and n = 400 would give 8 but is
    // capped at 5. The next line lifts 0 to 1, so k can serve as a divisor of n.
    std::int32_t k = std::min(n / 50, 5);
    if (k < 2) k = 1;
    return {r, static_cast<float>(n), static_cast<float>(k), 0.0f};
}

ETRenderStatus ETEffect_1_65_0_glass::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr in = GetMatTexture(F::P_InputTex);
    // On an adjustment layer src is the input itself, so a missing "_InputTex" there also ends in
    // the throw below, ahead of the assertion on in.
    const TexturePtr src = LayerType() == ETClipType::AdjustmentLayer ? in : GetLayerInputTexture();
    if (!src) throw std::runtime_error("GetLayerInputTexture 获取到 null");
    ETDebug::Assert(in != nullptr, [] { return std::string("<1_65_0> 玻璃：参数未找到：_InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<1_65_0> 玻璃：没有输出纹理"); });
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, src, "");

    // These reads must stay above the field setup, which writes its own "_Stretch", "_Offset" and
    // "_Rotation" into the same properties. The locals are what the last pass gets back.
    const float scale = GetMatFloat(F::P_Scale);
    const orvik::Vector4 stretch = GetMatVector(F::P_Stretch);
    const orvik::Vector4 offset = GetMatVector(F::P_Offset);
    const float rotation = GetMatFloat(F::P_Rotation);

    const RenderTextureFormat fmt =
        COMTextureHelper::SupportsRG16Texture() ? RenderTextureFormat::RG16 : RenderTextureFormat::ARGB32;

    std::int32_t w = in->width();
    std::int32_t h = in->height();
    // The record may be empty; the frame then stays at the input's size, as it does on every layer
    // kind other than a resource layer.
    const std::shared_ptr<Modrel::MdExpandSizeEntity> record = ExpandSize();
    if (record && LayerType() == ETClipType::ResourceLayer) {
        w = record->privExpandedSize.x;
        h = record->privExpandedSize.y;
    }
    // Comparing the two aspect ratios tells which side limits the fit. With f = 1.3333, a glass of
    // g = 2 gets (0.8, 0.5333), and one of g = 0.5 gets (0.3, 0.8).
    const float f = static_cast<float>(w) / static_cast<float>(h);
    const float g = static_cast<float>(src->width()) / static_cast<float>(src->height());

    // The glass fitted into the working frame, its own proportions kept.
    SetupVector4Value(F::S_Stretch, F::P_Stretch,
                      f <= g ? orvik::Vector4(0.8f, 0.8f * f / g, f, g) : orvik::Vector4(0.8f * g / f, 0.8f, f, g));
    SetupVector4Value(F::S_Offset, F::P_Offset, orvik::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, 0.0);

    const RenderTexturePtr t1 = GetTemporary(w, h, 0, fmt, RenderTextureReadWrite::Default, 1, false);
    ETEffect::DoBlit(rfi, nrfi, t1, 0, ext);
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t1, "");

    const orvik::Vector4 iterations = SmoothingIterations(GetMatFloat(F::P_Radius), w, h);
    SetupVector4Value(F::S_Iterations, F::P_Iterations, iterations);
    const std::int32_t n = static_cast<std::int32_t>(iterations.y);

    const std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> blur = BlurEffect();
    ETDebug::Assert(blur != nullptr, [] { return std::string("<1_65_0> 玻璃：子效果 4_6_8 类型不对"); });
    const double blurSize = static_cast<double>(GetMatFloat(F::P_BlurSize));

    const RenderTexturePtr t2 = GetTemporary(w, h, 0, fmt, RenderTextureReadWrite::Default, 1, false);
    RenderTexturePtr result;
    // With n = 0 there is no whole pixel to smooth over, so the other branch skips pass 1 and
    // combines in pass 4.
    if (n >= 1) {
        ETEffect::DoBlit(rfi, nrfi, t2, 1, ext);
        const RenderTexturePtr t3 = GetTemporary(w, h, 0, fmt, RenderTextureReadWrite::Default, 1, false);
        // The child blurs the unsmoothed field in t1, not the result of pass 1, so t2 and t3 are
        // two separate treatments of the same field.
        blur->SetupParams(t1, blurSize, 0);
        blur->DoBlit(rfi, nrfi, t3, 0, ext);
        // Rebinding both inputs to t2 and t3 frees t1 to be the target of pass 2. Left bound, t1
        // would be read and written in the same draw.
        SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t2, "");
        SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, t3, "");
        ETEffect::DoBlit(rfi, nrfi, t1, 2, ext);
        result = t1;
        ReleaseTemporary(t2);
        ReleaseTemporary(t3);
    } else {
        blur->SetupParams(t1, blurSize, 0);
        blur->DoBlit(rfi, nrfi, t2, 0, ext);
        // Pass 4 reads both the field and its blurred copy, so its result needs a third texture.
        // t3 then becomes the result, and t1 is released here.
        const RenderTexturePtr t3 = GetTemporary(w, h, 0, fmt, RenderTextureReadWrite::Default, 1, false);
        SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, t1, "");
        SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, t2, "");
        ETEffect::DoBlit(rfi, nrfi, t3, 4, ext);
        result = t3;
        ReleaseTemporary(t2);
        ReleaseTemporary(t1);
    }

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, result, "");
    // The factor 1.25 cancels the 0.8 of the fit (0.8 x 1.25 = 1). Scale 1 therefore gives 1.25
    // times the stretch, and 0.625 times on a resource layer.
    float t = scale * 1.25f;
    if (LayerType() == ETClipType::ResourceLayer) t *= 0.5f;
    SetupVector4Value(F::S_Stretch, F::P_Stretch, orvik::Vector4(t * stretch.x, t * stretch.y, f, g));
    SetupVector4Value(F::S_Offset, F::P_Offset, offset);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, static_cast<double>(rotation));
    ETEffect::DoBlit(rfi, nrfi, output, 3, ext);
    // The last pass reads this texture, so it can go back only after that draw.
    ReleaseTemporary(result);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_65_0_glass);

}  // namespace ET
