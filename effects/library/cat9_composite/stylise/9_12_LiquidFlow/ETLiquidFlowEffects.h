#pragma once
// The liquid-flow looks 9_12_0 and 9_12_1 ("液态流动"): the layer rippled by the turbulent
// displacement 1_41_2, washed twice by a colour-light map (a fixed warm palette running with the
// keyframed "_WaveSpeed", then the look's three colours running with "_Seed") and given a soft
// deep glow. The looks have no pass of their own; everything is drawn by cached children.
//
//   key     light    glow      light over the layer by
//   9_12_0  3_19_1   3_27_4    the mask blend (2_999_0 mode 60), two temporaries and a final copy
//   9_12_1  3_19_3   3_27_10   the light map's own overlay pass (its _Opacity 1), one temporary
//
// "_Speed", "_WaveSpeed" and "_Seed" are handed on as tables of their keyframe values over the
// clip; the children integrate them. `_InputTex1` goes to the displacement, which draws its own
// noise and does not use it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_1_41_2_turbulentDisplace;
class ETEffect_3_19_1_spctralMap;
class ETEffect_3_19_3_spctralMap;
class ETSpctralMapSpeedBase;

class ETLiquidFlowEffect : public ETEffect {
public:
    using SpeedMap = std::map<std::int64_t, double>;

    // The schema both versions share.
    static ETEffectParamList LiquidFlowParameters();

    // The displacement child "1_41_2"; std::bad_cast when the cached child is of another class.
    std::shared_ptr<ETEffect_1_41_2_turbulentDisplace> Effect_1_41_2();

protected:
    ETLiquidFlowEffect() = default;

    // The keyframe values of key over the clip, by frame index.
    SpeedMap SpeedTable(const std::string& key) const;
    // The displacement of the input by the look's _Intensity, _Scale, _Phase, _Offset and the
    // "_Speed" table (one iteration) into target.
    void RenderDisplacement(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& target, const ExtProducer& ext);
    // The first light pass's values: the fixed palette, offset 0.16, the "_WaveSpeed" table.
    void SetupFirstLight(ETSpctralMapSpeedBase& light, const TexturePtr& input) const;
    // The second light pass's values: the look's colours, offset 0, the "_Seed" table.
    void SetupSecondLight(ETSpctralMapSpeedBase& light, const TexturePtr& input) const;
    // The glow's values up to _AspectAngle, one by one: the levels (x1, x2, x3) and iterations.
    static void SetupGlow(ETEffect& glow, const TexturePtr& input, std::int32_t iterations, std::int32_t x1,
                          std::int32_t x2, std::int32_t x3);
    // A temporary of the output's size.
    RenderTexturePtr TemporaryLike(const RenderTexturePtr& output);
};

// 9_12_0: light 3_19_1, glow 3_27_4, mask blend 2_999_0.
class ETEffect_9_12_0_LiquidFlow final : public ETLiquidFlowEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Strength" and "_BlurSize" go unchanged to the glow first; every key is then stored here.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Displacement into output; light into A; output masked by A into B; glow of B into output;
    // second light into B; output masked by B into A; A copied into output. The status of the
    // last blend.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // std::bad_cast when the cached child is of another class.
    std::shared_ptr<ETEffect_3_19_1_spctralMap> Effect_3_19_1();
    std::shared_ptr<ETEffect> Effect_3_27_4();
    std::shared_ptr<ETEffect> Effect_2_999_0();
};

// 9_12_1: light 3_19_3 with its overlay pass, glow 3_27_10, no blend.
class ETEffect_9_12_1_LiquidFlow final : public ETLiquidFlowEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_BlurSize" goes unchanged to the glow, "_Strength" times 0.88; every key is then stored
    // here unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Displacement into T; light (overlay pass) into output; glow of output into T; second light
    // into output, whose status is the answer.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // std::bad_cast when the cached child is of another class.
    std::shared_ptr<ETEffect_3_19_3_spctralMap> Effect_3_19_3();
    // The glow "3_27_10".
    std::shared_ptr<ETEffect> Effect_3_27_5();
};

}  // namespace ET
