#pragma once
// ZRVideoSourceiOS: a frame source on the host's native video decoder (the entries
// NativeVideoDecoderInit / NativeVideoDecoderSeekFrame / NativeVideoDecoderCleanup of the host's
// frame-analysis library). Each request hands the library a context naming a waiting completion
// kept in a process-wide table; the completion callback finishes it when the context still names
// one and forgets the context in every case, so a late, repeated or foreign context is harmless.
//
// The decoded native texture is copied into an engine-owned bridge texture and drawn into
// outputVideoTexture (through transformMaterial when one is set). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/HostInterfaces.h"
#include "render/kit/ZRVideoSource.h"

namespace ZRCoreRender {

class ZRVideoSourceiOS : public ZRVideoSource {
public:
    ZRVideoSourceiOS();
    ~ZRVideoSourceiOS() override;

    // The description the host reports for the path (frameCount 0 when it could not open it).
    orvik::Task<ZRVideoSourceDescription> Prepare(std::string path) override;
    // Asks the host for the frame (modulo the frame count when Loop is set) and answers
    // outputVideoTexture, holding the frame when the host delivered one.
    orvik::Task<TexturePtr> SeekFrame(std::int64_t targetFrameIndex, std::int32_t requestFrameWidth,
                                     std::int32_t requestFrameHeight) override;
    void Cleanup() override;

    // Completion callbacks handed to the host library.
    static void OnNativeVideoDecoderInitCompleted(void* context, orvik::host::NativeVideoSourceDescription result);
    static void OnNativeVideoDecoderSeekFrameCompleted(void* context, orvik::host::ZRBridgeTextureDescription texture);
    // Requests still waiting for their callback (all sources).
    static std::size_t PendingRequestCount();

    const std::shared_ptr<orvik::gpu::RenderTexture>& outputVideoTexture() const { return outputVideoTexture_; }
    const std::shared_ptr<orvik::gpu::RenderTexture>& lastBridgeTexture() const { return lastBridgeTexture_; }

private:
    // Copies the native texture into a bridge texture of its size (the previous one reused when
    // it has that size); null for a record without a texture.
    std::shared_ptr<orvik::gpu::RenderTexture> ToBridgeTexture(const orvik::host::ZRBridgeTextureDescription& d);

    std::shared_ptr<orvik::gpu::RenderTexture> outputVideoTexture_;
    std::shared_ptr<orvik::gpu::RenderTexture> lastBridgeTexture_;
    std::string path_;
};

}  // namespace ZRCoreRender
