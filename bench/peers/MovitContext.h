#pragma once
// What the Movit peers share: the one desktop OpenGL 3.3 core context of the process (made
// through EGL on the surfaceless Mesa display the engine uses), a scope that makes it current and
// gives the caller's context back, the linear-light image format of every chain, and a colour
// target with its framebuffer. Movit's global set-up (init_movit) belongs to that context and runs
// the first time it is made current.
//
// This header brings in epoxy's desktop-GL and EGL headers: only the peers' translation units
// include it, never a file that sees the engine's GLES headers.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <movit/effect_chain.h>
#include <movit/flat_input.h>
#include <movit/image_format.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvik::bench::peers::movit_context {

// Makes the desktop context current for its lifetime (creating it, and setting Movit up, the
// first time) and makes the caller's context current again at its end.
class CurrentScope {
public:
    CurrentScope();
    ~CurrentScope();
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    EGLenum previousApi_ = EGL_OPENGL_ES_API;
    EGLDisplay previousDisplay_ = EGL_NO_DISPLAY;
    EGLContext previousContext_ = EGL_NO_CONTEXT;
    EGLSurface previousDraw_ = EGL_NO_SURFACE, previousRead_ = EGL_NO_SURFACE;
};

// sRGB primaries with a linear transfer curve: no gamma conversions around the effect.
movit::ImageFormat LinearFormat();

// input -> the effect `add` puts in -> output: an RGBA input of `type` (GL_UNSIGNED_BYTE, or
// GL_FLOAT with RGBA32F intermediates), premultiplied alpha and linear light throughout and no
// dithering, so the chain holds the effect's own passes and nothing else. Finalized; *input is
// owned by the chain.
std::unique_ptr<movit::EffectChain> MakeLinearChain(int w, int h, GLenum type,
                                                    const std::function<void(movit::EffectChain&)>& add,
                                                    movit::FlatInput** input);

// A colour texture of the given storage format with a framebuffer drawing into it (made while the
// desktop context is current).
struct Target {
    GLuint tex = 0, fbo = 0;
    Target(int w, int h, GLenum internalFormat);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // The pixels, rows in GL's order (bottom first), tightly packed; `type` GL_UNSIGNED_BYTE or
    // GL_FLOAT with 1 or 4 bytes a component in `out`.
    void Read(int w, int h, GLenum type, void* out) const;
};

// Makes the chain of one effect for an input of `type` (see MakeLinearChain).
using ChainMaker = std::function<std::unique_ptr<movit::EffectChain>(GLenum type, movit::FlatInput** input)>;

// An 8-bit chain over fixed pixels rendering into an RGBA8 framebuffer of the input's size: what
// a timed peer holds. The pixels are uploaded, and the programs compiled, by a first frame in
// the constructor, outside any timing.
class TimedChain {
public:
    TimedChain(int width, int height, const std::vector<std::uint8_t>& rgba, const ChainMaker& make);
    ~TimedChain();
    TimedChain(const TimedChain&) = delete;
    TimedChain& operator=(const TimedChain&) = delete;

    void MakeCurrent();
    void Restore();
    // One frame into the framebuffer, then glFinish; only between MakeCurrent and Restore.
    void RenderAndFinish();
    // The framebuffer's pixels, rows in the input's order.
    std::vector<std::uint8_t> ReadBack();

    // A float chain (RGBA32F input, intermediates and framebuffer) run once on `rgba`; rows keep
    // the input's order. Makes the desktop context current and restores the caller's.
    static std::vector<float> RunFloat(int width, int height, const std::vector<float>& rgba, const ChainMaker& make);

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;  // FlatInput reads them at its first render
    std::unique_ptr<movit::EffectChain> chain_;
    movit::FlatInput* input_ = nullptr;  // owned by the chain
    std::unique_ptr<Target> target_;
    std::unique_ptr<CurrentScope> current_;
};

}  // namespace orvik::bench::peers::movit_context
