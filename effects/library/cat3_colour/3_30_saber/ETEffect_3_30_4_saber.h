#pragma once
// ETEffect_3_30_4_saber: the charged edge (ETSaberShared.h) read from the material, at a working
// size that follows the resolution smoothly, with the children 1_7_5, 4_6_7 and 6_6_2, a noise
// picture in "_InputTex1" and both noises moving with the keyframed "_Speed" (or the speed tables
// a parent hands over).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_7_5_dilateErode;
class ETEffect_4_6_7_dualKawaseBlur;
class ETEffect_6_6_2_fractalNoiseTurbulence;

class ETEffect_3_30_4_saber final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    using SpeedTable = std::map<std::int64_t, double>;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // For a parent: every key from the argument of its name through the setter of its type, in
    // the schema's order ("_Color" after "_OpacityColor", "_Iterations" before "_Radius"); the
    // core speed table is kept after "_Evolution", the glow one last.
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1, const orvik::Color& _Color,
                     double _OpacityBottom, double _OpacityColor, const orvik::Color& _GlowColors, double _Opacity,
                     double _Strength, double _Transition, double _GammaCorrection, double _Brightness,
                     double _Saturation, double _Size, double _Distance, double _Radius, std::int32_t _Iterations,
                     double _Premultiplied, double _Ratio, double _Pregamma, std::int32_t _Iterations0,
                     double _RadiusA, double _Intensity, std::int32_t _Iterations1, double _RadiusB, double _Intensity1,
                     std::int32_t _Iterations2, double _RadiusC, double _Intensity2, std::int32_t _Iterations3,
                     double _RadiusD, double _Intensity3, double _Amount, std::int32_t _Invert, double _Contrast1,
                     double _Brightness1, double _Rotation1, double _Scale1, const orvik::Vector4& _Anchor, double _X1,
                     double _Evolution, const SpeedTable& _SpeedC, double _Amount1, std::int32_t _Type,
                     double _Contrast2, double _Brightness2, double _Rotation2, double _Scale2,
                     const orvik::Vector4& _AnchorNext, double _X2, double _Phase, const SpeedTable& _SpeedG);

    // The speed table a parent set, else the per-frame values of "_Speed" (asked at every call).
    SpeedTable GetspeedCValue() const;
    SpeedTable GetspeedGValue() const;

    // Pass 2 (the content) into A; 1_7_5 (A, "_Distance" / (4 s), radius 2, 1 iteration) into B;
    // 4_6_7 (B, "_Radius", "_Iterations") into A; pass 0 (the edge band) of A into B; 1_7_5
    // (B, "_Size" / (12 s), 2, 2) into A; the four glow blurs of A into B, C, D and E; the core
    // noise of B into A and the glow noise into G (6_6_2 with the noise picture); pass 1 into the
    // output. Working size and temporaries: saber::SmoothWorking of the smaller of output and input,
    // R8 where the device has it. No texture under "_InputTex": an error naming the effect.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // privExpandedSize x ("_Iterations0" x 0.25 + 1), rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    std::optional<SpeedTable> speedC;
    std::optional<SpeedTable> speedG;

private:
    std::shared_ptr<ETEffect_1_7_5_dilateErode> dilateEffect();
    std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> blurEffect();
    std::shared_ptr<ETEffect_6_6_2_fractalNoiseTurbulence> noiseEffect();

    // The noise child set through its SetupParams (mode 0, speed table `speed`), drawn into target.
    void noiseRender(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, const TexturePtr& picture,
                     std::int32_t invert, float contrast, float brightness, float rotation, float scale,
                     const orvik::Vector4& anchor, float complexity, float phase, const SpeedTable& speed,
                     const RenderTexturePtr& target, const ExtProducer& ext);
};

}  // namespace ET
