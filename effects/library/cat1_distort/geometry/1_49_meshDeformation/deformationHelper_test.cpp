// ETEffectDeformationHelper: the similarity moving-least-squares deformation sampled on a lattice
// of spacing 5 and interpolated bilinearly. Expectations are hand-computed or come from a
// double-precision model of the similarity fit written here from its formula.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/library/cat1_distort/geometry/1_49_meshDeformation/ETEffectDeformationHelper.h"

namespace deformation_helper_test {
namespace {

using ET::ETEffectDeformationHelper;
using Points = ETEffectDeformationHelper::Points;
using orvik::Vector2;

// The 3 x 3 lattice at 10, 50 and 90 of a 100 x 100 domain.
Points Lattice() {
    Points p;
    for (float y : {10.0f, 50.0f, 90.0f})
        for (float x : {10.0f, 50.0f, 90.0f}) p.emplace_back(x, y);
    return p;
}

// Each point mapped by f.
template <class Fn>
Points Mapped(const Points& points, Fn f) {
    Points out;
    for (const Vector2& p : points) out.push_back(f(p));
    return out;
}

// The similarity fit at v of the old points o onto q, in double precision, from its formula:
// w = 1 / |v - o|^2, p* and q* the weighted centroids, mu = sum w |o - p*|^2, and
// q* + sum (w / mu) (A q.x - B q.y, A q.y + B q.x) with A = p^ . v^, B = p^ x v^.
Vector2 SimilarityModel(Vector2 v, const Points& o, const Points& q) {
    double sw = 0, px = 0, py = 0, qx = 0, qy = 0;
    std::vector<double> w;
    for (size_t k = 0; k < o.size(); ++k) {
        const double dx = v.x - o[k].x, dy = v.y - o[k].y;
        w.push_back(1.0 / (dx * dx + dy * dy));
        sw += w[k];
        px += w[k] * o[k].x;
        py += w[k] * o[k].y;
        qx += w[k] * q[k].x;
        qy += w[k] * q[k].y;
    }
    px /= sw, py /= sw, qx /= sw, qy /= sw;
    double mu = 0;
    for (size_t k = 0; k < o.size(); ++k) mu += w[k] * ((o[k].x - px) * (o[k].x - px) + (o[k].y - py) * (o[k].y - py));
    const double vx = v.x - px, vy = v.y - py;
    double rx = qx, ry = qy;
    for (size_t k = 0; k < o.size(); ++k) {
        const double hx = o[k].x - px, hy = o[k].y - py;
        const double A = hx * vx + hy * vy, B = hx * vy - hy * vx;
        rx += w[k] / mu * (A * q[k].x - B * q[k].y);
        ry += w[k] / mu * (A * q[k].y + B * q[k].x);
    }
    return {static_cast<float>(rx), static_cast<float>(ry)};
}

TEST(DeformationHelper, ANewInstanceSamplesEveryFifthUnitWithTheSimilarityFit) {
    ETEffectDeformationHelper h;
    EXPECT_EQ(h.chip_size(), 5);
    EXPECT_EQ(h.algorithm(), ET::E_MovingLeastSquareAlgorithm::SIMILARITY);
    EXPECT_TRUE(h.old_points().empty());
    EXPECT_TRUE(h.new_points().empty());
    EXPECT_TRUE(h.delta_x().empty());
    EXPECT_THROW(h.WarpCoord({0, 0}), std::out_of_range);  // nothing deformed yet
}

TEST(DeformationHelper, GridPointsAreCentredRowsSpanningTheSize) {
    const Points want = {{-50, -25}, {0, -25}, {50, -25}, {-50, 25}, {0, 25}, {50, 25}};
    for (const Points& got : {ETEffectDeformationHelper::GridPoints({100, 50}, 3, 2),
                              ETEffectDeformationHelper::Transform_getGrids({100, 50}, 3, 2)}) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
            EXPECT_FLOAT_EQ(got[i].y, want[i].y) << i;
        }
    }
    EXPECT_THROW(ETEffectDeformationHelper::GridPoints({100, 50}, 1, 2), std::invalid_argument);
}

// Identical lists: every displacement 0 up to rounding, so a point comes out truncated.
TEST(DeformationHelper, IdenticalListsGiveTheTruncatedPosition) {
    struct Case {
        Vector2 in, out;
    };
    const Case cases[] = {{{3.7f, 2.2f}, {3, 2}}, {{0, 0}, {0, 0}}, {{97.9f, 51.5f}, {97, 51}}, {{99, 99}, {99, 99}},
                          {{-0.5f, 12.3f}, {0, 12}}};  // -0.5 truncates toward zero, into the domain
    ETEffectDeformationHelper h;
    const Points lattice = Lattice();
    Points in;
    for (const Case& c : cases) in.push_back(c.in);
    const Points got = h.Transform_mesh(in, lattice, lattice, {100, 100});
    EXPECT_EQ(h.dst_width(), 100);
    EXPECT_EQ(h.dst_height(), 100);
    ASSERT_EQ(got.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_NEAR(got[i].x, cases[i].out.x, 1e-3) << i;
        EXPECT_NEAR(got[i].y, cases[i].out.y, 1e-3) << i;
    }
}

// With the partners at 2 o + (1, 1) every sample moves by (x + 1, y + 1), so the non-zero
// displacements mark the samples: 0, 5, …, 95 and 99 in each direction, nothing in between.
TEST(DeformationHelper, SamplesLieEveryFiveUnitsPlusTheLastRowAndColumn) {
    ETEffectDeformationHelper h;
    const Points o = Lattice();
    const Points q = Mapped(o, [](Vector2 p) { return Vector2(2 * p.x + 1, 2 * p.y + 1); });
    h.Transform_mesh({}, q, o, {100, 100});
    std::vector<int> want;
    for (int x = 0; x <= 95; x += 5) want.push_back(x);
    want.push_back(99);
    std::vector<int> columns, rows;
    for (int x = 0; x < 100; ++x)
        if (h.delta_x().at(0, x) != 0.0f) columns.push_back(x);
    for (int y = 0; y < 100; ++y)
        if (h.delta_y().at(y, 0) != 0.0f) rows.push_back(y);
    EXPECT_EQ(columns, want);
    EXPECT_EQ(rows, want);
    for (int y : want)
        for (int x : want) {
            EXPECT_NEAR(h.delta_x().at(y, x), x + 1, 2e-3) << x << "," << y;
            EXPECT_NEAR(h.delta_y().at(y, x), y + 1, 2e-3) << x << "," << y;
        }
    EXPECT_EQ(h.delta_x().at(52, 52), 0.0f);  // not a sample
}

// The same field: x = 97 lies in the last cell (95 to 99) whose width counts as 5, so fx = 2 / 5:
// d = 0.6 × 96 + 0.4 × 100 = 97.6 (not the 98 of a cell of width 4). Inside regular cells a
// linear field comes out exact.
TEST(DeformationHelper, WarpCoordBlendsTheFourSamplesOfItsCell) {
    struct Case {
        Vector2 in, out;
    };
    const Case cases[] = {
        {{97.6f, 50}, {97 + 97.6f, 101}},   // fx = 2/5 in the last cell; the fraction .6 is dropped
        {{99, 99}, {99 + 99.2f, 99 + 99.2f}},  // fx = fy = 4/5: 0.2 × 96 + 0.8 × 100
        {{12, 7}, {25, 15}},                 // regular cell: 2 × 12 + 1, 2 × 7 + 1
        {{50, 95.5f}, {101, 95 + 96}},       // sample column, sample row 95
    };
    ETEffectDeformationHelper h;
    const Points o = Lattice();
    const Points q = Mapped(o, [](Vector2 p) { return Vector2(2 * p.x + 1, 2 * p.y + 1); });
    Points in;
    for (const Case& c : cases) in.push_back(c.in);
    const Points got = h.Transform_mesh(in, q, o, {100, 100});
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_NEAR(got[i].x, cases[i].out.x, 2e-3) << i;
        EXPECT_NEAR(got[i].y, cases[i].out.y, 2e-3) << i;
    }
}

TEST(DeformationHelper, InterpolateIsTheBilinearBlend) {
    EXPECT_DOUBLE_EQ(ETEffectDeformationHelper::Interpolate(0, 0, 1, 2, 3, 4), 1);
    EXPECT_DOUBLE_EQ(ETEffectDeformationHelper::Interpolate(0, 1, 1, 2, 3, 4), 2);
    EXPECT_DOUBLE_EQ(ETEffectDeformationHelper::Interpolate(1, 0, 1, 2, 3, 4), 3);
    EXPECT_DOUBLE_EQ(ETEffectDeformationHelper::Interpolate(0.4, 0.25, 1, 2, 3, 4), 0.6 * 1.25 + 0.4 * 3.25);
}

// An anisotropic stretch, which a similarity cannot follow: at the sample (55, 50) the fit is
// (845 / 14, 50) by hand (weights 1/225, 1/25, 1/125, 1/125); every other sample matches the
// double-precision model, and a point between samples is their bilinear blend.
TEST(DeformationHelper, SamplesFollowTheSimilarityFit) {
    const Points o = {{40, 50}, {60, 50}, {50, 40}, {50, 60}};
    const Points q = {{30, 50}, {70, 50}, {50, 40}, {50, 60}};
    ETEffectDeformationHelper h;
    h.Transform_mesh({}, q, o, {100, 100});
    EXPECT_NEAR(55 + h.delta_x().at(50, 55), 845.0 / 14.0, 1e-3);
    EXPECT_NEAR(50 + h.delta_y().at(50, 55), 50.0, 1e-3);
    for (int y : {0, 15, 45, 70, 99})
        for (int x : {0, 25, 35, 65, 99}) {
            const Vector2 m = SimilarityModel(Vector2(x, y), o, q);
            EXPECT_NEAR(x + h.delta_x().at(y, x), m.x, 2e-3) << x << "," << y;
            EXPECT_NEAR(y + h.delta_y().at(y, x), m.y, 2e-3) << x << "," << y;
        }
    // (52, 46): cell (50, 45) .. (55, 50), fx = 2/5, fy = 1/5; no corner is a fixed point.
    const Vector2 a = SimilarityModel({50, 45}, o, q), b = SimilarityModel({55, 45}, o, q);
    const Vector2 c = SimilarityModel({50, 50}, o, q), d = SimilarityModel({55, 50}, o, q);
    const double wantX = 52 + ETEffectDeformationHelper::Interpolate(0.4, 0.2, a.x - 50, c.x - 50, b.x - 55, d.x - 55);
    const double wantY = 46 + ETEffectDeformationHelper::Interpolate(0.4, 0.2, a.y - 45, c.y - 50, b.y - 45, d.y - 50);
    const Vector2 got = h.WarpCoord({52.3f, 46.2f});
    EXPECT_NEAR(got.x, wantX, 2e-3);
    EXPECT_NEAR(got.y, wantY, 2e-3);
}

// A sample on a fixed point (truncated) takes its partner exactly; of two fixed points that
// truncate to the same sample, the first wins.
TEST(DeformationHelper, ASampleOnAFixedPointTakesItsPartnerTheFirstWinning) {
    const Points o = {{10.4f, 10.7f}, {10.2f, 10.1f}, {80, 80}};
    const Points q = {{30, 40}, {50, 60}, {80, 80}};
    ETEffectDeformationHelper h;
    const Points got = h.Transform_mesh({{10, 10}, {10.9f, 10.9f}, {80, 80}}, q, o, {100, 100});
    EXPECT_EQ(got[0].x, 30.0f);
    EXPECT_EQ(got[0].y, 40.0f);
    EXPECT_EQ(got[1].x, 30.0f);
    EXPECT_EQ(got[1].y, 40.0f);
    EXPECT_EQ(got[2].x, 80.0f);
    EXPECT_EQ(got[2].y, 80.0f);
}

// Fewer than two pairs, or fixed points all in one place (where the fit divides 0 by 0): the
// identity, every point its truncated position, nothing undefined.
TEST(DeformationHelper, DegenerateControlPointsLeaveThePointsInPlace) {
    struct Case {
        const char* name;
        Points src, dst;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one pair", {{50, 50}}, {{5, 5}}},
        {"coincident fixed points", {{10, 10}, {70, 20}, {40, 90}}, {{20.5f, 20.5f}, {20.5f, 20.5f}, {20.5f, 20.5f}}},
    };
    const Points in = {{60.5f, 70.2f}, {3.9f, 0.1f}, {99, 0}};
    const Points want = {{60, 70}, {3, 0}, {99, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ETEffectDeformationHelper h;
        const Points got = h.Transform_mesh(in, c.src, c.dst, {100, 100});
        for (size_t i = 0; i < in.size(); ++i) {
            EXPECT_EQ(got[i].x, want[i].x) << i;
            EXPECT_EQ(got[i].y, want[i].y) << i;
        }
        for (float v : h.delta_x().values) ASSERT_EQ(v, 0.0f);
        for (float v : h.delta_y().values) ASSERT_EQ(v, 0.0f);
    }
}

// One instance used again on a domain of the same size: the second call's samples only, as a
// fresh instance gives them, whether the second deformation is a fit or the identity.
TEST(DeformationHelper, ARepeatedCallReplacesEverySample) {
    const Points o = Lattice();
    const Points scaled = Mapped(o, [](Vector2 p) { return Vector2(2 * p.x + 1, 2 * p.y + 1); });
    const Points turned = Mapped(o, [](Vector2 p) { return Vector2(100 - p.y, p.x); });
    const Points in = {{12, 7}, {97.6f, 50}, {33.3f, 81.9f}};
    for (const Points* second : {&turned, &o}) {
        ETEffectDeformationHelper reused, fresh;
        reused.Transform_mesh(in, scaled, o, {100, 100});
        const Points got = reused.Transform_mesh(in, *second, o, {100, 100});
        const Points want = fresh.Transform_mesh(in, *second, o, {100, 100});
        for (size_t i = 0; i < in.size(); ++i) {
            EXPECT_EQ(got[i].x, want[i].x) << i;
            EXPECT_EQ(got[i].y, want[i].y) << i;
        }
        EXPECT_EQ(reused.delta_x().values, fresh.delta_x().values);
        EXPECT_EQ(reused.delta_y().values, fresh.delta_y().values);
    }
}

TEST(DeformationHelper, APointOutsideTheDomainFailsNamingIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector2 outside[] = {{-1.2f, 5}, {100, 5}, {5, 100}, {5, -3}, {nan, 5}};
    ETEffectDeformationHelper h;
    const Points lattice = Lattice();
    h.Transform_mesh({}, lattice, lattice, {100, 100});
    for (const Vector2& p : outside) {
        try {
            h.WarpCoord(p);
            ADD_FAILURE() << "no failure for " << p.x << "," << p.y;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("outside the deformation domain"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("100 x 100"), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(h.WarpCoord({99.9f, 99.9f}));
}

TEST(DeformationHelper, SrcAndDstOfDifferentLengthsFail) {
    ETEffectDeformationHelper h;
    EXPECT_THROW(h.Transform_mesh({}, {{1, 1}, {2, 2}}, {{1, 1}}, {10, 10}), std::invalid_argument);
}

// Editing on flat arrays: the lattice (j / (w - 1) img_w, i / (h - 1) img_h) placed at the first
// origin point. The origin points go in as src and the moved ones as dst, so the moved points are
// where the picture is fixed and the origin points where they go: moved = origin + (3, -2) moves
// every vertex by (-3, 2).
TEST(DeformationHelper, DeformEditingMovesTheLatticePlacedAtTheFirstOriginPoint) {
    const std::vector<double> org = {20, 20, 60, 20, 20, 60, 60, 60};
    const std::vector<double> moved = {23, 18, 63, 18, 23, 58, 63, 58};
    ETEffectDeformationHelper h;
    const std::vector<double> got = h.DeformEditing(40, 30, 100, 100, 3, 2, org, moved);
    const std::vector<Vector2> lattice = {{20, 20}, {40, 20}, {60, 20}, {20, 50}, {40, 50}, {60, 50}};
    ASSERT_EQ(h.origin_vertices().size(), lattice.size());
    ASSERT_EQ(got.size(), lattice.size() * 2);
    for (size_t i = 0; i < lattice.size(); ++i) {
        EXPECT_FLOAT_EQ(h.origin_vertices()[i].x, lattice[i].x) << i;
        EXPECT_FLOAT_EQ(h.origin_vertices()[i].y, lattice[i].y) << i;
        EXPECT_NEAR(got[i * 2], lattice[i].x - 3, 2e-3) << i;
        EXPECT_NEAR(got[i * 2 + 1], lattice[i].y + 2, 2e-3) << i;
    }
    EXPECT_EQ(h.dst_width(), 100);
    // The point form answers the same.
    ETEffectDeformationHelper h2;
    const Points viaPoints = h2.DeformEditing({40, 30}, {100, 100}, 3, 2, ETEffectDeformationHelper::DoubleToVectorList(org),
                                              ETEffectDeformationHelper::DoubleToVectorList(moved));
    EXPECT_EQ(ETEffectDeformationHelper::VectorToDoubleList(viaPoints), got);
}

TEST(DeformationHelper, FlatArraysConvertInPairsAndAnOddLengthFails) {
    const Points p = ETEffectDeformationHelper::DoubleToVectorList({1, 2, 3.5, -4});
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].x, 3.5f);
    EXPECT_EQ(p[1].y, -4.0f);
    EXPECT_EQ(ETEffectDeformationHelper::VectorToDoubleList(p), (std::vector<double>{1, 2, 3.5, -4}));
    EXPECT_THROW(ETEffectDeformationHelper::DoubleToVectorList({1, 2, 3}), std::out_of_range);
    ETEffectDeformationHelper h;
    EXPECT_THROW(h.DeformEditing(40, 30, 100, 100, 3, 2, {}, {}), std::out_of_range);
}

}  // namespace
}  // namespace deformation_helper_test
