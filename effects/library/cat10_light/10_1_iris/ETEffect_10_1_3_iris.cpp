/*
 * Records the whole row of ghosts on a command list, executes it once into one texture, and then
 * composites that texture with the layer in an ordinary pass. m_outputSize ties the parts
 * together: the quad, the view and the projection are derived from it, so DoBlit sets it before
 * any of them. The quad outlives the render and is reused, while the textures are returned before
 * DoBlit ends.
 */
#include "effects/library/cat10_light/10_1_iris/ETEffect_10_1_3_iris.h"

#include <stdexcept>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/CameraMatrixCOPY.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "platform/gpu/CommandBuffer.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using TexFormat = orvik::gpu::RenderTextureFormat;
}  // namespace

std::string ETEffect_10_1_3_iris::GetEffectDescription() { return "<10_1_3>[虹膜光iris][安卓优化][DrawMesh]"; }

std::int32_t ETEffect_10_1_3_iris::GetVersion() { return 20230906; }

ETEffectParamList ETEffect_10_1_3_iris::GetParameters() {
    ETEffectParamList list = ETEffect_10_0_1_lightBase::GetParameters();
    iris::AppendGhostRows(list, {"20", "0.1", "6", "0.0", "0.1", "0", "0", "0.7", "1.0", "1.0", "0.0", "1.0"}, false);
    return list;
}

std::shared_ptr<orvik::gpu::Mesh> ETEffect_10_1_3_iris::Build(const std::vector<orvik::Vector2>& innX,
                                                              std::int32_t mesh_X, std::int32_t mesh_Y) {
    // The order of the tests matters: the sides are known to be at least 2 before they are cast to
    // an unsigned type, where a negative side would become huge. It also keeps mesh_X - 1 and
    // mesh_Y - 1 from being 0 in the uv divisions.
    if (mesh_X < 2 || mesh_Y < 2 || innX.size() < static_cast<std::size_t>(mesh_X) * static_cast<std::size_t>(mesh_Y))
        throw std::invalid_argument("<10_1_3> Build: a grid of " + std::to_string(mesh_X) + " x " +
                                    std::to_string(mesh_Y) + " needs at least 2 x 2 points and one point each, got " +
                                    std::to_string(innX.size()));
    const std::size_t count = static_cast<std::size_t>(mesh_X) * static_cast<std::size_t>(mesh_Y);
    std::vector<orvik::Vector3> vertices;
    vertices.reserve(count);
    for (std::size_t k = 0; k < count; ++k) vertices.emplace_back(innX[k].x, innX[k].y, 0.0f);
    std::vector<orvik::Vector2> uvs;
    uvs.reserve(count);
    for (std::int32_t i = 0; i < mesh_Y; ++i)
        for (std::int32_t j = 0; j < mesh_X; ++j)
            uvs.emplace_back(static_cast<float>(j) / static_cast<float>(mesh_X - 1),
                             static_cast<float>(i) / static_cast<float>(mesh_Y - 1));
    auto mesh = orvik::gpu::Mesh::Create("ETEffect_10_1_3_iris");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    // With the corners from InitMesh, 1, 2, 0 is the half at the (-w/2, -h/2) corner and 1, 3, 2
    // the opposite half. Both run counter-clockwise seen from +z, so the recalculated normals
    // agree; changing the order of one triangle alone would break that.
    mesh->SetTriangles({1, 2, 0, 1, 3, 2}, 0);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<orvik::gpu::Mesh> ETEffect_10_1_3_iris::InitMesh() const {
    const float hx = m_outputSize.x * 0.5f, hy = m_outputSize.y * 0.5f;
    // The points go along x first and then along y, the order in which Build deals out the uvs;
    // swapping two of them would mirror or twist the ghost picture.
    return Build({{-hx, -hy}, {hx, -hy}, {-hx, hy}, {hx, hy}}, 2, 2);
}

orvik::Matrix4x4 ETEffect_10_1_3_iris::ViewMatrix() const {
    // The distance follows from the height: the plane z = 0 has to fill 46 degrees, so a height of
    // 30 puts it 15 / tan(23 degrees), about 35.3, in front of the camera.
    return CameraMatrixCOPY::GetFrontViewMatrix(orvik::Vector3(0, 0, 0), orvik::Vector3(0, 0, 0), kFieldOfView,
                                                m_outputSize);
}

orvik::Matrix4x4 ETEffect_10_1_3_iris::ProjMatrix() const {
    // Needs a size set by a render: m_outputSize starts as 0 x 0, which gives no usable aspect. A
    // 40 x 30 size gives 1.333.
    return CameraMatrixCOPY::GetProjectionMatrix(kFieldOfView, m_outputSize.x / m_outputSize.y, kNear, kFar);
}

void ETEffect_10_1_3_iris::ReleaseMesh() {
    // The effect holds the only reference: dropping it destroys the mesh and its buffers now.
    m_Mesh.reset();
}

void ETEffect_10_1_3_iris::DoClear() {
    ReleaseMesh();
    m_needInitMesh = true;
    ETIrisGhostsOnLightBase::DoClear();
}

void ETEffect_10_1_3_iris::DoRelease() {
    // m_needInitMesh is not touched here; a later DoBlit would still build a quad, because it also
    // tests m_Mesh for null.
    ReleaseMesh();
    ETIrisGhostsOnLightBase::DoRelease();
}

ETRenderStatus ETEffect_10_1_3_iris::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    const orvik::Vector2Int size = RenderSizeOf(GetMatTexture(F::P_InputTex));
    const Opening o = OpenGhostRow(rfi, nrfi, true, size.x, size.y);
    const RenderTexturePtr acc =
        GetTemporary(size.x, size.y, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);

    const std::shared_ptr<ETRenderSession> session = RenderSession();
    // The session's list is shared, so it is used when there is one; otherwise a list of its own
    // lives for this call.
    std::shared_ptr<orvik::gpu::CommandBuffer> cb = session ? session->cb_render : nullptr;
    if (!cb) cb = std::make_shared<orvik::gpu::CommandBuffer>("ETEffect_10_1_3_iris");
    cb->SetRenderTarget(acc);
    // These calls are only recorded. The clear comes ahead of the draws because they add to what
    // the target holds, and a temporary may hold old pixels.
    cb->ClearRenderTarget(true, true, orvik::Color(0, 0, 0, 0));

    const float W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    // Set before InitMesh and ViewMatrix, which read it; set later, they would work with the size
    // of the previous render.
    m_outputSize = orvik::Vector2(W, H);
    if (m_needInitMesh || !m_Mesh || !(m_meshSize == m_outputSize)) {
        ReleaseMesh();
        m_Mesh = InitMesh();
        m_meshSize = m_outputSize;
        m_needInitMesh = false;
    }
    m_viewMatrix = ViewMatrix();
    m_projMatrix = CameraMatrixCOPY::GetProjectionMatrix(kFieldOfView, W / H, kNear, kFar);
    cb->SetViewProjectionMatrices(m_viewMatrix, m_projMatrix);

    // The row is drawn at the unexpanded size, where the layer fills the texture.
    const orvik::Vector4 zone = GetMatVector(F::P_VREffectZone);
    // Replaced before the loop because each recorded draw keeps the zone in force when it is
    // recorded.
    SetupVector4Value(F::S_VREffectZone, F::P_VREffectZone, orvik::Vector4(0, 0, 1, 1));

    orvik::Vector4 p = o.light;
    for (std::int32_t i = 0; i < o.amount; ++i) {
        const iris::GhostRandom r = SetGhost(o, i, p, false);
        // Ghost 3, for example, sits at z = 0.03. Against a camera distance of about 35.3 (height
        // 30) that changes its size on screen by less than 0.1 percent.
        const orvik::Matrix4x4 model =
            orvik::Matrix4x4::Translate(orvik::Vector3(0, 0, static_cast<float>(i) * kGhostDepthStep));
        // The list keeps the block's values of this moment: this ghost's place, size and colour.
        cb->DrawMesh(m_Mesh, model, GetMaterial(), 0, 2, GetPropertyBlock().get());
        p = iris::NextGhost(p, o.direction, iris::GhostStep(o.spread, o.length, o.randomSpread, r.b));
    }
    try {
        Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
    } catch (...) {
        // After a failure the recorded draws are dropped, so that a shared session list does not
        // carry them on with textures that are being given back. The caller still gets the
        // exception.
        cb->Clear();
        ReleaseTemporary(o.shape);
        ReleaseTemporary(acc);
        throw;
    }
    // Not earlier: the recorded draws sample the shape only when the list is executed, not when
    // DrawMesh is called.
    ReleaseTemporary(o.shape);

    const std::int32_t w = o.layer->width(), h = o.layer->height();
    const RenderTexturePtr T4 = GetTemporary(w, h, 0, TexFormat::Default, RenderTextureReadWrite::Default, 1, false);
    // The composite works on the layer's canvas again, so the saved zone must be back before pass
    // 4.
    SetupVector4Value(F::S_VREffectZone, F::P_VREffectZone, zone);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, o.layer, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, acc, "");
    ETEffect::DoBlit(rfi, nrfi, T4, 4);
    ReleaseTemporary(acc);

    if (GetMatInteger(F::P_Mode) == 0) {
        // The composite is the output as it is: the layer is not drawn again and nothing blends.
        Blit(T4, output);
        // This branch bypasses OutputByMode and so tests for the handles itself; a _ShowPoint of 2
        // draws none. T4 can be handed on because output already holds its picture.
        if (ShowUIDots() && GetMatInteger(F::P_ShowPoint) == 1)
            DrawHandles(rfi, nrfi, output, T4, o.center, o.farEnd, true, o.layer);
    } else {
        LightOutput steps;
        steps.layer = o.layer;
        steps.light = T4;
        steps.center = o.center;
        steps.farEnd = o.farEnd;
        // Unlike in 10_1_2 there is no extra texture: T4 is both the light and the handle copy,
        // and onBlack keeps its default.
        steps.handleCopy = T4;
        steps.sizedHandles = true;
        OutputByMode(rfi, nrfi, output, steps);
    }
    ReleaseTemporary(T4);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_10_1_3_iris);

}  // namespace ET
