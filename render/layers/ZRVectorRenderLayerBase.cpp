#include "render/layers/ZRVectorRenderLayerBase.h"

#include <utility>
#include <vector>

#include "common/VectorExtension.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "render/layers/ZRChildEffectKinds.h"

ZRVectorRenderLayerBase::~ZRVectorRenderLayerBase() = default;

orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZRVectorRenderLayerBase::GetLayerSourceTexture(
    std::shared_ptr<orvik::gpu::Texture>) {
    return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(orvik::gpu::Texture2D::blackTexture());
}

bool ZRVectorRenderLayerBase::MoveSingleMotionTileFirst(ChildEffectList& childEffects) {
    ChildEffectList tiles;
    ChildEffectList others;
    for (const auto& child : childEffects) {
        if (child && dynamic_cast<IOrvikMotionTileChild*>(child.get()) != nullptr)
            tiles.push_back(child);
        else
            others.push_back(child);
    }
    if (tiles.size() != 1) return false;
    childEffects.clear();
    childEffects.push_back(std::move(tiles.front()));
    for (auto& child : others) childEffects.push_back(std::move(child));
    return true;
}

void ZRVectorRenderLayerBase::UpdateChildEffects(std::optional<ChildEffectList> childEffects) {
    if (childEffects) MoveSingleMotionTileFirst(*childEffects);
    ZRChildEffectHostRenderLayerBase::UpdateChildEffects(std::move(childEffects));
}

orvik::Vector2Int ZRVectorRenderLayerBase::CurrentLayerSourceSize() const {
    const auto& parameters = currentFrameParameters();
    if (!parameters) return {0, 0};
    return VectorExtension::ToVectorInt(parameters->renderSize(), true);
}
