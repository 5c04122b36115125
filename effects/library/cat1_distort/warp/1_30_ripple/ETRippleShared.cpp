/*
 * Holds what the ripples share: the parameter lists, the easing of the width, the travel of the
 * waves and a draw that follows the motion tile. For the travel, GetValue picks the speed table,
 * ComputeOneFrameDisplacement sums it over the clip and keeps the sums by frame, and the draw adds
 * the frame's sum to the phase. A parent's table has to be given through SetupRippleParams before
 * the draw that is to use it.
 */
#include "effects/library/cat1_distort/warp/1_30_ripple/ETRippleShared.h"

#include <stdexcept>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// The dictionary's text for a frame index it does not hold.
[[noreturn]] void ThrowMissingFrame(std::int64_t key) {
    throw std::out_of_range("The given key '" + std::to_string(key) + "' was not present in the dictionary.");
}

}  // namespace

// One list for all versions, built up by threshold: 3 and above add the highlight, 4 the inner
// radius. Only version 0 lists the ratio and allows negative speeds.
ETEffectParamList ETRippleParameterList(int version) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    if (version >= 4)
        ETEffect::AddParamDesc(list, "_RadiusA", ETParamType::Double, "0.5", "内径", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "0.5", "半径", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "中心");
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "类型", ETEffect::CreateSliderStyle(0, 1));
    if (version == 0)
        ETEffect::AddParamDesc(list, "_WaveSpeed", ETParamType::Double, "1.0", "波形速度",
                               ETEffect::CreateSliderStyle(-100, 100));
    else
        ETEffect::AddParamDesc(list, "_WaveSpeed", ETParamType::Double, "1.0", "波形速度", ETEffect::CreateSliderStyle(0, 10));
    ETEffect::AddParamDesc(list, "_WaveWidth", ETParamType::Double, "0.1", "波形宽度", ETEffect::CreateSliderStyle(0.01, 50));
    ETEffect::AddParamDesc(list, "_WaveHeight", ETParamType::Double, "0.1", "波形高度", ETEffect::CreateSliderStyle(0, 0.5));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", ETEffect::CreateSliderStyle(0, 720));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0.001", "羽化", ETEffect::CreateSliderStyle(0.001, 1));
    if (version == 0) ETEffect::AddParamDesc(list, "_RatioWtoH", ETParamType::Double, "0.0", "宽比高");
    if (version >= 3) {
        ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "亮度",
                               ETEffect::CreateSliderStyle(0, version >= 4 ? 5 : 1.6));
        ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "90", "角度", ETEffect::CreateSliderStyle(0, 360));
    }
    return list;
}

// ---- ETRippleBase ------------------------------------------------------------------------------------

double ETRippleBase::EaseWidth(double value) {
    // The curve is sampled at the first call only, so later changes to points or step would not
    // reach samples already drawn.
    if (!bezierPoints) {
        // Every sampler starts with empty caches, so the samples are kept here instead.
        COMBezierHelper helper;
        bezierPoints = helper.DrawBezierCurves(points, step);
    }
    return COMBezierHelper::ParamToCurve(*bezierPoints, value);
}

void ETRippleBase::SetRatioAndMotionTileOff(const RenderTexturePtr& output) {
    // The casts keep the fraction: 64 x 48 gives 1.333, where whole numbers would divide to 1. The
    // height must not be 0.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 0);
    SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, 0);
    SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.0);
}

// ---- ETRippleTravelBase -------------------------------------------------------------------------------

ETRippleTravelBase::SpeedTable ETRippleTravelBase::GetValue() const {
    // A table from SetupRippleParams wins over the keyframes, even an empty one.
    if (cacheSpeed) return *cacheSpeed;
    return FindParamAllKeyFrameValues<double>("_WaveSpeed");
}

double ETRippleTravelBase::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    // The time of a frame, 1 / FPS, is infinite at 0 fps: the travel would be infinite (NaN for a
    // speed of 0). Without a frame rate no time passes, so the waves stay where the phase puts them.
    if (FPS() <= 0) return 0.0;
    SpeedTable speeds = GetValue();
    // The whole table is compared, so an edited keyframe leads to a new sum, while other frames of
    // an unchanged clip are just looked up.
    if (cacheOneFrameSpeed == speeds) {
        const auto hit = cacheOneFrameDisplacement.find(nrfi);
        if (hit != cacheOneFrameDisplacement.end()) return hit->second;
    }
    cacheOneFrameSpeed = std::move(speeds);
    const double t = tpf();
    double sum = 0.0;
    for (std::int64_t k = 0; k < TotalFrame(); ++k) {
        const auto speed = cacheOneFrameSpeed.find(k);
        if (speed == cacheOneFrameSpeed.end()) ThrowMissingFrame(k);
        // Each frame's own share is part of its sum. Speed 2 at 25 fps adds 2 * 0.04 * 1000 = 80,
        // so frame 0 holds 80 and frame 1 holds 160. The table needs an entry for every frame of
        // the clip; a gap throws.
        sum = sum + speed->second * t * 1000.0;
        cacheOneFrameDisplacement[k] = sum;
    }
    // A frame index without a sum, such as a negative one, throws as well.
    const auto found = cacheOneFrameDisplacement.find(nrfi);
    if (found == cacheOneFrameDisplacement.end()) ThrowMissingFrame(nrfi);
    return found->second;
}

void ETRippleTravelBase::SetupRippleParams(const TexturePtr& input, const orvik::Vector4& anchor, double radius,
                                           std::int32_t type, double waveWidth, double waveHeight, double feather,
                                           double phase, const SpeedTable& waveSpeed) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);
    SetupDoubleValue(F::S_Radius, F::P_Radius, radius);
    SetupIntegerValue(F::S_Type, F::P_Type, type);
    SetupDoubleValue(F::S_WaveWidth, F::P_WaveWidth, waveWidth);
    SetupDoubleValue(F::S_WaveHeight, F::P_WaveHeight, waveHeight);
    SetupDoubleValue(F::S_Feather, F::P_Feather, feather);
    SetupDoubleValue(F::S_Phase, F::P_Phase, phase);
    // From here on GetValue answers this table instead of the keyframes.
    cacheSpeed = waveSpeed;
}

// ---- ETRippleWarpBase ---------------------------------------------------------------------------------

float ETRippleWarpBase::MappintValue(double value) { return static_cast<float>(EaseWidth(value) + 0.01); }

ETRenderStatus ETRippleWarpBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Tested before anything is stored, so a plain copy leaves the material as it was.
    if (GetMatFloat(F::P_Radius) == 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);

    SetupDoubleValue(F::S_Phase, F::P_Phase,
                     ComputeOneFrameDisplacement(nrfi) + static_cast<double>(GetMatFloat(F::P_Phase)));

    float r = GetMatFloat(F::P_Radius);
    float ra = innerRadius_ ? GetMatFloat(F::P_RadiusA) : 0.0f;
    // The width is eased here and not when it is set, so the scaling below acts on the eased
    // value. The result goes back under the same id, which means the slider value must be set
    // before each draw, or it would be eased twice.
    float w = MappintValue(GetMatFloat(F::P_WaveWidth));
    float h = GetMatFloat(F::P_WaveHeight);
    const orvik::Vector4 a = GetMatVector(F::P_Anchor);
    const double width = output->width(), height = output->height();

    orvik::Vector4 anchor = a;
    double ratio = width / height;
    std::int32_t mode = 0;
    if (AfterTheMotionTile()) {
        const orvik::Vector2 scale = ETWarpLayerScale(GetSPTR(nrfi));
        const orvik::Vector2 centre = FollowPoint({a.x, a.y}, scale);
        anchor = {centre.x, centre.y, a.z, a.w};
        // All four lengths take the same factor, so the ripple keeps its proportions: with k =
        // 0.5, radius 0.4 and height 0.1 become 0.2 and 0.05.
        const float k = FollowScale(scale).y;
        r *= k;
        ra *= k;
        w *= k;
        h *= k;
        ratio = FollowRatio(scale, output->width(), output->height());
        mode = 1;
    }

    SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    SetupDoubleValue(F::S_Radius, F::P_Radius, r);
    if (innerRadius_) SetupDoubleValue(F::S_RadiusA, F::P_RadiusA, ra);
    SetupDoubleValue(F::S_WaveWidth, F::P_WaveWidth, w);
    SetupDoubleValue(F::S_WaveHeight, F::P_WaveHeight, h);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, anchor);
    // Written here and not through SetRatioAndMotionTileOff, which would send the plain W / H in
    // place of the ratio that follows the layer.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ratio);
    SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, 0);
    SetupIntegerValue(F::S_MotionTileOffsetDirection, F::P_MotionTileOffsetDirection, 0);
    SetupDoubleValue(F::S_MotionTileOffset, F::P_MotionTileOffset, 0.0);
    if (highlight_) {
        const float angle = GetMatFloat(F::P_Angle);
        // Degrees to radians, counted backwards from 90: the default 90 gives 0, 0 gives about
        // 1.5708 and 180 gives about -1.5708.
        SetupDoubleValue(F::S_Rotation, F::P_Rotation, (90.0f - angle) * 3.14159274f / 180.0f);
    }
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
