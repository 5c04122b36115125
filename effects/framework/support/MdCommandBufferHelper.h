#pragma once
// MdCommandBufferHelper: records draws of a shared unit quad into a command list and runs the
// list at once.
//
// Pixel space: the orthographic projections used here make one unit of the quad's model space
// one pixel of the target, with the origin at the target's centre. Every blit or draw executes
// and then empties the list; MdClear only records. Main thread only.
#include <memory>

#include "effects/framework/core/ETEffectEntities.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace Modrel {

class MdCommandBufferHelper {
public:
    MdCommandBufferHelper() = delete;

    using CommandBuffer = orvik::gpu::CommandBuffer;
    using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;
    using RenderTexturePtr = std::shared_ptr<orvik::gpu::RenderTexture>;
    using MaterialPtr = std::shared_ptr<orvik::gpu::Material>;

    // The shared quad (-0.5..0.5 in x and y, uv 0..1, triangles (0, 1, 3) and (2, 3, 1)), made on
    // first use.
    static std::shared_ptr<orvik::gpu::Mesh> cb_quad();
    // The look-at view from the origin toward +z with up +y (the identity).
    static const orvik::Matrix4x4& cb_view();

    // Executes cb, then clears it.
    static void MdExecuteCommandBuffer(CommandBuffer& cb);
    // Records the two matrices.
    static void MdSetViewProjectionMatrices(CommandBuffer& cb, const orvik::Matrix4x4& view,
                                            const orvik::Matrix4x4& projection);
    // A plain blit of source into dest, executed.
    static void MdBlit(CommandBuffer& cb, const TexturePtr& source, const RenderTexturePtr& dest);
    // A blit of source into dest through material and pass, executed.
    static void MdBlit(CommandBuffer& cb, const TexturePtr& source, const RenderTexturePtr& dest,
                       const MaterialPtr& material, int pass);
    // Draws the quad with meshTRS into dest in pixel space (near 0, far 1), clearing dest to
    // transparent black first when clearTargetTexture; executed.
    static void MdBlit(CommandBuffer& cb, const RenderTexturePtr& dest, const orvik::Matrix4x4& meshTRS,
                       const MaterialPtr& material, int pass, const orvik::gpu::MaterialPropertyBlock* block,
                       bool clearTargetTexture);
    // Draws the quad over the rectangle bottomLeft..topRight (normalised, origin bottom left) of
    // output; executed.
    static void MdBlit(CommandBuffer& cb, const RenderTexturePtr& output, const orvik::Vector2& bottomLeft,
                       const orvik::Vector2& topRight, const MaterialPtr& material, int pass,
                       const orvik::gpu::MaterialPropertyBlock* block, bool clearTargetTexture);
    // The model matrix of the rectangle form for a w x h target.
    static orvik::Matrix4x4 RectangleTRS(int w, int h, const orvik::Vector2& bottomLeft, const orvik::Vector2& topRight);
    // The pixel-space projection of a w x h target.
    static orvik::Matrix4x4 PixelProjection(int w, int h, float zNear, float zFar);

    // MdBlitByDrawMesh(cb, dest's size, dest, ...).
    static void MdBlitByDrawMesh(CommandBuffer& cb, const RenderTexturePtr& dest, const MaterialPtr& material,
                                 int pass, const orvik::gpu::MaterialPropertyBlock* block);
    // Clears dest, then draws the quad at the origin scaled to renderSize (near 100000, far
    // -100000); executed.
    static void MdBlitByDrawMesh(CommandBuffer& cb, const ET::ETSizeEntity& renderSize, const RenderTexturePtr& dest,
                                 const MaterialPtr& material, int pass,
                                 const orvik::gpu::MaterialPropertyBlock* block);
    // Records: set dest as target, clear its colour (not depth). Not executed.
    static void MdClear(CommandBuffer& cb, const RenderTexturePtr& dest, const orvik::Color& color);
};

}  // namespace Modrel
