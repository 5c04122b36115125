#pragma once
// What the wave-warp classes 1_6_3 … 1_6_7 share: their parameter list, the mapping of the height
// and width sliders into shader units, the setter sequence of SetupParams, and the two ways they
// draw (the clip time with the shape chosen inside one pass, or the phase angle with one pass per
// shape).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET {

// "_InputTex", "_Type", "_WaveHeight", "_WaveWidth", "_WaveSpeed", "_Direction", "_Phase",
// "_Pinning" with their defaults, labels and styles.
ETEffectParamList ETWaveParameterList();
// The "_Pinning" list: "不固定" 0, "上边" 1, "下边" 2, "左边" 4, "右边" 8, "所有边" 15 (edge flags).
std::shared_ptr<ETEffectParamStyle> ETWavePinningStyle();

// The clip time in seconds of frame nrfi, tpf * nrfi; 0 when the frame context has no frame
// rate (no division by zero reaches the shader).
double ETWaveClipTime(std::int32_t fps, std::int64_t nrfi);

// Width slider v (0..2) to the wavelength as a fraction of the longer side of the picture:
// 0.05653 v + 0.05854 v^2 up to 0.4, 0.10337 v - 0.00937 above (double precision).
double ETWaveMapWidth(double v);
// Height slider v (0..500) to pixels: 1.3667 v - 0.0367 v^2 up to 10, 0.6333 v + 3.6667 above.
double ETWaveMapHeight(double v);

// Sets, in this order and through the effect's own value operations (so its mapping applies):
// "_InputTex" (SetupUrlInputValue, empty name), the integer "_Type", the doubles "_WaveHeight",
// "_WaveWidth", "_WaveSpeed", "_Direction", "_Phase", and last the integer "_Pinning".
void ETWaveSetupParams(ETEffect& effect, const ETEffect::TexturePtr& input, std::int32_t type, double waveHeight,
                       double waveWidth, double waveSpeed, double direction, double phase, std::int32_t pinning);

// 1_6_3, 1_6_4 and 1_6_5: "_WaveWidth" and "_WaveHeight" mapped into shader units
// (ETWaveMapWidth, ETWaveMapHeight), every other key stored unchanged; DoBlit sets "_TimeDate" to
// the clip time tpf * nrfi (seconds), with the motion tile switched off ("_MotionTileMode",
// "_MotionTileOffsetDirection" and "_MotionTileOffset" 0) where the version asks, and draws pass 0.
class ETWaveClipTimeBase : public ETEffect {
public:
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    explicit ETWaveClipTimeBase(bool motionTileOff) : motionTileOff_(motionTileOff) {}

private:
    bool motionTileOff_;
};

// 1_6_6 and 1_6_7: mapped by key: "_WaveWidth" ETWaveMapWidth + 0.01, "_WaveHeight"
// ETWaveMapHeight * 0.00075, "_Direction" (90 - v) / 180 pi (1_6_7 turns that into radians a
// second time: ((90 - v) / 180 pi) / 180 pi), "_Phase" v / 180 pi, "_WaveSpeed" 2 pi v; others
// unchanged. DoBlit sets "_TimeDate" to tpf * nrfi * speed + phase (the stored angular speed and
// phase) and draws the pass of the stored "_Type" whatever passIndex asks (sine for a type
// outside 0..8).
class ETWavePhaseAngleBase : public ETEffect {
public:
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // Values in slider units, set through this class's own value operations (ETWaveSetupParams).
    void SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth, double waveSpeed,
                     double direction, double phase, std::int32_t pinning);

protected:
    explicit ETWavePhaseAngleBase(bool directionTwice) : directionTwice_(directionTwice) {}

private:
    bool directionTwice_;
};

// 1_6_3: the clip-time wave, height and width mapped into pixels and fractions of the longer side.
class ETWaveClipTimeTiled : public ETWaveClipTimeBase {
public:
    ETWaveClipTimeTiled() : ETWaveClipTimeBase(false) {}
};

// 1_6_4: as 1_6_3, drawn with the motion tile switched off.
class ETWaveClipTimeUntiled : public ETWaveClipTimeBase {
public:
    ETWaveClipTimeUntiled() : ETWaveClipTimeBase(true) {}
};

// 1_6_5: as 1_6_4, and driven by other effects through SetupParams.
class ETWaveClipTimeDriven : public ETWaveClipTimeUntiled {
public:
    // Values in slider units, set through this class's own value operations (ETWaveSetupParams).
    void SetupParams(const TexturePtr& input, std::int32_t type, double waveHeight, double waveWidth, double waveSpeed,
                     double direction, double phase, std::int32_t pinning);
};

// 1_6_7: as 1_6_6 (ETEffect_1_6_6_wave.h), with the direction turned into radians twice (a turn of
// at most about 4.7 degrees over the whole slider).
class ETWavePhaseAngleTwice : public ETWavePhaseAngleBase {
public:
    ETWavePhaseAngleTwice() : ETWavePhaseAngleBase(true) {}
};

ET_EFFECT_VARIANT(ETEffect_1_6_3_wave, ETWaveClipTimeTiled);
ET_EFFECT_VARIANT(ETEffect_1_6_4_wave, ETWaveClipTimeUntiled);
ET_EFFECT_VARIANT(ETEffect_1_6_5_wave, ETWaveClipTimeDriven);
ET_EFFECT_VARIANT(ETEffect_1_6_7_wave, ETWavePhaseAngleTwice);

}  // namespace ET
