/*
 * Draws the placed map in a single pass. SetupParam stores the choices in the material and the
 * map, canvas factor and pass index in fields; DoBlit then derives the size table from the output
 * and the map, so the table follows a change of either.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_7_aeDisplaceMap.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapComposite.h"

namespace ET {

std::string ETEffect_1_22_7_aeDisplaceMap::GetEffectDescription() { return "<1_22_7>[置换图]"; }
std::int32_t ETEffect_1_22_7_aeDisplaceMap::GetVersion() { return 20240815; }
ETEffectParamList ETEffect_1_22_7_aeDisplaceMap::GetParameters() { return {}; }

void ETEffect_1_22_7_aeDisplaceMap::SetupParam(const TexturePtr& _InputTex, const TexturePtr& _InputTexTransform,
                                               const orvik::Vector4& _Intensity, std::int32_t _ModeX,
                                               std::int32_t _ModeY, std::int32_t _NumPixels,
                                               std::int32_t _MotionTileMode, std::int32_t _ShowTexture, double _Scale,
                                               const orvik::Vector4& _ScaleAndOffset, double _Angle,
                                               const orvik::Vector4& _Position, std::int32_t _MotionTileCount,
                                               std::int32_t _BlendMode, float _scale, std::int32_t _passIndexX) {
    ETAeDisplaceMapCompositeSetup(
        *this, {_InputTex, _Intensity, _ModeX, _ModeY, _NumPixels, _MotionTileMode, _ShowTexture, _Scale,
                _ScaleAndOffset, _Angle, _Position, _MotionTileCount, _BlendMode});
    // Not the material's _Scale: this one divides the canvas to get the box, while _Scale sizes
    // the map within it.
    scale = _scale;
    // Must be the pass that the wrap values select, as nothing here compares them: _NumPixels 3,
    // _MotionTileCount 1 and _MotionTileMode 3 belong to pass 7.
    passIndexX = _passIndexX;
    inputTexTransform = _InputTexTransform;
}

ETRenderStatus ETEffect_1_22_7_aeDisplaceMap::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Comes first so that a null map throws before it is bound.
    const orvik::Vector2Int map = ETAeDisplaceMapCompositeMapSize(*this, inputTexTransform);
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, inputTexTransform, "");
    // With scale 2, a 64 x 48 output has the box 64 / 2 - 1.5 = 30.5 by 22.5. A 16 x 8 map is
    // wider than that box, so it is fitted to 30.5 x 15.25 and entered, less 1.5, as 29 x 13.75.
    SetupFloatArrayValue(F::S_Size, F::P_Size,
                         ETAeDisplaceMapCompositeSizes(output->width(), output->height(), scale, map.x, map.y));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndexX, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_22_7_aeDisplaceMap);

}  // namespace ET
