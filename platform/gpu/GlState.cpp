/*
 * Shadows the GL context's bindings and fixed-function state so that a setter calls GL only when
 * the requested value differs from the remembered one. Each setter follows the same path: compare
 * with the cached value, return early on a match, otherwise issue the GL call and then record what
 * was set. Unknown entries are held either as a sentinel name or as a cleared flag, and both force
 * the next call through. The cache is right only while GL changes pass through it, so foreign GL
 * code has to be followed by Invalidate and object deletion by the matching Forget call.
 */
#include "platform/gpu/GlState.h"

namespace orvik::gpu {

namespace {

GLenum ToGl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return GL_ZERO;
        case BlendFactor::One: return GL_ONE;
        case BlendFactor::SrcColor: return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha: return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

GLenum ToGl(BlendOp op) {
    switch (op) {
        case BlendOp::Add: return GL_FUNC_ADD;
        case BlendOp::Subtract: return GL_FUNC_SUBTRACT;
        case BlendOp::ReverseSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case BlendOp::Min: return GL_MIN;
        case BlendOp::Max: return GL_MAX;
    }
    return GL_FUNC_ADD;
}

GLenum ToGl(CompareFunc f) {
    switch (f) {
        case CompareFunc::Always: return GL_ALWAYS;
        case CompareFunc::Never: return GL_NEVER;
        case CompareFunc::Less: return GL_LESS;
        case CompareFunc::LEqual: return GL_LEQUAL;
        case CompareFunc::Equal: return GL_EQUAL;
        case CompareFunc::GEqual: return GL_GEQUAL;
        case CompareFunc::Greater: return GL_GREATER;
        case CompareFunc::NotEqual: return GL_NOTEQUAL;
    }
    return GL_ALWAYS;
}

// Two disabled states count as equal whatever their factors and ops say, because GL ignores those
// while blending is off.
bool SameBlend(const BlendState& a, const BlendState& b) {
    if (a.enabled != b.enabled) return false;
    if (!a.enabled) return true;
    return a.srcColor == b.srcColor && a.dstColor == b.dstColor && a.srcAlpha == b.srcAlpha &&
           a.dstAlpha == b.dstAlpha && a.colorOp == b.colorOp && a.alphaOp == b.alphaOp;
}

}  // namespace

// Puts every entry into a state that no ordinary request matches, so the next call of each setter
// reaches GL. The sentinel cannot be 0, since 0 is a real request (unbind, or the default
// framebuffer). The counters are left running.
void GlState::Invalidate() {
    program_ = drawFbo_ = readFbo_ = vao_ = kUnknown;
    // A width or height of -1 is not valid in GL, so a valid viewport request cannot match this
    // entry by accident.
    for (int& v : viewport_) v = -1;
    buffers_.fill(kUnknown);
    ssbo_.fill(kUnknown);
    textures_.fill(kUnknown);
    textureTargets_.fill(0);
    activeUnit_ = -1;
    blendKnown_ = colorMaskKnown_ = depthKnown_ = depthMaskKnown_ = cullKnown_ = scissorKnown_ = false;
}

void GlState::UseProgram(GLuint program) {
    if (program_ == program) { ++counters_.programBindsSkipped; return; }
    glUseProgram(program);
    program_ = program;
    ++counters_.programBinds;
}

void GlState::BindFramebuffer(GLuint fbo) {
    // Both targets must already match. With draw at 5 and read at 0, a request for 5 still goes to
    // GL, because the read side would otherwise stay at 0.
    if (drawFbo_ == fbo && readFbo_ == fbo) { ++counters_.framebufferBindsSkipped; return; }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    drawFbo_ = readFbo_ = fbo;
    ++counters_.framebufferBinds;
}

void GlState::BindDrawFramebuffer(GLuint fbo) {
    if (drawFbo_ == fbo) { ++counters_.framebufferBindsSkipped; return; }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    drawFbo_ = fbo;
    ++counters_.framebufferBinds;
}

void GlState::BindReadFramebuffer(GLuint fbo) {
    if (readFbo_ == fbo) { ++counters_.framebufferBindsSkipped; return; }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    readFbo_ = fbo;
    ++counters_.framebufferBinds;
}

void GlState::Viewport(int x, int y, int w, int h) {
    if (viewport_[0] == x && viewport_[1] == y && viewport_[2] == w && viewport_[3] == h) {
        ++counters_.stateChangesSkipped;
        return;
    }
    glViewport(x, y, w, h);
    viewport_[0] = x; viewport_[1] = y; viewport_[2] = w; viewport_[3] = h;
    ++counters_.stateChanges;
}

void GlState::BindVertexArray(GLuint vao) {
    if (vao_ == vao) { ++counters_.stateChangesSkipped; return; }
    glBindVertexArray(vao);
    vao_ = vao;
    ++counters_.stateChanges;
}

// Maps a target to its index in buffers_, or -1 for targets that are not cached. The results must
// stay below the array's size of 6. The element array binding belongs to the bound vertex array,
// so one slot for it here would go stale on each VAO switch.
int GlState::BufferSlot(GLenum target) const {
    switch (target) {
        case GL_ARRAY_BUFFER: return 0;
        case GL_PIXEL_PACK_BUFFER: return 1;
        case GL_PIXEL_UNPACK_BUFFER: return 2;
        case GL_DRAW_INDIRECT_BUFFER: return 3;
        case GL_SHADER_STORAGE_BUFFER: return 4;
        case GL_COPY_READ_BUFFER: return 5;
        default: return -1;
    }
}

void GlState::BindBuffer(GLenum target, GLuint buffer) {
    const int slot = BufferSlot(target);
    // An uncached target has slot -1 and is bound every time; the slot test must come first so
    // that -1 does not index the array.
    if (slot >= 0 && buffers_[slot] == buffer) { ++counters_.stateChangesSkipped; return; }
    glBindBuffer(target, buffer);
    if (slot >= 0) buffers_[slot] = buffer;
    ++counters_.stateChanges;
}

void GlState::BindBufferBase(GLenum target, GLuint index, GLuint buffer) {
    // Only storage buffer indices 0 to 15 are remembered. Other targets and higher indices go to
    // GL on every call.
    const bool cached = target == GL_SHADER_STORAGE_BUFFER && index < ssbo_.size();
    if (cached && ssbo_[index] == buffer) { ++counters_.stateChangesSkipped; return; }
    glBindBufferBase(target, index, buffer);
    if (cached) ssbo_[index] = buffer;
    // glBindBufferBase also binds the generic target.
    const int slot = BufferSlot(target);
    if (slot >= 0) buffers_[slot] = buffer;
    ++counters_.stateChanges;
}

void GlState::ActiveTexture(int unit) {
    if (activeUnit_ == unit) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    activeUnit_ = unit;
}

// Leaves the texture bound on the given unit. When the bind is skipped on a unit other than the
// scratch unit, the active unit may still be a different one, so callers cannot rely on it
// afterwards.
void GlState::BindTexture(int unit, GLenum target, GLuint texture) {
    // Units outside 0 to 31 have no cache entry, so they are bound unconditionally and nothing is
    // recorded for them.
    if (unit < 0 || unit >= kMaxTextureUnits) {
        ActiveTexture(unit);
        glBindTexture(target, texture);
        ++counters_.textureBinds;
        return;
    }
    if (textures_[unit] == texture && textureTargets_[unit] == target) {
        ++counters_.textureBindsSkipped;
        // The scratch unit is bound to edit the texture (uploads, parameters, mipmaps), which act
        // on the active unit: it must be active even when the binding itself is already there.
        if (unit == kScratchUnit) ActiveTexture(unit);
        return;
    }
    ActiveTexture(unit);
    // A unit holds one binding per target; unbind what another target left there so a stale
    // texture cannot be sampled through it.
    if (textureTargets_[unit] != 0 && textureTargets_[unit] != target && textures_[unit] != 0 &&
        textures_[unit] != kUnknown) {
        // Example: if unit 3 holds texture 7 as GL_TEXTURE_2D and a cube map is requested, the 2D
        // target is set to 0 first. A forgotten texture is skipped here, because GL already resets
        // the current context's bindings of a texture when it is deleted.
        glBindTexture(textureTargets_[unit], 0);
    }
    glBindTexture(target, texture);
    textures_[unit] = texture;
    textureTargets_[unit] = target;
    ++counters_.textureBinds;
}

void GlState::SetBlend(const BlendState& blend) {
    if (blendKnown_ && SameBlend(blend_, blend)) { ++counters_.stateChangesSkipped; return; }
    if (!blendKnown_ || blend_.enabled != blend.enabled) {
        if (blend.enabled) glEnable(GL_BLEND); else glDisable(GL_BLEND);
    }
    // Factors and equations are sent whenever blending is on, even if only the enable flag
    // changed, because a request to disable stores its factors in blend_ without sending them to
    // GL.
    if (blend.enabled) {
        glBlendFuncSeparate(ToGl(blend.srcColor), ToGl(blend.dstColor), ToGl(blend.srcAlpha), ToGl(blend.dstAlpha));
        glBlendEquationSeparate(ToGl(blend.colorOp), ToGl(blend.alphaOp));
    }
    blend_ = blend;
    blendKnown_ = true;
    ++counters_.stateChanges;
}

void GlState::SetColorMask(uint8_t mask) {
    if (colorMaskKnown_ && colorMask_ == mask) { ++counters_.stateChangesSkipped; return; }
    // Bits 0 to 3 stand for red, green, blue and alpha, so a mask of 7 writes colour and leaves
    // alpha untouched.
    glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    colorMask_ = mask;
    colorMaskKnown_ = true;
    ++counters_.stateChanges;
}

void GlState::SetDepthMask(bool write) {
    if (depthMaskKnown_ && depthWrite_ == write) return;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    depthWrite_ = write;
    depthMaskKnown_ = true;
}

void GlState::SetDepth(CompareFunc func, bool write) {
    // Always with writing on keeps the test enabled, because GL does not write depth while the
    // depth test is disabled.
    const bool test = !(func == CompareFunc::Always && !write);
    // While the test is off the function is irrelevant and is not compared. The write flag is
    // checked against its own known flag, so a SetDepthMask call made in between is noticed.
    if (depthKnown_ && depthTest_ == test && (!test || depthFunc_ == func) && depthMaskKnown_ &&
        depthWrite_ == write) {
        ++counters_.stateChangesSkipped;
        return;
    }
    if (!depthKnown_ || depthTest_ != test) {
        if (test) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
    }
    // depthTest_ still holds the previous value here. Turning the test back on resends the
    // function, since depthFunc_ may have been stored during a disabled request that never reached
    // GL.
    if (test && (!depthKnown_ || depthFunc_ != func || !depthTest_)) glDepthFunc(ToGl(func));
    depthTest_ = test;
    depthFunc_ = func;
    depthKnown_ = true;
    SetDepthMask(write);
    ++counters_.stateChanges;
}

void GlState::SetCull(CullMode cull) {
    if (cullKnown_ && cull_ == cull) { ++counters_.stateChangesSkipped; return; }
    if (cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    cull_ = cull;
    cullKnown_ = true;
    ++counters_.stateChanges;
}

void GlState::SetScissorTest(bool enabled) {
    if (scissorKnown_ && scissor_ == enabled) return;
    if (enabled) glEnable(GL_SCISSOR_TEST); else glDisable(GL_SCISSOR_TEST);
    scissor_ = enabled;
    scissorKnown_ = true;
}

void GlState::ForgetProgram(GLuint program) {
    if (program_ == program) program_ = kUnknown;
}

void GlState::ForgetFramebuffer(GLuint fbo) {
    // Draw and read are tested separately, as the deleted framebuffer may be bound to just one of
    // them.
    if (drawFbo_ == fbo) drawFbo_ = kUnknown;
    if (readFbo_ == fbo) readFbo_ = kUnknown;
}

void GlState::ForgetTexture(GLuint texture) {
    for (int i = 0; i < kMaxTextureUnits; ++i)
        if (textures_[i] == texture) textures_[i] = kUnknown;
}

void GlState::ForgetBuffer(GLuint buffer) {
    // One buffer can sit in several generic slots and indexed bindings at once, so both arrays are
    // searched to the end.
    for (auto& b : buffers_)
        if (b == buffer) b = kUnknown;
    for (auto& b : ssbo_)
        if (b == buffer) b = kUnknown;
}

void GlState::ForgetVertexArray(GLuint vao) {
    // Marking the entry unknown instead of 0 costs at most one extra bind and makes the next
    // request, even one for VAO 0, reach GL.
    if (vao_ == vao) vao_ = kUnknown;
    // Deleting the bound VAO reverts to VAO 0, and the element binding was VAO state.
}

}  // namespace orvik::gpu
