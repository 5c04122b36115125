#pragma once
// ETTextureFactory: counted temporary render textures with a leak and peak-memory account.
// A debugging aid of the effect framework; the render path does not use it. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/gpu/GpuTypes.h"
#include "platform/gpu/Texture.h"

namespace ET {

class ETTextureFactory {
public:
    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;

    ETTextureFactory() = delete;

    // A temporary texture of the GPU layer's pool, named "TEMP_RT_<n>" (n = the new CreateCount)
    // and recorded as held. Throws the GPU layer's error when it cannot be created.
    static RenderTexturePtr GetTemporaryRT(int width, int height, int depth = 0,
                                           orvik::gpu::RenderTextureFormat format = orvik::gpu::RenderTextureFormat::Default);
    // Nothing for null; otherwise counts the release, forgets the texture and gives it back.
    static void ReleaseTemporaryRT(const RenderTexturePtr& rt);
    // Updates the peaks from the held textures (4 bytes per texel, in MB) and the live count.
    static void UpdateMaxMemory();
    // Zeroes the counts and peaks; the record of held textures stays.
    static void ResetCount();
    // Plain log of the balance of the counts with info.
    static void ReportRTUse(const std::string& info);
    // The text ReportRTUse logs.
    static std::string RTUseReport(const std::string& info);
    // True when the counts balance (every texture handed out was given back).
    static bool GetIsMemoryLeak();
    static float GetTopMemorySize();

    static std::int32_t CreateCount;
    static std::int32_t ReleaseCount;
    static float TopMemorySize;
    static std::int32_t TopMemoryCount;
    // The textures currently held, by an id unique to each texture handed out.
    static std::map<std::uintptr_t, RenderTexturePtr>& Held();
};

}  // namespace ET
