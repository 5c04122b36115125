/*
 * Follows one of two paths, chosen by whether the layer sits behind a motion tile. The choice
 * decides the canvas growth, the scale flag and the shader mode. The centre stored by
 * TransformTextureCenterCoord is shared state that DoBlit adds to the anchor, so a new centre has
 * to be set before the draw it should affect.
 */
#include "effects/library/cat1_distort/warp/1_9_twirl/ETEffect_1_9_3_twirl.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat1_distort/warp/1_9_twirl/ETTwirlShared.h"
#include "platform/gpu/Texture.h"

namespace ET {

std::string ETEffect_1_9_3_twirl::GetEffectDescription() { return "<1_9_3>[旋转扭曲][特殊拼贴]"; }
std::int32_t ETEffect_1_9_3_twirl::GetVersion() { return 20230901; }
ETEffectParamList ETEffect_1_9_3_twirl::GetParameters() { return ETTwirlParameterList(); }

void ETEffect_1_9_3_twirl::TransformTextureCenterCoord(const orvik::Vector2& newCenter) {
    // (0.7, 0.4) gives the offset (0.2, -0.1); the assignment replaces the former offset, so
    // repeated calls don't add up.
    _center = {newCenter.x - 0.5f, newCenter.y - 0.5f, 0, 0};
}

orvik::Vector2Int ETEffect_1_9_3_twirl::ExpandResourceLayer(std::int64_t nrfi,
                                                            const Modrel::MdExpandSizeEntity& sizeEntity) {
    if (AfterTheMotionTile()) return ETEffectRVAdapter::ExpandResourceLayer(nrfi, sizeEntity, true);
    const double radius = FindParam<double>(ETShaderFactory::S_Radius, nrfi);
    // The two returns start from different fields: with 700x500 in privExpandedSize and 900x800 in
    // expandedSize, radius 0 gives 700x500 and 0.5 gives 1350x1200.
    if (radius == 0.0) return sizeEntity.privExpandedSize;
    return ETMath::RoundToVector2Int(sizeEntity.expandedSize, static_cast<float>(radius) + 1.0f);
}

ETRenderStatus ETEffect_1_9_3_twirl::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    adaptScale = AfterTheMotionTile();
    adaptVector = false;
    prepareEffectZoneInfo(nrfi);
    SetupIntegerValue(F::S_Mode, F::P_Mode, AfterTheMotionTile() ? 1 : 0);
    const orvik::Vector4 a = GetMatVector(F::P_Anchor);
    SetupVector4Value(F::S_Anchor, F::P_Anchor, {a.x + _center.x, a.y + _center.y, a.z, a.w});
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_9_3_twirl);

}  // namespace ET
