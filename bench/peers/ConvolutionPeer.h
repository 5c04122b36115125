#pragma once
// Movit's FFTConvolutionEffect as an outside peer of the engine's bokeh blurs. Like BlurPeers.h this
// header names no GL or epoxy type; the peer runs on the desktop OpenGL 3.3 core context of the
// Movit peers (bench/peers/MovitContext.h), made current only between MakeCurrent() and Restore().
//
// Images are RGBA, 4 values a pixel, rows in the order given (GL's, bottom first).
#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::bench::peers {

class MovitFFTConvolution {
public:
    // A chain input (8-bit, premultiplied, linear) -> FFTConvolutionEffect(width, height,
    // kernelWidth, kernelHeight) with `kernel` (kernelWidth x kernelHeight values, row by row)
    // -> output, rendering into an RGBA8 framebuffer of the input's size. The pixels are uploaded,
    // the kernel transformed and the programs compiled by a first frame, here.
    MovitFFTConvolution(int width, int height, int kernelWidth, int kernelHeight, const std::vector<float>& kernel,
                        const std::vector<std::uint8_t>& rgba);
    ~MovitFFTConvolution();
    MovitFFTConvolution(const MovitFFTConvolution&) = delete;
    MovitFFTConvolution& operator=(const MovitFFTConvolution&) = delete;

    void MakeCurrent();
    void Restore();
    // One frame of the chain into the framebuffer, then glFinish. Only between MakeCurrent and
    // Restore.
    void RenderAndFinish();

    // The same chain in float (RGBA32F input, intermediates and framebuffer) once on `rgba`: the
    // impulse-response check. Makes its own context current and restores the caller's.
    static std::vector<float> ConvolveFloat(int width, int height, int kernelWidth, int kernelHeight,
                                            const std::vector<float>& kernel, const std::vector<float>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
