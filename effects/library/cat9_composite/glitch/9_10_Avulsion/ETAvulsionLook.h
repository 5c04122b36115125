#pragma once
// What the two tear looks (9_10_0, 9_10_1) share: their schema and the routing of the values that
// live in the children. The wave shape, the tear strength, the angle and the block size are handed
// to the children when they are set and never kept on the look; the colour goes to the child that
// colours the strips (each key says which) and stays on the look as well, with the glow's
// brightness and radius, where the render reads them. Each key renders its own chain of cached
// children (ETEffect_9_10_0_Avulsion.h, ETEffect_9_10_1_Avulsion.h).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

namespace avulsion {

// "_InputTex", "_Type", "_WaveHeight", "_Color", "_Size", "_Direction", "_Strength", "_BlurSize"
// with their defaults, labels and styles.
ETEffectParamList Parameters();

}  // namespace avulsion

class ETAvulsionLook : public ETEffect {
public:
    // Both keys: avulsion::Parameters(), version 20210413.
    static ETEffectParamList GetParameters();
    std::int32_t GetVersion() override;

    // "_Type" goes to the wave child under the same key and id and is not kept; every other key
    // goes to the base form.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Size" goes to "5_23_1" and "_WaveHeight" to the wave child, each under the same key and id;
    // "_Direction" goes to the glow child as "_AspectAngle", then to the wave child as "_Direction".
    // None of the three is kept. Every other key goes to the base form.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Color" is first handed on (ForwardColor); then every key, "_Color" included, goes to the
    // base form.
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;

protected:
    ETAvulsionLook(std::string waveKey, std::string glowKey);

    // Where the look's colour goes besides the look's own material.
    virtual void ForwardColor(const orvik::Color& value) = 0;

    // The child cached under its effect key (created on first use).
    ETEffect& Child(const std::string& key);
    ETEffect& Wave() { return Child(waveKey_); }
    ETEffect& Glow() { return Child(glowKey_); }

    // The look's own values, as its material holds them.
    TexturePtr LookInput() const;
    orvik::Color LookColor() const;
    double LookStrength() const;
    double LookBlurSize() const;

    // The block dissolve of both chains: "_InputTex" = input, "_Strength" 0.75, "_Stretch"
    // (20, 20, 0, 0), "_Seed" 0, "_Fade" 0, "_Feather" 0, "_Offset" (0, 0, 0, 0), then pass 0 into
    // target.
    void DissolveInto(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, const RenderTexturePtr& target,
                      const ExtProducer& ext);
    // The wave's fixed values: "_InputTex" = input, "_WaveWidth" 0, "_WaveSpeed" 0, "_Phase" 0,
    // "_Pinning" 0 (shape, height and angle are what the look forwarded).
    void SetWaveFixed(const TexturePtr& input);

    // The blur ladder of the glow's first render: its iterations and the (_X, _Y) of its three steps.
    struct GlowLadder {
        std::int32_t iterations;
        std::int32_t x1;
        double y1;
        std::int32_t x2;
        double y2;
        std::int32_t x3;
        double y3;
    };
    // On the glow child, in this order: "_ThresholdSmooth" 0.2, "_Intensity" 1, "_Iterations", then
    // for each step "_X", "_Y" and its "_Intensity" 1, "_SetGlowCol" 1, "_OpacityColor" 1.
    void SetGlowLadder(const GlowLadder& ladder);
    // The white glow of every strip: "_Threshold" 0.01, "_InputTex" = input, "_Color" white,
    // "_BlurSize" = blurSize, "_Strength" 5, "_Ratio" 0, then pass 0 into target.
    ETRenderStatus WhiteGlowInto(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, double blurSize,
                                 const RenderTexturePtr& target, const ExtProducer& ext);
    // The glow again on the bright parts: "_InputTex" = input, "_Threshold" 0.746, "_Color" the
    // look's colour, "_BlurSize" radiusScale x the look's radius, "_Strength" the look's brightness,
    // "_Ratio" 1, "_AspectAngle" 0, then pass 0 into target; the glow's status.
    ETRenderStatus ColouredGlowInto(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, double radiusScale,
                                    const RenderTexturePtr& target, const ExtProducer& ext);

    // One value on a child through the child's own setter, under the property of that name.
    static void SetChildTexture(ETEffect& child, const std::string& key, const TexturePtr& value);
    static void SetChildInt(ETEffect& child, const std::string& key, std::int32_t value);
    static void SetChildDouble(ETEffect& child, const std::string& key, double value);
    static void SetChildColor(ETEffect& child, const std::string& key, const orvik::Color& value);
    static void SetChildVector(ETEffect& child, const std::string& key, const orvik::Vector4& value);

private:
    std::string waveKey_;
    std::string glowKey_;
};

}  // namespace ET
