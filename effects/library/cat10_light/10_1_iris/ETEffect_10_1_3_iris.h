#pragma once
// ETEffect_10_1_3_iris: the phone iris (10_1_2) with its ghosts drawn as meshes. Each ghost is
// one draw of a quad the size of the working texture, recorded on the render session's command
// list with the effect's property block as it stands for that ghost, so a single execution of the
// list draws the whole row additively into one accumulation texture (no ping-pong). The quad lies
// in the plane z = 0 of the mesh camera (field of view 46, viewport of the working size), where it
// covers the whole texture; ghost i is moved i x 0.01 along z.
//
// The quad is built at the first render after construction or DoClear, and again whenever the
// working size differs from the size it was built for: a quad kept from another size would no
// longer cover the texture (too small leaves ghosts cut off at its edges).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat10_light/10_1_iris/ETIrisGhosts.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_10_1_3_iris final : public ETIrisGhostsOnLightBase {
public:
    // The mesh camera's field of view and clip planes.
    static constexpr float kFieldOfView = 46.0f;
    static constexpr float kNear = 0.001f;
    static constexpr float kFar = 10000.0f;
    // How far along z each ghost lies behind the one before.
    static constexpr float kGhostDepthStep = 0.01f;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The quad of the current m_outputSize: corners (-w/2, -h/2), (w/2, -h/2), (-w/2, h/2),
    // (w/2, h/2) on a 2 x 2 grid.
    std::shared_ptr<orvik::gpu::Mesh> InitMesh() const;
    // Vertices (x, y, 0) of the first mesh_X x mesh_Y points, uvs (j / (mesh_X - 1), i / (mesh_Y - 1))
    // row by row, the triangles 1, 2, 0, 1, 3, 2 as submesh 0, normals and bounds recalculated.
    // Needs a grid of at least 2 x 2 and that many points (std::invalid_argument otherwise).
    static std::shared_ptr<orvik::gpu::Mesh> Build(const std::vector<orvik::Vector2>& innX, std::int32_t mesh_X,
                                                   std::int32_t mesh_Y);
    // The camera at the origin, unturned, for a viewport of m_outputSize.
    orvik::Matrix4x4 ViewMatrix() const;
    // The perspective of the field of view for the aspect of m_outputSize.
    orvik::Matrix4x4 ProjMatrix() const;
    // Destroys the quad when there is one.
    void ReleaseMesh();

    // ReleaseMesh, the quad marked for rebuilding, then the base.
    void DoClear() override;
    // ReleaseMesh, then the base.
    void DoRelease() override;
    // Always Rendered; passIndex is not used (the passes are fixed).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    const std::shared_ptr<orvik::gpu::Mesh>& QuadMesh() const { return m_Mesh; }
    bool NeedsInitMesh() const { return m_needInitMesh; }
    const orvik::Vector2& OutputSize() const { return m_outputSize; }
    const orvik::Matrix4x4& LastViewMatrix() const { return m_viewMatrix; }
    const orvik::Matrix4x4& LastProjMatrix() const { return m_projMatrix; }

private:
    bool m_needInitMesh = true;
    std::shared_ptr<orvik::gpu::Mesh> m_Mesh;
    orvik::Vector2 m_outputSize{0, 0};
    // The working size the quad was built for.
    orvik::Vector2 m_meshSize{0, 0};
    orvik::Matrix4x4 m_viewMatrix;
    orvik::Matrix4x4 m_projMatrix;
};

}  // namespace ET
