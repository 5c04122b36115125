// The desktop-GL context of the Movit peers (see MovitContext.h). Epoxy's GL and EGL headers only.
#include "bench/peers/MovitContext.h"

#include <movit/init.h>

#include <stdexcept>
#include <string>

namespace orvik::bench::peers::movit_context {

namespace {

// Where the Debian package puts Movit's shader files.
constexpr const char* kMovitDataDir = "/usr/share/movit";

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("Movit peer: " + what + " (EGL error 0x" + std::to_string(eglGetError()) + ")");
}

// The one desktop-GL context of the process.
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

}  // namespace

CurrentScope::CurrentScope() {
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

CurrentScope::~CurrentScope() {
    DesktopContext& dc = DesktopContext::Get();
    eglBindAPI(previousApi_);
    if (previousContext_ != EGL_NO_CONTEXT)
        eglMakeCurrent(previousDisplay_, previousDraw_, previousRead_, previousContext_);
    else
        eglMakeCurrent(dc.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

movit::ImageFormat LinearFormat() {
    movit::ImageFormat f;
    f.color_space = movit::COLORSPACE_sRGB;
    f.gamma_curve = movit::GAMMA_LINEAR;
    return f;
}

std::unique_ptr<movit::EffectChain> MakeLinearChain(int w, int h, GLenum type,
                                                    const std::function<void(movit::EffectChain&)>& add,
                                                    movit::FlatInput** input) {
    auto chain = std::make_unique<movit::EffectChain>(static_cast<float>(w), static_cast<float>(h));
    *input = new movit::FlatInput(LinearFormat(), movit::FORMAT_RGBA_PREMULTIPLIED_ALPHA, type, w, h);
    chain->add_input(*input);
    add(*chain);
    chain->add_output(LinearFormat(), movit::OUTPUT_ALPHA_FORMAT_PREMULTIPLIED);
    // Movit takes an input's first row as its top; with the output's origin at the top left too,
    // a read-back keeps the rows in the input's order, as the engine's does (the flip is made in
    // the last pass's vertex shader, at no cost).
    chain->set_output_origin(movit::OUTPUT_ORIGIN_TOP_LEFT);
    if (type == GL_FLOAT) chain->set_intermediate_format(GL_RGBA32F);
    chain->set_dither_bits(0);
    chain->finalize();
    return chain;
}

Target::Target(int w, int h, GLenum internalFormat) {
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

Target::~Target() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
}

void Target::Read(int w, int h, GLenum type, void* out) const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, type, out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TimedChain::TimedChain(int width, int height, const std::vector<std::uint8_t>& rgba, const ChainMaker& make)
    : width_(width), height_(height), pixels_(rgba) {
    CurrentScope scope;
    chain_ = make(GL_UNSIGNED_BYTE, &input_);
    input_->set_pixel_data(pixels_.data());
    target_ = std::make_unique<Target>(width, height, GL_RGBA8);
    // First frame outside any timing: compiles the programs, uploads the pixels and their mips.
    chain_->render_to_fbo(target_->fbo, width, height);
    glFinish();
}

TimedChain::~TimedChain() {
    current_.reset();
    CurrentScope scope;
    target_.reset();
    chain_.reset();
}

void TimedChain::MakeCurrent() {
    if (!current_) current_ = std::make_unique<CurrentScope>();
}

void TimedChain::Restore() { current_.reset(); }

void TimedChain::RenderAndFinish() {
    chain_->render_to_fbo(target_->fbo, width_, height_);
    glFinish();
}

std::vector<std::uint8_t> TimedChain::ReadBack() {
    CurrentScope scope;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    target_->Read(width_, height_, GL_UNSIGNED_BYTE, out.data());
    return out;
}

std::vector<float> TimedChain::RunFloat(int width, int height, const std::vector<float>& rgba, const ChainMaker& make) {
    CurrentScope scope;
    movit::FlatInput* input = nullptr;
    auto chain = make(GL_FLOAT, &input);
    input->set_pixel_data(rgba.data());
    Target target(width, height, GL_RGBA32F);
    chain->render_to_fbo(target.fbo, width, height);
    // Uploaded bottom row first and read back bottom row first: the rows keep the input's order.
    std::vector<float> out(static_cast<std::size_t>(width) * height * 4);
    target.Read(width, height, GL_FLOAT, out.data());
    chain.reset();
    return out;
}

}  // namespace orvik::bench::peers::movit_context
