/*
 * Records rendering work as a list of closures and plays it back later on the GL device. The
 * recording methods check what is known up front and append a lambda that owns its arguments, with
 * shared pointers keeping the resources alive. Execute runs the closures in order against one
 * RenderState, through which the target, viewport and matrices set by one command reach the next,
 * so a target has to be recorded before the clears and draws meant for it. Global shader values go
 * to Shader instead. Playing the list does not empty it, so it can be executed again.
 */
#include "platform/gpu/CommandBuffer.h"

#include <algorithm>
#include <cmath>

#include "platform/gpu/Compute.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/detail/Draw.h"

namespace orvik::gpu {

namespace {
// Copies the properties at recording time, so the caller may refill the same block for its next
// draw. The material, in contrast, is held by pointer, and changes made to it before Execute show
// up in the draw.
std::shared_ptr<PropertySheet> Snapshot(const MaterialPropertyBlock* props) {
    if (!props || props->isEmpty()) return nullptr;
    return std::make_shared<PropertySheet>(props->sheet());
}
}  // namespace

void CommandBuffer::Execute() {
    GpuDevice::Instance().RequireInitialized(("executing command list '" + name_ + "'").c_str());
    // Starts anew on each run: no target or matrix carries over from an earlier Execute.
    detail::RenderState rs;
    for (size_t i = 0; i < commands_.size(); ++i) {
        try {
            commands_[i](rs);
        } catch (const GpuError& e) {
            // Adds the list's name and the command's position, counted from 0. Commands before the
            // failing one have already taken effect and those after it do not run; exceptions of
            // other types pass through without this prefix.
            throw GpuError("command list '" + name_ + "' command " + std::to_string(i) + ": " + e.what());
        }
    }
}

void CommandBuffer::SetRenderTarget(std::shared_ptr<RenderTexture> rt) {
    if (!rt) throw GpuError("CommandBuffer::SetRenderTarget: the render texture is null");
    commands_.emplace_back([rt = std::move(rt)](detail::RenderState& rs) { rs.SetTarget(rt); });
}

void CommandBuffer::SetRenderTarget(std::shared_ptr<Texture2DArray> array, int mipLevel, int slice) {
    if (!array) throw GpuError("CommandBuffer::SetRenderTarget: the texture array is null");
    // The level is checked but not captured, since 0 is the one accepted value.
    if (mipLevel != 0) throw GpuError("CommandBuffer::SetRenderTarget: " + array->Describe() + " has only mip level 0");
    if (slice < 0 || slice >= array->depth())
        throw GpuError("CommandBuffer::SetRenderTarget: slice " + std::to_string(slice) + " out of range for " +
                       array->Describe());
    commands_.emplace_back([array = std::move(array), slice](detail::RenderState& rs) { rs.SetTarget(array, slice); });
}

void CommandBuffer::SetRenderTargets(std::shared_ptr<Texture2DArray> array, int slice,
                                     std::shared_ptr<RenderTexture> second) {
    if (!array || !second) throw GpuError("CommandBuffer::SetRenderTargets: a render target is null");
    if (slice < 0 || slice >= array->depth())
        throw GpuError("CommandBuffer::SetRenderTargets: slice " + std::to_string(slice) + " out of range for " +
                       array->Describe());
    // One pass writes to both targets, so their pixels have to correspond: a 1024 x 1024 array
    // slice needs a 1024 x 1024 second target.
    if (second->width() != array->width() || second->height() != array->height())
        throw GpuError("CommandBuffer::SetRenderTargets: " + second->Describe() + " is not of the size of " +
                       array->Describe());
    commands_.emplace_back([array = std::move(array), slice, second = std::move(second)](detail::RenderState& rs) {
        rs.SetTargets(array, slice, second);
    });
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color, float depth) {
    commands_.emplace_back([=](detail::RenderState& rs) {
        if (!clearDepth && !clearColor) return;
        // glClear works on the bound framebuffer, so the recorded target has to be bound first.
        rs.BindTarget();
        GlState& st = GpuDevice::Instance().state();
        GLbitfield mask = 0;
        if (clearColor) {
            // glClear obeys the write masks. A channel or depth mask left by an earlier draw would
            // otherwise keep old contents in place.
            st.SetColorMask(0xF);
            glClearColor(color.r, color.g, color.b, color.a);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        // Depth is cleared just for a render texture that has it, and its stencil goes along. With
        // an array slice as the sole target, or without a depth buffer, the request is passed over
        // without an error.
        if (clearDepth && rs.rt && rs.rt->hasDepth()) {
            st.SetDepthMask(true);
            glClearDepthf(depth);
            mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        }
        // A scissor rectangle would limit the clear, while the viewport does not. The whole target
        // is cleared, even after SetViewport has chosen a part of it.
        st.SetScissorTest(false);
        // The mask is still 0 when depth alone was asked for and the target has none.
        if (mask) glClear(mask);
        CheckGl("glClear", [&] { return rs.DescribeTarget(); });
    });
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& proj) {
    commands_.emplace_back([=](detail::RenderState& rs) {
        rs.view = view;
        rs.proj = proj;
    });
}

void CommandBuffer::SetViewport(const Rect& rect) {
    commands_.emplace_back([=](detail::RenderState& rs) {
        rs.viewport[0] = static_cast<int>(std::lround(rect.x));
        rs.viewport[1] = static_cast<int>(std::lround(rect.y));
        rs.viewport[2] = static_cast<int>(std::lround(rect.width));
        rs.viewport[3] = static_cast<int>(std::lround(rect.height));
        // Tested after rounding, so a width of -0.4 becomes 0 and passes while -0.6 becomes -1 and
        // fails. The error arises during Execute and therefore carries the command's index.
        if (rs.viewport[2] < 0 || rs.viewport[3] < 0) throw GpuError("SetViewport: negative width or height");
    });
}

void CommandBuffer::DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                             int submesh, int pass, const MaterialPropertyBlock* props) {
    if (!mesh) throw GpuError("CommandBuffer::DrawMesh: the mesh is null");
    if (!material) throw GpuError("CommandBuffer::DrawMesh: the material is null");
    auto block = Snapshot(props);
    commands_.emplace_back([=](detail::RenderState& rs) {
        // A negative pass stands for all of them: with three passes, -1 runs 0, 1 and 2, while 1
        // runs just that one. The count is read at playback, so it is the material's count at that
        // time.
        const int first = pass < 0 ? 0 : pass, last = pass < 0 ? material->passCount() - 1 : pass;
        for (int p = first; p <= last; ++p) {
            // Looked up at playback, so what matters is whether a recorder is active during
            // Execute, not while the list is built. Recording comes in addition to the real draw.
            if (DrawRecorder* recorder = DrawRecorder::Active()) {
                const Texture* target = rs.rt ? static_cast<const Texture*>(rs.rt.get())
                                              : static_cast<const Texture*>(rs.array.get());
                recorder->RecordMesh(target, mesh.get(), submesh, *material, p, block.get(), matrix, rs.view, rs.proj);
            }
            detail::DrawMesh(rs, *mesh, submesh, *material, p, matrix, block.get(), nullptr, nullptr);
        }
    });
}

void CommandBuffer::DrawMeshInstanced(std::shared_ptr<Mesh> mesh, int submesh, std::shared_ptr<Material> material,
                                      int pass, const Matrix4x4* matrices, int count,
                                      const MaterialPropertyBlock* props) {
    if (!mesh) throw GpuError("CommandBuffer::DrawMeshInstanced: the mesh is null");
    if (!material) throw GpuError("CommandBuffer::DrawMeshInstanced: the material is null");
    // A count of 0 is accepted even with a null pointer, as nothing is then read from it.
    if (count < 0 || (count > 0 && !matrices)) throw GpuError("CommandBuffer::DrawMeshInstanced: invalid matrices");
    // The matrices are copied, so the caller's array may go away after this call. Each takes 16
    // floats: matrix 2 fills elements 32 to 47. The shared pointer lets copies of the closure use
    // the same data.
    auto data = std::make_shared<std::vector<float>>(static_cast<size_t>(count) * 16);
    for (int i = 0; i < count; ++i)
        std::copy(matrices[i].data(), matrices[i].data() + 16, data->begin() + static_cast<long>(i) * 16);
    auto block = Snapshot(props);
    commands_.emplace_back([=](detail::RenderState& rs) {
        detail::InstanceData inst;
        inst.matrices = data->data();
        inst.count = count;
        // The object matrix is the identity because placement comes from the instance matrices.
        // The pass is handed on as given, without the expansion of negative values that DrawMesh
        // does.
        detail::DrawMesh(rs, *mesh, submesh, *material, pass, Matrix4x4::identity, block.get(), nullptr, &inst);
    });
}

void CommandBuffer::DrawMeshInstancedIndirect(std::shared_ptr<Mesh> mesh, int submesh, std::shared_ptr<Material> material,
                                              int pass, std::shared_ptr<ComputeBuffer> args, size_t argsOffset,
                                              const MaterialPropertyBlock* props) {
    if (!mesh) throw GpuError("CommandBuffer::DrawMeshInstancedIndirect: the mesh is null");
    if (!material) throw GpuError("CommandBuffer::DrawMeshInstancedIndirect: the material is null");
    if (!args) throw GpuError("CommandBuffer::DrawMeshInstancedIndirect: the argument buffer is null");
    auto block = Snapshot(props);
    commands_.emplace_back([=](detail::RenderState& rs) {
        detail::InstanceData inst;
        // A plain pointer is enough here: the closure holds the shared pointer for as long as the
        // command exists. The argument values are not read while recording, so earlier commands
        // can still fill the buffer.
        inst.argsBuffer = args.get();
        inst.argsOffset = argsOffset;
        detail::DrawMesh(rs, *mesh, submesh, *material, pass, Matrix4x4::identity, block.get(), nullptr, &inst);
    });
}

void CommandBuffer::Blit(std::shared_ptr<Texture> src, std::shared_ptr<RenderTexture> dst,
                         std::shared_ptr<Material> material, int pass) {
    if (!src) throw GpuError("CommandBuffer::Blit: the source texture is null");
    if (!dst) throw GpuError("CommandBuffer::Blit: the destination is null (there is no default framebuffer)");
    commands_.emplace_back([=](detail::RenderState& rs) {
        // The destination stays the current target after the blit, so later draws go there until
        // another target is set.
        rs.SetTarget(dst);
        // The material may be null; it is not refused at recording and arrives here as a null
        // pointer.
        detail::Blit(rs, src, material.get(), pass, nullptr);
    });
}

void CommandBuffer::CopyRegion(std::shared_ptr<RenderTexture> src, std::shared_ptr<RenderTexture> dst,
                               const RectInt& region) {
    if (!src) throw GpuError("CommandBuffer::CopyRegion: the source texture is null");
    if (!dst) throw GpuError("CommandBuffer::CopyRegion: the destination is null");
    if (src.get() == dst.get())
        throw GpuError("CommandBuffer::CopyRegion: source and destination are the same texture (" + src->Describe() + ")");
    // Equal sizes let one rectangle serve both textures, and equal formats mean that the copy
    // needs no conversion.
    if (src->width() != dst->width() || src->height() != dst->height() || src->format() != dst->format())
        throw GpuError("CommandBuffer::CopyRegion: " + src->Describe() + " and " + dst->Describe() +
                       " differ in size or format");
    commands_.emplace_back([=](detail::RenderState& rs) {
        // Done before the region is examined, so the destination becomes the current target even
        // when nothing is copied.
        rs.SetTarget(dst);
        // Cuts the region to the texture. On a width of 16, columns -5 to 20 become 0 to 16, while
        // 20 to 30 become 16 to 16, which is empty and returns below.
        const int x0 = std::clamp(region.xMin(), 0, dst->width()), x1 = std::clamp(region.xMax(), 0, dst->width());
        const int y0 = std::clamp(region.yMin(), 0, dst->height()), y1 = std::clamp(region.yMax(), 0, dst->height());
        if (x1 <= x0 || y1 <= y0) return;
        // Fetched before the destination is bound, so that framebuffer bindings changed by the
        // resolve cannot displace it.
        const GLuint read = src->ReadFramebuffer();  // resolves pending anti-aliasing first
        rs.BindTarget();
        GlState& st = GpuDevice::Instance().state();
        st.BindReadFramebuffer(read);
        // The scissor test also applies to glBlitFramebuffer and could cut off part of the region.
        st.SetScissorTest(false);
        // Source and destination rectangles are the same, so pixels are copied one to one without
        // scaling. Depth and stencil are not part of the copy.
        glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        CheckGl("glBlitFramebuffer", [&] { return src->Describe() + " into " + dst->Describe() + " (region copy)"; });
    });
}

void CommandBuffer::SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> tex) {
    // The name becomes an id while recording, so playback needs no lookup by string. The other
    // global setters do the same.
    SetGlobalTexture(Shader::PropertyToID(name), std::move(tex));
}
void CommandBuffer::SetGlobalTexture(int id, std::shared_ptr<Texture> tex) {
    // Takes effect when playback gets here: draws recorded earlier still see the previous value.
    // The closure keeps the texture alive until then.
    commands_.emplace_back([=](detail::RenderState&) { Shader::SetGlobalTexture(id, tex); });
}
void CommandBuffer::SetGlobalFloat(const std::string& name, float v) { SetGlobalFloat(Shader::PropertyToID(name), v); }
void CommandBuffer::SetGlobalFloat(int id, float v) {
    commands_.emplace_back([=](detail::RenderState&) { Shader::SetGlobalFloat(id, v); });
}
void CommandBuffer::SetGlobalVector(const std::string& name, const Vector4& v) {
    SetGlobalVector(Shader::PropertyToID(name), v);
}
void CommandBuffer::SetGlobalVector(int id, const Vector4& v) {
    commands_.emplace_back([=](detail::RenderState&) { Shader::SetGlobalVector(id, v); });
}
void CommandBuffer::SetGlobalMatrix(const std::string& name, const Matrix4x4& m) {
    SetGlobalMatrix(Shader::PropertyToID(name), m);
}
void CommandBuffer::SetGlobalMatrix(int id, const Matrix4x4& m) {
    // Capturing by value copies the matrix behind the reference, so the caller's own may change or
    // go out of scope before Execute.
    commands_.emplace_back([=](detail::RenderState&) { Shader::SetGlobalMatrix(id, m); });
}

}  // namespace orvik::gpu
