/*
 * Turns a GPU readback into an awaitable step: the request's callback sets a completion source,
 * the coroutine waits on that source, and only then is the request checked for an error and
 * returned.
 */
#include "common/TextureReadbackExtension.h"

#include <stdexcept>

#include "platform/gpu/GpuError.h"
#include "platform/tasks/CompletionSource.h"

// The texture is taken by value so that the coroutine keeps it alive across the wait; the error
// text still reads it afterwards.
orvik::Task<std::optional<orvik::gpu::AsyncGPUReadbackRequest>> TextureReadbackExtension::WaitForCPUReadable(
    std::shared_ptr<orvik::gpu::Texture> texture, std::optional<TextureReadbackPerformanceMode> mode) {
    if (!texture) throw std::invalid_argument("TextureReadbackExtension::WaitForCPUReadable: texture is null");
    const TextureReadbackPerformanceMode chosen = mode.value_or(PerformanceMode);
    // The callback only signals: handing the request itself to the completion source would make
    // the request's state own itself through its callback.
    orvik::CompletionSource<bool> done;
    orvik::gpu::AsyncGPUReadbackRequest request = orvik::gpu::AsyncGPUReadback::Request(
        texture, [done](orvik::gpu::AsyncGPUReadbackRequest&) mutable { done.TrySetResult(true); });
    // Blocking here does not replace the await below, so both modes share one completion and error
    // path.
    if (chosen == TextureReadbackPerformanceMode::SpeedPriority) {
        request.WaitForCompletion();
    }
    co_await done.GetTask();
    const orvik::gpu::AsyncGPUReadbackRequest& finished = request;
    if (finished.hasError())
        throw orvik::gpu::GpuError("TextureReadbackExtension: readback of " + texture->Describe() +
                                   " failed: " + finished.errorMessage());
    co_return std::optional<orvik::gpu::AsyncGPUReadbackRequest>(finished);
}
