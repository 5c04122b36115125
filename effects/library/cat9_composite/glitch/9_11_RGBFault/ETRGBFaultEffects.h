#pragma once
// RGB glitch 9_11_0, 9_11_1 and 9_11_2: blocks of the picture shifted by an animated grey
// fractal-noise map and then split into colour channels. The look draws nothing itself: the noise
// child "6_5_5" draws the map (its evolution follows the "_Speed" table or keyframes), the
// displacement child moves the picture by it and the RGB-split child separates the channels.
//
//   key     displacement  split    strength per pixel of the shorter side   noise shaped by the look
//   9_11_0  "1_22_1"      "3_40_0" 1 / 1080                                  no (contrast 2, brightness -0.3)
//   9_11_1  "1_22_2"      "3_40_2" 1 / 1080                                  yes (also the split's mask)
//   9_11_2  "1_22_2"      "3_40_4" 0.00092593                                yes (also the split's mask)
//
// The glitch wipe drives 9_11_0 as a child through its SetupParams.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_6_5_5_fractalNoiseBase;

class ETRGBFaultBase : public ETEffect {
public:
    using SpeedMap = std::map<std::int64_t, double>;

    // "_Strength" is also handed to the split child under the same key and id (with the mask
    // threshold "_Threshold" in 9_11_1 and 9_11_2); then every key is stored as given.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Style" is translated (0 -> 2, 2 -> 3, any other value unchanged) and handed to the
    // displacement child; in 9_11_1 and 9_11_2 "_Mode" is handed to it unchanged. Then every key is
    // stored, "_Style" with the translated value.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // The speed table given through SetupParams, else the keyframes of the own "_Speed" over all
    // frames.
    SpeedMap GetSpeedValue() const;
    // The table kept by the last SetupParams (none before, or when that call gave none).
    const std::optional<SpeedMap>& SpeedTable() const { return _Speed; }

    // In this order: "_InputTex" and "_InputTex1" (= noiseTex) through SetupUrlInputValue,
    // "_Intensity" through ETEffect's SetupVector4Value, "_Iterations", "_Angle" (doubles),
    // "_Style" (integer, translated and forwarded), "_Strength" (forwarded), "_Scale" (doubles),
    // "_Stretch" through ETEffect's SetupVector4Value, "_Phase" (double); then speed replaces the
    // kept table (none: the own keyframes are read again). 9_11_2 has a longer form instead.
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& noiseTex, const orvik::Vector4& _Intensity,
                     double _Iterations, double _Angle, std::int32_t _Style, double _Strength, double _Scale,
                     const orvik::Vector4& _Stretch, double _Phase, std::optional<SpeedMap> speed);

    // The noise map into N, the input displaced by N into a temporary T, T split into the output
    // (the mask N too in 9_11_1 and 9_11_2). N is an R8 temporary of the output's size where the
    // device renders R8; otherwise 9_11_0 draws the noise straight into the output (from the input
    // when it is a render texture) and the later versions into an RGBA8 temporary. Every child
    // renders pass 0 with the caller's frame indices and ext; returns the split's status.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children, created on first use under their effect keys. NoiseEffect throws
    // std::bad_cast when the cached "6_5_5" is of another class.
    std::shared_ptr<ETEffect_6_5_5_fractalNoiseBase> NoiseEffect();
    std::shared_ptr<ETEffect> DisplaceEffect();
    std::shared_ptr<ETEffect> SplitEffect();

protected:
    struct Version {
        const char* displaceKey;
        const char* splitKey;
        // 9_11_1 and 9_11_2: "_Mode", "_Threshold", the noise's brightness and contrast from the
        // look, the noise map as the split's mask, N always a temporary.
        bool shapedNoise;
        // The displacement strength per pixel of the output's shorter side; 0: 1 / 1080.
        double strengthPerPixel;
    };
    explicit ETRGBFaultBase(const Version& version) : version_(version) {}

    // The eleven parameters, followed by "_Mode", "_Threshold", "_Brightness" and "_Contrast"
    // when withNoiseShape.
    static ETEffectParamList FaultParameters(bool withNoiseShape);

private:
    Version version_;
    std::optional<SpeedMap> _Speed;
};

class ETEffect_9_11_0_RGBFault : public ETRGBFaultBase {
public:
    ETEffect_9_11_0_RGBFault();
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_9_11_1_RGBFault : public ETRGBFaultBase {
public:
    ETEffect_9_11_1_RGBFault();
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_9_11_2_RGBFault : public ETRGBFaultBase {
public:
    ETEffect_9_11_2_RGBFault();
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The eleven parameters as in ETRGBFaultBase::SetupParams (the speed table kept), then
    // "_Mode" (integer, forwarded to the displacement), "_Threshold" (forwarded to the split),
    // "_Brightness" and "_Contrast" (doubles).
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& noiseTex, const orvik::Vector4& _Intensity,
                     double _Iterations, double _Angle, std::int32_t _Style, double _Strength, double _Scale,
                     const orvik::Vector4& _Stretch, double _Phase, std::optional<SpeedMap> speed, std::int32_t _Mode,
                     double _Threshold, double _Brightness, double _Contrast);
};

}  // namespace ET
