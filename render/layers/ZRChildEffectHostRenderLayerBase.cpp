/*
 * Draws a layer's source image, after its child effects, over the composite below. Render fetches
 * the source, passes it through PrepareSourceTexture and, in the completion, picks the world
 * matrix that suits what the image already contains before calling the texture layer's composite.
 */
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/debug/IOExtension.h"
#include "platform/math/Matrix4x4.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRTempRenderTexture.h"

ZRChildEffectHostRenderLayerBase::~ZRChildEffectHostRenderLayerBase() = default;

void ZRChildEffectHostRenderLayerBase::UpdateChildEffects(std::optional<ChildEffectList> childEffects) {
    childEffects_ = std::move(childEffects);
}

// A 3D layer gets no layer blur whatever its angle, and a ShotAngle below 1 counts as off.
bool ZRChildEffectHostRenderLayerBase::IsMotionBlurEnable() const { return ShotAngle() >= 1 && !Enable3D(); }

// IncrementalUpdateCurrentLayerTransformIfNeeded, PrepareSourceTexture and the chain operations
// are in ZRChildEffectHostRenderLayerBase_Chain.cpp.

orvik::Task<void> ZRChildEffectHostRenderLayerBase::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                                           std::shared_ptr<orvik::gpu::RenderTexture> target) {
    if (!src || !target)
        throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::Render: the source or the target is missing");
    const auto& parameters = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::Render");
    const orvik::Vector2 fullFrameSize = parameters.projectSize();
    auto renderInput = co_await GetLayerSourceTexture(src);
    if (renderInput) IOExtension::SaveToDocument(renderInput, "host-layer-in.png");

    // src and target are captured by value, so the stored callback keeps both textures alive for
    // as long as it exists.
    auto completion = [this, src, target, fullFrameSize](std::shared_ptr<orvik::gpu::Texture> image,
                                                         orvik::Vector2 scale) -> orvik::Task<void> {
        if (image) IOExtension::SaveToDocument(image, "host-layer-prepared.png");
        // Read when the completion runs, not when Render starts, so changes made during the chain
        // are seen.
        const MdTransform& transform = currentLayerTransform();
        orvik::Matrix4x4 world;
        float skew = 0.0f;
        float skewAxis = 0.0f;
        if (hasMotionTileInChildEffect_ || IsMotionBlurEnable()) {
            // A full-frame quad: the image already holds the layer's placement.
            world = orvik::Matrix4x4::Scale(orvik::Vector3(fullFrameSize.x, fullFrameSize.y, 1.0f));
        } else if (DrawsImageAtFullFrame()) {
            // A 1920x1080 frame with scale 1.5 gives a 2880x1620 quad.
            world = orvik::Matrix4x4::Scale(orvik::Vector3(fullFrameSize.x * scale.x, fullFrameSize.y * scale.y, 1.0f));
        } else {
            // The scale stands on the right, so it enlarges the quad before the layer's size,
            // rotation and position apply. Skew is passed on only in this branch.
            world = transform.localToWorldMatrixWithSize() *
                    orvik::Matrix4x4::Scale(orvik::Vector3(scale.x, scale.y, 1.0f));
            skew = transform.skew();
            skewAxis = transform.skewAxis();
        }
        co_await ApplyTextureRenderLayerEffect(src, target, std::move(image), world, skew, skewAxis, fullFrameSize,
                                               hasMotionTileInChildEffect_, currentEffectWillExpandSize_);
    };
    co_await PrepareSourceTexture(completion, src, std::move(renderInput), fullFrameSize);
}

orvik::Task<void> ZRChildEffectHostRenderLayerBase::Cleanup() {
    // The chain and the blur resources go first, so neither is still held while the base cleanup
    // is awaited.
    childEffects_.reset();
    ReleaseMotionBlurResources();
    co_await ZRTextureRenderLayerBase::Cleanup();
}
