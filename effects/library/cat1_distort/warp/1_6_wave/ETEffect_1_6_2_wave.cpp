/*
 * Feeds a wave distortion its clip time and curved width, and enlarges the canvas for it. DoBlit
 * sets the time and leaves the drawing to the base class. SetupDoubleValue replaces the width by
 * its value on a Bezier curve, while Expand works from the width and height parameters without
 * applying that curve itself.
 */
#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_2_wave.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

std::string ETEffect_1_6_2_wave::GetEffectDescription() { return "<1_6_2>[波形变形]"; }
std::int32_t ETEffect_1_6_2_wave::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_1_6_2_wave::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_WaveHeight", ETParamType::Double, "10", "波形高度", CreateSliderStyle(0, 500));
    AddParamDesc(list, "_WaveWidth", ETParamType::Double, "40", "波形宽度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_WaveSpeed", ETParamType::Double, "1", "移动速度(单位:周期)", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Direction", ETParamType::Double, "0", "方向", CreateSliderStyle(-180, 180));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "相位", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Pinning", ETParamType::Int, "0", "固定边缘", ETWavePinningStyle());
    AddParamDesc(list, "_Amount", ETParamType::Double, "0", "固定区域", CreateSliderStyle(0, 0.25));
    return list;
}

void ETEffect_1_6_2_wave::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == ETShaderFactory::P_WaveWidth) {
        // The curve is built at the first width and then reused, so a change to points or step has
        // no effect while bezierPoints is set.
        if (!bezierPoints) {
            COMBezierHelper helper;
            bezierPoints = helper.DrawBezierCurves(points, step);
        }
        value = COMBezierHelper::ParamToCurve(*bezierPoints, value);
    }
    // Other values pass through unchanged, among them the time that DoBlit sends through this same
    // override.
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_6_2_wave::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, ETWaveClipTime(FPS(), nrfi));
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

orvik::Vector2Int ETEffect_1_6_2_wave::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const double w = FindParam<double>("_WaveWidth", nrfi);
    const double h = FindParam<double>("_WaveHeight", nrfi);
    // A wave without height needs no room, so the width adds nothing either.
    if (h == 0.0) return sizeEntity.expandedSize;
    const ETSizeEntity preview = PreviewSize();
    const float m = static_cast<float>(std::max(preview.width, preview.height));
    // The width counts as a share of the longer preview side. With 0.1, a height of 10 and a 1920
    // x 1080 preview, wm is 192 and the growth is 384 + 20 = 404.
    const float wm = static_cast<float>(w) * m;
    // nearbyint rounds half to even in the default rounding mode. The sum stays in double: a
    // height or width far outside the sliders would leave the int range. Both sliders start at 0,
    // so a canvas never shrinks (a negative sum, or NaN, grows by 0) and grows to at most
    // kMaxExpandedSide a side.
    const double grow = std::fmax(std::nearbyint(2.0 * static_cast<double>(wm)) +
                                      std::nearbyint(2.0 * static_cast<double>(static_cast<float>(h))),
                                  0.0);
    const auto side = [grow](int from) {
        const double v = static_cast<double>(from);
        // The limit is the larger of kMaxExpandedSide and the side itself, so a side already
        // beyond the maximum keeps its length instead of being cut.
        return static_cast<int>(std::fmin(v + grow, std::fmax(v, double{kMaxExpandedSide})));
    };
    // Growth starts from expandedSize, so it adds to what the canvas has already gained: 1920 x
    // 1080 plus 404 is 2324 x 1484, if the limit allows it.
    return {side(sizeEntity.expandedSize.x), side(sizeEntity.expandedSize.y)};
}

ET_REGISTER_EFFECT(ETEffect_1_6_2_wave);

}  // namespace ET
