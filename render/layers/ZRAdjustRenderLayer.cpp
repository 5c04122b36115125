/*
 * Runs the child-effect chain over the composite of the layers below and blends the outcome back
 * over that composite. Render chooses what the effects start from, then hands a completion lambda
 * to the inherited PrepareSourceTexture, which calls it with the finished image. The lambda draws
 * twice: the layer's blend material into target, then the final blend, which reads the composite,
 * the finished image and target and is copied back into target. One command buffer serves all
 * these steps, so each batch is executed before the next Clear. The pool textures belong to
 * Render, which gives them back after the chain has ended or failed.
 */
#include "render/layers/ZRAdjustRenderLayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "common/CommandBufferExtension.h"
#include "common/MathfEx.h"
#include "common/debug/IOExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Shader.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRenderTexture.h"
#include "render/blend/ZRBlendModeEnum.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace zr_adjust_layer {

struct PropertyIds {
    int mainTex = orvik::gpu::Shader::PropertyToID("_MainTex");
    int maskTex1 = orvik::gpu::Shader::PropertyToID("_MaskTex1");
    int maskTex2 = orvik::gpu::Shader::PropertyToID("_MaskTex2");
    int backTex = orvik::gpu::Shader::PropertyToID("_BackTex");
    int effectIntensity = orvik::gpu::Shader::PropertyToID("_EffectIntensity");
    int srcTex = orvik::gpu::Shader::PropertyToID("_SRCTex");
    int adjustResultTex = orvik::gpu::Shader::PropertyToID("_AdjustResultTex");
    int blendTex = orvik::gpu::Shader::PropertyToID("_BlendTex");
    int blendMode = orvik::gpu::Shader::PropertyToID("_BlendMode");
};
// The ids are looked up on the first call, when a render needs them, and kept for the life of the
// process.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

const orvik::Color kTransparent(0.0f, 0.0f, 0.0f, 0.0f);

// An empty pointer is accepted and the caller's pointer is reset, so textures that a render never
// took can be passed too.
void Release(std::shared_ptr<ZRTempRenderTexture>& rt) {
    if (rt) ZRTempRenderTexture::ZRReleaseTemporary(rt);
    rt.reset();
}

// A child that is not a ZRRenderLayerBase fails the cast and answers false, so its transform delta
// still counts.
bool IsMotionTileChild(const IOrvikChildEffect& child) {
    const auto* layer = dynamic_cast<const ZRRenderLayerBase*>(&child);
    return layer && layer->LayerType() == ZRRenderLayerType::MotionTileEffect;
}

}  // namespace zr_adjust_layer

ZRAdjustRenderLayer::~ZRAdjustRenderLayer() = default;

orvik::Task<bool> ZRAdjustRenderLayer::Prepare(std::string layerJsonData) {
    IsVectorMode = true;
    (void)co_await ZRRenderLayerBase::Prepare(std::move(layerJsonData));
    // The base's own answer is dropped; only an exception keeps this from answering true.
    co_return true;
}

orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZRAdjustRenderLayer::GetLayerSourceTexture(
    std::shared_ptr<orvik::gpu::Texture> layerInputTex) {
    return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(std::move(layerInputTex));
}

orvik::Vector2Int ZRAdjustRenderLayer::CurrentLayerSourceSize() const {
    const auto& params = currentFrameParameters();
    if (!params) return orvik::Vector2Int(0, 0);
    const Vector2 size = params->renderSize();
    // Under the default rounding mode 540.5 becomes 540 and 541.5 becomes 542.
    return orvik::Vector2Int(static_cast<int>(std::nearbyint(size.x)), static_cast<int>(std::nearbyint(size.y)));
}

// All children write into the same three accumulators, which start neutral, so an empty range
// leaves the values as they were. If the children leave position (5, 0, 0) and scale (2, 2, 1), a
// base at (10, 0, 0) with scale (0.5, 0.5, 1) ends at (15, 0, 0) with scale (1, 1, 1).
void ZRAdjustRenderLayer::CombineChildSPTR(MdTransform& baseTrans, int startIndex, int endIndex) {
    Vector3 position(0.0f, 0.0f, 0.0f), angles(0.0f, 0.0f, 0.0f), scale(1.0f, 1.0f, 1.0f);
    if (const auto& chain = childEffects()) {
        const int count = static_cast<int>(chain->size());
        // With three children, a range of -1 to 9 becomes 0 to 3; a start at or past the end runs
        // no child.
        const int begin = std::clamp(startIndex, 0, count), end = std::clamp(endIndex, 0, count);
        for (int i = begin; i < end; ++i) {
            const auto& child = (*chain)[static_cast<std::size_t>(i)];
            if (!child || zr_adjust_layer::IsMotionTileChild(*child)) continue;
            child->AddTransformDeltaAsChildEffect(position, angles, scale);
        }
    }
    const Vector3 p = baseTrans.localPosition() + position;
    const Vector3 a = baseTrans.localEulerAngles() + angles;
    const Vector3 s = baseTrans.localScale();
    baseTrans.SetLocalSpaceValue(p, a, Vector3(s.x * scale.x, s.y * scale.y, s.z * scale.z), baseTrans.localSize(),
                                 baseTrans.localPivot(), false);
}

void ZRAdjustRenderLayer::IncrementalUpdateLayerTransform(MdTransform& transform) {
    // The check also guards the dereference, since the chain is an optional that may be absent.
    if (HasChildEffects()) CombineChildSPTR(transform, 0, static_cast<int>(childEffects()->size()));
}

orvik::Task<void> ZRAdjustRenderLayer::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                              std::shared_ptr<orvik::gpu::RenderTexture> target) {
    using namespace zr_adjust_layer;
    // These checks and the project size check come before a pool texture is taken, so throwing
    // here leaves nothing to give back.
    if (!src || !target) throw std::invalid_argument("ZRAdjustRenderLayer::Render: the source or the target is missing");
    const ZRLayerParameters& params = RequireCurrentParameters("ZRAdjustRenderLayer::Render");
    orvik::gpu::CommandBuffer* cmdPtr = &RequireCommandBuffer("ZRAdjustRenderLayer::Render");
    cmdPtr->Clear();
    const Vector2 fullFrameSize = params.projectSize();
    if (fullFrameSize.x <= 0.0f || fullFrameSize.y <= 0.0f)
        throw std::invalid_argument("ZRAdjustRenderLayer::Render: invalid project size");
    // The completion dereferences the blend material, so a layer that has none yet runs PreRender
    // first.
    if (!layerBlendModeMaterial()) co_await PreRender();
    IOExtension::SaveToDocument(src, "adjust-layer-in.png");

    // The scratch texture, and the image the effects start from.
    std::shared_ptr<ZRTempRenderTexture> scratch;
    std::shared_ptr<orvik::gpu::Texture> effectInput;
    // Here scratch is not the effects' input: src goes in directly, and scratch only serves later
    // as the destination of the final blend.
    if (params.IsTransformWillRoundToChildLayers()) {
        // The layers below already moved with this layer's transform.
        scratch = ZRTempRenderTexture::ZRGetTemporary(target->width(), target->height(), "adjust-Temp", 0, 1);
        orvik::gpu::CommandBuffer& cmd = *cmdPtr;
        cmd.Clear();
        cmd.SetRenderTarget(scratch->texture());
        cmd.ClearRenderTarget(true, true, kTransparent);
        // Executed at once, because the buffer is cleared again before the completion records its
        // own commands.
        CommandBufferExtension::ExecuteAndClear(&cmd);
        effectInput = src;
    } else {
        // The layer's own transform moves and scales the composite.
        const Matrix4x4 l = currentLayerTransform().localToWorldMatrix();
        // Position and rotation come from the world matrix, but the scale is rebuilt from the
        // frame size and the local scale: a 1920x1080 project at scale 0.5 gives a 960x540 quad.
        const Vector3 localScale = currentLayerTransform().localScale();
        const Matrix4x4 m = Matrix4x4::TRS(QRVD_RenderEngineBase::MathfEx::GetT(l), QRVD_RenderEngineBase::MathfEx::GetR(l),
                                           Vector3(fullFrameSize.x * localScale.x, fullFrameSize.y * localScale.y, 1.0f));
        scratch = co_await DrawNormalImageWithMatrix(src, m, fullFrameSize, 0.0f, 0.0f);
        effectInput = scratch->texture();
    }
    IOExtension::SaveToDocument(scratch->texture(), "adjust-layer-normalOffset.png");

    // Declared outside the lambda so that they outlive it and can be released below even when it
    // throws.
    std::shared_ptr<ZRTempRenderTexture> matte;
    std::shared_ptr<ZRTempRenderTexture> finalTarget;
    // Capturing by reference is valid because Render awaits the chain, which keeps these locals
    // alive until the completion has finished. The scale argument is ignored, as the result is
    // drawn over the full frame.
    auto completion = [&, this](std::shared_ptr<orvik::gpu::Texture> result, Vector2) -> orvik::Task<void> {
        if (!result) {
            // No image: the composite below passes through.
            PassThrough(src, target);
            co_return;
        }
        IOExtension::SaveToDocument(result, "adjust-layer-prepared-in.png");
        const auto& ids = Ids();
        const std::shared_ptr<orvik::gpu::Material> blendMaterial = layerBlendModeMaterial();
        ZRLayersCommonUtils::SetPropMaterialSkew(*blendMaterial, 0.0f, 0.0f, fullFrameSize, false,
                                                 Vector4(0.0f, 0.0f, 0.0f, 0.0f));
        // The placement is already in the image, so the quad is just the project frame, for
        // example 1920 by 1080 units.
        const Matrix4x4 q = Matrix4x4::Scale(Vector3(fullFrameSize.x, fullFrameSize.y, 1.0f));
        const auto mode = layerBlendMode().value_or(ZRCoreRender::ZRBlendModeEnum::Normal);
        const auto modeValue = static_cast<std::int32_t>(mode);
        // Both ends belong to the track-matte range: 1001 and 1999 take the matte path, 1000 and
        // 2000 the ordinary one. A layer without a blend mode counts as Normal.
        if (modeValue >= 1001 && modeValue <= 1999) {
            // Integer halving would turn a side of 1 into 0, so each side is kept at 1 or more;
            // 1921 becomes 960.
            matte = ZRTempRenderTexture::ZRGetTemporary(std::max(1, result->width() / 2), std::max(1, result->height() / 2),
                                                        "adjust-maskRT", 0, 1);
            orvik::gpu::CommandBuffer& cmd = *cmdPtr;
            cmd.Clear();
            cmd.Blit(result, matte->texture());
            // The copy has to run now, since the buffer is cleared before the blend is recorded.
            CommandBufferExtension::ExecuteAndClear(&cmd);
        }
        auto adjustMat = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(kFinalBlendShader);
        if (!adjustMat)
            throw std::runtime_error(std::string("ZRAdjustRenderLayer: the shader \"") + kFinalBlendShader + "\" was not found");
        s_adjustMat = adjustMat;
        std::shared_ptr<orvik::gpu::Texture> mask1, mask2;
        // With a matte both mask slots take the matte texture, so the layer's own masks are not
        // fetched.
        if (!matte) {
            mask1 = co_await GetLayerMask1Texture();
            mask2 = co_await GetLayerMask2Texture();
        }
        // The final blend samples the result: when the result is the scratch texture itself, it
        // is drawn into a texture of its own.
        std::shared_ptr<orvik::gpu::RenderTexture> finalTexture = scratch->texture();
        // A result equal to scratch arises when the moved composite comes back from the chain
        // unchanged. A result equal to target also gets a separate destination.
        if (result == finalTexture || result == target) {
            finalTarget = ZRTempRenderTexture::ZRGetTemporary(target->width(), target->height(), "adjust-Final", 0, 1);
            finalTexture = finalTarget->texture();
        }
        const CameraMatrices camera = viewProMatrix();
        orvik::gpu::CommandBuffer& cmd = *cmdPtr;
        cmd.Clear();
        // Recording stops at the first exception, and the partly filled buffer is emptied so that
        // its commands cannot run with a later batch.
        try {
            if (matte) {
                blendMaterial->SetTexture(ids.maskTex1, matte->texture());
                blendMaterial->SetTexture(ids.maskTex2, matte->texture());
                blendMaterial->SetTexture(ids.mainTex, result);
                blendMaterial->SetFloat(ids.effectIntensity, 1.0f);
                cmd.SetRenderTarget(target);
                // The target starts transparent here, without a copy of src, so the composite does
                // not show behind the masked result.
                cmd.ClearRenderTarget(true, true, kTransparent);
            } else {
                // A missing mask is replaced by the black texture, so both slots are set in each
                // render and keep nothing from an earlier one.
                blendMaterial->SetTexture(ids.maskTex1, mask1 ? mask1 : orvik::gpu::Texture2D::blackTexture());
                blendMaterial->SetTexture(ids.maskTex2, mask2 ? mask2 : orvik::gpu::Texture2D::blackTexture());
                blendMaterial->SetTexture(ids.mainTex, result);
                // Where the blend cannot read the target, it reads the same composite here.
                blendMaterial->SetTexture(ids.backTex, src);
                blendMaterial->SetFloat(ids.effectIntensity, 1.0f);
                cmd.SetRenderTarget(target);
                // The composite is copied in after the clear and before the quad, so the layer
                // blends over the layers below.
                cmd.ClearRenderTarget(true, true, BackgroundColor());
                if (src != target) cmd.Blit(src, target);
            }
            cmd.SetViewProjectionMatrices(camera.view, camera.projection);
            cmd.SetRenderTarget(target);
            CommandBufferExtension::DrawQuad(&cmd, q, blendMaterial);

            adjustMat->SetTexture(ids.srcTex, src);
            adjustMat->SetTexture(ids.adjustResultTex, result);
            // The second draw samples what the first one left in target, so it must write to
            // another texture and be copied back afterwards.
            adjustMat->SetTexture(ids.blendTex, target);
            // Opacity enters only here; the first draw used intensity 1. Applied in both, an
            // opacity of 0.5 would act like 0.25.
            adjustMat->SetFloat(ids.effectIntensity, Opacity());
            adjustMat->SetInt(ids.blendMode, modeValue);
            cmd.SetRenderTarget(finalTexture);
            cmd.ClearRenderTarget(true, true, BackgroundColor());
            cmd.SetViewProjectionMatrices(camera.view, camera.projection);
            CommandBufferExtension::DrawQuad(&cmd, q, adjustMat, 0);
            cmd.Blit(finalTexture, target);
            // Both draws and the copy back run as one batch, in the order recorded.
            CommandBufferExtension::ExecuteAndClear(&cmd);
        } catch (...) {
            cmd.Clear();
            throw;
        }
        IOExtension::SaveToDocument(target, "adjust-layer-out.png");
    };

    // The exception is held until the pool textures are back, then thrown on, so success and
    // failure share one release path.
    std::exception_ptr failure;
    try {
        co_await PrepareSourceTexture(completion, src, effectInput, fullFrameSize);
    } catch (...) {
        failure = std::current_exception();
    }
    // Not earlier than this: the finished image may be scratch's own texture, and the completion
    // samples it until its last batch has run.
    Release(finalTarget);
    Release(matte);
    Release(scratch);
    if (failure) std::rethrow_exception(failure);
}
