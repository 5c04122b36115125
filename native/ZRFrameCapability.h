#pragma once
// ZRFrameCapability: the frame-analysis service over the host's native library.
//
// It keeps a copy of the source frame and the cached results of the analyses made on it. The view
// engine's clean-up releases the singleton, whose Cleanup destroys the copy and clears the cache.
//
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "common/Singleton.h"

namespace orvik::gpu {
class Texture;
}

class ZRFrameCapability : public Singleton<ZRFrameCapability> {
public:
    const std::shared_ptr<orvik::gpu::Texture>& sourceFrameCopy() const noexcept { return sourceFrameCopy_; }
    void SetSourceFrameCopy(std::shared_ptr<orvik::gpu::Texture> copy) { sourceFrameCopy_ = std::move(copy); }
    // Cached analysis results by analysis name (the host's reply texts).
    void CacheResult(const std::string& analysis, std::string result) { results_[analysis] = std::move(result); }
    const std::string* CachedResult(const std::string& analysis) const;
    std::size_t CachedResultCount() const noexcept { return results_.size(); }

    // Destroys the frame copy and clears every cached result; completes at once.
    orvik::Task<void> Cleanup() override;

private:
    friend class Singleton<ZRFrameCapability>;
    ZRFrameCapability() = default;
    std::shared_ptr<orvik::gpu::Texture> sourceFrameCopy_;
    std::map<std::string, std::string> results_;
};
