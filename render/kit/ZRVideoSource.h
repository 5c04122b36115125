#pragma once
// Frame sources of the core-render kit: a video file played by frame index, either through the
// platform's video player (ZRVideoSourceEngine) or through the host's native decoder
// (ZRVideoSourceiOS, in native/video/: it copies the host's frames into bridge textures). Nothing in
// the engine creates them. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/tasks/Task.h"

namespace ZRCoreRender {

enum class ZRVideoSourceLoopType : std::int32_t { Loop = 0, Flexible = 1, Keep = 2 };

struct ZRVideoSourceDescription {
    std::int64_t frameCount = 0;
    double frameRate = 0.0;
    std::int32_t frameWidth = 0;
    std::int32_t frameHeight = 0;
    float frameRotate = 0.0f;
    std::string videoPath;

    bool isValid() const {
        return frameCount != 0 && frameRate > 0.0 && frameWidth > 0 && frameHeight > 0 && !videoPath.empty();
    }
};

class ZRVideoSource {
public:
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;

    virtual ~ZRVideoSource();
    ZRVideoSource(const ZRVideoSource&) = delete;
    ZRVideoSource& operator=(const ZRVideoSource&) = delete;

    // A source on the platform player for an existing file, prepared; null for an empty path, a
    // missing file or a video whose description is not valid.
    static orvik::Task<std::shared_ptr<ZRVideoSource>> LoadFromFile(std::string path, bool loop);

    virtual orvik::Task<ZRVideoSourceDescription> Prepare(std::string path) = 0;
    // The frame of the source matching frame externalFrameIdx of an outer time line (rate
    // externalFrameRate, externaFrameCount frames), chosen by loopType, at the description's size.
    virtual orvik::Task<TexturePtr> SyncFrameWithExternalReferenceTimeLine(std::int64_t externalFrameIdx,
                                                                          double externalFrameRate,
                                                                          std::int64_t externaFrameCount,
                                                                          std::int32_t requestFrameWidth,
                                                                          std::int32_t requestFrameHeight,
                                                                          ZRVideoSourceLoopType loopType);
    virtual orvik::Task<TexturePtr> SeekFrame(std::int64_t targetFrameIndex, std::int32_t requestFrameWidth,
                                             std::int32_t requestFrameHeight) = 0;
    // Resets the description and destroys the material.
    virtual void Cleanup();

    // The frame index SyncFrameWithExternalReferenceTimeLine seeks for a description.
    static std::int64_t ChooseFrameIndex(const ZRVideoSourceDescription& description, std::int64_t externalFrameIdx,
                                         double externalFrameRate, std::int64_t externaFrameCount,
                                         ZRVideoSourceLoopType loopType);

    const ZRVideoSourceDescription& VideoDescription() const { return videoDescription_; }
    bool Loop = false;
    std::shared_ptr<orvik::gpu::Material> transformMaterial;

    static constexpr const char* kTransformShader = "ZRVideoRender/FixedOrientation";

protected:
    ZRVideoSource() = default;
    void SetVideoDescription(ZRVideoSourceDescription description) { videoDescription_ = std::move(description); }
    // False once the source is destroyed: a coroutine of the source that resumes after an await
    // checks its copy before touching the source again.
    std::shared_ptr<const bool> AliveToken() const { return alive_; }

private:
    ZRVideoSourceDescription videoDescription_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ZRCoreRender
