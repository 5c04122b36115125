#pragma once
// CommandBufferExtension: one shared unit quad for every layer and effect, quad draws with a
// transform, view and projection set-ups, render targets and execution that skips empty lists.
// Operations taking a command list do nothing for a null list, except the matrix set-ups, which
// need one (std::invalid_argument). Main thread only.
#include <memory>
#include <vector>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

class CommandBufferExtension {
public:
    CommandBufferExtension() = delete;

    // The shared unit quad centred on the origin: vertices (-0.5,-0.5), (0.5,0.5), (0.5,-0.5),
    // (-0.5,0.5) at z 0, uv = position + 0.5, triangles 0 1 2 and 1 0 3.
    static std::shared_ptr<orvik::gpu::Mesh> DefaultQuad();
    static std::shared_ptr<orvik::gpu::Mesh> GetDefaultRenderQuad() { return DefaultQuad(); }

    // Records a draw of the default quad with the matrix: every pass of the material without a
    // pass index (shaderPass < 0), else that pass; sub-mesh 0 by default.
    static void DrawQuad(orvik::gpu::CommandBuffer* cmd, const orvik::Matrix4x4& matrix,
                         const std::shared_ptr<orvik::gpu::Material>& material);
    static void DrawQuad(orvik::gpu::CommandBuffer* cmd, const orvik::Matrix4x4& matrix,
                         const std::shared_ptr<orvik::gpu::Material>& material, int submeshIndex);
    static void DrawQuad(orvik::gpu::CommandBuffer* cmd, const orvik::Matrix4x4& matrix,
                         const std::shared_ptr<orvik::gpu::Material>& material, int submeshIndex, int shaderPass);
    static void DrawQuad(orvik::gpu::CommandBuffer* cmd, const orvik::Matrix4x4& matrix,
                         const std::shared_ptr<orvik::gpu::Material>& material, int submeshIndex, int shaderPass,
                         const orvik::gpu::MaterialPropertyBlock* properties);
    // One instanced draw of the quad, one instance per matrix.
    static void DrawQuadInstance(orvik::gpu::CommandBuffer* cmd, const std::vector<orvik::Matrix4x4>& matrices,
                                 const std::shared_ptr<orvik::gpu::Material>& material, int shaderPass);

    // Runs the list when it holds commands (an empty list is not submitted).
    static void Execute(orvik::gpu::CommandBuffer* cmd);
    // Execute, then empties the list.
    static void ExecuteAndClear(orvik::gpu::CommandBuffer* cmd);
    static void SetRenderTarget(orvik::gpu::CommandBuffer* cmd, std::shared_ptr<orvik::gpu::RenderTexture> rt);

    // diag(1, 1, -1, 1): the view of a camera at the origin looking along -z in view space.
    static const orvik::Matrix4x4& StandardViewMatrix();
    // The view (given or standard) and an orthographic projection of [-w/2, w/2] x [-h/2, h/2]
    // with zNear and zFar.
    static void SetOrthoRenderMatrices(orvik::gpu::CommandBuffer* cmd, const orvik::Vector2& viewSize, float zNear,
                                       float zFar);
    static void SetOrthoRenderMatrices(orvik::gpu::CommandBuffer* cmd, const orvik::Vector2& viewSize, float zNear,
                                       float zFar, const orvik::Matrix4x4& viewMatrix);
    // The view (given or standard) and a perspective projection whose frustum is exactly w x h
    // wide at zFar: vertical field of view 2 atan(h / 2 / zFar), aspect w / h.
    static void SetPerspectiveRenderMatrices(orvik::gpu::CommandBuffer* cmd, const orvik::Vector2& viewSize,
                                             float zNear, float zFar);
    static void SetPerspectiveRenderMatrices(orvik::gpu::CommandBuffer* cmd, const orvik::Vector2& viewSize,
                                             float zNear, float zFar, const orvik::Matrix4x4& viewMatrix);
    // Orthographic [-w/2, w/2] x [-h/2, h/2] with near 0 and far -farClip, identity view and the
    // full viewport of a target of that size. The texture form throws std::invalid_argument
    // "command buffer extension: command setRenderMVP failed. because source texture is null."
    static void SetRenderMVP(orvik::gpu::CommandBuffer* cmd, const orvik::Vector2& size, float farClip);
    static void SetRenderMVP(orvik::gpu::CommandBuffer* cmd, const orvik::gpu::Texture* texture, float farClip);

    // Draws the default quad with the texture as "_MainTex" of the shared texture material:
    // every pass without a property block, else pass 0 with the block. Each draw keeps its own
    // texture, so several draws in one list may show different textures.
    static void DrawTexture(orvik::gpu::CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& texture,
                            const orvik::Matrix4x4& matrix);
    static void DrawTexture(orvik::gpu::CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& texture,
                            const orvik::Matrix4x4& matrix, const orvik::gpu::MaterialPropertyBlock* properties);

    // Blits of source into target. A null target throws std::invalid_argument "command buffer
    // extension: the command commit ignored. because target texture is null." (checked before the
    // list), except for the material-and-block form without a list, which does nothing.
    static void Blit(orvik::gpu::CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                     const std::shared_ptr<orvik::gpu::RenderTexture>& target);
    static void Blit(orvik::gpu::CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                     const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                     const std::shared_ptr<orvik::gpu::Material>& material, int pass);
    // Samples the source at uv * scale + offset.
    static void Blit(orvik::gpu::CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                     const std::shared_ptr<orvik::gpu::RenderTexture>& target, const orvik::Vector2& scale,
                     const orvik::Vector2& offset);
    static void Blit(orvik::gpu::CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                     const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                     const std::shared_ptr<orvik::gpu::Material>& material);
    // Draws the quad scaled to the target's size under SetRenderMVP(target, 100) with the block's
    // "_MainTex" set to the source (set even without a list).
    static void Blit(orvik::gpu::CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                     const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                     const std::shared_ptr<orvik::gpu::Material>& material, int pass,
                     orvik::gpu::MaterialPropertyBlock& properties);
    // As above with pass 0.
    static void Blit(orvik::gpu::CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                     const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                     const std::shared_ptr<orvik::gpu::Material>& material,
                     orvik::gpu::MaterialPropertyBlock& properties);
};
