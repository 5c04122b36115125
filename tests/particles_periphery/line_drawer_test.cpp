// The guide line drawers over the runtime's line component: set-up on the first draw (root object,
// one coloured material instance and one child line per polyline), updates of later draws, the
// error of an update before set-up, the strip the line component bakes (vertices worked out by
// hand) and the pixels a drawn guide line colours.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/debug/RuntimeLog.h"
#include "particles/ZRLineDrawer.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/LineRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "support/ErrorLogCapture.h"
#include "support/PixelReadback.h"

namespace line_drawer_test {
namespace {

using orvik::Color;
using orvik::GameObject;
using orvik::LineRenderer;
using orvik::Vector2;
using orvik::Vector3;

// Every test starts and ends with an empty scene.
class LineDrawerTest : public ::testing::Test {
protected:
    // Drawers look up their root object by name and adopt one that already exists. A root left
    // over from another test would be reused with its old children and upset the counts.
    void SetUp() override { orvik::Runtime::ResetForTests(); }
    void TearDown() override { orvik::Runtime::ResetForTests(); }
};

// The lengths 2, 3 and 2 differ so that points assigned to the wrong line show up in the position
// count too.
const ZRLineDrawer::Polylines kThree = {
    {Vector2(0, 0), Vector2(10, 0)},
    {Vector2(1, 2), Vector2(3, 4), Vector2(5, 6)},
    {Vector2(-4, 8), Vector2(-2, -8)},
};

// The screen scale applies to x and y, while z stays at the fixed depth of 5 whatever the scale. A
// wrong count ends this helper early, before GetPosition is asked for a point that is not there.
void ExpectPoints(const LineRenderer& line, const std::vector<Vector2>& points, float scale, const std::string& what) {
    ASSERT_EQ(line.positionCount(), static_cast<int>(points.size())) << what;
    for (size_t k = 0; k < points.size(); ++k) {
        const Vector3 p = line.GetPosition(static_cast<int>(k));
        EXPECT_FLOAT_EQ(p.x, points[k].x * scale) << what << " point " << k;
        EXPECT_FLOAT_EQ(p.y, points[k].y * scale) << what << " point " << k;
        EXPECT_FLOAT_EQ(p.z, 5.0f) << what << " point " << k;
    }
}

TEST_F(LineDrawerTest, AFirstDrawOfThreePolylinesMakesTheRootThreeInstancesAndThreeLines) {
    ZRShapeDrawer drawer;
    drawer.Draw(kThree, std::nullopt, 1.0f, 2.0f);

    // The root is found by the drawer's default name, and the transform field must point to that
    // same object, not to a second one.
    GameObject* root = GameObject::Find("ZRShapeDrawer");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(drawer.transform, root);
    ASSERT_EQ(root->childCount(), 3);
    ASSERT_EQ(drawer.mats.size(), 3u);
    // The optional separates "not set up yet" from "set up", which is why it is checked before it
    // is dereferenced.
    ASSERT_TRUE(drawer.lines.has_value());
    ASSERT_EQ(drawer.lines->size(), 3u);

    // The colours: three draws in 0..1 per line from a generator seeded with the line count.
    orvik::Random expected(3);
    // The expected generator must be read in the drawer's own order, red, green, blue, line after
    // line. Separate declarators guarantee that order; three calls written as arguments of one
    // function would not.
    for (int i = 0; i < 3; ++i) {
        const float r = expected.Value(), g = expected.Value(), b = expected.Value();
        const auto& m = drawer.mats[static_cast<size_t>(i)];
        EXPECT_EQ(m->shader()->name(), "Particles/line_color");
        const orvik::Vector4 c = m->GetVector(ZRLineDrawer::COLOR_ID());
        EXPECT_EQ(c.x, r) << i;
        EXPECT_EQ(c.y, g) << i;
        EXPECT_EQ(c.z, b) << i;
        // Alpha is fixed at 1 and uses up no random number. A fourth draw per line would shift the
        // colours of the lines after it.
        EXPECT_EQ(c.w, 1.0f) << i;

        GameObject* child = root->GetChild(i);
        EXPECT_EQ(child->name(), "line" + std::to_string(i));
        auto* line = child->GetComponent<LineRenderer>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ((*drawer.lines)[static_cast<size_t>(i)], line);
        EXPECT_EQ(line->material, m);
        // The width is strength x 5, here 1 x 5. The screen scale of 2 moves the points but does
        // not widen the line.
        EXPECT_EQ(line->startWidth, 5.0f);
        EXPECT_EQ(line->endWidth, 5.0f);
        ExpectPoints(*line, kThree[static_cast<size_t>(i)], 2.0f, child->name());
    }
    // Separate instances: the colours differ.
    EXPECT_NE(drawer.mats[0]->GetVector(ZRLineDrawer::COLOR_ID()).x,
              drawer.mats[1]->GetVector(ZRLineDrawer::COLOR_ID()).x);
}

TEST_F(LineDrawerTest, ASecondSmallerDrawKeepsTheLinesAndUpdatesTheFirstOnes) {
    ZRShapeDrawer drawer;
    drawer.Draw(kThree, std::nullopt, 1.0f, 1.0f);
    // This copy is taken before the second draw, so the later comparison shows that no new
    // material instances were made.
    const auto firstMats = drawer.mats;
    const std::vector<Vector2> third = kThree[2];

    const ZRLineDrawer::Polylines two = {{Vector2(7, 7), Vector2(8, 8)}, {Vector2(9, 9), Vector2(1, 1)}};
    drawer.Draw(two, std::nullopt, 2.0f, 1.0f);

    EXPECT_EQ(drawer.mats, firstMats);
    ASSERT_EQ(drawer.lines->size(), 3u);
    EXPECT_EQ(GameObject::Find("ZRShapeDrawer")->childCount(), 3);
    for (int i = 0; i < 2; ++i) {
        ExpectPoints(*(*drawer.lines)[static_cast<size_t>(i)], two[static_cast<size_t>(i)], 1.0f, "updated");
        EXPECT_EQ((*drawer.lines)[static_cast<size_t>(i)]->startWidth, 10.0f);  // strength 2 x 5
    }
    // A smaller draw touches just the lines it has data for. The third line keeps its old points
    // and its width of 5, although the other two are now 10 wide, so it stays visible until it is
    // cleared.
    ExpectPoints(*(*drawer.lines)[2], third, 1.0f, "left as it was");
    EXPECT_EQ((*drawer.lines)[2]->startWidth, 5.0f);
}

// A sequence holds indices into the polyline of its own line. They may repeat and run in any
// order, so four points can become six positions, as in the first line here.
TEST_F(LineDrawerTest, SequencesPickThePointsOfEachLine) {
    ZRShapeDrawer drawer;
    const ZRLineDrawer::Polylines polylines = {{Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)},
                                               {Vector2(5, 5), Vector2(6, 6)}};
    drawer.Draw(polylines, ZRLineDrawer::Sequences{{0, 1, 2, 3, 0, 2}, {1, 0, 1}}, 1.0f, 1.0f);
    ExpectPoints(*(*drawer.lines)[0],
                 {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1), Vector2(0, 0), Vector2(1, 1)}, 1.0f,
                 "line0");
    ExpectPoints(*(*drawer.lines)[1], {Vector2(6, 6), Vector2(5, 5), Vector2(6, 6)}, 1.0f, "line1");

    // A sequence count other than the line count: the polylines as they are.
    drawer.Draw(polylines, ZRLineDrawer::Sequences{{3, 2, 1, 0}}, 1.0f, 1.0f);
    ExpectPoints(*(*drawer.lines)[0], polylines[0], 1.0f, "line0 plain");
    ExpectPoints(*(*drawer.lines)[1], polylines[1], 1.0f, "line1 plain");
}

TEST_F(LineDrawerTest, GroupsFillOneLinePerPolylineInOrder) {
    ZRShapeDrawer drawer;
    const ZRLineDrawer::PolylineGroups groups = {
        {{Vector2(0, 0), Vector2(1, 1)}},
        {{Vector2(2, 2), Vector2(3, 3)}, {Vector2(4, 4), Vector2(5, 5), Vector2(6, 6)}},
    };
    // The scale of 3 differs from 1 so that this overload is also shown to scale its points.
    drawer.Draw(groups, 1.0f, 3.0f);
    ASSERT_EQ(drawer.lines->size(), 3u);
    ExpectPoints(*(*drawer.lines)[0], groups[0][0], 3.0f, "group 0");
    ExpectPoints(*(*drawer.lines)[1], groups[1][0], 3.0f, "group 1 first");
    ExpectPoints(*(*drawer.lines)[2], groups[1][1], 3.0f, "group 1 second");
}

TEST_F(LineDrawerTest, GivenColoursColourTheInstancesAndNamedDrawersUseTheirName) {
    ZRShapeDrawer drawer("GizmoLines");
    const std::vector<Color> colors = {Color(1, 0, 0, 1), Color(0, 0.5f, 1, 0.25f)};
    drawer.Draw(ZRLineDrawer::Polylines{{Vector2(0, 0), Vector2(1, 0)}, {Vector2(0, 1), Vector2(1, 1)}}, std::nullopt,
                1.0f, 1.0f, colors);
    ASSERT_NE(GameObject::Find("GizmoLines"), nullptr);
    // A given name replaces the default one, so no root of the default name may appear beside it.
    EXPECT_EQ(GameObject::Find("ZRShapeDrawer"), nullptr);
    ASSERT_EQ(drawer.mats.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const orvik::Vector4 c = drawer.mats[i]->GetVector(ZRLineDrawer::COLOR_ID());
        // Given colours are passed on whole, including the alpha of 0.25, unlike the random
        // colours, whose alpha is fixed at 1.
        EXPECT_EQ(c, orvik::Vector4(colors[i].r, colors[i].g, colors[i].b, colors[i].a)) << i;
    }
}

// A missing value and an empty list are treated alike in both overloads. The draw returns before
// set-up, so the scene gains no root and the drawer remains in its initial state.
TEST_F(LineDrawerTest, NothingIsMadeForMissingOrEmptyGuideData) {
    ZRShapeDrawer drawer;
    drawer.Draw(std::optional<ZRLineDrawer::Polylines>{}, std::nullopt, 1.0f, 1.0f);
    drawer.Draw(ZRLineDrawer::Polylines{}, std::nullopt, 1.0f, 1.0f);
    drawer.Draw(std::optional<ZRLineDrawer::PolylineGroups>{}, 1.0f, 1.0f);
    drawer.Draw(ZRLineDrawer::PolylineGroups{}, 1.0f, 1.0f);
    EXPECT_EQ(GameObject::Find("ZRShapeDrawer"), nullptr);
    EXPECT_TRUE(drawer.mats.empty());
    EXPECT_FALSE(drawer.lines.has_value());
}

TEST_F(LineDrawerTest, UpdatingBeforeSetUpOrWithTooFewLinesLogsTheErrorAndEmptiesTheLines) {
    orvik::testing_support::ErrorLogCapture errors;
    const std::string message = "请先初始化载体 SetupMaterial(Transform root, Material mat)";
    {
        ZRShapeDrawer drawer;
        // Unlike Draw, UpdateLines does not set anything up itself; it logs the error and leaves
        // the scene empty.
        drawer.UpdateLines(kThree, std::nullopt, 1.0f, 1.0f);
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(errors.lines[0], message);
        EXPECT_EQ(GameObject::Find("ZRShapeDrawer"), nullptr);
    }
    {
        ZRShapeDrawer drawer;
        drawer.Draw(kThree, std::nullopt, 1.0f, 1.0f);
        // The count is raised by hand after a valid set-up. UpdateLines goes by this field and not
        // by the three polylines it is given, so 4 against 3 lines counts as not set up.
        drawer.lineCount = 4;  // more than the lines there are
        drawer.UpdateLines(ZRLineDrawer::PolylineGroups{kThree}, 1.0f, 1.0f);
        // The capture spans both blocks, so the second error makes two entries.
        ASSERT_EQ(errors.lines.size(), 2u);
        EXPECT_EQ(errors.lines[1], message);
        // After the error the lines are emptied and do not go on showing the points of the earlier
        // draw.
        for (auto* line : *drawer.lines) EXPECT_EQ(line->positionCount(), 0);
    }
}

TEST_F(LineDrawerTest, ThePlainDrawerCountsThreeLinesAndSaysSo) {
    std::vector<std::string> logged;
    // The sink is shared by the whole process and this one holds a reference to a local vector. It
    // has to be replaced by the earlier sink before the test ends, or later messages would be
    // written to a dead object.
    auto earlier = RuntimeLog::SetSink([&](RuntimeLog::Level, const std::string& text) { logged.push_back(text); });
    ZRLineDrawer drawer;
    drawer.SetupMaterial(std::nullopt);
    RuntimeLog::SetSink(earlier);

    // Comparing the whole list also shows that set-up logs this message once and nothing else.
    EXPECT_EQ(logged, std::vector<std::string>{"默认3条线 随机颜色"});
    GameObject* root = GameObject::Find("ZRLineDrawer");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(drawer.mats.size(), 3u);
    EXPECT_EQ(drawer.lineCount, 1);  // the plain drawer's count is its fixed 3, not the field
}

TEST_F(LineDrawerTest, SetUpReusesTheRootsChildrenAndEmptiesTheOnesBeyond) {
    // This root exists before the drawer does and has the drawer's default name, which is what
    // makes the drawer adopt it.
    GameObject* root = GameObject::Create("ZRShapeDrawer");
    for (const char* name : {"kept", "extra"}) {
        GameObject* child = GameObject::Create(name);
        child->SetParent(root);
        // Both children start with two points, so overwriting the first and emptying the second
        // can be told from lines that never had any.
        child->AddComponent<LineRenderer>()->SetPositions({Vector3(1, 1, 1), Vector3(2, 2, 2)});
    }
    ZRShapeDrawer drawer;
    drawer.Draw(ZRLineDrawer::Polylines{{Vector2(0, 0), Vector2(3, 0), Vector2(3, 3)}}, std::nullopt, 1.0f, 1.0f);
    EXPECT_EQ(drawer.transform, root);
    // One polyline needs one line. The first child is reused, and the second stays in the scene as
    // an empty line and is not destroyed.
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ((*drawer.lines)[0], root->GetChild(0)->GetComponent<LineRenderer>());
    EXPECT_EQ((*drawer.lines)[0]->positionCount(), 3);
    EXPECT_EQ(root->GetChild(1)->GetComponent<LineRenderer>()->positionCount(), 0);
}

TEST_F(LineDrawerTest, ClearEmptiesAndCleanDestroysTheRoot) {
    ZRShapeDrawer drawer;
    drawer.Draw(kThree, std::nullopt, 1.0f, 1.0f);
    drawer.Clear();
    // Clear removes the points and keeps the lines. They are read before Clean, because they
    // belong to children of the root that Clean destroys.
    for (auto* line : *drawer.lines) EXPECT_EQ(line->positionCount(), 0);
    drawer.Clean();
    EXPECT_EQ(GameObject::Find("ZRShapeDrawer"), nullptr);
    EXPECT_EQ(drawer.transform, nullptr);
    EXPECT_EQ(drawer.mats.size(), 3u);  // the instances stay with the drawer
}

TEST_F(LineDrawerTest, ShapeMeshesAreTheBakedLinesWithTheirMaterials) {
    ZRShapeDrawer drawer;
    // No Draw comes first: this call performs the set-up itself, and meshes and materials are
    // returned in line order so that equal indices belong together.
    auto [meshes, materials] = drawer.GetShapeMeshes(kThree, std::nullopt, 1.0f, 1.0f);
    ASSERT_EQ(meshes.size(), 3u);
    ASSERT_EQ(materials.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(materials[i], drawer.mats[i]);
        // Two vertices per point, two triangles per segment.
        EXPECT_EQ(meshes[i]->vertices().size(), 2 * kThree[i].size());
        // The three-point line has 6 vertices and 2 segments, so 12 indices; a two-point line has
        // 4 vertices and 6 indices.
        EXPECT_EQ(meshes[i]->GetTriangles().size(), 6 * (kThree[i].size() - 1));
    }
}

// ---- the line component's strip ----

struct BakeCase {
    const char* what;
    std::vector<Vector3> points;
    float startWidth, endWidth;
    std::vector<Vector3> vertices;  // worked out by hand
};

// Each point gives two vertices, first the one on the side of the normal, then the opposite one.
// The tapered case ends at (3, 4) with half width 2, so its last pair is (3 - 1.6, 4 + 1.2) =
// (1.4, 5.2) and (4.6, 2.8). At the corner the offset stays 1 along the averaged normal and is not
// lengthened to a mitre, so the strip narrows in the bend.
TEST(LineRendererBake, TheStripFollowsThePolylineWithItsWidths) {
    const BakeCase cases[] = {
        // Along +x, width 4: the normal is (0, 1, 0), 2 to each side.
        {"horizontal", {Vector3(0, 0, 5), Vector3(10, 0, 5)}, 4, 4,
         {Vector3(0, 2, 5), Vector3(0, -2, 5), Vector3(10, 2, 5), Vector3(10, -2, 5)}},
        // Along (3, 4)/5, widths 2 to 4: normal (-0.8, 0.6), half widths 1 and 2.
        {"diagonal tapered", {Vector3(0, 0, 0), Vector3(3, 4, 0)}, 2, 4,
         {Vector3(-0.8f, 0.6f, 0), Vector3(0.8f, -0.6f, 0), Vector3(1.4f, 5.2f, 0), Vector3(4.6f, 2.8f, 0)}},
        // A right angle: the inner point's direction is (1, 0) + (0, 1), its normal (-1, 1)/sqrt 2;
        // width 2 runs 2 -> 2 (constant), so that point is offset by 1 along it.
        {"corner", {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(2, 2, 0)}, 2, 2,
         {Vector3(0, 1, 0), Vector3(0, -1, 0), Vector3(2 - 0.70710678f, 0.70710678f, 0),
          Vector3(2 + 0.70710678f, -0.70710678f, 0), Vector3(1, 2, 0), Vector3(3, 2, 0)}},
    };
    for (const auto& c : cases) {
        LineRenderer line;
        line.SetPositions(c.points);
        line.startWidth = c.startWidth;
        line.endWidth = c.endWidth;
        auto mesh = orvik::gpu::Mesh::Create();
        line.BakeMesh(*mesh);
        ASSERT_EQ(mesh->vertices().size(), c.vertices.size()) << c.what;
        for (size_t k = 0; k < c.vertices.size(); ++k) {
            // The normals are normalised through a square root, so coordinates are compared with a
            // small tolerance instead of exactly.
            EXPECT_NEAR(mesh->vertices()[k].x, c.vertices[k].x, 1e-5f) << c.what << " vertex " << k;
            EXPECT_NEAR(mesh->vertices()[k].y, c.vertices[k].y, 1e-5f) << c.what << " vertex " << k;
            EXPECT_NEAR(mesh->vertices()[k].z, c.vertices[k].z, 1e-5f) << c.what << " vertex " << k;
        }
        std::vector<uint32_t> triangles;
        // Segment k joins vertex pairs k and k + 1. For k = 0 the triangles are 0, 1, 2 and 1, 3,
        // 2, which turn the same way. Writing k + 1 < size avoids the unsigned wrap that size - 1
        // would have for an empty list.
        for (uint32_t k = 0; k + 1 < c.points.size(); ++k)
            triangles.insert(triangles.end(), {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 1, 2 * k + 3, 2 * k + 2});
        EXPECT_EQ(mesh->GetTriangles(), triangles) << c.what;
    }
}

TEST(LineRendererBake, FewerThanTwoPointsBakeNothing) {
    LineRenderer line;
    auto mesh = orvik::gpu::Mesh::Create();
    // The mesh starts with a vertex so that the empty result shows baking clears old content, and
    // does not merely add nothing.
    mesh->SetVertices({Vector3(1, 1, 1)});
    line.BakeMesh(*mesh);
    EXPECT_TRUE(mesh->vertices().empty());
    line.SetPositions({Vector3(1, 2, 3)});
    line.BakeMesh(*mesh);
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_TRUE(mesh->GetTriangles().empty());
}

// The colour test above depends on this repeatability, as it recomputes the drawer's colours from
// the seed. Zero may be drawn, one may not.
TEST(SeededRandom, TheSameSeedGivesTheSameNumbersInZeroToOne) {
    orvik::Random a(3), b(3), c(4);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const float x = a.Value();
        EXPECT_EQ(x, b.Value());
        EXPECT_GE(x, 0.0f);
        EXPECT_LT(x, 1.0f);
        // Two seeds may agree on single draws, so one difference among the 1000 is enough.
        differs = differs || x != c.Value();
    }
    EXPECT_TRUE(differs);
    // By now the generator has moved on by 1000 draws. Seeding it again must bring it back to the
    // state of a newly made one, with nothing carried over.
    a.InitState(3);
    orvik::Random fresh(3);
    EXPECT_EQ(a.Value(), fresh.Value());
}

// ---- pixels ----

// A guide line drawn into a 64 x 64 target whose pixels are world units centred on the middle.
TEST_F(LineDrawerTest, ADrawnLineColoursThePixelsItCovers) {
    // The columns are chosen to stay clear of the line's end. At scale 1 the end is x = 20, with
    // column 50 at 18.5 and column 54 at 22.5; at scale 0.5 it is x = 10, with column 40 at 8.5
    // and column 44 at 12.5.
    struct Case {
        float screenScale;
        int insideColumn;   // on the line
        int outsideColumn;  // beyond its end
    };
    // The polyline runs from x = -20 to 20 at y = 0, 5 wide: rows -2.5..2.5. With screenScale 0.5
    // it runs from -10 to 10. Column c has its centre at x = c + 0.5 - 32.
    for (const Case c : {Case{1.0f, 50, 54}, Case{0.5f, 40, 44}}) {
        ZRShapeDrawer drawer;
        drawer.Draw(ZRLineDrawer::Polylines{{Vector2(-20, 0), Vector2(20, 0)}}, std::nullopt, 1.0f, c.screenScale,
                    std::vector<Color>{Color(1, 0, 0, 1)});
        auto target = orvik::gpu::RenderTexture::Make(64, 64);
        target->Create();
        orvik::gpu::CommandBuffer list("guide line");
        list.SetRenderTarget(target);
        // The colour is cleared to opaque blue, so an uncovered pixel has one exact value that
        // shares nothing with the red of the line.
        list.ClearRenderTarget(false, true, Color(0, 0, 1, 1));
        // The 64 units across match the 64 pixels, making one unit one pixel. The depth range of
        // -10 to 10 has to contain the line's z of 5, or the strip would be clipped away.
        list.SetViewProjectionMatrices(orvik::Matrix4x4::identity,
                                       orvik::Matrix4x4::Ortho(-32, 32, -32, 32, -10, 10));
        (*drawer.lines)[0]->Draw(list);
        // The calls above are only recorded; nothing reaches the target until the list is
        // executed, so the read-back has to come after this.
        list.Execute();
        const auto px = orvik::testing_support::ReadBack(target);
        const std::array<int, 4> red{255, 0, 0, 255}, blue{0, 0, 255, 255};
        // Row r from the top has its centre at y = 31.5 - r: rows 30 to 33 (y = 1.5 .. -1.5) lie
        // on the 5 wide line, rows 28 and 35 (y = 3.5, -3.5) just beside it, 20 and 43 far off.
        for (int row : {30, 31, 32, 33}) {
            // The same rows serve both cases because the screen scale shortens the line but leaves
            // its width at 5.
            EXPECT_EQ(px.AtTop(32, row), red) << c.screenScale << " centre row " << row;
            EXPECT_EQ(px.AtTop(c.insideColumn, row), red) << c.screenScale << " near the end";
            // Column 63 - c mirrors column c about the middle: 63 - 50 = 13 has its centre at
            // -18.5, opposite 18.5.
            EXPECT_EQ(px.AtTop(63 - c.insideColumn, row), red) << c.screenScale << " near the start";
            EXPECT_EQ(px.AtTop(c.outsideColumn, row), blue) << c.screenScale << " beyond the end";
            EXPECT_EQ(px.AtTop(63 - c.outsideColumn, row), blue) << c.screenScale << " before the start";
        }
        // Rows 29 and 34 are left out because their centres, y = 2.5 and -2.5, lie exactly on the
        // edges of the line, where coverage depends on the rasteriser's tie rule.
        for (int row : {28, 35, 20, 43})
            EXPECT_EQ(px.AtTop(32, row), blue) << c.screenScale << " off the line, row " << row;
        // The root must go before the next case, whose drawer would otherwise find it by name and
        // take over its line.
        drawer.Clean();
    }
}

}  // namespace
}  // namespace line_drawer_test
