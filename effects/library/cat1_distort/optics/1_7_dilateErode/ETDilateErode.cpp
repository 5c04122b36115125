/*
 * Builds the parameter lists for the dilate / erode variants and holds the drawing and canvas code
 * that some of them share. Both DoBlit overrides first store a resolution ratio on the effect,
 * then hand the draw to ETEffect::DoBlit. The growing variant also enlarges its canvas through
 * Expand, so that dilated edges have room. The macros at the end tie each variant's name,
 * description and version to its list.
 */
#include "effects/library/cat1_distort/optics/1_7_dilateErode/ETDilateErode.h"

#include <algorithm>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

ETEffectParamList ETDilateErodeRows() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Int, "0", "膨胀系数", ETEffect::CreateSliderStyle(-100, 100));
    return list;
}

ETEffectParamList ETDilateErodeRatioRows() {
    ETEffectParamList list = ETDilateErodeRows();
    // Only the starting value: ETDilateErodeScaled::DoBlit overwrites "_Ratio" on each draw.
    ETEffect::AddParamDesc(list, "_Ratio", ETParamType::Double, "1.0", "和480的比例");
    return list;
}

ETEffectParamList ETDilateErodeOutlineRows() {
    // Starts from the plain list, so this schema has no "_Ratio" row; the ratio comes from DoBlit
    // alone.
    ETEffectParamList list = ETDilateErodeRows();
    ETEffect::AddParamDesc(list, "_Width", ETParamType::Double, "0", "强度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Int, "1", "数量", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_Style", ETParamType::Int, "0", "开关");
    return list;
}

ETEffectParamList ETDilateErodeGrowingRows() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Int, "0", "膨胀系数", ETEffect::CreateSliderStyle(-20, 20));
    return list;
}

namespace {

// The kernel scaled to the resolution: min(output width, height) / 480 under "_Ratio".
void StoreResolutionRatio(ETEffect& effect, const ETEffect::RenderTexturePtr& output) {
    // The cast comes before the division to keep the fraction: 1920 x 1080 gives 1080 / 480 =
    // 2.25, and so does 1080 x 1920. The output must not be null.
    const double ratio = static_cast<double>(std::min(output->width(), output->height())) / 480.0;
    effect.SetupDoubleValue(ETShaderFactory::S_Ratio, ETShaderFactory::P_Ratio, ratio);
}

}  // namespace

ETRenderStatus ETDilateErodeScaled::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    StoreResolutionRatio(*this, output);
    // Pass 0 is drawn whatever index the caller gives, unlike in ETDilateErodeGrowing, which
    // forwards it.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ETDilateErodeGrowing::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t passIndex, const ExtProducer& ext) {
    StoreResolutionRatio(*this, output);
    ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETDilateErodeGrowing::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const std::int32_t m = std::min(sizeEntity.oriRenderSize.x, sizeEntity.oriRenderSize.y);
    // Erosion needs no extra room, so negative intensities count as 0 and f stays at 1.01.
    const double grow = static_cast<double>(std::max(FindParam<std::int32_t>("_Intensity", nrfi), 0));
    // The factor 2 pads both sides. With m = 1080 and intensity 20 the radius is 45 pixels, so 90
    // are added over 1080: 0.0833 + 1.01 = 1.0933.
    const double f = m != 0 ? grow * (static_cast<double>(m) / 480.0) * 2.0 / static_cast<double>(m) + 1.01
                            : 2.0 * grow / 480.0 + 1.01;
    return ETMath::RoundToVector2Int(sizeEntity.expandedSize, static_cast<float>(f));
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_7_0_dilateErode, "<1_7_0>[收缩膨胀]", 20211021, ETDilateErodeRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_7_1_dilateErode, "<1_7_1>[不透明度收缩膨胀]", 20211021, ETDilateErodeRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_7_2_dilateErode, "<1_7_2>[收缩膨胀，不同分辨率效果保持一致]", 20220803,
                         ETDilateErodeRatioRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_7_3_dilateErode, "<1_7_3>[收缩膨胀，不同分辨率效果保持一致][描边]", 20220922,
                         ETDilateErodeOutlineRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_7_4_dilateErode, "<1_7_4>[收缩膨胀，不同分辨率效果保持一致][适配多特效(撑大)]",
                         20221102, ETDilateErodeGrowingRows());
ET_EFFECT_SHADER_VARIANT(ETEffect_1_7_4_dilateErode, "ETEffect_1_7_2_dilateErode");

}  // namespace ET
