#pragma once
// A recorded list of GPU commands, run by Execute() (or Graphics::ExecuteCommandBuffer) as
// often as wanted until Clear(). Every execution starts without a render target and with
// identity view and projection matrices; SetRenderTarget resets the viewport to the whole
// target; a Blit leaves its destination as the render target (with the full viewport) and
// keeps the matrices. Arguments are captured at record time (matrices and property blocks
// by value, GPU objects by shared handle).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"

namespace orvik::gpu {

class ComputeBuffer;
namespace detail {
struct RenderState;
}

class CommandBuffer {
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    // Number of recorded commands.
    size_t sizeInCommands() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }

    void Clear() { commands_.clear(); }
    // Runs every command in order. A failing command throws GpuError naming the list.
    void Execute();

    void SetRenderTarget(std::shared_ptr<RenderTexture> rt);
    void SetRenderTarget(std::shared_ptr<Texture2DArray> array, int mipLevel, int slice);
    // Two colour targets at once: the array slice at fragment output location 0 and `second`
    // (single-sampled, of the array's size) at location 1. Clears clear both.
    void SetRenderTargets(std::shared_ptr<Texture2DArray> array, int slice, std::shared_ptr<RenderTexture> second);
    void ClearRenderTarget(bool clearDepth, bool clearColor, const Color& color, float depth = 1.0f);
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& proj);
    // Pixels of the current target, origin at the bottom left.
    void SetViewport(const Rect& rect);
    void DrawMesh(std::shared_ptr<Mesh> mesh, const Matrix4x4& matrix, std::shared_ptr<Material> material,
                  int submesh = 0, int pass = 0, const MaterialPropertyBlock* props = nullptr);
    // One instance per matrix; the shader sees ORVIK_INSTANCING and a_instanceMatrix.
    void DrawMeshInstanced(std::shared_ptr<Mesh> mesh, int submesh, std::shared_ptr<Material> material, int pass,
                           const Matrix4x4* matrices, int count, const MaterialPropertyBlock* props = nullptr);
    // Arguments (5 uints: index count, instance count, first index in the mesh's index buffer,
    // base vertex, base instance = 0) are read from `args` at byte offset `argsOffset` when
    // the list runs. _ObjectToWorld is the identity; shaders index instances by gl_InstanceID.
    void DrawMeshInstancedIndirect(std::shared_ptr<Mesh> mesh, int submesh, std::shared_ptr<Material> material,
                                   int pass, std::shared_ptr<ComputeBuffer> args, size_t argsOffset = 0,
                                   const MaterialPropertyBlock* props = nullptr);
    // material = nullptr copies; pass = -1 runs every pass of the material.
    void Blit(std::shared_ptr<Texture> src, std::shared_ptr<RenderTexture> dst,
              std::shared_ptr<Material> material = nullptr, int pass = -1);
    // Copies the pixels of `region` (origin at the bottom left, clamped to the textures) from src
    // into the same pixels of dst, which must have src's size and format; dst's other pixels keep
    // what they hold. Leaves dst as the render target with the full viewport, like Blit.
    void CopyRegion(std::shared_ptr<RenderTexture> src, std::shared_ptr<RenderTexture> dst, const RectInt& region);
    void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> tex);
    void SetGlobalTexture(int id, std::shared_ptr<Texture> tex);
    void SetGlobalFloat(const std::string& name, float v);
    void SetGlobalFloat(int id, float v);
    void SetGlobalVector(const std::string& name, const Vector4& v);
    void SetGlobalVector(int id, const Vector4& v);
    void SetGlobalMatrix(const std::string& name, const Matrix4x4& m);
    void SetGlobalMatrix(int id, const Matrix4x4& m);

private:
    using Command = std::function<void(detail::RenderState&)>;
    std::string name_;
    std::vector<Command> commands_;
};

}  // namespace orvik::gpu
