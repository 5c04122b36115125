/*
 * Turns the video time of each frame into a picture for the child-effect base class. PreRender
 * works in a fixed order: videoTime_, the target texture and its size, the seek of the picture,
 * then the seek of the mask at the same time. The outcome stays in seekFailed_ and hasMask_, which
 * GetLayerSourceTexture reads afterwards to choose between no texture, the masked copy and the
 * plain picture. Sources follow a slower cycle: LayerResourceRestore and
 * OnParameterResourceChanged take them from ZRVideoARCCLoader, while CleanResource and the
 * destructor give them back. maskPath_ keeps the mask description last asked for.
 */
#include "render/layers/ZRVideoRenderLayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/VectorExtension.h"
#include "common/ZRLogger.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Graphics.h"
#include "project/parameters/OrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "render/loaders/ZRImageLoader.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"
#include "render/video/ZRVideoARCCLoader.h"

using orvik::gpu::RenderTexture;
using orvik::gpu::Texture;

namespace zr_video_layer {

// A time parameter in seconds, as the host may send it (double, float or int).
std::optional<double> SecondsParameter(const ZRLayerParameters& parameters, std::string_view key) {
    // An absent parameter and one of another type both give nullopt, but only the second is
    // logged. The casts do not convert between number types, so each accepted type needs its own
    // test; an int 2 comes back as 2.0.
    auto boxed = parameters.Find(key);
    if (!boxed) return std::nullopt;
    if (auto* d = dynamic_cast<const ZROrvikParameterValue<double>*>(boxed.get())) return d->value;
    if (auto* f = dynamic_cast<const ZROrvikParameterValue<float>*>(boxed.get())) return static_cast<double>(f->value);
    if (auto* i = dynamic_cast<const ZROrvikParameterValue<int>*>(boxed.get())) return static_cast<double>(i->value);
    ZRLogger::LogError("ZRVideoRenderLayer: the parameter \"" + std::string(key) + "\" is not a number");
    return std::nullopt;
}

// Gives an empty string alike for a null set, an absent parameter and a value that is not a
// string: dynamic_cast on a null pointer yields null, so the result of Find needs no check of its
// own. PrepareMaskTexture takes empty to mean no mask.
std::string MaskDescriptionOf(const ZRLayerParameters* parameters) {
    if (!parameters) return {};
    auto boxed = parameters->Find(ZRVideoRenderLayer::P_VIDEOMATTINGMASKDESCRIPTION);
    if (auto* s = dynamic_cast<const ZROrvikParameterValue<std::string>*>(boxed.get())) return s->value;
    return {};
}

// A texture of the layer's own, cleared to transparent black when it is (re-)created so that a
// new size never shows undefined pixels.
std::shared_ptr<RenderTexture> OwnTexture(std::shared_ptr<RenderTexture> texture, orvik::Vector2Int size,
                                          const char* name) {
    // Worked out before CreateOrResize, which resizes the same object in place; afterwards the
    // sizes would match and the clear below would be skipped.
    const bool recreate = !texture || !texture->IsCreated() || texture->width() != size.x || texture->height() != size.y;
    texture = ZRCoreRender::ZRCoreExtension::CreateOrResize(std::move(texture), size, 1);
    texture->setName(name);
    // A texture that keeps its size is not cleared, so it still holds the last picture written to
    // it. That is why PrepareSourceTexture has to flag a failed seek.
    if (recreate) {
        orvik::gpu::CommandBuffer cmd(std::string("ZRVideoRenderLayer_clear_") + name);
        cmd.SetRenderTarget(texture);
        cmd.ClearRenderTarget(false, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
        cmd.Execute();
    }
    return texture;
}

// Releases the storage at once instead of waiting for the last shared_ptr, since a texture handed
// out by GetLayerSourceTexture may still be held elsewhere.
void DestroyOwnTexture(std::shared_ptr<RenderTexture>& texture) {
    if (texture) texture->Release();
    texture.reset();
}

}  // namespace zr_video_layer

ZRVideoRenderLayer::~ZRVideoRenderLayer() {
    ClearTexture();
    // A layer dropped without Cleanup still gives its shared sources back.
    if (ZRVideoARCCLoader::HasInstance()) {
        // A destructor cannot co_await, so the unload tasks are let go with Forget. After Cleanup
        // both members are null, so nothing is given back twice.
        if (videoSource_) ZRVideoARCCLoader::Instance()->UnloadVideo(videoSource_).Forget();
        if (videoMattingMaskSource_) ZRVideoARCCLoader::Instance()->UnloadVideo(videoMattingMaskSource_).Forget();
    }
}

orvik::Task<bool> ZRVideoRenderLayer::Prepare(std::string layerJsonData) {
    if (!layerJsonData.empty()) {
        // The false argument turns off the JSON library's parse exceptions: bad text gives a
        // discarded value, which the next test turns into std::invalid_argument.
        const auto json = nlohmann::json::parse(layerJsonData, nullptr, false);
        if (json.is_discarded() || !json.is_object())
            throw std::invalid_argument("ZRVideoRenderLayer::Prepare: the layer JSON is not a JSON object");
        // Filled as a local and moved into the member at the end, so a throw while reading the
        // description leaves the former layer data in place. An absent or null "videoDescription"
        // leaves a default description, and empty JSON text keeps the data already held.
        ZRVideoRenderLayerData data;
        if (auto it = json.find("videoDescription"); it != json.end() && !it->is_null()) {
            // The host may send the description as an object or as its JSON text.
            data.videoDescription = it->is_string() ? ZRVideoDescription::Parse(it->get<std::string>())
                                                    : ZRVideoDescription::FromJson(*it);
        }
        videoRenderLayerData_ = std::move(data);
    }
    // ProcessMaskTexture throws without this material, so it is loaded for every layer, with or
    // without a mask, because a mask can be set later.
    mattingInversionMat_ = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(kMattingShader);
    co_return co_await ZRRenderLayerBase::Prepare(std::move(layerJsonData));
}

orvik::Task<void> ZRVideoRenderLayer::OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> provider) {
    co_await ZRChildEffectHostRenderLayerBase::OnParameterResourceChanged(provider);
    // Stays empty for a null provider or an absent parameter. Empty differs from the maskPath_ of
    // a loaded mask, so removing the parameter drops the mask video.
    std::string description;
    if (provider) {
        if (auto parameter = provider->GetParameter<std::string>(P_VIDEOMATTINGMASKDESCRIPTION))
            description = parameter->wrappedValue.value;
    }
    // The unload is a step of its own because ReloadMaskVideo returns at once for an empty
    // description, without giving back a held source.
    if (description != maskPath_) {
        co_await UnloadMaskVideo();
        co_await ReloadMaskVideo(std::move(description));
    }
}

double ZRVideoRenderLayer::_videoStartTime() const {
    const auto& parameters = currentFrameParameters();
    if (!parameters) return 0.0;
    return zr_video_layer::SecondsParameter(*parameters, P_VIDEOSTARTTIME).value_or(0.0);
}

void ZRVideoRenderLayer::CalculateVideoTime() {
    const auto& parameters = RequireCurrentParameters("ZRVideoRenderLayer::CalculateVideoTime");
    const double start = _videoStartTime();
    // A remap replaces the render time but not the start offset. With "VideoStartTime" 1 and
    // render time 4, a "TimeRemap" of 2.5 gives 3.5; without it the result is 5.
    if (auto remap = zr_video_layer::SecondsParameter(parameters, P_TIMEREMAP))
        videoTime_ = *remap + start;
    else
        videoTime_ = parameters.renderTime() + start;
}

orvik::Task<void> ZRVideoRenderLayer::PreRender() {
    // Has to come first, since both seeks read videoTime_. The base's pre-render comes last, when
    // the textures and flags of this frame are settled.
    CalculateVideoTime();
    co_await PrepareSourceTexture();
    co_await ZRChildEffectHostRenderLayerBase::PreRender();
}

void ZRVideoRenderLayer::PrepareTargetTexture() {
    orvik::Vector2Int size = CurrentLayerSourceSize();
    // CreateOrResize throws for a zero side, so a side below 1 is raised to 1 here.
    size.x = std::max(1, size.x);
    size.y = std::max(1, size.y);
    targetTexture_ = zr_video_layer::OwnTexture(std::move(targetTexture_), size, "Video_TargetTex");
}

orvik::Task<void> ZRVideoRenderLayer::PrepareSourceTexture() {
    PrepareTargetTexture();
    // Both flags are reset before the source is tested. A layer without a source therefore keeps
    // both false, and GetLayerSourceTexture hands out its 1x1 target instead of null.
    seekFailed_ = false;
    frameDecoded_ = false;
    if (videoSource_) {
        const bool ok = co_await videoSource_->SeekIgnoreDuration(videoTime_, targetTexture_);
        frameDecoded_ = ok;
        if (!ok) {
            // The texture still holds an earlier picture (or none): this frame shows nothing.
            seekFailed_ = true;
            ZRLogger::LogError("ZRVideoRenderLayer: no picture of the video \"" + videoSource_->VideoDescription.videoID +
                               "\" at " + ZRLogger::Format(videoTime_) + " s (the host could not decode it)");
        }
    }
    // Runs after a failed seek too. The target is used there just for its size, not for its
    // pixels.
    co_await PrepareMaskTexture(targetTexture_);
}

orvik::Task<void> ZRVideoRenderLayer::PrepareMaskTexture(std::shared_ptr<RenderTexture> targetTexture) {
    const std::string description = zr_video_layer::MaskDescriptionOf(currentFrameParameters().get());
    // Follows the parameter alone, not whether a mask source exists or its seek succeeds. It is
    // set before the early return so that a removed mask takes effect in the same frame.
    hasMask_ = !description.empty();
    if (!hasMask_ || !targetTexture) co_return;
    mattingMaskTexture_ = zr_video_layer::OwnTexture(
        std::move(mattingMaskTexture_), orvik::Vector2Int(targetTexture->width(), targetTexture->height()),
        "_mattingMaskTexture");
    bool success = false;
    if (videoMattingMaskSource_)
        success = co_await videoMattingMaskSource_->SeekIgnoreDuration(videoTime_, mattingMaskTexture_, "mask");
    if (success)
        ZRLogger::Log("[视频抠图]      video-mattingMask纹理获取成功!");
    else
        ZRLogger::LogError("[视频抠图]      video-mattingMask纹理获取失败!");
}

void ZRVideoRenderLayer::ProcessMaskTexture() {
    if (!targetTexture_ || !mattingMaskTexture_) return;
    // The blit below reads targetTexture_, so its result needs a separate texture; a draw should
    // not read and write the same one.
    afterMattingMaskTexture_ = zr_video_layer::OwnTexture(
        std::move(afterMattingMaskTexture_), orvik::Vector2Int(targetTexture_->width(), targetTexture_->height()),
        "AfterMattingMaskTexture");
    if (!mattingInversionMat_)
        throw std::runtime_error(std::string("ZRVideoRenderLayer: the matting shader \"") + kMattingShader +
                                 "\" is not loaded (the layer was not prepared as a video layer)");
    // The material is shared: set right before the draw.
    mattingInversionMat_->SetTexture("_MattingMaskTex", mattingMaskTexture_);
    orvik::gpu::Graphics::Blit(targetTexture_, afterMattingMaskTexture_, *mattingInversionMat_);
    // Puts the white texture back so that the shared material does not go on referring to this
    // layer's mask, which ClearTexture may release.
    mattingInversionMat_->SetTexture("_MattingMaskTex", orvik::gpu::Texture2D::whiteTexture());
}

orvik::Task<std::shared_ptr<Texture>> ZRVideoRenderLayer::GetLayerSourceTexture(std::shared_ptr<Texture>) {
    // Tested before the mask, because masking would otherwise present the stale picture left in
    // the target.
    if (seekFailed_) co_return nullptr;
    // The mask is applied here rather than in PreRender, so each call with a mask repeats the
    // blit.
    if (hasMask_) {
        ProcessMaskTexture();
        co_return afterMattingMaskTexture_;
    }
    co_return targetTexture_;
}

orvik::Vector2Int ZRVideoRenderLayer::CurrentLayerSourceSize() const {
    if (!videoSource_) return orvik::Vector2Int(1, 1);
    const auto& parameters = RequireCurrentParameters("ZRVideoRenderLayer::CurrentLayerSourceSize");
    const orvik::Vector2 render = parameters.renderSize();
    const orvik::Vector2 project = parameters.projectSize();
    // The widths alone set the scale for both sides, and a project width of 0 means no scaling.
    // For a 1920x1080 project rendered at 960x540 the ratio is 0.5, so a 1280x720 video gives s =
    // 640x360. The two fitting steps then receive 960, the longer render side, and 640, the longer
    // side of s.
    const float ratio = project.x != 0.0f ? render.x / project.x : 1.0f;
    const orvik::Vector2Int frame = videoSource_->VideoDescription.frameSize;
    const orvik::Vector2 s(static_cast<float>(frame.x) * ratio, static_cast<float>(frame.y) * ratio);
    const float longestRender = std::max(render.x, render.y);
    orvik::Vector2 fitted = VectorExtension::maxFitTo(s, longestRender);
    fitted = VectorExtension::SizeWithMaxSideLength(fitted, std::max(s.x, s.y));
    // Under the default rounding mode nearbyint takes halves to the even neighbour: 360.5 becomes
    // 360 and 361.5 becomes 362. AdapterForEven still has to run, since 361.2 rounds to the odd
    // 361.
    const orvik::Vector2Int rounded(static_cast<int>(std::nearbyint(fitted.x)), static_cast<int>(std::nearbyint(fitted.y)));
    return VectorExtension::AdapterForEven(rounded);
}

orvik::Task<void> ZRVideoRenderLayer::ReloadPreRenderVideo() {
    // A held source is given back first, so that a restore without a recycle before it cannot
    // leave a reference that nobody returns.
    const ZRVideoDescription& description = videoRenderLayerData_.videoDescription;
    // An unusable description draws nothing; said once per load, naming the fields.
    if (const std::string why = description.InvalidReason(); !why.empty())
        ZRLogger::LogError("ZRVideoRenderLayer: layer '" + entityGuid() + "': the video description is refused, " +
                           "nothing is drawn: " + why);
    // Runs for a refused description too, as the check above only logs. videoSource_ keeps the old
    // source until the new one has arrived; if both share a description, the shared source has a
    // holder throughout.
    auto loaded = co_await ZRVideoARCCLoader::Instance()->LoadVideo(description);
    if (auto held = std::exchange(videoSource_, std::move(loaded)))
        co_await ZRVideoARCCLoader::Instance()->UnloadVideo(std::move(held));
}

orvik::Task<void> ZRVideoRenderLayer::ReloadMaskVideo(std::string maskDescription) {
    if (maskDescription.empty()) co_return;
    if (videoMattingMaskSource_) {
        // The member is emptied before the await, so code that runs while the unload is suspended
        // cannot pick up a source that is being given back.
        auto held = std::exchange(videoMattingMaskSource_, nullptr);
        co_await ZRVideoARCCLoader::Instance()->UnloadVideo(std::move(held));
    }
    // Recorded before the load and whatever its outcome, so OnParameterResourceChanged does not
    // ask again for the same description on every change.
    maskPath_ = maskDescription;
    const ZRVideoDescription description = ZRVideoDescription::Parse(maskDescription);
    if (const std::string why = description.InvalidReason(); !why.empty())
        ZRLogger::LogError("ZRVideoRenderLayer: layer '" + entityGuid() + "': the \"" +
                           std::string(P_VIDEOMATTINGMASKDESCRIPTION) + "\" is refused, no mask is applied: " + why);
    videoMattingMaskSource_ = co_await ZRVideoARCCLoader::Instance()->LoadVideo(description);
}

orvik::Task<void> ZRVideoRenderLayer::UnloadMaskVideo() {
    if (!videoMattingMaskSource_) co_return;
    auto held = std::exchange(videoMattingMaskSource_, nullptr);
    // Forgetting the description makes the same text count as a change the next time parameters
    // arrive, so the mask video is loaded again.
    maskPath_.clear();
    co_await ZRVideoARCCLoader::Instance()->UnloadVideo(std::move(held));
}

orvik::Task<void> ZRVideoRenderLayer::UnloadPreRenderVideo() {
    // Makes a second call harmless: Cleanup may follow a recycling that has already given the
    // source back.
    if (!videoSource_) co_return;
    auto held = std::exchange(videoSource_, nullptr);
    co_await ZRVideoARCCLoader::Instance()->UnloadVideo(std::move(held));
}

// Leaves the three members null, so OwnTexture creates and clears new textures when the layer next
// renders. The matting material is kept.
void ZRVideoRenderLayer::ClearTexture() {
    zr_video_layer::DestroyOwnTexture(targetTexture_);
    zr_video_layer::DestroyOwnTexture(mattingMaskTexture_);
    zr_video_layer::DestroyOwnTexture(afterMattingMaskTexture_);
}

orvik::Task<void> ZRVideoRenderLayer::CleanResource() {
    ClearTexture();
    co_await UnloadPreRenderVideo();
    co_await UnloadMaskVideo();
}

orvik::Task<void> ZRVideoRenderLayer::LayerResourceRecyclingBeforeRender() { co_await CleanResource(); }

orvik::Task<void> ZRVideoRenderLayer::LayerResourceRestore() {
    co_await ReloadPreRenderVideo();
    // The description is read from the current parameters because UnloadMaskVideo has cleared
    // maskPath_ during recycling. An empty one loads nothing.
    co_await ReloadMaskVideo(zr_video_layer::MaskDescriptionOf(currentFrameParameters().get()));
}

orvik::Task<void> ZRVideoRenderLayer::Cleanup() {
    co_await CleanResource();
    co_await ZRChildEffectHostRenderLayerBase::Cleanup();
}
