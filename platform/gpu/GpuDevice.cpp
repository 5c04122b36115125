/*
 * Owns the single EGL display and OpenGL ES context and ties the rest of the GPU layer to their
 * lifetime. Initialize creates the context, raises the generation number, resets the state cache,
 * reads the capabilities and registers hooks with the frame loop and the runtime; Shutdown undoes
 * this in an order that lets cached objects release their GL names while the context is still
 * current. The capability methods answer from values read once at initialisation, some of which
 * can be overridden. Stateless helpers convert formats, half floats and error codes, and GL wraps
 * calls into foreign GL code.
 */
#include "platform/gpu/GpuDevice.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/gpu/detail/Caches.h"
#include "platform/gpu/Readback.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Runtime.h"

namespace orvik::gpu {

// ---- formats -----------------------------------------------------------------------------

const char* ToString(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::Default: return "Default";
        case RenderTextureFormat::ARGB32: return "ARGB32";
        case RenderTextureFormat::ARGBHalf: return "ARGBHalf";
        case RenderTextureFormat::ARGBFloat: return "ARGBFloat";
        case RenderTextureFormat::R8: return "R8";
        case RenderTextureFormat::RG16: return "RG16";
    }
    // Reached only by a value that matches no enumerator, such as a bad cast.
    return "?";
}

const char* ToString(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA32: return "RGBA32";
        case TextureFormat::R8: return "R8";
        case TextureFormat::RGBAHalf: return "RGBAHalf";
        case TextureFormat::RGBAFloat: return "RGBAFloat";
    }
    return "?";
}

const char* ToString(GraphicsFormat f) {
    switch (f) {
        case GraphicsFormat::None: return "None";
        case GraphicsFormat::R8G8B8A8_UNorm: return "R8G8B8A8_UNorm";
        case GraphicsFormat::R8_UNorm: return "R8_UNorm";
        case GraphicsFormat::R8G8_UNorm: return "R8G8_UNorm";
        case GraphicsFormat::R16G16B16A16_SFloat: return "R16G16B16A16_SFloat";
        case GraphicsFormat::R32G32B32A32_SFloat: return "R32G32B32A32_SFloat";
    }
    return "?";
}

GraphicsFormat GraphicsFormatOf(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::Default:
        case RenderTextureFormat::ARGB32: return GraphicsFormat::R8G8B8A8_UNorm;
        case RenderTextureFormat::ARGBHalf: return GraphicsFormat::R16G16B16A16_SFloat;
        case RenderTextureFormat::ARGBFloat: return GraphicsFormat::R32G32B32A32_SFloat;
        case RenderTextureFormat::R8: return GraphicsFormat::R8_UNorm;
        // The 16 in RG16 is the size of the whole pixel: two channels of 8 bits, hence R8G8 here
        // and GL_RG8 in GlFormatOf.
        case RenderTextureFormat::RG16: return GraphicsFormat::R8G8_UNorm;
    }
    return GraphicsFormat::None;
}

GraphicsFormat GraphicsFormatOf(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA32: return GraphicsFormat::R8G8B8A8_UNorm;
        case TextureFormat::R8: return GraphicsFormat::R8_UNorm;
        case TextureFormat::RGBAHalf: return GraphicsFormat::R16G16B16A16_SFloat;
        case TextureFormat::RGBAFloat: return GraphicsFormat::R32G32B32A32_SFloat;
    }
    return GraphicsFormat::None;
}

// The fourth value is the size of a pixel in bytes and must agree with the format and type beside
// it: four half floats give 8, two unsigned bytes give 2.
GlFormat GlFormatOf(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::Default:
        case RenderTextureFormat::ARGB32: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, "RGBA8"};
        case RenderTextureFormat::ARGBHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, "RGBA16F"};
        case RenderTextureFormat::ARGBFloat: return {GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, "RGBA32F"};
        case RenderTextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, "R8"};
        case RenderTextureFormat::RG16: return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, "RG8"};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, "RGBA8"};
}

// Goes through the render texture table, so a texture and a render target of the same layout
// cannot drift apart in their GL formats.
GlFormat GlFormatOf(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGBA32: return GlFormatOf(RenderTextureFormat::ARGB32);
        case TextureFormat::R8: return GlFormatOf(RenderTextureFormat::R8);
        case TextureFormat::RGBAHalf: return GlFormatOf(RenderTextureFormat::ARGBHalf);
        case TextureFormat::RGBAFloat: return GlFormatOf(RenderTextureFormat::ARGBFloat);
    }
    return GlFormatOf(RenderTextureFormat::ARGB32);
}

// Converts to a 16-bit half (1 sign, 5 exponent, 10 mantissa bits), rounding to nearest with ties
// to even. Example: 1.0 is 0x3F800000, its exponent field 127 becomes 15 and its mantissa is 0,
// giving 0x3C00.
uint16_t FloatToHalf(float value) {
    uint32_t f;
    std::memcpy(&f, &value, 4);
    const uint32_t sign = (f >> 16) & 0x8000u;
    const uint32_t absf = f & 0x7FFFFFFFu;
    if (absf >= 0x7F800000u) {  // Inf / NaN
        // Bit 0x200 keeps a NaN from turning into infinity, whose mantissa is zero. The rest of
        // the NaN payload is dropped.
        return static_cast<uint16_t>(sign | 0x7C00u | (absf > 0x7F800000u ? 0x200u : 0u));
    }
    // 0x477FF000 is 65520, halfway between 65504, the largest finite half, and 65536. The tie goes
    // up, so this value and larger ones become infinity.
    if (absf >= 0x477FF000u) return static_cast<uint16_t>(sign | 0x7C00u);  // overflows to Inf
    if (absf < 0x38800000u) {  // subnormal half or zero: scale by 2^24, round half to even
        float a;
        std::memcpy(&a, &absf, 4);
        // The limit above is 2^-14, the smallest normal half. Scaled values just under it can
        // round to 1024, which is 0x400, exactly the encoding of that normal half. At the other
        // end 2^-25 scales to 0.5 and rounds to 0 in the default rounding mode.
        const uint32_t r = static_cast<uint32_t>(std::nearbyint(a * 16777216.0f));
        return static_cast<uint16_t>(sign | r);
    }
    const uint32_t e = (absf >> 23) - 112u;  // rebias 127 -> 15
    const uint32_t m = absf & 0x7FFFFFu;
    uint32_t h = (e << 10) | (m >> 13);
    const uint32_t rem = m & 0x1FFFu;
    // The 13 dropped bits decide the rounding, with 0x1000 as the exact half. 1 + 2^-11 is a tie
    // on the even 0x3C00 and stays, while 1 + 3 * 2^-11 is a tie on the odd 0x3C01 and becomes
    // 0x3C02. The float just below 2 carries from 0x3FFF to 0x4000, which is 2.0.
    if (rem > 0x1000u || (rem == 0x1000u && (h & 1u))) ++h;  // may carry into the exponent: fine
    return static_cast<uint16_t>(sign | h);
}

float HalfToFloat(uint16_t h) {
    const uint32_t sign = static_cast<uint32_t>(h & 0x8000u) << 16;
    const uint32_t e = (h >> 10) & 0x1Fu;
    const uint32_t m = h & 0x3FFu;
    float out;
    if (e == 0) {
        // Exponent 0 covers zero and the subnormals, which are whole multiples of 2^-24. Negating
        // afterwards also gives -0 for 0x8000.
        out = std::ldexp(static_cast<float>(m), -24);
        if (sign) out = -out;
        return out;
    }
    uint32_t f;
    // Exponent 31 is infinity when the mantissa is 0 and NaN otherwise. Other values have their
    // exponent rebiased from 15 to 127, so 0x3C00 gives 15 + 112 = 127 and returns 1.0.
    if (e == 31) f = sign | 0x7F800000u | (m << 13);
    else f = sign | ((e + 112u) << 23) | (m << 13);
    std::memcpy(&out, &f, 4);
    return out;
}

// ---- errors ------------------------------------------------------------------------------

const char* GlErrorName(GLenum error) {
    switch (error) {
        case GL_NO_ERROR: return "GL_NO_ERROR";
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "GL error";
    }
}

namespace {

std::string EglErrorString(EGLint err) {
    const char* name = nullptr;
    switch (err) {
        case EGL_SUCCESS: name = "EGL_SUCCESS"; break;
        case EGL_NOT_INITIALIZED: name = "EGL_NOT_INITIALIZED"; break;
        case EGL_BAD_ACCESS: name = "EGL_BAD_ACCESS"; break;
        case EGL_BAD_ALLOC: name = "EGL_BAD_ALLOC"; break;
        case EGL_BAD_ATTRIBUTE: name = "EGL_BAD_ATTRIBUTE"; break;
        case EGL_BAD_CONFIG: name = "EGL_BAD_CONFIG"; break;
        case EGL_BAD_CONTEXT: name = "EGL_BAD_CONTEXT"; break;
        case EGL_BAD_DISPLAY: name = "EGL_BAD_DISPLAY"; break;
        case EGL_BAD_MATCH: name = "EGL_BAD_MATCH"; break;
        case EGL_BAD_PARAMETER: name = "EGL_BAD_PARAMETER"; break;
        case EGL_BAD_SURFACE: name = "EGL_BAD_SURFACE"; break;
        case EGL_CONTEXT_LOST: name = "EGL_CONTEXT_LOST"; break;
        default: break;
    }
    std::ostringstream os;
    // The number is printed even for a known name, so a code missing from the switch can still be
    // identified. A bad match reads "EGL_BAD_MATCH 0x3009".
    os << (name ? name : "EGL error") << " 0x" << std::hex << err;
    return os.str();
}

[[noreturn]] void ThrowEgl(const char* call, const char* what) {
    throw GpuError(std::string(call) + " failed (" + EglErrorString(eglGetError()) + "): " + what);
}

}  // namespace

// ---- device ------------------------------------------------------------------------------

GpuDevice& GpuDevice::Instance() {
    // Built on first use and destroyed at process exit, where the destructor handles a device that
    // was not shut down.
    static GpuDevice device;
    return device;
}

GpuDevice::~GpuDevice() {
    // Process exit: the EGL library may already be torn down; release only the context.
    if (initialized_ && display_) {
        // The context is unbound first, because EGL only marks a context for deletion while it is
        // still current.
        eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(static_cast<EGLDisplay>(display_), static_cast<EGLContext>(context_));
    }
    // GPU objects destroyed after this (held by globals destroyed later among the exit handlers)
    // see a dead device and leave GL alone, as after Shutdown().
    context_ = nullptr;
    initialized_ = false;
}

void GpuDevice::Initialize() {
    if (initialized_) return;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) ThrowEgl("eglGetProcAddress", "eglGetPlatformDisplayEXT is not available");
    // The surfaceless platform needs no window system. It also offers no default framebuffer to
    // draw to, so rendering has to target framebuffer objects.
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) ThrowEgl("eglGetPlatformDisplayEXT", "no surfaceless display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) ThrowEgl("eglInitialize", "surfaceless display");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        eglTerminate(display);
        ThrowEgl("eglBindAPI", "EGL_OPENGL_ES_API");
    }
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 2, EGL_NONE};
    // With no surface to match, the context is created without an EGL config.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (context == EGL_NO_CONTEXT) {
        // The error is read before cleanup, since eglTerminate is itself an EGL call and would
        // replace it.
        const EGLint err = eglGetError();
        eglTerminate(display);
        throw GpuError("eglCreateContext failed (" + EglErrorString(err) + "): OpenGL ES 3.2 context");
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        const EGLint err = eglGetError();
        eglDestroyContext(display, context);
        eglTerminate(display);
        throw GpuError("eglMakeCurrent failed (" + EglErrorString(err) + "): surfaceless ES 3.2 context");
    }
    // The members are set only after every EGL step has succeeded, so a throw above leaves the
    // device uninitialised and Initialize can be called again.
    display_ = display;
    context_ = context;
    initialized_ = true;
    // Objects made in an earlier context now fail IsAlive, even though the device is initialised
    // again and their GL names may be reused.
    ++generation_;
    state_.Invalidate();
    QueryCapabilities();
    // Dithering is on by default in GL and could alter the colour values that are written.
    glDisable(GL_DITHER);
    // GL's default row alignment is 4, which would pad a 5-pixel R8 row to 8 bytes. With 1, rows
    // in pixel transfers are tightly packed.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    ClearGlErrors();
    // The hook ids are kept so that Shutdown can remove exactly these registrations; without that,
    // a second Initialize would register the hooks twice.
    frameHook_ = FrameLoop::AddFrameStartHook([] { AsyncGPUReadback::PollAll(); });
    unloadHook_ = Runtime::AddUnloadUnusedAssetsHook([] {
        if (GpuDevice::Instance().IsInitialized()) GpuDevice::Instance().CollectUnreferenced();
    });
}

void GpuDevice::Shutdown() {
    if (!initialized_) return;
    // The hooks go first, so that neither can call into caches that are being emptied below.
    FrameLoop::RemoveFrameStartHook(frameHook_);
    Runtime::RemoveUnloadUnusedAssetsHook(unloadHook_);
    frameHook_ = unloadHook_ = 0;
    // The caches are cleared while the context is current and initialized_ is still true. Once the
    // flag drops, IsAlive is false and their objects would no longer release their GL names.
    detail::ClearReadbacks();
    detail::ClearGraphicsCaches();
    detail::ClearTemporaryPool(false);
    detail::ClearShaderCaches();
    detail::ClearComputeShaderCaches();
    detail::ClearMeshCaches();
    detail::ClearBuiltinTextures();
    // Waits until the GPU has completed all submitted work, including the deletions above, before
    // the context goes away.
    glFinish();
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    // The display stays initialised: terminating it unloads the driver, and a later
    // Initialize() gets the same display back from eglGetPlatformDisplayEXT anyway.
    eglReleaseThread();
    context_ = nullptr;
    initialized_ = false;
    state_.Invalidate();
}

void GpuDevice::RequireInitialized(const char* what) const {
    if (!initialized_) throw GpuError(std::string(what) + ": the GPU device is not initialised");
}

void GpuDevice::QueryCapabilities() {
    auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        // glGetString returns null on an error, and building a std::string from null is undefined
        // behaviour, so null becomes an empty string.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    renderer_ = str(GL_RENDERER);
    version_ = str(GL_VERSION);
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // A second Initialize runs this again; without clearing, the extensions of the new context
    // would be appended to those of the old one.
    extensionList_.clear();
    extensions_.clear();
    for (GLint i = 0; i < count; ++i) {
        const GLubyte* e = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (!e) continue;
        extensionList_.emplace_back(reinterpret_cast<const char*>(e));
        if (!extensions_.empty()) extensions_ += ' ';
        extensions_ += extensionList_.back();
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    {
        GLint vv = 0, fv = 0, bytes = 0, vb = 0, fb = 0;
        glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vv);
        glGetIntegerv(GL_MAX_FRAGMENT_UNIFORM_VECTORS, &fv);
        glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &bytes);
        glGetIntegerv(GL_MAX_VERTEX_UNIFORM_BLOCKS, &vb);
        glGetIntegerv(GL_MAX_FRAGMENT_UNIFORM_BLOCKS, &fb);
        // Vertex and fragment limits are reduced to the smaller one, so a layout that fits works
        // in either stage: 1024 and 256 vectors give 256.
        uniformLimits_ = {std::min(vv, fv), bytes, std::min(vb, fb)};
    }
    // Asks for the number of counts first, then for the counts themselves. If the query fails, n
    // stays 0 and the list is empty, which AntiAliasingSamplesFor treats as no multisampling.
    GLint n = 0;
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &n);
    sampleCounts_.assign(static_cast<size_t>(std::max(n, 0)), 0);
    if (n > 0) glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, n, sampleCounts_.data());
    // Descending order is required by AntiAliasingSamplesFor, which takes the first entry as the
    // maximum and the last match as the best.
    std::sort(sampleCounts_.begin(), sampleCounts_.end(), std::greater<int>());
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    computeShaders_ = major > 3 || (major == 3 && minor >= 1);
    colorBufferFloat_ = HasExtension("GL_EXT_color_buffer_float");
    // Full float support is taken to include half float. HasExtension searches extensionList_, so
    // these lines must come after the loop that fills it.
    colorBufferHalfFloat_ = colorBufferFloat_ || HasExtension("GL_EXT_color_buffer_half_float");
    floatLinear_ = HasExtension("GL_OES_texture_float_linear");
    ClearGlErrors();
}

GpuDevice::UniformLimits GpuDevice::GetUniformLimits() const {
    return uniformLimitsOverride_ ? *uniformLimitsOverride_ : uniformLimits_;
}

bool GpuDevice::IsSoftwareRenderer() const {
    // Searches for a substring because renderer strings usually carry more than the bare name,
    // such as version details.
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer_.find(name) != std::string::npos) return true;
    return false;
}

bool GpuDevice::HasExtension(const std::string& name) const {
    // Compares whole names, so a name that is merely a prefix of a listed extension does not count
    // as present.
    return std::find(extensionList_.begin(), extensionList_.end(), name) != extensionList_.end();
}

bool GpuDevice::SupportsFramebufferFetch() const {
    // The override is stored apart from the extension list, so setting it changes this answer but
    // not HasExtension.
    if (framebufferFetchOverride_) return *framebufferFetchOverride_;
    return HasExtension("GL_EXT_shader_framebuffer_fetch");
}

bool GpuDevice::SupportsRenderTextureFormat(RenderTextureFormat fmt) const {
    switch (fmt) {
        case RenderTextureFormat::Default:
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::R8:
        case RenderTextureFormat::RG16: return initialized_;  // GL_RG8 is colour-renderable in core ES 3
        // Float colour targets depend on extensions in ES 3.2, while the formats above need only
        // an initialised device.
        case RenderTextureFormat::ARGBHalf: return initialized_ && colorBufferHalfFloat_;
        case RenderTextureFormat::ARGBFloat: return initialized_ && colorBufferFloat_;
    }
    return false;
}

bool GpuDevice::SupportsAntiAliasing(int samples) const {
    if (samples == 1) return initialized_;
    return std::find(sampleCounts_.begin(), sampleCounts_.end(), samples) != sampleCounts_.end();
}

int GpuDevice::AntiAliasingSamplesFor(int requested) const {
    if (requested <= 1 || sampleCounts_.empty()) return 1;
    int best = 0;
    // With counts 8, 4, 2 and a request of 3, best goes from 8 to 4 and 2 is rejected, giving 4. A
    // request of 16 leaves best at 0 and falls back to the first entry, 8.
    for (int s : sampleCounts_)  // descending
        if (s >= requested) best = s;
    return best ? best : sampleCounts_.front();
}

void GpuDevice::CollectUnreferenced() {
    if (!initialized_) return;
    // Passes true where Shutdown passes false: here targets that are still in use have to survive.
    detail::ClearTemporaryPool(true);
}

void GL::IssuePluginEvent(void (*fn)(int), int eventId) {
    // Both checks come before the flush, so a null callback or a missing device throws without any
    // GL call being made.
    if (!fn) throw GpuError("GL::IssuePluginEvent: the event callback is null");
    GpuDevice::Instance().RequireInitialized("GL::IssuePluginEvent");
    // Submits this layer's queued commands before the callback issues its own. It does not wait
    // for them to finish.
    glFlush();
    fn(eventId);
    // The callback may have changed any GL state.
    GpuDevice::Instance().state().Invalidate();
}

void GL::InvalidateState() { GpuDevice::Instance().state().Invalidate(); }

}  // namespace orvik::gpu
