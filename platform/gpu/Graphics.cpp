/*
 * Turns render state, materials and property sheets into GL draw calls, both for meshes and for
 * full-screen blits. A RenderState holds the target, viewport and camera matrices. DrawMesh picks
 * the shader program, lets ApplyProperties fill its uniforms, textures and buffers, and only then
 * binds the target and issues the draw. Blit is built on DrawMesh: it swaps in identity matrices
 * and a full viewport, draws a quad per pass and puts the state back. A process-wide cache holds
 * the copy material, the instance matrix buffer and the blit override sheet. It is used without
 * locking, so all of this belongs on the thread that owns the GL context.
 */
#include "platform/gpu/Graphics.h"

#include <algorithm>
#include <cstring>

#include "platform/gpu/Compute.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/detail/Caches.h"
#include "platform/gpu/detail/Draw.h"

namespace orvik::gpu {

namespace {

// Blending, depth test, depth writes and culling are all off, so the quad replaces whatever the
// viewport held, whatever its winding or depth. An unset _MainTex reads as black.
constexpr const char* kBlitCopySource = R"(#property _MainTex texture black
#pass 0 name=Copy blend=off ztest=always zwrite=off cull=off
void main() { fragColor = texture(_MainTex, v_uv); }
)";

// The generation belongs to instanceVbo alone: it records which life of the GPU device created
// that buffer name. The override sheet is kept between blits and holds a source texture only while
// a blit runs.
struct GraphicsCaches {
    std::shared_ptr<Material> copyMaterial;
    GLuint instanceVbo = 0;
    size_t instanceVboBytes = 0;
    uint64_t generation = 0;
    PropertySheet blitOverrides;
};

// The function-local static is built on first use, so it does not depend on the initialisation
// order of other source files.
GraphicsCaches& Caches() {
    static GraphicsCaches c;
    return c;
}

// Compiled on the first blit without a material, and again on the next such blit after
// ClearGraphicsCaches has dropped it.
Material& CopyMaterial() {
    GraphicsCaches& c = Caches();
    if (!c.copyMaterial) c.copyMaterial = std::make_shared<Material>(Shader::FromSource(kBlitCopySource, "Hidden/BlitCopy", "<built-in Hidden/BlitCopy>"));
    return *c.copyMaterial;
}

// Resolved once during static initialisation, so a blit sets its source by id without looking up
// the name.
const int kMainTexId = Shader::PropertyToID("_MainTex");

// Maps a sampler's uniform type to the texture target it reads from. Types not listed, plain 2D
// samplers among them, count as GL_TEXTURE_2D, the only target for which ApplyProperties has a
// fallback texture.
GLenum SamplerTarget(GLenum type) {
    switch (type) {
        case GL_SAMPLER_2D_ARRAY: case GL_SAMPLER_2D_ARRAY_SHADOW: case GL_INT_SAMPLER_2D_ARRAY:
        case GL_UNSIGNED_INT_SAMPLER_2D_ARRAY: return GL_TEXTURE_2D_ARRAY;
        case GL_SAMPLER_3D: case GL_INT_SAMPLER_3D: case GL_UNSIGNED_INT_SAMPLER_3D: return GL_TEXTURE_3D;
        case GL_SAMPLER_CUBE: case GL_SAMPLER_CUBE_SHADOW: case GL_INT_SAMPLER_CUBE: case GL_UNSIGNED_INT_SAMPLER_CUBE:
            return GL_TEXTURE_CUBE_MAP;
        case GL_SAMPLER_2D_MULTISAMPLE: return GL_TEXTURE_2D_MULTISAMPLE;
        default: return GL_TEXTURE_2D;
    }
}

// Number of floats one array element takes in the scratch data. 0 marks a type this layer does not
// upload, and ApplyProperties then leaves that uniform alone.
int Components(GLenum type) {
    switch (type) {
        case GL_FLOAT: case GL_INT: case GL_UNSIGNED_INT: case GL_BOOL: return 1;
        case GL_FLOAT_VEC2: case GL_INT_VEC2: case GL_UNSIGNED_INT_VEC2: case GL_BOOL_VEC2: return 2;
        case GL_FLOAT_VEC3: case GL_INT_VEC3: case GL_UNSIGNED_INT_VEC3: case GL_BOOL_VEC3: return 3;
        case GL_FLOAT_VEC4: case GL_INT_VEC4: case GL_UNSIGNED_INT_VEC4: case GL_BOOL_VEC4: return 4;
        case GL_FLOAT_MAT2: return 4;
        case GL_FLOAT_MAT3: return 9;
        case GL_FLOAT_MAT4: return 16;
        default: return 0;
    }
}

// Fills `out` (count * comps floats) from a property value; missing data stays zero.
void Gather(const PropertyValue* v, int comps, int count, float* out) {
    // Zeroing comes first because the caller's scratch memory still holds values from earlier
    // uniforms, and the cases below may write only part of the range.
    const size_t n = static_cast<size_t>(comps) * static_cast<size_t>(count);
    std::memset(out, 0, n * sizeof(float));
    if (!v) return;
    // A single value fills only the first array element, and a scalar only its first component: a
    // Float of 2 read by a vec3 arrives as (2, 0, 0).
    switch (v->kind) {
        case PropertyKind::Float: out[0] = v->v[0]; break;
        case PropertyKind::Int: out[0] = static_cast<float>(v->i); break;
        case PropertyKind::Vector:
            for (int i = 0; i < comps && i < 4; ++i) out[i] = v->v[i];
            break;
        case PropertyKind::Matrix:
            // A mat3 takes the upper-left 3x3 of the stored 4x4 by skipping the fourth float of
            // each column: out[3..5] comes from v[4..6] and out[6..8] from v[8..10].
            if (comps == 16) std::memcpy(out, v->v, sizeof(float) * 16);
            else if (comps == 9)
                for (int c = 0; c < 3; ++c)
                    for (int r = 0; r < 3; ++r) out[c * 3 + r] = v->v[c * 4 + r];
            else
                for (int i = 0; i < comps && i < 16; ++i) out[i] = v->v[i];
            break;
        case PropertyKind::FloatArray:
        case PropertyKind::VectorArray:
        case PropertyKind::MatrixArray: {
            // Floats per stored element, which may differ from what the uniform takes. A vector
            // array of 10 floats has 10 / 4 = 2 whole elements, and the last two floats are
            // ignored. Read by a vec3 array, element 1 is copied from array[4..6] to out[3..5].
            const int stride = v->kind == PropertyKind::FloatArray ? 1 : v->kind == PropertyKind::VectorArray ? 4 : 16;
            const size_t elements = v->array.size() / static_cast<size_t>(stride);
            for (size_t e = 0; e < elements && e < static_cast<size_t>(count); ++e)
                for (int c = 0; c < comps && c < stride; ++c)
                    out[e * static_cast<size_t>(comps) + static_cast<size_t>(c)] = v->array[e * static_cast<size_t>(stride) + static_cast<size_t>(c)];
            break;
        }
        default: break;
    }
}

// Writes to the program currently in use, as glUniform calls do, so UseProgram has to come first.
// n is the total number of floats, while u.count is the number of array elements GL expects. Float
// types go straight through; the others need a converted copy.
void Upload(const ShaderProgram::Uniform& u, const float* f, int n) {
    const GLint loc = u.location;
    const GLsizei count = u.count;
    switch (u.type) {
        case GL_FLOAT: glUniform1fv(loc, count, f); return;
        case GL_FLOAT_VEC2: glUniform2fv(loc, count, f); return;
        case GL_FLOAT_VEC3: glUniform3fv(loc, count, f); return;
        case GL_FLOAT_VEC4: glUniform4fv(loc, count, f); return;
        case GL_FLOAT_MAT2: glUniformMatrix2fv(loc, count, GL_FALSE, f); return;
        case GL_FLOAT_MAT3: glUniformMatrix3fv(loc, count, GL_FALSE, f); return;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(loc, count, GL_FALSE, f); return;
        default: break;
    }
    // Conversion cuts toward zero, so 2.9 becomes 2. A bool uniform given 0.5 therefore becomes 0,
    // which is false.
    std::vector<GLint> ints(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ints[static_cast<size_t>(i)] = static_cast<GLint>(f[i]);
    switch (u.type) {
        case GL_INT: case GL_BOOL: glUniform1iv(loc, count, ints.data()); return;
        case GL_INT_VEC2: case GL_BOOL_VEC2: glUniform2iv(loc, count, ints.data()); return;
        case GL_INT_VEC3: case GL_BOOL_VEC3: glUniform3iv(loc, count, ints.data()); return;
        case GL_INT_VEC4: case GL_BOOL_VEC4: glUniform4iv(loc, count, ints.data()); return;
        default: break;
    }
    std::vector<GLuint> uints(static_cast<size_t>(n));
    // Negative values are raised to 0 first, because converting a negative float to an unsigned
    // integer is undefined in C++ once it reaches -1 or below.
    for (int i = 0; i < n; ++i) uints[static_cast<size_t>(i)] = static_cast<GLuint>(f[i] < 0 ? 0 : f[i]);
    switch (u.type) {
        case GL_UNSIGNED_INT: glUniform1uiv(loc, count, uints.data()); return;
        case GL_UNSIGNED_INT_VEC2: glUniform2uiv(loc, count, uints.data()); return;
        case GL_UNSIGNED_INT_VEC3: glUniform3uiv(loc, count, uints.data()); return;
        case GL_UNSIGNED_INT_VEC4: glUniform4uiv(loc, count, uints.data()); return;
        default: break;
    }
}

void SetIfChanged(ShaderProgram::Uniform& u, const float* f, int n) {
    if (u.valid && u.last.size() == static_cast<size_t>(n) && std::memcmp(u.last.data(), f, sizeof(float) * static_cast<size_t>(n)) == 0)
        return;
    Upload(u, f, n);
    u.last.assign(f, f + n);
    u.valid = true;
}

}  // namespace

// The buffer is deleted only if the device that made it is still alive, since in a new context the
// same number could name another object. The state cache forgets the name before deletion because
// GL may hand it out again. The fields are reset in either case, so the next use starts afresh.
void detail::ClearGraphicsCaches() {
    GraphicsCaches& c = Caches();
    if (c.instanceVbo && GpuDevice::Instance().IsAlive(c.generation)) {
        GpuDevice::Instance().state().ForgetBuffer(c.instanceVbo);
        glDeleteBuffers(1, &c.instanceVbo);
    }
    c.instanceVbo = 0;
    c.instanceVboBytes = 0;
    c.copyMaterial.reset();
    c.blitOverrides.Clear();
}

// ---- render state ------------------------------------------------------------------------

namespace detail {

// Looks at the render texture first, then the array, then the external framebuffer, in the same
// order as BindTarget. With an array and a second texture the array sets the size. Without a
// target it is 0.
int RenderState::targetWidth() const { return rt ? rt->width() : array ? array->width() : externalFbo ? externalWidth : 0; }
int RenderState::targetHeight() const {
    return rt ? rt->height() : array ? array->height() : externalFbo ? externalHeight : 0;
}

std::string RenderState::DescribeTarget() const {
    if (rt) return rt->Describe();
    if (array && second) return array->Describe() + " slice " + std::to_string(slice) + " and " + second->Describe();
    if (array) return array->Describe() + " slice " + std::to_string(slice);
    if (externalFbo) return externalDescription;
    return "no render target";
}

// Frees the framebuffer that joins an array slice with a second texture. Every change of target
// calls it first, because that framebuffer is tied to the old pair. The name is zeroed even when
// its device is gone, so BindTarget builds a new one.
void RenderState::ReleasePairFramebuffer() noexcept {
    if (pairFbo && GpuDevice::Instance().IsAlive(pairGeneration)) {
        GpuDevice::Instance().state().ForgetFramebuffer(pairFbo);
        glDeleteFramebuffers(1, &pairFbo);
    }
    pairFbo = 0;
}

// All other kinds of target are cleared before the viewport is computed, since targetWidth would
// otherwise fall through to a leftover array or external framebuffer. Passing null thus leaves no
// target and a 0 by 0 viewport.
void RenderState::SetTarget(std::shared_ptr<RenderTexture> t) {
    ReleasePairFramebuffer();
    externalFbo = 0;
    second.reset();
    rt = std::move(t);
    array.reset();
    slice = 0;
    viewport[0] = viewport[1] = 0;
    viewport[2] = targetWidth();
    viewport[3] = targetHeight();
}

// The slice is checked before anything changes, so a throw leaves the previous target in place. An
// array of depth 4 accepts slices 0 to 3; a null array skips the check and clears the target.
void RenderState::SetTarget(std::shared_ptr<Texture2DArray> a, int s) {
    if (a && (s < 0 || s >= a->depth()))
        throw GpuError("SetRenderTarget: slice " + std::to_string(s) + " out of range for " + a->Describe());
    ReleasePairFramebuffer();
    externalFbo = 0;
    second.reset();
    array = std::move(a);
    rt.reset();
    slice = s;
    viewport[0] = viewport[1] = 0;
    viewport[2] = targetWidth();
    viewport[3] = targetHeight();
}

// SetTarget must run first because it resets second. The viewport follows the array's size, and a
// null t leaves a plain slice target.
void RenderState::SetTargets(std::shared_ptr<Texture2DArray> a, int s, std::shared_ptr<RenderTexture> t) {
    SetTarget(std::move(a), s);
    second = std::move(t);
}

// Only the framebuffer's name is stored, so the size and the description must come from the
// caller. A name of 0 counts as no target, and BindTarget then throws.
void RenderState::SetExternalTarget(GLuint fbo, int width, int height, std::string description) {
    ReleasePairFramebuffer();
    second.reset();
    rt.reset();
    array.reset();
    slice = 0;
    externalFbo = fbo;
    externalWidth = width;
    externalHeight = height;
    externalDescription = std::move(description);
    viewport[0] = viewport[1] = 0;
    viewport[2] = width;
    viewport[3] = height;
}

GLuint RenderState::BindTarget() {
    GLuint fbo = 0;
    if (rt) fbo = rt->BindAsTarget();
    else if (array && second) {
        // Built on the first draw to this pair and reused until the target changes. The generation
        // is stored with it so that ReleasePairFramebuffer can tell whether the name is still
        // valid.
        if (!pairFbo) {
            pairFbo = array->CreateSliceFramebufferWith(slice, *second);
            pairGeneration = GpuDevice::Instance().generation();
        }
        fbo = pairFbo;
    }
    else if (array) fbo = array->SliceFramebuffer(slice);
    else if (externalFbo) fbo = externalFbo;
    else throw GpuError("draw without a render target (record SetRenderTarget first)");
    // The viewport is set along with each bind because GL keeps it per context, not per
    // framebuffer, and another target may have left a different one.
    GlState& st = GpuDevice::Instance().state();
    st.BindFramebuffer(fbo);
    st.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return fbo;
}

// Sheets are searched in order and the first match wins, so callers list the strongest sheet
// first; null sheets are skipped. The program must already be in use. Missing plain values become
// zero, whereas a missing image or storage buffer throws.
void ApplyProperties(ShaderProgram& prog, const PropertySheet* const* sheets, int sheetCount, const std::string& what) {
    auto lookup = [&](int id) -> const PropertyValue* {
        for (int i = 0; i < sheetCount; ++i)
            if (sheets[i])
                if (const PropertyValue* v = sheets[i]->Find(id)) return v;
        return nullptr;
    };
    // Unlike lookup, which stops at the first entry with the id, this passes over entries that
    // hold no texture and goes on to the next sheet.
    auto lookupTexture = [&](int id) -> Texture* {
        for (int i = 0; i < sheetCount; ++i)
            if (sheets[i])
                if (const PropertyValue* v = sheets[i]->Find(id); v && v->texture) return v->texture.get();
        return nullptr;
    };
    GlState& st = GpuDevice::Instance().state();
    // Grows to the largest uniform seen and never shrinks, so most draws need no allocation. Its
    // contents past the current n floats are leftovers.
    static std::vector<float> scratch;  // main thread only, like every GL call
    for (ShaderProgram::Uniform& u : prog.uniforms) {
        switch (u.kind) {
            case ShaderProgram::SlotKind::Sampler: {
                const GLenum target = SamplerTarget(u.type);
                Texture* tex = lookupTexture(u.id);
                // Keeps the black texture alive until it has been bound, since tex is only a raw
                // pointer.
                std::shared_ptr<Texture2D> fallback;
                if (!tex && target == GL_TEXTURE_2D) {
                    fallback = Texture2D::blackTexture();
                    tex = fallback.get();
                }
                if (!tex) {
                    // Only 2D samplers have a fallback. For other targets the unit is emptied, so
                    // that the shader does not sample a texture left there by an earlier draw.
                    st.BindTexture(u.unit, target, 0);
                    break;
                }
                if (tex->glTarget() != target)
                    throw GpuError(what + ": texture property '" + Shader::IDToPropertyName(u.id) + "' needs a " +
                                   (target == GL_TEXTURE_2D_ARRAY ? "2D array" : "2D") + " texture, got " + tex->Describe());
                tex->BindForSampling(u.unit);
                break;
            }
            case ShaderProgram::SlotKind::TexelSize: {
                Texture* tex = lookupTexture(u.id);
                float f[4] = {0, 0, 0, 0};
                // Takes the same black fallback as a 2D sampler, so the size matches what is
                // sampled and the divisions have a real width and height. A 256 by 128 texture
                // gives (0.00390625, 0.0078125, 256, 128).
                if (!tex) tex = Texture2D::blackTexture().get();
                const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
                f[0] = 1.0f / w; f[1] = 1.0f / h; f[2] = w; f[3] = h;
                SetIfChanged(u, f, 4);
                break;
            }
            case ShaderProgram::SlotKind::Image: {
                Texture* tex = lookupTexture(u.id);
                if (!tex) throw GpuError(what + ": no texture set for image '" + Shader::IDToPropertyName(u.id) + "'");
                const GlFormat gf = tex->glFormat();
                if (gf.internalFormat == GL_R8)
                    throw GpuError(what + ": " + tex->Describe() + " cannot be bound as image '" +
                                   Shader::IDToPropertyName(u.id) + "' (R8 is no image format in GLSL ES)");
                const GLuint name = tex->PrepareForSampling();
                // Binds mip level 0. For a 2D array the layered flag is on, so the shader can
                // address every slice and not just layer 0.
                glBindImageTexture(static_cast<GLuint>(u.unit), name, 0, tex->glTarget() == GL_TEXTURE_2D_ARRAY ? GL_TRUE : GL_FALSE, 0,
                                   GL_READ_WRITE, gf.internalFormat);
                CheckGl("glBindImageTexture", [&] { return what + " image '" + Shader::IDToPropertyName(u.id) + "' = " + tex->Describe(); });
                break;
            }
            case ShaderProgram::SlotKind::Value: {
                const int comps = Components(u.type);
                if (comps == 0) break;
                const int n = comps * u.count;
                if (scratch.size() < static_cast<size_t>(n)) scratch.resize(static_cast<size_t>(n));
                // Both sizes come from the shader, not from the property: a vec4[8] asks for 32
                // floats, and a shorter array leaves the rest zero.
                Gather(lookup(u.id), comps, u.count, scratch.data());
                SetIfChanged(u, scratch.data(), n);
                break;
            }
        }
    }
    for (ShaderProgram::UniformBuffer& b : prog.uniformBuffers) {
        const size_t n = static_cast<size_t>(b.floats) * static_cast<size_t>(b.count);
        if (scratch.size() < n) scratch.resize(n);
        if (b.components == b.floats) {
            Gather(lookup(b.id), b.components, b.count, scratch.data());
        } else {  // float[N]: one float per 16-byte element
            // Array elements in the block are spaced 4 floats apart even when each holds one. For
            // float[3] with values 1, 2, 3, n is 12 and the values land at indices 0, 4 and 8,
            // with zeros between them.
            std::vector<float> packed(static_cast<size_t>(b.count));
            Gather(lookup(b.id), b.components, b.count, packed.data());
            std::fill(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
            for (size_t e = 0; e < packed.size(); ++e) scratch[e * static_cast<size_t>(b.floats)] = packed[e];
        }
        // Binding comes before the upload because glBufferSubData writes to the buffer bound to
        // GL_UNIFORM_BUFFER. It is also needed when the data is unchanged, as another program may
        // have taken this binding point.
        st.BindBufferBase(GL_UNIFORM_BUFFER, b.binding, b.buffer);
        if (!b.valid || b.last.size() != n || std::memcmp(b.last.data(), scratch.data(), sizeof(float) * n) != 0) {
            glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(sizeof(float) * n), scratch.data());
            b.last.assign(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(n));
            b.valid = true;
        }
    }
    for (const ShaderProgram::StorageBlock& b : prog.blocks) {
        ComputeBuffer* buf = nullptr;
        for (int i = 0; i < sheetCount && !buf; ++i)
            if (sheets[i])
                if (const PropertyValue* v = sheets[i]->Find(b.id); v && v->buffer) buf = v->buffer.get();
        if (!buf) throw GpuError(what + ": no buffer set for storage block '" + Shader::IDToPropertyName(b.id) + "'");
        st.BindBufferBase(GL_SHADER_STORAGE_BUFFER, b.binding, buf->glBuffer());
    }
}

// Draws one submesh with one pass, in one of three ways: plain when instances is null, indirect
// when it has an argument buffer, otherwise instanced from a matrix array. The order matters: the
// program is made current before uniforms are set, and inputs are bound before the target.
void DrawMesh(RenderState& rs, Mesh& mesh, int submesh, Material& material, int pass, const Matrix4x4& model,
              const PropertySheet* block, const PropertySheet* overrides, const InstanceData* instances) {
    GpuDevice& dev = GpuDevice::Instance();
    dev.RequireInitialized("DrawMesh");
    if (!rs.hasTarget()) throw GpuError("DrawMesh of " + mesh.name() + " with " + material.name() + ": no render target set");
    Shader& shader = *material.shader();
    // An argument buffer takes precedence over matrices. Only the matrix path asks for the program
    // variant that reads per-instance matrices from vertex attributes.
    const bool matrixInstancing = instances && instances->matrices && !instances->argsBuffer;
    ShaderProgram& prog = shader.GetProgram(pass, material.ActiveVariant(), matrixInstancing);
    GlState& st = dev.state();
    mesh.BindForDraw();
    GLsizei first = 0, count = 0;
    mesh.SubMeshRange(submesh, first, count);

    st.UseProgram(prog.program);
    // Strongest first: overrides from a blit, then the per-draw block, the material, and last the
    // global properties.
    const PropertySheet* sheets[4] = {overrides, block, &material.sheet(), &Shader::globals()};
    ApplyProperties(prog, sheets, 4, prog.description);

    // A negative location means the program does not use that uniform. These values are sent on
    // every draw, without the comparison in SetIfChanged.
    if (prog.locObjectToWorld >= 0) glUniformMatrix4fv(prog.locObjectToWorld, 1, GL_FALSE, model.data());
    if (prog.locMatrixV >= 0) glUniformMatrix4fv(prog.locMatrixV, 1, GL_FALSE, rs.view.data());
    if (prog.locMatrixP >= 0) glUniformMatrix4fv(prog.locMatrixP, 1, GL_FALSE, rs.proj.data());
    if (prog.locMatrixVP >= 0) {
        const Matrix4x4 vp = rs.proj * rs.view;
        glUniformMatrix4fv(prog.locMatrixVP, 1, GL_FALSE, vp.data());
    }
    if (prog.locScreenParams >= 0) {
        const float w = static_cast<float>(rs.targetWidth()), h = static_cast<float>(rs.targetHeight());
        // The last two components are 1 plus the size of a texel: a 200 by 100 target gives (200,
        // 100, 1.005, 1.01).
        glUniform4f(prog.locScreenParams, w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h);
    }

    // Textures are bound (and multisampled inputs resolved) before the target is bound.
    rs.BindTarget();
    const ShaderPassSource& ps = shader.source().passes[static_cast<size_t>(pass)];
    st.SetBlend(ps.blend);
    // A mask taken from an integer property holds for this draw only: the mask GL had before
    // is put back when the draw returns (or throws).
    struct MaskRestore {
        // Stays null unless the mask comes from a property, so a pass with a fixed mask leaves
        // that mask set after the draw.
        GlState* st = nullptr;
        uint8_t previous = 0xF;
        ~MaskRestore() {
            if (st) st->SetColorMask(previous);
        }
    } maskRestore;
    if (!ps.colorMaskProperty.empty()) {
        const PropertyValue* v = nullptr;
        const int id = Shader::PropertyToID(ps.colorMaskProperty);
        for (const PropertySheet* sh : sheets)
            if (sh && (v = sh->Find(id)) != nullptr) break;
        // A property found in no sheet means 15, all four channels. Any kind other than Int is
        // read as a float and cut to an integer.
        const int value = !v ? 15 : v->kind == PropertyKind::Int ? v->i : static_cast<int>(v->v[0]);
        GLboolean current[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        glGetBooleanv(GL_COLOR_WRITEMASK, current);
        maskRestore.previous = static_cast<uint8_t>((current[0] ? 1 : 0) | (current[1] ? 2 : 0) | (current[2] ? 4 : 0) |
                                                    (current[3] ? 8 : 0));
        maskRestore.st = &st;
        // property bits R 8, G 4, B 2, A 1 -> state bits R 1, G 2, B 4, A 8
        const uint8_t mask = static_cast<uint8_t>(((value & 8) ? 1 : 0) | ((value & 4) ? 2 : 0) | ((value & 2) ? 4 : 0) |
                                                  ((value & 1) ? 8 : 0));
        st.SetColorMask(mask);
    } else {
        st.SetColorMask(ps.colorMask);
    }
    st.SetDepth(ps.zTest, ps.zWrite);
    st.SetCull(ps.cull);
    st.SetScissorTest(false);
    mesh.BindForDraw();  // ApplyProperties may not change the VAO, but keep the binding explicit

    auto describe = [&] { return prog.description + " drawing " + mesh.name() + " into " + rs.DescribeTarget(); };
    // With an index buffer bound, GL takes this pointer as a byte offset. Indices are 4 bytes
    // each, so a submesh starting at index 36 begins at byte 144.
    const void* offset = reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t));
    if (!instances) {
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        CheckGl("glDrawElements", describe);
        return;
    }
    if (instances->argsBuffer) {
        ComputeBuffer& args = *instances->argsBuffer;
        if (args.type() != ComputeBufferType::IndirectArguments)
            throw GpuError("DrawMeshInstancedIndirect: " + args.Describe() + " is not an IndirectArguments buffer");
        // One indirect command is 5 uints, or 20 bytes. In a 40-byte buffer the last valid offset
        // is 20; 24 is aligned but would end at 44. The index range and instance count come from
        // this buffer, so the submesh range is not used here.
        if (instances->argsOffset % 4 != 0 || instances->argsOffset + 20 > args.byteSize())
            throw GpuError("DrawMeshInstancedIndirect: argument offset " + std::to_string(instances->argsOffset) +
                           " does not leave 5 aligned uints in " + args.Describe());
        st.BindBuffer(GL_DRAW_INDIRECT_BUFFER, args.glBuffer());
        glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, reinterpret_cast<const void*>(instances->argsOffset));
        CheckGl("glDrawElementsIndirect", describe);
        return;
    }
    if (instances->count <= 0) return;
    GraphicsCaches& c = Caches();
    // A buffer from an earlier device life is dropped without deletion, since its name means
    // nothing in the new context. Zeroing the size as well forces fresh storage below.
    if (!dev.IsAlive(c.generation)) { c.instanceVbo = 0; c.instanceVboBytes = 0; }
    const size_t bytes = static_cast<size_t>(instances->count) * 16 * sizeof(float);
    if (!c.instanceVbo) {
        glGenBuffers(1, &c.instanceVbo);
        c.generation = dev.generation();
    }
    st.BindBuffer(GL_ARRAY_BUFFER, c.instanceVbo);
    // Storage only grows. 100 matrices allocate 6400 bytes; a later draw of 40 overwrites the
    // first 2560 and leaves the rest unread.
    if (bytes > c.instanceVboBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), instances->matrices, GL_STREAM_DRAW);
        c.instanceVboBytes = bytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances->matrices);
    }
    // A mat4 attribute fills four consecutive slots, here 5 to 8, with one column each at byte
    // offsets 0, 16, 32 and 48. Divisor 1 moves on once per instance instead of once per vertex.
    // The pointers refer to the buffer bound to GL_ARRAY_BUFFER, so it must be bound by now.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(5 + i);
        glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(5 + i, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, instances->count);
    // These settings live in the mesh's vertex array object, so left on they would affect later
    // draws of the same mesh. They are undone before CheckGl, which may throw.
    for (GLuint i = 0; i < 4; ++i) {
        glVertexAttribDivisor(5 + i, 0);
        glDisableVertexAttribArray(5 + i);
    }
    CheckGl("glDrawElementsInstanced", describe);
}

// Runs a full-screen quad through DrawMesh with src as _MainTex, using the copy material if none
// is given. A negative pass runs all of the material's passes in order. The caller's matrices and
// viewport are restored on success and on failure.
void Blit(RenderState& rs, const std::shared_ptr<Texture>& src, Material* material, int pass, const PropertySheet* block) {
    if (!src) throw GpuError("Blit: the source texture is null");
    if (!rs.hasTarget()) throw GpuError("Blit of " + src->Describe() + ": no destination render target");
    // Sampling a texture while rendering into it gives undefined results in GL, so this is refused
    // up front.
    if (rs.rt && rs.rt.get() == src.get())
        throw GpuError("Blit: source and destination are the same texture (" + src->Describe() + ")");
    Material& mat = material ? *material : CopyMaterial();
    if (pass >= mat.passCount())
        throw GpuError("Blit with " + mat.name() + ": pass " + std::to_string(pass) + " out of range (" +
                       std::to_string(mat.passCount()) + " passes)");
    const Matrix4x4 savedView = rs.view, savedProj = rs.proj;
    rs.view = Matrix4x4::identity;
    rs.proj = Matrix4x4::identity;
    int savedViewport[4];
    std::memcpy(savedViewport, rs.viewport, sizeof(savedViewport));
    rs.viewport[0] = rs.viewport[1] = 0;
    rs.viewport[2] = rs.targetWidth();
    rs.viewport[3] = rs.targetHeight();
    // This sheet comes first in DrawMesh's search order, so src wins over any _MainTex set on the
    // material or in the block.
    PropertySheet& overrides = Caches().blitOverrides;
    overrides.SetTexture(kMainTexId, src);
    // Also takes src out of the shared sheet, so that the cache does not keep the texture alive
    // after the blit.
    auto restore = [&] {
        overrides.SetTexture(kMainTexId, nullptr);
        rs.view = savedView;
        rs.proj = savedProj;
        std::memcpy(rs.viewport, savedViewport, sizeof(savedViewport));
    };
    try {
        Mesh& quad = *Mesh::FullScreenQuad();
        // With three passes, -1 runs 0 to 2 and 1 runs only pass 1. Later passes draw over the
        // same target with the same source.
        const int firstPass = pass < 0 ? 0 : pass;
        const int lastPass = pass < 0 ? mat.passCount() - 1 : pass;
        for (int p = firstPass; p <= lastPass; ++p)
            DrawMesh(rs, quad, 0, mat, p, Matrix4x4::identity, block, &overrides, nullptr);
    } catch (...) {
        // The render state belongs to the caller and may be used after the error is caught, so it
        // is put back before rethrowing.
        restore();
        throw;
    }
    restore();
}

}  // namespace detail

// ---- Graphics ----------------------------------------------------------------------------

void Graphics::Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst) {
    if (!dst) throw GpuError("Graphics::Blit: the destination is null (there is no default framebuffer)");
    // Recording happens before the draw, so a blit that throws later is still in the record. Null
    // stands for the built-in copy material and -1 for all passes.
    if (DrawRecorder* rec = DrawRecorder::Active()) rec->Record(src.get(), dst.get(), nullptr, -1);
    detail::RenderState rs;
    rs.SetTarget(dst);
    detail::Blit(rs, src, nullptr, -1, nullptr);
}

void Graphics::Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst, Material& material,
                    int pass) {
    if (!dst) throw GpuError("Graphics::Blit: the destination is null (there is no default framebuffer)");
    if (DrawRecorder* rec = DrawRecorder::Active()) rec->Record(src.get(), dst.get(), &material, pass);
    detail::RenderState rs;
    rs.SetTarget(dst);
    detail::Blit(rs, src, &material, pass, nullptr);
}

void Graphics::Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst,
                    const std::shared_ptr<Material>& material, int pass) {
    // Without a material only the plain copy is possible: pass 0 or a negative pass is accepted,
    // while pass 1 or higher throws.
    if (!material) {
        if (pass > 0) throw GpuError("Graphics::Blit: pass " + std::to_string(pass) + " given without a material");
        Blit(src, dst);
        return;
    }
    Blit(src, dst, *material, pass);
}

void Graphics::ExecuteCommandBuffer(CommandBuffer& cmd) { cmd.Execute(); }

}  // namespace orvik::gpu
