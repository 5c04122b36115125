/*
 * Turns the kaleidoscope's parameters into the numbers for one draw and picks the shader pass; the
 * pixels themselves are folded in the shader. The setters keep the mirror flag, amount and angle
 * in members, and a later DoBlit reads these to work out the tangent and turns afresh. The canvas
 * growth stands apart: it depends on the layer's sizes and the adapter's answer, not on those
 * members.
 */
#include "effects/library/cat1_distort/optics/1_45_kaleidoscope/ETEffect_1_45_0_kaleidoscope.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

using F = ETShaderFactory;

namespace kaleidoscope_detail {
constexpr double kDegreesPerRadian = 57.29577951308232;
}  // namespace kaleidoscope_detail

std::int32_t ETEffect_1_45_0_kaleidoscope::sectors() const { return std::max(_amount, 1); }

std::string ETEffect_1_45_0_kaleidoscope::GetEffectDescription() { return "<1_45_0>[MX万花筒]"; }
std::int32_t ETEffect_1_45_0_kaleidoscope::GetVersion() { return 20230808; }

ETEffectParamList ETEffect_1_45_0_kaleidoscope::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    // Both list parameters share these label and value pairs, so on "_Mode" the "show" entry (1)
    // is the one that turns mirroring on.
    const Items shown = {{"显示", "1"}, {"隐藏", "0"}};
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Amount", ETParamType::Int, "1", "反射", CreateSliderStyle(1, 50));
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.0, 0.0, 0, 0", "中心");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "镜子", CreateListStyle(shown));
    AddParamDesc(list, "_ShowPoint", ETParamType::Int, "1", "显示锚点", CreateListStyle(shown));
    // A share of the sector's angle: at 0.1 with 4 sectors, the blend reaches 9 degrees to each
    // side of an edge.
    AddParamDesc(list, "_Affect", ETParamType::Double, "0.002", "缝隙填补", CreateSliderStyle(0, 0.1));
    return list;
}

void ETEffect_1_45_0_kaleidoscope::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // The mode reaches the shader as the pass number, so the value stops here.
    if (shaderID == F::P_Mode) {
        _mirrored = value == 1;
        return;
    }
    // Falls through on purpose: member and material both get the raw amount, and sectors() applies
    // the lower bound on reading.
    if (shaderID == F::P_Amount) _amount = value;
    ETEffectRVAdapter::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_1_45_0_kaleidoscope::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_Angle) {
        _angle = value;
        return;
    }
    ETEffectRVAdapter::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_45_0_kaleidoscope::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    prepareEffectZoneInfo(nrfi);
    const ETSizeEntity preview = PreviewSize();
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      {0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)});
    SetupIntegerValue(F::S_ShowPoint, F::P_ShowPoint, (GetMatInteger(F::P_ShowPoint) == 1 || ShowUIDots()) ? 1 : 0);
    if (_mirrored) BlitMirror(rfi, nrfi, output);
    else BlitNormal(rfi, nrfi, output);
    return ETRenderStatus::Rendered;
}

ETRenderStatus ETEffect_1_45_0_kaleidoscope::BlitNormal(std::int64_t rfi, std::int64_t nrfi,
                                                        const RenderTexturePtr& output) {
    using kaleidoscope_detail::kDegreesPerRadian;
    const std::int32_t n = sectors();
    // The copy leaves before any turn is set, so the angle and the handle have no effect on a
    // single sector.
    if (n == 1) return DoBlitByShaderID(F::P_InputTex, output);
    const float a = 360.0f / static_cast<float>(n);
    // The sign changes with the sector's width: 5 sectors give tan 72 = 3.078, 3 sectors give tan
    // 120 = -1.732.
    SetupDoubleValue(F::S_Ratio, F::P_Ratio, std::tan(a / kDegreesPerRadian));
    SetupVector4Value(F::S_Rotation1, F::P_Rotation1, BuildRotateInfo(a, 0, true));
    SetupVector4Value(F::S_Rotation, F::P_Rotation, BuildRotateInfo(static_cast<float>(_angle), 0, true));
    return ETEffect::DoBlit(rfi, nrfi, output, 0);
}

ETRenderStatus ETEffect_1_45_0_kaleidoscope::BlitMirror(std::int64_t rfi, std::int64_t nrfi,
                                                        const RenderTexturePtr& output) {
    using kaleidoscope_detail::kDegreesPerRadian;
    const std::int32_t n = sectors();
    const float nf = static_cast<float>(n);
    const float interior = 180.0f - 180.0f / nf;
    // Two sectors make the angle 90 degrees, where the tangent is unbounded, so 1 is sent instead.
    // Five give tan 144 = -0.727; one gives tan 0 = 0, so this mode needs no copy branch.
    SetupDoubleValue(F::S_Ratio, F::P_Ratio, n == 2 ? 1.0 : std::tan(interior / kDegreesPerRadian));
    SetupVector4Value(F::S_Rotation1, F::P_Rotation1, BuildRotateInfo(360.0f / nf, 0, true));
    SetupVector4Value(F::S_Rotation, F::P_Rotation, BuildRotateInfo(static_cast<float>(_angle), 0, false));
    // For even n this is half a sector: 4 sectors of 90 degrees start 45 degrees on, while 5 start
    // at 0.
    SetupVector4Value(F::S_Rotation2, F::P_Rotation2, BuildRotateInfo(n % 2 != 0 ? 0.0f : 180.0f / nf, 0, true));
    return ETEffect::DoBlit(rfi, nrfi, output, 1);
}

orvik::Vector2Int ETEffect_1_45_0_kaleidoscope::ExpandResourceLayer(std::int64_t nrfi,
                                                                     const Modrel::MdExpandSizeEntity& sizeEntity) {
    const orvik::Vector2Int P = sizeEntity.privExpandedSize;
    // Doubles keep the squares below from overflowing a 32-bit integer on large canvases.
    const double px = P.x, py = P.y;
    const double d = std::min(3.3, std::sqrt(px * px + py * py) / std::max(px, py));
    const orvik::Vector2Int f = ETEffectRVAdapter::ExpandResourceLayer(nrfi, sizeEntity, false);
    const float r = static_cast<float>(f.y) / static_cast<float>(P.y);
    // One factor scales both axes, which keeps the proportions up to rounding. A 300 x 400 layer
    // has diagonal 500, so d = 1.25 and the result is 375 x 500 unless r is larger.
    return ETMath::CeilVector2Int(P, static_cast<float>(std::max(static_cast<double>(r), d)));
}

ET_REGISTER_EFFECT(ETEffect_1_45_0_kaleidoscope);

}  // namespace ET
