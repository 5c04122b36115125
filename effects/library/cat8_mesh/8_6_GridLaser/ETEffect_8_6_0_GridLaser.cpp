#include "effects/library/cat8_mesh/8_6_GridLaser/ETEffect_8_6_0_GridLaser.h"

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_8_6_0_GridLaser::GetEffectDescription() { return "<8_6_0>[3D GridLaser]"; }
std::int32_t ETEffect_8_6_0_GridLaser::GetVersion() { return 20240314; }

ETEffectParamList ETEffect_8_6_0_GridLaser::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    AddParamDesc(list, "_Rotation", ETParamType::Vector4, "0, 0, 0, 0", "旋转");
    return list;
}

bool ETEffect_8_6_0_GridLaser::IsRorGR() const {
    const ETClipType type = LayerType();
    return type == ETClipType::ResourceLayer || type == ETClipType::GroupLayer;
}

orvik::Vector2Int ETEffect_8_6_0_GridLaser::ExpandResourceLayer(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, fangda);
}

ETRenderStatus ETEffect_8_6_0_GridLaser::DoBlit(std::int64_t /*rfi*/, std::int64_t nrfi, const RenderTexturePtr& output,
                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [] { return std::string("<8_6_0> 没有输出纹理"); });
    prepareEffectZoneInfo(nrfi);
    const orvik::Vector4 r = GetMatVector(ETShaderFactory::P_Rotation);
    const bool layerCanvas = IsRorGR();
    const ray_card::Sizes s = ray_card::CardSizes(*this, layerCanvas, *output, "<8_6_0>");
    const ETRayMeshCache::MeshKeyValue& entry =
        cacheKeyValue.GetMesh(s.orgSize, s.expandSize, 2, 2, ETRayMeshCache::Layout::Grid, layerCanvas ? fangda : 1.0f);
    ray_card::DrawCard(*this, output, entry.mesh, ray_card::Model(r), ray_card::View(s.expandSize),
                       ray_card::Projection(s.orgSize));
    DebugSaveToTempForDoBlit(output, [&ext] { return std::string("[P.0]") + (ext ? ext() : std::string()); });
    return ETRenderStatus::Rendered;
}

void ETEffect_8_6_0_GridLaser::DoRelease() {
    cacheKeyValue.Clear();
    ETEffectRVAdapter::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_8_6_0_GridLaser);

}  // namespace ET
