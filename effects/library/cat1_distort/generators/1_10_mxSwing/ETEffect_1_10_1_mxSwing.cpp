/*
 * Turns a frame number and six parameters into a position and a scale that swing a layer or leave
 * it at rest. Reload calls ComputeOneFrame, which reads the parameters at that frame and passes
 * them to the angle and depth setups. Both setups get their wave from Wave, and both wave shapes
 * start from the angle GetGama computes. Reload then stores the result in the two per-frame
 * caches, and GetSptr reads from those, so a frame has to be reloaded before its record can be
 * fetched.
 */
#include "effects/library/cat1_distort/generators/1_10_mxSwing/ETEffect_1_10_1_mxSwing.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/effects/COMNumber.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

using ListItems = std::vector<std::pair<std::string, std::string>>;

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kThreeHalvesPi = 4.712389f;
constexpr float kTwoPi = 6.2831855f;
// Pi in single precision, widened.
constexpr double kSinglePi = 3.1415927410125732;
constexpr float kDegreeToRadian = 0.017453292f;

// Marked as not returning, so Wave can end with this call and needs no value to return for an
// unknown loop.
[[noreturn]] void ThrowUnknownLoop() { throw std::runtime_error("没有实现这种类型!"); }

}  // namespace

std::string ETEffect_1_10_1_mxSwing::GetEffectDescription() { return "<1_10_1>[MX][多变换-摆动]"; }
std::int32_t ETEffect_1_10_1_mxSwing::GetVersion() { return 20221012; }

// ComputeOneFrame looks the parameters up by the same key texts, so a key renamed here has to be
// renamed there too.
ETEffectParamList ETEffect_1_10_1_mxSwing::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "方向", CreateListStyle(ListItems{{"角", "0"}, {"深度", "1"}, {"轨道", "2"}}));
    AddParamDesc(list, "_Degree", ETParamType::Double, "0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "1", "频率", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "大小", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Loop", ETParamType::Int, "0", "波", CreateListStyle(ListItems{{"正弦", "0"}, {"三角形", "1"}}));
    // The phase of the swing in seconds (not the value type "_Position").
    AddParamDesc(list, "_Position", ETParamType::Double, "0", "相位", CreateSliderStyle(0, 360));
    return list;
}

// ---- waves ----------------------------------------------------------------------------------------

float ETEffect_1_10_1_mxSwing::GetGama(std::int32_t fps, std::int32_t n, float f, float p, double s) {
    // The period is counted in frames: 30 fps at frequency 1.5 gives 20. Neither fps nor f may be
    // 0 here; ComputeOneFrame checks both before any wave is evaluated.
    const double b = static_cast<double>(fps) / static_cast<double>(f);
    // All three terms are in frames. With p = 0.5 s, n = 2 and s = 0 at 30 fps, x is 15 + 2 = 17,
    // which is 17/20 of a 20-frame period.
    const double x = static_cast<double>(p) * fps + n + b * s;
    return static_cast<float>(std::fmod(x, b) / b * 2.0 * kSinglePi);
}

float ETEffect_1_10_1_mxSwing::GetSin(std::int32_t fps, std::int32_t n, float f, float p, double s) {
    return std::sin(GetGama(fps, n, f, p, s));
}

float ETEffect_1_10_1_mxSwing::GetLinear(std::int32_t fps, std::int32_t n, float f, float p, double s) {
    return Mathf_Triangle(GetGama(fps, n, f, p, s));
}

float ETEffect_1_10_1_mxSwing::Mathf_Triangle(float gama) {
    // Lerp takes the output range first, then the input range, then the angle: a quarter of pi is
    // halfway to kHalfPi and gives 0.5. The ranges are half-open, and neighbouring lines meet at
    // the same value, so the wave has no jump at a breakpoint.
    if (gama >= 0.0f && gama < kHalfPi) return COMNumber::Lerp(0.0f, 1.0f, 0.0f, kHalfPi, gama);
    if (gama >= kHalfPi && gama < kThreeHalvesPi) return COMNumber::Lerp(1.0f, -1.0f, kHalfPi, kThreeHalvesPi, gama);
    return COMNumber::Lerp(-1.0f, 0.0f, kThreeHalvesPi, kTwoPi, gama);
}

float ETEffect_1_10_1_mxSwing::Wave(std::int32_t loop, std::int32_t fps, std::int32_t n, float f, float p, double s) {
    if (loop == 0) return GetSin(fps, n, f, p, s);
    if (loop == 1) return GetLinear(fps, n, f, p, s);
    ThrowUnknownLoop();
}

ETVector4Entity ETEffect_1_10_1_mxSwing::Setup摆动_角(std::int32_t n, float intensity, float ratio, float f,
                                                     double degree, std::int32_t loop, float p) const {
    const float w = Wave(loop, FPS(), n, f, p, 0.0);
    const float a = static_cast<float>(degree) * kDegreeToRadian;
    const float c = std::cos(a), s = std::sin(a);
    const float x = static_cast<float>(c * w * 0.01 * intensity);
    // With I = 10, 30 degrees, a 64 x 48 preview and the wave at 1, x is 0.866 x 0.1 = 0.0866 and
    // y is 0.5 x 4/3 x 0.1 = 0.0667.
    const float y = static_cast<float>(s * ratio * w * 0.01 * intensity);
    return ETVector4Entity(x, y, 0.0, 0.0);
}

float ETEffect_1_10_1_mxSwing::Setup摆动_深度(std::int32_t n, float intensity, float f, std::int32_t loop, float p) const {
    const float w = Wave(loop, FPS(), n, f, p, 0.25);
    // The added 1 makes the neutral scale the centre of the swing: intensity 20 runs from 0.8 to
    // 1.2.
    return static_cast<float>(w * 0.01 * intensity + 1.0);
}

// ---- frames ---------------------------------------------------------------------------------------

std::map<std::string, ETPackageParameterKeyframeValueEntity> ETEffect_1_10_1_mxSwing::ComputeOneFrame(std::int32_t n) {
    const float intensity = static_cast<float>(FindParam<double>("_Intensity", n));
    const float f = static_cast<float>(FindParam<double>("_Frequency", n));
    const std::int32_t loop = FindParam<std::int32_t>("_Loop", n);
    const std::int32_t mode = FindParam<std::int32_t>("_Mode", n);
    const double degree = FindParam<double>("_Degree", n);
    const float p = static_cast<float>(FindParam<double>("_Position", n));

    ETVector4Entity position = sptr::NeutralPosition();
    ETVector4Entity scale = sptr::NeutralScale();
    // Without a frame rate the period (fps / f frames) is 0 and every angle would be NaN: the
    // swing then rests, as with frequency 0.
    if (f > 0.0f && intensity > 0.0f && FPS() > 0) {
        // Mode 2 passes this test and the next one, so it gets both swings. A mode outside 0 to 2
        // passes neither and stays neutral, and its loop is never checked.
        if (mode == 0 || mode == 2) {
            // A preview without height has no width-to-height ratio; its swing is taken as square.
            const ETSizeEntity preview = PreviewSize();
            // Both sides are cast before dividing; an integer division would turn 64 / 48 into 1.
            const float ratio = preview.height > 0
                                    ? static_cast<float>(preview.width) / static_cast<float>(preview.height)
                                    : 1.0f;
            position = Setup摆动_角(n, intensity, ratio, f, degree, loop, p);
        }
        if (mode == 1 || mode == 2) {
            const double d = Setup摆动_深度(n, intensity, f, loop, p);
            scale = ETVector4Entity(d, d, d, d);
        }
    }
    std::map<std::string, ETPackageParameterKeyframeValueEntity> values;
    values["_Position"].pkgValue_Vector4 = position;
    values["_Scale"].pkgValue_Vector4 = scale;
    values["_Rotation"].pkgValue_Vector4 = sptr::NeutralRotation();
    return values;
}

void ETEffect_1_10_1_mxSwing::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    // Computed before any record is touched, so a failing frame leaves the caches as they were.
    const auto values = ComputeOneFrame(nrfi);
    // These references point into the local map, which lives until the end of the call.
    const ETVector4Entity& p = values.at("_Position").pkgValue_Vector4;
    const ETVector4Entity& s = values.at("_Scale").pkgValue_Vector4;

    sptr::StoreXYZ(cachePosition, nrfi, sptr::NeutralPosition(), p);
    // Only x and y of the scale: the cached z and w stay 1.
    ETVector4Entity& cs = sptr::EntryFor(cacheScale, nrfi, sptr::NeutralScale())->pkgValue_Vector4;
    cs.x = s.x;
    cs.y = s.y;
}

// The type is tested before the frame is looked up, so an unserved type gives null even for a
// frame that was never reloaded.
ETEffect_1_10_1_mxSwing::RecordPtr ETEffect_1_10_1_mxSwing::GetSptr(const std::string& type, std::int32_t nrfi) {
    if (type == "_Position") return sptr::ReloadedEntry(cachePosition, nrfi, EffectName(), type);
    if (type == "_Scale") return sptr::ReloadedEntry(cacheScale, nrfi, EffectName(), type);
    return nullptr;
}

ET_REGISTER_EFFECT(ETEffect_1_10_1_mxSwing);

}  // namespace ET
