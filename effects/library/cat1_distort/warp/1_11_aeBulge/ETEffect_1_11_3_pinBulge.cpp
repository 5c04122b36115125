/*
 * Draws the round bulge either at its declared values or, behind a motion tile, at values moved
 * and scaled with the layer. The follower base class supplies the test for a motion tile and the
 * conversions of scale, centre and ratio. DoBlit picks one set, sends it to the shader and draws
 * once.
 */
#include "effects/library/cat1_distort/warp/1_11_aeBulge/ETEffect_1_11_3_pinBulge.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

std::string ETEffect_1_11_3_pinBulge::GetEffectDescription() { return "<1_11_3>[AE][凸出][动态拼贴]"; }
std::int32_t ETEffect_1_11_3_pinBulge::GetVersion() { return 20230523; }

ETEffectParamList ETEffect_1_11_3_pinBulge::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5,0.5,0,0", "中心");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "强度", CreateSliderStyle(-0.04, 0.04));
    AddParamDesc(list, "_Radius", ETParamType::Double, "0.594", "半径", CreateSliderStyle(0.01, 1));
    AddParamDesc(list, "_ConeRadius", ETParamType::Double, "7.6", "锥形半径", CreateSliderStyle(0, 20));
    return list;
}

ETRenderStatus ETEffect_1_11_3_pinBulge::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    float r = GetMatFloat(F::P_Radius);
    if (r == 0.0f) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const orvik::Vector4 c = GetMatVector(F::P_Center);
    const bool following = AfterTheMotionTile();
    double px = c.x, py = c.y;
    double ratio = static_cast<double>(output->width()) / static_cast<double>(output->height());
    if (following) {
        const orvik::Vector2 layerScale = ETWarpLayerScale(*this);
        const orvik::Vector2 k = FollowScale(layerScale);
        // Outlives the draw: a later render without a motion tile, or with radius 0, leaves the
        // last value here.
        scale = {k.x, k.y, 0, 0};
        // Only the horizontal factor applies, as the radius is measured in output widths; vertical
        // scale enters through the ratio. Scale (1, 2) keeps radius 0.1 but turns the 1000 x 800
        // ratio 1.25 into 2.5.
        r = r * k.x;
        const orvik::Vector2 p = FollowPoint({c.x, c.y}, layerScale);
        px = p.x;
        py = p.y;
        ratio = FollowRatio(layerScale, output->width(), output->height());
    }
    // This overwrites the declared parameter that was read above. The framework stores the
    // parameters again before every render; without that, 0.1 at scale 2 would become 0.2, then
    // 0.4.
    SetupDoubleValue(F::S_Radius, F::P_Radius, r);
    SetupDoubleValue(F::S_PositionX, F::P_PositionX, px);
    SetupDoubleValue(F::S_PositionY, F::P_PositionY, py);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ratio);
    SetupIntegerValue(F::S_Mode, F::P_Mode, following ? 1 : 0);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_11_3_pinBulge);

}  // namespace ET
