// The 3D composite of ZRRenderLayerBase: a layer of a 3D group drawn through the frame's camera,
// occluded per pixel by the earlier 3D layers of its group that lie in front of it.
//
// Every 3D layer of a group owns one channel of one slice of the shared mask arrays
// (ZRLayersCommonUtils::AlphaTexArrayWith3DList): its coverage goes there first; the pre-mask pass
// then intersects each pixel's view ray with this layer's plane and decides how much of it the
// earlier, nearer layers hide; the blend pass composites the visible rest over the composite.
//
// The group depth: beside the masks, one float texture at the mask size keeps per pixel the
// nearest ray parameter of the group's layers drawn so far (any coverage, and full coverage).
// It is cleared at a group's first layer and each layer enters it right after its pre-mask, so
// the pre-mask of the next layer settles most pixels with one read (in front of all of them, or
// behind a fully covering one) and walks the earlier layers' planes (uniforms for a group within
// one mask array, storage buffers beyond) and masks only where that cannot decide. The depth is
// used only while it holds exactly the layers of the layer's `previous` list, in order; otherwise
// every pixel walks the list.
//
// A layer drawn through its own perspective pass covers only its projected quad: the coverage,
// pre-mask and group-depth passes draw that quad widened by a margin (on the mask slices), and
// with framebuffer fetch the blend draws the quad itself into the composite, which elsewhere
// keeps its pixels (a layer leaves the composite unchanged where it shows nothing). When such a
// layer enters the group depth, its coverage, pre-mask and depth entry are one pass drawn into
// its mask slice and the group depth together. Track mattes change the composite everywhere and
// take the whole-view passes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/CommandBufferExtension.h"
#include "common/debug/IOExtension.h"
#include "common/CallNative.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayer3DParameters.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRRenderLayerBase.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"

namespace zr_render_layer_3d {


using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using orvik::gpu::CommandBuffer;
using orvik::gpu::Material;
using orvik::gpu::Texture;
using orvik::gpu::Texture2DArray;

constexpr const char* kNormalRender = "Render3D/NormalRender";
constexpr const char* kOutputAlpha = "Render3D/OutputAlpha";
constexpr const char* kBlendAlphaWith3D = "Render3D/BlendAlphaWith3D";
constexpr const char* kBlendWithoutFetch = "Render3D/BlendWith3DWithoutFetchBuffer";
constexpr const char* kBlendWithFetch = "Render3D/BlendWith3D";
constexpr const char* kNormalBlend = "_BLEND3D_NORMAL";
constexpr const char* kOneMaskArray = "_OCCLUSION_ONE_ARRAY";
constexpr int kBlendProjectedPass = 2;
constexpr int kProjectedCoveragePass = 4;  // + channel
constexpr int kPreMaskPass = 0;
constexpr int kGroupDepthPass = 1;
constexpr int kBlendFromGroupDepthPass = 3;
constexpr int kCoverageAndPreMaskIntoGroupDepthPass = 2;
constexpr float kNoDepth = 3.0e38f;  // the shader's "no layer here"
constexpr float kMaskQuadMargin = 2.5f;  // mask pixels
constexpr float kMaskOrthoNear = 0.0f;
constexpr float kMaskOrthoFar = 1000.0f;

orvik::Task<std::shared_ptr<Material>> LoadMaterial(const char* path) {
    auto material = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(path);
    if (!material) throw std::runtime_error(std::string("ZRRenderLayerBase::Render3D: the shader \"") + path + "\" was not found");
    co_return material;
}

// The stand-in for a mask array that does not exist: one white slice, so reading it hides nothing
// it should not (the shader never reads an array beyond the group's layers).
std::shared_ptr<Texture2DArray> WhiteMaskArray() {
    static std::shared_ptr<Texture2DArray> white;
    // Re-made after the GPU device was shut down and started again.
    if (!white || !orvik::gpu::GpuDevice::Instance().IsAlive(white->generation())) {
        white = Texture2DArray::Create(1, 1, 1, orvik::gpu::RenderTextureFormat::ARGB32, "3D_WhiteMask");
        CommandBuffer cmd("3D_WhiteMask");
        cmd.SetRenderTarget(white, 0, 0);
        cmd.ClearRenderTarget(true, true, orvik::Color(1.0f, 1.0f, 1.0f, 1.0f));
        cmd.Execute();
    }
    return white;
}

// What the pre-mask's group-depth input holds when the depth is not used (it is then not read).
std::shared_ptr<orvik::gpu::RenderTexture> NoGroupDepth() {
    static std::shared_ptr<orvik::gpu::RenderTexture> none;
    if (!none || !orvik::gpu::GpuDevice::Instance().IsAlive(none->generation())) {
        none = orvik::gpu::RenderTexture::Make(1, 1, 0, orvik::gpu::RenderTextureFormat::ARGB32, 1, "3D_NoGroupDepth");
        none->setFilterMode(orvik::gpu::FilterMode::Point);
        none->Create();
    }
    return none;
}

const std::vector<std::shared_ptr<Texture2DArray>>& RequireMaskArrays(const char* what) {
    const auto& list = ZRLayersCommonUtils::AlphaTexArrayWith3DList();
    if (list.empty() || !list.front())
        throw std::logic_error(std::string(what) +
                               ": the 3D alpha-mask arrays do not exist (the layer renderer has no output size)");
    return list;
}

// The channel, slice and array of the layer's own mask; throws for a negative index or an array
// the list does not hold.
ZRLayersCommonUtils::AlphaMaskLocation MaskSlotOf(const std::vector<std::shared_ptr<Texture2DArray>>& list,
                                                  const ZRLayer3DParameters& layer3DParameters, const char* what) {
    const int index = layer3DParameters.layerIndexWith3D;
    if (index < 0) throw std::out_of_range(std::string(what) + ": negative 3D layer index");
    const auto slot = ZRLayersCommonUtils::AlphaMaskLocationOf(index);
    if (slot.array >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(slot.array)])
        throw std::out_of_range(std::string(what) + ": 3D layer " + std::to_string(index) + " needs mask array " +
                                std::to_string(slot.array) + " of " + std::to_string(list.size()));
    return slot;
}

// What every form of the 3D blend reads: the layer image, its pre-mask (none for the form that
// works the occlusion out itself), the opacity, the blend mode and the count of earlier layers.
void SetBlendInputs(Material& material, const ZRRenderLayerBase::Render3DPropertyIds& ids, const ZRLayer3DParameters& p3d,
                    const std::shared_ptr<Texture>& image, const std::shared_ptr<Texture>& alphaMask, float opacity) {
    material.SetInt(ids.s_PreRenderCount, p3d.previous.count);
    material.SetTexture(ids.s_MainTex, image);
    if (alphaMask) material.SetTexture(ids.s_AlphaMaskTex, alphaMask);
    material.SetFloat(ids.s_Opacity, opacity);
    material.SetFloat(ids.s_CurrentBlendMode, static_cast<float>(p3d.current.modelBlendMode));
}

Matrix4x4 MaskProjection(float w, float h) {
    return Matrix4x4::Ortho(-w * 0.5f, w * 0.5f, -h * 0.5f, h * 0.5f, kMaskOrthoNear, kMaskOrthoFar);
}

// Runs the list, emptying it also when the GPU layer throws.
void Run(CommandBuffer& cmd) {
    try {
        CommandBufferExtension::ExecuteAndClear(&cmd);
    } catch (...) {
        cmd.Clear();
        throw;
    }
}

bool IsTrackMatte(std::int32_t mode) { return mode >= 1001 && mode <= 1004; }

// Whether the driver lets a fragment read the pixel of the target it draws (the blend shaders
// then compile their fetch form).
bool HasFramebufferFetch() {
    return orvik::gpu::GpuDevice::Instance().HasExtension("GL_EXT_shader_framebuffer_fetch");
}

// The group depth texture and the inverse model matrices of the layers it holds, in group order.
// The texture itself lives beside the mask arrays (ZRLayersCommonUtils::GroupDepthTexture3D),
// which the layer renderer releases; the state is used only while it names that texture.
struct GroupDepthState {
    const orvik::gpu::RenderTexture* texture = nullptr;
    std::vector<Matrix4x4> planes;
    const Texture2DArray* masks = nullptr;  // mask array 0 it belongs to
    bool complete = false;                  // false once a layer could not enter it
};

GroupDepthState& GroupDepth() {
    static GroupDepthState state;
    return state;
}

// A float target that MIN blending can keep: needs float colour buffers and float blending.
bool GroupDepthSupported() {
    static const bool supported = [] {
        const auto& device = orvik::gpu::GpuDevice::Instance();
        return device.SupportsRenderTextureFormat(orvik::gpu::RenderTextureFormat::ARGBFloat) &&
               device.HasExtension("GL_EXT_float_blend");
    }();
    return supported;
}

// Readies the group depth for a layer whose `previous` list is prev: cleared (to be filled from
// scratch) when the list is empty. True when the depth holds exactly the listed layers.
bool PrepareGroupDepth(CommandBuffer& cmd, const Texture2DArray& masks, const ZRPreviousLayer3DParametersRuntime& prev) {
    if (!GroupDepthSupported()) return false;
    GroupDepthState& depth = GroupDepth();
    auto& texture = ZRLayersCommonUtils::GroupDepthTexture3D();
    const int count = prev.count;
    if (count == 0) {
        // Re-made after the GPU device was shut down and started again, and after a release.
        const bool alive = texture && texture->IsCreated() &&
                           orvik::gpu::GpuDevice::Instance().IsAlive(texture->generation());
        if (!alive || texture->width() != masks.width() || texture->height() != masks.height()) {
            texture = orvik::gpu::RenderTexture::Make(masks.width(), masks.height(), 0,
                                                      orvik::gpu::RenderTextureFormat::ARGBFloat, 1,
                                                      "3D_GroupDepth");
            texture->setFilterMode(orvik::gpu::FilterMode::Point);
            texture->Create();
        }
        depth.texture = texture.get();
        cmd.Clear();
        cmd.SetRenderTarget(texture);
        cmd.ClearRenderTarget(false, true, orvik::Color(kNoDepth, kNoDepth, kNoDepth, kNoDepth));
        Run(cmd);
        depth.planes.clear();
        depth.masks = &masks;
        depth.complete = true;
        return true;
    }
    if (!depth.complete || !texture || depth.texture != texture.get() || depth.masks != &masks ||
        !orvik::gpu::GpuDevice::Instance().IsAlive(texture->generation()))
        return false;
    if (static_cast<int>(depth.planes.size()) != count || !prev.modelMatricesInverse ||
        static_cast<int>(prev.modelMatricesInverse->size()) < count)
        return false;
    for (int k = 0; k < count; ++k)
        if (!(depth.planes[static_cast<std::size_t>(k)] == (*prev.modelMatricesInverse)[static_cast<std::size_t>(k)]))
            return false;
    return true;
}

// The map from a point of the view (normalised device x, y, 1) to homogeneous coordinates
// (x, y, 1/w) of the unit quad drawn with clipFromModel, in the upper 3 x 3 block; none when the
// quad is not wholly in front of the camera between its near and far planes (the frame-sized
// projection would then be clipped).
std::optional<Matrix4x4> ViewToQuad(const Matrix4x4& clipFromModel) {
    for (const float cx : {-0.5f, 0.5f})
        for (const float cy : {-0.5f, 0.5f}) {
            const Vector4 c = clipFromModel * Vector4(cx, cy, 0.0f, 1.0f);
            if (!(c.w > 1e-6f) || !(c.z > -c.w) || !(c.z < c.w)) return std::nullopt;
        }
    const int rows[3] = {0, 1, 3}, cols[3] = {0, 1, 3};
    double h[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) h[i][j] = clipFromModel(rows[i], cols[j]);
    const double det = h[0][0] * (h[1][1] * h[2][2] - h[1][2] * h[2][1]) -
                       h[0][1] * (h[1][0] * h[2][2] - h[1][2] * h[2][0]) +
                       h[0][2] * (h[1][0] * h[2][1] - h[1][1] * h[2][0]);
    if (!(std::abs(det) > 1e-20)) return std::nullopt;
    Matrix4x4 inv = Matrix4x4::zero;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Adjugate: cofactor of h[j][i].
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            const double cof = h[r0][c0] * h[r1][c1] - h[r0][c1] * h[r1][c0];
            inv(i, j) = static_cast<float>(cof / det);
        }
    return inv;
}

// The unit quad mapped (projectively) onto the projection of the quad drawn with clipFromModel on
// a target of w x h under MaskProjection, its edges moved out by `margin` pixels: the mask passes
// draw it instead of the rectangle around it, since outside it the layer covers nothing (also
// where bilinear weights reach). None when the projection is not a convex quad in front of the
// camera.
std::optional<Matrix4x4> MaskQuadAround(const Matrix4x4& clipFromModel, int w, int h, float margin) {
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    double px[4][2];
    for (int k = 0; k < 4; ++k) {
        const Vector4 c = clipFromModel * Vector4(corners[k][0], corners[k][1], 0.0f, 1.0f);
        if (!(c.w > 1e-6f)) return std::nullopt;
        // Pixels about the target's centre, as MaskProjection places them.
        px[k][0] = static_cast<double>(c.x) / c.w * 0.5 * w;
        px[k][1] = static_cast<double>(c.y) / c.w * 0.5 * h;
    }
    double area = 0.0;
    for (int k = 0; k < 4; ++k) area += px[k][0] * px[(k + 1) % 4][1] - px[(k + 1) % 4][0] * px[k][1];
    if (!(std::abs(area) > 1e-6)) return std::nullopt;
    if (area < 0.0) std::swap(px[1], px[3]);  // counter-clockwise from here on
    double dir[4][2], q[4][2];
    for (int k = 0; k < 4; ++k) {
        dir[k][0] = px[(k + 1) % 4][0] - px[k][0];
        dir[k][1] = px[(k + 1) % 4][1] - px[k][1];
    }
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 3) % 4;  // the edge arriving at corner k
        const double turn = dir[j][0] * dir[k][1] - dir[j][1] * dir[k][0];
        const double lj = std::hypot(dir[j][0], dir[j][1]), lk = std::hypot(dir[k][0], dir[k][1]);
        if (!(turn > 1e-9 * lj * lk) || !(lj > 0.0) || !(lk > 0.0)) return std::nullopt;
        // Both edges moved out along their outward normals (dy, -dx) / length; they meet at q.
        const double a1x = px[j][0] + margin * dir[j][1] / lj, a1y = px[j][1] - margin * dir[j][0] / lj;
        const double a2x = px[k][0] + margin * dir[k][1] / lk, a2y = px[k][1] - margin * dir[k][0] / lk;
        const double sj = ((a2x - a1x) * dir[k][1] - (a2y - a1y) * dir[k][0]) / turn;
        q[k][0] = a1x + sj * dir[j][0];
        q[k][1] = a1y + sj * dir[j][1];
    }
    // The square [0, 1]^2 onto q (corners in order), then the unit quad's (x, y) = (u, v) - 0.5.
    const double dx1 = q[1][0] - q[2][0], dx2 = q[3][0] - q[2][0], dx3 = q[0][0] - q[1][0] + q[2][0] - q[3][0];
    const double dy1 = q[1][1] - q[2][1], dy2 = q[3][1] - q[2][1], dy3 = q[0][1] - q[1][1] + q[2][1] - q[3][1];
    const double den = dx1 * dy2 - dx2 * dy1;
    if (!(std::abs(den) > 1e-12)) return std::nullopt;
    const double g = (dx3 * dy2 - dx2 * dy3) / den, hh = (dx1 * dy3 - dx3 * dy1) / den;
    const double a = q[1][0] - q[0][0] + g * q[1][0], b = q[3][0] - q[0][0] + hh * q[3][0], c = q[0][0];
    const double d = q[1][1] - q[0][1] + g * q[1][1], e = q[3][1] - q[0][1] + hh * q[3][1], f = q[0][1];
    for (const double u : {0.0, 1.0})
        for (const double v : {0.0, 1.0})
            if (!(g * u + hh * v + 1.0 > 1e-9)) return std::nullopt;
    Matrix4x4 m = Matrix4x4::zero;
    m(0, 0) = static_cast<float>(a), m(0, 1) = static_cast<float>(b), m(0, 3) = static_cast<float>(c + 0.5 * (a + b));
    m(1, 0) = static_cast<float>(d), m(1, 1) = static_cast<float>(e), m(1, 3) = static_cast<float>(f + 0.5 * (d + e));
    m(3, 0) = static_cast<float>(g), m(3, 1) = static_cast<float>(hh), m(3, 3) = static_cast<float>(1.0 + 0.5 * (g + hh));
    return m;
}

// The unit quad over the pixels [x0, x1) x [y0, y1) of a w x h target under MaskProjection.
Matrix4x4 RectQuad(int x0, int y0, int x1, int y1, int w, int h) {
    const float cx = 0.5f * static_cast<float>(x0 + x1) - 0.5f * static_cast<float>(w);
    const float cy = 0.5f * static_cast<float>(y0 + y1) - 0.5f * static_cast<float>(h);
    return Matrix4x4::Translate(Vector3(cx, cy, 0.0f)) *
           Matrix4x4::Scale(Vector3(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0), 1.0f));
}


// What lib/occlusion3d.glsl reads: the mask arrays (white stand-ins beyond the list), the earlier
// layers' count and inverse model matrices, this layer's inverse model matrix, the view ray's
// set-up and the group depth when useDepth.
void SetOcclusionInputs(Material& material, const ZRRenderLayerBase::Render3DPropertyIds& ids,
                        const std::vector<std::shared_ptr<Texture2DArray>>& list, const ZRLayer3DParameters& p3d,
                        const std::shared_ptr<orvik::gpu::ComputeBuffer>& inverses, Vector2 canvasSize,
                        Vector3 cameraPos, bool useDepth) {
    const int arrayIds[] = {ids.s_AlphaArray1, ids.s_AlphaArray2, ids.s_AlphaArray3, ids.s_AlphaArray4,
                            ids.s_AlphaArray5};
    for (std::size_t i = 0; i < 5; ++i) {
        std::shared_ptr<Texture> array;
        if (i < list.size() && list[i]) array = list[i];
        else array = WhiteMaskArray();
        material.SetTexture(arrayIds[i], std::move(array));
    }
    material.SetInt(ids.s_PreRenderCount, p3d.previous.count);
    material.SetBuffer(ids.s_PreModelMatricesInv, inverses);
    material.SetMatrix(ids.s_CurrentModeMatrixInv, p3d.current.modelMatrixInverse);
    material.SetVector(ids.s_CanvasSize, Vector4(canvasSize.x, canvasSize.y, 0.0f, 0.0f));
    material.SetVector(ids.s_CameraPos, Vector4(cameraPos.x, cameraPos.y, cameraPos.z, 0.0f));
    material.SetInt(ids.s_PerAlphaArrayCount, ZRLayersCommonUtils::PerAlphaArrayCount);
    // The mask reads compile for the first array alone while the earlier layers and this one fit in it.
    if (p3d.previous.count <= ZRLayersCommonUtils::PerAlphaArrayCount &&
        p3d.layerIndexWith3D < ZRLayersCommonUtils::PerAlphaArrayCount)
        material.EnableKeyword(kOneMaskArray);
    else material.DisableKeyword(kOneMaskArray);
    // The one-array form reads the earlier layers' planes from uniforms: the third rows of the
    // inverse model matrices the storage buffer holds (its length, at least one, as it has it).
    static const int planesId = orvik::gpu::Shader::PropertyToID("_PrePlanes");
    static const int planeCountId = orvik::gpu::Shader::PropertyToID("_PrePlaneCount");
    const auto& prev = p3d.previous;
    const std::size_t n = std::max<std::size_t>(1, prev.modelMatrices ? prev.modelMatrices->size() : 0);
    std::vector<Vector4> planes(static_cast<std::size_t>(ZRLayersCommonUtils::PerAlphaArrayCount), Vector4(0, 0, 0, 0));
    if (prev.modelMatricesInverse) {
        const std::size_t m = std::min({n, prev.modelMatricesInverse->size(), planes.size()});
        for (std::size_t k = 0; k < m; ++k) {
            const Matrix4x4& inv = (*prev.modelMatricesInverse)[k];
            planes[k] = Vector4(inv(2, 0), inv(2, 1), inv(2, 2), inv(2, 3));
        }
    }
    material.SetVectorArray(planesId, planes);
    material.SetInt(planeCountId, static_cast<int>(n));
    material.SetInt(ids.s_UseGroupDepth, useDepth ? 1 : 0);
    if (useDepth) material.SetTexture(ids.s_GroupDepthTex, ZRLayersCommonUtils::GroupDepthTexture3D());
    else material.SetTexture(ids.s_GroupDepthTex, NoGroupDepth());
}

// Records this layer's entry into the group depth (pass 1 of the pre-mask shader, whose material
// holds the occlusion inputs) over the mask rectangle quad, when the depth holds exactly the
// layers before it; after the recorded commands ran, GroupDepthEntered settles the bookkeeping.
bool RecordGroupDepthEntry(CommandBuffer& cmd, const std::shared_ptr<Material>& material, bool useDepth,
                           const ZRLayer3DParameters& p3d, const Matrix4x4& quad, bool drawn) {
    const bool entersDepth = useDepth && p3d.layerIndexWith3D == p3d.previous.count;
    if (entersDepth && drawn) {
        material->SetInt(ZRRenderLayerBase::Render3DIds().s_CurRenderCount, p3d.layerIndexWith3D);
        cmd.SetRenderTarget(ZRLayersCommonUtils::GroupDepthTexture3D());
        CommandBufferExtension::DrawQuad(&cmd, quad, material, 0, kGroupDepthPass);
    }
    return entersDepth;
}

void GroupDepthEntered(bool entered, const ZRLayer3DParameters& p3d) {
    if (entered) GroupDepth().planes.push_back(p3d.current.modelMatrixInverse);
    else if (GroupDepthSupported()) GroupDepth().complete = false;
}

}  // namespace zr_render_layer_3d

using namespace zr_render_layer_3d;

const ZRRenderLayerBase::Render3DPropertyIds& ZRRenderLayerBase::Render3DIds() {
    static const Render3DPropertyIds ids = [] {
        auto id = [](const char* name) { return orvik::gpu::Shader::PropertyToID(name); };
        Render3DPropertyIds r{};
        r.s_MainTex = id("_MainTex");
        r.s_PreRenderCount = id("_PreRenderCount");
        r.s_CurRenderCount = id("_CurRenderCount");
        r.s_LayerIndex = id("_LayerIndex");
        r.s_AlphaMaskTex = id("_AlphaMaskTex");
        r.s_BackTex = id("_BackTex");
        r.s_CurrentModeMatrix = id("_CurrentModeMatrix");
        r.s_CurrentModeMatrixInv = id("_CurrentModeMatrixInv");
        r.s_CurrentBlendMode = id("_CurrentBlendMode");
        r.s_FarPlane = id("_FarPlane");
        r.s_NearPlane = id("_NearPlane");
        r.s_CanvasSize = id("_CanvasSize");
        r.s_CameraPos = id("_CameraPos");
        r.s_CurrentModeSize = id("_CurrentModeSize");
        r.s_PreBlendMode = id("_PreBlendMode");
        r.s_PreModelMatricesInv = id("_PreModelMatricesInv");
        r.s_PreModelMatrices = id("_PreModelMatrices");
        r.s_PreModelSize = id("_PreModelSize");
        r.s_Opacity = id("_Opacity");
        r.s_AlphaArray1 = id("_AlphaArray1");
        r.s_AlphaArray2 = id("_AlphaArray2");
        r.s_AlphaArray3 = id("_AlphaArray3");
        r.s_AlphaArray4 = id("_AlphaArray4");
        r.s_AlphaArray5 = id("_AlphaArray5");
        r.s_PerAlphaArrayCount = id("_PerAlphaArrayCount");
        r.s_CurAlphaMaskGroupIndex = id("_CurAlphaMaskGroupIndex");
        r.s_CurAlphaMaskGroupInsideIndex = id("_CurAlphaMaskGroupInsideIndex");
        r.s_UseGroupDepth = id("_UseGroupDepth");
        r.s_GroupDepthTex = id("_GroupDepthTex");
        r.s_ViewToQuad = id("_ViewToQuad");
        r.s_FrameSize = id("_FrameSize");
        r.SHADER_PROPERTY_OPACITY = id("_EffectIntensity");
        r.SHADER_PROPERTY_MASKTEX1 = id("_MaskTex1");
        r.SHADER_PROPERTY_MASKTEX2 = id("_MaskTex2");
        r.SHADER_PROPERTY_MAINTEX = id("_MainTex");
        return r;
    }();
    return ids;
}

// ---- Render3D --------------------------------------------------------------------------------------

orvik::Task<void> ZRRenderLayerBase::Render3D(std::shared_ptr<Texture> layerInput,
                                              std::shared_ptr<orvik::gpu::RenderTexture> layerOutput,
                                              std::shared_ptr<Texture> currentTexture, bool afterMotionTile,
                                              float opacity, Vector2 effectExpandSize) {
    RequireCurrentParameters("ZRRenderLayerBase::Render3D");
    // Held for the whole composite: the frame data may drop its reference meanwhile.
    const std::shared_ptr<ZRLayerParameters> paramsHolder = currentFrameParameters();
    const ZRLayerParameters& params = *paramsHolder;
    if (!commandBuffer_)
        throw std::logic_error("ZRRenderLayerBase::Render3D: the " + ZRRenderLayerTypeText(LayerType()) +
                               " layer was not prepared (no command list)");
    if (!layerInput || !layerOutput || !currentTexture)
        throw std::invalid_argument(std::string("ZRRenderLayerBase::Render3D: the ") +
                                    (!layerInput ? "input" : !layerOutput ? "output" : "layer") + " texture is missing");
    RequireMaskArrays("ZRRenderLayerBase::Render3D");
    IOExtension::SaveToDocument(currentTexture, "AAAA-1.png");  // written only while dumps are on
    const Vector2 projectSize = params.projectSize();
    const CameraMatrices camera = params.cameraMatrices();
    const Vector3 cameraPos(0.0f, 0.0f, camera.lookAtDistance);
    const auto& ids = Render3DIds();
    CommandBuffer& cmd = *commandBuffer_;

    const bool ownPerspectivePass =
        LayerType() != ZRRenderLayerType::Text && LayerType() != ZRRenderLayerType::Vectors && !afterMotionTile;
    const bool matte = IsTrackMatte(params.layer3DParameters.current.modelBlendMode);
    const int frameW = layerOutput->width(), frameH = layerOutput->height();
    // The layer's quad, for a layer drawn through its own perspective pass.
    std::optional<Matrix4x4> model;
    if (ownPerspectivePass) {
        const Matrix4x4 world = currentLayerTransform().localToWorldMatrixWithSize();
        model = world * Matrix4x4::Scale(Vector3(effectExpandSize.x, effectExpandSize.y, 0.0f));
    }
    // Where the quad lies wholly in front of the camera and the driver lets the blend read the
    // composite, the layer is composited from its own image over its quad alone, without a
    // frame-sized projection of it: the mask passes keep to the rectangle around the quad (with a
    // margin for the half-size sampling) and the blend draws the quad. A track matte changes the
    // composite everywhere and takes the whole-frame passes.
    std::optional<Matrix4x4> viewToQuad;
    std::optional<orvik::RectInt> onScreen;
    if (model && !matte && HasFramebufferFetch()) {
        const Matrix4x4 clipFromModel = camera.projection * camera.view * *model;
        viewToQuad = ViewToQuad(clipFromModel);
        if (viewToQuad) onScreen = ProjectedPixelBounds(clipFromModel, frameW, frameH);
        if (!onScreen) viewToQuad.reset();
    }

    // The quad route draws in place over the composite (RepaintFinal3DProjected); the whole-frame
    // route blends from layerInput into every pixel of layerOutput. Only when the two are one
    // texture does the whole-frame route blend over a copy of it.

    std::shared_ptr<Texture> layerImage = currentTexture;
    std::shared_ptr<ZRTempRenderTexture> scratchFromPool;
    std::shared_ptr<ZRTempRenderTexture> preMask;
    maskRect3D_.reset();
    maskQuad3D_.reset();
    try {
        if (onScreen) {
            const auto& masks = RequireMaskArrays("ZRRenderLayerBase::Render3D").front();
            const float sx = static_cast<float>(masks->width()) / static_cast<float>(frameW);
            const float sy = static_cast<float>(masks->height()) / static_cast<float>(frameH);
            const orvik::RectInt& r = *onScreen;
            auto scaled = [](int v, float f, int margin, int hi) {
                const float x = static_cast<float>(v) * f + static_cast<float>(margin);
                return std::clamp(static_cast<int>(margin < 0 ? std::floor(x) : std::ceil(x)), 0, hi);
            };
            maskRect3D_ = PixelRect3D{scaled(r.xMin(), sx, -2, masks->width()), scaled(r.yMin(), sy, -2, masks->height()),
                                      scaled(r.xMax(), sx, 2, masks->width()), scaled(r.yMax(), sy, 2, masks->height())};
            maskQuad3D_ = MaskQuadAround(camera.projection * camera.view * *model, masks->width(), masks->height(),
                                         kMaskQuadMargin);
            const Vector2 frameSize(static_cast<float>(frameW), static_cast<float>(frameH));
            // When the layer enters the group depth, its coverage, pre-mask and depth entry are one
            // pass (the pre-mask kept in the group depth); otherwise the coverage pass, then the
            // pre-mask into a texture of its own.
            if (co_await RepaintCoverageAndPreMaskIntoGroupDepth(currentTexture, opacity, *viewToQuad, frameSize,
                                                                 projectSize, params, cameraPos)) {
                co_await RepaintFinal3DProjected(layerInput, currentTexture, layerOutput,
                                                 ZRLayersCommonUtils::GroupDepthTexture3D(), params, opacity, *model,
                                                 camera, /*preMaskInGroupDepth=*/true);
            } else {
                co_await RepaintProjectedAlphaRT(currentTexture, opacity, params.layer3DParameters, *viewToQuad,
                                                 frameSize);
                preMask = co_await RepaintPreAlphaMaskRT(projectSize, params, opacity, camera, cameraPos);
                co_await RepaintFinal3DProjected(layerInput, currentTexture, layerOutput, preMask->texture(), params,
                                                 opacity, *model, camera, /*preMaskInGroupDepth=*/false);
            }
        } else {
            if (ownPerspectivePass) {
                // layerInput keeps the composite for the blend: the projection goes to the pool.
                scratchFromPool = ZRTempRenderTexture::ZRGetTemporary(frameW, frameH, "Render3D_Scratch", 0, 1);
                auto scratch = scratchFromPool->texture();
                auto material = co_await LoadMaterial(kNormalRender);
                material->SetTexture(ids.s_MainTex, currentTexture);
                cmd.Clear();
                cmd.SetViewProjectionMatrices(camera.view, camera.projection);
                cmd.SetRenderTarget(scratch);
                cmd.ClearRenderTarget(true, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
                CommandBufferExtension::DrawQuad(&cmd, *model, material, 0, 0);
                Run(cmd);
                layerImage = scratch;
            }
            co_await RepaintCurrentAlphaRT(layerImage, opacity, params.layer3DParameters);
            preMask = co_await RepaintPreAlphaMaskRT(projectSize, params, opacity, camera, cameraPos);
            co_await BlendFinal3DFrom(layerInput, layerImage, layerOutput, preMask->texture(), params, opacity);
        }
    } catch (...) {
        cmd.Clear();
        maskRect3D_.reset();
        maskQuad3D_.reset();
        if (preMask) ZRTempRenderTexture::ZRReleaseTemporary(preMask);
        if (scratchFromPool) ZRTempRenderTexture::ZRReleaseTemporary(scratchFromPool);
        throw;
    }
    maskRect3D_.reset();
    maskQuad3D_.reset();
    if (preMask) ZRTempRenderTexture::ZRReleaseTemporary(preMask);
    if (scratchFromPool) ZRTempRenderTexture::ZRReleaseTemporary(scratchFromPool);
}

// ---- The three passes ----------------------------------------------------------------------------

orvik::Task<void> ZRRenderLayerBase::RepaintCurrentAlphaRT(std::shared_ptr<Texture> inputRT, float opacity,
                                                           const ZRLayer3DParameters& layer3DParameters) {
    co_await DrawOwnCoverage(std::move(inputRT), opacity, layer3DParameters, std::nullopt,
                             "ZRRenderLayerBase::RepaintCurrentAlphaRT");
}

orvik::Task<void> ZRRenderLayerBase::RepaintProjectedAlphaRT(std::shared_ptr<Texture> image, float opacity,
                                                             const ZRLayer3DParameters& layer3DParameters,
                                                             const Matrix4x4& viewToQuad, Vector2 frameSize) {
    co_await DrawOwnCoverage(std::move(image), opacity, layer3DParameters, CoverageProjection{viewToQuad, frameSize},
                             "ZRRenderLayerBase::RepaintProjectedAlphaRT");
}

orvik::Task<void> ZRRenderLayerBase::DrawOwnCoverage(std::shared_ptr<Texture> image, float opacity,
                                                     const ZRLayer3DParameters& layer3DParameters,
                                                     std::optional<CoverageProjection> projected, const char* what) {
    if (!image) throw std::invalid_argument(std::string(what) + ": no layer image");
    if (!commandBuffer_) throw std::logic_error(std::string(what) + ": the layer was not prepared");
    const auto& list = RequireMaskArrays(what);
    const auto slot = MaskSlotOf(list, layer3DParameters, what);
    auto material = co_await LoadMaterial(kOutputAlpha);
    const auto& target = list[static_cast<std::size_t>(slot.array)];
    const int w = list.front()->width(), h = list.front()->height();
    const auto& ids = Render3DIds();
    material->SetTexture(ids.s_MainTex, std::move(image));
    material->SetFloat(ids.s_Opacity, opacity);
    material->SetInt(ids.s_CurAlphaMaskGroupInsideIndex, layer3DParameters.current.alphaMaskGroupInsideIndex);
    int firstPass = 0;
    if (projected) {
        material->SetMatrix(ids.s_ViewToQuad, projected->viewToQuad);
        material->SetVector(ids.s_FrameSize, Vector4(projected->frameSize.x, projected->frameSize.y, 0.0f, 0.0f));
        firstPass = kProjectedCoveragePass;
    }
    const PixelRect3D r = maskRect3D_.value_or(PixelRect3D{0, 0, w, h});
    CommandBuffer& cmd = *commandBuffer_;
    cmd.Clear();
    cmd.SetViewProjectionMatrices(Matrix4x4::identity, MaskProjection(static_cast<float>(w), static_cast<float>(h)));
    cmd.SetRenderTarget(target, 0, slot.slice);
    ZRLayersCommonUtils::MarkAlphaMaskSliceDrawn(*target, slot.slice);
    if (r.x1 > r.x0 && r.y1 > r.y0)
        CommandBufferExtension::DrawQuad(&cmd, maskQuad3D_.value_or(RectQuad(r.x0, r.y0, r.x1, r.y1, w, h)), material, 0,
                                         firstPass + slot.channel);
    Run(cmd);
}

orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ZRRenderLayerBase::RepaintPreAlphaMaskRT(
    Vector2 projectSize, const ZRLayerParameters& layerParameters, float opacity,
    const CameraMatrices& cameraRenderInfos, Vector3 cameraPos) {
    if (!commandBuffer_) throw std::logic_error("ZRRenderLayerBase::RepaintPreAlphaMaskRT: the layer was not prepared");
    const auto& list = RequireMaskArrays("ZRRenderLayerBase::RepaintPreAlphaMaskRT");
    const float farPlane = cameraRenderInfos.farPlane, nearPlane = cameraRenderInfos.nearPlane;
    auto material = co_await LoadMaterial(kBlendAlphaWith3D);
    const int w = list.front()->width(), h = list.front()->height();
    const ZRLayer3DParameters& p3d = layerParameters.layer3DParameters;
    auto target = ZRTempRenderTexture::ZRGetTemporary(w, h, "premask_3D", 0, 1);
    CommandBuffer& cmd = *commandBuffer_;
    try {
        UpdateComputeBuffer(p3d);
        const auto& ids = Render3DIds();
        const auto& cur = p3d.current;
        // The earlier layers settle most pixels through the group depth when it holds them.
        const bool useDepth = PrepareGroupDepth(cmd, *list.front(), p3d.previous);
        SetOcclusionInputs(*material, ids, list, p3d, preModelMatricesInvBuffer_, projectSize, cameraPos, useDepth);
        material->SetBuffer(ids.s_PreBlendMode, preBlendModeBuffer_);
        material->SetBuffer(ids.s_PreModelMatrices, preModelMatricesBuffer_);
        material->SetBuffer(ids.s_PreModelSize, preModelSizeBuffer_);
        material->SetMatrix(ids.s_CurrentModeMatrix, cur.modelMatrix);
        material->SetFloat(ids.s_CurrentBlendMode, static_cast<float>(cur.modelBlendMode));
        material->SetVector(ids.s_CurrentModeSize, Vector4(cur.modelSize.x, cur.modelSize.y, 0.0f, 0.0f));
        material->SetInt(ids.s_CurAlphaMaskGroupIndex, cur.alphaMaskGroupIndex);
        material->SetInt(ids.s_CurAlphaMaskGroupInsideIndex, cur.alphaMaskGroupInsideIndex);
        material->SetFloat(ids.s_FarPlane, farPlane);
        material->SetFloat(ids.s_NearPlane, nearPlane);
        material->SetFloat(ids.s_Opacity, opacity);
        material->SetInt(ids.s_CurRenderCount, p3d.layerIndexWith3D);
        // Outside the rectangle this layer covers nothing: the pre-mask is not read there.
        const PixelRect3D r = maskRect3D_.value_or(PixelRect3D{0, 0, w, h});
        const Matrix4x4 quad = RectQuad(r.x0, r.y0, r.x1, r.y1, w, h);
        const bool drawn = r.x1 > r.x0 && r.y1 > r.y0;
        cmd.Clear();
        cmd.SetViewProjectionMatrices(Matrix4x4::identity, MaskProjection(static_cast<float>(w), static_cast<float>(h)));
        cmd.SetRenderTarget(target->texture());
        if (!maskRect3D_) cmd.ClearRenderTarget(true, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
        if (drawn) CommandBufferExtension::DrawQuad(&cmd, quad, material, 0, kPreMaskPass);
        // Then this layer enters the group depth, when it holds exactly the layers before it.
        const bool entered = RecordGroupDepthEntry(cmd, material, useDepth, p3d, quad, drawn);
        Run(cmd);
        GroupDepthEntered(entered, p3d);
    } catch (...) {
        ReleaseComputeBuffers();
        ZRTempRenderTexture::ZRReleaseTemporary(target);
        throw;
    }
    ReleaseComputeBuffers();
    co_return target;
}

orvik::Task<bool> ZRRenderLayerBase::RepaintCoverageAndPreMaskIntoGroupDepth(
    std::shared_ptr<Texture> image, float opacity, const Matrix4x4& viewToQuad, Vector2 frameSize, Vector2 projectSize,
    const ZRLayerParameters& layerParameters, Vector3 cameraPos) {
    constexpr const char* what = "ZRRenderLayerBase::RepaintCoverageAndPreMaskIntoGroupDepth";
    if (!image) throw std::invalid_argument(std::string(what) + ": no layer image");
    if (!commandBuffer_) throw std::logic_error(std::string(what) + ": the layer was not prepared");
    if (!maskRect3D_ || !HasFramebufferFetch()) co_return false;
    const auto& list = RequireMaskArrays(what);
    const ZRLayer3DParameters& p3d = layerParameters.layer3DParameters;
    const auto slot = MaskSlotOf(list, p3d, what);
    const PixelRect3D r = *maskRect3D_;
    if (!(r.x1 > r.x0 && r.y1 > r.y0)) co_return false;
    auto material = co_await LoadMaterial(kBlendAlphaWith3D);
    const int w = list.front()->width(), h = list.front()->height();
    CommandBuffer& cmd = *commandBuffer_;
    bool drawn = false;
    UpdateComputeBuffer(p3d);
    try {
        const bool useDepth = PrepareGroupDepth(cmd, *list.front(), p3d.previous);
        if (useDepth && p3d.layerIndexWith3D == p3d.previous.count) {
            const auto& ids = Render3DIds();
            // The depth and the slice are the targets, read through fetch: the depth is not bound
            // as a texture too (the slice's array is, for the other slices).
            SetOcclusionInputs(*material, ids, list, p3d, preModelMatricesInvBuffer_, projectSize, cameraPos,
                               /*useDepth=*/false);
            material->SetInt(ids.s_CurRenderCount, p3d.layerIndexWith3D);
            material->SetTexture(ids.s_MainTex, std::move(image));
            material->SetFloat(ids.s_Opacity, opacity);
            material->SetMatrix(ids.s_ViewToQuad, viewToQuad);
            material->SetVector(ids.s_FrameSize, Vector4(frameSize.x, frameSize.y, 0.0f, 0.0f));
            cmd.Clear();
            cmd.SetViewProjectionMatrices(Matrix4x4::identity,
                                          MaskProjection(static_cast<float>(w), static_cast<float>(h)));
            cmd.SetRenderTargets(list[static_cast<std::size_t>(slot.array)], slot.slice,
                                 ZRLayersCommonUtils::GroupDepthTexture3D());
            ZRLayersCommonUtils::MarkAlphaMaskSliceDrawn(*list[static_cast<std::size_t>(slot.array)], slot.slice);
            CommandBufferExtension::DrawQuad(&cmd, maskQuad3D_.value_or(RectQuad(r.x0, r.y0, r.x1, r.y1, w, h)),
                                             material, 0, kCoverageAndPreMaskIntoGroupDepthPass);
            Run(cmd);
            GroupDepthEntered(true, p3d);
            drawn = true;
        }
    } catch (...) {
        ReleaseComputeBuffers();
        throw;
    }
    ReleaseComputeBuffers();
    co_return drawn;
}

orvik::Task<void> ZRRenderLayerBase::RepaintFinal3DWithAndroid(std::shared_ptr<Texture> input,
                                                               std::shared_ptr<orvik::gpu::RenderTexture> output,
                                                               std::shared_ptr<Texture> alphaMask,
                                                               const ZRLayerParameters& layerParameters,
                                                               float opacity) {
    if (!input || !output || !alphaMask)
        throw std::invalid_argument("ZRRenderLayerBase::RepaintFinal3DWithAndroid: a texture is missing");
    if (!commandBuffer_) throw std::logic_error("ZRRenderLayerBase::RepaintFinal3DWithAndroid: the layer was not prepared");
    // The composite is read from a copy of the output, the blend then draws every pixel of it.
    auto copy = ZRTempRenderTexture::ZRGetTemporary(output->width(), output->height(), "RepaintFinal3DTemp", 0, 1);
    CommandBuffer& cmd = *commandBuffer_;
    try {
        cmd.Clear();
        cmd.Blit(output, copy->texture());
        Run(cmd);
        co_await BlendFinal3DFrom(copy->texture(), std::move(input), std::move(output), std::move(alphaMask),
                                  layerParameters, opacity);
    } catch (...) {
        cmd.Clear();
        ZRTempRenderTexture::ZRReleaseTemporary(copy);
        throw;
    }
    ZRTempRenderTexture::ZRReleaseTemporary(copy);
}

orvik::Task<void> ZRRenderLayerBase::RepaintFinal3DProjected(std::shared_ptr<Texture> below,
                                                             std::shared_ptr<Texture> input,
                                                             std::shared_ptr<orvik::gpu::RenderTexture> output,
                                                             std::shared_ptr<Texture> alphaMask,
                                                             const ZRLayerParameters& layerParameters, float opacity,
                                                             const Matrix4x4& model, const CameraMatrices& camera,
                                                             bool preMaskInGroupDepth) {
    if (!below || !input || !output || !alphaMask)
        throw std::invalid_argument("ZRRenderLayerBase::RepaintFinal3DProjected: a texture is missing");
    if (!commandBuffer_) throw std::logic_error("ZRRenderLayerBase::RepaintFinal3DProjected: the layer was not prepared");
    auto material = co_await LoadMaterial(kBlendWithFetch);
    CommandBuffer& cmd = *commandBuffer_;
    const auto& ids = Render3DIds();
    const ZRLayer3DParameters& p3d = layerParameters.layer3DParameters;
    SetBlendInputs(*material, ids, p3d, input, alphaMask, opacity);
    material->SetInt(ids.s_LayerIndex, p3d.layerIndex);
    // The Normal mode has a variant of its own (the others work their mode out per fragment).
    if (p3d.current.modelBlendMode == 0) material->EnableKeyword(kNormalBlend);
    else material->DisableKeyword(kNormalBlend);
    cmd.Clear();
    // Pixels off the quad keep the composite: the quad is drawn over it, in place where it can be.
    // This route runs only where the context offers framebuffer fetch, and its shader then always
    // reads the target through it: the host's extension list does not decide here.
    const CompositeTarget target = AcquireCompositeTarget(cmd, below, output, /*readsTargetByFetch=*/true,
                                                          {input.get(), alphaMask.get()},
                                                          /*fetchWhereContextOffersIt=*/true);
    material->SetTexture(ids.s_BackTex, target.below);
    cmd.SetViewProjectionMatrices(camera.view, camera.projection);
    cmd.SetRenderTarget(target.target);
    if (preMaskInGroupDepth) material->SetTexture(ids.s_GroupDepthTex, alphaMask);
    CommandBufferExtension::DrawQuad(&cmd, model, material, 0,
                                     preMaskInGroupDepth ? kBlendFromGroupDepthPass : kBlendProjectedPass);
    Run(cmd);
    FinishCompositeTarget(target, below, output);
}

orvik::Task<void> ZRRenderLayerBase::BlendFinal3DFrom(std::shared_ptr<Texture> below, std::shared_ptr<Texture> input,
                                                      std::shared_ptr<orvik::gpu::RenderTexture> output,
                                                      std::shared_ptr<Texture> alphaMask,
                                                      const ZRLayerParameters& layerParameters, float opacity) {
    if (!below || !input || !output || !alphaMask)
        throw std::invalid_argument("ZRRenderLayerBase::BlendFinal3DFrom: a texture is missing");
    if (!commandBuffer_) throw std::logic_error("ZRRenderLayerBase::BlendFinal3DFrom: the layer was not prepared");
    // One texture for both: the blend reads the composite from a copy of it.
    if (below == output) {
        co_await RepaintFinal3DWithAndroid(std::move(input), std::move(output), std::move(alphaMask), layerParameters,
                                           opacity);
        co_return;
    }
    auto material = co_await LoadMaterial(kBlendWithoutFetch);
    CommandBuffer& cmd = *commandBuffer_;
    const auto& ids = Render3DIds();
    const ZRLayer3DParameters& p3d = layerParameters.layer3DParameters;
    SetBlendInputs(*material, ids, p3d, input, alphaMask, opacity);
    material->SetTexture(ids.s_BackTex, std::move(below));
    cmd.Clear();
    cmd.Blit(std::move(input), std::move(output), material, 0);
    Run(cmd);
}

orvik::Task<void> ZRRenderLayerBase::RepaintFinal3D(std::shared_ptr<Texture> input,
                                                    std::shared_ptr<orvik::gpu::RenderTexture> output,
                                                    std::shared_ptr<Texture> alphaMask,
                                                    const ZRLayerParameters& layerParameters, float opacity,
                                                    bool inEditor) {
    if (!input || !output || !alphaMask)
        throw std::invalid_argument("ZRRenderLayerBase::RepaintFinal3D: a texture is missing");
    if (!commandBuffer_) throw std::logic_error("ZRRenderLayerBase::RepaintFinal3D: the layer was not prepared");
    auto material = co_await LoadMaterial(kBlendWithFetch);
    // Without framebuffer fetch the shader reads the composite from a copy.
    std::shared_ptr<ZRTempRenderTexture> copy;
    CommandBuffer& cmd = *commandBuffer_;
    try {
        const auto& ids = Render3DIds();
        const ZRLayer3DParameters& p3d = layerParameters.layer3DParameters;
        cmd.Clear();
        if (!CallNative::CheckIfSupportGLExtension("gl_ext_shader_framebuffer_fetch")) {
            copy = ZRTempRenderTexture::ZRGetTemporary(output->width(), output->height(), "RepaintFinal3DTemp", 0, 1);
            cmd.Blit(output, copy->texture());
            Run(cmd);
            material->SetTexture(ids.s_BackTex, copy->texture());
        }
        const float w = static_cast<float>(output->width()), h = static_cast<float>(output->height());
        SetBlendInputs(*material, ids, p3d, input, alphaMask, opacity);
        material->SetInt(ids.s_LayerIndex, p3d.layerIndex);
        cmd.SetViewProjectionMatrices(Matrix4x4::identity, MaskProjection(w, h));
        cmd.SetRenderTarget(output);
        CommandBufferExtension::DrawQuad(&cmd, Matrix4x4::Scale(Vector3(w, h, 1.0f)), material, 0, inEditor ? 1 : 0);
        Run(cmd);
    } catch (...) {
        cmd.Clear();
        if (copy) ZRTempRenderTexture::ZRReleaseTemporary(copy);
        throw;
    }
    if (copy) ZRTempRenderTexture::ZRReleaseTemporary(copy);
}

// ---- Buffers of the earlier 3D layers -------------------------------------------------------------

std::shared_ptr<orvik::gpu::ComputeBuffer> ZRRenderLayerBase::CreatComputeBuffer(int count, int stride) {
    return orvik::gpu::ComputeBuffer::Create(count, stride);
}

void ZRRenderLayerBase::ReleaseComputeBuffers() noexcept {
    preBlendModeBuffer_.reset();
    preModelSizeBuffer_.reset();
    preModelMatricesBuffer_.reset();
    preModelMatricesInvBuffer_.reset();
}

void ZRRenderLayerBase::UpdateComputeBuffer(const ZRLayer3DParameters& layer3DParameters) {
    ReleaseComputeBuffers();
    const auto& prev = layer3DParameters.previous;
    // The arrays are the group's length; a layer outside any group still gets one (zero) element,
    // since a storage buffer cannot be empty.
    const std::size_t n = std::max<std::size_t>(1, prev.modelMatrices ? prev.modelMatrices->size() : 0);
    std::vector<Vector4> sizes(n);
    std::vector<float> blendModes(n, 0.0f);
    std::vector<Matrix4x4> matrices(n, Matrix4x4::zero);
    std::vector<Matrix4x4> inverses(n, Matrix4x4::zero);
    auto copyIn = [n](const auto& source, auto& target) {
        if (!source) return;
        std::copy_n(source->begin(), std::min(n, source->size()), target.begin());
    };
    copyIn(prev.modelSize, sizes);
    copyIn(prev.modelBlendMode, blendModes);
    copyIn(prev.modelMatrices, matrices);
    copyIn(prev.modelMatricesInverse, inverses);
    static_assert(sizeof(Vector4) == 16 && sizeof(Matrix4x4) == 64, "buffer strides");
    const int count = static_cast<int>(n);
    preModelSizeBuffer_ = CreatComputeBuffer(count, 16);
    preModelSizeBuffer_->SetData(sizes);
    preBlendModeBuffer_ = CreatComputeBuffer(count, 4);
    preBlendModeBuffer_->SetData(blendModes);
    preModelMatricesBuffer_ = CreatComputeBuffer(count, 64);
    preModelMatricesBuffer_->SetData(matrices);
    preModelMatricesInvBuffer_ = CreatComputeBuffer(count, 64);
    preModelMatricesInvBuffer_->SetData(inverses);
}

orvik::Vector2 ZRRenderLayerBase::CalculateAntiAlias(float antiAliasCount, const Vector2& canvasSize) {
    const float shorter = std::min(canvasSize.x, canvasSize.y);
    const float longer = std::max(canvasSize.x, canvasSize.y);
    if (canvasSize.x == 0.0f || shorter == 0.0f)
        throw std::invalid_argument("ZRRenderLayerBase::CalculateAntiAlias: empty canvas size");
    return Vector2(antiAliasCount / canvasSize.x, antiAliasCount * longer / shorter / shorter);
}
