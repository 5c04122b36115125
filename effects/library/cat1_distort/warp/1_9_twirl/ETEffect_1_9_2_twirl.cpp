/*
 * Turns a radius and anchor given for the layer into values for an enlarged canvas. Expand reads
 * the radius of a frame and answers with the canvas size; DoBlit takes the sizes from the
 * expansion record, rewrites anchor and radius in the material and adds the output's aspect ratio
 * before the base class draws.
 */
#include "effects/library/cat1_distort/warp/1_9_twirl/ETEffect_1_9_2_twirl.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat1_distort/warp/1_9_twirl/ETTwirlShared.h"
#include "platform/gpu/Texture.h"

namespace ET {

std::string ETEffect_1_9_2_twirl::GetEffectDescription() { return "<1_9_2>[旋转扭曲拆XY][正圆]"; }
std::int32_t ETEffect_1_9_2_twirl::GetVersion() { return 20220927; }
ETEffectParamList ETEffect_1_9_2_twirl::GetParameters() { return ETTwirlParameterList(); }

ETRenderStatus ETEffect_1_9_2_twirl::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    float r = GetMatFloat(F::P_Radius);
    if (const std::shared_ptr<Modrel::MdExpandSizeEntity> expand = ExpandSize()) {
        const orvik::Vector4 a = GetMatVector(F::P_Anchor);
        const orvik::Vector2 mapped = Modrel::MdExpandSizeEntity::算法_计算点位_左下为0_右上为1(
            {a.x, a.y}, expand->expandedSize, expand->oriRenderSize);
        SetupVector4Value(F::S_Anchor, F::P_Anchor, {mapped.x, mapped.y, a.z, a.w});
        // A width ratio is enough, because the radius is measured in output widths: 0.5 on a
        // 1000-wide layer in a 1500-wide canvas becomes 0.3333.
        r = r * (static_cast<float>(expand->oriRenderSize.x) / static_cast<float>(expand->expandedSize.x));
    }
    SetupDoubleValue(F::S_Radius, F::P_Radius, r);
    // The casts come before the division; 150 / 120 in integers would give 1 instead of 1.25.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

orvik::Vector2Int ETEffect_1_9_2_twirl::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const double radius = FindParam<double>(ETShaderFactory::S_Radius, nrfi);
    if (radius == 0.0) return sizeEntity.expandedSize;
    return ETMath::RoundToVector2Int(sizeEntity.expandedSize, static_cast<float>(radius) + 1.0f);
}

ET_REGISTER_EFFECT(ETEffect_1_9_2_twirl);

}  // namespace ET
