// The vector-shape layer's keys and its path-keyed mesh cache: one read per path, the cached mesh
// kept when only the part count changes, the colour key, the defaults of empty texts, and the
// engine's behaviour on a shape that cannot be built (one error, no mesh, no retry of the same
// texts, a retry after a change).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gpu/Compute.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "support/ErrorLogCapture.h"
#include "tests/shapes_layer/ShapeLayerTestSupport.h"

namespace shape_layer_keys_test {
namespace {

using namespace shapelayer;
using orvik::Color;
using orvik::Vector2;
using orvik::testing_support::ErrorLogCapture;
using ZRCoreRender::Shape::ZR_ShapeHelper;

class ShapeLayerKeysTest : public ShapeLayerTest {};

// Path data of `count` cubic curves between fixed pseudo-random points of a 1000 x 1000 canvas.
std::string RandomCurvesPath(int count) {
    std::uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return std::to_string((state >> 8) % 1000);
    };
    std::string d = "M 500 500";
    for (int i = 0; i < count; ++i) {
        d += " C";
        for (int k = 0; k < 6; ++k) d += " " + next();
    }
    return "<path d=\"" + d + "\" fill=\"a\"/>";
}

TEST_F(ShapeLayerKeysTest, PrepareSetsTheDefaultTextsAndCreatesTheCache) {
    auto layer = MakeLayer(Frame(kSize, {32, 16}));
    EXPECT_EQ(layer->LayerType(), ZRRenderLayerType::Vectors);
    EXPECT_TRUE(layer->IsVectorMode);
    EXPECT_EQ(layer->distanceThreshold, std::optional<std::string>("0.5"));
    EXPECT_EQ(layer->bezierPartCount, std::optional<std::string>("50"));
    EXPECT_FALSE(layer->shapePath);
    EXPECT_TRUE(ZR_ShapeHelper::mMeshDatasDic.has_value());
    ASSERT_TRUE(layer->m);
    EXPECT_EQ(layer->m->passCount(), 5);
    EXPECT_EQ(layer->m_InstanceArgs.size(), 5u);
}

TEST_F(ShapeLayerKeysTest, TwoLayersWithOnePathReadTheFileOnceAndDrawTheSameMesh) {
    const std::string path = CoveringRect();
    auto first = MakeLayer(Frame(kSize, {32, 16}));
    SetValue(*first->currentFrameParameters(), "ShapePath", path);
    Await(first->UpdateShape());
    ASSERT_TRUE(first->HasMesh());
    EXPECT_EQ(first->shapeFileReads(), 1);
    // The second layer cannot read the file any more: its mesh can only come from the cache.
    std::filesystem::remove(path);
    auto second = MakeLayer(Frame(kSize, {32, 16}));
    SetValue(*second->currentFrameParameters(), "ShapePath", path);
    Await(second->UpdateShape());
    EXPECT_EQ(second->shapeFileReads(), 0);
    EXPECT_EQ(second->_meshData.Mesh, first->_meshData.Mesh);
    EXPECT_EQ(second->_meshData.MeshName, "rect0");
    // The layer motion blur draws the shape mesh.
    EXPECT_EQ(second->drawMesh(), first->_meshData.Mesh);
}

TEST_F(ShapeLayerKeysTest, OnlyThePathSelectsTheCachedMeshPartCountAndThresholdDoNot) {
    const std::string rect = CoveringRect();
    const std::string circle =
        WriteFile("circle.svg", Svg(40, 40, "<circle cx=\"20\" cy=\"20\" r=\"20\" fill=\"#ff0000\"/>"));
    auto layer = MakeLayer(Frame(kSize, {32, 16}));
    auto& frame = *layer->currentFrameParameters();
    SetValue(frame, "ShapePath", rect);
    Await(layer->UpdateShape());
    const auto rectMesh = layer->_meshData.Mesh;
    ASSERT_TRUE(rectMesh);

    SetValue(frame, "BezierPartCount", std::string("7"));
    Await(layer->UpdateShape());
    EXPECT_EQ(layer->bezierPartCount, std::optional<std::string>("7"));
    EXPECT_EQ(layer->_meshData.Mesh, rectMesh);
    SetValue(frame, "DistanceThreshold", std::string("2"));
    Await(layer->UpdateShape());
    EXPECT_EQ(layer->_meshData.Mesh, rectMesh);
    EXPECT_EQ(layer->shapeFileReads(), 1);

    // Another file and back: the way back is a cache hit.
    SetValue(frame, "ShapePath", circle);
    Await(layer->UpdateShape());
    EXPECT_EQ(layer->_meshData.MeshName, "circle0");
    SetValue(frame, "ShapePath", rect);
    Await(layer->UpdateShape());
    EXPECT_EQ(layer->_meshData.Mesh, rectMesh);
    EXPECT_EQ(layer->shapeFileReads(), 2);
}

TEST_F(ShapeLayerKeysTest, ShapeColorWithoutAValueIsWhiteAndAnAbsentKeyKeepsTheColour) {
    auto layer = MakeLayer(Frame(kSize, {32, 16}));
    auto& frame = *layer->currentFrameParameters();
    struct Step {
        const char* what;
        enum { Absent, NoValue, Value } kind;
        Color value;
        Color expected;
    };
    const Step steps[] = {
        {"absent at first: transparent black", Step::Absent, {}, Color(0, 0, 0, 0)},
        {"a value", Step::Value, Color(0.25f, 0.5f, 0.75f, 1), Color(0.25f, 0.5f, 0.75f, 1)},
        {"absent again keeps it", Step::Absent, {}, Color(0.25f, 0.5f, 0.75f, 1)},
        {"present without a value", Step::NoValue, {}, Color(1, 1, 1, 1)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.kind == Step::Absent) frame.Clear();
        if (s.kind == Step::NoValue) SetNoValue(frame, "ShapeColor");
        if (s.kind == Step::Value) SetValue(frame, "ShapeColor", s.value);
        Await(layer->UpdateShape());
        EXPECT_EQ(layer->shapeColor, s.expected);
    }
}

TEST_F(ShapeLayerKeysTest, EmptyOrValuelessThresholdAndCountTextsBecomeTheDefaults) {
    const std::string rect = CoveringRect();
    struct Case {
        const char* what;
        bool noValue;
    };
    for (const Case c : {Case{"empty texts", false}, Case{"no values", true}}) {
        SCOPED_TRACE(c.what);
        auto layer = MakeLayer(Frame(kSize, {32, 16}));
        auto& frame = *layer->currentFrameParameters();
        SetValue(frame, "ShapePath", rect);
        if (c.noValue) {
            SetNoValue(frame, "DistanceThreshold");
            SetNoValue(frame, "BezierPartCount");
        } else {
            SetValue(frame, "DistanceThreshold", std::string());
            SetValue(frame, "BezierPartCount", std::string());
        }
        Await(layer->UpdateShape());
        EXPECT_TRUE(layer->HasMesh());
        EXPECT_EQ(layer->distanceThreshold, std::optional<std::string>("0.5"));
        EXPECT_EQ(layer->bezierPartCount, std::optional<std::string>("50"));
    }
}

TEST_F(ShapeLayerKeysTest, AShapeThatCannotBeBuiltLogsOneErrorLeavesNoMeshAndIsNotRetriedUntilATextChanges) {
    const std::string rect = CoveringRect();
    const std::string missing = (scratch.path() / "missing.svg").string();
    const std::string empty = WriteFile("empty.svg", Svg(10, 10, ""));
    // The covering rect by a path relative to the working directory: never opened there.
    const std::string relative = std::filesystem::relative(rect, std::filesystem::current_path()).string();
    ASSERT_TRUE(std::filesystem::exists(relative));
    const std::string curves = WriteFile("curves.svg", Svg(1000, 1000, RandomCurvesPath(3000)));
    struct Case {
        const char* what;
        std::string path;
        std::string count;
        std::string says;  // part of the error, when it matters
    };
    const Case cases[] = {
        {"a missing file", missing, "50", ""},
        {"a document without a drawable item", empty, "50", ""},
        {"a part count that is no number", rect, "many", ""},
        {"a part count over the limit", rect, "100000000", "\"BezierPartCount\" 100000000 is more than the limit of 4096"},
        {"the largest int as part count", rect, "2147483647", "\"BezierPartCount\" 2147483647 is more than the limit of 4096"},
        {"a relative path", relative, "50", "\"ShapePath\" is not an absolute path"},
        // 3,000 crossing curves flatten into about 150,000 outline points whose ear clipping
        // finds few ears: refused at the work bound.
        {"3000 random cubic curves", curves, "50", "steps to triangulate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto layer = MakeLayer(Frame(kSize, {32, 16}));
        layer->entityGuid("shape-star");
        auto& frame = *layer->currentFrameParameters();
        // A working mesh first: the failed build drops it.
        SetValue(frame, "ShapePath", rect);
        Await(layer->UpdateShape());
        ASSERT_TRUE(layer->HasMesh());
        ZR_ShapeHelper::mMeshDatasDic->clear();

        ErrorLogCapture errors;
        SetValue(frame, "ShapePath", c.path);
        SetValue(frame, "BezierPartCount", c.count);
        for (int frameIndex = 0; frameIndex < 3; ++frameIndex) EXPECT_NO_THROW(Await(layer->UpdateShape()));
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("shape layer 'shape-star': "), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.path), std::string::npos) << errors.lines[0];
        EXPECT_NE(errors.lines[0].find(c.says), std::string::npos) << errors.lines[0];
        EXPECT_FALSE(layer->HasMesh());
        EXPECT_FALSE(layer->drawMesh());
        // The texts are stored only after a successful build.
        EXPECT_EQ(layer->shapePath, std::optional<std::string>(rect));
        EXPECT_EQ(ZR_ShapeHelper::mMeshDatasDic->count(c.path), 0u);

        // A changed text tries again.
        SetValue(frame, "ShapePath", rect);
        SetValue(frame, "BezierPartCount", std::string("50"));
        Await(layer->UpdateShape());
        EXPECT_TRUE(layer->HasMesh());
        EXPECT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(ZR_ShapeHelper::mMeshDatasDic->count(rect), 1u);
    }
}

TEST_F(ShapeLayerKeysTest, ABuildThatFailsAtTheFirstPathLogsAndAnAbsentPathNeverTriesOne) {
    ErrorLogCapture errors;
    auto layer = MakeLayer(Frame(kSize, {32, 16}));
    auto& frame = *layer->currentFrameParameters();
    // No path key at all: nothing changes, nothing is tried.
    Await(layer->UpdateShape());
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_FALSE(layer->HasMesh());
    // The path key without a value while the count changes: one error, no mesh.
    SetNoValue(frame, "ShapePath");
    SetValue(frame, "BezierPartCount", std::string("10"));
    Await(layer->UpdateShape());
    Await(layer->UpdateShape());
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_FALSE(layer->HasMesh());
    // Back to the stored texts (the count key gone): the layer never had a mesh, nothing to retake.
    frame.Clear();
    SetNoValue(frame, "ShapePath");
    Await(layer->UpdateShape());
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_FALSE(layer->HasMesh());
}

TEST_F(ShapeLayerKeysTest, TheInstancedDrawSizesItsBuffersByTheMatricesAndAddsEachInstanceAtItsShare) {
    const std::string rect = CoveringRect();
    auto layer = MakeLayer(Frame(kSize, {32, 16}));
    SetValue(*layer->currentFrameParameters(), "ShapePath", rect);
    Await(layer->UpdateShape());
    ASSERT_TRUE(layer->HasMesh());
    auto target = orvik::gpu::RenderTexture::Make(16, 16);
    orvik::gpu::CommandBuffer& cmd = *layer->commandBuffer();
    cmd.Clear();
    cmd.SetRenderTarget(target);
    cmd.ClearRenderTarget(true, true, Color(0, 0, 0, 0));
    cmd.SetViewProjectionMatrices(orvik::Matrix4x4::identity, orvik::Matrix4x4::identity);
    // Four instances of the unit mesh scaled to cover clip space; two of them shifted off it.
    const auto cover = orvik::Matrix4x4::Scale(orvik::Vector3(2, 2, 1));
    const auto away = orvik::Matrix4x4::Translate(orvik::Vector3(4, 0, 0)) * cover;
    std::vector<orvik::Matrix4x4> matrices{cover, away, cover, away};
    orvik::gpu::MaterialPropertyBlock block;
    layer->SetupDrawMeshInstanceContent(layer->_meshData.Mesh, matrices, layer->m, block);
    cmd.Execute();
    cmd.Clear();
    ASSERT_TRUE(layer->m_TransformBuffer);
    EXPECT_EQ(layer->m_TransformBuffer->count(), 4);
    EXPECT_EQ(layer->m_TransformBuffer->stride(), 64);
    ASSERT_TRUE(layer->m_InstanceArgsBuffer);
    EXPECT_EQ(layer->m_InstanceArgsBuffer->count(), 1);
    EXPECT_EQ(layer->m_InstanceArgsBuffer->stride(), 20);
    const auto& indices = layer->_meshData.Mesh->GetTriangles(0);
    EXPECT_EQ(layer->m_InstanceArgs[0], indices.size());
    EXPECT_EQ(layer->m_InstanceArgs[1], 4u);
    // Two of four instances cover each pixel: half of the white coverage.
    const Pixels px = ReadBack(target);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_NEAR(px.AtTop(x, y)[3], 128, 2) << x << "," << y;
    EXPECT_THROW(layer->SetupDrawMeshInstanceContent(layer->_meshData.Mesh, {}, layer->m, block), std::invalid_argument);
    Await(layer->Cleanup());
    EXPECT_FALSE(layer->m_TransformBuffer);
    EXPECT_FALSE(layer->m_InstanceArgsBuffer);
}

}  // namespace
}  // namespace shape_layer_keys_test
