/*
 * Chooses the image a group layer shows: a frame of the pre-rendered video when its source is
 * loaded, else the composite handed in as rootInput_, else a cleared pool texture when child
 * effects need something to draw on. A parameter change stores the video description, and a
 * changed hash drives the unload and reload. Both pool textures stay with the layer until Cleanup
 * or the destructor returns them.
 */
#include "render/layers/ZRRootRenderLayer.h"

#include <cmath>
#include <functional>
#include <utility>

#include "common/ZRLogger.h"
#include "platform/gpu/CommandBuffer.h"
#include "project/parameters/OrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "render/ZRTempRenderTexture.h"
#include "render/video/ZRVideoARCCLoader.h"

namespace {

constexpr float kUnchangedSqrDistance = 9.9999994e-11f;

bool Differs(const orvik::Vector3& a, const orvik::Vector3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz >= kUnchangedSqrDistance;
}
bool Differs(const orvik::Vector2& a, const orvik::Vector2& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy >= kUnchangedSqrDistance;
}

}  // namespace

ZRRootRenderLayer::~ZRRootRenderLayer() {
    // The pool owns its textures; a root that is dropped without Cleanup still gives them back.
    if (rootInput_) ZRTempRenderTexture::ZRReleaseTemporary(rootInput_);
    if (tempInput_) ZRTempRenderTexture::ZRReleaseTemporary(tempInput_);
}

// Calls the render-layer base directly, past the video layer, and ignores its result: a failure
// can reach the caller only as an exception.
orvik::Task<bool> ZRRootRenderLayer::Prepare(std::string layerJsonData) {
    (void)co_await ZRRenderLayerBase::Prepare(std::move(layerJsonData));
    co_return true;
}

orvik::Task<void> ZRRootRenderLayer::OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> provider) {
    co_await ZRVideoRenderLayer::OnParameterResourceChanged(provider);
    std::string description;
    if (provider) {
        if (auto parameter = provider->GetParameter<std::string>(P_PreRenderedVideo))
            description = parameter->Serialize().value.value_or(std::string());
    }
    // Stored before the reload, which takes the text from this member and not from an argument.
    preRenderedVideoDescription_ = std::move(description);
    const auto hash = static_cast<std::int32_t>(std::hash<std::string>{}(preRenderedVideoDescription_));
    if (hash != lastVideoHash_) {
        // The unload must come first: for an empty description the reload returns at once and
        // would leave the old video in place.
        co_await UnloadPreRenderVideo();
        co_await ReloadPreRenderVideo();
        // Recorded last, so a load that throws is tried again at the next parameter change.
        lastVideoHash_ = hash;
    }
    ZRLogger::Log("RootLayer解析预渲染资源:" + preRenderedVideoDescription_ + " " + ZRLogger::Format(videoSource() != nullptr));
}

orvik::Task<void> ZRRootRenderLayer::PrepareSourceTexture() {
    if (HasPreRenderedVideo()) co_await ZRVideoRenderLayer::PrepareSourceTexture();
}

orvik::Task<void> ZRRootRenderLayer::ReloadPreRenderVideo() {
    if (preRenderedVideoDescription_.empty()) co_return;
    // Parsed before anything is unloaded, so text that throws here does not cost the layer the
    // source it holds at this point.
    const ZRVideoDescription description = ZRVideoDescription::Parse(preRenderedVideoDescription_);
    // The parameter change and the recycler's restore both reload: a source of the same video is
    // kept rather than loaded twice (which would hold a reference nobody gives back).
    if (videoSource() && videoSource()->VideoDescription == description) co_return;
    co_await UnloadPreRenderVideo();
    videoSource(co_await ZRVideoARCCLoader::Instance()->LoadVideo(description));
}

// The placement comes from the current frame, but the blend mode is the one recorded by the last
// PreRender; before the first one it has no value and does not count. In a 1920 by 1080 project
// the identity scale is (1920, 1080, 1).
bool ZRRootRenderLayer::ParameterChanged() const {
    const auto& parameters = currentFrameParameters();
    if (!parameters) return true;
    const orvik::Vector2 project = parameters->projectSize();
    if (Differs(parameters->anchor(), orvik::Vector2(0.0f, 0.0f))) return true;
    if (Differs(parameters->size(), orvik::Vector2(1.0f, 1.0f))) return true;
    if (Differs(parameters->rotation(), orvik::Vector3(0.0f, 0.0f, 0.0f))) return true;
    if (Differs(parameters->scale(), orvik::Vector3(project.x, project.y, 1.0f))) return true;
    if (Differs(parameters->translate(), orvik::Vector3(0.0f, 0.0f, 0.0f))) return true;
    const auto& mode = layerBlendMode();
    return mode.has_value() && *mode != ZRBlendModeEnum::Normal;
}

orvik::Vector2Int ZRRootRenderLayer::CurrentLayerSourceSize() const {
    if (videoSource()) return ZRVideoRenderLayer::CurrentLayerSourceSize();
    const auto& parameters = RequireCurrentParameters("ZRRootRenderLayer::CurrentLayerSourceSize");
    // In the default rounding mode halves go to the even neighbour: 540.5 becomes 540 and 541.5
    // becomes 542.
    return orvik::Vector2Int(static_cast<int>(std::nearbyint(parameters.renderSize().x)),
                             static_cast<int>(std::nearbyint(parameters.renderSize().y)));
}

orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZRRootRenderLayer::GetLayerSourceTexture(
    std::shared_ptr<orvik::gpu::Texture> layerInputTex) {
    if (videoSource()) co_return co_await ZRVideoRenderLayer::GetLayerSourceTexture(std::move(layerInputTex));
    // Taken and cleared once, at the size of the first input, then kept for later frames until
    // Cleanup.
    if (!rootInput_ && !tempInput_ && HasChildEffects() && layerInputTex) {
        tempInput_ = ZRTempRenderTexture::ZRGetTemporary(layerInputTex->width(), layerInputTex->height(), "root_clear");
        // A reused pool texture holds whatever its last user drew: the substitute image of an
        // empty group must be empty.
        orvik::gpu::CommandBuffer cmd("ZRRootRenderLayer_root_clear");
        cmd.SetRenderTarget(tempInput_->texture());
        cmd.ClearRenderTarget(true, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
        cmd.Execute();
    }
    // The group's composite wins over the substitute. When neither exists, the null result makes
    // the base class pass the composite below through.
    if (rootInput_ && rootInput_->texture()) co_return rootInput_->texture();
    if (tempInput_ && tempInput_->texture()) co_return tempInput_->texture();
    co_return nullptr;
}

orvik::Task<void> ZRRootRenderLayer::Cleanup() {
    if (rootInput_) ZRTempRenderTexture::ZRReleaseTemporary(rootInput_);
    // Reset after the release, so the destructor does not return the same texture a second time.
    rootInput_.reset();
    if (tempInput_) ZRTempRenderTexture::ZRReleaseTemporary(tempInput_);
    tempInput_.reset();
    // Forgets the loaded description, so that the next parameter change can load the same video
    // again.
    lastVideoHash_ = 0;
    co_await ZRVideoRenderLayer::Cleanup();
}
