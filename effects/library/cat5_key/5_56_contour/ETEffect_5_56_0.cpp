/*
 * Draws contour lines in two passes of one shader and asks for a larger canvas to hold them.
 * DoBlit passes the lines from the first pass to the second through a temporary texture, so the
 * order of its steps matters. ExpandResourceLayer works apart from the drawing and reads none of
 * the parameters.
 */
#include "effects/library/cat5_key/5_56_contour/ETEffect_5_56_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {
using ContourF = ETShaderFactory;
// Applied to width and height alike, so the canvas has four times the area.
constexpr float kContourCanvasRatio = 2.0f;
}  // namespace

std::string ETEffect_5_56_0_contour_轮廓线::GetEffectDescription() { return "<5_56_0>[MX][轮廓线]"; }
std::int32_t ETEffect_5_56_0_contour_轮廓线::GetVersion() { return 20240624; }

ETEffectParamList ETEffect_5_56_0_contour_轮廓线::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "1, 1, 1, 1", "颜色");
    AddParamDesc(list, "_Offset", ETParamType::Double, "10", "外凸", CreateSliderStyle(0, 150));
    AddParamDesc(list, "_Width", ETParamType::Double, "5", "宽度", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Fill", ETParamType::Double, "1", "混合程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Count", ETParamType::Int, "1", "数量", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "相位", CreateSliderStyle(-999, 999));
    AddParamDesc(list, "_Fade", ETParamType::Int, "0", "褪色", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_5_56_0_contour_轮廓线::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ContourF;
    const RenderTexturePtr lines = GetTemporary(output->width(), output->height(), 0,
                                                orvik::gpu::RenderTextureFormat::Default,
                                                RenderTextureReadWrite::Default, 1, false);
    // The status is only noted, so the compose pass still runs when this one reports something
    // else.
    statusNote_.Note(EffectName(), "line pass", ETEffect::DoBlit(rfi, nrfi, lines, 0, ext));
    // Bound between the passes: pass 1 reads the finished lines here, while binding it earlier
    // would offer pass 0 the texture it is drawing into.
    SetupUrlInputValue(F::S_InputTex2, F::P_InputTex2, lines, "");
    statusNote_.Note(EffectName(), "compose pass", ETEffect::DoBlit(rfi, nrfi, output, 1, ext));
    // Given back only after pass 1 has read it.
    ReleaseTemporary(lines);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_5_56_0_contour_轮廓线::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                                      const Modrel::MdExpandSizeEntity& sizeEntity) {
    // With a whole ratio the products are whole too, 1921 x 1081 giving 3842 x 2162; the rounding
    // up matters only for a fractional ratio.
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, kContourCanvasRatio);
}

ET_REGISTER_EFFECT(ETEffect_5_56_0_contour_轮廓线);

}  // namespace ET
