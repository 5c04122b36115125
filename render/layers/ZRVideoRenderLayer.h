#pragma once
// ZRVideoRenderLayer: the render layer of a video entity (type Video).
//
// The video is decoded by the host: every frame the layer works out the time in the video
// ("TimeRemap" + "VideoStartTime" when the set holds "TimeRemap", else render time +
// "VideoStartTime"), asks the host through its ZRVideoSource to write the picture at that time
// into "Video_TargetTex" (at CurrentLayerSourceSize), optionally cuts it out with a host-decoded
// matting-mask video ("VideoMattingMaskDescription"), and hands the result to the child-effect
// host base as the layer's image.
//
// Sources are shared per description through ZRVideoARCCLoader; they are taken when the recycler
// restores the layer and given back when it recycles or cleans it. The three render textures are
// the layer's own, kept from frame to frame and re-created only when the source size changes.
//
// A frame the host cannot decode shows nothing (the composite below passes through) and logs an
// error naming the video, instead of showing the previous picture again.
//
// The root layer derives from this class for its pre-rendered group videos. Main thread only.
#include <memory>
#include <string>

#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "render/video/ZRVideoDescription.h"
#include "render/video/ZRVideoSource.h"

// The layer JSON of a video layer.
struct ZRVideoRenderLayerData {
    ZRVideoDescription videoDescription;
};

class ZRVideoRenderLayer : public ZRChildEffectHostRenderLayerBase, public IZRLayerResourceRecyclingReceiver {
public:
    // Declared with the class; nothing selects a mode.
    enum class ZRVideoFrameRateMode { FileFrameRate = 0, ProjectFrameRate = 1 };

    static constexpr const char* P_VIDEOSTARTTIME = "VideoStartTime";
    static constexpr const char* P_TIMEREMAP = "TimeRemap";
    static constexpr const char* P_VIDEOMATTINGMASKDESCRIPTION = "VideoMattingMaskDescription";
    static constexpr const char* kMattingShader = "MattingMask/MattingInversion";

    ZRVideoRenderLayer() = default;
    ~ZRVideoRenderLayer() override;

    // ---- Virtual operations ------------------------------------------------------------------
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Video; }
    // Parses a non-empty layer JSON into the layer data ({"videoDescription": {...}}), loads the
    // matting material, then the render-layer preparation. Loads no video. Throws
    // std::invalid_argument for JSON that does not parse into the record.
    orvik::Task<bool> Prepare(std::string layerJsonData) override;
    // Keeps the mask video in step with "VideoMattingMaskDescription".
    orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> parameterProvider) override;
    // CalculateVideoTime, the decoding step, then the host base's pre-render.
    orvik::Task<void> PreRender() override;
    // The masked picture with a mask, else the decoded picture; none when this frame's picture
    // could not be decoded.
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) override;
    // (1, 1) without a source; else the video's frame size at the preview scale, fitted into the
    // larger render side, both sides rounded and made even.
    orvik::Vector2Int CurrentLayerSourceSize() const override;
    // CleanResource, then the host base's cleanup.
    orvik::Task<void> Cleanup() override;

    using ZRChildEffectHostRenderLayerBase::PrepareSourceTexture;
    // The per-frame decoding step (the target texture, the host seek, the mask).
    virtual orvik::Task<void> PrepareSourceTexture();
    // Loads the source of the layer data's description (a held source is replaced; the recycler
    // always recycles before it restores).
    virtual orvik::Task<void> ReloadPreRenderVideo();

    // ---- Resource recycling ------------------------------------------------------------------
    orvik::Task<void> LayerResourceRecyclingAfterRender() override { co_return; }
    // CleanResource.
    orvik::Task<void> LayerResourceRecyclingBeforeRender() override;
    // The video, then the mask video of the current set.
    orvik::Task<void> LayerResourceRestore() override;

    // ---- Steps -------------------------------------------------------------------------------
    void CalculateVideoTime();
    void PrepareTargetTexture();
    orvik::Task<void> PrepareMaskTexture(std::shared_ptr<orvik::gpu::RenderTexture> targetTexture);
    void ProcessMaskTexture();
    orvik::Task<void> ReloadMaskVideo(std::string maskDescription);
    orvik::Task<void> UnloadMaskVideo();
    orvik::Task<void> UnloadPreRenderVideo();
    void ClearTexture();
    orvik::Task<void> CleanResource();

    // ---- State -------------------------------------------------------------------------------
    // "VideoStartTime" of the current set; 0 when absent.
    double _videoStartTime() const;
    double videoTime() const noexcept { return videoTime_; }
    bool hasMask() const noexcept { return hasMask_; }
    // Whether the host wrote this frame's picture (false when the seek failed or nothing was asked).
    bool frameDecoded() const noexcept { return frameDecoded_; }
    const std::string& maskPath() const noexcept { return maskPath_; }
    const ZRVideoRenderLayerData& videoRenderLayerData() const noexcept { return videoRenderLayerData_; }
    const std::shared_ptr<ZRVideoSource>& videoSource() const noexcept { return videoSource_; }
    const std::shared_ptr<ZRVideoSource>& videoMattingMaskSource() const noexcept { return videoMattingMaskSource_; }
    const std::shared_ptr<orvik::gpu::RenderTexture>& targetTexture() const noexcept { return targetTexture_; }
    const std::shared_ptr<orvik::gpu::RenderTexture>& mattingMaskTexture() const noexcept { return mattingMaskTexture_; }

protected:
    void videoSource(std::shared_ptr<ZRVideoSource> source) noexcept { videoSource_ = std::move(source); }

private:
    std::shared_ptr<ZRVideoSource> videoSource_;
    std::shared_ptr<ZRVideoSource> videoMattingMaskSource_;
    bool hasMask_ = false;
    std::shared_ptr<orvik::gpu::RenderTexture> targetTexture_;
    std::shared_ptr<orvik::gpu::RenderTexture> mattingMaskTexture_;
    std::shared_ptr<orvik::gpu::RenderTexture> afterMattingMaskTexture_;
    std::shared_ptr<orvik::gpu::Material> mattingInversionMat_;
    ZRVideoRenderLayerData videoRenderLayerData_;
    std::string maskPath_;
    double videoTime_ = 0.0;
    bool seekFailed_ = false;
    bool frameDecoded_ = false;
};
