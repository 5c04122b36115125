#include "render/layers/ZRChildEffectHostRenderLayerBase.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/math/Matrix4x4.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"

ZRChildEffectHostRenderLayerBase::~ZRChildEffectHostRenderLayerBase() = default;

void ZRChildEffectHostRenderLayerBase::UpdateChildEffects(std::optional<ChildEffectList> childEffects) {
    childEffects_ = std::move(childEffects);
}

bool ZRChildEffectHostRenderLayerBase::IsMotionBlurEnable() const { return ShotAngle() >= 1 && !Enable3D(); }

void ZRChildEffectHostRenderLayerBase::RequireNoChainWork(const char* what) const {
    if (HasChildEffects())
        throw std::runtime_error(std::string("ZRChildEffectHostRenderLayerBase::") + what + ": the layer has " +
                                 std::to_string(childEffects_->size()) +
                                 " child effect(s), and running a child-effect chain is not available in this build");
    if (IsMotionBlurEnable())
        throw std::runtime_error(std::string("ZRChildEffectHostRenderLayerBase::") + what + ": the layer asks for " +
                                 "layer motion blur (ShotAngle " + std::to_string(ShotAngle()) +
                                 "), which is not available in this build");
}

void ZRChildEffectHostRenderLayerBase::IncrementalUpdateCurrentLayerTransformIfNeeded() {
    // Without a chain the combined transform is the current transform itself: nothing moves, and
    // the additional values record no change.
    hasMotionTileInChildEffect_ = false;
    currentEffectWillExpandSize_ = orvik::Vector2(1.0f, 1.0f);
    if (HasChildEffects()) RequireNoChainWork("IncrementalUpdateCurrentLayerTransformIfNeeded");
    MdTransform& transform = currentLayerTransform();
    transform.setAdditionalPosition(orvik::Vector3(0.0f, 0.0f, 0.0f));
    transform.setAdditionalEulerAngles(orvik::Vector3(0.0f, 0.0f, 0.0f));
    transform.setAdditionalScale(orvik::Vector3(1.0f, 1.0f, 1.0f));
}

orvik::Task<void> ZRChildEffectHostRenderLayerBase::PrepareSourceTexture(PreparedCallback completed,
                                                                         std::shared_ptr<orvik::gpu::Texture>,
                                                                         std::shared_ptr<orvik::gpu::Texture> renderInput,
                                                                         orvik::Vector2) {
    if (!completed) throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::PrepareSourceTexture: no completion step");
    RequireNoChainWork("PrepareSourceTexture");
    // No chain and no motion blur: the source image is the finished image, at its own scale.
    co_await completed(std::move(renderInput), orvik::Vector2(1.0f, 1.0f));
}

orvik::Task<void> ZRChildEffectHostRenderLayerBase::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                                           std::shared_ptr<orvik::gpu::RenderTexture> target) {
    if (!src || !target)
        throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::Render: the source or the target is missing");
    const auto& parameters = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::Render");
    const orvik::Vector2 fullFrameSize = parameters.projectSize();
    auto renderInput = co_await GetLayerSourceTexture(src);

    auto completion = [this, src, target, fullFrameSize](std::shared_ptr<orvik::gpu::Texture> image,
                                                         orvik::Vector2 scale) -> orvik::Task<void> {
        const MdTransform& transform = currentLayerTransform();
        orvik::Matrix4x4 world;
        float skew = 0.0f;
        float skewAxis = 0.0f;
        if (hasMotionTileInChildEffect_ || IsMotionBlurEnable()) {
            // A full-frame quad: the image already holds the layer's placement.
            world = orvik::Matrix4x4::Scale(orvik::Vector3(fullFrameSize.x, fullFrameSize.y, 1.0f));
        } else {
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
    childEffects_.reset();
    co_await ZRTextureRenderLayerBase::Cleanup();
}
