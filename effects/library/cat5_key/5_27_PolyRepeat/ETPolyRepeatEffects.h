#pragma once
// The polygon repeat ("多边形重复"): concentric rings of one n-sided polygon outline (corners cut
// back by "_Offset" and rounded by "_Radius") that travel outward with the integrated "_Speed",
// fade in and out, change width and turn a little more each; glow pulses travelling at the
// integrated "_WaveSpeed" brighten their colour. The CPU side computes the corner geometry
// ("_RelatedParameters0"), one rotation per side ("_RelatedParameters1") and one matrix per ring
// ("_ParamData"); pass 0 draws every ring over "_InputTex".
//
//   5_27_0  every ring slot written, "_Number" the slot count N (float)
//   5_27_1  only visible rings, packed; "_Number" their count (int); whole-degree "_Angle"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETPolyRepeatEffect : public ETEffect {
public:
    static constexpr int kSideCapacity = 40;   // "_RelatedParameters1"
    static constexpr int kRingCapacity = 200;  // "_ParamData"

    void InitEffect() override;
    // "_Radius" asserted <= 0.801; "_Stretch1" / "_Stretch2" stored through MapValue10TimesLinear.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Amount" raised to 3; "_Repeat" <= 100, "_XMax" <= 2, "_Size" <= 10 asserted.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The corner geometry, side rotations, "_Number" and ring matrices of frame nrfi.
    void PrepareParams(const TexturePtr& input, std::int64_t nrfi);
    // Sets "_RelatedParameters0" from the chamfer point, its line (k, b), the half sector angle
    // and its cosine and sine, and 1 - "_Radius".
    void ComputeBezierPoints(const orvik::Vector2& uvInterect, float k, float b, float radian, float co, float si,
                             float radiusCorner);

    // The last arrays sent (for inspection).
    const std::vector<orvik::Matrix4x4>& RingMatrices() const { return rings_; }
    const std::vector<orvik::Vector4>& SideRotations() const { return sides_; }

protected:
    virtual bool PacksVisibleRings() const = 0;  // the 5_27_1 behaviour

private:
    ETEffectParamSumHelper _speedHelperOff;
    ETEffectParamSumHelper _speedHelperRay;
    std::vector<orvik::Matrix4x4> rings_;
    std::vector<orvik::Vector4> sides_;
    bool sidesNoted_ = false;  // an "_Amount" above the side table was logged
    bool ringsNoted_ = false;  // a ring past the ring table was logged
};

class ETEffect_5_27_0_PolyRepeat final : public ETPolyRepeatEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    bool PacksVisibleRings() const override { return false; }
};

class ETEffect_5_27_1_PolyRepeat final : public ETPolyRepeatEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    bool PacksVisibleRings() const override { return true; }
};

}  // namespace ET
