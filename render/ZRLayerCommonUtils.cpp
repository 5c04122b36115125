/*
 * Tracks which slices of the mask texture arrays are known to be transparent black, and computes
 * the skew of layers, either as material properties or directly on vertices. A slice counts as
 * possibly drawn until MarkAlphaMaskSliceCleared records it, and MarkAlphaMaskSliceDrawn takes
 * that record back, so code that draws into a slice has to report it. Both skew paths share
 * ZipAndRadiansSkewAxis, ComputeABC and QuadrantOf, which describe the skew axis as a line through
 * the centre plus a quadrant, so a change there affects both.
 */
#include "render/ZRLayerCommonUtils.h"

#include "common/CommandBufferExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gpu/Shader.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

std::vector<std::shared_ptr<orvik::gpu::Texture2DArray>>& AlphaArrays() {
    static std::vector<std::shared_ptr<orvik::gpu::Texture2DArray>> list;
    return list;
}

// The settled (known transparent black) slices of the mask arrays, by array.
struct SettledSlices {
    // Weak, so that tracking does not keep a released array alive.
    std::weak_ptr<orvik::gpu::Texture2DArray> array;
    const orvik::gpu::Texture2DArray* address = nullptr;
    std::uint64_t generation = 0;
    std::uint64_t slices = 0;  // bit s: slice s is transparent black
};

std::vector<SettledSlices>& Settled() {
    static std::vector<SettledSlices> list;
    return list;
}

// The entry of array, when it is still that array (same object, same GPU device generation);
// entries of released arrays are dropped.
SettledSlices* SettledOf(const orvik::gpu::Texture2DArray* array) {
    auto& list = Settled();
    std::erase_if(list, [](const SettledSlices& e) { return e.array.expired(); });
    for (auto& e : list) {
        if (e.address != array) continue;
        const auto held = e.array.lock();
        if (held.get() == array && held->generation() == e.generation) return &e;
        // The device generation has changed, so the bits no longer hold; the entry stays for
        // MarkAlphaMaskSliceCleared to take over.
        e.slices = 0;
        return nullptr;
    }
    return nullptr;
}

// One 64-bit word covers slices 0 to 63; slice 3 gives 8. Outside that range bit is left untouched
// and the caller must treat the slice as unknown.
bool SliceBit(int slice, std::uint64_t& bit) {
    if (slice < 0 || slice >= 64) return false;
    bit = std::uint64_t{1} << slice;
    return true;
}

// Quadrant flags and the axis angle folded into the first quadrant (rounded constants kept).
struct Quadrant {
    float t1 = 0, t2 = 0, t3 = 0, t4 = 0, ref = 0;
};
Quadrant QuadrantOf(float skewAxisDegrees) {
    // The added quarter turn undoes the one ZipAndRadiansSkewAxis takes off, so theta is the axis
    // itself within one turn. Axis 120 gives about 2.094, hence t2 = 1 and ref = 1.047; axis -45
    // gives about 5.498, hence t4 = 1 and ref = 0.785.
    const float theta = ZRLayersCommonUtils::ZipAndRadiansSkewAxis(skewAxisDegrees) + 1.5708f;
    Quadrant q;
    q.t1 = theta <= 1.5708f ? 1.0f : 0.0f;
    q.t2 = (q.t1 == 0.0f && theta <= 3.1416f) ? 1.0f : 0.0f;
    q.t3 = (q.t1 == 0.0f && q.t2 == 0.0f && theta <= 4.7124f) ? 1.0f : 0.0f;
    q.t4 = 1.0f - q.t1 - q.t2 - q.t3;
    q.ref = theta * q.t1 + (3.1416f - theta) * q.t2 + (theta - 3.1416f) * q.t3 + (6.2832f - theta) * q.t4;
    return q;
}

void WriteSkew(orvik::gpu::PropertyContainer& m, const ZRLayersCommonUtils::SkewProperties& r,
               const orvik::Vector4& translate) {
    m.SetVector(ZRLayersCommonUtils::SHADER_PROPERTY_SKEWABCTHETA(), r.abcTheta);
    m.SetVector(ZRLayersCommonUtils::SHADER_PROPERTY_SKEWT1T2T3T4(), r.t1t2t3t4);
    m.SetFloat(ZRLayersCommonUtils::SHADER_PROPERTY_SKEW(), r.skewRadians);
    m.SetVector(ZRLayersCommonUtils::SHADER_PROPERTY_RENDERSIZE(), r.size);
    m.SetVector(ZRLayersCommonUtils::SHADER_PROPERTY_TRANSLATE(), translate);
}

}  // namespace

std::vector<std::shared_ptr<orvik::gpu::Texture2DArray>>& ZRLayersCommonUtils::AlphaTexArrayWith3DList() {
    return AlphaArrays();
}

void ZRLayersCommonUtils::MarkAlphaMaskSliceDrawn(const orvik::gpu::Texture2DArray& array, int slice) {
    SettledSlices* e = SettledOf(&array);
    if (!e) return;
    std::uint64_t bit = 0;
    // A slice without a bit cannot be singled out, so the whole record is dropped, which errs
    // towards drawn.
    if (SliceBit(slice, bit)) e->slices &= ~bit;
    else e->slices = 0;
}

void ZRLayersCommonUtils::MarkAlphaMaskSliceCleared(const std::shared_ptr<orvik::gpu::Texture2DArray>& array,
                                                    int slice) {
    std::uint64_t bit = 0;
    if (!array || !SliceBit(slice, bit)) return;
    SettledSlices* e = SettledOf(array.get());
    if (!e) {
        // A stale entry at this address was reset by SettledOf: it is taken over.
        auto& list = Settled();
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const SettledSlices& s) { return s.address == array.get(); });
        if (it == list.end()) it = list.insert(list.end(), SettledSlices{});
        *it = SettledSlices{array, array.get(), array->generation(), 0};
        // Taken after the insertion, which can move the elements.
        e = &*it;
    }
    e->slices |= bit;
}

// Answers false only on a recorded clear; a null array, a slice past 63 or an unknown array counts
// as drawn.
bool ZRLayersCommonUtils::AlphaMaskSliceMayBeDrawn(const std::shared_ptr<orvik::gpu::Texture2DArray>& array,
                                                   int slice) {
    std::uint64_t bit = 0;
    if (!array || !SliceBit(slice, bit)) return true;
    const SettledSlices* e = SettledOf(array.get());
    return !e || (e->slices & bit) == 0;
}

std::shared_ptr<orvik::gpu::RenderTexture>& ZRLayersCommonUtils::GroupDepthTexture3D() {
    static std::shared_ptr<orvik::gpu::RenderTexture> texture;
    return texture;
}

void ZRLayersCommonUtils::AlphaTexArrayWith3DList(std::vector<std::shared_ptr<orvik::gpu::Texture2DArray>> list) {
    AlphaArrays() = std::move(list);
}

int ZRLayersCommonUtils::SHADER_PROPERTY_SKEWABCTHETA() {
    static const int id = orvik::gpu::Shader::PropertyToID("_SkewABCTheta");
    return id;
}
int ZRLayersCommonUtils::SHADER_PROPERTY_SKEWT1T2T3T4() {
    static const int id = orvik::gpu::Shader::PropertyToID("_SkewT1T2T3T4");
    return id;
}
int ZRLayersCommonUtils::SHADER_PROPERTY_RENDERSIZE() {
    static const int id = orvik::gpu::Shader::PropertyToID("_Size");
    return id;
}
int ZRLayersCommonUtils::SHADER_PROPERTY_SKEW() {
    static const int id = orvik::gpu::Shader::PropertyToID("_Skew");
    return id;
}
int ZRLayersCommonUtils::SHADER_PROPERTY_TRANSLATE() {
    static const int id = orvik::gpu::Shader::PropertyToID("_renderTranslate");
    return id;
}

float ZRLayersCommonUtils::ZipAndRadiansSkewAxis(float skewAxis) {
    float a = std::fmod(skewAxis, 360.0f);  // keeps the sign of the axis
    // At these angles the axis less 90 degrees is a pole of the tangent in ComputeABC; the nudge
    // keeps the slope finite.
    if (a == 180.0f || a == 0.0f || a == -180.0f) a += 0.001f;
    // Brings both signs into -90 to 270 degrees before the conversion to radians: 30 gives -60 and
    // -90 gives 180.
    return a > 0.0f ? (a - 90.0f) * kDegToRad : (a + 360.0f - 90.0f) * kDegToRad;
}

// Gives the line A * u + B * v + C = 0 through the centre (0.5, 0.5) and the point (w, g), with
// slope k. For skewAxis 0.7854 and xtoy 1, k is 1, w and g are 0.4, and the result is about (-0.1,
// 0.1, 0), the line v = u.
ZRLayersCommonUtils::ABC ZRLayersCommonUtils::ComputeABC(float skewAxis, float xtoy, float /*ytox*/) {
    const float k = std::tan(skewAxis) * xtoy;
    // The tangent changes sign past a quarter turn; moving w to the other side of 0.5 there keeps
    // the sign of A, so the two sides of the line do not swap.
    const float w = skewAxis <= 1.5708f ? 0.4f : 0.6f;
    const float g = w * k + 0.5f - 0.5f * k;
    return {g - 0.5f, 0.5f - w, 0.5f * w - 0.5f * g};
}

ZRLayersCommonUtils::SkewProperties ZRLayersCommonUtils::PreComputeSkew(float skew, float skewAxis,
                                                                        const orvik::Vector2& fullSize) {
    SkewProperties r;
    r.size = orvik::Vector4(fullSize.x, fullSize.y, 0.0f, 0.0f);
    if (skew == 0.0f) {
        r.abcTheta = orvik::Vector4(1.0f, 1.0f, 1.0f, 1.0f);
        r.t1t2t3t4 = orvik::Vector4(1.0f, 0.0f, 0.0f, 0.0f);
        r.skewRadians = 0.0f;
        return r;
    }
    const ABC abc = ComputeABC(ZipAndRadiansSkewAxis(skewAxis), 1.0f, 1.0f);
    const Quadrant q = QuadrantOf(skewAxis);
    r.abcTheta = orvik::Vector4(abc.A, abc.B, abc.C, q.ref);
    r.t1t2t3t4 = orvik::Vector4(q.t1, q.t2, q.t3, q.t4);
    r.skewRadians = skew * kDegToRad;
    return r;
}

// The skew is negated in both cases, the axis only when applyInPS is false: skew 10 and axis 30
// then become -10 and -30.
void ZRLayersCommonUtils::SetPropMaterialSkew(orvik::gpu::PropertyContainer& targetMaterial, float skew, float skewAxis,
                                              const orvik::Vector2& fullFrameSize, bool applyInPS,
                                              const orvik::Vector4& translate) {
    WriteSkew(targetMaterial, PreComputeSkew(-skew, applyInPS ? skewAxis : -skewAxis, fullFrameSize), translate);
}

void ZRLayersCommonUtils::SetVectorsPropMaterialSkew(orvik::gpu::PropertyContainer& targetMaterial, float skew,
                                                     float skewAxis, const orvik::Vector2& fullFrameSize,
                                                     bool haveOSDiff, const orvik::Vector4& translate) {
    WriteSkew(targetMaterial, PreComputeSkew(haveOSDiff ? -skew : skew, skewAxis, fullFrameSize), translate);
}

void ZRLayersCommonUtils::ApplySkewTransform(std::vector<orvik::Vector2>& tragetVertices, float xtoy, float ytox,
                                             float skew, float skewAxis) {
    if (skew == 0.0f) return;
    const ABC abc = ComputeABC(ZipAndRadiansSkewAxis(skewAxis), xtoy, ytox);
    const Quadrant q = QuadrantOf(skewAxis);
    // B is about 0.1 or -0.1, so L cannot be zero.
    const float L = std::sqrt(abc.A * abc.A + abc.B * abc.B);
    const float s = skew * kDegToRad;
    for (auto& vertex : tragetVertices) {
        const float u = vertex.x + 0.5f, v = vertex.y + 0.5f;
        const float D = abc.A * u + abc.B * v + abc.C;
        // D / L is the signed distance from the axis, so a vertex on the axis does not move.
        const float m = std::tan(std::fabs(s)) * std::fabs(D / L);
        const float ex = std::fabs(std::sin(q.ref) * m);
        const float ey = std::fabs(std::cos(q.ref) * m) * xtoy;
        // Vertices on opposite sides of the axis move opposite ways, and the sign of skew swaps
        // them. With xtoy 1, skew 45 and axis 135, vertex (0.5, -0.5) has D = -0.1 and m = 0.707,
        // so ex and ey are 0.5 and sigma is -1; it moves to about (0, -1).
        const float sigma = (s <= 0.0f ? 1.0f : -1.0f) * (D <= 0.0f ? 1.0f : -1.0f);
        float uu = u, vv = v;
        // The folded angle ref only yields magnitudes; the quadrant flags choose the signs so that
        // the shift runs along the axis.
        if (q.t1 == 1.0f) {
            uu = u + sigma * ex;
            vv = v - sigma * ey;
        } else if (q.t2 == 1.0f) {
            uu = u + sigma * ex;
            vv = v + sigma * ey;
        } else if (q.t3 == 1.0f) {
            uu = u - sigma * ex;
            vv = v + sigma * ey;
        } else {
            uu = u - sigma * ex;
            vv = v - sigma * ey;
        }
        vertex = orvik::Vector2(uu - 0.5f, vv - 0.5f);
    }
}

std::shared_ptr<orvik::gpu::Mesh> ZRLayersCommonUtils::DefaultQuad() {
    // The layers draw over the same unit quad as the command-list helpers.
    return CommandBufferExtension::DefaultQuad();
}
