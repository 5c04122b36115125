#pragma once
// The turbulent displacements 1_41_0 … 1_41_3: a fractal turbulence drawn by a noise child into a
// temporary, then the picture moved by it through a displacement-map child.
//
// What every version shares (ETTurbulentDisplaceBase): the rotation handed to the noise,
// arctan(q) x pi / 180 with q the whole quotient of the working width by the working height (0 for
// every portrait picture), and the displacement strength _Scale / 0.1 x 0.005 x _Intensity, both
// in single precision from the material. The versions driven by a speed table
// (ETTurbulentDisplaceSpeedEffect: 1_41_1, 1_41_2, 1_41_3) take their values from a parent through
// SetupParams, whose table then replaces the effect's own "_Speed" keyframes for good.
//
//   key     noise   map     phase handed on   temporary
//   1_41_0  6_5_1   1_20_0  _Evolution + 3    picture size, default format
//   1_41_1  6_6_2   1_20_1  _Phase            min(picture, output), R8 where the device has it
//   1_41_2  6_6_1   1_20_0  _Phase + 3        picture size, default format
//   1_41_3  6_6_2   1_20_0  _Phase + 3        picture size, default format
//
// The family has no pass of its own: the one shader file is a copy pass that none of them draws.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ET {

namespace turbulent_displace {

// arctan(w / h, whole quotient toward zero) x pi / 180, in single precision.
float NoiseRotation(std::int32_t w, std::int32_t h);
// scale / 0.1 x 0.005 x intensity, in single precision in this order.
float DisplaceStrength(float scale, float intensity);

}  // namespace turbulent_displace

class ETTurbulentDisplaceBase : public ETEffect {
protected:
    ETTurbulentDisplaceBase() = default;

    // The material's _InputTex; none fails the render naming the key.
    TexturePtr Picture() const;
    // The displacement strength from the material's _Scale and _Intensity.
    float Strength() const;
    // Sets the displacement child of `key` (1_20_0 or 1_20_1) to the picture, the map and the
    // strength, and lets it draw into output with the given frame indices, pass 0 and no ext.
    void DisplaceRender(const std::string& key, const TexturePtr& picture, const TexturePtr& map,
                        const RenderTexturePtr& output, std::int64_t rfi, std::int64_t nrfi);
};

// 1_41_0: the plain evolution version (noise 6_5_1 set through its setters, frames -1, -1).
ET_EFFECT_DRAWING_VARIANT(ETEffect_1_41_0_turbulentDisplace, ETTurbulentDisplaceBase);

class ETTurbulentDisplaceSpeedEffect : public ETTurbulentDisplaceBase {
public:
    using SpeedMap = std::map<std::int64_t, double>;

    // Through the effect's own setters in this order: _InputTex = inputTex, _InputTex1 = noiseTex
    // (unless the version ignores it), _Intensity, _Scale, _Phase, _Offset, _Iterations; then the
    // speed table is kept and drives the noise from then on.
    void SetupParams(const TexturePtr& inputTex, const TexturePtr& noiseTex, double intensity, double scale,
                     double phase, const SpeedMap& speed, const orvik::Vector4& offset, double iterations);

    // The table a parent handed over, else the values of "_Speed" at every frame.
    SpeedMap GetValue() const;
    const std::optional<SpeedMap>& CacheSpeed() const { return cacheSpeed; }

protected:
    explicit ETTurbulentDisplaceSpeedEffect(bool takesNoiseTexture) : takesNoiseTexture_(takesNoiseTexture) {}

private:
    bool takesNoiseTexture_;
    std::optional<SpeedMap> cacheSpeed;
};

// 1_41_1: noise 6_6_2 at min(picture, output) size, map 1_20_1, and the canvas grown by that map.
class ETEffect_1_41_1_turbulentDisplace final : public ETTurbulentDisplaceSpeedEffect,
                                                public Modrel::IMdExpandSizeEffect {
public:
    ETEffect_1_41_1_turbulentDisplace() : ETTurbulentDisplaceSpeedEffect(true) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // With a conditions entry of this key ({_Intensity, _Scale}, doubles), the map child's entry
    // becomes intensity x scale x 0.05 under _Intensity; the answer is the map child's Expand.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

// 1_41_2: noise 6_6_1 (no noise picture; SetupParams ignores noiseTex), map 1_20_0.
class ETEffect_1_41_2_turbulentDisplace final : public ETTurbulentDisplaceSpeedEffect {
public:
    ETEffect_1_41_2_turbulentDisplace() : ETTurbulentDisplaceSpeedEffect(false) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// 1_41_3: noise 6_6_2 over the material's _InputTex1, map 1_20_0. Without a noise picture there
// (used alone: its schema has no _InputTex1) it takes "ET_Noise_S4d.png", loaded once by name.
class ETEffect_1_41_3_turbulentDisplace final : public ETTurbulentDisplaceSpeedEffect {
public:
    ETEffect_1_41_3_turbulentDisplace() : ETTurbulentDisplaceSpeedEffect(true) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The noise picture the render uses: the material's _InputTex1, or the picture by name when
    // that is none or the black texture.
    TexturePtr NoisePicture();

private:
    std::shared_ptr<orvik::gpu::Texture2D> defaultNoise_;
};

}  // namespace ET
