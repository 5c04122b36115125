#pragma once
// TextureReadbackExtension: an asynchronous GPU readback as an awaitable step. Main thread only.
#include <memory>
#include <optional>

#include "platform/gpu/Readback.h"
#include "platform/gpu/Texture.h"
#include "platform/tasks/Task.h"

enum class TextureReadbackPerformanceMode {
    PerformancePriority = 0,  // await the request; the frame loop completes it
    SpeedPriority = 1,        // block until the GPU finished
};

class TextureReadbackExtension {
public:
    TextureReadbackExtension() = delete;

    static inline TextureReadbackPerformanceMode PerformanceMode = TextureReadbackPerformanceMode::PerformancePriority;

    // Reads the texture's first mip level back: completes with the finished request (its pixels
    // in GetData), or with none where the platform has no asynchronous readback. A readback that
    // fails fails the task with the GPU layer's message. Throws std::invalid_argument for a null
    // texture.
    static orvik::Task<std::optional<orvik::gpu::AsyncGPUReadbackRequest>> WaitForCPUReadable(
        std::shared_ptr<orvik::gpu::Texture> texture, std::optional<TextureReadbackPerformanceMode> mode = std::nullopt);
};
