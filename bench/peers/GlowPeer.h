#pragma once
// Movit's GlowEffect as an outside peer of the engine's glows. Like BlurPeers.h this header names
// no GL or epoxy type; the peer runs on the same desktop OpenGL 3.3 core context as MovitBlur
// (bench/peers/MovitContext.h), made current only between MakeCurrent() and Restore().
//
// Images are RGBA, 4 values a pixel, rows in the order given (GL's, bottom first, in this bench).
#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::bench::peers {

// GlowEffect's three settings: the blur's radius, the weight of the blurred highlights added back
// onto the input, and the level above which a pixel counts as a highlight.
struct GlowSettings {
    float radius = 0;
    float blurredMixAmount = 1;
    float highlightCutoff = 0.5f;
};

class MovitGlow {
public:
    // A chain input (8-bit, premultiplied, linear) -> GlowEffect -> output, rendering into an RGBA8
    // framebuffer of the input's size. The pixels are uploaded once, here.
    MovitGlow(int width, int height, const GlowSettings& settings, const std::vector<std::uint8_t>& rgba);
    ~MovitGlow();
    MovitGlow(const MovitGlow&) = delete;
    MovitGlow& operator=(const MovitGlow&) = delete;

    void MakeCurrent();
    void Restore();
    // One frame of the chain into the framebuffer, then glFinish. Only between MakeCurrent and
    // Restore.
    void RenderAndFinish();
    std::vector<std::uint8_t> ReadBack();

    // The same chain in float (RGBA32F input, intermediates and framebuffer) once on `rgba`: the
    // spread measurement. Makes its own context current and restores the caller's.
    static std::vector<float> GlowFloat(int width, int height, const GlowSettings& settings, const std::vector<float>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
