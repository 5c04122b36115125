#pragma once
// ZRVideoSourceiOS: a frame source on the host's native video decoder (the entries
// NativeVideoDecoderInit / NativeVideoDecoderSeekFrame / NativeVideoDecoderCleanup of the host's
// frame-analysis library). Each request hands the library a context naming a waiting completion
// kept in a process-wide table; the completion callback finishes it when the context still names
// one and forgets the context in every case, so a late, repeated or foreign context is harmless.
//
// Each decoded native texture is copied into a new bridge texture of the bridge-texture manager
// (the previous one, when it is another object, is given back to the manager) and drawn into
// outputVideoTexture (through transformMaterial when one is set). Cleanup gives the last bridge
// texture back; a source destroyed without Cleanup leaves it registered until the manager's own
// clean-up. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "native/bridge/ZRBridgeTexture.h"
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
    const std::shared_ptr<ZRBridgeTexture>& lastBridgeTexture() const { return lastBridgeTexture_; }

private:
    std::shared_ptr<orvik::gpu::RenderTexture> outputVideoTexture_;
    std::shared_ptr<ZRBridgeTexture> lastBridgeTexture_;
    std::string path_;
};

}  // namespace ZRCoreRender
