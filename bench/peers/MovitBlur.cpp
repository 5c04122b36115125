// Movit's BlurEffect on a desktop OpenGL core context of its own (see BlurPeers.h). This file
// includes epoxy's GL and EGL headers only; no engine or GLES header may come in here.
#include "bench/peers/BlurPeers.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <movit/blur_effect.h>
#include <movit/effect_chain.h>
#include <movit/flat_input.h>
#include <movit/image_format.h>
#include <movit/init.h>

#include <stdexcept>
#include <string>

namespace orvik::bench::peers {

namespace {

// Where the Debian package puts Movit's shader files.
constexpr const char* kMovitDataDir = "/usr/share/movit";

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("Movit peer: " + what + " (EGL error 0x" + std::to_string(eglGetError()) + ")");
}

// The one desktop-GL context of the process; Movit's global set-up (init_movit) belongs to it.
struct DesktopContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;

    static DesktopContext& Get() {
        static DesktopContext c;
        return c;
    }

private:
    DesktopContext() {
        // The same surfaceless display the engine gets (EGL hands back one display per
        // platform and native display). It is initialized again (a no-op when it already is)
        // and never terminated, which would take the engine's context with it.
        display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) Fail("no surfaceless display");
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor)) Fail("eglInitialize");
        const EGLenum previousApi = eglQueryAPI();
        if (!eglBindAPI(EGL_OPENGL_API)) Fail("eglBindAPI(EGL_OPENGL_API)");
        const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
        eglBindAPI(previousApi);
        if (context == EGL_NO_CONTEXT) Fail("eglCreateContext(OpenGL 3.3 core)");
    }
};

// Makes the desktop context current for its lifetime and gives the caller's context back.
class CurrentScope {
public:
    CurrentScope() {
        DesktopContext& dc = DesktopContext::Get();
        previousApi_ = eglQueryAPI();
        previousDisplay_ = eglGetCurrentDisplay();
        previousContext_ = eglGetCurrentContext();
        previousDraw_ = eglGetCurrentSurface(EGL_DRAW);
        previousRead_ = eglGetCurrentSurface(EGL_READ);
        if (!eglBindAPI(EGL_OPENGL_API)) Fail("eglBindAPI(EGL_OPENGL_API)");
        if (!eglMakeCurrent(dc.display, EGL_NO_SURFACE, EGL_NO_SURFACE, dc.context)) Fail("eglMakeCurrent(desktop)");
        static const bool initialized = movit::init_movit(kMovitDataDir, movit::MOVIT_DEBUG_OFF);
        if (!initialized) throw std::runtime_error("Movit peer: init_movit failed");
    }
    ~CurrentScope() {
        DesktopContext& dc = DesktopContext::Get();
        eglBindAPI(previousApi_);
        if (previousContext_ != EGL_NO_CONTEXT)
            eglMakeCurrent(previousDisplay_, previousDraw_, previousRead_, previousContext_);
        else
            eglMakeCurrent(dc.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

private:
    EGLenum previousApi_ = EGL_OPENGL_ES_API;
    EGLDisplay previousDisplay_ = EGL_NO_DISPLAY;
    EGLContext previousContext_ = EGL_NO_CONTEXT;
    EGLSurface previousDraw_ = EGL_NO_SURFACE, previousRead_ = EGL_NO_SURFACE;
};

movit::ImageFormat LinearFormat() {
    movit::ImageFormat f;
    f.color_space = movit::COLORSPACE_sRGB;
    f.gamma_curve = movit::GAMMA_LINEAR;  // no gamma conversions around the blur
    return f;
}

// A colour texture of the given storage format with a framebuffer drawing into it.
struct Target {
    GLuint tex = 0, fbo = 0;
    Target(int w, int h, GLenum internalFormat) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexStorage2D(GL_TEXTURE_2D, 1, internalFormat, w, h);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("Movit peer: incomplete framebuffer");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Target() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &tex);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
};

// input -> BlurEffect(radius) -> output, premultiplied alpha and linear light throughout, so
// the chain holds the blur's two passes and nothing else.
std::unique_ptr<movit::EffectChain> MakeChain(int w, int h, float radius, GLenum type, movit::FlatInput** input) {
    auto chain = std::make_unique<movit::EffectChain>(static_cast<float>(w), static_cast<float>(h));
    *input = new movit::FlatInput(LinearFormat(), movit::FORMAT_RGBA_PREMULTIPLIED_ALPHA, type, w, h);
    chain->add_input(*input);
    movit::Effect* blur = chain->add_effect(new movit::BlurEffect());
    if (!blur->set_float("radius", radius)) throw std::runtime_error("Movit peer: BlurEffect has no \"radius\"");
    chain->add_output(LinearFormat(), movit::OUTPUT_ALPHA_FORMAT_PREMULTIPLIED);
    if (type == GL_FLOAT) chain->set_intermediate_format(GL_RGBA32F);
    chain->set_dither_bits(0);
    chain->finalize();
    return chain;
}

}  // namespace

struct MovitBlur::Impl {
    int width, height;
    std::vector<std::uint8_t> pixels;  // FlatInput reads them at its first render
    std::unique_ptr<movit::EffectChain> chain;
    movit::FlatInput* input = nullptr;  // owned by the chain
    std::unique_ptr<Target> target;
    std::unique_ptr<CurrentScope> current;
};

MovitBlur::MovitBlur(int width, int height, float radius, const std::vector<std::uint8_t>& rgba)
    : impl_(std::make_unique<Impl>()) {
    impl_->width = width;
    impl_->height = height;
    impl_->pixels = rgba;
    CurrentScope scope;
    impl_->chain = MakeChain(width, height, radius, GL_UNSIGNED_BYTE, &impl_->input);
    impl_->input->set_pixel_data(impl_->pixels.data());
    impl_->target = std::make_unique<Target>(width, height, GL_RGBA8);
    // First frame outside any timing: compiles the programs, uploads the pixels and their mips.
    impl_->chain->render_to_fbo(impl_->target->fbo, width, height);
    glFinish();
}

MovitBlur::~MovitBlur() {
    impl_->current.reset();
    CurrentScope scope;
    impl_->target.reset();
    impl_->chain.reset();
}

void MovitBlur::MakeCurrent() {
    if (!impl_->current) impl_->current = std::make_unique<CurrentScope>();
}

void MovitBlur::Restore() { impl_->current.reset(); }

void MovitBlur::RenderAndFinish() {
    impl_->chain->render_to_fbo(impl_->target->fbo, impl_->width, impl_->height);
    glFinish();
}

std::vector<std::uint8_t> MovitBlur::ReadBack() {
    CurrentScope scope;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(impl_->width) * impl_->height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->target->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, impl_->width, impl_->height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return out;
}

std::vector<float> MovitBlur::BlurFloat(int width, int height, float radius, const std::vector<float>& rgba) {
    CurrentScope scope;
    movit::FlatInput* input = nullptr;
    auto chain = MakeChain(width, height, radius, GL_FLOAT, &input);
    input->set_pixel_data(rgba.data());
    Target target(width, height, GL_RGBA32F);
    chain->render_to_fbo(target.fbo, width, height);
    // Uploaded bottom row first and read back bottom row first: the rows keep the input's order.
    std::vector<float> out(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    chain.reset();
    return out;
}

}  // namespace orvik::bench::peers
