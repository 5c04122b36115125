#pragma once
// ZRVideoARCCLoader: the process-wide service that shares one ZRVideoSource among all layers that
// show an equal ZRVideoDescription (all four fields), reference-counted through ARCCLoader. The
// last UnloadVideo cleans the source up; an invalid description yields none and is not cached.
//
// A Singleton: Instance() creates it; Release() (the engine core's cleanup, after the image and
// shader loaders) cleans up every source whatever its count, and the next use creates a fresh
// service. Main thread only.
#include <memory>

#include "common/Singleton.h"
#include "common/ARCCLoader.h"
#include "render/video/ZRVideoDescription.h"
#include "render/video/ZRVideoSource.h"

class ZRVideoARCCLoader : public Singleton<ZRVideoARCCLoader> {
public:
    using VideoRef = std::shared_ptr<ZRVideoSource>;
    using Loader = ARCCLoader<ZRVideoDescription, VideoRef>;

    // Stateless: a new source around the description.
    class ZRVideoARCCLoaderPolicy : public ARCCLoaderPolicy<ZRVideoDescription, VideoRef> {
    public:
        orvik::Task<VideoRef> Load(const ZRVideoDescription& description, bool isAsync) override;
        bool LoadedValueIsValid(const VideoRef& source) override;
        orvik::Task<void> Unload(VideoRef source) override;
    };

    // Creates the policy and the loader.
    orvik::Task<void> Init() override;
    // The source shared by every holder of an equal description, with one more reference; none
    // for an invalid description.
    orvik::Task<VideoRef> LoadVideo(ZRVideoDescription description);
    // One reference less (never forced); the source's Cleanup runs at the last one. A source the
    // loader does not hold, or none, is ignored.
    orvik::Task<void> UnloadVideo(VideoRef video);
    // Cleans up every source whatever its count, then forgets the loader.
    orvik::Task<void> Cleanup() override;

    // The loader (none after Cleanup), for inspection.
    Loader* loader() noexcept { return loader_.get(); }

private:
    friend class Singleton<ZRVideoARCCLoader>;
    ZRVideoARCCLoader() = default;
    Loader& RequireLoader();

    std::unique_ptr<Loader> loader_;
};
