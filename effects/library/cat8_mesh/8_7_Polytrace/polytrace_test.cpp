// The low-polygon traces 8_7_0 and 8_7_1: schemas, the chunking of points and edges, the picking
// step and kernel, the triangle boxes, the kernels' record contract (points on a picture's edges,
// border pins, a count held to the buffer), the per-triangle draws with their own values, the
// face colours, the blends, and the failure paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat8_mesh/8_7_Polytrace/ETEffect_8_7_0_Polytrace.h"
#include "effects/library/cat8_mesh/8_7_Polytrace/ETEffect_8_7_1_Polytrace.h"
#include "effects/library/cat8_mesh/8_7_Polytrace/ETPolytraceShared.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "support/EffectFamilyTestSupport.h"

namespace polytrace_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using ET::ETRenderStatus;
using V0 = ET::ETEffect_8_7_0_Polytrace;
using V1 = ET::ETEffect_8_7_1_Polytrace;
using orvik::geometry::DelaunayEdge;
using orvik::geometry::Point2d;
namespace pt = ET::polytrace;

const char* const kShader0 = "ETEffect_8_7_0_Polytrace";
const char* const kShader1 = "ETEffect_8_7_1_Polytrace";

// ---- schemas ---------------------------------------------------------------------------------

std::vector<ParamSpec> Rows(bool withOpacity) {
    const std::vector<std::pair<std::string, std::string>> offOn = {{"关", "0"}, {"开", "1"}};
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入纹理"},
        {"_InputTexNoise", ETParamType::UrlInput, "null", "随机"},
        DoubleSlider("_Threshold", "0.5", "阈值", 0, 1),
        DoubleSlider("_StepSize", "0.05", "大小", 0, 1),
        DoubleSlider("_Distance", "0", "分散", 0, 1),
        {"_Triangle", ETParamType::Int, "1", "绘制面", Style::List, 0, 0, offOn},
        {"_EdgeThin", ETParamType::Int, "1", "固定边缘", Style::List, 0, 0, offOn},
        {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0,
         {{"sobel", "0"}, {"scharr", "1"}, {"亮度", "2"}, {"色相", "3"}, {"alpha", "4"}}},
        {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
         {{"正常", "0"}, {"叠加", "1"}, {"相加", "2"}, {"滤色", "3"}, {"正片叠底", "4"}, {"柔光", "5"}}},
    };
    if (withOpacity) rows.push_back(DoubleSlider("_Opacity", "1", "不透明度", 0, 1));
    const std::vector<ParamSpec> rest = {
        {"_Line", ETParamType::Int, "0", "线条", Style::List, 0, 0, offOn},
        {"_ColorLine", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
        DoubleSlider("_WidthLine", "0.02", "粗细", 0, 1),
        {"_Point", ETParamType::Int, "0", "点", Style::List, 0, 0, offOn},
        {"_PointColor", ETParamType::Color, "RGBA(0.686, 0.882, 0.98, 1)", "颜色"},
        DoubleSlider("_PointSize", "0.02", "大小", 0, 1),
        {"_PointMode", ETParamType::Int, "0", "样式", Style::List, 0, 0,
         {{"圆形", "0"}, {"正方形", "1"}, {"三角形", "2"}, {"十字形", "3"}}},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

class PolytraceSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(PolytraceSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Polytrace, PolytraceSchema,
    ::testing::Values(KeySpec{"8_7_0", &V0::GetEffectDescription, "<8_7_0>[Polytrace镜面迹线]", 20240606, Rows(false)},
                      KeySpec{"8_7_1", &V1::GetEffectDescription, "<8_7_1>[Polytrace镜面迹线]", 20240606, Rows(true)}),
    KeySpecName);

// The effect by key, with the picture parameter the host always gives it (the effect does not
// read "_InputTexNoise"; a small grey picture stands for "ET_Noise256.png").
template <class E = ET::ETEffect>
std::shared_ptr<E> Make(const std::string& key) {
    auto e = MakeLoadedAs<E>(key);
    e->UpdateEffectParameterAsync(
        Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(Flat(4, 4, {128, 128, 128, 255})))));
    return e;
}

// ---- pure helpers ------------------------------------------------------------------------------

std::vector<DelaunayEdge> SyntheticEdges(int n) {
    std::vector<DelaunayEdge> edges;
    for (int i = 0; i < n; ++i) edges.push_back({{{double(i), 1.0}, i}, {{double(i), 2.0}, i + 1}});
    return edges;
}

TEST(PolytraceChunks, FiveHundredEdgesFillOneChunkAndTheFiveHundredAndFirstStartsAnother) {
    struct Case { int edges; std::vector<size_t> sizes; std::vector<int> passes; };
    const std::vector<Case> cases = {{0, {}, {}},
                                     {1, {4}, {4}},
                                     {500, {2000}, {5}},
                                     {501, {2000, 4}, {5, 4}},
                                     {1000, {2000, 2000}, {5, 5}},
                                     {1001, {2000, 2000, 4}, {5, 5, 4}}};
    for (const Case& c : cases) {
        const auto chunks = pt::SegmentChunks(SyntheticEdges(c.edges));
        ASSERT_EQ(chunks.size(), c.sizes.size()) << c.edges;
        for (size_t k = 0; k < chunks.size(); ++k) {
            EXPECT_EQ(chunks[k].size(), c.sizes[k]) << c.edges;
            EXPECT_EQ(pt::LinePass(chunks[k]), c.passes[k]) << c.edges;
        }
    }
    // Edge 500 (the 501st) opens the second chunk: x1, y1, x2, y2 of its ends, in order.
    const auto chunks = pt::SegmentChunks(SyntheticEdges(501));
    EXPECT_EQ(chunks[1], (std::vector<float>{500, 1, 500, 2}));
    EXPECT_EQ(std::vector<float>(chunks[0].begin() + 4, chunks[0].begin() + 8), (std::vector<float>{1, 1, 1, 2}));
}

TEST(PolytraceChunks, AThousandPointsFillOneChunk) {
    struct Case { int points; std::vector<size_t> sizes; std::vector<int> passes; };
    const std::vector<Case> cases = {
        {0, {}, {}}, {1, {2}, {2}}, {1000, {2000}, {3}}, {1001, {2000, 2}, {3, 2}}, {2500, {2000, 2000, 1000}, {3, 3, 2}}};
    for (const Case& c : cases) {
        std::vector<Point2d> pts;
        for (int i = 0; i < c.points; ++i) pts.push_back({double(i), double(2 * i)});
        const auto chunks = pt::PointChunks(pts);
        ASSERT_EQ(chunks.size(), c.sizes.size()) << c.points;
        for (size_t k = 0; k < chunks.size(); ++k) {
            EXPECT_EQ(chunks[k].size(), c.sizes[k]) << c.points;
            EXPECT_EQ(pt::MarkPass(chunks[k]), c.passes[k]) << c.points;
        }
        if (c.points > 1000) {  // point 1000 opens chunk 2
            EXPECT_EQ(chunks[1][0], 1000.0f);
            EXPECT_EQ(chunks[1][1], 2000.0f);
        }
    }
}

TEST(PolytraceHelpers, StepIsTheTruncatedFractionOfTheWidth) {
    struct Case { double step; int w, h, expected; };
    const std::vector<Case> cases = {{0.05, 1080, 1920, 54}, {0.05, 100, 100, 5}, {double(0.05f), 1080, 10, 54},
                                     {0.0999, 100, 100, 9},  {0, 100, 100, 0},    {-0.5, 100, 100, 0},
                                     {NAN, 100, 100, 0},     {1e30, 100, 50, 100}, {1, 100, 300, 100}};
    for (const Case& c : cases) EXPECT_EQ(pt::StepPixels(c.step, c.w, c.h), c.expected) << c.step << " " << c.w;
}

TEST(PolytraceHelpers, KernelAndBlendChoices) {
    EXPECT_EQ(pt::KernelName(0), "CSMain");
    for (const int v : {1, 2, -1, 99}) EXPECT_EQ(pt::KernelName(v), "CSMain2") << v;
    // First version: 0 and values outside 1..5 copy; second: 0 blends normally, outside 0..5 own pass.
    const std::vector<std::array<int, 3>> rows = {{0, -1, 0},  {1, 30, 30}, {2, 20, 20}, {3, 22, 22},
                                                  {4, 11, 11}, {5, 31, 31}, {6, -1, -1}, {-1, -1, -1}};
    for (const auto& r : rows) {
        EXPECT_EQ(pt::BlendModeNumber(r[0], false), r[1]) << r[0];
        EXPECT_EQ(pt::BlendModeNumber(r[0], true), r[2]) << r[0];
    }
    EXPECT_EQ(pt::TrianglePass(0, 0, 0), 0);
    EXPECT_EQ(pt::TrianglePass(1, 0, 0), 1);
    EXPECT_EQ(pt::TrianglePass(0, 1, 0), 2);
    EXPECT_EQ(pt::TrianglePass(0, 0, 1), 4);
    EXPECT_EQ(pt::TrianglePass(1, 1, 1), 7);
    EXPECT_EQ(pt::TrianglePass(2, 1, 5), 2);  // only the value 1 switches a bit on
    // The edge key: the smaller id first.
    EXPECT_EQ(V0::GetKey({{0, 0}, 7}, {{1, 1}, 3}), "3_7");
    EXPECT_EQ(V0::GetKey({{0, 0}, 3}, {{1, 1}, 12}), "3_12");
    EXPECT_EQ(V0::GetKey({{0, 0}, 5}, {{1, 1}, 5}), "5_5");
}

TEST(PolytraceHelpers, CoordinatesPackFourToAVector) {
    const auto packed = pt::PackCoordinates({1, 2, 3, 4, 5, 6});
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(std::vector<float>({packed[0].x, packed[0].y, packed[0].z, packed[0].w}), std::vector<float>({1, 2, 3, 4}));
    EXPECT_EQ(std::vector<float>({packed[1].x, packed[1].y, packed[1].z, packed[1].w}), std::vector<float>({5, 6, 0, 0}));
    EXPECT_EQ(pt::PackCoordinates(std::vector<float>(2000, 1.0f)).size(), 500u);
    EXPECT_TRUE(pt::PackCoordinates({}).empty());
}

TEST(PolytraceHelpers, TriangleBoxAndEnlargement) {
    const std::array<float, 6> tri = {10, 10, 30, 10, 10, 40};
    const pt::Box wide = pt::TriangleBox(tri, true, 100, 100);
    EXPECT_EQ(std::vector<float>({wide.left, wide.bottom, wide.right, wide.top}), std::vector<float>({0, 0, 80, 90}));
    const pt::Box tight = pt::TriangleBox(tri, false, 100, 100);
    EXPECT_EQ(std::vector<float>({tight.left, tight.bottom, tight.right, tight.top}),
              std::vector<float>({10, 10, 30, 40}));
    // Centroid (50/3, 20): every corner twice as far from it.
    const auto big = pt::Enlarge(tri, 2.0f);
    const float cx = 50.0f / 3.0f, cy = 20.0f;
    const std::array<float, 6> expected = {cx + (10 - cx) * 2, cy + (10 - cy) * 2, cx + (30 - cx) * 2,
                                           cy + (10 - cy) * 2, cx + (10 - cx) * 2, cy + (40 - cy) * 2};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(big[i], expected[i], 1e-4f) << i;
    EXPECT_EQ(V1::计算一个放大点位信息(tri, 1.0f), tri);
}

// ---- pictures ----------------------------------------------------------------------------------

// Black (or grey) with, for every target t, white pixels at t + (1, 0) and t + (0, 1): the Sobel
// strength peaks (sqrt(8) / 4 of the contrast) at t and t + (1, 1) only, the lower one first, so
// with a threshold above half the contrast's 0.5 the kernel picks exactly t in a cell holding
// both (cells of 5 pixels starting at multiples of 5).
Image MarkedPicture(int w, int h, const std::vector<std::array<int, 2>>& targets, int bg) {
    Image img = Flat(w, h, {bg, bg, bg, 255});
    for (const auto& t : targets)
        for (const auto& d : {std::array<int, 2>{1, 0}, std::array<int, 2>{0, 1}})
            for (int c = 0; c < 3; ++c) img.at(t[0] + d[0], t[1] + d[1], c) = 255;
    return img;
}

const std::vector<std::array<int, 2>> kTriangle = {{10, 10}, {30, 10}, {10, 40}};

template <class E>
void Configure(E& e, int edgeThin, double threshold, double stepSize) {
    SetInt(e, "_EdgeThin", edgeThin);
    SetDouble(e, "_Threshold", threshold);
    SetDouble(e, "_StepSize", stepSize);
}

// The passes of the recorded draws of `shader`, in order.
std::vector<int> PassesOf(const orvik::gpu::DrawRecorder& rec, const std::string& shader) {
    std::vector<int> passes;
    for (const auto& d : rec.DrawsOf(shader)) passes.push_back(d.pass);
    return passes;
}

bool SameCorners(const std::vector<float>& got, std::vector<std::array<float, 2>> want, float tol) {
    if (got.size() != 6) return false;
    for (size_t i = 0; i < 3; ++i) {
        auto it = std::find_if(want.begin(), want.end(), [&](const std::array<float, 2>& p) {
            return std::fabs(p[0] - got[2 * i]) <= tol && std::fabs(p[1] - got[2 * i + 1]) <= tol;
        });
        if (it == want.end()) return false;
        want.erase(it);
    }
    return true;
}

// ---- the kernels ---------------------------------------------------------------------------------

TEST(PolytraceKernel, PointsOfAWhiteSquareLieOnItsOutline) {
    // White square [30, 70) x [30, 70) on black, 100 x 100, cells of 5, threshold 0.5.
    const Image img = MakeImage(100, 100, [](int x, int y) {
        const int v = (x >= 30 && x < 70 && y >= 30 && y < 70) ? 255 : 0;
        return std::array<int, 4>{v, v, v, 255};
    });
    auto e = Make<V0>("8_7_0");
    Configure(*e, 0, 0.5, 0.05);
    RenderRoot(*e, img);
    const auto& recs = e->Picker();
    ASSERT_TRUE(recs.HasBuffers());
    std::vector<float> raw(e->LastPointCount() * 5);
    ASSERT_GT(raw.size(), 0u);
    recs.pointsBuffer()->GetData(raw.data(), raw.size() * sizeof(float));
    std::array<int, 4> perSide{};  // x = 30, x = 70, y = 30, y = 70
    std::set<std::pair<int, int>> cells;
    for (size_t i = 0; i < e->LastPointCount(); ++i) {
        const float x = raw[i * 5 + 1], y = raw[i * 5 + 2];
        // Distance to the square's outline (the rectangle's boundary).
        const float dx = std::max({30.0f - x, 0.0f, x - 70.0f}), dy = std::max({30.0f - y, 0.0f, y - 70.0f});
        const bool inside = x > 30 && x < 70 && y > 30 && y < 70;
        const float d = inside ? std::min({x - 30, 70 - x, y - 30, 70 - y}) : std::hypot(dx, dy);
        EXPECT_LE(d, 2.0f) << x << "," << y;
        EXPECT_GT(raw[i * 5], 0.5f);  // its strength passed the threshold
        EXPECT_TRUE(cells.insert({int(x) / 5, int(y) / 5}).second) << "two points in one cell " << x << "," << y;
        if (y > 31 && y < 69) {
            if (std::fabs(x - 30) <= 2) ++perSide[0];
            if (std::fabs(x - 70) <= 2) ++perSide[1];
        }
        if (x > 31 && x < 69) {
            if (std::fabs(y - 30) <= 2) ++perSide[2];
            if (std::fabs(y - 70) <= 2) ++perSide[3];
        }
    }
    // Each side crosses 8 cells on either side of it: at least those hold points.
    for (int s = 0; s < 4; ++s) EXPECT_GE(perSide[static_cast<size_t>(s)], 12) << s;
}

TEST(PolytraceKernel, FixedEdgeKernelPinsTheBorderAtEveryStep) {
    // A flat picture has no edge: "CSMain" picks nothing, "CSMain2" only the border pins. On
    // 100 x 100 with a step of 5: x = 0, 5, ..., 95 and 100 on the bottom and top lines (42),
    // y = 5, ..., 95 on the left and right lines (38).
    const Image flat = Flat(100, 100, {90, 120, 200, 255});
    struct Case { int edgeThin; size_t points; };
    for (const Case c : {Case{0, 0}, Case{1, 80}, Case{7, 80}}) {
        auto e = Make<V0>("8_7_0");
        Configure(*e, c.edgeThin, 0.5, 0.05);
        RenderRoot(*e, flat);
        EXPECT_EQ(e->LastPointCount(), c.points) << c.edgeThin;
    }
    // On 1080 pixels the step of 0.05 is 54: 20 columns and the right border (a step of 53 or 55
    // would give 21 or 20 + 1 columns at other places; 54 gives x = 0 ... 1026 and 1080).
    auto e = Make<V0>("8_7_0");
    Configure(*e, 1, 0.5, 0.05);
    RenderRoot(*e, Flat(1080, 8, {90, 120, 200, 255}));
    EXPECT_EQ(e->LastPointCount(), 42u);
    std::vector<float> raw(42 * 5);
    e->Picker().pointsBuffer()->GetData(raw.data(), raw.size() * sizeof(float));
    std::set<float> xs;
    for (size_t i = 0; i < 42; ++i) xs.insert(raw[i * 5 + 1]);
    EXPECT_EQ(xs.size(), 21u);
    EXPECT_TRUE(xs.count(54.0f) && xs.count(1026.0f) && xs.count(1080.0f) && !xs.count(1053.0f));
}

TEST(PolytraceKernel, TheCountNeverExceedsTheBuffer) {
    // A checker of single pixels has an edge everywhere: with a step of 1 every pixel offers a
    // point, far more than a three-record buffer holds.
    auto cs = orvik::gpu::ComputeShader::Find("ETEffect_8_7_0_Polytrace_CS");
    ASSERT_TRUE(cs);
    const Image checker = MakeImage(16, 16, [](int x, int y) {
        const int v = (x + y) % 2 ? 255 : 0;
        return std::array<int, 4>{v, v, v, 255};
    });
    auto tex = MakeTexture(checker);
    auto points = orvik::gpu::ComputeBuffer::Create(3, 20);
    auto counter = orvik::gpu::ComputeBuffer::Create(1, 4);
    for (const char* kernelName : {"CSMain", "CSMain2"}) {
        const int k = cs->FindKernel(kernelName);
        counter->SetData(std::vector<int>{0});
        cs->SetTexture(k, "_InputTex", tex);
        cs->SetBuffer(k, "_PointsBuffer", points);
        cs->SetBuffer(k, "_ResultBufferLength", counter);
        cs->SetInt(k, "_StepSize", 1);
        cs->SetInt(k, "_Width", 16);
        cs->SetInt(k, "_Height", 16);
        cs->SetFloat(k, "_Threshold", 0.1f);
        cs->Dispatch(k, 2, 2, 1);
        EXPECT_EQ(counter->GetData<int>()[0], 3) << kernelName;
        const auto recs = points->GetData<float>();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE(recs[i * 5 + 1], 0.0f);
            EXPECT_LE(recs[i * 5 + 1], 16.0f);
        }
    }
}

TEST(PolytraceKernel, BuffersGrowWithALargerPicture) {
    auto e = Make<V0>("8_7_0");
    Configure(*e, 1, 0.5, 0.05);
    RenderRoot(*e, GradientFixture());
    EXPECT_EQ(e->Picker().capacity(), 256u);
    // 200 x 100 with a step of 1: the pins alone (201 x 2 + 99 x 2 = 600) and a point per edge
    // pixel of the checker need more than the 256 records of the first render.
    Configure(*e, 1, 0.1, 0.00501);  // trunc(0.00501 x 200) = 1
    const Image checker = MakeImage(200, 100, [](int x, int y) {
        const int v = ((x / 2) + (y / 2)) % 2 ? 255 : 0;
        return std::array<int, 4>{v, v, v, 255};
    });
    RenderRoot(*e, checker);
    EXPECT_EQ(e->Picker().capacity(), 20000u);
    EXPECT_GT(e->LastPointCount(), 600u);
    EXPECT_LE(e->LastPointCount(), 20000u);
    // A smaller picture keeps the larger buffers; the counter starts at 0 again.
    Configure(*e, 1, 0.5, 0.05);
    RenderRoot(*e, Flat(100, 100, {10, 10, 10, 255}));
    EXPECT_EQ(e->Picker().capacity(), 20000u);
    EXPECT_EQ(e->LastPointCount(), 80u);
    e->DoRelease();
    EXPECT_FALSE(e->Picker().HasBuffers());
}

// ---- 8_7_0 renders -----------------------------------------------------------------------------

TEST(Polytrace0, OneTriangleDrawsItsCornersWithTheInputsFlatColour) {
    // Three picked points: one triangle face (pass 1), its _ShowPoint the pixel centres / 100.
    const Image img = MarkedPicture(100, 100, kTriangle, 128);
    auto e = Make<V0>("8_7_0");
    Configure(*e, 0, 0.3, 0.05);
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, img);
    EXPECT_EQ(e->LastPointCount(), 3u);
    const auto meshes = rec.MeshDrawsOf(kShader0);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].pass, 1);
    EXPECT_TRUE(SameCorners(meshes[0].FloatArray("_ShowPoint"),
                            {{0.105f, 0.105f}, {0.305f, 0.105f}, {0.105f, 0.405f}}, 1e-6f));
    EXPECT_EQ(meshes[0].Int("_Width"), 100);
    // Inside the triangle: the mean of four grey samples (corners and centroid) is grey.
    for (const auto& p : {std::array<int, 2>{14, 14}, {25, 12}, {12, 35}}) {
        EXPECT_NEAR(out.at(p[0], p[1], 0), 128, 1) << p[0] << "," << p[1];
        EXPECT_EQ(out.at(p[0], p[1], 3), 255);
    }
    // Outside it the trace is transparent (blend "正常" copies the trace alone).
    for (const auto& p : {std::array<int, 2>{60, 60}, {5, 5}, {28, 35}}) EXPECT_EQ(out.at(p[0], p[1], 3), 0);
}

TEST(Polytrace0, EveryTriangleKeepsItsOwnCorners) {
    // Four points, no three on a line and not on one circle: two triangles sharing a diagonal.
    const std::vector<std::array<int, 2>> pts = {{10, 10}, {50, 15}, {15, 60}, {70, 70}};
    auto e = Make<V0>("8_7_0");
    Configure(*e, 0, 0.3, 0.05);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, MarkedPicture(100, 100, pts, 128));
    ASSERT_EQ(e->LastPointCount(), 4u);
    const auto meshes = rec.MeshDrawsOf(kShader0);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_NE(meshes[0].FloatArray("_ShowPoint"), meshes[1].FloatArray("_ShowPoint"));
    EXPECT_NE(meshes[0].mesh, meshes[1].mesh);
    double area = 0;
    for (const auto& m : meshes) {
        const auto& s = m.FloatArray("_ShowPoint");
        ASSERT_EQ(s.size(), 6u);
        for (size_t i = 0; i < 3; ++i) {
            const float x = s[2 * i] * 100 - 0.5f, y = s[2 * i + 1] * 100 - 0.5f;
            EXPECT_TRUE(std::any_of(pts.begin(), pts.end(), [&](const auto& p) {
                return std::fabs(p[0] - x) < 1e-3 && std::fabs(p[1] - y) < 1e-3;
            })) << x << "," << y;
        }
        area += std::fabs((s[2] - s[0]) * (s[5] - s[1]) - (s[4] - s[0]) * (s[3] - s[1])) / 2 * 10000;
    }
    // Together they cover the quadrilateral (shoelace over the hull 0, 1, 3, 2).
    const double hull = 0.5 * std::fabs((10 * 15 - 50 * 10) + (50 * 70 - 70 * 15) + (70 * 60 - 15 * 70) + (15 * 10 - 10 * 60));
    EXPECT_NEAR(area, hull, 1e-2);
    // The camera shows exactly (0, 0) .. (w, h) of the plane z = 0.
    const orvik::Vector4 c = meshes[0].projection * (meshes[0].view * orvik::Vector4(100, 100, 0, 1));
    EXPECT_NEAR(c.x / c.w, 1.0, 1e-4);
    EXPECT_NEAR(c.y / c.w, 1.0, 1e-4);
}

TEST(Polytrace0, LinesComeInChunksOfFiveHundredEdges) {
    // A flat 2000 x 20 picture, fixed edge, step 10: pins only, all on the outline: 201 columns
    // top and bottom plus the row y = 10 left and right, n = 404 points. A triangulation of n
    // points all on the hull has 3n - 3 - n = 805 edges: one full chunk (pass 5), then 305 (pass 4).
    auto e = Make<V0>("8_7_0");
    Configure(*e, 1, 0.5, 0.00501);
    SetInt(*e, "_Line", 1);
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(2000, 20, {40, 80, 160, 255}));
    EXPECT_EQ(e->LastPointCount(), 404u);
    std::vector<std::pair<int, int>> lines;
    for (const auto& d : rec.DrawsOf(kShader0))
        if (d.pass == 4 || d.pass == 5) lines.push_back({d.pass, d.Int("_Amount1")});
    EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{{5, 500}, {4, 305}}));
    EXPECT_EQ(rec.MeshDrawsOf(kShader0).size(), 2u * 404u - 2u - 404u);  // 402 triangles
}

TEST(Polytrace0, MarksAndBaseWithoutFaces) {
    // Faces off: pass 0 is the base; three points give one mark chunk (pass 2, three points);
    // marks lie on the picked pixels.
    auto e = Make<V0>("8_7_0");
    Configure(*e, 0, 0.3, 0.05);
    SetInt(*e, "_Triangle", 0);
    SetInt(*e, "_Point", 1);
    orvik::gpu::DrawRecorder rec;
    const Image img = MarkedPicture(100, 100, kTriangle, 128);
    const Image out = RenderRoot(*e, img);
    EXPECT_TRUE(rec.MeshDrawsOf(kShader0).empty());
    const std::vector<int> passes = PassesOf(rec, kShader0);
    EXPECT_EQ(passes, (std::vector<int>{0, 2}));
    EXPECT_EQ(rec.DrawsOf(kShader0)[1].Int("_Amount1"), 3);
    // The mark colour (0.686, 0.882, 0.98) at a picked point; the input elsewhere.
    EXPECT_NEAR(out.at(10, 10, 0), 175, 1);
    EXPECT_NEAR(out.at(10, 10, 1), 225, 1);
    EXPECT_NEAR(out.at(10, 10, 2), 250, 1);
    EXPECT_EQ(out.at(60, 60, 0), 128);
    EXPECT_EQ(out.at(60, 60, 3), 255);
}

TEST(Polytrace0, FewerThanThreePointsLeaveATransparentFaceAndStillDrawTheMarks) {
    auto e = Make<V0>("8_7_0");
    Configure(*e, 0, 0.3, 0.05);
    SetInt(*e, "_Point", 1);
    SetInt(*e, "_Line", 1);
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, MarkedPicture(100, 100, {{10, 10}, {30, 10}}, 128));
    EXPECT_EQ(e->LastPointCount(), 2u);
    EXPECT_TRUE(rec.MeshDrawsOf(kShader0).empty());
    const std::vector<int> passes = PassesOf(rec, kShader0);
    EXPECT_EQ(passes, (std::vector<int>{2}));  // no line chunk, one mark chunk
    EXPECT_EQ(out.at(60, 60, 3), 0);
    EXPECT_EQ(out.at(30, 10, 3), 255);
    EXPECT_NEAR(out.at(30, 10, 1), 225, 1);
}

TEST(Polytrace0, BlendModesGoThroughTheDispatcherOverTheInput) {
    // "相加" (mode 20): the transparent outside of the trace adds nothing to the input.
    auto e = Make<V0>("8_7_0");
    Configure(*e, 0, 0.3, 0.05);
    SetInt(*e, "_BlendMode", 2);
    const Image img = MarkedPicture(100, 100, kTriangle, 128);
    const Image out = RenderRoot(*e, img);
    EXPECT_NEAR(out.at(60, 60, 0), 128, 1);
    EXPECT_EQ(out.at(60, 60, 3), 255);
    EXPECT_GE(out.at(14, 14, 0), 250);  // grey + grey inside the face
}

TEST(Polytrace0, WithoutItsComputeShaderItDoesNotRender) {
    auto e = Make<V0>("8_7_0");
    ASSERT_TRUE(e->ComputeShader());
    e->computeShaderName = "ETEffect_8_7_0_Polytrace_CS_missing";
    auto load = e->AsyncDoLoad();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.GetResult());
    EXPECT_FALSE(e->ComputeShader());
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::UnRender);
    EXPECT_EQ(rec.size(), 0u);
}

// ---- 8_7_1 renders -----------------------------------------------------------------------------

TEST(Polytrace1, OneTriangleGetsItsBoxWithMargin) {
    const Image img = MarkedPicture(100, 100, kTriangle, 128);
    auto e = Make<V1>("8_7_1");
    Configure(*e, 0, 0.3, 0.05);
    SetInt(*e, "_BlendMode", 6);  // pass 10: the trace alone
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, img);
    EXPECT_EQ(e->LastPointCount(), 3u);
    const auto meshes = rec.MeshDrawsOf(kShader1);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].pass, 1);
    EXPECT_EQ(meshes[0].mesh, e->Quad().get());
    const orvik::Vector4 size = meshes[0].Vector("_Size");
    EXPECT_EQ(std::vector<float>({size.x, size.y, size.z, size.w}), std::vector<float>({80, 90, 0, 0}));
    EXPECT_TRUE(SameCorners(meshes[0].FloatArray("_ShowPoint"), {{10, 10}, {30, 10}, {10, 40}}, 0.01f));
    // The quad spans the box: its corner (1, 1) lands on (80, 90).
    const orvik::Vector4 c = meshes[0].model * orvik::Vector4(1, 1, 0, 1);
    EXPECT_FLOAT_EQ(c.x, 80.0f);
    EXPECT_FLOAT_EQ(c.y, 90.0f);
    EXPECT_NEAR(out.at(14, 14, 0), 128, 1);
    EXPECT_EQ(out.at(14, 14, 3), 255);
    EXPECT_EQ(out.at(60, 60, 3), 0);
    EXPECT_EQ(out.at(28, 35, 3), 0);  // inside the box, outside the triangle
    EXPECT_EQ(rec.DrawsOf(kShader1).back().pass, 10);
}

TEST(Polytrace1, TightBoxesAndTheirOwnValuesPerQuad) {
    // Drawn directly: two triangles, fixed edge on (no margin), every switch on (pass 7).
    auto e = Make<V1>("8_7_1");
    SetInt(*e, "_EdgeThin", 1);
    SetInt(*e, "_Triangle", 1);
    SetInt(*e, "_Line", 1);
    SetInt(*e, "_Point", 1);
    RenderRoot(*e, Flat(100, 100, {0, 0, 0, 255}));  // applies the parameters
    V1::MeshObjects mos;
    mos.meshs.push_back({{10, 10, 30, 10, 10, 40}});
    mos.meshs.push_back({{50, 50, 90, 60, 60, 95}});
    auto input = MakeTexture(Flat(100, 100, {0, 0, 0, 255}));
    auto out = MakeTarget(100, 100);
    orvik::gpu::DrawRecorder rec;
    e->DrawMeshObjects(input, mos, {100, 100}, out);
    const auto meshes = rec.MeshDrawsOf(kShader1);
    ASSERT_EQ(meshes.size(), 2u);
    const std::vector<std::vector<float>> sizes = {{20, 30, 10, 10}, {40, 45, 50, 50}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(meshes[i].pass, 7);
        const orvik::Vector4 s = meshes[i].Vector("_Size");
        EXPECT_EQ(std::vector<float>({s.x, s.y, s.z, s.w}), sizes[i]) << i;
    }
    // The corners relative to the box, moved 1.0001 times away from the centroid.
    const float cx = 20.0f / 3.0f, cy = 10.0f;
    const std::vector<float>& sp = meshes[0].FloatArray("_ShowPoint");
    ASSERT_EQ(sp.size(), 6u);
    EXPECT_NEAR(sp[0], cx + (0 - cx) * 1.0001f, 1e-4f);
    EXPECT_NEAR(sp[3], cy + (0 - cy) * 1.0001f, 1e-4f);
    EXPECT_NEAR(sp[5], cy + (30 - cy) * 1.0001f, 1e-4f);
    EXPECT_NE(meshes[0].FloatArray("_ShowPoint"), meshes[1].FloatArray("_ShowPoint"));
    // The values were changed in place.
    EXPECT_EQ(mos.meshs[1].pointsArr, (std::array<float, 6>{0, 0, 40, 10, 10, 45}));
}

TEST(Polytrace1, PassNumberFollowsTheSwitches) {
    const Image img = MarkedPicture(100, 100, kTriangle, 128);
    struct Case { int tri, line, point, pass; };
    for (const Case c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 1}, Case{0, 1, 0, 2}, Case{0, 0, 1, 4}, Case{1, 1, 1, 7}}) {
        auto e = Make<V1>("8_7_1");
        Configure(*e, 0, 0.3, 0.05);
        SetInt(*e, "_Triangle", c.tri);
        SetInt(*e, "_Line", c.line);
        SetInt(*e, "_Point", c.point);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, img);
        const auto meshes = rec.MeshDrawsOf(kShader1);
        ASSERT_EQ(meshes.size(), 1u);
        EXPECT_EQ(meshes[0].pass, c.pass);
    }
}

TEST(Polytrace1, EdgeFilterModesRunPassNineOnATemporaryOfTheInputsSize) {
    const Image img = MarkedPicture(100, 100, kTriangle, 128);
    // Half contrast: Sobel peaks at 0.5 x sqrt(8) / 4 = 0.354 (next best 0.25); Scharr at
    // 0.5 x sqrt(200) / 16 = 0.44 (next best 0.5 x 10 / 16 = 0.31), so it takes a threshold of 0.4.
    struct Case { int mode; bool filtered; double threshold; };
    for (const Case c : {Case{0, true, 0.3}, Case{1, true, 0.4}, Case{2, false, 0.3}, Case{4, false, 0.3},
                         Case{-3, false, 0.3}}) {
        auto e = Make<V1>("8_7_1");
        Configure(*e, 0, c.threshold, 0.05);
        SetInt(*e, "_Mode", c.mode);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, img, 100, 100);
        std::vector<orvik::gpu::RecordedDraw> filters;
        for (const auto& d : rec.DrawsOf(kShader1))
            if (d.pass == 9) filters.push_back(d);
        ASSERT_EQ(filters.size(), c.filtered ? 1u : 0u) << c.mode;
        if (c.filtered) {
            EXPECT_EQ(filters[0].target.width, 100);
            EXPECT_EQ(filters[0].FloatArray("_ColorZoneArr"), V1::EdgeKernels(c.mode));
        }
        // Sobel and Scharr both peak at the picked points; luma and alpha modes too (alpha is
        // flat here, so it picks nothing and draws pass 0).
        if (c.mode == 4)
            EXPECT_EQ(e->LastPointCount(), 0u);
        else
            EXPECT_EQ(e->LastPointCount(), 3u) << c.mode;
    }
    EXPECT_EQ(V1::EdgeKernels(0), (std::vector<float>{-1, -2, -1, 0, 0, 0, 1, 2, 1, -1, 0, 1, -2, 0, 2, -1, 0, 1}));
    EXPECT_EQ(V1::EdgeKernels(1),
              (std::vector<float>{-3, 0, 3, -10, 0, 10, -3, 0, 3, -3, -10, -3, 0, 0, 0, 3, 10, 3}));
}

TEST(Polytrace1, FewerThanThreePointsDrawPassZeroOverTheOutput) {
    const Image img = MarkedPicture(100, 100, {{10, 10}, {30, 10}}, 128);
    auto e = Make<V1>("8_7_1");
    Configure(*e, 0, 0.3, 0.05);
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, img);
    EXPECT_EQ(e->LastPointCount(), 2u);
    EXPECT_TRUE(rec.MeshDrawsOf(kShader1).empty());
    const std::vector<int> passes = PassesOf(rec, kShader1);
    EXPECT_EQ(passes, (std::vector<int>{9, 0}));
    EXPECT_EQ(MaxDifference(out, img), 0);  // pass 0 shows the input
}

TEST(Polytrace1, NormalBlendUsesTheOpacity) {
    // "正常" with _Opacity 0.5 over the input: outside the face the trace is transparent (input
    // stays), inside it the grey face goes half over the input: grey stays grey, and the white
    // marker pixel (11, 10), inside the face, becomes (128 + 255) / 2.
    const Image img = MarkedPicture(100, 100, kTriangle, 128);
    auto e = Make<V1>("8_7_1");
    Configure(*e, 0, 0.3, 0.05);
    SetDouble(*e, "_Opacity", 0.5);
    const Image out = RenderRoot(*e, img);
    EXPECT_NEAR(out.at(60, 60, 0), 128, 1);
    EXPECT_EQ(out.at(60, 60, 3), 255);
    EXPECT_NEAR(out.at(14, 14, 0), 128, 1);
    EXPECT_NEAR(out.at(11, 10, 0), 191.5, 1);
    EXPECT_EQ(out.at(10, 41, 0), 255);  // a white marker pixel above the face: the input
}

TEST(Polytrace1, WithoutComputeShaderOrAfterReleaseItDoesNotRender) {
    auto e = Make<V1>("8_7_1");
    ASSERT_TRUE(e->ComputeShader());
    ASSERT_TRUE(e->Quad());
    e->computeShaderName = "ETEffect_8_7_1_Polytrace_CS_missing";
    e->LoadComputeShader();
    EXPECT_FALSE(e->ComputeShader());
    SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
    auto out = MakeTarget(16, 16);
    {
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), ETRenderStatus::UnRender);
        EXPECT_EQ(rec.size(), 0u);
    }
    auto f = Make<V1>("8_7_1");
    RenderRoot(*f, GradientFixture());
    f->DoRelease();
    EXPECT_FALSE(f->Quad());
    EXPECT_FALSE(f->Picker().HasBuffers());
    EXPECT_EQ(f->DoBlit(0, 0, out, 0), ETRenderStatus::UnRender);
}

// ---- the coordinate lists on a device with small uniform limits -----------------------------------

// The smallest limits a GLES 3.0 device may have: 224 fragment uniform vectors, 16 KiB blocks.
struct SmallLimits {
    SmallLimits() { orvik::gpu::GpuDevice::Instance().SetUniformLimitsOverride(orvik::gpu::GpuDevice::UniformLimits{224, 16384, 12}); }
    ~SmallLimits() { orvik::gpu::GpuDevice::Instance().SetUniformLimitsOverride(std::nullopt); }
};

std::string ShaderText(const std::string& file) {
    std::ifstream in(std::string(ORVIK_EFFECT_LIBRARY_DIR) + "/cat8_mesh/8_7_Polytrace/" + file);
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}

TEST(PolytraceShader, LineListReachesThePassUnderTheSmallestUniformLimits) {
    SmallLimits scope;
    const std::string path = std::string(ORVIK_EFFECT_LIBRARY_DIR) + "/cat8_mesh/8_7_Polytrace/" + kShader0 + ".shader";
    auto shader = orvik::gpu::Shader::FromSource(ShaderText(std::string(kShader0) + ".shader"), "PolytraceSmallLimits", path);
    EXPECT_TRUE(shader->BufferedArrays().count("_ColorZoneArr"));
    orvik::gpu::Material m(shader);
    // A full chunk of 500 edges: the last one is the horizontal line y = 8 across a 32 x 16
    // target, the others lie far outside it; the line colour is red.
    std::vector<float> chunk(2000, -1000.0f);
    const std::vector<float> last = {0, 8.5f, 32, 8.5f};
    std::copy(last.begin(), last.end(), chunk.end() - 4);
    m.SetVectorArray("_ColorZoneArr", pt::PackCoordinates(chunk));
    m.SetInt("_Amount1", 500);
    m.SetColor("_ColorLine", orvik::Color(1, 0, 0, 1));
    m.SetFloat("_WidthLine", 0.0f);  // the narrowest line: one pixel
    m.SetTexture("_InputTex", MakeTexture(Flat(32, 16, {0, 0, 255, 255})));
    auto dst = MakeTarget(32, 16);
    orvik::gpu::Graphics::Blit(orvik::gpu::Texture2D::blackTexture(), dst, m, 5);
    const Image out = ReadBack(*dst);
    for (int x = 0; x < 32; x += 7) {
        EXPECT_EQ(out.at(x, 8, 0), 255) << x;
        EXPECT_EQ(out.at(x, 8, 2), 0) << x;
        EXPECT_EQ(out.at(x, 3, 2), 255) << x;  // the input away from the line
        EXPECT_EQ(out.at(x, 3, 0), 0) << x;
    }
}

// ---- both keys on two fixtures -------------------------------------------------------------------

Image PhotoLike() {
    // A lit disc on a soft vertical gradient, with a dark bar.
    return MakeImage(64, 64, [](int x, int y) {
        const double d = std::hypot(x - 28.0, y - 34.0);
        int r = 40 + y, g = 60 + y / 2, b = 120;
        if (d < 16) r = 230, g = 190, b = 90;
        if (x > 44 && x < 52) r = g = b = 20;
        return std::array<int, 4>{r, g, b, 255};
    });
}
Image GradientLike() {
    return MakeImage(64, 64, [](int x, int y) {
        const int checker = ((x / 8) + (y / 8)) % 2 ? 60 : 0;
        return std::array<int, 4>{x * 4, y * 4, 255 - x * 2 - checker, 255};
    });
}

class PolytraceByKey : public ::testing::TestWithParam<const char*> {};
TEST_P(PolytraceByKey, RendersBothFixtures) {
    for (const Image& img : {GradientLike(), PhotoLike()}) {
        auto e = Make(GetParam());
        SetDouble(*e, "_StepSize", 0.125);  // cells of 8 pixels
        SetDouble(*e, "_Threshold", 0.2);
        SetInt(*e, "_Line", 1);
        const Image out = RenderRoot(*e, img);  // checks Rendered and no held temporary
        EXPECT_GT(MaxDifference(out, img), 20) << GetParam();
        int opaque = 0;
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) opaque += out.at(x, y, 3) > 0 ? 1 : 0;
        // The pinned border makes the triangles cover the whole picture.
        EXPECT_EQ(opaque, 64 * 64) << GetParam();
    }
}
INSTANTIATE_TEST_SUITE_P(Polytrace, PolytraceByKey, ::testing::Values("8_7_0", "8_7_1"));

}  // namespace
}  // namespace polytrace_test
