#pragma once
// What the whole-frame benchmarks share: the booted engine behind a recording host, a task run to
// completion on the frame loop, and the raw-GL pieces their hand-written frames are drawn with
// (the quad's vertex stage, the final pass onto the background colour, program building and
// full-size render targets).
#include <GLES3/gl32.h>

#include <memory>
#include <stdexcept>

#include "host/EngineBoot.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Task.h"

namespace orvik::bench {

// Runs frames until the task completes (at most 1000) and returns its result.
template <class T>
T Await(orvik::Task<T> task) {
    for (int i = 0; i < 1000 && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!task.IsCompleted()) throw std::runtime_error("bench: a task did not complete");
    return task.GetResult();
}

// A recording host that keeps no frame bytes and, as the command-line host does, reports the
// extensions of the engine's context.
inline std::shared_ptr<orvik::host::RecordingHost> MakeBenchHost() {
    auto host = std::make_shared<orvik::host::RecordingHost>();
    host->SetKeepFrameBytes(false);
    host->SetGLExtensionProvider([]() -> orvik::host::HostString {
        return orvik::gpu::GpuDevice::Instance().GetExtensionString();
    });
    return host;
}

// Installs the host, boots the engine and runs its first frame.
inline ZR_OrvikAE_Engine* BootEngine(const std::shared_ptr<orvik::host::RecordingHost>& host) {
    orvik::host::HostEnvironment::InstallAll(host);
    orvik::OrvikEngineBoot({});
    ZR_OrvikAE_Engine* engine = orvik::OrvikEngineFacade();
    if (!engine) throw std::runtime_error("bench: the engine did not boot");
    orvik::FrameLoop::RunOneFrame();
    return engine;
}

// ---- Raw GL ---------------------------------------------------------------------------------------

// The vertex stage of every raw program: the quad's positions as they are, its UVs passed on.
inline const char* const kRawVertex = R"(#version 300 es
layout(location=0) in vec3 a_position;
layout(location=1) in vec2 a_uv;
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = vec4(a_position, 1.0); })";

// Straight-alpha source-over onto the background colour, as the final pass of a frame does.
inline const char* const kRawOutputFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _BackgroundColor;
out vec4 fragColor;
void main() {
    vec4 src = texture(_MainTex, v_uv);
    vec4 bg = _BackgroundColor;
    float a = src.a + bg.a * (1.0 - src.a);
    vec3 rgb = src.rgb * src.a + bg.rgb * bg.a * (1.0 - src.a);
    fragColor = a > 0.0 ? vec4(rgb / a, a) : vec4(0.0);
})";

inline GLuint CompileRawShader(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) throw std::runtime_error("bench: raw shader does not compile");
    return s;
}

// A program of kRawVertex and the fragment stage.
inline GLuint LinkRawProgram(const char* fragment) {
    GLuint p = glCreateProgram();
    glAttachShader(p, CompileRawShader(GL_VERTEX_SHADER, kRawVertex));
    glAttachShader(p, CompileRawShader(GL_FRAGMENT_SHADER, fragment));
    glLinkProgram(p);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("bench: raw program does not link");
    return p;
}

// An RGBA8 texture (linear filtering) with a framebuffer drawing into it.
struct RawTarget {
    GLuint tex = 0, fbo = 0;
    RawTarget(int w, int h) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    }
    ~RawTarget() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &tex);
    }
    RawTarget(const RawTarget&) = delete;
    RawTarget& operator=(const RawTarget&) = delete;
};

}  // namespace orvik::bench
