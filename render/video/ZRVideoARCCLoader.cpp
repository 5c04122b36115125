/*
 * Forwards requests for video sources to a reference-counting cache keyed by the description, and
 * supplies the policy through which that cache makes, checks and cleans up sources. Init or the
 * first LoadVideo creates the cache, and Cleanup drops it.
 */
#include "render/video/ZRVideoARCCLoader.h"

#include <utility>

orvik::Task<ZRVideoARCCLoader::VideoRef> ZRVideoARCCLoader::ZRVideoARCCLoaderPolicy::Load(
    const ZRVideoDescription& description, bool) {
    return orvik::Task<VideoRef>::FromResult(std::make_shared<ZRVideoSource>(description));
}

bool ZRVideoARCCLoader::ZRVideoARCCLoaderPolicy::LoadedValueIsValid(const VideoRef& source) {
    // Cleaning up a source resets its description, so a source that was cleaned up elsewhere no
    // longer passes this check.
    return source && source->VideoDescription.IsValid();
}

orvik::Task<void> ZRVideoARCCLoader::ZRVideoARCCLoaderPolicy::Unload(VideoRef source) {
    if (source) source->Cleanup();
    return orvik::Task<void>::CompletedTask();
}

orvik::Task<void> ZRVideoARCCLoader::Init() {
    RequireLoader();
    return orvik::Task<void>::CompletedTask();
}

ZRVideoARCCLoader::Loader& ZRVideoARCCLoader::RequireLoader() {
    // Used again after a Cleanup of this instance: a fresh cache.
    if (!loader_) loader_ = std::make_unique<Loader>(std::make_shared<ZRVideoARCCLoaderPolicy>(), "ZRVideoARCCLoader");
    return *loader_;
}

orvik::Task<ZRVideoARCCLoader::VideoRef> ZRVideoARCCLoader::LoadVideo(ZRVideoDescription description) {
    // An invalid description is not even offered to the cache.
    if (!description.IsValid()) return orvik::Task<VideoRef>::FromResult(nullptr);
    return RequireLoader().Load(description, true);
}

orvik::Task<void> ZRVideoARCCLoader::UnloadVideo(VideoRef video) {
    // After Cleanup there is no loader; a late unload ends here instead of creating an empty
    // cache.
    if (!video || !loader_) return orvik::Task<void>::CompletedTask();
    return loader_->UnloadValue(video, false);
}

orvik::Task<void> ZRVideoARCCLoader::Cleanup() {
    // The loader has to outlive its awaited clean-up, so the reset comes last.
    if (loader_) co_await loader_->Cleanup();
    loader_.reset();
}
