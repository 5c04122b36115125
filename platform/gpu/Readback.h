#pragma once
// Reading texture pixels back to the CPU.
//
// Byte layout of every readback: the texture's native format, rows bottom-up (row 0 is the
// bottom row), tightly packed: RGBA8 4 bytes per pixel, R8 1 byte, RGBA16F four binary16
// values (8 bytes, see HalfToFloat), RGBA32F four floats (16 bytes). External textures read
// as RGBA8. Multisampled render textures are resolved first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Texture.h"
#include "platform/math/Rect.h"

namespace orvik::gpu {

// Waits for the GPU and returns the pixels of the whole texture (or of `rect`, in pixels,
// origin at the bottom left), of one slice for texture arrays.
std::vector<uint8_t> ReadPixelsBlocking(Texture& texture, int slice = 0);
std::vector<uint8_t> ReadPixelsBlocking(Texture& texture, const RectInt& rect, int slice = 0);
// The whole texture into `out` (resized to fit; storage of the right size is overwritten in place,
// not cleared), so a frame-by-frame readback allocates nothing. RGBA8 rows are read straight into
// `out`; other formats go through one conversion buffer.
void ReadPixelsBlocking(Texture& texture, std::vector<uint8_t>& out, int slice = 0);

class AsyncGPUReadbackRequest {
public:
    struct State;
    AsyncGPUReadbackRequest() = default;
    explicit AsyncGPUReadbackRequest(std::shared_ptr<State> s) : state_(std::move(s)) {}

    bool valid() const { return state_ != nullptr; }
    bool done() const;
    bool hasError() const;
    const std::string& errorMessage() const;
    int width() const;
    int height() const;
    // The pixels (layout above); throws GpuError while not done or after an error.
    const std::vector<uint8_t>& GetData() const;
    // Blocks until the GPU finished, completes the request and runs its callback.
    void WaitForCompletion();

private:
    std::shared_ptr<State> state_;
};

class AsyncGPUReadback {
public:
    using Callback = std::function<void(AsyncGPUReadbackRequest&)>;
    // Starts copying the texture (one slice for arrays) into a pixel buffer and fences it.
    // The request completes at the earliest in the PollAll() after the current one, i.e. in
    // the next frame; the callback then runs on the calling thread inside PollAll() (or
    // inside WaitForCompletion()). A GL failure gives a request that completes with an error.
    static AsyncGPUReadbackRequest Request(const std::shared_ptr<Texture>& texture, Callback callback = nullptr,
                                           int slice = 0);
    // Called by the frame loop at the start of every frame: completes the requests whose GPU
    // work has finished and that were made before this poll, then runs their callbacks.
    static void PollAll();
    static size_t PendingCount();
};

}  // namespace orvik::gpu
