#pragma once
// The light sources: the central light of a lens flare, a light shape at the light point
// _Anchor1 of the light axis, in one colour or as a spectrum. All four keys take the first light
// base's schema (plus _Brightness0), its _Angle / _Rotation handling, calculateLightSource and its
// DoBlit, which draws pass passIndex of the key's own shader (pass 0 a soft round glow, 1 a star
// core, 2 a halo ring).
//
//   10_3_0  the light, softened by a ten-level dual Kawase pyramid whose coarser levels are folded
//           back into the finer ones through the blend dispatcher.
//   10_3_1  the light, composited over the layer by a first-light-base child ("10_0_0").
//   10_3_2  10_3_1 with _GammaCorrection, which only its shader reads.
//   10_3_3  the light alone into the output (the caller composites), and a store of light
//           element records for its callers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_0_lightBase.h"
#include "effects/library/cat10_light/10_0_lightBase/ETLightSourceParam.h"

namespace ET {

class ETEffect_2_999_0_blend;
class ETEffect_4_6_1_dualKawaseBlur;

namespace light_source {
// The first light base's eighteen rows followed by _Brightness0 ("亮度", 0..10).
ETEffectParamList Parameters();
// The same followed by _GammaCorrection ("Gamma", 0..10).
ETEffectParamList GammaParameters();
}  // namespace light_source

class ETEffect_10_3_0_lightSource final : public ETEffect_10_0_0_lightBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The light pass into T (BGRA32, I's size), a ten-level pyramid blur of T into output that
    // keeps its levels, then for n = 8 .. 0: level n's down blurred again (two levels) into its up,
    // and that laid over level n + 1's down (normal blend with alpha) into level n's down, or into
    // output for n = 0. The pyramid's levels and T are released before it returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The pyramid blur ("pyramid"), the level blur ("render"), both 4_6_1, and the blend dispatcher.
    std::shared_ptr<ETEffect_4_6_1_dualKawaseBlur> GetEffect_4_6_1();
    std::shared_ptr<ETEffect_4_6_1_dualKawaseBlur> GetEffect_4_6_2();
    std::shared_ptr<ETEffect_2_999_0_blend> GetEffect_2_999_0();

    static constexpr std::int32_t k_pyramidLevels = 10;
};

// 10_3_1 and 10_3_2: the light drawn into a temporary and composited over the layer by the
// "10_0_0" child, which gets the layer, the light, _GlowColors, _Mode, _ShowPoint (0 unless the
// frame shows UI dots), _Anchor and the far end _Anchor2 as its second handle, then this effect's
// rotation and zone. Returns the child's status.
class ETLightSourceComposited : public ETEffect_10_0_0_lightBase {
public:
    using ETEffect_10_0_0_lightBase::ETEffect_10_0_0_lightBase;

    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<ETEffect_10_0_0_lightBase> GetEffect_10_0_0();
};

ET_EFFECT_VARIANT(ETEffect_10_3_1_lightSource, ETLightSourceComposited);
ET_EFFECT_VARIANT(ETEffect_10_3_2_lightSource, ETLightSourceComposited);

class ETEffect_10_3_3_lightSource final : public ETEffect_10_0_0_lightBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Prepares the effect zone (no vector adaptation), calculateLightSource with _Anchor, and the
    // light base's DoBlit with passIndex straight into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The record into the parameters, through the overridable setters: _Color, _GlowColors,
    // _Brightness, _Brightness0, _Offset, _Type, _Angle, _Length, _Density, _Phase, _Distance,
    // _ShowPoint, _Mode, _Anchor, _Stretch, _Scale.
    void SetupLightSourceParam(const LightSourceParam& param);
    // Appends a record made of the sixteen values; returns the new count.
    std::int32_t addLightSourceParam(const orvik::Color& color, const orvik::Color& glowColors, double brightness,
                                     double brightness0, const orvik::Vector4& offset, std::int32_t type,
                                     double angle, double length, double density, double phase, double distance,
                                     std::int32_t showPoint, const orvik::Vector4& anchor,
                                     const orvik::Vector4& stretch, std::int32_t mode, double scale);
    // Empties the store; returns its count (0).
    std::int32_t cleanLightSourceParams();

    // The compositing child "10_0_0" (no render path of this key uses it).
    std::shared_ptr<ETEffect_10_0_0_lightBase> GetEffect_10_0_0();

    std::vector<LightSourceParam> m_lightSourceParams;
};

}  // namespace ET
