#pragma once
// The GPU device: one OpenGL ES 3.2 context on a surfaceless EGL display, the GL state cache,
// capability queries and the hooks the runtime calls (asset unloading, state invalidation).
//
// Threading: the context is current on the thread that called Initialize() (the main thread,
// which is also the engine's render thread); every GPU object must be used on that thread.
//
// Lifetime: GPU objects hold shared_ptr handles and release their GL names in their
// destructors. Objects that outlive Shutdown() (or a re-Initialize) do not touch GL any more.
#include <GLES3/gl32.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/GlState.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/GpuTypes.h"

namespace orvik::gpu {

class GpuDevice {
public:
    static GpuDevice& Instance();

    // Creates the EGL display and an ES 3.2 context and makes it current. Throws GpuError
    // naming the failing EGL call and its error code. Calling it again while initialised
    // does nothing.
    void Initialize();
    // Frees every cached GPU object (built-in textures, shader programs, temporary targets,
    // pending readbacks) and destroys the context. Safe to call when not initialised.
    void Shutdown();
    bool IsInitialized() const { return initialized_; }

    // Throws GpuError naming `what` when the device is not initialised.
    void RequireInitialized(const char* what) const;

    GlState& state() { return state_; }

    // Incremented by every Initialize(); objects remember the generation they were made in.
    uint64_t generation() const { return generation_; }
    bool IsAlive(uint64_t generation) const { return initialized_ && generation == generation_; }

    // Capabilities.
    bool SupportsRenderTextureFormat(RenderTextureFormat fmt) const;
    // Whether exactly `samples` (1, 2, 4, ...) is a supported multisample count.
    bool SupportsAntiAliasing(int samples) const;
    // The sample count used for a requested anti-aliasing level: 1 for 1 or less, otherwise
    // the smallest supported count at least as large as requested, else the largest supported.
    int AntiAliasingSamplesFor(int requested) const;
    int MaxTextureSize() const { return maxTextureSize_; }
    // What a program's uniforms may take: `vectors`, the vec4 slots of the default uniform block
    // of one stage (the smaller of the vertex and fragment stages' limits); `blockBytes`, the size
    // of one uniform block; `blocks`, the uniform blocks of one stage (the smaller of the two).
    struct UniformLimits {
        int vectors = 0;
        int blockBytes = 0;
        int blocks = 0;
    };
    // The device's limits, or the override while one is set.
    UniformLimits GetUniformLimits() const;
    // Replaces the device's limits (tests of devices with small ones); nullopt restores them.
    void SetUniformLimitsOverride(std::optional<UniformLimits> limits) { uniformLimitsOverride_ = limits; }
    int MaxSamples() const { return maxSamples_; }
    bool SupportsComputeShaders() const { return computeShaders_; }
    bool SupportsInstancing() const { return true; }  // core in GLES 3.0
    bool SupportsFloatLinearFiltering() const { return floatLinear_; }
    bool HasExtension(const std::string& name) const;
    // Whether fragment shaders may read the target's current colour (GL_EXT_shader_framebuffer_fetch),
    // or the forced answer while an override is set (tests of devices with and without it).
    bool SupportsFramebufferFetch() const;
    // nullopt goes back to asking the context.
    void SetFramebufferFetchOverride(std::optional<bool> supported) { framebufferFetchOverride_ = supported; }
    // Space-separated names of the GL extensions of the context.
    const std::string& GetExtensionString() const { return extensions_; }
    const std::string& RendererName() const { return renderer_; }
    // Whether the context rasterises on the CPU (Mesa's llvmpipe or softpipe, SwiftShader): there
    // every draw is CPU work that the caller waits for when the pass is flushed, so moving work
    // from the CPU into a pass does not pay off.
    bool IsSoftwareRenderer() const;
    const std::string& VersionString() const { return version_; }

    // The "unload unused assets" hook: frees temporary render targets that are not in use.
    // Compiled shader programs are kept.
    void CollectUnreferenced();

private:
    GpuDevice() = default;
    ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    void QueryCapabilities();

    bool initialized_ = false;
    uint64_t generation_ = 0;
    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    GlState state_;
    // The runtime's hooks this device registers while initialised: readback completion at the start
    // of every frame, and freeing unreferenced GPU objects when the runtime unloads unused assets.
    uint64_t frameHook_ = 0;
    uint64_t unloadHook_ = 0;

    int maxTextureSize_ = 0, maxSamples_ = 1;
    UniformLimits uniformLimits_;
    std::optional<UniformLimits> uniformLimitsOverride_;
    std::optional<bool> framebufferFetchOverride_;
    std::vector<int> sampleCounts_;  // supported multisample counts of RGBA8, descending
    bool computeShaders_ = false, floatLinear_ = false;
    bool colorBufferFloat_ = false, colorBufferHalfFloat_ = false;
    std::string extensions_, renderer_, version_;
    std::vector<std::string> extensionList_;
};

// Render events and state control for code that talks to GL outside this layer.
class GL {
public:
    // Flushes queued GL work, then runs fn(eventId) on this (the render) thread.
    static void IssuePluginEvent(void (*fn)(int), int eventId);
    // Drops the state cache: call after foreign code changed GL state.
    static void InvalidateState();
};

// Name of a GL error code ("GL_INVALID_VALUE", ...).
const char* GlErrorName(GLenum error);

// Throws GpuError "<call> failed (<GL error>) for <describe()>" when GL reports an error.
// Any further queued errors are drained so they are not blamed on a later call.
template <class Describe>
inline void CheckGl(const char* call, Describe&& describe) {
    const GLenum err = glGetError();
    if (err == GL_NO_ERROR) return;
    while (glGetError() != GL_NO_ERROR) {
    }
    throw GpuError(std::string(call) + " failed (" + GlErrorName(err) + ") for " + describe());
}

// Clears pending GL errors (left by foreign code) before a checked sequence.
inline void ClearGlErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace orvik::gpu
