/*
 * Records common drawing work into a command buffer: quads, textured quads, copies between
 * textures, and the view and projection matrices they need. Draws end in one shared unit quad,
 * which the caller's matrix scales and places, and the simpler overloads fill in defaults and pass
 * on to the fullest one. Quad, texture material and scale-offset shader are built on first use and
 * kept in function statics. With a null command buffer the draw, copy and run helpers record
 * nothing, whereas the matrix helpers throw.
 */
#include "common/CommandBufferExtension.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"

namespace {

using orvik::Matrix4x4;
using orvik::gpu::CommandBuffer;

// Returned by reference so that DefaultQuad can fill the slot itself. The mesh is created on first
// request, not at program start.
std::shared_ptr<orvik::gpu::Mesh>& QuadSlot() {
    static std::shared_ptr<orvik::gpu::Mesh> quad;
    return quad;
}

// Turns a null pointer into an exception that names the calling helper, and otherwise gives a
// reference, so callers can chain on it without another test.
CommandBuffer& Require(CommandBuffer* cmd, const char* what) {
    if (!cmd) throw std::invalid_argument(std::string("command buffer extension: ") + what + " needs a command buffer");
    return *cmd;
}

}  // namespace

std::shared_ptr<orvik::gpu::Mesh> CommandBufferExtension::DefaultQuad() {
    auto& quad = QuadSlot();
    if (!quad) {
        quad = orvik::gpu::Mesh::Create("CommandBufferExtension.DefaultQuad");
        // Corners are listed as bottom left, top right, bottom right, top left, one unit wide and
        // centred on the origin. A matrix with scale (w, h, 1) therefore covers -w/2 to w/2 and
        // -h/2 to h/2. The UV list below follows the same order, so the two must be changed
        // together.
        quad->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
        quad->SetUVs({{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
        // The two triangles share the diagonal between corners 0 and 1. Both run clockwise with x
        // to the right and y up, so they face the same way and culling treats them alike.
        quad->SetTriangles({0, 1, 2, 1, 0, 3});
        quad->RecalculateNormals();
        quad->RecalculateBounds();
    }
    return quad;
}

void CommandBufferExtension::DrawQuad(CommandBuffer* cmd, const Matrix4x4& matrix,
                                      const std::shared_ptr<orvik::gpu::Material>& material) {
    DrawQuad(cmd, matrix, material, 0, -1, nullptr);
}

void CommandBufferExtension::DrawQuad(CommandBuffer* cmd, const Matrix4x4& matrix,
                                      const std::shared_ptr<orvik::gpu::Material>& material, int submeshIndex) {
    DrawQuad(cmd, matrix, material, submeshIndex, -1, nullptr);
}

void CommandBufferExtension::DrawQuad(CommandBuffer* cmd, const Matrix4x4& matrix,
                                      const std::shared_ptr<orvik::gpu::Material>& material, int submeshIndex,
                                      int shaderPass) {
    DrawQuad(cmd, matrix, material, submeshIndex, shaderPass, nullptr);
}

// A shaderPass of 0 or more records one draw with that pass. A negative one records a draw for
// each pass in rising order: a material with three passes gives draws 0, 1 and 2, and one with no
// passes gives none. A null command buffer returns before the material is checked, so a null
// material throws only when there is something to record into.
void CommandBufferExtension::DrawQuad(CommandBuffer* cmd, const Matrix4x4& matrix,
                                      const std::shared_ptr<orvik::gpu::Material>& material, int submeshIndex,
                                      int shaderPass, const orvik::gpu::MaterialPropertyBlock* properties) {
    if (!cmd) return;
    if (!material) throw std::invalid_argument("command buffer extension: DrawQuad needs a material");
    if (shaderPass >= 0) {
        cmd->DrawMesh(DefaultQuad(), matrix, material, submeshIndex, shaderPass, properties);
        return;
    }
    for (int pass = 0; pass < material->passCount(); ++pass)
        cmd->DrawMesh(DefaultQuad(), matrix, material, submeshIndex, pass, properties);
}

// Records a single instanced draw for the whole list, so 50 matrices give one call with a count of
// 50. An empty list records nothing. Unlike DrawQuad, a negative shaderPass is not expanded here
// but handed on as it is.
void CommandBufferExtension::DrawQuadInstance(CommandBuffer* cmd, const std::vector<Matrix4x4>& matrices,
                                              const std::shared_ptr<orvik::gpu::Material>& material, int shaderPass) {
    if (!cmd || matrices.empty()) return;
    if (!material) throw std::invalid_argument("command buffer extension: DrawQuadInstance needs a material");
    cmd->DrawMeshInstanced(DefaultQuad(), 0, material, shaderPass, matrices.data(), static_cast<int>(matrices.size()));
}

void CommandBufferExtension::Execute(CommandBuffer* cmd) {
    if (cmd && !cmd->empty()) cmd->Execute();
}

// Clears the list even when it was empty and Execute skipped it. If running the list throws, Clear
// is not reached and the recorded commands stay.
void CommandBufferExtension::ExecuteAndClear(CommandBuffer* cmd) {
    if (!cmd) return;
    Execute(cmd);
    cmd->Clear();
}

void CommandBufferExtension::SetRenderTarget(CommandBuffer* cmd, std::shared_ptr<orvik::gpu::RenderTexture> rt) {
    if (cmd) cmd->SetRenderTarget(std::move(rt));
}

const Matrix4x4& CommandBufferExtension::StandardViewMatrix() {
    static Matrix4x4 standard;
    // The zero matrix stands for "not computed yet". The first call replaces it, and later calls
    // return a reference to the same stored matrix.
    if (standard == Matrix4x4::zero) {
        const Matrix4x4 lookAt = Matrix4x4::LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
        // Combines the inverse of a look-at from the origin along +z with a flip of the z axis.
        // SetRenderMVP uses the plain look-at instead, so the two views are not interchangeable.
        standard = lookAt.inverse() * Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
    }
    return standard;
}

void CommandBufferExtension::SetOrthoRenderMatrices(CommandBuffer* cmd, const orvik::Vector2& viewSize, float zNear,
                                                    float zFar) {
    SetOrthoRenderMatrices(cmd, viewSize, zNear, zFar, StandardViewMatrix());
}

void CommandBufferExtension::SetOrthoRenderMatrices(CommandBuffer* cmd, const orvik::Vector2& viewSize, float zNear,
                                                    float zFar, const Matrix4x4& viewMatrix) {
    // The volume is centred on the view axis: a view size of 1920 by 1080 spans -960 to 960 across
    // and -540 to 540 up, so one world unit matches one unit of viewSize.
    Require(cmd, "SetOrthoRenderMatrices")
        .SetViewProjectionMatrices(viewMatrix, Matrix4x4::Ortho(-viewSize.x / 2.0f, viewSize.x / 2.0f,
                                                                -viewSize.y / 2.0f, viewSize.y / 2.0f, zNear, zFar));
}

void CommandBufferExtension::SetPerspectiveRenderMatrices(CommandBuffer* cmd, const orvik::Vector2& viewSize,
                                                          float zNear, float zFar) {
    SetPerspectiveRenderMatrices(cmd, viewSize, zNear, zFar, StandardViewMatrix());
}

void CommandBufferExtension::SetPerspectiveRenderMatrices(CommandBuffer* cmd, const orvik::Vector2& viewSize,
                                                          float zNear, float zFar, const Matrix4x4& viewMatrix) {
    auto& list = Require(cmd, "SetPerspectiveRenderMatrices");
    // Chooses the vertical angle at which the view is exactly viewSize.y high at distance zFar;
    // 57.29578 converts radians to degrees. With a height of 200 and zFar 100 it is 2 * atan(100 /
    // 100) = 90 degrees. Changing zFar therefore changes the angle as well as the clipping. zFar
    // must not be 0, nor viewSize.y, which divides the aspect ratio.
    const float fov = 2.0f * std::atan((viewSize.y * 0.5f) / zFar) * 57.29578f;
    list.SetViewProjectionMatrices(viewMatrix, Matrix4x4::Perspective(fov, viewSize.x / viewSize.y, zNear, zFar));
}

void CommandBufferExtension::SetRenderMVP(CommandBuffer* cmd, const orvik::Vector2& size, float farClip) {
    auto& list = Require(cmd, "SetRenderMVP");
    const Matrix4x4 view = Matrix4x4::LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f});
    // The eye is at the origin and the near plane at 0, so flat content at z = 0 lies on the near
    // plane. A farClip of 100 is passed as -100.
    list.SetViewProjectionMatrices(
        view, Matrix4x4::Ortho(-size.x / 2.0f, size.x / 2.0f, -size.y / 2.0f, size.y / 2.0f, 0.0f, -farClip));
    // The viewport takes the same size as the projection, so one unit covers one pixel when size
    // is given in pixels, as the texture overload does.
    list.SetViewport({0.0f, 0.0f, size.x, size.y});
}

void CommandBufferExtension::SetRenderMVP(CommandBuffer* cmd, const orvik::gpu::Texture* texture, float farClip) {
    if (!texture)
        throw std::invalid_argument("command buffer extension: command setRenderMVP failed. because source texture is null.");
    SetRenderMVP(cmd, orvik::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                 farClip);
}

namespace {

constexpr const char* kTargetNull =
    "command buffer extension: the command commit ignored. because target texture is null.";

// The shared texture material: the default quad sampling "_MainTex" as it is.
constexpr const char* kTextureShader =
    "#property _MainTex texture white\n"
    "#pass 0\n"
    "void main() { fragColor = texture(_MainTex, v_uv); }\n";

// A copy sampling the source at uv * _ScaleOffset.xy + _ScaleOffset.zw.
constexpr const char* kScaleOffsetShader =
    "#property _MainTex texture white\n"
    "#property _ScaleOffset vector 1 1 0 0\n"
    "#pass 0\n"
    "void main() { fragColor = texture(_MainTex, v_uv * _ScaleOffset.xy + _ScaleOffset.zw); }\n";

// Rebuilds the material when the device generation it was made under is no longer alive, since its
// shader belongs to that device. The generation is stored only after the shader was built, so a
// failed build is tried again on the next call.
std::shared_ptr<orvik::gpu::Material>& TextureMaterial() {
    static std::shared_ptr<orvik::gpu::Material> material;
    static uint64_t generation = 0;
    auto& device = orvik::gpu::GpuDevice::Instance();
    if (!material || !device.IsAlive(generation)) {
        material = std::make_shared<orvik::gpu::Material>(
            orvik::gpu::Shader::FromSource(kTextureShader, "CommandBufferExtension/TextureMaterial"));
        generation = device.generation();
    }
    return material;
}

// Shares only the shader, under the same generation rule as TextureMaterial. The scale and offset
// values live in a material made for each blit.
std::shared_ptr<orvik::gpu::Shader> ScaleOffsetShader() {
    static std::shared_ptr<orvik::gpu::Shader> shader;
    static uint64_t generation = 0;
    auto& device = orvik::gpu::GpuDevice::Instance();
    if (!shader || !device.IsAlive(generation)) {
        shader = orvik::gpu::Shader::FromSource(kScaleOffsetShader, "CommandBufferExtension/BlitScaleOffset");
        generation = device.generation();
    }
    return shader;
}

}  // namespace

void CommandBufferExtension::DrawTexture(CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& texture,
                                         const Matrix4x4& matrix) {
    DrawTexture(cmd, texture, matrix, nullptr);
}

void CommandBufferExtension::DrawTexture(CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& texture,
                                         const Matrix4x4& matrix, const orvik::gpu::MaterialPropertyBlock* properties) {
    auto& material = TextureMaterial();
    // Runs before the null check, so the shared material takes the new texture even when nothing
    // is recorded.
    material->SetTexture("_MainTex", texture);
    if (!cmd) return;
    // The material is captured by handle, so a later DrawTexture would change the texture of
    // this draw too: the texture also travels in a per-draw block, unless the caller's block
    // sets its own.
    orvik::gpu::MaterialPropertyBlock block;
    // Works on a copy, so adding the texture below does not alter the caller's block.
    if (properties) block = *properties;
    const int mainTex = orvik::gpu::Shader::PropertyToID("_MainTex");
    if (!properties || !properties->sheet().Has(mainTex)) block.SetTexture(mainTex, texture);
    // With a caller's block only pass 0 is drawn; without one, -1 asks DrawQuad for all passes.
    // The texture shader declares a single pass, so either way one draw is recorded.
    DrawQuad(cmd, matrix, material, 0, properties ? 0 : -1, &block);
}

void CommandBufferExtension::Blit(CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                                  const std::shared_ptr<orvik::gpu::RenderTexture>& target) {
    // Tested before the command buffer, so a null target throws even if there is nothing to record
    // into.
    if (!target) throw std::invalid_argument(kTargetNull);
    if (cmd) cmd->Blit(source, target);
}

void CommandBufferExtension::Blit(CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                                  const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                  const std::shared_ptr<orvik::gpu::Material>& material, int pass) {
    if (!target) throw std::invalid_argument(kTargetNull);
    if (cmd) cmd->Blit(source, target, material, pass);
}

void CommandBufferExtension::Blit(CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                                  const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                  const orvik::Vector2& scale, const orvik::Vector2& offset) {
    if (!target) throw std::invalid_argument(kTargetNull);
    if (!cmd) return;
    // One material per blit: a recorded blit reads its material when the list runs.
    auto material = std::make_shared<orvik::gpu::Material>(ScaleOffsetShader());
    // The shader computes uv * scale + offset. Scale (0.5, 0.5) with offset (0.25, 0.25) maps 0..1
    // to 0.25..0.75 and so stretches the middle of the source over the target, while (1, 1) and
    // (0, 0) give a plain copy.
    material->SetVector("_ScaleOffset", orvik::Vector4(scale.x, scale.y, offset.x, offset.y));
    cmd->Blit(source, target, material, 0);
}

void CommandBufferExtension::Blit(CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                                  const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                  const std::shared_ptr<orvik::gpu::Material>& material) {
    if (!target) throw std::invalid_argument(kTargetNull);
    if (cmd) cmd->Blit(source, target, material, -1);
}

void CommandBufferExtension::Blit(CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                                  const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                  const std::shared_ptr<orvik::gpu::Material>& material, int pass,
                                  orvik::gpu::MaterialPropertyBlock& properties) {
    if (!target) throw std::invalid_argument(kTargetNull);
    // Writes into the caller's own block, which keeps this source as "_MainTex" after the call,
    // even with a null command buffer. An earlier "_MainTex" in the block is replaced.
    properties.SetTexture("_MainTex", source);
    if (!cmd) return;
    const float w = static_cast<float>(target->width()), h = static_cast<float>(target->height());
    // Sets a projection and viewport of the target's size, which the quad scaled by (w, h, 1)
    // below fills exactly. For a 640 by 480 target both span -320 to 320 and -240 to 240.
    SetRenderMVP(cmd, target.get(), 100.0f);
    cmd->SetRenderTarget(target);
    DrawQuad(cmd, Matrix4x4::Scale({w, h, 1.0f}), material, 0, pass, &properties);
}

void CommandBufferExtension::Blit(CommandBuffer* cmd, const std::shared_ptr<orvik::gpu::Texture>& source,
                                  const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                                  const std::shared_ptr<orvik::gpu::Material>& material,
                                  orvik::gpu::MaterialPropertyBlock& properties) {
    // Here the command buffer is tested first, so with a null one the call returns without looking
    // at the target and without touching the block.
    if (!cmd) return;
    if (!target) throw std::invalid_argument(kTargetNull);
    cmd->SetRenderTarget(target);
    // Fixes the pass at 0, so further passes of the material are not drawn. To draw them all, call
    // the overload above with a negative pass.
    Blit(cmd, source, target, material, 0, properties);
}
