// The quad cache of the card mesh effects: the key text, the corners, the two grid layouts with
// their texture-coordinate pull, reuse per size, rebuilding an entry whose key text another size
// shares, and destruction on Clear.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "effects/library/cat8_mesh/ETRayMeshCache.h"

namespace ray_mesh_cache_test {
namespace {

using ET::ETRayMeshCache;
using Layout = ETRayMeshCache::Layout;
using orvik::Vector2;
using orvik::Vector2Int;
using orvik::Vector3;

// A size mismatch is fatal here, since the loop indexes the mesh by the length of the wanted list
// and would read past its end. The fatal assert returns from this helper only, so the calling test
// goes on to its next check.
void ExpectVertices(const orvik::gpu::Mesh& m, const std::vector<Vector3>& want) {
    ASSERT_EQ(m.vertices().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_FLOAT_EQ(m.vertices()[i].x, want[i].x);
        EXPECT_FLOAT_EQ(m.vertices()[i].y, want[i].y);
        EXPECT_FLOAT_EQ(m.vertices()[i].z, want[i].z);
    }
}

// Coordinates are compared with an absolute tolerance because wanted values such as 1/6 and 5/6
// have no exact float form and may be rounded differently along another path.
void ExpectUVs(const orvik::gpu::Mesh& m, const std::vector<Vector2>& want) {
    ASSERT_EQ(m.uv().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("uv " + std::to_string(i));
        EXPECT_NEAR(m.uv()[i].x, want[i].x, 1e-6);
        EXPECT_NEAR(m.uv()[i].y, want[i].y, 1e-6);
    }
}

TEST(RayMeshCache, KeyWritesTheSizesAndGridWithoutSeparators) {
    struct Case {
        Vector2Int org, expand;
        int sx, sy;
        const char* key;
    };
    // The parts run org, expand, sx, sy, each x before y. The first two rows collide because 1080
    // then 1920 and 10801 then 920 both read "10801920". The last row has six different numbers,
    // so any swap of parts would show: 7, 5, 11, 8, 3, 12 gives "75118312".
    const Case cases[] = {{{1080, 1920}, {1620, 2880}, 2, 2, "108019201620288022"},
                          {{10801, 920}, {1620, 2880}, 2, 2, "108019201620288022"},
                          {{64, 48}, {64, 48}, 2, 2, "6448644822"},
                          {{7, 5}, {11, 8}, 3, 12, "75118312"}};
    for (const Case& c : cases) EXPECT_EQ(ETRayMeshCache::Key(c.org, c.expand, c.sx, c.sy), c.key);
}

TEST(RayMeshCache, CornersAreTheOrgSizeRectangleCentredAtTheOrigin) {
    // The expand size differs from the org size on purpose: the corners must not depend on it.
    // They run row by row, x fastest, starting at the smallest x and y.
    const auto corners = ETRayMeshCache::alynsis({1080, 1920}, {1, 1});
    const std::vector<Vector2> want = {{-540, -960}, {540, -960}, {-540, 960}, {540, 960}};
    ASSERT_EQ(corners.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(corners[i].x, want[i].x);
        EXPECT_FLOAT_EQ(corners[i].y, want[i].y);
    }
    // Odd sizes keep their halves.
    EXPECT_FLOAT_EQ(ETRayMeshCache::alynsis({7, 5}, {0, 0})[3].x, 3.5f);
    // Index 3 is the corner with both coordinates positive, so 5 / 2 must give 2.5; an integer
    // division would give 2.
    EXPECT_FLOAT_EQ(ETRayMeshCache::alynsis({7, 5}, {0, 0})[3].y, 2.5f);
}

TEST(RayMeshCache, CardQuadNegatesYAndReversesV) {
    const auto corners = ETRayMeshCache::alynsis({40, 20}, {60, 30});
    // A pull of 1.5 leaves the central 1 / 1.5 = 2/3 of the texture, so each side loses (1 - 2/3)
    // / 2 = 1/6 and the range becomes 1/6 to 5/6.
    const auto pulled = ETRayMeshCache::Build(corners, 2, 2, Layout::Card, 1.5f);
    ExpectVertices(*pulled, {{-20, 10, 0}, {20, 10, 0}, {-20, -10, 0}, {20, -10, 0}});
    ExpectUVs(*pulled, {{1 / 6.f, 5 / 6.f}, {5 / 6.f, 5 / 6.f}, {1 / 6.f, 1 / 6.f}, {5 / 6.f, 1 / 6.f}});
    EXPECT_EQ(pulled->GetTriangles(0), (std::vector<std::uint32_t>{1, 2, 0, 1, 3, 2}));

    const auto plain = ETRayMeshCache::Build(corners, 2, 2, Layout::Card, 1.0f);
    ExpectUVs(*plain, {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    // Normals of the flat quad lie along z.
    for (const Vector3& n : plain->normals()) EXPECT_NEAR(std::abs(n.z), 1.0f, 1e-6f);
}

TEST(RayMeshCache, GridLaserQuadKeepsYAndVAndListsTheSameQuadInAnotherOrder) {
    const auto corners = ETRayMeshCache::alynsis({40, 20}, {60, 30});
    const auto grid = ETRayMeshCache::Build(corners, 2, 2, Layout::Grid, 1.0f);
    ExpectVertices(*grid, {{-20, -10, 0}, {20, -10, 0}, {-20, 10, 0}, {20, 10, 0}});
    ExpectUVs(*grid, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    EXPECT_EQ(grid->GetTriangles(0), (std::vector<std::uint32_t>{1, 0, 2, 1, 2, 3}));
    ExpectUVs(*ETRayMeshCache::Build(corners, 2, 2, Layout::Grid, 1.5f),
              {{1 / 6.f, 1 / 6.f}, {5 / 6.f, 1 / 6.f}, {1 / 6.f, 5 / 6.f}, {5 / 6.f, 5 / 6.f}});

    // Same picture mapping and winding as the card: each triangle's signed area has the card's sign
    // and every vertex position carries the same texture coordinate in both.
    const auto card = ETRayMeshCache::Build(corners, 2, 2, Layout::Card, 1.0f);
    // Twice the signed area of triangle t, from the cross product of two edges; its sign is the
    // winding. Card triangle 1, 2, 0 runs (20, 10), (-20, -10), (-20, 10) and gives -800, as does
    // grid triangle 1, 0, 2.
    const auto signedArea = [](const orvik::gpu::Mesh& m, size_t t) {
        const auto& v = m.vertices();
        const auto& i = m.GetTriangles(0);
        const Vector3 a = v[i[t * 3]], b = v[i[t * 3 + 1]], c = v[i[t * 3 + 2]];
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // A product above zero needs equal signs and also rules out a triangle of zero area.
    for (size_t t = 0; t < 2; ++t) EXPECT_GT(signedArea(*grid, t) * signedArea(*card, t), 0.0f);
    // The layouts store their rows in opposite y order, so vertices are paired by position, not
    // index: grid vertex 0 at (-20, -10) is card vertex 2, and both carry (0, 0).
    for (size_t i = 0; i < 4; ++i)
        for (size_t k = 0; k < 4; ++k)
            if (grid->vertices()[i].x == card->vertices()[k].x && grid->vertices()[i].y == card->vertices()[k].y) {
                EXPECT_FLOAT_EQ(grid->uv()[i].x, card->uv()[k].x);
                EXPECT_FLOAT_EQ(grid->uv()[i].y, card->uv()[k].y);
            }
}

TEST(RayMeshCache, LargerGridsFollowTheRowByRowRules) {
    // 3 x 2 points, row by row.
    const std::vector<Vector2> points = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    // Three columns give a middle u of 1 / (3 - 1) = 0.5. For a cell whose first point is i, the
    // card lists i+1, i+3, i and then i+1, i+4, i+3, where 3 is the row length; cell 1 thus gives
    // 2, 4, 1, 2, 5, 4.
    const auto card = ETRayMeshCache::Build(points, 3, 2, Layout::Card, 1.0f);
    ExpectVertices(*card, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, -1, 0}, {1, -1, 0}, {2, -1, 0}});
    ExpectUVs(*card, {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0}, {0.5f, 0}, {1, 0}});
    EXPECT_EQ(card->GetTriangles(0), (std::vector<std::uint32_t>{1, 3, 0, 1, 4, 3, 2, 4, 1, 2, 5, 4}));
    const auto grid = ETRayMeshCache::Build(points, 3, 2, Layout::Grid, 1.0f);
    ExpectUVs(*grid, {{0, 0}, {0.5f, 0}, {1, 0}, {0, 1}, {0.5f, 1}, {1, 1}});
    // The grid layout splits each cell along the same diagonal, as i+1, i, i+3 and then i+1, i+3,
    // i+4.
    EXPECT_EQ(grid->GetTriangles(0), (std::vector<std::uint32_t>{1, 0, 3, 1, 3, 4, 2, 1, 4, 2, 4, 5}));
}

TEST(RayMeshCache, GridsBelowTwoByTwoOrWithTooFewPointsAreRefused) {
    const auto corners = ETRayMeshCache::alynsis({4, 4}, {4, 4});
    EXPECT_THROW(ETRayMeshCache::Build(corners, 1, 2, Layout::Card, 1.0f), std::invalid_argument);
    EXPECT_THROW(ETRayMeshCache::Build(corners, 2, 0, Layout::Grid, 1.0f), std::invalid_argument);
    // The grid itself is valid, but 3 x 2 needs six points and only four are passed.
    EXPECT_THROW(ETRayMeshCache::Build(corners, 3, 2, Layout::Card, 1.0f), std::invalid_argument);
}

TEST(RayMeshCache, EachSizeKeepsItsMeshAndReusesIt) {
    ETRayMeshCache cache;
    // Raw pointers suffice for the identity checks because the cache keeps both meshes alive for
    // the whole test.
    const auto* a = cache.GetMesh({20, 10}, {30, 15}, 2, 2, Layout::Card, 1.5f).mesh.get();
    const auto* b = cache.GetMesh({8, 8}, {12, 12}, 2, 2, Layout::Card, 1.5f).mesh.get();
    EXPECT_NE(a, b);
    EXPECT_EQ(cache.GetMesh({20, 10}, {30, 15}, 2, 2, Layout::Card, 1.5f).mesh.get(), a);
    EXPECT_EQ(cache.GetMesh({8, 8}, {12, 12}, 2, 2, Layout::Card, 1.5f).mesh.get(), b);
    EXPECT_EQ(cache.Count(), 2u);
    // Vertex 1 is a right-hand corner, so its x is half the org width: 20 / 2 here and 8 / 2
    // below.
    EXPECT_FLOAT_EQ(a->vertices()[1].x, 10.0f);
    EXPECT_FLOAT_EQ(b->vertices()[1].x, 4.0f);
}

// 1080 x 1920 on 1620 x 2880 and 10801 x 920 on 1620 x 2880 share the key text; each is drawn with
// a quad of its own size, the entry rebuilt when the other size held it.
TEST(RayMeshCache, AHitOnAnEntryOfOtherSizesRebuildsIt) {
    ETRayMeshCache cache;
    // Only a weak pointer is kept: a shared one would hold the mesh alive and the expiry check
    // below could not pass.
    std::weak_ptr<orvik::gpu::Mesh> first = cache.GetMesh({1080, 1920}, {1620, 2880}, 2, 2, Layout::Card, 1.5f).mesh;
    EXPECT_FLOAT_EQ(first.lock()->vertices()[1].x, 540.0f);
    EXPECT_FLOAT_EQ(first.lock()->vertices()[1].y, 960.0f);

    // This reference is read before the next request, which takes the same entry over again.
    const auto& other = cache.GetMesh({10801, 920}, {1620, 2880}, 2, 2, Layout::Card, 1.5f);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_FLOAT_EQ(other.mesh->vertices()[1].x, 5400.5f);
    EXPECT_FLOAT_EQ(other.mesh->vertices()[1].y, 460.0f);
    // The key text cannot tell the two sizes apart, so the size stored in the entry has to follow
    // each rebuild.
    EXPECT_EQ(other.orgSize.x, 10801);
    EXPECT_EQ(other.orgSize.y, 920);
    EXPECT_TRUE(first.expired());  // the other size's mesh is gone, not leaked

    // Going back to the first size shows that the rebuild works in both directions.
    const auto& back = cache.GetMesh({1080, 1920}, {1620, 2880}, 2, 2, Layout::Card, 1.5f);
    EXPECT_FLOAT_EQ(back.mesh->vertices()[1].x, 540.0f);
    EXPECT_FLOAT_EQ(back.mesh->vertices()[1].y, 960.0f);
    EXPECT_EQ(back.orgSize.x, 1080);
}

TEST(RayMeshCache, ClearDestroysEveryMesh) {
    ETRayMeshCache cache;
    std::weak_ptr<orvik::gpu::Mesh> a = cache.GetMesh({20, 10}, {30, 15}, 2, 2, Layout::Card, 1.5f).mesh;
    // The key is made without the layout or the pull, so it is the different sizes that give this
    // mesh an entry of its own.
    std::weak_ptr<orvik::gpu::Mesh> b = cache.GetMesh({8, 8}, {8, 8}, 2, 2, Layout::Grid, 1.0f).mesh;
    // Without this check, the expiry after Clear would also pass for a mesh the cache had never
    // kept.
    ASSERT_FALSE(a.expired());
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(b.expired());
    // The next request builds again.
    EXPECT_NE(cache.GetMesh({20, 10}, {30, 15}, 2, 2, Layout::Card, 1.5f).mesh, nullptr);
    EXPECT_EQ(cache.Count(), 1u);
}

}  // namespace
}  // namespace ray_mesh_cache_test
