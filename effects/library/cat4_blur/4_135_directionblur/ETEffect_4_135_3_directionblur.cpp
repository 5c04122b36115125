/*
 * Adds canvas growth to a directional blur that the base class draws. Expand works out the larger
 * canvas from the radius, and DoBlit wraps the inherited drawing so that the children run without
 * the canvas record.
 */
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_3_directionblur.h"

#include <memory>

#include "effects/framework/core/ETScopedExpandSize.h"
#include "effects/framework/support/ETMath.h"
#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_4_135_3_directionblur::GetEffectDescription() { return "<4_135_3>[方向模糊-撑大]"; }

std::int32_t ETEffect_4_135_3_directionblur::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_135_3_directionblur::GetParameters() {
    return rotation_direction_blur::Parameters(false, true);
}

std::shared_ptr<ETEffect> ETEffect_4_135_3_directionblur::rotEffect() { return GetOrCreateCacheEffect("1_1_1"); }
std::shared_ptr<ETEffect> ETEffect_4_135_3_directionblur::blurEffect() { return GetOrCreateCacheEffect("4_0_3"); }

orvik::Vector2Int ETEffect_4_135_3_directionblur::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    const double r = FindParam<double>("_Radius", nrfi);
    // A radius of 100 gives 0.5 x 3.5 + 1 = 2.75, so a side of 101 becomes 278; a radius of 0
    // gives 1.
    const float ratio = static_cast<float>(r / 200.0) * 3.5f + 1.0f;
    return ETMath::CeilVector2Int(sizeEntity.expandedSize, ratio);
}

ETRenderStatus ETEffect_4_135_3_directionblur::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t passIndex,
                                                     const ExtProducer& ext) {
    // The guard must stay a named local: an unnamed temporary would end, and restore the record,
    // before the draw below.
    const ETScopedExpandSize hidden(*this, nullptr);
    return ETRotationDirectionBlurDouble::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_4_135_3_directionblur);

}  // namespace ET
