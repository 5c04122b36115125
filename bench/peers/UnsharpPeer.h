#pragma once
// FFmpeg's unsharp filter through libavfilter, for the unsharp-mask bench. No libav type is named
// here (the bench's translation unit includes the engine's GLES headers).
// Images are RGBA, 4 values a pixel, tightly packed.
#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::bench::peers {

// buffer -> unsharp=luma_msize_x=n:luma_msize_y=n:luma_amount=a:chroma_msize_x=n:chroma_msize_y=n:
// chroma_amount=a -> buffersink on planar YUV 4:4:4 (the filter takes YUV and grey formats only);
// the RGBA frame is converted once outside the timing. What is timed is the graph taking the frame
// and giving back the sharpened one.
class UnsharpFilter {
public:
    UnsharpFilter(int width, int height, int matrixSize, float amount, const std::vector<std::uint8_t>& rgba);
    ~UnsharpFilter();
    UnsharpFilter(const UnsharpFilter&) = delete;
    UnsharpFilter& operator=(const UnsharpFilter&) = delete;

    void Run();
    // The output of one run converted back to RGBA (the same BT.601 full-range matrix, alpha 255),
    // rows in the input's order.
    std::vector<std::uint8_t> RunAndReadBack();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
