#include "effects/library/cat4_blur/4_19_ZoomBlur/ETEffect_4_19_0_ZoomBlur.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_4_19_0_ZoomBlur::GetEffectDescription() { return "<4_19_0>[变焦模糊]"; }
std::int32_t ETEffect_4_19_0_ZoomBlur::GetVersion() { return 20231225; }

ETEffectParamList ETEffect_4_19_0_ZoomBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.15", "模糊程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "中心");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "自适应",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"点", "0"}, {"范围", "1"}}));
    return list;
}

ETRenderStatus ETEffect_4_19_0_ZoomBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    prepareEffectZoneInfo(nrfi);
    const orvik::Vector4 c = GetMatVector(F::P_Center);
    const orvik::Vector4& z = effectZone;
    SetMatVector(F::P_Center, {z.x + c.x * (z.z - z.x), z.y + c.y * (z.w - z.y), 0, 0});
    if (GetMatInteger(F::P_Type) == 0) SetMatFloat(F::P_Strength, GetMatFloat(F::P_Strength) * 0.5f);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_4_19_0_ZoomBlur::ExpandResourceLayer(std::int64_t nrfi,
                                                                const Modrel::MdExpandSizeEntity& sizeEntity,
                                                                bool isFill) {
    const orvik::Vector2Int e = ETEffectRVAdapter::ExpandResourceLayer(nrfi, sizeEntity, isFill);
    const orvik::Vector2Int p = sizeEntity.privExpandedSize;
    const float kx = static_cast<float>(e.x) / static_cast<float>(p.x);
    const float ky = static_cast<float>(e.y) / static_cast<float>(p.y);
    const float k = isFill ? std::min(kx, ky) : std::max(kx, ky);
    return ETMath::CeilVector2Int(p, std::min(2.0f, k));
}

ET_REGISTER_EFFECT(ETEffect_4_19_0_ZoomBlur);

}  // namespace ET
