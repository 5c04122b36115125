/*
 * Turns a picture into a trace of flat triangles: a compute kernel picks points, the triangulator
 * joins them, and each triangle is drawn as its own mesh. AsyncDoBlit runs the steps in order:
 * GetMeshObjects picks and triangulates, then Draw lays down the faces, adds edge lines and point
 * marks chunk by chunk, and blends or copies the result out. AsyncDoLoad must have supplied the
 * compute shader first, otherwise nothing is rendered. The picker's buffers and the record bytes
 * are kept between renders, while the triangle meshes last for one render.
 */
#include "effects/library/cat8_mesh/8_7_Polytrace/ETEffect_8_7_0_Polytrace.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat8_mesh/ETRayMeshCache.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Matrix4x4.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_8_7_0_Polytrace::GetEffectDescription() { return "<8_7_0>[Polytrace镜面迹线]"; }
std::int32_t ETEffect_8_7_0_Polytrace::GetVersion() { return 20240606; }
// False leaves _Opacity out of the list; Draw hands the blend a constant 1.0 instead.
ETEffectParamList ETEffect_8_7_0_Polytrace::GetParameters() { return polytrace::Parameters(false); }

void ETEffect_8_7_0_Polytrace::MeshObject::Release() { mesh.reset(); }

void ETEffect_8_7_0_Polytrace::MeshObjects::Release() {
    for (MeshObject& m : meshs) m.Release();
    meshs.clear();
}

// A compute shader that fails to load does not change the result: loading still reports the base
// outcome, and AsyncDoBlit then answers UnRender.
orvik::Task<bool> ETEffect_8_7_0_Polytrace::AsyncDoLoad() {
    const bool loaded = co_await ETEffect::AsyncDoLoad();
    m_cs = polytrace::LoadComputeShader(computeShaderName);
    co_return loaded;
}

std::string ETEffect_8_7_0_Polytrace::GetKey(const orvik::geometry::DelaunayVertex& p1,
                                             const orvik::geometry::DelaunayVertex& p2) {
    const int a = std::min(p1.id, p2.id), b = std::max(p1.id, p2.id);
    return std::to_string(a) + "_" + std::to_string(b);
}

std::pair<std::vector<orvik::geometry::Point2d>, std::vector<std::vector<float>>> ETEffect_8_7_0_Polytrace::GetPoints(
    const std::vector<std::uint8_t>& records, std::size_t count) {
    // A record is 20 bytes, so the count is held to the whole records present: 100 bytes and a
    // count of 8 give 5 points.
    count = std::min(count, records.size() / 20);
    std::vector<orvik::geometry::Point2d> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        float v[5];
        std::memcpy(v, records.data() + i * 20, sizeof v);
        points.push_back({static_cast<double>(v[1]), static_cast<double>(v[2])});
    }
    // The chunks are built first, because the next line moves the points away.
    auto chunks = polytrace::PointChunks(points);
    return {std::move(points), std::move(chunks)};
}

// Vertices stay in pixels to suit the pixel-sized camera of BeginTriangleList, while texture
// coordinates and pointsArr are divided by the size: a corner at (480, 270) in 1920 x 1080 becomes
// (0.25, 0.25). pointsArr ends up as x, y of the three corners in turn, six floats.
ETEffect_8_7_0_Polytrace::MeshObject ETEffect_8_7_0_Polytrace::CreateMesh(
    const orvik::geometry::DelaunayTriangle& triangle, const orvik::Vector2Int& size) {
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    std::vector<orvik::Vector3> vertices;
    std::vector<orvik::Vector2> uvs;
    MeshObject mo;
    for (const auto& c : triangle.corners) {
        const float x = static_cast<float>(c.p.x), y = static_cast<float>(c.p.y);
        vertices.emplace_back(x, y, 0.0f);
        uvs.emplace_back(x / w, y / h);
        mo.pointsArr.push_back(x / w);
        mo.pointsArr.push_back(y / h);
    }
    mo.mesh = ETRayMeshCache::MakeMesh("ETEffect_8_7_0_Polytrace", std::move(vertices), std::move(uvs), {0, 1, 2});
    return mo;
}

ETEffect_8_7_0_Polytrace::MeshObjects ETEffect_8_7_0_Polytrace::GetMeshObjects(const orvik::Vector2Int& expandSize,
                                                                               const TexturePtr& inputTex) {
    const std::int32_t w = expandSize.x, h = expandSize.y;
    const std::int32_t step = polytrace::StepPixels(GetMatFloat(F::P_StepSize), w, h);
    const std::int32_t triangle = GetMatInteger(F::P_Triangle);
    const std::int32_t edgeThin = GetMatInteger(F::P_EdgeThin);
    const float threshold = GetMatFloat(F::P_Threshold);

    polytrace::PointPicker::Inputs in;
    in.cs = m_cs.get();
    in.kernel = polytrace::KernelName(edgeThin);
    in.texture = inputTex;
    in.dispatchW = in.textureW = w;
    in.dispatchH = in.textureH = h;
    in.step = step;
    in.threshold = threshold;
    const std::size_t count = picker.Pick(in, pixelSortSourceStructsOutput);
    lastPointCount = count;

    MeshObjects mos;
    auto [points, chunks] = GetPoints(pixelSortSourceStructsOutput, count);
    mos.pointsArr = std::move(chunks);
    // Fewer than three points make no triangle, so the triangulation stays empty: no faces or
    // lines follow, but the point chunks can still be marked.
    if (points.size() >= 3) mos.triangulate = triangulator.Triangulate(points);
    mos.linesArr = polytrace::SegmentChunks(mos.triangulate.edges);
    // Meshes are built just when the faces are to be drawn; the lines come from the
    // triangulation's edges and do not need them.
    if (triangle == 1) {
        mos.meshs.reserve(mos.triangulate.triangles.size());
        for (const auto& t : mos.triangulate.triangles) mos.meshs.push_back(CreateMesh(t, expandSize));
    }
    return mos;
}

void ETEffect_8_7_0_Polytrace::DrawMeshObjects(const TexturePtr& inputTex, const MeshObjects& mos,
                                               const orvik::Vector2Int& expandSize, const RenderTexturePtr& output) {
    const std::shared_ptr<orvik::gpu::CommandBuffer> cb =
        polytrace::BeginTriangleList(*this, inputTex, expandSize, output, "ETEffect_8_7_0_Polytrace");
    const MaterialPtr material = GetMaterial();
    for (const MeshObject& mo : mos.meshs) {
        // The list keeps the block's values as they are now: each triangle draws its own corners.
        SetupFloatArrayValue(F::S_ShowPoint, F::P_ShowPoint, mo.pointsArr);
        cb->DrawMesh(mo.mesh, orvik::Matrix4x4::identity, material, 0, 1, GetPropertyBlock().get());
    }
    Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
}

void ETEffect_8_7_0_Polytrace::Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex,
                                    const MeshObjects& mos, const orvik::Vector2Int& expandSize,
                                    const RenderTexturePtr& output) {
    const std::int32_t triangle = GetMatInteger(F::P_Triangle), line = GetMatInteger(F::P_Line),
                       point = GetMatInteger(F::P_Point), blendMode = GetMatInteger(F::P_BlendMode);
    SetupIntegerValue(F::S_Width, F::P_Width, expandSize.x);
    SetupIntegerValue(F::S_Height, F::P_Height, expandSize.y);
    RenderTexturePtr a = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                      RenderTextureReadWrite::Default, 1, false);
    RenderTexturePtr b = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                      RenderTextureReadWrite::Default, 1, false);
    try {
        // Either branch fills a first, with the triangles or with pass 0, because the line, mark
        // and output steps all read it.
        if (triangle == 1)
            DrawMeshObjects(inputTex, mos, expandSize, a);
        else
            ETEffect::DoBlit(rfi, nrfi, a, 0);
        // Each chunk is one pass that reads a and writes b, since a pass should not read the
        // target it writes. The swap then makes a the newest picture, so the next chunk adds to
        // it. perItem is the floats per item: a chunk of 800 line floats gives an amount of 200.
        const auto chunksOver = [&](const std::vector<std::vector<float>>& chunks, std::size_t perItem,
                                    std::int32_t (*passOf)(const std::vector<float>&)) {
            for (const auto& chunk : chunks) {
                SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
                SetupVectorArrayValue(F::S_ColorZoneArr, F::P_ColorZoneArr, polytrace::PackCoordinates(chunk));
                SetupIntegerValue(F::S_Amount1, F::P_Amount1, static_cast<std::int32_t>(chunk.size() / perItem));
                ETEffect::DoBlit(rfi, nrfi, b, passOf(chunk));
                std::swap(a, b);
            }
        };
        // Lines go before marks, so the marks land on top; no chunks means no pass.
        if (line == 1) chunksOver(mos.linesArr, 4, &polytrace::LinePass);
        if (point == 1) chunksOver(mos.pointsArr, 2, &polytrace::MarkPass);

        // Normal mode and unknown values give -1 here, so the trace is copied out without the
        // blend child.
        const std::int32_t mode = polytrace::BlendModeNumber(blendMode, false);
        if (mode >= 0) {
            auto blend = ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
            blend->SetupParams(mode, 1, a, inputTex, 1.0);
            blend->DoBlit(rfi, nrfi, output, 0);
        } else {
            Blit(a, output);
        }
    } catch (...) {
        ReleaseTemporary(a);
        ReleaseTemporary(b);
        throw;
    }
    // The swaps may have exchanged a and b, so both are released together, whichever texture each
    // one now holds.
    ReleaseTemporary(a);
    ReleaseTemporary(b);
}

orvik::Task<ETRenderStatus> ETEffect_8_7_0_Polytrace::AsyncDoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                                  const RenderTexturePtr& output,
                                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (!m_cs || !output) co_return ETRenderStatus::UnRender;
    const orvik::Vector2Int size(output->width(), output->height());
    // Taken before Draw, which points the same input slot at its temporaries while drawing lines
    // and marks; the final blend still needs the original picture.
    const TexturePtr inputTex = GetMatTexture(F::P_InputTex);
    MeshObjects mos = GetMeshObjects(size, inputTex);
    try {
        Draw(rfi, nrfi, inputTex, mos, size, output);
    } catch (...) {
        mos.Release();
        throw;
    }
    DebugSaveToTempForDoBlit(output, [&ext] { return std::string("[P.0]") + (ext ? ext() : std::string()); });
    mos.Release();
    co_return ETRenderStatus::Rendered;
}

// m_cs is kept, so a later render can go ahead: Pick makes its buffers anew when it finds none.
void ETEffect_8_7_0_Polytrace::DoRelease() {
    picker.Release();
    ETEffect::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_8_7_0_Polytrace);

}  // namespace ET
