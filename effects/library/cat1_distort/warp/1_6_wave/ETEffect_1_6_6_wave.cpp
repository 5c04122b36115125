/*
 * Draws the wave with one shader pass per shape and a phase angle worked out on the CPU for each
 * frame. The setter turns slider values into fractions of the longer side, radians and angular
 * speed before storing them. DoBlit then reads the stored speed, phase and type back, so it
 * combines values that are already converted. SetupParams goes through the same setter and needs
 * plain slider values.
 */
#include "effects/library/cat1_distort/warp/1_6_wave/ETEffect_1_6_6_wave.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_6_wave/ETWaveShared.h"

namespace ET {

std::string ETEffect_1_6_6_wave::GetEffectDescription() { return "<1_6_6>[AE][波形变形]"; }
std::int32_t ETEffect_1_6_6_wave::GetVersion() { return 20230411; }

ETEffectParamList ETEffect_1_6_6_wave::GetParameters() { return ETWaveParameterList(); }

namespace {
constexpr double kPi6 = 3.141592653589793;
constexpr std::int32_t kWaveTypeCount6 = 9;
}  // namespace

void ETEffect_1_6_6_wave::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    constexpr double kPi = kPi6;
    if (shaderID == F::P_WaveWidth) {
        // Width slider 0 is stored as 0.01, not 0, which matters because the wave's angle is
        // divided by the wavelength.
        value = ETWaveMapWidth(value) + 0.01;
    } else if (shaderID == F::P_WaveHeight) {
        value = ETWaveMapHeight(value) * 0.00075;
    } else if (shaderID == F::P_Direction) {
        // Slider 90 gives 0 and slider 0 gives pi / 2.
        value = (90.0 - value) / 180.0 * kPi;
    } else if (shaderID == F::P_Phase) {
        value = value / 180.0 * kPi;
    } else if (shaderID == F::P_WaveSpeed) {
        value = value * 6.283185307179586;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_1_6_6_wave::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const double speed = GetMatFloat(F::P_WaveSpeed);
    const double phase = GetMatFloat(F::P_Phase);
    // Speed and phase are already in radians here: frame 15 at 30 fps with speed 1 and phase 90
    // gives 0.5 * 2 pi + pi / 2, about 4.712.
    SetupDoubleValue(F::S_TimeDate, F::P_TimeDate, ETWaveClipTime(FPS(), nrfi) * speed + phase);
    std::int32_t type = GetMatInteger(F::P_Type);
    // A type the list does not hold draws the sine, as the single-pass versions do.
    if (type < 0 || type >= kWaveTypeCount6) type = 0;
    ETEffect::DoBlit(rfi, nrfi, output, type, ext);
    return ETRenderStatus::Rendered;
}

void ETEffect_1_6_6_wave::SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth,
                                      double waveSpeed, double direction, double phase, std::int32_t pinning) {
    ETWaveSetupParams(*this, input, type, waveHeight, waveWidth, waveSpeed, direction, phase, pinning);
}

ET_REGISTER_EFFECT(ETEffect_1_6_6_wave);

}  // namespace ET
