#pragma once
// Movit's FFTConvolutionEffect as an outside peer of the engine's bokeh blurs: an RGBA float image
// convolved with an arbitrary (small) kernel through FFTs over overlapping slices. Like
// BlurPeers.h this header names no GL or epoxy type; the peer runs on the desktop OpenGL 3.3 core
// context of the Movit peers (bench/peers/MovitContext.h), made current only between
// MakeCurrent() and Restore().
//
// Images are RGBA floats, 4 values a pixel, width x height, tightly packed; the kernel is
// kernelWidth x kernelHeight single floats, one weight a pixel. Rows of the image and of the
// kernel are taken in the order given, and the output keeps that order.
//
// Movit's convolution is not centred: out(x, y) = sum over (i, j) of k(i, j) x in(x - i, y - j),
// with i counting kernel columns and j kernel rows in the order given, the image's edge pixels
// repeated outwards. A lone bright pixel at (x0, y0) therefore comes out as the kernel with its
// first weight at (x0, y0).
#include <memory>
#include <vector>

namespace orvik::bench::peers {

class MovitFFTConvolution {
public:
    // input (RGBA32F, premultiplied, linear) -> FFTConvolutionEffect(kernel) -> output, rendering
    // into an RGBA32F framebuffer of the input's size, intermediates in RGBA32F. The pixels are
    // uploaded, the kernel transformed and the programs compiled by a first frame here, outside
    // any timing.
    MovitFFTConvolution(int width, int height, int kernelWidth, int kernelHeight, const std::vector<float>& kernel,
                        const std::vector<float>& rgba);
    ~MovitFFTConvolution();
    MovitFFTConvolution(const MovitFFTConvolution&) = delete;
    MovitFFTConvolution& operator=(const MovitFFTConvolution&) = delete;

    void MakeCurrent();
    void Restore();
    // One frame of the chain into the framebuffer, then glFinish. Only between MakeCurrent and
    // Restore.
    void RenderAndFinish();
    // The framebuffer's pixels (RGBA floats, rows in the input's order). Makes the peer's context
    // current and restores the caller's.
    std::vector<float> ReadBack();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
