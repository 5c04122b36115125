/*
 * Turns the ray settings into a fixed-size array of matrix records, one per ray, and lays the
 * drawn rays over the layer. PrepareEffectZone builds the records, taking a repeatable random
 * number for each ray from GetrValue; DoBlit draws them through the streak base and passes the
 * result to the light base's output step. The streak fields it reads, such as _ratioBright, _rand
 * and _seed, are not set here, so they must hold the current settings before the records are
 * built.
 */
#include "effects/library/cat10_light/10_2_haloRay/ETEffect_10_2_0_haloRay.h"

#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using RayItems = std::vector<std::pair<std::string, std::string>>;
}  // namespace

std::string ETEffect_10_2_0_haloRay::GetEffectDescription() { return "<10_2_0>[射线光Ray]"; }

std::int32_t ETEffect_10_2_0_haloRay::GetVersion() { return 20230817; }

ETEffectParamList ETEffect_10_2_0_haloRay::GetParameters() {
    ETEffectParamList list = ETEffect_10_0_1_lightBase::GetParameters();
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "类型", CreateListStyle(RayItems{{"放射状", "0"}, {"针状", "1"}}));
    AddParamDesc(list, "_Amount", ETParamType::Int, "10", "数量", CreateSliderStyle(1, 100));
    AddParamDesc(list, "_Width", ETParamType::Double, "1", "长度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Thickness", ETParamType::Double, "1", "厚度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Offset_A", ETParamType::Double, "0", "扩散", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Space", ETParamType::Double, "180", "空间", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_OpacityS", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Random", ETParamType::Double, "0", "随机度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Int, "0", "随机种子", CreateSliderStyle(0, 1000));
    // These six random shares reuse labels from other rows, so only the key tells them apart. Each
    // is multiplied by _Random: while that is 0, a share of 1 still changes nothing.
    AddParamDesc(list, "_RandomBightness", ETParamType::Double, "0", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomLength", ETParamType::Double, "0", "长度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomThickness", ETParamType::Double, "0", "厚度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomOffset", ETParamType::Double, "0", "扩散", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomSpace", ETParamType::Double, "0", "空间", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomOpacity", ETParamType::Double, "0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Offset_R", ETParamType::Double, "4", "起点偏移", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Fade", ETParamType::Int, "10", "渐变梯度", CreateSliderStyle(1, 20));
    AddParamDesc(list, "_OpacityH", ETParamType::Double, "1", "过度程度", CreateSliderStyle(0, 10));
    return list;
}

double ETEffect_10_2_0_haloRay::GetrValue(std::int32_t i, std::int32_t seed) {
    // The factor 100 equals kMaxRays, so ray indices 0 to 99 of different seeds never share a key:
    // ray 5 of seed 3 gets 305. Because the seed is part of the key, cached values stay valid when
    // the seed changes.
    const std::int64_t key = static_cast<std::int64_t>(i) + static_cast<std::int64_t>(seed) * 100;
    const auto hit = rValues.find(key);
    if (hit != rValues.end()) return hit->second;
    const double value = ETMath::readRandom11(static_cast<int>(key));
    rValues.emplace(key, value);
    return value;
}

void ETEffect_10_2_0_haloRay::PrepareEffectZone(std::int64_t /*nrfi*/) {
    const std::int32_t n = StreakCount(GetMatInteger(F::P_Amount), kMaxRays);
    // The array has kMaxRays entries whatever n is, and it is written whole. When the count drops
    // from 10 to 6, records 6 to 9 become zero instead of keeping old rays.
    std::vector<orvik::Matrix4x4> records(kMaxRays, orvik::Matrix4x4::zero);
    const orvik::Vector3 hsv = RGBtoHSV(GetMatColor(F::P_Color));
    const orvik::Vector4 lightPoint = GetMatVector(F::P_Anchor1);
    const float startOffset = GetMatFloat(F::P_Offset_R);

    // May exceed 1: ratio 1, V 1 and _brightness0 1 give 2, which the record splits into
    // brightness 1 and over-brightness 1.
    const float value = _ratioBright * 2.0f * (hsv.z * _brightness0);
    for (std::int32_t i = 0; i < n; ++i) {
        const float f = static_cast<float>(GetrValue(i, _seed));
        const float r2 = _rand * f;
        StreakInput in;
        in.index = i;
        in.count = n;
        // Passed unscaled, since the record builder applies _rand itself; only the offset below is
        // scaled here.
        in.random = f;
        in.value = value;
        // With offset 0.1, _rand 0.6, _randOffset 0.7 and f 0.5, r2 is 0.3 and the offset becomes
        // 0.1 x (1 - 0.21) = 0.079.
        in.offset = _offseto * (1.0f - _randOffset * r2);
        in.lightPoint = lightPoint;
        in.startOffset = startOffset;
        // More brightness washes the colour out: S 0.75 at ratio 0.5 gives 0.375, and ratio 1
        // leaves no saturation.
        in.saturation = hsv.y * (1.0f - _ratioBright);
        in.thickness = 0.0f;
        records[static_cast<std::size_t>(i)] = BuildStreakRecord(in);
    }
    SetupMatrixArrayValue(F::S_ParamData, F::P_ParamData, records);
}

ETRenderStatus ETEffect_10_2_0_haloRay::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    const StreakFrame frame = DrawStreaks(rfi, nrfi, kMaxRays);

    LightOutput steps;
    steps.layer = frame.layer;
    steps.light = frame.lines;
    steps.center = frame.center;
    steps.farEnd = frame.farEnd;
    steps.handleCopy = frame.lines;
    OutputByMode(rfi, nrfi, output, steps);

    // The output step reads this texture as both light and handleCopy, so it can be released only
    // afterwards.
    ReleaseTemporary(frame.lines);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_10_2_0_haloRay);

}  // namespace ET
