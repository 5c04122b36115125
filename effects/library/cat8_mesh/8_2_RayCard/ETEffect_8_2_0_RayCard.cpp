#include "effects/library/cat8_mesh/8_2_RayCard/ETEffect_8_2_0_RayCard.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_8_2_0_RayCard::GetEffectDescription() { return "<8_2_0>[3DRayCard]"; }
std::int32_t ETEffect_8_2_0_RayCard::GetVersion() { return 20240222; }

ETEffectParamList ETEffect_8_2_0_RayCard::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0, 0, 0, 0", "旋转");
    return list;
}

bool ETEffect_8_2_0_RayCard::IsRorGR() const {
    const ETClipType type = LayerType();
    return type == ETClipType::ResourceLayer || type == ETClipType::GroupLayer;
}

orvik::Vector2Int ETEffect_8_2_0_RayCard::ExpandResourceLayer(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, fangda);
}

ETRenderStatus ETEffect_8_2_0_RayCard::DoBlit(std::int64_t /*rfi*/, std::int64_t nrfi, const RenderTexturePtr& output,
                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<8_2_0> 没有输出纹理"); });
    prepareEffectZoneInfo(nrfi);
    const orvik::Vector4 r = GetMatVector(ETShaderFactory::P_Rotation);
    const bool layerCanvas = IsRorGR();
    const ray_card::Sizes s = ray_card::CardSizes(*this, layerCanvas, *output, "<8_2_0>");
    const ETRayMeshCache::MeshKeyValue& entry =
        cacheKeyValue.GetMesh(s.orgSize, s.expandSize, 2, 2, ETRayMeshCache::Layout::Card, layerCanvas ? fangda : 1.0f);
    ray_card::DrawCard(*this, output, entry.mesh, ray_card::Model(r), ray_card::View(s.expandSize),
                       ray_card::Projection(s.orgSize));
    DebugSaveToTempForDoBlit(output, [&ext] { return std::string("[P.0]") + (ext ? ext() : std::string()); });
    return ETRenderStatus::Rendered;
}

void ETEffect_8_2_0_RayCard::DoClear() {
    cacheKeyValue.Clear();
    ETEffectRVAdapter::DoClear();
}

ET_REGISTER_EFFECT(ETEffect_8_2_0_RayCard);

}  // namespace ET
