/*
 * Adds the ray settings to those of the shared light base and draws the light with pass 1,
 * provided the hoop is large enough to show. DrawLight takes offset, scale and distance from the
 * material, so they must be set before it runs, and it writes the shifted axis back to the anchor
 * properties ahead of the pass.
 */
#include "effects/library/cat10_light/10_4_hoop/ETEffect_10_4_0_hoop.h"

#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

std::string ETEffect_10_4_0_hoop::GetEffectDescription() { return "<10_4_0>[色度环hoop]"; }

std::int32_t ETEffect_10_4_0_hoop::GetVersion() { return 20230822; }

ETEffectParamList ETEffect_10_4_0_hoop::GetParameters() {
    ETEffectParamList list = ETEffect_10_0_1_lightBase::GetParameters();
    AddParamDesc(list, "_Amount", ETParamType::Int, "50", "光线数量", CreateSliderStyle(50, 500));
    AddParamDesc(list, "_Width", ETParamType::Double, "0.5", "长度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "随机种子", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_RandomWidth", ETParamType::Double, "0.5", "细节", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.5", "模糊", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Ratio", ETParamType::Double, "1.0", "比例", CreateSliderStyle(0.01, 10));
    return list;
}

void ETEffect_10_4_0_hoop::DrawLight(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& light,
                                     const orvik::Vector4& center, const orvik::Vector4& farEnd,
                                     const TexturePtr& layer) {
    using F = ETShaderFactory;
    const orvik::Vector4 offset = GetMatVector(F::P_Offset);
    const double scale = GetMatFloat(F::P_Scale);
    const double distance = GetMatFloat(F::P_Distance);
    const float aspect = static_cast<float>(static_cast<double>(layer->width()) / static_cast<double>(layer->height()));

    // Both ends move by the same offset, so the axis and the measured size do not depend on it.
    const orvik::Vector4 shiftedCenter = center + offset;
    const orvik::Vector4 shiftedEnd = farEnd + offset;
    orvik::Vector4 axis = shiftedEnd - shiftedCenter;
    // Must come before the length is taken. On a layer twice as wide as high, an x of 0.003 counts
    // as 0.006; with scale 1 and distance 0.5 the measure is 0.006 and the hoop is drawn.
    axis.x *= aspect;
    const double length = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                                    static_cast<double>(axis.z) * axis.z + static_cast<double>(axis.w) * axis.w);
    // Only the distance loses its sign here, so a negative scale makes the product negative and
    // also ends in the black texture.
    if (length * (scale * std::abs(distance)) * 2.0 <= kLeastSize) {
        Blit(orvik::gpu::Texture2D::blackTexture(), light);
        return;
    }
    SetupVector4Value(F::S_Anchor, F::P_Anchor, shiftedCenter);
    SetupVector4Value(F::S_Anchor2, F::P_Anchor2, shiftedEnd);
    ETEffect::DoBlit(rfi, nrfi, light, 1);
}

ET_REGISTER_EFFECT(ETEffect_10_4_0_hoop);

}  // namespace ET
