/*
 * Traces a picture as triangles, drawing each one with a shared unit quad stretched over the
 * triangle's box, with faces, lines and marks in a single pass. DoBlit filters the edges first
 * when the mode asks for it, GetMeshObjects picks points and triangulates them, and Draw renders
 * the trace to a temporary texture and puts it on the output. InitEffect makes the compute shader
 * and the quad that DoBlit depends on. With fewer than three points DoBlit falls back to pass 0.
 */
#include "effects/library/cat8_mesh/8_7_Polytrace/ETEffect_8_7_1_Polytrace.h"

#include <algorithm>
#include <cstring>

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

std::string ETEffect_8_7_1_Polytrace::GetEffectDescription() { return "<8_7_1>[Polytrace镜面迹线]"; }
std::int32_t ETEffect_8_7_1_Polytrace::GetVersion() { return 20240606; }
ETEffectParamList ETEffect_8_7_1_Polytrace::GetParameters() { return polytrace::Parameters(true); }

// Two 3 x 3 kernels back to back, eighteen floats. The weights of each sum to zero, so a flat area
// cancels out. Any mode but 1 gets sobel; DoBlit asks for 0 or 1.
const std::vector<float>& ETEffect_8_7_1_Polytrace::EdgeKernels(std::int32_t mode) {
    static const std::vector<float> sobel = {-1, -2, -1, 0, 0, 0, 1, 2, 1, -1, 0, 1, -2, 0, 2, -1, 0, 1};
    static const std::vector<float> scharr = {-3, 0, 3, -10, 0, 10, -3, 0, 3, -3, -10, -3, 0, 0, 0, 3, 10, 3};
    return mode == 1 ? scharr : sobel;
}

void ETEffect_8_7_1_Polytrace::LoadComputeShader() { m_cs = polytrace::LoadComputeShader(computeShaderName); }

void ETEffect_8_7_1_Polytrace::InitEffect() {
    LoadComputeShader();
    m_mesh = CreateMesh();
    ETEffect::InitEffect();
}

// The unit square is cut along the diagonal from corner 1 to corner 3, both triangles wound the
// same way. One unit per side lets the model matrix in DrawMeshObjects give the box size directly
// in pixels.
std::shared_ptr<orvik::gpu::Mesh> ETEffect_8_7_1_Polytrace::CreateMesh() {
    return ETRayMeshCache::MakeMesh("ETEffect_8_7_1_Polytrace", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                    {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 3, 2, 3, 1});
}

ETEffect_8_7_1_Polytrace::MeshObject ETEffect_8_7_1_Polytrace::CreateMesh(
    const orvik::geometry::DelaunayTriangle& triangle) {
    MeshObject mo;
    for (std::size_t i = 0; i < 3; ++i) {
        mo.pointsArr[2 * i] = static_cast<float>(triangle.corners[i].p.x);
        mo.pointsArr[2 * i + 1] = static_cast<float>(triangle.corners[i].p.y);
    }
    return mo;
}

std::vector<orvik::geometry::Point2d> ETEffect_8_7_1_Polytrace::GetPoints(const std::vector<std::uint8_t>& records,
                                                                          std::size_t count) {
    // Eight bytes make a record, so a count beyond the bytes present is cut down: 40 bytes hold at
    // most 5 points.
    count = std::min(count, records.size() / 8);
    std::vector<orvik::geometry::Point2d> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t v[2];
        std::memcpy(v, records.data() + i * 8, sizeof v);
        points.push_back({static_cast<double>(v[0]), static_cast<double>(v[1])});
    }
    return points;
}

std::optional<ETEffect_8_7_1_Polytrace::MeshObjects> ETEffect_8_7_1_Polytrace::GetMeshObjects(
    const orvik::Vector2Int& expandSize, const TexturePtr& inputTex) {
    polytrace::PointPicker::Inputs in;
    in.cs = m_cs.get();
    in.kernel = polytrace::KernelName(GetMatInteger(F::P_EdgeThin));
    in.texture = inputTex;
    in.dispatchW = expandSize.x;
    in.dispatchH = expandSize.y;
    // The grid follows the output while the texture size follows the texture being read, as the
    // two can differ.
    in.textureW = inputTex ? inputTex->width() : expandSize.x;
    in.textureH = inputTex ? inputTex->height() : expandSize.y;
    in.step = polytrace::StepPixels(GetMatFloat(F::P_StepSize), expandSize.x, expandSize.y);
    in.threshold = GetMatFloat(F::P_Threshold);
    in.withModeAndDistance = true;
    in.mode = GetMatInteger(F::P_Mode);
    in.distance = GetMatFloat(F::P_Distance);
    const std::size_t count = picker.Pick(in, pixelSortSourceStructs);
    lastPointCount = count;
    const std::vector<orvik::geometry::Point2d> points = GetPoints(pixelSortSourceStructs, count);
    if (points.size() < 3) return std::nullopt;
    const orvik::geometry::DelaunayResult result = triangulator.Triangulate(points);
    MeshObjects mos;
    mos.meshs.reserve(result.triangles.size());
    for (const auto& t : result.triangles) mos.meshs.push_back(CreateMesh(t));
    return mos;
}

// Changes mos: the corners are moved from picture pixels to box pixels in place, so the same mos
// cannot be drawn twice.
void ETEffect_8_7_1_Polytrace::DrawMeshObjects(const TexturePtr& inputTex, MeshObjects& mos,
                                               const orvik::Vector2Int& expandSize, const RenderTexturePtr& output) {
    const std::int32_t pass = polytrace::TrianglePass(GetMatInteger(F::P_Triangle), GetMatInteger(F::P_Line),
                                                      GetMatInteger(F::P_Point));
    const bool margin = GetMatInteger(F::P_EdgeThin) == 0;
    const std::shared_ptr<orvik::gpu::CommandBuffer> cb =
        polytrace::BeginTriangleList(*this, inputTex, expandSize, output, "ETEffect_8_7_1_Polytrace");
    const MaterialPtr material = GetMaterial();
    for (MeshObject& mo : mos.meshs) {
        const polytrace::Box box = polytrace::TriangleBox(mo.pointsArr, margin, expandSize.x, expandSize.y);
        // Corners (10, 20), (60, 20), (10, 90) without a margin give a box of 50 x 70 at (10, 20),
        // and the corners become (0, 0), (50, 0), (0, 70).
        for (std::size_t i = 0; i < 3; ++i) {
            mo.pointsArr[2 * i] -= box.left;
            mo.pointsArr[2 * i + 1] -= box.bottom;
        }
        // The box is measured first, so this growth does not alter the quad. It is tiny, 0.01
        // pixel for a corner 100 pixels from the centroid, and makes neighbouring triangles
        // overlap slightly along their shared edge.
        const std::array<float, 6> enlarged = 计算一个放大点位信息(mo.pointsArr, 1.0001f);
        const float bw = box.right - box.left, bh = box.top - box.bottom;
        // The list keeps the block's values as they are now: each quad draws its own triangle.
        SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(bw, bh, box.left, box.bottom));
        SetupFloatArrayValue(F::S_ShowPoint, F::P_ShowPoint, std::vector<float>(enlarged.begin(), enlarged.end()));
        // Scale acts first, then the shift, so quad corner (1, 1) lands on the box's right and top
        // edge.
        const orvik::Matrix4x4 model = orvik::Matrix4x4::Translate(orvik::Vector3(box.left, box.bottom, 0.0f)) *
                                       orvik::Matrix4x4::Scale(orvik::Vector3(bw, bh, 1.0f));
        cb->DrawMesh(m_mesh, model, material, 0, pass, GetPropertyBlock().get());
    }
    Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cb);
    DebugSaveToTempForDoBlit(output, [pass] { return "[P." + std::to_string(pass) + "]DrawMeshObjects"; });
}

void ETEffect_8_7_1_Polytrace::Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex, MeshObjects& mos,
                                    const orvik::Vector2Int& expandSize, const RenderTexturePtr& output,
                                    const ExtProducer& ext) {
    const std::int32_t blendMode = GetMatInteger(F::P_BlendMode);
    const float opacity = GetMatFloat(F::P_Opacity);
    SetupIntegerValue(F::S_Width, F::P_Width, expandSize.x);
    SetupIntegerValue(F::S_Height, F::P_Height, expandSize.y);
    const RenderTexturePtr a = GetTemporary(output->width(), output->height(), 0,
                                            orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default,
                                            1, false);
    try {
        DrawMeshObjects(inputTex, mos, expandSize, a);
        // True makes normal mode a real blend, so _Opacity applies to it; a value outside 0 to 5
        // gives -1 and goes to pass 10.
        const std::int32_t mode = polytrace::BlendModeNumber(blendMode, true);
        if (mode >= 0) {
            auto blend = ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
            blend->SetupParams(mode, 1, a, inputTex, opacity);
            blend->DoBlit(rfi, nrfi, output, 0, ext);
        } else {
            SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, "");
            ETEffect::DoBlit(rfi, nrfi, output, 10, ext);
        }
    } catch (...) {
        ReleaseTemporary(a);
        throw;
    }
    ReleaseTemporary(a);
}

ETRenderStatus ETEffect_8_7_1_Polytrace::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // After DoRelease the quad is gone, so this answers UnRender until InitEffect has run again.
    if (!m_cs || !m_mesh || !output || !GetMaterial()) return ETRenderStatus::UnRender;
    const orvik::Vector2Int size(output->width(), output->height());
    const TexturePtr inputTex = GetMatTexture(F::P_InputTex);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    std::optional<MeshObjects> mos;
    // Modes 0 and 1 have the kernel read a filtered copy the size of the input; the other modes
    // read the input itself. Draw gets the original inputTex in both cases.
    if (mode == 0 || mode == 1) {
        const int tw = inputTex ? inputTex->width() : size.x, th = inputTex ? inputTex->height() : size.y;
        const RenderTexturePtr t = GetTemporary(tw, th, 0, orvik::gpu::RenderTextureFormat::Default,
                                                RenderTextureReadWrite::Default, 1, false);
        try {
            // The filter weights travel in the _ColorZoneArr array, so they must be set before
            // pass 9 runs.
            SetupFloatArrayValue(F::S_ColorZoneArr, F::P_ColorZoneArr, EdgeKernels(mode));
            ETEffect::DoBlit(rfi, nrfi, t, 9, ext);
            mos = GetMeshObjects(size, t);
        } catch (...) {
            ReleaseTemporary(t);
            throw;
        }
        // The points are already read back, so the filtered copy can go before the drawing starts.
        ReleaseTemporary(t);
    } else {
        mos = GetMeshObjects(size, inputTex);
    }
    if (!mos) return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    Draw(rfi, nrfi, inputTex, *mos, size, output, ext);
    DebugSaveToTempForDoBlit(output, [&ext] { return std::string("[P.0]") + (ext ? ext() : std::string()); });
    return ETRenderStatus::Rendered;
}

void ETEffect_8_7_1_Polytrace::DoRelease() {
    picker.Release();
    // Quad() hands out shared pointers, so the mesh is cleared as well as let go; dropping m_mesh
    // alone would leave it alive for another holder.
    if (m_mesh) m_mesh->Clear();
    m_mesh.reset();
    ETEffect::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_8_7_1_Polytrace);

}  // namespace ET
