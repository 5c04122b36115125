/*
 * Turns blits and quad draws into commands on the caller's list, then runs and empties that list.
 * A draw sets its target, clears it where asked or by rule, sets the pixel-space matrices and
 * draws the one shared unit quad; the rectangle form only works out a model matrix and delegates.
 * Commands the caller recorded earlier on the same list run first, in order, as part of the same
 * execution.
 */
#include "effects/framework/support/MdCommandBufferHelper.h"

#include <stdexcept>
#include <string>

namespace Modrel {
namespace mdcb_detail {

// Runs ahead of any recording, so a null target throws with the list unchanged; what puts the
// public method's name into the message.
void RequireTarget(const MdCommandBufferHelper::RenderTexturePtr& dest, const char* what) {
    if (!dest) throw std::invalid_argument(std::string("MdCommandBufferHelper::") + what + ": no target texture");
}

// Runs cb and empties it, also when a command fails.
void RunAndClear(orvik::gpu::CommandBuffer& cb) {
    // The list has to be emptied after a failed Execute too: commands left in it would run again
    // with the caller's next blit. The bare throw passes the same exception on.
    try {
        cb.Execute();
    } catch (...) {
        cb.Clear();
        throw;
    }
    cb.Clear();
}

}  // namespace mdcb_detail

using namespace mdcb_detail;

std::shared_ptr<orvik::gpu::Mesh> MdCommandBufferHelper::cb_quad() {
    static std::shared_ptr<orvik::gpu::Mesh> quad;
    // The mesh is built in a local and moved into quad only when complete, so an exception during
    // the build leaves quad null and the next call starts over. The check has no lock and relies
    // on the main-thread rule. Callers share this one mesh, so altering it alters later draws as
    // well.
    if (!quad) {
        auto mesh = orvik::gpu::Mesh::Create("MdCommandBufferHelper quad");
        mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
        mesh->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // With y up, both triangles run counter-clockwise and share the diagonal from corner 1 to
        // corner 3, so they face the same way.
        mesh->SetTriangles({0, 1, 3, 2, 3, 1});
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        quad = std::move(mesh);
    }
    return quad;
}

const orvik::Matrix4x4& MdCommandBufferHelper::cb_view() {
    static const orvik::Matrix4x4 view = orvik::Matrix4x4::LookAt({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    return view;
}

void MdCommandBufferHelper::MdExecuteCommandBuffer(CommandBuffer& cb) { RunAndClear(cb); }

void MdCommandBufferHelper::MdSetViewProjectionMatrices(CommandBuffer& cb, const orvik::Matrix4x4& view,
                                                        const orvik::Matrix4x4& projection) {
    cb.SetViewProjectionMatrices(view, projection);
}

void MdCommandBufferHelper::MdBlit(CommandBuffer& cb, const TexturePtr& source, const RenderTexturePtr& dest) {
    RequireTarget(dest, "MdBlit");
    cb.Blit(source, dest);
    RunAndClear(cb);
}

void MdCommandBufferHelper::MdBlit(CommandBuffer& cb, const TexturePtr& source, const RenderTexturePtr& dest,
                                   const MaterialPtr& material, int pass) {
    RequireTarget(dest, "MdBlit");
    cb.Blit(source, dest, material, pass);
    RunAndClear(cb);
}

orvik::Matrix4x4 MdCommandBufferHelper::PixelProjection(int w, int h, float zNear, float zFar) {
    // Casting before halving keeps odd sizes exact: a 5 x 4 target spans -2.5..2.5 by -2..2, where
    // integer halving would make it one pixel too narrow.
    const float hw = static_cast<float>(w) / 2, hh = static_cast<float>(h) / 2;
    return orvik::Matrix4x4::Ortho(-hw, hw, -hh, hh, zNear, zFar);
}

void MdCommandBufferHelper::MdBlit(CommandBuffer& cb, const RenderTexturePtr& dest, const orvik::Matrix4x4& meshTRS,
                                   const MaterialPtr& material, int pass,
                                   const orvik::gpu::MaterialPropertyBlock* block, bool clearTargetTexture) {
    RequireTarget(dest, "MdBlit");
    cb.SetRenderTarget(dest);
    // The clear acts on the current target, so it follows SetRenderTarget. Without it, dest keeps
    // what it held outside the quad, which lets several calls build up one image.
    if (clearTargetTexture) cb.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
    cb.SetViewProjectionMatrices(cb_view(), PixelProjection(dest->width(), dest->height(), 0, 1));
    cb.DrawMesh(cb_quad(), meshTRS, material, 0, pass, block);
    RunAndClear(cb);
}

orvik::Matrix4x4 MdCommandBufferHelper::RectangleTRS(int w, int h, const orvik::Vector2& bottomLeft,
                                                     const orvik::Vector2& topRight) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float sx = topRight.x - bottomLeft.x, sy = topRight.y - bottomLeft.y;
    // The rectangle's centre, measured from the target's centre in pixels. For a 200 x 100 target
    // and (0.5, 0)..(1, 1), sx is 0.5 and sy is 1, so the translation is (50, 0) and the scale
    // (100, 100): the quad covers x 0..100, the right half.
    const orvik::Vector3 translation((bottomLeft.x - 0.5f + sx / 2) * fw, (bottomLeft.y - 0.5f + sy / 2) * fh, 0);
    // Scaling is applied first, so the translation stays in pixels; the reverse order would
    // multiply the offset by the rectangle's size.
    return orvik::Matrix4x4::Translate(translation) * orvik::Matrix4x4::Scale({sx * fw, sy * fh, 1});
}

void MdCommandBufferHelper::MdBlit(CommandBuffer& cb, const RenderTexturePtr& output, const orvik::Vector2& bottomLeft,
                                   const orvik::Vector2& topRight, const MaterialPtr& material, int pass,
                                   const orvik::gpu::MaterialPropertyBlock* block, bool clearTargetTexture) {
    // Needed although the inner MdBlit checks again, because output's size is read before that
    // call.
    RequireTarget(output, "MdBlit");
    MdBlit(cb, output, RectangleTRS(output->width(), output->height(), bottomLeft, topRight), material, pass, block,
           clearTargetTexture);
}

void MdCommandBufferHelper::MdBlitByDrawMesh(CommandBuffer& cb, const RenderTexturePtr& dest,
                                             const MaterialPtr& material, int pass,
                                             const orvik::gpu::MaterialPropertyBlock* block) {
    RequireTarget(dest, "MdBlitByDrawMesh");
    MdBlitByDrawMesh(cb, ET::ETSizeEntity(dest->width(), dest->height()), dest, material, pass, block);
}

void MdCommandBufferHelper::MdBlitByDrawMesh(CommandBuffer& cb, const ET::ETSizeEntity& renderSize,
                                             const RenderTexturePtr& dest, const MaterialPtr& material, int pass,
                                             const orvik::gpu::MaterialPropertyBlock* block) {
    RequireTarget(dest, "MdBlitByDrawMesh");
    cb.SetRenderTarget(dest);
    cb.ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));
    // The quad's z of 0 lies midway between these depth limits, not on one of them as with the 0
    // and 1 of the matrix form.
    cb.SetViewProjectionMatrices(cb_view(), PixelProjection(dest->width(), dest->height(), 100000, -100000));
    // The scale follows renderSize while the projection follows dest: 100 x 50 on a 200 x 100 dest
    // fills the middle half of each axis and leaves the rest transparent black.
    const orvik::Matrix4x4 trs = orvik::Matrix4x4::Scale(
        {static_cast<float>(renderSize.width), static_cast<float>(renderSize.height), 1});
    cb.DrawMesh(cb_quad(), trs, material, 0, pass, block);
    RunAndClear(cb);
}

void MdCommandBufferHelper::MdClear(CommandBuffer& cb, const RenderTexturePtr& dest, const orvik::Color& color) {
    RequireTarget(dest, "MdClear");
    // Both commands wait in the list until a later blit, draw or MdExecuteCommandBuffer on the
    // same cb runs them.
    cb.SetRenderTarget(dest);
    cb.ClearRenderTarget(false, true, color);
}

}  // namespace Modrel
