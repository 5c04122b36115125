#pragma once
// ZRVideoSource: a host-decoded video. A seek asks the host ("reportVideoDecoderSeek") to write
// the picture at a time into one of the engine's render textures; the host decodes synchronously,
// so the picture is in the texture when the awaited seek completes.
//
// Sources made by ZRVideoARCCLoader are shared among the layers that show the same video; a
// source constructed directly is its user's alone. Main thread only.
#include <memory>
#include <string>

#include "platform/tasks/Task.h"
#include "render/video/ZRVideoDescription.h"

namespace orvik::gpu {
class RenderTexture;
}  // namespace orvik::gpu

class ZRVideoSource {
public:
    explicit ZRVideoSource(ZRVideoDescription description) : VideoDescription(std::move(description)) {}

    ZRVideoDescription VideoDescription;

    // With a target and a valid description: the host's answer for the path videoID (type empty)
    // or videoID + ":" + type at `time` (passed as it is: not clamped to the duration, not
    // wrapped). Otherwise false without calling the host.
    orvik::Task<bool> SeekIgnoreDuration(double time, std::shared_ptr<orvik::gpu::RenderTexture> targetTexture,
                                         std::string type = std::string());
    // The same with the path videoID.
    orvik::Task<bool> Seek(double time, std::shared_ptr<orvik::gpu::RenderTexture> targetTexture);

    // With a valid description: the warning log "---ZRVideoRenderLayer 视频资源释放------ " and the
    // host decoder's clean-up of videoID; then the description is reset, so every later seek
    // answers false.
    void Cleanup();

    std::string ToString() const { return VideoDescription.ToString(); }
};
