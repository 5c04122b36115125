#pragma once
// Movit's VignetteEffect as an outside peer of the engine's vignettes. Like TonePeers.h this header
// names no GL or epoxy type; the peer runs on the desktop OpenGL 3.3 core context the other Movit
// peers share (bench/peers/MovitContext.h), made current only between MakeCurrent() and Restore().
//
// Images are RGBA, 4 values a pixel, rows in the order given.
#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::bench::peers {

// VignetteEffect's settings: its centre in texture space and its two radii (as shares of the
// frame, the aspect corrected so the shape is a circle in pixels): the picture is kept inside
// `innerRadius` and falls off as cos^2 to black at `radius`.
struct VignetteSettings {
    float centerX = 0.5f, centerY = 0.5f;
    float radius = 0.3f, innerRadius = 0.3f;
};

class MovitVignette {
public:
    // A chain input (8-bit, premultiplied, linear) -> VignetteEffect -> output, rendering into an
    // RGBA8 framebuffer of the input's size. The pixels are uploaded, and the program compiled,
    // here.
    MovitVignette(int width, int height, const VignetteSettings& settings, const std::vector<std::uint8_t>& rgba);
    ~MovitVignette();
    MovitVignette(const MovitVignette&) = delete;
    MovitVignette& operator=(const MovitVignette&) = delete;

    void MakeCurrent();
    void Restore();
    // One frame of the chain into the framebuffer, then glFinish. Only between MakeCurrent and
    // Restore.
    void RenderAndFinish();
    std::vector<std::uint8_t> ReadBack();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
