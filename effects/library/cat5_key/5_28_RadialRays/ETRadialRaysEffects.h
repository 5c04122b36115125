#pragma once
// The radial rays ("径向射线"): "_Amount" rays spread evenly over the full turn about a centre,
// each with its own length, thickness, angular drift and hue shift read from the noise table for
// "_Seed" and moved by the integrated "_Speed"; a wave ("_Amplitude", "_Frequency", "_Evolution"
// advanced by the integrated "_WaveSpeed") bends them. The rays are light on black; pass 1 turns
// them into the image, written straight into the output in mode -1 ("透明") and otherwise laid over
// the layer input by the blend child with "_Mode".
//
//   5_28_0  one ray per draw (pass 0), accumulated by ping-pong from the black texture
//   5_28_1  every ray in one draw from "_TransformMatrix" (pass 2 for regular wedges, else 3)
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_2_999_0_blend;

// The per-ray values both versions compute (ray i of `seed`).
struct ETRadialRayValues {
    double o = 0;       // noise value of seed + i
    double dir = 1;     // turning direction, -1 or +1
    double lambda = 1;  // length factor
    double spin = 0;    // angular drift, a fraction of a turn
    double tau = 1;     // thickness
    double c = 0;       // hue shift (applied with sign dir)
};

class ETEffect_5_28_0_RadialRays final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child cached under "2_999_0", or none when it is of another class.
    std::shared_ptr<ETEffect_2_999_0_blend> Blend();
    void InitEffect() override;
    // "_Angle" stored as value x (-pi / 180).
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Stretch" x or y of 0 stored as 0.001.
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    static double MappingValueMirror01(double value, double diplace);
    static double MappingValue01(double value, double diplace);

private:
    ETEffectParamSumHelper _speedHelper;
    ETEffectParamSumHelper _waveSpeedHelper;
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_28_1_RadialRays final : public ETEffect {
public:
    static constexpr int kMatrixCapacity = 100;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<ETEffect_2_999_0_blend> Blend();
    void InitEffect() override;
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Fills entries 0 .. amount - 1 of the matrices (at most kMatrixCapacity of them).
    void GenerateParameters(int amount, int seed, float randomOff, float rScale, float scale, float angle, float rotate,
                            float rAngle, float thickness, float rThickness, float rColor, double displace,
                            double phase);

    static double MappingValueMirror01(double value, double diplace);
    static double MappingValue01(double value, double diplace);
    static orvik::Vector3 CGRGB_to_HCV(const orvik::Vector3& rgb);
    static orvik::Vector3 CGHUE_to_RGB(float h);
    static orvik::Vector3 CGHSV_to_RGB(const orvik::Vector3& hsv);

    const std::array<orvik::Matrix4x4, kMatrixCapacity>& Matrices() const { return *_matrix4X4s; }

private:
    ETEffectParamSumHelper _speedHelper;
    ETEffectParamSumHelper _waveSpeedHelper;
    ETIgnoredStatusNote statusNote_;
    std::unique_ptr<std::array<orvik::Matrix4x4, kMatrixCapacity>> _matrix4X4s =
        std::make_unique<std::array<orvik::Matrix4x4, kMatrixCapacity>>();
    bool amountNoted_ = false;  // an amount above the capacity was logged
};

}  // namespace ET
