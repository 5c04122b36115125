#pragma once
// Test rigs and checks shared by the card mesh effects' tests (3D ray, ray card, grid laser,
// shards laser): frame contexts by layer type, an effect that enlarged its own canvas on a resource
// layer, the enlarged input picture, and the card's expected screen span computed on the CPU from
// the camera's definition (camera at distance D = h / 2 / tan 23 degrees looking at the plane
// z = 0, field of view 46 degrees).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat8_mesh/ETRayMeshCache.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace raycardtest {

using namespace efftest;
using ET::ETClipType;
using orvik::Vector2;
using orvik::Vector2Int;

inline ET::ETEffect_Ability_FPS_Struct Context(ETClipType type, Vector2Int preview = {64, 64}) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.LayerType = type;
    ctx.PreviewSize = preview;
    return ctx;
}

// An effect created by key on a layer of type `type` and size O whose canvas the effect itself
// grew (its Expand through the interface, as the host layer asks it).
template <class T>
struct Rig {
    std::shared_ptr<T> effect;
    std::shared_ptr<Modrel::MdExpandSizeEntity> record;
    Vector2Int O, E;
};

template <class T>
Rig<T> EnlargedRig(const std::string& key, Vector2Int O, ETClipType type = ETClipType::ResourceLayer) {
    Rig<T> r;
    r.O = O;
    r.effect = MakeLoadedAs<T>(key);
    r.record = std::make_shared<Modrel::MdExpandSizeEntity>();
    r.record->oriRenderSize = O;
    r.record->privExpandedSize = O;
    r.record->expandedSize = O;
    r.effect->SetFPSParameter(Context(type, O));
    r.E = static_cast<Modrel::IMdExpandSizeEffect&>(*r.effect).Expand(0, *r.record);
    r.record->expandedSize = r.E;
    r.record->renderSize = r.E;
    r.effect->ExpandSize(r.record);
    return r;
}

// A picture of the enlarged canvas E: the layer (size O, centred) patterned and opaque, the
// margin magenta.
inline Image EnlargedInput(Vector2Int O, Vector2Int E) {
    const int x0 = (E.x - O.x) / 2, y0 = (E.y - O.y) / 2;
    return MakeImage(E.x, E.y, [=](int x, int y) -> std::array<int, 4> {
        if (x < x0 || x >= x0 + O.x || y < y0 || y >= y0 + O.y) return {255, 0, 255, 255};
        const int lx = x - x0, ly = y - y0, checker = ((lx / 3 + ly / 2) % 2) * 70;
        return {lx * 9 + checker, ly * 11, 200 - checker, 255};
    });
}

// A photo-like fixture: soft colour blobs over a vertical ramp, opaque.
inline Image PhotoLike(int w = 40, int h = 24) {
    return MakeImage(w, h, [=](int x, int y) -> std::array<int, 4> {
        const double fx = double(x) / w, fy = double(y) / h;
        const double blob = std::exp(-((fx - 0.3) * (fx - 0.3) + (fy - 0.6) * (fy - 0.6)) * 12.0);
        return {int(60 + 150 * blob), int(40 + 160 * fy), int(200 - 120 * fx), 255};
    });
}

// The distance of the camera from the plane z = 0 for a viewport height h.
inline double CameraDistance(double h) { return h * 0.5 / std::tan(23.0 * 3.14159265358979 / 180.0); }

// Normalised device x of the card's right and left edges (at y = 0) after a turn of `degrees`
// about y, for a card of width w filling an output of w x h at zero rotation.
inline std::pair<double, double> TurnedEdgesNdc(double degrees, double w, double h) {
    const double a = degrees * 3.14159265358979 / 180.0, D = CameraDistance(h);
    // The corner (x, 0, 0) turns to (x cos a, 0, -x sin a); the camera sees depth D + z and the
    // projection maps x to 2 D x / (w (D + z)).
    const auto ndc = [&](double x) { return 2.0 * D * x * std::cos(a) / (w * (D - x * std::sin(a))); };
    return {ndc(w / 2), ndc(-w / 2)};
}

// The columns of the middle row whose alpha is above half.
inline std::pair<int, int> CoveredColumns(const Image& img) {
    const int y = img.h / 2;
    int lo = img.w, hi = -1;
    for (int x = 0; x < img.w; ++x)
        if (img.at(x, y, 3) > 127) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    return {lo, hi};
}

inline long CountOpaque(const Image& img) {
    long n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) n += img.at(x, y, 3) > 0;
    return n;
}

// The texture coordinates' range of a mesh: (min u, min v, max u, max v).
inline orvik::Vector4 UvRange(const orvik::gpu::Mesh& mesh) {
    orvik::Vector4 r(1e9f, 1e9f, -1e9f, -1e9f);
    for (const Vector2& uv : mesh.uv()) {
        r.x = std::min(r.x, uv.x);
        r.y = std::min(r.y, uv.y);
        r.z = std::max(r.z, uv.x);
        r.w = std::max(r.w, uv.y);
    }
    return r;
}

inline void ExpectUvRange(const orvik::gpu::Mesh& mesh, float lo, float hi) {
    const orvik::Vector4 r = UvRange(mesh);
    EXPECT_NEAR(r.x, lo, 1e-6f);
    EXPECT_NEAR(r.y, lo, 1e-6f);
    EXPECT_NEAR(r.z, hi, 1e-6f);
    EXPECT_NEAR(r.w, hi, 1e-6f);
}

// The only entry of a cache (fails the test when there is not exactly one).
inline const ET::ETRayMeshCache::MeshKeyValue& OnlyEntry(const ET::ETRayMeshCache& cache, std::string* key = nullptr) {
    EXPECT_EQ(cache.Count(), 1u);
    if (cache.Count() == 0) throw std::runtime_error("the mesh cache is empty");
    const auto& entry = *cache.Entries().frameCache.begin();
    if (key) *key = entry.first;
    return entry.second;
}

// The view and projection of the card camera as the test expects them (independently of the
// camera class): a world point (x, y, z) lands at view (x, y, -(z + D)); the projection is the GL
// perspective of 46 degrees with the aspect ow / oh, near 0.001 and far 10000.
inline void ExpectCardCamera(const orvik::gpu::RecordedDraw& d, Vector2Int org, Vector2Int expand) {
    const double D = CameraDistance(expand.y);
    const orvik::Vector4 p = d.view * orvik::Vector4(3, -5, 7, 1);
    EXPECT_NEAR(p.x, 3, 1e-3);
    EXPECT_NEAR(p.y, -5, 1e-3);
    EXPECT_NEAR(p.z, -(7 + D), 1e-2 * std::max(1.0, D / 100));
    const double cot = 1.0 / std::tan(23.0 * 3.14159265358979 / 180.0), n = 0.001, f = 10000;
    EXPECT_NEAR(d.projection.m00(), cot / (double(org.x) / org.y), 1e-4);
    EXPECT_NEAR(d.projection.m11(), cot, 1e-4);
    EXPECT_NEAR(d.projection.m22(), -(f + n) / (f - n), 1e-5);
    EXPECT_NEAR(d.projection.m23(), -2 * f * n / (f - n), 1e-5);
    EXPECT_NEAR(d.projection.m32(), -1, 1e-6);
    EXPECT_NEAR(d.projection.m33(), 0, 1e-6);
}

// ---- checks shared by the card effects ------------------------------------------------------------

// privExpandedSize x 1.5, rounded up per component.
template <class T>
void ExpectCanvasGrowsByHalf(const std::string& key) {
    struct Case {
        Vector2Int before, after;
    };
    const Case cases[] = {{{1080, 1920}, {1620, 2880}}, {{1081, 7}, {1622, 11}}, {{1, 1}, {2, 2}}, {{20, 12}, {30, 18}}};
    for (const Case& c : cases) {
        auto e = MakeLoadedAs<T>(key);
        // A large preview and a small clip scale would grow the adapter's own canvas far more.
        auto ctx = Context(ETClipType::ResourceLayer, {5000, 5000});
        ctx.SPTR.currentScale.pkgValue_Vector4 = ET::ETVector4Entity(0.1, 0.1, 1, 1);
        e->SetFPSParameter(ctx);
        Modrel::MdExpandSizeEntity record;
        record.oriRenderSize = record.expandedSize = {3, 3};
        record.privExpandedSize = c.before;
        const Vector2Int got = static_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, record);
        EXPECT_EQ(got.x, c.after.x);
        EXPECT_EQ(got.y, c.after.y);
    }
}

// On each layer type given, without an expand-size record: at zero rotation the quad fills the
// output and samples the whole input, so the picture comes back (two fixtures); the mesh spans
// 0 to 1 and its key repeats the output size.
template <class T>
void ExpectZeroRotationReproducesTheInput(const std::string& key, const std::vector<ETClipType>& types) {
    for (const ETClipType type : types)
        for (const Image& in : {GradientFixture(), PhotoLike()}) {
            SCOPED_TRACE("layer type " + std::to_string(int(type)) + ", " + std::to_string(in.w) + "x" +
                         std::to_string(in.h));
            auto e = MakeLoadedAs<T>(key);
            e->SetFPSParameter(Context(type, {in.w, in.h}));
            const Image out = RenderRoot(*e, in);
            EXPECT_LE(MaxDifference(out, in), 2);
            std::string k;
            ExpectUvRange(*OnlyEntry(e->CachedMeshes(), &k).mesh, 0.0f, 1.0f);
            const std::string size = std::to_string(in.w) + std::to_string(in.h);
            EXPECT_EQ(k, size + size + "22");
        }
}

// On each layer type given, on the canvas the effect grew from 20 x 12 to 30 x 18: the quad
// covers the layer's own 20 x 12 pixels in the middle and shows the central 1 / 1.5 of the input
// there (where the layer's picture is); the margin stays transparent. The mesh spans 1/6 to 5/6.
template <class T>
void ExpectEnlargedCanvasShowsTheLayerInTheMiddle(const std::string& key, const std::vector<ETClipType>& types) {
    for (const ETClipType type : types) {
        SCOPED_TRACE("layer type " + std::to_string(int(type)));
        auto r = EnlargedRig<T>(key, {20, 12}, type);
        ASSERT_EQ(r.E.x, 30);
        ASSERT_EQ(r.E.y, 18);
        const Image in = EnlargedInput(r.O, r.E);
        const Image out = RenderRoot(*r.effect, in);
        Image want = Flat(r.E.x, r.E.y, {0, 0, 0, 0});
        for (int y = 3; y < 15; ++y)
            for (int x = 5; x < 25; ++x)
                for (int c = 0; c < 4; ++c) want.at(x, y, c) = in.at(x, y, c);
        EXPECT_LE(MaxDifference(out, want), 2);
        std::string k;
        ExpectUvRange(*OnlyEntry(r.effect->CachedMeshes(), &k).mesh, 1.0f / 6.0f, 5.0f / 6.0f);
        EXPECT_EQ(k, "2012301822");
    }
}

// Turned a quarter about y or x the card is seen edge-on: nothing is drawn. Turned part of the
// way about y its edges land where the camera's projection puts them (a tall output keeps both
// edges on screen).
template <class T>
void ExpectTurnsFollowTheCamera(const std::string& key, const std::function<void(T&)>& prepare = {}) {
    const int w = 24, h = 64;
    const Image in = Flat(w, h, {200, 100, 50, 255});
    for (const orvik::Vector4 rot : {orvik::Vector4(0, 90, 0, 0), orvik::Vector4(90, 0, 0, 0)}) {
        auto e = MakeLoadedAs<T>(key);
        if (prepare) prepare(*e);
        e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {w, h}));
        SetVector(*e, "_Rotation", rot);
        EXPECT_EQ(CountOpaque(RenderRoot(*e, in)), 0) << rot.x << " " << rot.y;
    }
    for (const double degrees : {50.0, -30.0}) {
        SCOPED_TRACE(degrees);
        auto e = MakeLoadedAs<T>(key);
        if (prepare) prepare(*e);
        e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {w, h}));
        SetVector(*e, "_Rotation", orvik::Vector4(0, static_cast<float>(degrees), 0, 0));
        const auto [right, left] = TurnedEdgesNdc(degrees, w, h);
        const auto [lo, hi] = CoveredColumns(RenderRoot(*e, in));
        // Pixel x covers the centres (x + 0.5) between the edges.
        EXPECT_NEAR(lo + 0.5, (left + 1) / 2 * w, 1.0);
        EXPECT_NEAR(hi + 0.5, (right + 1) / 2 * w, 1.0);
        EXPECT_LT(hi - lo + 1, w - 2);  // narrower than the unturned card
    }
}

// E(x, y, z) = Ry(y) Rx(x) Rz(z) applied to v, from the axis rotations written out.
inline orvik::Vector3 EulerApplied(orvik::Vector3 e, orvik::Vector3 v) {
    const double k = 3.14159265358979 / 180.0, x = e.x * k, y = e.y * k, z = e.z * k;
    const double a0 = std::cos(z) * v.x - std::sin(z) * v.y, a1 = std::sin(z) * v.x + std::cos(z) * v.y, a2 = v.z;
    const double b0 = a0, b1 = std::cos(x) * a1 - std::sin(x) * a2, b2 = std::sin(x) * a1 + std::cos(x) * a2;
    return {float(std::cos(y) * b0 + std::sin(y) * b2), float(b1), float(-std::sin(y) * b0 + std::cos(y) * b2)};
}

// Each render records one mesh draw of the class shader (pass 0) into the output with its own
// "_Rotation", the camera's view and projection and the model turning by that rotation; a quad of
// another size is another mesh, and the first size's mesh is drawn again when it comes back.
template <class T>
void ExpectEachDrawKeepsItsOwnValues(const std::string& key, const std::string& shader,
                                     const std::function<void(T&)>& prepare = {}) {
    auto e = MakeLoadedAs<T>(key);
    if (prepare) prepare(*e);
    e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {32, 16}));
    const orvik::Vector4 rots[] = {{10, 20, 30, 0}, {0, 45, 0, 0}, {-15, 0, 5, 0}};
    const Vector2Int sizes[] = {{32, 16}, {24, 24}, {32, 16}};
    std::vector<std::shared_ptr<orvik::gpu::RenderTexture>> outs;
    orvik::gpu::DrawRecorder rec;
    for (int i = 0; i < 3; ++i) {
        SetVector(*e, "_Rotation", rots[i]);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(sizes[i].x, sizes[i].y, {90, 90, 90, 255})));
        outs.push_back(MakeTarget(sizes[i].x, sizes[i].y));
        RenderInto(*e, outs.back());
    }
    const auto draws = rec.MeshDrawsOf(shader);
    ASSERT_EQ(draws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& d = draws[static_cast<size_t>(i)];
        EXPECT_EQ(d.pass, 0);
        EXPECT_EQ(d.target.id, outs[static_cast<size_t>(i)].get());
        const orvik::Vector4 r = d.Vector("_Rotation");
        EXPECT_FLOAT_EQ(r.x, rots[i].x);
        EXPECT_FLOAT_EQ(r.y, rots[i].y);
        EXPECT_FLOAT_EQ(r.z, rots[i].z);
        ExpectCardCamera(d, sizes[i], sizes[i]);
        const orvik::Vector3 want = EulerApplied({rots[i].x, rots[i].y, rots[i].z}, {0.6f, -0.8f, 0.0f});
        const orvik::Vector4 got = d.model * orvik::Vector4(0.6f, -0.8f, 0.0f, 1.0f);
        EXPECT_NEAR(got.x, want.x, 1e-5);
        EXPECT_NEAR(got.y, want.y, 1e-5);
        EXPECT_NEAR(got.z, want.z, 1e-5);
    }
    EXPECT_EQ(draws[0].mesh, draws[2].mesh);
    EXPECT_NE(draws[0].mesh, draws[1].mesh);
    EXPECT_EQ(e->CachedMeshes().Count(), 2u);
}

// The layer of 2 x 24 (canvas 3 x 36) and the layer of 22 x 4 (canvas 33 x 6) share the key text
// "224336" + "22": one effect on a resource layer that changes between them draws each with a quad
// of its own size, covering the layer's pixels in the middle of its canvas.
template <class T>
void ExpectSizesSharingAKeyTextEachGetTheirOwnQuad(const std::string& key, const std::function<void(T&)>& prepare = {}) {
    auto r = EnlargedRig<T>(key, {2, 24});
    if (prepare) prepare(*r.effect);
    struct Step {
        Vector2Int O;
        long minCovered, maxCovered;
    };
    // Edges on pixel centres may take one column more.
    const Step steps[] = {{{2, 24}, 48, 72}, {{22, 4}, 88, 92}, {{2, 24}, 48, 72}};
    for (const Step& st : steps) {
        SCOPED_TRACE(std::to_string(st.O.x) + "x" + std::to_string(st.O.y));
        r.record->privExpandedSize = st.O;
        const Vector2Int E = static_cast<Modrel::IMdExpandSizeEffect&>(*r.effect).Expand(0, *r.record);
        r.record->expandedSize = E;
        r.record->renderSize = E;
        const Image out = RenderRoot(*r.effect, Flat(E.x, E.y, {120, 130, 140, 255}));
        long covered = 0;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) covered += out.at(x, y, 3) > 127;
        EXPECT_GE(covered, st.minCovered);
        EXPECT_LE(covered, st.maxCovered);
        std::string k;
        const auto& entry = OnlyEntry(r.effect->CachedMeshes(), &k);
        EXPECT_EQ(k, "22433622");
        EXPECT_EQ(entry.orgSize.x, st.O.x);
        EXPECT_FLOAT_EQ(std::abs(entry.mesh->vertices()[0].x), st.O.x / 2.0f);
    }
}

// A 64 x 64 noise picture from an integer hash, opaque (the noise input of the lit cards).
inline Image NoisePicture() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return {int(h & 255), int((h >> 8) & 255), int((h >> 16) & 255), 255};
    });
}

}  // namespace raycardtest
