#pragma once
// Movit's UnsharpMaskEffect and LiftGammaGainEffect as outside peers of the engine's high-pass and
// gamma exposure. Like BlurPeers.h and GlowPeer.h this header names no GL or epoxy type; both peers
// run on the desktop OpenGL 3.3 core context the other Movit peers share
// (bench/peers/MovitContext.h), made current only between MakeCurrent() and Restore().
//
// Images are RGBA, 4 values a pixel, rows in the order given (GL's, bottom first, in this bench).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::bench::peers {

// UnsharpMaskEffect's two settings: the radius of its Gaussian blur (the radius of the BlurEffect
// it puts in the chain) and the amount: output = (1 + amount) input - amount blur(input).
struct UnsharpSettings {
    float radius = 0;
    float amount = 1;
};

class MovitUnsharpMask {
public:
    // A chain input (8-bit, premultiplied, linear) -> UnsharpMaskEffect -> output, rendering into
    // an RGBA8 framebuffer of the input's size. The pixels are uploaded once, here.
    MovitUnsharpMask(int width, int height, const UnsharpSettings& settings, const std::vector<std::uint8_t>& rgba);
    ~MovitUnsharpMask();
    MovitUnsharpMask(const MovitUnsharpMask&) = delete;
    MovitUnsharpMask& operator=(const MovitUnsharpMask&) = delete;

    void MakeCurrent();
    void Restore();
    // One frame of the chain into the framebuffer, then glFinish. Only between MakeCurrent and
    // Restore.
    void RenderAndFinish();
    std::vector<std::uint8_t> ReadBack();

    // The same chain in float (RGBA32F input, intermediates and framebuffer) once on `rgba`: the
    // spread measurement. Makes its own context current and restores the caller's.
    static std::vector<float> UnsharpFloat(int width, int height, const UnsharpSettings& settings,
                                           const std::vector<float>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// LiftGammaGainEffect's three colours, each (r, g, b). On a linear input x (alpha divided away
// first and multiplied back after): y = x^(1/2.2), y' = max(y + lift (1 - y), 0),
// output = gain^(1/gamma) y'^(2.2/gamma).
struct LiftGammaGainSettings {
    std::array<float, 3> lift{0, 0, 0};
    std::array<float, 3> gamma{1, 1, 1};
    std::array<float, 3> gain{1, 1, 1};
};

class MovitLiftGammaGain {
public:
    // A chain input (8-bit, premultiplied, linear) -> LiftGammaGainEffect -> output, rendering
    // into an RGBA8 framebuffer of the input's size. The pixels are uploaded once, here.
    MovitLiftGammaGain(int width, int height, const LiftGammaGainSettings& settings, const std::vector<std::uint8_t>& rgba);
    ~MovitLiftGammaGain();
    MovitLiftGammaGain(const MovitLiftGammaGain&) = delete;
    MovitLiftGammaGain& operator=(const MovitLiftGammaGain&) = delete;

    void MakeCurrent();
    void Restore();
    // One frame of the chain into the framebuffer, then glFinish. Only between MakeCurrent and
    // Restore.
    void RenderAndFinish();
    std::vector<std::uint8_t> ReadBack();

    // The same chain in float once on `rgba` (the look at the values it gives). Makes its own
    // context current and restores the caller's.
    static std::vector<float> GradeFloat(int width, int height, const LiftGammaGainSettings& settings,
                                         const std::vector<float>& rgba);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvik::bench::peers
