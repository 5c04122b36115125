/*
 * Answers for a layer that has a place and a size but no picture: a failed task, a black texture
 * and a rounded size. The real work is in FreshSplitByMotionTile, which needs a current parameter
 * set and folds the child-effect chain into that set's compound transform.
 */
#include "render/layers/ZREmptyRenderLayer.h"

#include <cmath>
#include <stdexcept>

#include "common/ZRLogger.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"

orvik::Task<void> ZREmptyRenderLayer::Render(std::shared_ptr<orvik::gpu::Texture>,
                                             std::shared_ptr<orvik::gpu::RenderTexture>) {
    // The error travels inside the task, so it surfaces when the task is awaited, not at the call.
    return orvik::Task<void>::FromException(std::make_exception_ptr(std::logic_error("空对象不应该执行渲染！")));
}

orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZREmptyRenderLayer::GetLayerSourceTexture(
    std::shared_ptr<orvik::gpu::Texture>) {
    return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(orvik::gpu::Texture2D::blackTexture());
}

orvik::Vector2Int ZREmptyRenderLayer::CurrentLayerSourceSize() const {
    const auto& params = currentFrameParameters();
    if (!params) return orvik::Vector2Int(0, 0);
    const orvik::Vector2 size = params->renderSize();
    // Half to even, under the default rounding mode.
    return orvik::Vector2Int(static_cast<int>(std::nearbyint(size.x)), static_cast<int>(std::nearbyint(size.y)));
}

std::shared_ptr<MdTransform> ZREmptyRenderLayer::FreshSplitByMotionTile() {
    RequireCurrentParameters("ZREmptyRenderLayer::FreshSplitByMotionTile");
    std::shared_ptr<MdTransform> current = currentFrameParameters()->currentCompoundTransform();
    if (!current)
        throw std::logic_error("ZREmptyRenderLayer::FreshSplitByMotionTile: the parameter set has no transform");
    if (!HasChildEffects()) return current;

    const ChildEffectList& chain = *childEffects();
    for (const auto& child : chain) {
        const auto* layer = dynamic_cast<const IOrvikRenderLayer*>(child.get());
        // A null child also lands here, since the cast of a null pointer yields null.
        if (!layer || layer->LayerType() != ZRRenderLayerType::MdSptrEffect) {
            ZRLogger::LogError(kNonTransformChildError);
            break;
        }
    }
    // The deltas go into a copy; folding them into the parameter set's own transform would add
    // them again on each call.
    std::shared_ptr<MdTransform> result = current->GetCopy();
    CombineChildSPTR(*result, 0, static_cast<int>(chain.size()));
    return result;
}
