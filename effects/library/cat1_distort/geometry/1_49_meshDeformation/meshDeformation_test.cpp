// Mesh deformation 1_49_0: schema, the doubled canvas, the "_ScaleX" / "_ScaleY" assertion, the
// mesh (vertices, texture coordinates, triangles), the pictures drawn through it against copies,
// shifts and a CPU rasteriser of the mesh's triangles, the cache and its key, and the dots pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMDebug.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat1_distort/geometry/1_49_meshDeformation/ETEffect_1_49_0_meshDeformation.h"
#include "support/EffectFamilyTestSupport.h"

namespace mesh_deformation_test {
namespace {

using namespace efftest;
using ET::ETClipType;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Effect = ET::ETEffect_1_49_0_meshDeformation;
using orvik::Vector2;
using orvik::Vector2Int;

const char* const kShader = "ETEffect_1_49_0_meshDeformation";

class MeshDeformationSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MeshDeformationSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(MeshDeformation, MeshDeformationSchema,
                         ::testing::Values(KeySpec{"1_49_0", &Effect::GetEffectDescription, "<1_49_0>[网格变形]", 20240111,
                                                   {{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
                                                    {"_ScaleX", ETParamType::Int, "10", "列数"},
                                                    {"_ScaleY", ETParamType::Int, "10", "行数"},
                                                    {"_X0", ETParamType::Vector4, "(0, 0, 0, 0)", "上层左控点"},
                                                    {"_X1", ETParamType::Vector4, "(0.5, 0, 0, 0)", "上层中控点"},
                                                    {"_X2", ETParamType::Vector4, "(1, 0, 0, 0)", "上层右控点"},
                                                    {"_X3", ETParamType::Vector4, "(0, 0.5, 0, 0)", "中层左控点"},
                                                    {"_X4", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中层中控点"},
                                                    {"_X5", ETParamType::Vector4, "(1, 0.5, 0, 0)", "中层右控点"},
                                                    {"_X6", ETParamType::Vector4, "(0, 1, 0, 0)", "下层左控点"},
                                                    {"_X7", ETParamType::Vector4, "(0.5, 1, 0, 0)", "下层中控点"},
                                                    {"_X8", ETParamType::Vector4, "(1, 1, 0, 0)", "下层右控点"},
                                                    {"_ShowPoint", ETParamType::Int, "1", "控点显示"}}}),
                         KeySpecName);

// ---- rigs -------------------------------------------------------------------------------------------

void SetVector(ET::ETEffect& e, const std::string& key, float x, float y) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, orvik::Vector4(x, y, 0, 0)));
}

ET::ETEffect_Ability_FPS_Struct Context(ETClipType type, Vector2Int preview, bool dots) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.LayerType = type;
    ctx.PreviewSize = preview;
    ctx.ShowUIDots = dots;
    return ctx;
}

// An effect created by key on a resource layer of size O whose canvas the effect itself grows
// (its Expand through the interface, as the host layer asks it).
struct Rig {
    std::shared_ptr<Effect> effect;
    std::shared_ptr<Modrel::MdExpandSizeEntity> record;
    Vector2Int O, E;
};

Rig ResourceRig(Vector2Int O, bool dots = false) {
    Rig r;
    r.O = O;
    r.effect = MakeLoadedAs<Effect>("1_49_0");
    r.record = std::make_shared<Modrel::MdExpandSizeEntity>();
    r.record->oriRenderSize = O;
    r.record->privExpandedSize = O;
    r.record->expandedSize = O;
    r.E = static_cast<Modrel::IMdExpandSizeEffect&>(*r.effect).Expand(0, *r.record);
    r.record->expandedSize = r.E;
    r.record->renderSize = r.E;
    r.effect->ExpandSize(r.record);
    r.effect->SetFPSParameter(Context(ETClipType::ResourceLayer, r.E, dots));
    return r;
}

// A picture of the enlarged canvas: the layer (size O, centred) patterned, the margin magenta.
Image EnlargedInput(Vector2Int O, Vector2Int E) {
    const int x0 = (E.x - O.x) / 2, y0 = (E.y - O.y) / 2;
    return MakeImage(E.x, E.y, [=](int x, int y) -> std::array<int, 4> {
        if (x < x0 || x >= x0 + O.x || y < y0 || y >= y0 + O.y) return {255, 0, 255, 255};
        const int lx = x - x0, ly = y - y0, checker = ((lx / 3 + ly / 2) % 2) * 70;
        return {lx * 9 + checker, ly * 11, 200 - checker, 255 - (lx * 7 + ly * 5) % 90};
    });
}

// ---- canvas and parameter checks ------------------------------------------------------------------

TEST(MeshDeformation, TheCanvasDoublesTheSizeBeforeItRoundedUp) {
    struct Case {
        Vector2Int before, after;
    };
    const Case cases[] = {{{1080, 1920}, {2160, 3840}}, {{1081, 7}, {2162, 14}}, {{1, 1}, {2, 2}}};
    for (const Case& c : cases) {
        auto e = MakeLoadedAs<Effect>("1_49_0");
        // A large preview and a small clip scale would grow the adapter's own canvas far more.
        auto ctx = Context(ETClipType::ResourceLayer, {5000, 5000}, false);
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

// A grid count of 1 or less, or above 256 (the grid costs work and memory per point: 2147483647
// x 2147483647 asked for terabytes), fails the assertion naming the rule it breaks.
TEST(MeshDeformation, GridCountsOutsideTwoTo256FailTheAssertionAndKeepThePreviousValue) {
    struct Case {
        const char* key;
        int id;
        std::int32_t value;
        const char* rule;
    };
    const Case cases[] = {{"_ScaleX", F::P_ScaleX, 1, "> 1"},           {"_ScaleY", F::P_ScaleY, 0, "> 1"},
                          {"_ScaleX", F::P_ScaleX, -3, "> 1"},          {"_ScaleX", F::P_ScaleX, 257, "<= 256"},
                          {"_ScaleY", F::P_ScaleY, 2147483647, "<= 256"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = MakeLoadedAs<Effect>("1_49_0");
        e->SetupIntegerValue(c.key, c.id, 4);
        try {
            e->SetupIntegerValue(c.key, c.id, c.value);
            ADD_FAILURE() << "no assertion";
        } catch (const ET::ETAssertError& err) {
            EXPECT_EQ(std::string(err.what()), ET::ETDebug::AssertTag() + "[外部设置参数错误] " + c.key + " 参数必须 " +
                                                   c.rule + "，现在它的值是：" + std::to_string(c.value));
        }
        EXPECT_EQ(e->GetMatInteger(c.id), 4);
        e->SetupIntegerValue(c.key, c.id, 2);
        EXPECT_EQ(e->GetMatInteger(c.id), 2);
        e->SetupIntegerValue(c.key, c.id, 256);
        EXPECT_EQ(e->GetMatInteger(c.id), 256);
    }
    // Other integers are not checked.
    auto e = MakeLoadedAs<Effect>("1_49_0");
    e->SetupIntegerValue("_ShowPoint", F::P_ShowPoint, 0);
    EXPECT_EQ(e->GetMatInteger(F::P_ShowPoint), 0);
}

TEST(MeshDeformation, TheExactFailureTextOfScaleXOne) {
    auto e = MakeLoadedAs<Effect>("1_49_0");
    try {
        e->SetupIntegerValue("_ScaleX", F::P_ScaleX, 1);
        ADD_FAILURE() << "no assertion";
    } catch (const ET::ETAssertError& err) {
        EXPECT_EQ(std::string(err.what()),
                  ET::ETDebug::AssertTag() + "[外部设置参数错误] _ScaleX 参数必须 > 1，现在它的值是：1");
    }
}

// ---- pictures ---------------------------------------------------------------------------------------

// Default points on a resource layer: the layer copied into the central half of the doubled
// canvas, the rest transparent; by key, on two fixtures, no temporary left (RenderRoot checks).
TEST(MeshDeformation, DefaultPointsCopyTheLayerIntoTheCentralHalfOfTheDoubledCanvas) {
    // 9 divides both sides, so the default 10 x 10 grid lies on whole pixels.
    for (const Vector2Int O : {Vector2Int(18, 18), Vector2Int(27, 18)}) {
        SCOPED_TRACE(std::to_string(O.x) + "x" + std::to_string(O.y));
        Rig r = ResourceRig(O);
        ASSERT_EQ(r.E.x, 2 * O.x);
        ASSERT_EQ(r.E.y, 2 * O.y);
        const Image in = EnlargedInput(O, r.E);
        const Image out = RenderRoot(*r.effect, in);
        const int x0 = O.x / 2, y0 = O.y / 2;
        Image want = Flat(r.E.x, r.E.y, {0, 0, 0, 0});
        for (int y = y0; y < y0 + O.y; ++y)
            for (int x = x0; x < x0 + O.x; ++x)
                for (int c = 0; c < 4; ++c) want.at(x, y, c) = in.at(x, y, c);
        EXPECT_LE(MaxDifference(out, want), 1);
        EXPECT_EQ(r.effect->CachedMeshes().Count(), 1u);
    }
}

// Off a resource or group layer (here an adjustment layer, without a record) the mesh spans the
// whole output and samples the whole input: a copy.
TEST(MeshDeformation, OtherLayersDrawOverTheWholeOutput) {
    auto e = MakeLoadedAs<Effect>("1_49_0");
    e->SetFPSParameter(Context(ETClipType::AdjustmentLayer, {36, 18}, false));
    const Image in = EnlargedInput({36, 18}, {36, 18});
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
}

// Every point moved by the same offset moves the picture by it (a similarity fit reproduces a
// translation): O = 36 x 18, offsets in layer fractions, y down; the shifts in output pixels,
// rows bottom-up.
TEST(MeshDeformation, MovingAllPointsAlikeShiftsThePicture) {
    struct Case {
        float dx, dy;
        int shiftX, shiftY;
    };
    const Case cases[] = {{0.25f, 0.0f, 9, 0}, {-0.25f, -0.5f, -9, 9}};
    const float lattice[9][2] = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        const Vector2Int O(36, 18);
        Rig r = ResourceRig(O);
        for (int k = 0; k < 9; ++k)
            SetVector(*r.effect, "_X" + std::to_string(k), lattice[k][0] + c.dx, lattice[k][1] + c.dy);
        const Image in = EnlargedInput(O, r.E);
        const Image out = RenderRoot(*r.effect, in);
        Image want = Flat(r.E.x, r.E.y, {0, 0, 0, 0});
        for (int y = O.y / 2; y < O.y / 2 + O.y; ++y)
            for (int x = O.x / 2; x < O.x / 2 + O.x; ++x)
                for (int ch = 0; ch < 4; ++ch) want.at(x + c.shiftX, y + c.shiftY, ch) = in.at(x, y, ch);
        EXPECT_LE(MaxDifference(out, want), 1);
    }
}

// ---- the mesh against a CPU rasteriser --------------------------------------------------------------

struct RefVertex {
    double x, y;  // canvas pixels about its centre, y up
    double u, v;
};

// The input read bilinearly at (u, v) (texel centres at (i + 0.5) / size, edges clamped).
std::array<double, 4> Bilinear(const Image& img, double u, double v) {
    const double sx = u * img.w - 0.5, sy = v * img.h - 0.5;
    const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
    const double fx = sx - x0, fy = sy - y0;
    const auto at = [&](int x, int y, int c) {
        return static_cast<double>(img.at(std::clamp(x, 0, img.w - 1), std::clamp(y, 0, img.h - 1), c));
    };
    std::array<double, 4> out{};
    for (int c = 0; c < 4; ++c)
        out[static_cast<size_t>(c)] = (1 - fy) * ((1 - fx) * at(x0, y0, c) + fx * at(x0 + 1, y0, c)) +
                                      fy * ((1 - fx) * at(x0, y0 + 1, c) + fx * at(x0 + 1, y0 + 1, c));
    return out;
}

// Every pixel centre of a w x h canvas inside one of the triangles gets the input at the
// barycentric blend of the triangle's texture coordinates; the rest is transparent.
Image Rasterise(const std::vector<RefVertex>& v, const std::vector<int>& triangles, const Image& input, int w, int h) {
    Image out = Flat(w, h, {0, 0, 0, 0});
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const double X = px + 0.5 - w / 2.0, Y = py + 0.5 - h / 2.0;
            for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
                const RefVertex &a = v[static_cast<size_t>(triangles[t])], &b = v[static_cast<size_t>(triangles[t + 1])],
                                &c = v[static_cast<size_t>(triangles[t + 2])];
                const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
                const double l0 = ((b.y - c.y) * (X - c.x) + (c.x - b.x) * (Y - c.y)) / d;
                const double l1 = ((c.y - a.y) * (X - c.x) + (a.x - c.x) * (Y - c.y)) / d;
                const double l2 = 1 - l0 - l1;
                if (l0 < 0 || l1 < 0 || l2 < 0) continue;
                const auto s = Bilinear(input, l0 * a.u + l1 * b.u + l2 * c.u, l0 * a.v + l1 * b.v + l2 * c.v);
                for (int ch = 0; ch < 4; ++ch) out.at(px, py, ch) = Byte(static_cast<int>(std::lround(s[static_cast<size_t>(ch)])));
                break;
            }
        }
    return out;
}

// A 3 x 3 grid is the control lattice itself. On O = 20 x 20 every shifted reference point is a
// lattice sample, so each grid point lands exactly on its moved control point: here "_X1"
// dragged up into the margin to (0.5, -0.25) and "_X4" right to (0.75, 0.5). The picture is
// then the piecewise-affine map of the eight triangles (a + 1, a + 3, a), (a + 1, a + 4, a + 3)
// with vertices (x, -y) of the moved points in pixels and texture coordinates (j / 2, 1 - i / 2)
// pulled into the central half.
TEST(MeshDeformation, AThreeByThreeGridDrawsTheTrianglesOfTheMovedPoints) {
    const Vector2Int O(20, 20);
    Rig r = ResourceRig(O);
    SetInt(*r.effect, "_ScaleX", 3);
    SetInt(*r.effect, "_ScaleY", 3);
    SetVector(*r.effect, "_X1", 0.5f, -0.25f);
    SetVector(*r.effect, "_X4", 0.75f, 0.5f);
    Image in = EnlargedInput(O, r.E);
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) in.at(x, y, 3) = 255;
    const Image out = RenderRoot(*r.effect, in);

    // Centred pixels, y down: (-10, -10) … (10, 10), "_X1" at (0, -15), "_X4" at (5, 0).
    const double pos[9][2] = {{-10, -10}, {0, -15}, {10, -10}, {-10, 0}, {5, 0}, {10, 0}, {-10, 10}, {0, 10}, {10, 10}};
    std::vector<RefVertex> vertices;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const double u = j / 2.0, v = 1 - i / 2.0;
            vertices.push_back({pos[i * 3 + j][0], -pos[i * 3 + j][1], (u - 0.5) / 2 + 0.5, (v - 0.5) / 2 + 0.5});
        }
    std::vector<int> triangles;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const int a = i * 3 + j;
            for (int k : {a + 1, a + 3, a, a + 1, a + 4, a + 3}) triangles.push_back(k);
        }
    const Image want = Rasterise(vertices, triangles, in, r.E.x, r.E.y);
    EXPECT_LE(MaxDifference(out, want), 2);
    // Above the layer (its top edge is row 29), under the dragged top point: the picture.
    EXPECT_EQ(out.at(19, 33, 3), 255);
    EXPECT_EQ(out.at(4, 33, 3), 0);
}

// "_ScaleX" 2, "_ScaleY" 2: four vertices at the layer's corners (y negated: the top row at
// positive y), two triangles (1, 2, 0) and (1, 3, 2), texture coordinates pulled into the
// central half.
TEST(MeshDeformation, ATwoByTwoGridIsFourVerticesAndTwoTriangles) {
    Rig r = ResourceRig({20, 20});
    SetInt(*r.effect, "_ScaleX", 2);
    SetInt(*r.effect, "_ScaleY", 2);
    RenderRoot(*r.effect, EnlargedInput(r.O, r.E));
    ASSERT_EQ(r.effect->CachedMeshes().Count(), 1u);
    const auto& mesh = *r.effect->CachedMeshes().frameCache.begin()->second.mesh;
    const std::vector<std::array<float, 5>> want = {
        {-10, 10, 0, 0.25f, 0.75f}, {10, 10, 0, 0.75f, 0.75f}, {-10, -10, 0, 0.25f, 0.25f}, {10, -10, 0, 0.75f, 0.25f}};
    ASSERT_EQ(mesh.vertices().size(), 4u);
    ASSERT_EQ(mesh.uv().size(), 4u);
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(mesh.vertices()[k].x, want[k][0], 1e-4) << k;
        EXPECT_NEAR(mesh.vertices()[k].y, want[k][1], 1e-4) << k;
        EXPECT_EQ(mesh.vertices()[k].z, want[k][2]) << k;
        EXPECT_FLOAT_EQ(mesh.uv()[k].x, want[k][3]) << k;
        EXPECT_FLOAT_EQ(mesh.uv()[k].y, want[k][4]) << k;
    }
    EXPECT_EQ(mesh.subMeshCount(), 1);
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<std::uint32_t>{1, 2, 0, 1, 3, 2}));
}

// ---- the cache --------------------------------------------------------------------------------------

TEST(MeshDeformation, TheCacheKeyEndsEveryFieldWithASeparator) {
    const std::vector<Vector2> lattice = {{0, 0}, {0.5f, 0}, {1, 0}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}};
    EXPECT_EQ(Effect::MeshCacheKey({20, 20}, {40, 40}, lattice, 10, 10, {0, 0, 1, 1}),
              "20,20,40,40,0,0,0.5,0,1,0,0,0.5,0.5,0.5,1,0.5,0,1,0.5,1,1,1,10,10,0,0,1,1,");
    std::vector<Vector2> a = lattice, b = lattice;
    a[0] = {0.1f, 25};
    b[0] = {0.12f, 5};
    EXPECT_NE(Effect::MeshCacheKey({20, 20}, {40, 40}, a, 10, 10, {0, 0, 1, 1}),
              Effect::MeshCacheKey({20, 20}, {40, 40}, b, 10, 10, {0, 0, 1, 1}));
    // Grid counts 1 and 23 against 12 and 3.
    EXPECT_NE(Effect::MeshCacheKey({1, 23}, {40, 40}, lattice, 10, 10, {0, 0, 1, 1}),
              Effect::MeshCacheKey({12, 3}, {40, 40}, lattice, 10, 10, {0, 0, 1, 1}));
}

// A repeated frame reuses its mesh. "_X0" (0.1, 25) and then (0.12, 5), whose texts joined
// without a separator read alike, build two meshes, and the second frame is drawn as a fresh
// effect draws it, not with the first one's mesh. DoClear empties the cache.
// A control point 3000 layer sizes off the layer would make the deformation's field cover
// 60035 x 60015 pixels (the grid spans -10..10, the point lies at (-60010, 59990) in centred
// pixels of the 20 x 20 layer, plus the 15 of margin): the render fails naming the limit, holds
// nothing, and with the point back the effect draws as a fresh one does.
TEST(MeshDeformation, ControlPointsFarOffTheLayerFailTheRenderNamingTheDomainLimit) {
    const Vector2Int O(20, 20);
    Rig r = ResourceRig(O);
    const Image in = EnlargedInput(O, r.E);
    SetVector(*r.effect, "_X0", -3000, 3000);
    SetTexture(*r.effect, "_InputTex", MakeTexture(in));
    try {
        r.effect->Render(nullptr, MakeTarget(r.E.x, r.E.y)).GetResult();
        ADD_FAILURE() << "the render did not fail";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "效果 key=1_49_0: the control points span a deformation domain of 60035x60015 "
                                         "pixels, more than the 33554432 the mesh deformation allows");
    }
    EXPECT_EQ(r.effect->HeldTemporaryCount(), 0u);
    SetVector(*r.effect, "_X0", 0, 0);
    Rig fresh = ResourceRig(O);
    EXPECT_EQ(RenderRoot(*r.effect, in), RenderRoot(*fresh.effect, in));
}

TEST(MeshDeformation, EachPointSetGetsItsOwnMeshUntilDoClear) {
    const Vector2Int O(20, 20);
    Rig r = ResourceRig(O);
    const Image in = EnlargedInput(O, r.E);
    const Image first = RenderRoot(*r.effect, in);
    const auto mesh = r.effect->CachedMeshes().frameCache.begin()->second.mesh;
    EXPECT_EQ(RenderRoot(*r.effect, in), first);
    EXPECT_EQ(r.effect->CachedMeshes().Count(), 1u);
    EXPECT_EQ(r.effect->CachedMeshes().frameCache.begin()->second.mesh, mesh);

    SetVector(*r.effect, "_X0", 0.1f, 25);
    RenderRoot(*r.effect, in);
    SetVector(*r.effect, "_X0", 0.12f, 5);
    const Image second = RenderRoot(*r.effect, in);
    EXPECT_EQ(r.effect->CachedMeshes().Count(), 3u);

    Rig fresh = ResourceRig(O);
    SetVector(*fresh.effect, "_X0", 0.12f, 5);
    EXPECT_EQ(second, RenderRoot(*fresh.effect, in));
    EXPECT_GT(MaxDifference(second, first), 0);
    // Its display point: E / 2 + (v - 0.5) O = (12.4, 110) over E = 40, y flipped.
    const Effect::MeshKeyValue& entry = fresh.effect->CachedMeshes().frameCache.begin()->second;
    EXPECT_NEAR(entry.movedPoint3x3[0].x, 0.31, 1e-6);
    EXPECT_NEAR(entry.movedPoint3x3[0].y, -1.75, 1e-6);

    r.effect->DoClear();
    EXPECT_EQ(r.effect->CachedMeshes().Count(), 0u);
    RenderRoot(*r.effect, in);
    EXPECT_EQ(r.effect->CachedMeshes().Count(), 1u);
}

// On a text layer the points are mapped into the effect zone (the layer's rectangle over the
// preview); moving the rectangle alone gives a new key and a new mesh. Identity either way.
TEST(MeshDeformation, OnAVectorLayerThePointsFollowTheZone) {
    auto e = MakeLoadedAs<Effect>("1_49_0");
    const Vector2Int size(36, 18);
    auto ctx = Context(ETClipType::TextLayer, size, false);
    ctx.SPTR.rectangleUiPoint.bottom_left = ET::ETVector2Entity(-9, -4.5);
    ctx.SPTR.rectangleUiPoint.top_right = ET::ETVector2Entity(9, 4.5);
    e->SetFPSParameter(ctx);
    const Image in = EnlargedInput(size, size);
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    ASSERT_EQ(e->CachedMeshes().Count(), 1u);
    // "_X0" (0, 0) -> zone corner (0.25, 0.25) -> display (9, 4.5) of 36 x 18 -> (0.25, 0.75).
    const auto& first = e->CachedMeshes().frameCache.begin()->second;
    EXPECT_NEAR(first.movedPoint3x3[0].x, 0.25, 1e-6);
    EXPECT_NEAR(first.movedPoint3x3[0].y, 0.75, 1e-6);

    ctx.SPTR.rectangleUiPoint.bottom_left = ET::ETVector2Entity(-18, -9);
    ctx.SPTR.rectangleUiPoint.top_right = ET::ETVector2Entity(0, 0);
    e->SetFPSParameter(ctx);
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    EXPECT_EQ(e->CachedMeshes().Count(), 2u);
}

// ---- the dots pass ----------------------------------------------------------------------------------

// Dots only when "_ShowPoint" is 1 and the context shows dots: then pass 1 draws over a temporary
// holding the mesh picture, with "_Amount" the grid point count and "_PreviewSize" (w, h, 0, 0);
// the centre control point is a red dot and a grid point away from the control points a cyan one.
// Otherwise nothing but the mesh is drawn.
TEST(MeshDeformation, DotsOnlyWhenAskedForAndShown) {
    struct Case {
        std::int32_t showPoint;
        bool contextDots, drawn;
    };
    const Case cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    const Vector2Int O(36, 36);
    Image plain;
    {
        Rig r = ResourceRig(O, false);
        plain = RenderRoot(*r.effect, EnlargedInput(O, r.E));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.showPoint) + " " + std::to_string(c.contextDots));
        Rig r = ResourceRig(O, c.contextDots);
        SetInt(*r.effect, "_ShowPoint", c.showPoint);
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*r.effect, EnlargedInput(O, r.E));
        const auto dots = rec.DrawsOf(kShader);
        if (!c.drawn) {
            EXPECT_TRUE(dots.empty());
            EXPECT_EQ(out, plain);
            continue;
        }
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(dots[0].pass, 1);
        EXPECT_EQ(dots[0].Int("_Amount"), 100);
        const orvik::Vector4 preview = dots[0].Vector("_PreviewSize");
        EXPECT_EQ(preview.x, 72.0f);
        EXPECT_EQ(preview.y, 72.0f);
        EXPECT_EQ(preview.z, 0.0f);
        EXPECT_EQ(preview.w, 0.0f);
        EXPECT_EQ(dots[0].Texture("_InputTex").width, 72);
        EXPECT_NE(dots[0].Texture("_InputTex").id, dots[0].target.id);
        const std::array<int, 4> red = {255, 64, 26, 255}, cyan = {51, 204, 255, 255};
        for (int ch = 0; ch < 4; ++ch) {
            EXPECT_NEAR(out.at(36, 36, ch), red[static_cast<size_t>(ch)], 1) << ch;
            EXPECT_NEAR(out.at(22, 50, ch), cyan[static_cast<size_t>(ch)], 1) << ch;
            EXPECT_EQ(out.at(32, 32, ch), plain.at(32, 32, ch)) << ch;  // between dots: the picture
        }
    }
}

class ErrorSink final : public COMDebug::IDebug {
public:
    std::vector<std::string> errors;
    void Log(COMDebug::LogType type, const COMDebug::MessageProducer& message, const void*) override {
        if (type == COMDebug::LogType::Error) errors.push_back(message());
    }
};

struct ScopedSink {
    std::shared_ptr<ErrorSink> sink = std::make_shared<ErrorSink>();
    ScopedSink() { COMDebug::instance = sink; }
    ~ScopedSink() { COMDebug::instance.reset(); }
};

// More grid points than "_ColorGrid" holds: the first 400 are shown, "_Amount" says 400 and an
// error is logged; exactly 400 log nothing. O = 20 x 38, E = 40 x 76: point 0 is the top-left
// corner (0.25, 0.75) and point 399 (row 19, column 0 of 21) the bottom-left one (0.25, 0.25).
TEST(MeshDeformation, MoreThan400GridPointsShowTheFirst400AndLogAnError) {
    struct Case {
        std::int32_t columns, rows;
        size_t errors;
    };
    const Case cases[] = {{21, 20, 1}, {20, 20, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        ScopedSink log;
        Rig r = ResourceRig({20, 38}, true);
        SetInt(*r.effect, "_ScaleX", c.columns);
        SetInt(*r.effect, "_ScaleY", c.rows);
        RenderRoot(*r.effect, EnlargedInput(r.O, r.E));
        ASSERT_EQ(log.sink->errors.size(), c.errors);
        if (c.errors) {
            EXPECT_NE(log.sink->errors[0].find("420"), std::string::npos) << log.sink->errors[0];
        }
        EXPECT_EQ(r.effect->GetMatInteger(F::P_Amount), 400);
        const std::vector<float> grid = r.effect->GetMatFloatArray(F::P_ColorGrid);
        ASSERT_EQ(grid.size(), 800u);
        const auto& entry = r.effect->CachedMeshes().frameCache.begin()->second;
        ASSERT_EQ(entry.testPoints.size(), static_cast<size_t>(c.columns * c.rows));
        for (size_t i = 0; i < 400; ++i) {
            ASSERT_EQ(grid[i * 2], entry.testPoints[i].x) << i;
            ASSERT_EQ(grid[i * 2 + 1], entry.testPoints[i].y) << i;
        }
        EXPECT_NEAR(grid[0], 0.25f, 1e-6);
        EXPECT_NEAR(grid[1], 0.75f, 1e-6);
        if (c.columns == 21) {
            EXPECT_NEAR(grid[798], 0.25f, 1e-6);
            EXPECT_NEAR(grid[799], 0.25f, 1e-6);
        }
    }
}

}  // namespace
}  // namespace mesh_deformation_test
