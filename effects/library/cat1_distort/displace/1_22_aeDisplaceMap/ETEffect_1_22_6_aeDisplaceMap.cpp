/*
 * Draws the finished displacement look: one draw for the displaced picture or the map view alone,
 * three when they are blended. SetupParam must run before DoBlit, which reads the choices back
 * from the material and takes the map and the pass index from fields. The view and the blend come
 * from cached children, each filled again before it draws.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_6_aeDisplaceMap.h"

#include <memory>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapComposite.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_7_aeDisplaceMap.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

std::string ETEffect_1_22_6_aeDisplaceMap::GetEffectDescription() { return "<1_22_6>[置换图]"; }
std::int32_t ETEffect_1_22_6_aeDisplaceMap::GetVersion() { return 20240730; }
ETEffectParamList ETEffect_1_22_6_aeDisplaceMap::GetParameters() { return {}; }

void ETEffect_1_22_6_aeDisplaceMap::SetupParam(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform,
                                               const orvik::Vector4& _Intensity, std::int32_t _ModeX,
                                               std::int32_t _ModeY, std::int32_t _NumPixels,
                                               std::int32_t _MotionTileMode, std::int32_t _ShowTexture, double _Scale,
                                               const orvik::Vector4& _ScaleAndOffset, double _Angle,
                                               const orvik::Vector4& _Position, std::int32_t _MotionTileCount,
                                               std::int32_t _BlendMode, std::int32_t _passIndexX) {
    // The braces fill a struct by position, and neighbours such as _ModeX and _ModeY share a type,
    // so a swapped pair would still compile.
    ETAeDisplaceMapCompositeSetup(
        *this, {_InputTex, _Intensity, _ModeX, _ModeY, _NumPixels, _MotionTileMode, _ShowTexture, _Scale,
                _ScaleAndOffset, _Angle, _Position, _MotionTileCount, _BlendMode});
    passIndexX = _passIndexX;
    inputTexTransform = _InputTexTransform;
}

ETRenderStatus ETEffect_1_22_6_aeDisplaceMap::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Called for its check alone, since the size it returns is dropped: a null map throws here,
    // before anything is bound or drawn.
    ETAeDisplaceMapCompositeMapSize(*this, inputTexTransform);
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, inputTexTransform, "");
    // A 64 x 48 output gives 61, 45, 62.5, 46.5, 59.5, 43.5: the box is 3 short of the output, the
    // canvas 1.5 and the map 4.5, whatever the map's proportions.
    SetupFloatArrayValue(F::S_Size, F::P_Size, ETAeDisplaceMapCompositeWholeSizes(output->width(), output->height()));
    const ETAeDisplaceMapCompositeValues v = ETAeDisplaceMapCompositeValues::Read(*this);
    if (v.showTexture == 0) {
        // The qualified name reaches the base draw; a plain DoBlit would enter this override again
        // without end.
        ETEffect::DoBlit(rfi, nrfi, output, passIndexX, ext);
        return ETRenderStatus::Rendered;
    }
    const auto view =
        std::dynamic_pointer_cast<ETEffect_1_22_7_aeDisplaceMap>(GetOrCreateCacheEffect("1_22_7", "1_22_7"));
    // The factor 1.0 makes the view's box the full canvas less 1.5, so 62.5 x 46.5 on 64 x 48,
    // where the factor 2 would give 30.5 x 22.5.
    auto setupView = [&] {
        view->SetupParam(v.input, inputTexTransform, v.intensity, v.modeX, v.modeY, v.numPixels, v.motionTileMode,
                         v.showTexture, v.scale, v.scaleAndOffset, v.angle, v.position, v.motionTileCount, v.blendMode,
                         1.0f, passIndexX);
    };
    if (v.blendMode == 999) {
        setupView();
        view->DoBlit(rfi, nrfi, output, 0, ext);
        return ETRenderStatus::Rendered;
    }
    // The blend reads both pictures while it writes the output, so neither may be drawn into the
    // output itself.
    const RenderTexturePtr displaced = GetTemporary(output->width(), output->height());
    const RenderTexturePtr mapView = GetTemporary(output->width(), output->height());
    ETEffect::DoBlit(rfi, nrfi, displaced, passIndexX, ext);
    setupView();
    view->DoBlit(rfi, nrfi, mapView, 0, ext);
    const auto blend = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0", "2_999_0"));
    blend->SetupParams(v.blendMode, 1, displaced, mapView, 1.0);
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    // Both must stay held until the blend has drawn from them.
    ReleaseTemporary(displaced);
    ReleaseTemporary(mapView);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_22_6_aeDisplaceMap);

// The same program as 1_22_5's, under this class's name, drawn on a canvas of the layer's own
// size (the box and the stretched map fill it).
ET_EFFECT_SHADER_VARIANT(ETEffect_1_22_6_aeDisplaceMap, "ETEffect_1_22_5_aeDisplaceMap");

}  // namespace ET
