// The particle simulation: emission counts, emitter shapes, lifetime, modules, playback state,
// determinism and the baked mesh. Expectations are worked out by hand from the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Mesh.h"
#include "platform/particles/ParticleSystem.h"

namespace orvik::particles::particle_system_test {
namespace {

// Absolute tolerance for ages, angles, sizes, colours and tile corners. Positions, velocities and
// mesh vertices are compared with a wider 1e-3 instead, as they add up over several steps or pass
// through trigonometry.
constexpr float kTol = 1e-4f;
// Const rather than constexpr, since std::acos is not guaranteed to be usable in a constant
// expression.
const float kPi = std::acos(-1.0f);

// A system whose particles stay where they are emitted: no speed, long lives, no rate.
ParticleSystem Still(int burstCount) {
    ParticleSystem ps;
    ps.main.startSpeed = 0.0f;
    // Lifetime and duration are both far longer than the few seconds a test simulates, so nothing
    // expires and the cycle never wraps unless a test shortens them. The living count then equals
    // the number emitted so far.
    ps.main.startLifetime = 100.0f;
    ps.main.duration = 100.0f;
    // Far above the bursts used here, so the cap stays out of play until a test lowers it.
    ps.main.maxParticles = 100000;
    ps.emission.rateOverTime = 0.0f;
    // With 0 the burst list is left as a new system has it, and a test adds its own rate or
    // bursts. Otherwise one burst is set and its fields other than the count keep their defaults.
    if (burstCount > 0) {
        Burst b;
        b.count = static_cast<float>(burstCount);
        ps.emission.bursts = {b};
    }
    return ps;
}

// The number of calls matters as well as the total time, because modules integrate once per call.
// An acceleration of 2 over four steps of 0.25 s moves a particle by 1.25; with the same order of
// updates, one step of 1 s would move it by 2.
void Steps(ParticleSystem& ps, int steps, float dt) {
    for (int i = 0; i < steps; ++i) ps.Simulate(dt);
}

TEST(ParticleEmission, CountsForRatesAndBursts) {
    struct Case {
        std::string name;
        // Runs on a fresh Still(0), so a row sets just what differs from a system that emits
        // nothing.
        std::function<void(ParticleSystem&)> setup;
        int steps;
        float dt;
        // Living particles after steps x dt seconds. Lifetimes stay at 100 s in this table, so it
        // is also the total emitted.
        int expected;
    };
    // A Burst is written as time, count, repetitions, interval, probability. Steps of 1/4 and 1/8
    // are exact in binary, so the summed time lands exactly on burst times and cycle ends. At rate
    // 3 each step of 1/8 s is worth 0.375 of a particle, so the fraction has to carry from step to
    // step: 8 x 0.375 = 3. Three repetitions of 5 fall at 0, 0.5 and 1.0, giving 15.
    const std::vector<Case> cases = {
        {"rate 8 for 2 s", [](ParticleSystem& ps) { ps.emission.rateOverTime = 8.0f; }, 8, 0.25f, 16},
        {"rate 3 for 1 s in steps of 1/8", [](ParticleSystem& ps) { ps.emission.rateOverTime = 3.0f; }, 8, 0.125f, 3},
        {"one burst of 30 at 0", [](ParticleSystem& ps) { ps.emission.bursts = {Burst{0.0f, 30.0f, 1, 0.01f, 1.0f}}; }, 6, 0.25f, 30},
        {"three repetitions every 0.5 s", [](ParticleSystem& ps) { ps.emission.bursts = {Burst{0.0f, 5.0f, 3, 0.5f, 1.0f}}; }, 8, 0.25f, 15},
        {"burst repeats with the looping cycle",
         [](ParticleSystem& ps) {
             // Shortened from 100 s so that the burst comes round again. The third one would be
             // due at 2.5, after the run has ended.
             ps.main.duration = 1.0f;
             ps.emission.bursts = {Burst{0.5f, 4.0f, 1, 0.01f, 1.0f}};
         },
         9, 0.25f, 8},  // bursts at 0.5 and 1.5 within 2.25 s
        {"burst with probability 0", [](ParticleSystem& ps) { ps.emission.bursts = {Burst{0.0f, 30.0f, 1, 0.01f, 0.0f}}; }, 4, 0.25f, 0},
        {"burst count rounds to nearest", [](ParticleSystem& ps) { ps.emission.bursts = {Burst{0.0f, 2.6f, 1, 0.01f, 1.0f}}; }, 1, 0.25f, 3},
        {"max particles caps a burst",
         [](ParticleSystem& ps) {
             // The burst of 30 is cut to 10, and since nothing dies during the run, the second
             // step finds no room either.
             ps.main.maxParticles = 10;
             ps.emission.bursts = {Burst{0.0f, 30.0f, 1, 0.01f, 1.0f}};
         },
         2, 0.25f, 10},
        {"no looping: rate stops at the duration",
         [](ParticleSystem& ps) {
             // Two seconds are simulated but just the first one emits: 8/s x 1 s = 8. Those
             // particles outlive the cycle and are still counted at the end.
             ps.main.loop = false;
             ps.main.duration = 1.0f;
             ps.emission.rateOverTime = 8.0f;
         },
         8, 0.25f, 8},
        {"emission off", [](ParticleSystem& ps) {
             // The rate is set as well, so a count of 0 shows that the flag wins; with the module
             // on, this row would give 16.
             ps.emission.enabled = false;
             ps.emission.rateOverTime = 8.0f;
         }, 8, 0.25f, 0},
    };
    for (const auto& c : cases) {
        // A new system for each row, so no clock, leftover fraction or particle passes from one
        // case to the next. The setup must run before the first step, where bursts at time 0 fire.
        ParticleSystem ps = Still(0);
        c.setup(ps);
        Steps(ps, c.steps, c.dt);
        EXPECT_EQ(ps.particleCount(), c.expected) << c.name;
    }
}

TEST(ParticleEmission, RateEmitsAtExactTimesWithinTheStep) {
    // rate 4 in one step of 1 s: emitted at 0.25, 0.5, 0.75, 1.0, so ages 0.75, 0.5, 0.25, 0
    ParticleSystem ps = Still(0);
    ps.emission.rateOverTime = 4.0f;
    // One single step on purpose: the four ages can differ only if each particle is given its own
    // emission time inside the step and is then aged by the rest of it.
    ps.Simulate(1.0f);
    // ASSERT, because the loop below indexes four particles and must not run on a shorter list.
    ASSERT_EQ(ps.particleCount(), 4);
    // Falling ages also fix the order of the list, earliest emission first. The particle due
    // exactly at the end of the step belongs to this step, with age 0.
    const float ages[] = {0.75f, 0.5f, 0.25f, 0.0f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(ps.particles()[i].age, ages[i], kTol) << i;
}

TEST(ParticleEmission, HugeRatesAndBurstsStopAtTheRoomLeft) {
    // Whatever a step asks for, it lists no more than the cap leaves room for; the particles that
    // remain are the earliest ones, and the next step goes on as usual.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        float rate;
        float burst;  // 0: none
        int maxParticles;
        int expected;
    };
    // Counts such as 1e30 or infinity do not fit an int, so the request has to be limited to the
    // room left before it becomes an integer. NaN and a negative cap both come out as no
    // particles, and a cap of the largest int is itself held at kMaxParticlesLimit.
    const std::vector<Case> cases = {
        {"rate 1e9/s", 1e9f, 0.0f, 40, 40},
        {"rate 1e30/s", 1e30f, 0.0f, 40, 40},
        {"infinite rate", inf, 0.0f, 40, 40},
        {"NaN rate emits nothing", nan, 0.0f, 40, 0},
        {"burst of 2e9", 0.0f, 2e9f, 40, 40},
        {"burst of 1e30", 0.0f, 1e30f, 40, 40},
        {"infinite burst", 0.0f, inf, 40, 40},
        {"NaN burst emits nothing", 0.0f, nan, 40, 0},
        {"burst of 2e9 and rate 1e9/s together", 1e9f, 2e9f, 40, 40},
        {"a negative cap emits nothing", 1e9f, 2e9f, -5, 0},
        {"cap above the limit holds the limit", 0.0f, 2e9f, 2147483647, kMaxParticlesLimit},
    };
    for (const auto& c : cases) {
        ParticleSystem ps = Still(0);
        ps.main.maxParticles = c.maxParticles;
        ps.emission.rateOverTime = c.rate;
        // NaN compares unequal to everything, 0 included, so the NaN row does get its burst here
        // while the rows with 0 get none.
        if (c.burst != 0.0f) ps.emission.bursts = {Burst{0.0f, c.burst, 1, 0.01f, 1.0f}};
        // Even a quarter second at 1e9/s asks for 250 million particles, of which 40 may be kept.
        ps.Simulate(0.25f);
        EXPECT_EQ(ps.particleCount(), c.expected) << c.name;
        // Nothing has expired, so a full system must stay exactly full. The NaN rows must still
        // show 0, which means that a NaN does not turn into emission one step later.
        ps.Simulate(0.25f);
        EXPECT_EQ(ps.particleCount(), c.expected) << c.name << ", second step";
    }
}

TEST(ParticleEmission, AFullRateKeepsTheEarliestAndCarriesNothingOver) {
    // 1e9/s in a step of 1 s with room for 3: the particles of 1 ns, 2 ns and 3 ns, aged ~1 s.
    ParticleSystem ps = Still(0);
    // Room for the two burst particles plus three from the rate. The burst is due at time 0, ahead
    // of the first rate particle at 1 ns.
    ps.main.maxParticles = 5;
    ps.main.startLifetime = 1.5f;
    ps.emission.rateOverTime = 1e9f;
    ps.emission.bursts = {Burst{0.0f, 2.0f, 1, 0.01f, 1.0f}};  // two particles at 0
    ps.Simulate(1.0f);
    ASSERT_EQ(ps.particleCount(), 5);
    // Much tighter than kTol: the rate particles are younger than 1 s by at most 3 ns. Three
    // particles spread evenly over the step, or taken from its end, would fail.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(ps.particles()[i].age, 1.0f, 1e-6f) << i;
    // They all expire within the next step (age 2 > 1.5) and the rate fills the room again
    // just after 1 s; those particles are 1 s old at 2 s.
    ps.Simulate(1.0f);
    // The burst does not come again within the 100 s cycle, so all five are now rate particles.
    EXPECT_EQ(ps.particleCount(), 5);
    ps.emission.rateOverTime = 4.0f;  // 4/s from now on: no leftover of the huge rate
    // The higher cap opens five free places, so any backlog kept from the huge rate would show up
    // at once as extra particles.
    ps.main.maxParticles = 10;
    ps.Simulate(0.125f);
    EXPECT_EQ(ps.particleCount(), 5) << "half a particle of a rate of 4/s in 1/8 s";
    ps.Simulate(0.125f);
    // The two halves add up to one new particle. The five older ones are about 1.25 s old by now,
    // still under their lifetime of 1.5 s, so the count goes from 5 to 6.
    EXPECT_EQ(ps.particleCount(), 6);
}

// One emitter shape with two opposite checks. `inside` alone would accept 400 particles piled on
// one valid point, so `reach` also demands that some of them get close to the shape's limit.
struct ShapeCase {
    std::string name;
    std::function<void(ShapeModule&)> setup;
    // Judges the emission point itself: the particles have no speed, so their position after the
    // first step is where they were emitted.
    std::function<bool(const Particle&)> inside;
    // a measure whose largest value over the particles shows the shape is filled out
    std::function<float(const Particle&)> reach;
    // Set slightly below the true maximum, for instance 1.9 for a sphere of radius 2, since random
    // points need not touch the rim. Shapes whose points must lie on the boundary can ask for
    // more, such as 1.99.
    float minReach;
};

std::shared_ptr<SpriteShape> TopLeftSquareSprite() {
    // 4 x 4 pixels, the 2 x 2 top-left ones opaque; pivot at the bottom-left, 1 pixel per unit:
    // the opaque area is x in [0, 2], y in [2, 4]
    auto s = std::make_shared<SpriteShape>();
    s->width = 4;
    s->height = 4;
    // One entry per pixel, row by row starting with the top row, so the index is y * width + x.
    s->pixels.assign(16, Color32(0, 0, 0, 0));
    // Rows 0 and 1 are the upper half of the picture. As y points up in particle space, they cover
    // y from 2 to 4 and not 0 to 2.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) s->pixels[y * 4 + x] = Color32(255, 255, 255, 255);
    s->pivot = Vector2(0, 0);
    s->pixelsPerUnit = 1.0f;
    return s;
}

// A NaN on either side makes the comparison false, so a broken position counts as not near and
// fails the shape checks.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
// At 1 pixel per unit with the pivot in a corner, pixel corners have whole coordinates, which is
// how the sprite vertex case recognises them.
bool IsInteger(float a) { return Near(a, std::round(a)); }

TEST(ParticleShape, KindsEmitInsideTheirVolumeShellOrEdges) {
    // Growth of the cone's radius per unit of height. With base radius 1 the limit at z = 5 is 1 +
    // 5 x 0.466, about 3.33.
    const float tan25 = std::tan(25.0f * kPi / 180.0f);
    auto radius = [](const Particle& p) { return p.position.magnitude(); };
    // Distance from the z axis, for the flat shapes, whose z is checked separately in `inside`.
    auto planar = [](const Particle& p) { return std::hypot(p.position.x, p.position.y); };
    const std::vector<ShapeCase> cases = {
        {"sphere volume", [](ShapeModule& s) { s.shapeType = ShapeKind::Sphere; s.radius = 2.0f; },
         [](const Particle& p) { return p.position.magnitude() <= 2.0f + 1e-4f; }, radius, 1.9f},
        {"sphere surface (thickness 0)",
         [](ShapeModule& s) { s.shapeType = ShapeKind::Sphere; s.radius = 2.0f; s.radiusThickness = 0.0f; },
         [](const Particle& p) { return Near(p.position.magnitude(), 2.0f); }, radius, 1.99f},
        {"sphere shell of half the radius",
         [](ShapeModule& s) { s.shapeType = ShapeKind::Sphere; s.radius = 2.0f; s.radiusThickness = 0.5f; },
         [](const Particle& p) { const float r = p.position.magnitude(); return r >= 1.0f - 1e-4f && r <= 2.0f + 1e-4f; },
         radius, 1.9f},
        {"circle", [](ShapeModule& s) { s.shapeType = ShapeKind::Circle; s.radius = 1.0f; },
         [](const Particle& p) { return Near(p.position.z, 0) && std::hypot(p.position.x, p.position.y) <= 1.0f + 1e-4f; },
         planar, 0.95f},
        {"cone base", [](ShapeModule& s) { s.shapeType = ShapeKind::Cone; s.radius = 1.0f; s.angle = 25.0f; },
         [](const Particle& p) { return Near(p.position.z, 0) && std::hypot(p.position.x, p.position.y) <= 1.0f + 1e-4f; },
         planar, 0.95f},
        {"cone volume", [](ShapeModule& s) { s.shapeType = ShapeKind::ConeVolume; s.radius = 1.0f; s.angle = 25.0f; s.length = 5.0f; },
         [tan25](const Particle& p) {
             // The allowed radius depends on the particle's own height, so a point at radius 3 is
             // fine near z = 5 and outside near the base.
             return p.position.z >= -1e-4f && p.position.z <= 5.0f + 1e-4f &&
                    std::hypot(p.position.x, p.position.y) <= 1.0f + p.position.z * tan25 + 1e-3f;
         },
         [](const Particle& p) { return p.position.z; }, 4.5f},
        {"box volume", [](ShapeModule& s) { s.shapeType = ShapeKind::Box; s.scale = Vector3(2, 4, 6); },
         [](const Particle& p) {
             // Scale holds full side lengths, so (2, 4, 6) gives limits of 1, 2 and 3 on either
             // side of the centre.
             return std::fabs(p.position.x) <= 1 + 1e-4f && std::fabs(p.position.y) <= 2 + 1e-4f && std::fabs(p.position.z) <= 3 + 1e-4f;
         },
         [](const Particle& p) { return std::fabs(p.position.z); }, 2.8f},
        {"box shell", [](ShapeModule& s) { s.shapeType = ShapeKind::BoxShell; s.scale = Vector3(2, 4, 6); },
         [](const Particle& p) {
             const bool in = std::fabs(p.position.x) <= 1 + 1e-4f && std::fabs(p.position.y) <= 2 + 1e-4f &&
                             std::fabs(p.position.z) <= 3 + 1e-4f;
             // Each Near gives a bool that adds up as 0 or 1, so `faces` counts the box faces the
             // point touches: one on a face, two on an edge, three at a corner. The bounds test is
             // still needed, since a point can lie in the plane of one face and far outside the
             // box.
             const int faces = Near(std::fabs(p.position.x), 1) + Near(std::fabs(p.position.y), 2) + Near(std::fabs(p.position.z), 3);
             return in && faces >= 1;
         },
         [](const Particle& p) { return std::fabs(p.position.z); }, 2.99f},
        {"box edges", [](ShapeModule& s) { s.shapeType = ShapeKind::BoxEdge; s.scale = Vector3(2, 4, 6); },
         [](const Particle& p) {
             // An edge is where two faces meet, so two of the coordinates must sit at their
             // limits; a point in the middle of a face has one and is rejected.
             const int faces = Near(std::fabs(p.position.x), 1) + Near(std::fabs(p.position.y), 2) + Near(std::fabs(p.position.z), 3);
             return faces >= 2;
         },
         [](const Particle& p) { return std::fabs(p.position.z); }, 2.99f},
        {"shape position offsets the sphere",
         [](ShapeModule& s) { s.shapeType = ShapeKind::Sphere; s.radius = 1.0f; s.position = Vector3(10, 0, 0); },
         [](const Particle& p) { return Vector3::Distance(p.position, Vector3(10, 0, 0)) <= 1.0f + 1e-4f; },
         [](const Particle& p) { return p.position.x; }, 10.9f},
        {"sprite vertices",
         [](ShapeModule& s) { s.shapeType = ShapeKind::Sprite; s.meshShapeType = MeshEmissionMode::Vertex; s.SetSprite(TopLeftSquareSprite()); },
         [](const Particle& p) {
             const auto& q = p.position;
             // Whole coordinates within the opaque square leave nine possible points, x in 0, 1, 2
             // and y in 2, 3, 4.
             return IsInteger(q.x) && IsInteger(q.y) && q.x >= -1e-4f && q.x <= 2.0001f && q.y >= 1.9999f && q.y <= 4.0001f && Near(q.z, 0);
         },
         [](const Particle& p) { return p.position.y; }, 3.99f},
        {"sprite edges",
         [](ShapeModule& s) { s.shapeType = ShapeKind::Sprite; s.meshShapeType = MeshEmissionMode::Edge; s.SetSprite(TopLeftSquareSprite()); },
         [](const Particle& p) {
             const auto& q = p.position;
             const bool in = q.x >= -1e-4f && q.x <= 2.0001f && q.y >= 1.9999f && q.y <= 4.0001f;
             // The edges meant here are the outline of the opaque area. A point on the line
             // between two opaque pixels, say (1, 2.5), is inside the square but on none of its
             // four sides, and fails.
             return in && (Near(q.x, 0) || Near(q.x, 2) || Near(q.y, 2) || Near(q.y, 4));
         },
         [](const Particle& p) { return p.position.y; }, 3.99f},
        {"sprite triangles",
         [](ShapeModule& s) { s.shapeType = ShapeKind::Sprite; s.meshShapeType = MeshEmissionMode::Triangle; s.SetSprite(TopLeftSquareSprite()); },
         [](const Particle& p) {
             const auto& q = p.position;
             return q.x >= -1e-4f && q.x <= 2.0001f && q.y >= 1.9999f && q.y <= 4.0001f && Near(q.z, 0);
         },
         [](const Particle& p) { return p.position.y; }, 3.8f},
    };
    for (const auto& c : cases) {
        ParticleSystem ps = Still(400);
        // The setup edits the shape before the first step, because the burst at time 0 places all
        // 400 particles during that step.
        c.setup(ps.shape);
        ps.Simulate(0.001f);
        ASSERT_EQ(ps.particleCount(), 400) << c.name;
        // Lower than any measure in the table, so the first particle always replaces it.
        float reach = -1e9f;
        // Counted instead of checked one by one, so a wrong shape gives one message with the
        // number of stray particles and not up to 400 of them.
        int outside = 0;
        for (const Particle& p : ps.particles()) {
            if (!c.inside(p)) ++outside;
            reach = std::max(reach, c.reach(p));
        }
        EXPECT_EQ(outside, 0) << c.name;
        EXPECT_GE(reach, c.minReach) << c.name;
    }
}

TEST(ParticleShape, SpriteMeshFromOpaquePixels) {
    struct Case {
        std::string name;
        Image image;
        // Expected sizes, with triangles counted as whole triangles. The L uses 8 of the 9 corners
        // of a 2 x 2 grid, has an outline of 8 unit edges and 2 triangles per cell, so 6. The row
        // of three has 4 x 2 = 8 corners and an outline of 3 + 3 + 1 + 1 = 8.
        size_t vertices, edges, triangles;
    };
    // gray + alpha, 2 x 2: the top-left pixel transparent, an L of three cells
    Image ell(2, 2, 2);
    // Pairs of gray and alpha, top row first. The gray value is the same everywhere, so opacity
    // can come from the second channel alone.
    const uint8_t ga[] = {200, 0, 200, 255, 200, 255, 200, 255};
    std::copy(std::begin(ga), std::end(ga), ell.pixels.begin());
    Image rgb(3, 1, 3);  // no alpha: all opaque, a row of three cells
    Image clear(2, 2, 4);  // all alpha 0
    const std::vector<Case> cases = {
        {"L of three cells", ell, 8, 8, 6},
        {"opaque row", rgb, 8, 8, 6},
        {"transparent", clear, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ShapeModule shape;
        shape.SetSprite(SpriteShape::FromImage(c.image));
        EXPECT_EQ(shape.spriteMesh().vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(shape.spriteMesh().edges.size(), c.edges) << c.name;
        // The mesh keeps triangles as a flat list of corner points, three in a row for each, hence
        // the factor 3.
        EXPECT_EQ(shape.spriteMesh().triangles.size(), 3 * c.triangles) << c.name;
    }
    // the transparent pixel of the L is the top-left cell: no triangle covers (0.5, 1.5)
    ShapeModule shape;
    shape.SetSprite(SpriteShape::FromImage(ell));
    const auto& t = shape.spriteMesh().triangles;
    for (size_t i = 0; i < t.size(); i += 3) {
        // The centroid lies strictly inside its triangle and so tells which cell is covered.
        // Corners could not, as neighbouring cells share them.
        const Vector2 centroid = (t[i] + t[i + 1] + t[i + 2]) / 3.0f;
        EXPECT_FALSE(centroid.x < 1 && centroid.y > 1) << "triangle " << i / 3;
    }
}

TEST(ParticleShape, ConeDirectionsStayWithinTheAngle) {
    ParticleSystem ps = Still(300);
    // The particles need some speed here, because the direction is read from the velocity and a
    // zero vector has none.
    ps.main.startSpeed = 1.0f;
    ps.shape.shapeType = ShapeKind::Cone;
    ps.shape.angle = 25.0f;
    ps.Simulate(0.001f);
    // For a unit vector, z is the cosine of its angle to the +z axis. A wider angle has a smaller
    // cosine, so staying within 25 degrees means z >= 0.906.
    const float cosAngle = std::cos(25.0f * kPi / 180.0f);
    // Starts at 1, straight ahead, and drops to the cosine of the widest direction seen.
    float widest = 1.0f;
    for (const Particle& p : ps.particles()) {
        const Vector3 d = p.velocity.normalized();
        EXPECT_GE(d.z, cosAngle - 1e-4f);
        widest = std::min(widest, d.z);
    }
    EXPECT_LT(widest, std::cos(20.0f * kPi / 180.0f));  // directions near the rim do open up
}

TEST(ParticleShape, SpriteTextureTintsByEmissionPoint) {
    // two opaque pixels side by side; the tint texture is red on the left, green on the right
    auto sprite = std::make_shared<SpriteShape>();
    sprite->width = 2;
    sprite->height = 1;
    sprite->pixels = {Color32(255, 255, 255, 255), Color32(255, 255, 255, 255)};
    sprite->pivot = Vector2(0, 0);
    // At one pixel per unit the sprite covers x from 0 to 2, so x = 1 divides the red half from
    // the green one.
    sprite->pixelsPerUnit = 1.0f;
    auto tex = std::make_shared<ShapeTexture>();
    tex->width = 2;
    tex->height = 1;
    tex->pixels = {Color32(255, 0, 0, 255), Color32(0, 255, 0, 255)};
    // The run with the flag off is the control: the texture is still attached, yet the start
    // colour must stay white.
    for (bool tint : {true, false}) {
        ParticleSystem ps = Still(200);
        ps.shape.shapeType = ShapeKind::Sprite;
        ps.shape.meshShapeType = MeshEmissionMode::Triangle;
        ps.shape.SetSprite(sprite);
        ps.shape.texture = tex;
        ps.shape.useTextureColor = tint;
        ps.Simulate(0.001f);
        for (const Particle& p : ps.particles()) {
            // Compared exactly: channels of 0 and 255 become exactly 0 and 1, and each point takes
            // the colour of one texel. A blend of red and green near x = 1 would fail.
            const Color expected = !tint ? Color(1, 1, 1, 1) : (p.position.x < 1.0f ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
            EXPECT_EQ(p.startColor, expected) << "x " << p.position.x << " tint " << tint;
        }
    }
}

TEST(ParticleLifetime, ParticlesExpireAtTheirLifetime) {
    ParticleSystem ps = Still(10);
    ps.main.startLifetime = 1.0f;
    ps.main.loop = false;
    // The cycle ends at 0.5 s while the particles live on to 1 s, so at 0.75 s the system has
    // finished emitting but may not report itself stopped yet.
    ps.main.duration = 0.5f;
    Steps(ps, 3, 0.25f);
    EXPECT_EQ(ps.particleCount(), 10);  // age 0.75
    EXPECT_FALSE(ps.isStopped());
    // The age equals the lifetime exactly here, as 4 x 0.25 has no rounding, so reaching the
    // lifetime is already enough to expire.
    ps.Simulate(0.25f);  // age 1.0: gone, and nothing is left to emit
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
}

TEST(ParticleLifetime, RandomLifetimesBetweenTwoConstants) {
    ParticleSystem ps = Still(200);
    // Two constants mean that each particle draws its own value between them.
    ps.main.startLifetime = MinMaxCurve(1.0f, 3.0f);
    ps.Simulate(0.001f);
    // Start values outside the range 1 to 3 on the wrong side, so the first particle replaces
    // both.
    float lo = 10, hi = 0;
    for (const Particle& p : ps.particles()) {
        lo = std::min(lo, p.startLifetime);
        hi = std::max(hi, p.startLifetime);
    }
    EXPECT_GE(lo, 1.0f);
    EXPECT_LE(hi, 3.0f);
    // Lifetimes shared by all particles would give a spread of 0. Of the possible 2 s, 200 draws
    // should cover more than 1.5.
    EXPECT_GT(hi - lo, 1.5f);
    Steps(ps, 8, 0.25f);  // 2 s: those below 2.001 s are gone, the others remain
    for (const Particle& p : ps.particles()) EXPECT_GT(p.startLifetime, 2.0f);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), 200);
}

// One particle at the origin, moving with `speed` along +z, the modules set by `setup`.
Particle StepOne(const std::function<void(ParticleSystem&)>& setup, int steps, float dt, float speed = 0.0f,
                 Vector3 offset = Vector3()) {
    ParticleSystem ps = Still(1);
    // With the shape off this is motion along +z. The sphere of radius 0 is used by rows whose
    // speed is 0, so the direction it would give does not matter.
    ps.main.startSpeed = speed;
    // shape off: emitted at the origin along +z; with an offset, a point-sized sphere placed there
    ps.shape.enabled = offset.sqrMagnitude() > 0.0f;
    ps.shape.shapeType = ShapeKind::Sphere;
    ps.shape.radius = 0.0f;
    ps.shape.position = offset;
    // Runs after the defaults above, so a case can override any of them, and before the first
    // step, in which the particle is emitted.
    setup(ps);
    Steps(ps, steps, dt);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a Particle. The next line therefore falls back to a default particle
    // when the list is empty. The result is a copy, since the system ends with this function.
    EXPECT_EQ(ps.particleCount(), 1);
    return ps.particleCount() ? ps.particles()[0] : Particle();
}

TEST(ParticleModules, ForcesVelocitiesAndRotation) {
    // The system is handed a pointer to this field, so it is declared outside the table and
    // outlives the runs made from it.
    ForceField field;
    field.directionX = 2.0f;
    field.directionY = -4.0f;
    struct Case {
        std::string name;
        std::function<void(ParticleSystem&)> setup;
        int steps;
        float dt;
        float speed;
        Vector3 offset;
        // `velocity` is the particle's own velocity. What velocityOverLifetime adds moves the
        // particle without being stored there, so the linear row expects a move of 2 and a
        // velocity of 0.
        Vector3 position, velocity;
    };
    const std::vector<Case> cases = {
        // velocity after each step of 0.25: 0.5, 1, 1.5, 2 (x); position 0.25 x the sum
        {"force field", [&](ParticleSystem& ps) { ps.AddForceField(&field); }, 4, 0.25f, 0, {}, Vector3(1.25f, -2.5f, 0), Vector3(2, -4, 0)},
        {"disabled force field", [](ParticleSystem& ps) {
             // Static because the system keeps the pointer while it is stepped, after this lambda
             // has returned; an ordinary local would be gone by then.
             static ForceField off;
             off.enabled = false;
             off.directionX = 5.0f;
             ps.AddForceField(&off);
         }, 4, 0.25f, 0, {}, Vector3(), Vector3()},
        {"linear velocity over lifetime", [](ParticleSystem& ps) {
             ps.velocityOverLifetime.enabled = true;
             ps.velocityOverLifetime.y = 2.0f;
         }, 4, 0.25f, 0, {}, Vector3(0, 2, 0), Vector3()},
        {"speed modifier scales own and linear velocity", [](ParticleSystem& ps) {
             ps.velocityOverLifetime.enabled = true;
             ps.velocityOverLifetime.x = 1.0f;
             // Over 1 s the particle's own 2 along z moves it by 1 and the module's 1 along x by
             // 0.5, while the stored velocity stays at 2.
             ps.velocityOverLifetime.speedModifier = 0.5f;
         }, 4, 0.25f, 2.0f, {}, Vector3(0.5f, 0, 1.0f), Vector3(0, 0, 2)},
        {"radial velocity", [](ParticleSystem& ps) {
             ps.velocityOverLifetime.enabled = true;
             // Away from the centre at 3 units/s for 1 s: from x = 1 to x = 4.
             ps.velocityOverLifetime.radial = 3.0f;
         }, 2, 0.5f, 0, Vector3(1, 0, 0), Vector3(4, 0, 0), Vector3()},
        {"orbital velocity a quarter turn about z", [](ParticleSystem& ps) {
             ps.velocityOverLifetime.enabled = true;
             // The whole quarter turn happens in one step and must stay on the circle, ending at
             // (0, 1, 0). A straight step along the tangent would end near (1, 1.57, 0).
             ps.velocityOverLifetime.orbitalZ = kPi / 2;
         }, 1, 1.0f, 0, Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3()},
        {"limit with full dampen", [](ParticleSystem& ps) {
             ps.limitVelocityOverLifetime.enabled = true;
             ps.limitVelocityOverLifetime.limit = 2.0f;
             // The full excess goes, 10 to 2, and it goes before the move: 2 x 0.5 s = 1, where
             // the old speed would have given 5.
             ps.limitVelocityOverLifetime.dampen = 1.0f;
         }, 1, 0.5f, 10.0f, {}, Vector3(0, 0, 1), Vector3(0, 0, 2)},
        // half the excess removed per 1/30 s: 2 + 8 * 0.5
        {"limit with half dampen over 1/30 s", [](ParticleSystem& ps) {
             ps.limitVelocityOverLifetime.enabled = true;
             ps.limitVelocityOverLifetime.limit = 2.0f;
             // Dampen is a share per 1/30 s, and the move uses the reduced speed: 6 / 30 = 0.2.
             ps.limitVelocityOverLifetime.dampen = 0.5f;
         }, 1, 1.0f / 30.0f, 10.0f, {}, Vector3(0, 0, 0.2f), Vector3(0, 0, 6)},
        // over 1/15 s the excess halves twice: 2 + 8 * 0.25
        {"limit with half dampen over 1/15 s", [](ParticleSystem& ps) {
             ps.limitVelocityOverLifetime.enabled = true;
             ps.limitVelocityOverLifetime.limit = 2.0f;
             // Ends at the same speed as two steps of 1/30 s would, 10 to 6 to 4, so the slowdown
             // does not depend on the step size. The move uses the final speed, 4 / 15.
             ps.limitVelocityOverLifetime.dampen = 0.5f;
         }, 1, 1.0f / 15.0f, 10.0f, {}, Vector3(0, 0, 4.0f / 15.0f), Vector3(0, 0, 4)},
        {"limit without dampen keeps the speed", [](ParticleSystem& ps) {
             ps.limitVelocityOverLifetime.enabled = true;
             ps.limitVelocityOverLifetime.limit = 2.0f;
         }, 1, 0.5f, 10.0f, {}, Vector3(0, 0, 5), Vector3(0, 0, 10)},
    };
    for (const auto& c : cases) {
        const Particle p = StepOne(c.setup, c.steps, c.dt, c.speed, c.offset);
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3f) << c.name;
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3f) << c.name;
        EXPECT_NEAR(p.position.z, c.position.z, 1e-3f) << c.name;
        EXPECT_NEAR(p.velocity.x, c.velocity.x, 1e-3f) << c.name;
        EXPECT_NEAR(p.velocity.y, c.velocity.y, 1e-3f) << c.name;
        EXPECT_NEAR(p.velocity.z, c.velocity.z, 1e-3f) << c.name;
    }
}

TEST(ParticleModules, RotationOverLifetime) {
    const Particle single = StepOne([](ParticleSystem& ps) {
        // Start angle plus rate times time: 0.5 + 1 x 1 s = 1.5.
        ps.main.startRotation = 0.5f;
        ps.rotationOverLifetime.enabled = true;
        ps.rotationOverLifetime.z = 1.0f;
        ps.rotationOverLifetime.x = 7.0f;  // ignored without separate axes
    }, 4, 0.25f);
    EXPECT_NEAR(single.rotation.z, 1.5f, kTol);
    EXPECT_NEAR(single.rotation.x, 0.0f, kTol);
    const Particle separate = StepOne([](ParticleSystem& ps) {
        // Needed for startRotationX to count. The x axis then goes from 0.25 to 1.25 in 1 s, while
        // y and z start at 0.
        ps.main.startRotation3D = true;
        ps.main.startRotationX = 0.25f;
        ps.rotationOverLifetime.enabled = true;
        ps.rotationOverLifetime.separateAxes = true;
        ps.rotationOverLifetime.x = 1.0f;
        ps.rotationOverLifetime.y = 2.0f;
        ps.rotationOverLifetime.z = 3.0f;
    }, 2, 0.5f);
    EXPECT_NEAR(separate.rotation.x, 1.25f, kTol);
    EXPECT_NEAR(separate.rotation.y, 2.0f, kTol);
    EXPECT_NEAR(separate.rotation.z, 3.0f, kTol);
}

TEST(ParticleModules, NoiseMovesParticlesOnlyWithStrength) {
    // Gives the largest distance any particle moved during one second. The start speed is 0, so
    // noise is the one thing that can move them.
    auto spread = [](float strength) {
        ParticleSystem ps = Still(50);
        ps.shape.shapeType = ShapeKind::Box;
        ps.shape.scale = Vector3(10, 10, 10);
        ps.noise.enabled = true;
        ps.noise.strength = strength;
        ps.noise.frequency = 1.0f;
        std::vector<Vector3> before;
        // Particles exist only after a first step, so the starting positions are read after this
        // tiny one.
        ps.Simulate(0.001f);
        for (const auto& p : ps.particles()) before.push_back(p.position);
        Steps(ps, 10, 0.1f);
        float moved = 0;
        // Index i is the same particle in both lists because nothing is emitted or expires in
        // between.
        for (size_t i = 0; i < before.size(); ++i) moved = std::max(moved, Vector3::Distance(before[i], ps.particles()[i].position));
        return moved;
    };
    // The module is enabled here too, so this shows that strength 0 by itself means no movement.
    EXPECT_NEAR(spread(0.0f), 0.0f, 1e-6f);
    const float moved = spread(2.0f);
    EXPECT_GT(moved, 0.05f);
    EXPECT_LE(moved, 2.0f * 1.0f * std::sqrt(3.0f) + 1e-3f);  // |noise| <= sqrt(3) per unit strength, over 1 s
}

TEST(ParticleModules, NoiseOfAHugeFrequencyStaysBounded) {
    // Lattice coordinates beyond the int range: still a noise value in [-1, 1] per axis, so the
    // particles move at most strength x sqrt(3) per second.
    for (const float frequency : {1e12f, 1e30f, 1e38f, -1e38f}) {
        ParticleSystem ps = Still(20);
        ps.shape.shapeType = ShapeKind::Box;
        ps.shape.scale = Vector3(10, 10, 10);
        ps.noise.enabled = true;
        ps.noise.strength = 2.0f;
        ps.noise.frequency = frequency;
        ps.Simulate(0.001f);
        std::vector<Vector3> before;
        for (const auto& p : ps.particles()) before.push_back(p.position);
        Steps(ps, 10, 0.1f);
        // Must hold before the loop, which uses the index of the earlier list for the current
        // particles.
        ASSERT_EQ(ps.particleCount(), 20) << frequency;
        for (size_t i = 0; i < before.size(); ++i) {
            const Vector3 q = ps.particles()[i].position;
            ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z)) << frequency << " " << i;
            EXPECT_LE(Vector3::Distance(before[i], q), 2.0f * std::sqrt(3.0f) + 1e-3f) << frequency << " " << i;
        }
    }
}

TEST(ParticleModules, SizeAndColourOverLifetimeAndSheetTile) {
    ParticleSystem ps = Still(1);
    // Together with the four steps of 0.25 s below, this puts the particle at phase 0.5, where
    // every curve in this test is read.
    ps.main.startLifetime = 2.0f;
    ps.main.startSize = 4.0f;
    ps.main.startColor = Color(1, 0, 0, 1);
    ps.sizeOverLifetime.enabled = true;
    // The first number multiplies the curve, which falls from 1 to 0 over the lifetime. At
    // half-life it gives 0.5, so the start size of 4 becomes 2.
    ps.sizeOverLifetime.size = MinMaxCurve(1.0f, AnimationCurve::Linear(0, 1, 1, 0));
    ps.colorOverLifetime.enabled = true;
    // Colour keys run from white to black and separate alpha keys from 1 to 0. At half-life that
    // is 0.5 gray with alpha 0.5, multiplied channel by channel with the red start colour.
    ps.colorOverLifetime.color = Gradient({{Color(1, 1, 1, 1), 0}, {Color(0, 0, 0, 1), 1}}, {{1, 0}, {0, 1}});
    ps.textureSheetAnimation.enabled = true;
    ps.textureSheetAnimation.numTilesX = 2;
    ps.textureSheetAnimation.numTilesY = 2;
    // Just under the 4 tiles, so that half-life gives 1.999995, still tile 1. A factor of exactly
    // 4 would give 2 and select the next tile.
    ps.textureSheetAnimation.frameOverTime = MinMaxCurve(3.99999f, AnimationCurve::Linear(0, 0, 1, 1));
    Steps(ps, 4, 0.25f);
    ASSERT_EQ(ps.particleCount(), 1);
    // A reference into the system's own list. It stays usable for the rest of the test because
    // nothing is simulated after this point.
    const Particle& p = ps.particles()[0];  // age 1.0, half its life
    EXPECT_NEAR(ps.CurrentSize(p).x, 2.0f, kTol);
    const Color c = ps.CurrentColor(p);
    EXPECT_NEAR(c.r, 0.5f, kTol);
    EXPECT_NEAR(c.g, 0.0f, kTol);
    EXPECT_NEAR(c.a, 0.5f, kTol);
    // half-life, frame over time 3.99999 x phase; tiles 0 1 / 2 3 from the top-left
    struct TileCase {
        std::string name;
        int cycles;
        float startFrame;
        Vector4 expected;  // u0, v0, u1, v1
    };
    // The start frame is added first, then the whole part is wrapped to the 4 tiles: 2 + 1.999995
    // is tile 3, and 3 + 1.999995 is frame 4, back to tile 0. With two cycles the phase is 0.5 x 2
    // = 1, which wraps to 0. Tiles count from the top while v grows upwards, so the top row spans
    // v from 0.5 to 1.
    const std::vector<TileCase> tiles = {
        {"frame 1.999995: tile 1, top right", 1, 0.0f, Vector4(0.5f, 0.5f, 1.0f, 1.0f)},
        {"two cycles: phase 0, tile 0", 2, 0.0f, Vector4(0.0f, 0.5f, 0.5f, 1.0f)},
        {"start frame 2: tile 3, bottom right", 1, 2.0f, Vector4(0.5f, 0.0f, 1.0f, 0.5f)},
        {"start frame 3 wraps to tile 0", 1, 3.0f, Vector4(0.0f, 0.5f, 0.5f, 1.0f)},
        // 1e30 is a multiple of 4 as a float: tile 0; frames without a number show tile 0 too
        {"start frame 1e30: tile 0", 1, 1e30f, Vector4(0.0f, 0.5f, 0.5f, 1.0f)},
        {"infinite start frame: tile 0", 1, std::numeric_limits<float>::infinity(), Vector4(0.0f, 0.5f, 0.5f, 1.0f)},
        {"NaN start frame: tile 0", 1, std::numeric_limits<float>::quiet_NaN(), Vector4(0.0f, 0.5f, 0.5f, 1.0f)},
    };
    for (const auto& c : tiles) {
        // Changing the settings is enough; CurrentTile works from them at the time of the call, so
        // no further step is needed.
        ps.textureSheetAnimation.cycleCount = c.cycles;
        ps.textureSheetAnimation.startFrame = c.startFrame;
        const Vector4 tile = ps.CurrentTile(p);
        EXPECT_NEAR(tile.x, c.expected.x, kTol) << c.name;
        EXPECT_NEAR(tile.y, c.expected.y, kTol) << c.name;
        EXPECT_NEAR(tile.z, c.expected.z, kTol) << c.name;
        EXPECT_NEAR(tile.w, c.expected.w, kTol) << c.name;
    }
    // 65536 x 65536 tiles (more than an int counts): frame 1.999995 is tile 1, the second of the
    // top row.
    ps.textureSheetAnimation.numTilesX = 65536;
    ps.textureSheetAnimation.numTilesY = 65536;
    ps.textureSheetAnimation.cycleCount = 1;
    ps.textureSheetAnimation.startFrame = 0.0f;
    const Vector4 tile = ps.CurrentTile(p);
    // A tile is about 1.5e-5 wide, less than kTol, so a check with that tolerance could not tell
    // tile 0 from tile 1.
    EXPECT_FLOAT_EQ(tile.x, 1.0f / 65536.0f);
    EXPECT_FLOAT_EQ(tile.z, 2.0f / 65536.0f);
    EXPECT_FLOAT_EQ(tile.w, 1.0f);
}

TEST(ParticlePlayback, StopClearPauseAndSimulate) {
    ParticleSystem ps = Still(5);
    // A cycle of 1 s lets the burst of 5 come again within the 1.25 s simulated below.
    ps.main.duration = 1.0f;
    EXPECT_TRUE(ps.isStopped());
    ps.Play();
    // Play and Pause change the state and nothing else: the burst at time 0 waits for the first
    // step.
    ps.Pause();
    EXPECT_TRUE(ps.isPaused());
    EXPECT_FLOAT_EQ(ps.totalTime(), 0.0f);  // started and paused: no time passed
    EXPECT_EQ(ps.particleCount(), 0);
    Steps(ps, 5, 0.25f);
    EXPECT_TRUE(ps.isPaused());  // Simulate advances and leaves the system paused
    EXPECT_FLOAT_EQ(ps.totalTime(), 1.25f);
    EXPECT_FLOAT_EQ(ps.time(), 0.25f);  // looping: wrapped into the cycle
    EXPECT_EQ(ps.particleCount(), 10);  // bursts at 0 and 1
    // Clear removes the particles but leaves the clock alone, unlike the stop that follows.
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FLOAT_EQ(ps.totalTime(), 1.25f);
    // With no particle left to wait for, stopping emission amounts to a full stop at once and also
    // resets the clock.
    ps.Stop(StopBehavior::StopEmitting);
    EXPECT_TRUE(ps.isStopped());  // nothing left alive
    EXPECT_FLOAT_EQ(ps.totalTime(), 0.0f);
    ps.Simulate(0.25f);  // from stopped: starts again at time 0
    EXPECT_EQ(ps.particleCount(), 5);
    // The same call as before, now with five particles alive: the system is neither stopped nor
    // emitting until they are gone.
    ps.Stop(StopBehavior::StopEmitting);
    EXPECT_FALSE(ps.isStopped());  // particles still alive, no more emission
    EXPECT_FALSE(ps.isEmitting());
    // These 2 s pass the cycle starts at 1 and 2, where the burst would fire again if emission
    // were still on.
    Steps(ps, 8, 0.25f);
    EXPECT_EQ(ps.particleCount(), 5);
    // Restart drops the five old particles and replays from time 0, so the new burst gives 5 again
    // and not 10.
    ps.Simulate(0.25f, /*restart=*/true);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_FLOAT_EQ(ps.totalTime(), 0.25f);
}

// Draws random values in many places (lifetime, speed, size, angle, colour, shape, velocity) and
// adds noise, so one extra or missing draw would change the baked mesh. Used with equal seeds to
// compare runs, and as a source of many quads.
ParticleSystem Busy(std::uint32_t seed) {
    ParticleSystem ps;
    ps.randomSeed = seed;
    ps.main.startLifetime = MinMaxCurve(1.0f, 3.0f);
    ps.main.startSpeed = MinMaxCurve(1.0f, 4.0f);
    ps.main.startSize = MinMaxCurve(0.2f, 0.8f);
    ps.main.startRotation = MinMaxCurve(0.0f, 3.0f);
    ps.main.startColor = MinMaxGradient(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    ps.emission.rateOverTime = 50.0f;
    ps.emission.bursts = {Burst{0.0f, 20.0f, 1, 0.01f, 1.0f}};
    ps.shape.shapeType = ShapeKind::Sphere;
    ps.noise.enabled = true;
    ps.noise.strength = 1.0f;
    ps.velocityOverLifetime.enabled = true;
    ps.velocityOverLifetime.x = MinMaxCurve(-1.0f, 1.0f);
    return ps;
}

ParticleCamera FrontCamera() {
    ParticleCamera cam;
    // Ten units in front of the origin on the -z side. With the default rotation its right is +x
    // and its up is +y, which the expected corners below rely on.
    cam.position = Vector3(0, 0, -10);
    return cam;
}

TEST(ParticleDeterminism, SameSettingsAndStepsGiveTheSameMesh) {
    ParticleSystem a = Busy(kDefaultRandomSeed), b = Busy(kDefaultRandomSeed), other = Busy(12345);
    // One mesh per bake, since a bake replaces the contents of its target and `ma` has to stay as
    // the reference.
    const auto ma = gpu::Mesh::Create(), mb = gpu::Mesh::Create(), mc = gpu::Mesh::Create(), mo = gpu::Mesh::Create();
    // About 1.33 s, longer than the shortest lifetime of 1 s, so particles can expire and the
    // comparison covers removal as well as emission.
    Steps(a, 40, 1.0f / 30.0f);
    Steps(b, 40, 1.0f / 30.0f);
    Steps(other, 40, 1.0f / 30.0f);
    a.Bake(*ma, FrontCamera(), Quaternion::identity, Vector3(1, 1, 1));
    b.Bake(*mb, FrontCamera(), Quaternion::identity, Vector3(1, 1, 1));
    other.Bake(*mo, FrontCamera(), Quaternion::identity, Vector3(1, 1, 1));
    // Two empty meshes would be equal too, so there must be something to compare.
    ASSERT_GT(ma->vertices().size(), 0u);
    ASSERT_EQ(ma->vertices().size(), mb->vertices().size());
    for (size_t i = 0; i < ma->vertices().size(); ++i) {
        ASSERT_TRUE(ma->vertices()[i].Equals(mb->vertices()[i])) << i;
        ASSERT_TRUE(ma->uv()[i].Equals(mb->uv()[i])) << i;
    }
    // re-simulating the same system from a stop with clear gives the same mesh again
    a.Stop(StopBehavior::StopEmittingAndClear);
    Steps(a, 40, 1.0f / 30.0f);
    a.Bake(*mc, FrontCamera(), Quaternion::identity, Vector3(1, 1, 1));
    ASSERT_EQ(mc->vertices().size(), ma->vertices().size());
    for (size_t i = 0; i < ma->vertices().size(); ++i) ASSERT_TRUE(mc->vertices()[i].Equals(ma->vertices()[i])) << i;
    // another seed gives other particles
    bool differs = mo->vertices().size() != ma->vertices().size();
    for (size_t i = 0; !differs && i < ma->vertices().size(); ++i) differs = !mo->vertices()[i].Equals(ma->vertices()[i]);
    EXPECT_TRUE(differs);
}

// Compares corners in order as well as in place. A failed ASSERT leaves just this helper, so the
// calling loop goes on with its next case.
void ExpectVertices(const gpu::Mesh& mesh, const std::vector<Vector3>& expected, const std::string& what) {
    ASSERT_EQ(mesh.vertices().size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(mesh.vertices()[i].x, expected[i].x, 1e-3f) << what << " vertex " << i;
        EXPECT_NEAR(mesh.vertices()[i].y, expected[i].y, 1e-3f) << what << " vertex " << i;
        EXPECT_NEAR(mesh.vertices()[i].z, expected[i].z, 1e-3f) << what << " vertex " << i;
    }
}

// One particle of size 2 at `offset`, baked after one tiny step.
ParticleSystem OneQuad(Vector3 offset = Vector3()) {
    ParticleSystem ps = Still(1);
    // Corners lie 1 from the centre, which keeps the expected coordinates whole.
    ps.main.startSize = 2.0f;
    ps.shape.shapeType = ShapeKind::Box;
    // A box without extent emits exactly at its position, so the quad's centre is known and not
    // random.
    ps.shape.scale = Vector3(0, 0, 0);
    ps.shape.position = offset;
    return ps;
}

TEST(ParticleBake, FourVerticesAndTwoTrianglesPerParticle) {
    ParticleSystem ps = Busy(kDefaultRandomSeed);
    Steps(ps, 30, 1.0f / 30.0f);
    const auto mesh = gpu::Mesh::Create();
    ps.Bake(*mesh, FrontCamera(), Quaternion::identity, Vector3(1, 1, 1));
    const size_t n = static_cast<size_t>(ps.particleCount());
    // Several quads are needed for the index check to see the offset grow from one to the next.
    ASSERT_GT(n, 10u);
    EXPECT_EQ(mesh->vertices().size(), 4 * n);
    EXPECT_EQ(mesh->colors().size(), 4 * n);
    EXPECT_EQ(mesh->uv().size(), 4 * n);
    ASSERT_EQ(mesh->GetTriangles().size(), 6 * n);
    const auto& t = mesh->GetTriangles();
    for (uint32_t q = 0; q < n; ++q) {
        // Corners 0, 1, 2 and 0, 2, 3 share the diagonal from bottom-left to top-right. The second
        // quad, q = 1, reads 4, 5, 6, 4, 6, 7.
        const std::vector<uint32_t> expected = {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3};
        for (int k = 0; k < 6; ++k) ASSERT_EQ(t[6 * q + k], expected[k]) << "quad " << q;
    }
    // an empty system bakes an empty mesh into the same object
    ps.Stop(StopBehavior::StopEmittingAndClear);
    // The mesh still holds the earlier quads, so the bake has to clear it even when there is
    // nothing to write.
    ps.Bake(*mesh, FrontCamera(), Quaternion::identity, Vector3(1, 1, 1));
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_TRUE(mesh->GetTriangles().empty());
}

TEST(ParticleBake, QuadsFaceTheCameraWithTheSystemRotationAndScale) {
    struct Case {
        std::string name;
        ParticleCamera camera;
        Quaternion rotation;
        Vector3 scale, offset;
        std::vector<Vector3> expected;  // bottom-left, top-left, top-right, bottom-right
    };
    ParticleCamera side;
    side.position = Vector3(-10, 0, 0);
    side.rotation = Quaternion::Euler(0, 90, 0);  // looks along +x; its right is -z
    const std::vector<Case> cases = {
        {"front camera", FrontCamera(), Quaternion::identity, Vector3(1, 1, 1), Vector3(),
         {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)}},
        {"side camera", side, Quaternion::identity, Vector3(1, 1, 1), Vector3(),
         {Vector3(0, -1, 1), Vector3(0, 1, 1), Vector3(0, 1, -1), Vector3(0, -1, -1)}},
        // (1, 0, 0) scaled by 2 and turned a quarter about z is (0, 2, 0); the side doubles too
        {"rotation and scale move and grow the quad", FrontCamera(), Quaternion::Euler(0, 0, 90), Vector3(2, 2, 2), Vector3(1, 0, 0),
         {Vector3(-2, 0, 0), Vector3(-2, 4, 0), Vector3(2, 4, 0), Vector3(2, 0, 0)}},
    };
    for (const auto& c : cases) {
        ParticleSystem ps = OneQuad(c.offset);
        ps.Simulate(0.001f);
        const auto mesh = gpu::Mesh::Create();
        // Rotation and scale act on the particle's position, scale first, and the scale also acts
        // on its size. In the last row the side is 2 x 2 = 4 around (0, 2, 0), and bottom-left
        // stays the first corner: the quad moves with the rotation but still faces the camera
        // unturned.
        ps.Bake(*mesh, c.camera, c.rotation, c.scale);
        ExpectVertices(*mesh, c.expected, c.name);
    }
}

TEST(ParticleBake, RendererModes) {
    struct Case {
        std::string name;
        std::function<void(ParticleSystem&)> setup;
        std::vector<Vector3> expected;
        // Has a default so that rows without a bake rotation can leave it out.
        Quaternion rotation = Quaternion::identity;
    };
    // Cosine and sine of 45 degrees, the angle at which the camera sees a particle that is 10 to
    // the side and 10 ahead.
    const float h = std::sqrt(0.5f);
    // Half of the view's height at that distance: 2 x 10 x tan 30 is about 11.55, so the side is
    // about 5.77. The quad of size 100 is cut down to corners at 2.89 from its centre.
    const float maxSide = 0.5f * 2.0f * 10.0f * std::tan(30.0f * kPi / 180.0f);  // at distance 10, fov 60
    const std::vector<Case> cases = {
        {"rotation turns the quad in the view plane", [](ParticleSystem& ps) { ps.main.startRotation = kPi / 2; },
         {Vector3(1, -1, 0), Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0)}},
        {"world alignment lies in the xy plane", [](ParticleSystem& ps) { ps.renderer.alignment = RenderAlignment::World; },
         {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)}},
        {"max particle size limits the side", [](ParticleSystem& ps) { ps.main.startSize = 100.0f; },
         {Vector3(-maxSide / 2, -maxSide / 2, 0), Vector3(-maxSide / 2, maxSide / 2, 0), Vector3(maxSide / 2, maxSide / 2, 0),
          Vector3(maxSide / 2, -maxSide / 2, 0)}},
        // the bake's quarter turn about z: right (0, 1, 0), up (-1, 0, 0)
        {"local alignment follows the bake rotation", [](ParticleSystem& ps) { ps.renderer.alignment = RenderAlignment::Local; },
         {Vector3(1, -1, 0), Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0)}, Quaternion::Euler(0, 0, 90)},
        {"view alignment ignores the bake rotation at the origin", [](ParticleSystem&) {},
         {Vector3(-1, -1, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0)}, Quaternion::Euler(0, 0, 90)},
        // at (10, 0, 0) seen from (0, 0, -10): facing the camera, right (h, 0, -h), up (0, 1, 0)
        {"facing alignment turns towards the camera", [](ParticleSystem& ps) {
             ps.renderer.alignment = RenderAlignment::Facing;
             ps.shape.position = Vector3(10, 0, 0);
         },
         {Vector3(10 - h, -1, h), Vector3(10 - h, 1, h), Vector3(10 + h, 1, -h), Vector3(10 + h, -1, -h)}},
        // velocity (2, 0, 0): up along +x, right = up x forward = (0, -1, 0)
        {"velocity alignment", [](ParticleSystem& ps) {
             ps.renderer.alignment = RenderAlignment::Velocity;
             ps.velocityOverLifetime.enabled = true;
             // The particle's own speed is 0, so the direction used for the alignment has to
             // include what this module adds.
             ps.velocityOverLifetime.x = 2.0f;
         },
         {Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -1, 0), Vector3(-1, -1, 0)}},
        // velocity (0, 2, 0): the quad reaches 1 ahead and 1 + 2 * 0.5 behind; width 2 across
        {"stretched along the velocity", [](ParticleSystem& ps) {
             ps.renderer.renderMode = RenderMode::Stretch;
             // Adds speed x scale to the length: 2 + 2 x 0.5 = 3, from y = -2 to y = 1. The extra
             // length trails behind the particle.
             ps.renderer.velocityScale = 0.5f;
             ps.velocityOverLifetime.enabled = true;
             ps.velocityOverLifetime.y = 2.0f;
         },
         {Vector3(-1, -2, 0), Vector3(-1, 1, 0), Vector3(1, 1, 0), Vector3(1, -2, 0)}},
    };
    for (const auto& c : cases) {
        ParticleSystem ps = OneQuad();
        c.setup(ps);
        // Much shorter than the steps elsewhere because two rows move at 2 units/s. In 0.001 s
        // they would travel 0.002, more than the tolerance of 1e-3 in ExpectVertices.
        ps.Simulate(1e-6f);
        const auto mesh = gpu::Mesh::Create();
        ps.Bake(*mesh, FrontCamera(), c.rotation, Vector3(1, 1, 1));
        ExpectVertices(*mesh, c.expected, c.name);
    }
}

TEST(ParticleBake, ColoursAndTileUvs) {
    ParticleSystem ps = OneQuad();
    ps.main.startColor = Color(1, 0, 0, 1);
    ps.colorOverLifetime.enabled = true;
    // Multiplies the start colour in every channel, alpha included: (1, 0, 0, 1) becomes (0.5, 0,
    // 0, 0.5). Halves are exact in binary, so the colours below can be compared with EXPECT_EQ.
    ps.colorOverLifetime.color = Color(0.5f, 0.5f, 0.5f, 0.5f);
    ps.textureSheetAnimation.enabled = true;
    ps.textureSheetAnimation.numTilesX = 2;
    ps.textureSheetAnimation.numTilesY = 2;
    ps.textureSheetAnimation.frameOverTime = 2.0f;  // tile 2: column 0 of the bottom row
    ps.Simulate(0.001f);
    const auto mesh = gpu::Mesh::Create();
    ps.Bake(*mesh, FrontCamera(), Quaternion::identity, Vector3(1, 1, 1));
    ASSERT_EQ(mesh->colors().size(), 4u);
    for (const Color& c : mesh->colors()) EXPECT_EQ(c, Color(0.5f, 0, 0, 0.5f));
    // In the order of the quad's corners: bottom-left, top-left, top-right, bottom-right. The
    // bottom row of tiles spans v from 0 to 0.5.
    const std::vector<Vector2> uv = {Vector2(0, 0), Vector2(0, 0.5f), Vector2(0.5f, 0.5f), Vector2(0.5f, 0)};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(mesh->uv()[i], uv[i]) << i;
}

}  // namespace
}  // namespace orvik::particles::particle_system_test
