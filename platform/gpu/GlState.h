#pragma once
// Cache of the GL state this layer sets, so redundant binds and state changes cost nothing.
// Every change of bound objects and fixed-function state made by the layer goes through here.
// `Invalidate()` forgets everything (after foreign GL code ran); `Forget*()` must be called
// when an object is deleted, because GL may hand the same name to the next object.
#include <GLES3/gl32.h>

#include <array>
#include <cstdint>

#include "platform/gpu/ShaderSource.h"

namespace orvik::gpu {

class GlState {
public:
    static constexpr int kMaxTextureUnits = 32;
    static constexpr int kMaxBufferBindings = 16;
    // Unit used to bind textures for creation and upload, never used by draws.
    static constexpr int kScratchUnit = kMaxTextureUnits - 1;

    struct Counters {
        uint64_t programBinds = 0, programBindsSkipped = 0;
        uint64_t framebufferBinds = 0, framebufferBindsSkipped = 0;
        uint64_t textureBinds = 0, textureBindsSkipped = 0;
        uint64_t stateChanges = 0, stateChangesSkipped = 0;
    };

    GlState() { Invalidate(); }

    void Invalidate();

    void UseProgram(GLuint program);
    void BindFramebuffer(GLuint fbo);         // draw and read
    void BindDrawFramebuffer(GLuint fbo);
    void BindReadFramebuffer(GLuint fbo);
    void Viewport(int x, int y, int w, int h);
    void BindVertexArray(GLuint vao);
    void BindBuffer(GLenum target, GLuint buffer);  // GL_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER, ...
    void BindBufferBase(GLenum target, GLuint index, GLuint buffer);  // SSBO bindings
    void BindTexture(int unit, GLenum target, GLuint texture);
    void ActiveTexture(int unit);

    void SetBlend(const BlendState& blend);
    void SetColorMask(uint8_t mask);
    void SetDepth(CompareFunc func, bool write);  // Always + no write disables the depth test
    void SetDepthMask(bool write);
    void SetCull(CullMode cull);
    void SetScissorTest(bool enabled);

    void ForgetProgram(GLuint program);
    void ForgetFramebuffer(GLuint fbo);
    void ForgetTexture(GLuint texture);
    void ForgetBuffer(GLuint buffer);
    void ForgetVertexArray(GLuint vao);

    const Counters& counters() const { return counters_; }
    GLuint drawFramebuffer() const { return drawFbo_; }

private:
    static constexpr GLuint kUnknown = 0xFFFFFFFFu;
    int BufferSlot(GLenum target) const;

    Counters counters_;
    GLuint program_ = kUnknown, drawFbo_ = kUnknown, readFbo_ = kUnknown, vao_ = kUnknown;
    int viewport_[4] = {-1, -1, -1, -1};
    std::array<GLuint, 6> buffers_{};
    std::array<GLuint, kMaxBufferBindings> ssbo_{};
    std::array<GLuint, kMaxTextureUnits> textures_{};
    std::array<GLenum, kMaxTextureUnits> textureTargets_{};
    int activeUnit_ = -1;
    bool blendKnown_ = false, colorMaskKnown_ = false, depthKnown_ = false, depthMaskKnown_ = false;
    bool cullKnown_ = false, scissorKnown_ = false;
    BlendState blend_;
    uint8_t colorMask_ = 0;
    CompareFunc depthFunc_ = CompareFunc::Always;
    bool depthTest_ = false, depthWrite_ = false;
    CullMode cull_ = CullMode::Off;
    bool scissor_ = false;
};

}  // namespace orvik::gpu
