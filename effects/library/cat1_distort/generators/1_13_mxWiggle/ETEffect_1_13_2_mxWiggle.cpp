/*
 * Turns a frame number and seven parameters into a position, a scale and a neutral rotation, with
 * the motion following one sine wave. The phase is worked out afresh from the frame number and the
 * values read for that frame, so the result does not depend on which frames were computed before.
 * ComputeOneFrame holds the maths, Reload copies its result into the three per-frame caches, and
 * GetSptr serves those caches, so a frame must be reloaded before it is read.
 */
#include "effects/library/cat1_distort/generators/1_13_mxWiggle/ETEffect_1_13_2_mxWiggle.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"
#include "platform/runtime/SeededRandom.h"

namespace ET {

namespace {
constexpr double kWiggleV2Pi = 3.141592653589793;
// 180 x pi: turns the evolution slider into a fraction of a period.
constexpr double kWiggleV2EvolutionScale = 565.4866776461628;
}  // namespace

std::string ETEffect_1_13_2_mxWiggle::GetEffectDescription() { return "<1_13_2>[MX][多变换-自动摇动]"; }

std::int32_t ETEffect_1_13_2_mxWiggle::GetVersion() { return 20221012; }

ETEffectParamList ETEffect_1_13_2_mxWiggle::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.005", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "2", "频率", CreateSliderStyle(0, 30));
    AddParamDesc(list, "_Evolution", ETParamType::Double, "1.2", "演化", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_RandomLevel", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 500));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "运动角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Loose", ETParamType::Double, "0", "松弛", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ScaleZ", ETParamType::Double, "0", "Z摇动[缩放]", CreateSliderStyle(0, 0.5));
    return list;
}

std::map<std::string, ETPackageParameterKeyframeValueEntity> ETEffect_1_13_2_mxWiggle::ComputeOneFrame(std::int32_t n) {
    const double rl = FindParam<double>("_RandomLevel", n);
    const double evolution = FindParam<double>("_Evolution", n);
    const double intensity = FindParam<double>("_Intensity", n);
    const double loose = FindParam<double>("_Loose", n);
    const double f = FindParam<double>("_Frequency", n);
    const double degrees = FindParam<double>("_Angle", n);
    const double scaleZ = FindParam<double>("_ScaleZ", n);

    std::map<std::string, ETPackageParameterKeyframeValueEntity> result;
    ETVector4Entity position = sptr::NeutralPosition();
    ETVector4Entity scale = sptr::NeutralScale();
    // The threshold keeps 1 / f away from a division by zero. A negative frequency also stays at
    // the neutral values.
    if (f > 0.001) {
        // One offset for the whole clip, so neighbouring frames never jump.
        orvik::SeededRandom random(sptr::Seed(rl));
        const double rnd = random.NextDouble();
        const double period = 1.0 / f;
        const double ev = evolution / kWiggleV2EvolutionScale + rnd;
        // Working in seconds modulo the period leaves part as the fraction of the current cycle.
        // With f = 2 at 30 fps, ev = 0.25 and n = 20: 0.125 + 0.6667 = 0.7917, modulo 0.5 is
        // 0.2917, so part = 0.583.
        const double a = std::fmod(period * ev + tpf() * static_cast<double>(n), period);
        const double part = a / period;
        const double value = std::sin(part * 2.0 * kWiggleV2Pi);

        const double l = loose + 1.0;
        double angle = degrees / 180.0 * kWiggleV2Pi;
        // For a fractional l this swing does not return to 0 when part wraps from 1 to 0, so the
        // direction can jump there. The position stays continuous because value, and with it r,
        // passes through 0 at the same moment.
        if (l > 1.0) angle += std::sin(l * 2.0 * kWiggleV2Pi * part);
        const float r = static_cast<float>(intensity * l * value);
        const float fa = static_cast<float>(angle);
        // The angle is measured from the y axis: 0 degrees moves along y, 90 degrees along x.
        position = ETVector4Entity(std::sin(fa) * r, std::cos(fa) * r, 0.0, 0.0);

        // With _ScaleZ 0.2 and l = 1.4 the scale runs between 0.86 and 1.14.
        const double s = 1.0 + scaleZ * l * value * 0.5;
        scale = ETVector4Entity(s, s, s, s);
    }
    result["_Position"].pkgValue_Vector4 = position;
    result["_Scale"].pkgValue_Vector4 = scale;
    result["_Rotation"].pkgValue_Vector4 = sptr::NeutralRotation();
    return result;
}

// Recomputes on every call, so a changed parameter takes effect even when the token is the same.
void ETEffect_1_13_2_mxWiggle::Reload(std::int32_t nrfi, const std::string& /*tokenGuid*/) {
    const auto values = ComputeOneFrame(nrfi);
    sptr::StoreXYZ(cachePosition, nrfi, sptr::NeutralPosition(), values.at("_Position").pkgValue_Vector4);
    sptr::StoreXYZ(cacheScale, nrfi, sptr::NeutralScale(), values.at("_Scale").pkgValue_Vector4);
    sptr::StoreXYZ(cacheRotation, nrfi, sptr::NeutralRotation(), values.at("_Rotation").pkgValue_Vector4);
}

ETEffect_1_13_2_mxWiggle::RecordPtr ETEffect_1_13_2_mxWiggle::GetSptr(const std::string& type, std::int32_t nrfi) {
    if (type == "_Position") return sptr::ReloadedEntry(cachePosition, nrfi, EffectName(), type);
    if (type == "_Scale") return sptr::ReloadedEntry(cacheScale, nrfi, EffectName(), type);
    if (type == "_Rotation") return sptr::ReloadedEntry(cacheRotation, nrfi, EffectName(), type);
    return nullptr;
}

ET_REGISTER_EFFECT(ETEffect_1_13_2_mxWiggle);

}  // namespace ET
