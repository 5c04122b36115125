/*
 * Draws animated rain over a picture, either in one pass over a prepared background or in three
 * passes that build a drop layer, shrink it and composite. Both ways pass data between steps
 * through the effect's own material: a step writes its textures and numbers there, and the next
 * draw reads them. Some values are overwritten by results derived from them, so the order of reads
 * and writes matters. The blur is left to a cached child effect, which is created only when a blur
 * is asked for.
 */
#include "effects/library/cat1_distort/stylise/1_50_rainDrops/ETRainDrops.h"

#include <algorithm>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using RainF = ETShaderFactory;

namespace {

// The rows of 1_50_0; 1_50_1 has them without "_InputTexGauss".
ETEffectParamList RainDropsRows(bool withGauss) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    if (withGauss) ETEffect::AddParamDesc(list, "_InputTexGauss", ETParamType::RetainInput, "", "模糊图");
    ETEffect::AddParamDesc(list, "_Speed", ETParamType::Double, "1.0", "速度", ETEffect::CreateSliderStyle(0, 100));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始相位", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Position", ETParamType::Vector4, "0.0,0.0,0,0", "偏移");
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "1.5", "缩放", ETEffect::CreateSliderStyle(0.01, 10));
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Double, "1.0", "降雨量", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "1", "模糊类型", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "8.0", "模糊半径", ETEffect::CreateSliderStyle(0, 8));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "模糊不透明度",
                           ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// "_BlurSize" x "_Amount" in single precision: the blur shrinks with the rain.
float RainBlurSize(const ETEffect& e) { return e.GetMatFloat(RainF::P_BlurSize) * e.GetMatFloat(RainF::P_Amount); }

}  // namespace

std::shared_ptr<ETEffect> ETRainDropsBase::blurEffect() { return GetOrCreateCacheEffect("4_6_3", "4_6_3"); }

ETRenderStatus ETRainDropsBase::blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                           double blurSize) {
    const std::shared_ptr<ETEffect> blur = blurEffect();
    blur->SetupUrlInputValue(RainF::S_InputTex, RainF::P_InputTex, inputTex, "");
    // The child gets the size in its full range, up to 8 from the sliders, while the rain shader's
    // own "_BlurSize" is sent scaled by 0.01.
    blur->SetupDoubleValue(RainF::S_BlurSize, RainF::P_BlurSize, blurSize);
    blur->SetupIntegerValue(RainF::S_Iterations, RainF::P_Iterations, 4);
    blur->SetupIntegerValue(RainF::S_Scale, RainF::P_Scale, 1);
    return blur->DoBlit(-1, -1, outputTex, 0);
}

// Reads and overwrites the same value, so it must run just once per DoBlit: with speed 2.5 at
// frame 12 the first call stores 30, and a second would store 360.
void ETRainDropsBase::SetupDropTime(std::int64_t rfi) {
    SetupDoubleValue(RainF::S_Speed, RainF::P_Speed,
                     static_cast<double>(GetMatFloat(RainF::P_Speed) * static_cast<float>(rfi)));
}

// ---- 1_50_0 --------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_50_0_rainDrops, "<1_50_0>[雨滴]", 20221009, RainDropsRows(true));

ETRenderStatus ETEffect_1_50_0_rainDrops::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t passIndex, const ExtProducer& ext) {
    const TexturePtr in = GetMatTexture(RainF::P_InputTex);
    const RenderTexturePtr gauss = GetTemporary(in->width(), in->height());
    // Read before "_BlurSize" is overwritten below; read afterwards, it would already carry the
    // 0.01 and "_Amount" would be applied twice.
    const float bs = RainBlurSize(*this);
    // Any "_Type" other than 0 takes a sharp copy, so the composite finds a picture of the input's
    // size in "_InputTexGauss" either way.
    if (GetMatInteger(RainF::P_Type) != 0)
        Blit(in, gauss);
    else
        blurRender(in, gauss, static_cast<double>(bs));
    SetupDropTime(rfi);
    SetupDoubleValue(RainF::S_BlurSize, RainF::P_BlurSize, static_cast<double>(bs * 0.01f));
    SetupUrlInputValue(RainF::S_InputTexGauss, RainF::P_InputTexGauss, gauss, "");
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    // Released only after the draw, which still samples it.
    ReleaseTemporary(gauss);
    return ETRenderStatus::Rendered;
}

// ---- 1_50_1 --------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_50_1_rainDrops, "<1_50_1>[雨滴][性能优化]", 20230426, RainDropsRows(false));

ETRenderStatus ETEffect_1_50_1_rainDrops::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using orvik::gpu::RenderTextureFormat;
    const TexturePtr in = GetMatTexture(RainF::P_InputTex);
    // The smaller side is taken per axis, so the working size can have a different aspect from
    // both pictures: 2000 x 1000 into 1500 x 1200 works at 1500 x 1000.
    const int w = std::min(in->width(), output->width());
    const int h = std::min(in->height(), output->height());
    // The casts avoid an integer division, which would turn 64 / 48 into 1 instead of 1.333.
    SetupDoubleValue(RainF::S_RatioWtoH, RainF::P_RatioWtoH, static_cast<double>(w) / static_cast<double>(h));
    SetupDropTime(rfi);

    const RenderTexturePtr drops = GetTemporary(w, h);
    ETEffect::DoBlit(rfi, nrfi, drops, 0, ext);

    // The factor exceeds 1 once the longer side passes 768, and from there on it brings that side
    // to about 768. For example, 1536 x 864 gives s = 2 and a layer of 768 x 432, while 700 x 300
    // keeps its size.
    const double s = std::max(1.0, static_cast<double>(std::max(w, h)) / 1920.0 * 2.5);
    const bool r8 = COMTextureHelper::SupportsR8Texture();
    const RenderTexturePtr reduced =
        GetTemporary(static_cast<int>(w / s), static_cast<int>(h / s), 0,
                     r8 ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32);
    SetupDoubleValue(RainF::S_Ratio, RainF::P_Ratio, s);
    SetupUrlInputValue(RainF::S_InputTex1, RainF::P_InputTex1, drops, "");
    // The pass must match the format chosen above: 3 writes the single-channel target, 4 the
    // four-channel one.
    ETEffect::DoBlit(rfi, nrfi, reduced, r8 ? 3 : 4, ext);

    // "_InputTex1" held the full drop layer for the reduction and now holds the reduced one, so
    // this has to follow that draw. The full layer moves to "_InputTex2", and the composite reads
    // both.
    SetupUrlInputValue(RainF::S_InputTex1, RainF::P_InputTex1, reduced, "");
    SetupUrlInputValue(RainF::S_InputTex2, RainF::P_InputTex2, drops, "");
    const float bs = RainBlurSize(*this);
    if (GetMatInteger(RainF::P_Type) != 0) {
        SetupUrlInputValue(RainF::S_InputTexGauss, RainF::P_InputTexGauss, drops, "");
        SetupDoubleValue(RainF::S_BlurSize, RainF::P_BlurSize, static_cast<double>(bs * 0.01f));
        ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
    } else if (bs != 0.0f) {
        // The blur is made at the working size, not the input's, so it matches the drop layer.
        const RenderTexturePtr blurred = GetTemporary(w, h);
        blurRender(in, blurred, static_cast<double>(bs));
        SetupUrlInputValue(RainF::S_InputTexGauss, RainF::P_InputTexGauss, blurred, "");
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
        ReleaseTemporary(blurred);
    } else {
        // The input itself stands in for the blur, which saves a temporary and leaves the child
        // uncreated.
        SetupUrlInputValue(RainF::S_InputTexGauss, RainF::P_InputTexGauss, in, "");
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    }
    // Both layers are held until here because each composite branch samples them.
    ReleaseTemporary(drops);
    ReleaseTemporary(reduced);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
