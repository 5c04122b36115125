/*
 * Opens a video file as a frame source and maps frames of an outer time line to frames of the
 * video. LoadFromFile creates the engine source, awaits Prepare, and returns it only if the
 * description is valid. After that SyncFrameWithExternalReferenceTimeLine picks an index through
 * ChooseFrameIndex and leaves the actual fetch to the subclass's SeekFrame.
 */
#include "render/kit/ZRVideoSource.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/gpu/Shader.h"
#include "render/kit/ZRVideoSourceEngine.h"

namespace ZRCoreRender {

// The flag lives in shared storage, so a suspended coroutine holding a copy can still read it
// after the source is gone.
ZRVideoSource::~ZRVideoSource() { *alive_ = false; }

orvik::Task<std::shared_ptr<ZRVideoSource>> ZRVideoSource::LoadFromFile(std::string path, bool loop) {
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing; a
    // directory also yields null.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) co_return nullptr;
    auto source = std::make_shared<ZRVideoSourceEngine>();
    ZRVideoSourceDescription description = co_await source->Prepare(path);
    source->SetVideoDescription(description);
    source->Loop = loop;
    if (!description.isValid()) {
        source->Cleanup();  // nothing of the failed source stays open
        co_return nullptr;
    }
    source->transformMaterial = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find(kTransformShader));
    co_return source;
}

std::int64_t ZRVideoSource::ChooseFrameIndex(const ZRVideoSourceDescription& description, std::int64_t externalFrameIdx,
                                             double externalFrameRate, std::int64_t externaFrameCount,
                                             ZRVideoSourceLoopType loopType) {
    const std::int64_t n = description.frameCount;
    const double r = description.frameRate;
    // Guards the remainder by n and the n - 1 below.
    if (n <= 0) throw std::logic_error("ZRVideoSource: the source has no frames (not prepared?)");
    switch (loopType) {
        case ZRVideoSourceLoopType::Loop: {
            if (externalFrameRate <= 0.0) throw std::invalid_argument("ZRVideoSource: external frame rate must be positive");
            // With 100 frames at 30 fps and an outer rate of 60, outer frame 250 gives 125 and
            // wraps to 25. Outer frame -30 gives -15, whose remainder is negative in C++, so n is
            // added: 85.
            const auto index = static_cast<std::int64_t>(std::trunc(r / externalFrameRate * static_cast<double>(externalFrameIdx)));
            const std::int64_t m = index % n;
            return m < 0 ? m + n : m;
        }
        case ZRVideoSourceLoopType::Flexible:
            if (externaFrameCount <= 0) throw std::invalid_argument("ZRVideoSource: external frame count must be positive");
            // Uses frame counts only, not rates. The quotient is a whole-number step: 300 source
            // frames over 100 outer frames step by 3, so outer frame 10 gives 30.
            return externalFrameIdx * (n / externaFrameCount);
        case ZRVideoSourceLoopType::Keep:
        default: {
            if (externalFrameRate <= 0.0) throw std::invalid_argument("ZRVideoSource: external frame rate must be positive");
            const auto index = static_cast<std::int64_t>(std::trunc(r / externalFrameRate * static_cast<double>(externalFrameIdx)));
            // Past the end the last frame is held: with 100 frames, index 125 becomes 99. Unknown
            // loop types land here too.
            return std::min(n - 1, index);
        }
    }
}

orvik::Task<ZRVideoSource::TexturePtr> ZRVideoSource::SyncFrameWithExternalReferenceTimeLine(
    std::int64_t externalFrameIdx, double externalFrameRate, std::int64_t externaFrameCount,
    std::int32_t /*requestFrameWidth*/, std::int32_t /*requestFrameHeight*/, ZRVideoSourceLoopType loopType) {
    // After Cleanup the frame count is 0, so this throws before any seek.
    const std::int64_t index = ChooseFrameIndex(videoDescription_, externalFrameIdx, externalFrameRate,
                                                externaFrameCount, loopType);
    co_return co_await SeekFrame(index, videoDescription_.frameWidth, videoDescription_.frameHeight);
}

void ZRVideoSource::Cleanup() {
    videoDescription_ = {};
    transformMaterial.reset();
}

}  // namespace ZRCoreRender
