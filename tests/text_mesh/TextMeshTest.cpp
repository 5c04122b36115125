#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "project_transform/TestMath.h"
#include "platform/gpu/Mesh.h"
#include "text/CharacterVerticesInfo.h"
#include "text/ZR_TextMesh.h"
#include "text/ZR_TextPool.h"
#include "text/ZR_TextRenderInfo.h"

namespace text_mesh_test {

using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;
using ZR_Text::CharacterVerticesInfo;
using ZR_Text::TextMeshPool;
using ZR_Text::ZR_CharacterBase;
using ZR_Text::ZR_TextMesh;
using ZR_Text::ZR_TextPool;
using ZR_Text::ZR_TextRenderInfo;

namespace {

constexpr float kPi = 3.14159265358979f;

// The geometry tests' tolerant comparisons, at this file's tolerances.
::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    return testmath::Near(got, want, tol);
}
::testing::AssertionResult Near(const Vector2& got, const Vector2& want, float tol = 1e-6f) {
    return testmath::Near(got, want, tol);
}

// The glyph of the worked example: bearing (2, 10), 6 x 10, advance 7.
CharacterVerticesInfo::GlyphMetrics SmallGlyph() {
    CharacterVerticesInfo::GlyphMetrics m;
    m.horizontalBearingX = 2;
    m.horizontalBearingY = 10;
    m.width = 6;
    m.height = 10;
    m.horizontalAdvance = 7;
    return m;
}

// A character whose quad the test sets by hand.
class FixedCharacter : public ZR_CharacterBase {
public:
    explicit FixedCharacter(uint32_t code) : ZR_CharacterBase(code, ZR_Text::ZR_Glyph{}) {}
    void Calculate(float, float, float, const ZR_Text::ZR_FontAssetBase*, float, bool, bool) override {}
    void Calculate(float, float, float, float, const ZR_Text::ZR_FontAssetBase*, float, bool, bool) override {}
};

// A character whose base quad spans x .. x + 1 at height 0 .. 1, with distinct colours.
std::shared_ptr<ZR_CharacterBase> CharacterAt(uint32_t code, float x) {
    auto c = std::make_shared<FixedCharacter>(code);
    c->verticesInfo->SetVertices({x, 0, 0}, {x, 1, 0}, {x + 1, 1, 0}, {x + 1, 0, 0});
    c->verticesInfo->CalculateUV0s({10, 20, 4, 8}, 0, 0, 100, 100);
    c->verticesInfo->CalculateUV2s(25);
    c->verticesInfo->SetColors(Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(0, 0, 0, 0.5f));
    return c;
}

}  // namespace

// Corners worked from left = bx + xAdvance - p - s, right = left + w + 2 (p + s),
// top = B + yAdvance + by + p, bottom = top - 2p - h, italic shear 0.35.
TEST(CharacterVerticesInfo, GlyphQuadCorners) {
    struct Case {
        const char* name;
        float xAdvance, yAdvance, scale, padding, stylePadding, baseline;
        bool italic, whiteSpace, scaledForm;
        Vector3 corners[4];
    };
    const std::vector<Case> cases = {
        {"plain", 0, 0, 1, 1, 0, 0, false, false, false, {{1, -1, 0}, {1, 11, 0}, {9, 11, 0}, {9, -1, 0}}},
        // t = 3.85, b = -0.35, a = 2.1.
        {"italic", 0, 0, 1, 1, 0, 0, true, false, false,
         {{-1.45f, -1, 0}, {2.75f, 11, 0}, {10.75f, 11, 0}, {6.55f, -1, 0}}},
        // left = 2 + 10 - 1.5 = 10.5, right = 19.5; top = 3 - 20 + 11 = -6, bottom = -18.
        {"advance, style padding, baseline", 10, -20, 1, 1, 0.5f, 3, false, false, false,
         {{10.5f, -18, 0}, {10.5f, -6, 0}, {19.5f, -6, 0}, {19.5f, -18, 0}}},
        // t = 4.025, b = -0.525, a = 2.275.
        {"italic with style padding", 10, -20, 1, 1, 0.5f, 3, true, false, false,
         {{7.7f, -18, 0}, {12.25f, -6, 0}, {21.25f, -6, 0}, {16.7f, -18, 0}}},
        {"white space spans its advance", 5, 0, 1, 1, 0, 0, false, true, false,
         {{5, -1, 0}, {5, 11, 0}, {12, 11, 0}, {12, -1, 0}}},
        {"scaled form, scale 2", 0, 0, 2, 1, 0, 0, false, false, true, {{2, -2, 0}, {2, 22, 0}, {18, 22, 0}, {18, -2, 0}}},
    };
    for (const Case& c : cases) {
        CharacterVerticesInfo info;
        if (c.scaledForm)
            info.CalculateVertexs(c.xAdvance, c.yAdvance, c.scale, c.padding, c.stylePadding, SmallGlyph(), c.baseline,
                                  c.italic);
        else
            info.CalculateVertexs(c.xAdvance, c.yAdvance, c.padding, c.stylePadding, SmallGlyph(), c.baseline, c.italic,
                                  c.whiteSpace);
        const auto runtime = info.runtimeVertices();
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Near(info.originalVertices()[i], c.corners[i])) << c.name << " base corner " << i;
            EXPECT_TRUE(Near(runtime[i], c.corners[i])) << c.name << " runtime corner " << i;
        }
    }
}

TEST(CharacterVerticesInfo, AtlasCoordinatesAndScaleChannel) {
    CharacterVerticesInfo info;
    info.CalculateUV0s({100, 200, 6, 10}, 1, 0.5f, 1024, 512);
    const float uL = 98.5f / 1024, uR = 107.5f / 1024, vB = 198.5f / 512, vT = 211.5f / 512;
    const Vector2 want[4] = {{uL, vB}, {uL, vT}, {uR, vT}, {uR, vB}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(info.uvs0()[i], want[i])) << "corner " << i;

    info.CalculateUV2s(-25);
    const Vector2 scale[4] = {{0, -25}, {0, -25}, {1, -25}, {1, -25}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(info.uvs2()[i], scale[i])) << "corner " << i;
}

TEST(CharacterVerticesInfo, OffsetAppliesOnlyWithXOrY) {
    CharacterVerticesInfo info;
    info.SetVertices({1, -1, 0}, {1, 11, 0}, {9, 11, 0}, {9, -1, 0});
    info.vertexOffset = {0, 0, 5};
    EXPECT_TRUE(Near(info.runtimeVertices()[2], {9, 11, 0}));
    info.vertexOffset = {3, 0, 5};
    const auto moved = info.runtimeVertices();
    EXPECT_TRUE(Near(moved[0], {4, -1, 5}));
    EXPECT_TRUE(Near(moved[2], {12, 11, 5}));
    // Bounds and centre ignore the offset.
    const auto [lo, hi] = info.GetMinMaxVertices();
    EXPECT_TRUE(Near(lo, {1, -1, 0}));
    EXPECT_TRUE(Near(hi, {9, 11, 0}));
    EXPECT_TRUE(Near(info.vertexCenter(), {5, 5, 0}));
    info.Reset();
    EXPECT_TRUE(Near(info.vertexOffset, {0, 0, 0}));
}

TEST(CharacterVerticesInfo, RotationsKeepTheBaseQuadAndZ) {
    CharacterVerticesInfo info;
    info.SetVertices({0, 0, 2}, {0, 2, 2}, {2, 2, 2}, {2, 0, 2});
    info.Rotate(1, 1, kPi / 2);  // (x, y) -> (1 - (y - 1), 1 + (x - 1))
    const auto r = info.runtimeVertices();
    EXPECT_TRUE(Near(r[0], {2, 0, 2}));
    EXPECT_TRUE(Near(r[1], {0, 0, 2}));
    EXPECT_TRUE(Near(r[2], {0, 2, 2}));
    EXPECT_TRUE(Near(info.originalVertices()[0], {0, 0, 2}));

    // Centre (5, 5) moved onto (100, 50): corner 0 (1, -1) -> (96, 44), then half a turn about
    // the target -> (104, 56).
    CharacterVerticesInfo glyph;
    glyph.SetVertices({1, -1, 0}, {1, 11, 0}, {9, 11, 0}, {9, -1, 0});
    glyph.OffsetToTargetCenterAndRotate(100, 50, kPi);
    EXPECT_TRUE(Near(glyph.runtimeVertices()[0], {104, 56, 0}));
    EXPECT_TRUE(Near(glyph.runtimeVertices()[2], {96, 44, 0}));
    EXPECT_TRUE(Near(glyph.vertexCenter(), {100, 50, 0}));
}

TEST(ZR_TextMesh, ArraysIndicesAndChannels) {
    ZR_TextMesh mesh(2, "probe");
    ASSERT_EQ(mesh.m_Vertices.size(), 8u);
    for (const Color& c : mesh.m_Colors) EXPECT_TRUE(c.Equals(Color(1, 1, 1, 1)));
    const std::vector<uint32_t> want = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    EXPECT_EQ(mesh.m_Mesh->GetTriangles(), want);
    EXPECT_EQ(mesh.m_Mesh->name(), "probe");

    mesh.SetVertices(1, std::vector<Vector3>{{0, 0, 0}, {0, 4, 0}, {3, 4, 0}, {3, 0, 0}});
    mesh.SetUVs(1, {{0.25f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}, {0.5f, 0.5f}});
    mesh.SetUV2s(1, {{0, -25}, {0, -25}, {1, -25}, {1, -25}});
    mesh.SetColors(0, Color(0.5f, 0, 0, 1));
    const auto gpuMesh = mesh.mesh();
    ASSERT_TRUE(gpuMesh);
    EXPECT_TRUE(gpuMesh->isDynamic());
    ASSERT_EQ(gpuMesh->uv2().size(), 8u);
    for (int v = 4; v < 8; ++v) {
        EXPECT_TRUE(Near(gpuMesh->uv2()[v], {0.25f, 0.5f})) << "u range of vertex " << v;
        EXPECT_TRUE(Near(gpuMesh->uv3()[v], {0.5f, 0.75f})) << "v range of vertex " << v;
    }
    EXPECT_TRUE(Near(gpuMesh->uv()[5], {0.25f, 0.75f}));
    EXPECT_TRUE(Near(gpuMesh->uv1()[6], {1, -25}));
    EXPECT_TRUE(gpuMesh->colors()[3].Equals(Color(0.5f, 0, 0, 1)));
    EXPECT_TRUE(gpuMesh->colors()[4].Equals(Color(1, 1, 1, 1)));
    EXPECT_TRUE(Near(gpuMesh->bounds().max(), {3, 4, 0}));
    EXPECT_NO_THROW(gpuMesh->BindForDraw());

    mesh.Resize(20000);
    EXPECT_EQ(mesh.quadCount(), ZR_TextMesh::kMaxQuads);
    EXPECT_EQ(mesh.m_Mesh->GetTriangles().size(), 6u * 16383u);
    mesh.Clear();
    EXPECT_FALSE(mesh.mesh());
}

TEST(ZR_TextRenderInfo, PageMeshSkipsWhiteSpaceAndLeavesTrailingQuadsZero) {
    auto codes = std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{65, 66, 32});
    ZR_TextRenderInfo page(codes, nullptr);
    EXPECT_FALSE(page.textMesh());

    page.AddCharacter(CharacterAt(67, 50));  // not on this page
    EXPECT_TRUE(page.characters.empty());
    codes->push_back(67);                    // the page's list is live
    page.AddCharacter(CharacterAt(67, 50));
    EXPECT_EQ(page.characters.size(), 1u);
    page.Reset();

    auto a = CharacterAt(65, 0);
    auto b = CharacterAt(66, 10);
    b->verticesInfo->vertexOffset = {0, 3, 0};
    page.AddCharacter(a);
    page.AddCharacter(CharacterAt(32, 5));
    page.AddCharacter(b);
    const auto mesh = page.textMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertices().size(), 12u);
    EXPECT_TRUE(Near(mesh->vertices()[0], {0, 0, 0}));
    EXPECT_TRUE(Near(mesh->vertices()[2], {1, 1, 0}));
    EXPECT_TRUE(Near(mesh->vertices()[4], {10, 3, 0}));  // B with its offset
    EXPECT_TRUE(Near(mesh->vertices()[6], {11, 4, 0}));
    EXPECT_TRUE(Near(mesh->uv()[6], {0.14f, 0.28f}));   // (10 + 4) / 100, (20 + 8) / 100
    EXPECT_TRUE(Near(mesh->uv1()[7], {1, 25}));
    EXPECT_TRUE(mesh->colors()[5].Equals(Color(0, 1, 0, 1)));
    for (int v = 8; v < 12; ++v) {
        EXPECT_TRUE(Near(mesh->vertices()[v], {0, 0, 0})) << "vertex " << v;
        EXPECT_TRUE(Near(mesh->uv()[v], {0, 0})) << "vertex " << v;
    }

    page.Clear();
    EXPECT_TRUE(page.characters.empty());
    EXPECT_EQ(page.m_TextMesh(), nullptr);
}

TEST(ZR_TextRenderInfo, PageOverOneMeshContinuesInAnother) {
    constexpr int kMax = ZR_TextMesh::kMaxQuads;
    auto codes = std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{65, 32});
    ZR_TextRenderInfo page(codes, nullptr);
    for (int k = 0; k < kMax + 2; ++k) page.AddCharacter(CharacterAt(65, static_cast<float>(k)));
    page.AddCharacter(CharacterAt(32, -1));

    auto meshes = page.textMeshes();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0]->vertices().size(), 4u * kMax);
    // 16386 characters, 16385 drawn: the second mesh has room for the 3 left, 2 of them filled.
    ASSERT_EQ(meshes[1]->vertices().size(), 12u);
    EXPECT_TRUE(Near(meshes[0]->vertices()[4 * (kMax - 1)], {kMax - 1.0f, 0, 0}));
    EXPECT_TRUE(Near(meshes[1]->vertices()[0], {static_cast<float>(kMax), 0, 0}));
    EXPECT_TRUE(Near(meshes[1]->vertices()[4], {kMax + 1.0f, 0, 0}));
    EXPECT_TRUE(Near(meshes[1]->vertices()[8], {0, 0, 0}));
    EXPECT_EQ(meshes[1]->GetTriangles().size(), 18u);
    EXPECT_NE(meshes[0], meshes[1]);
    EXPECT_EQ(page.textMesh(), meshes[0]);

    // Back under the limit: one mesh again.
    page.Reset();
    page.AddCharacter(CharacterAt(65, 7));
    meshes = page.textMeshes();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->vertices().size(), 4u);
    EXPECT_TRUE(Near(meshes[0]->vertices()[0], {7, 0, 0}));
}

TEST(ZR_TextPool, FreeListAndCreation) {
    int made = 0;
    ZR_TextPool<std::shared_ptr<int>> pool([&made] { return std::make_shared<int>(++made); }, 2);
    EXPECT_EQ(pool.Count(), 2);
    const auto first = pool.GetItem();
    EXPECT_EQ(*first, 1);
    const auto second = pool.GetItem();
    const auto third = pool.GetItem();  // none free: created, recorded among all items only
    EXPECT_EQ(*third, 3);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_TRUE(pool.UnUseItems().empty());
    pool.ReleaseItem(first);
    pool.ReleaseItem(first);
    EXPECT_EQ(pool.UnUseItems().size(), 1u);
    EXPECT_EQ(pool.GetItem(), first);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(pool.UnUseItems().empty());
    (void)second;
}

TEST(TextMeshPool, ReleaseEmptiesAndReusesMeshes) {
    const auto a = TextMeshPool::Get();
    const auto b = TextMeshPool::Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(TextMeshPool::m_MeshPool->Count(), 2);
    a->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    TextMeshPool::Release(a);
    EXPECT_TRUE(a->vertices().empty());
    EXPECT_EQ(TextMeshPool::Get(), a);
    b->SetVertices({{0, 0, 0}});
    TextMeshPool::ReleaseAll();
    EXPECT_TRUE(b->vertices().empty());
    EXPECT_EQ(TextMeshPool::m_MeshPool->UnUseItems().size(), 2u);
    TextMeshPool::Clear();
    EXPECT_EQ(TextMeshPool::m_MeshPool->Count(), 0);
}

}  // namespace text_mesh_test
