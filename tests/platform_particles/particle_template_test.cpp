// The particle set-up template: the shipped resource's objects and settings, instantiation,
// the wiring of force field and transform, and the errors of malformed templates.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gpu/Mesh.h"
#include "platform/particles/ParticleScene.h"

namespace orvik::particles::particle_template_test {
namespace {

// Loads the resource by name and checks the copy built from it. The pointers from FindChild are
// plain views into that copy, so root has to stay alive while they are used.
TEST(ParticleTemplate, ShippedTemplateHasTheThreeChildren) {
    const ParticleTemplate t = ParticleTemplate::Load("particle_system");
    const auto root = t.Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "particle_system");
    ParticleSceneObject* system = root->FindChild("ParticleSystem");
    ParticleSceneObject* field = root->FindChild("ForceField");
    ParticleSceneObject* camera = root->FindChild("ParticleCamera");
    // These three are ASSERTs because the lines below dereference the children. A missing child
    // then ends the test with a message instead of a null access.
    ASSERT_NE(system, nullptr);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(system->particleSystem, nullptr);
    ASSERT_NE(field->forceField, nullptr);
    ASSERT_NE(camera->camera, nullptr);
    // Looking up an absent name yields null rather than an exception, which is what makes the null
    // checks above meaningful.
    EXPECT_EQ(root->FindChild("Missing"), nullptr);

    // clip planes below 1 (a caller replaces them only by values above 1), a fixed seed, and the
    // modules that per-step settings drive switched on
    EXPECT_FLOAT_EQ(camera->camera->nearClipPlane, 0.3f);
    EXPECT_GT(camera->camera->farClipPlane, 1.0f);
    const ParticleSystem& ps = *system->particleSystem;
    EXPECT_EQ(ps.randomSeed, kDefaultRandomSeed);
    EXPECT_TRUE(ps.velocityOverLifetime.enabled);
    EXPECT_TRUE(ps.rotationOverLifetime.enabled);
    EXPECT_TRUE(ps.noise.enabled);
    // The noise module is switched on but has zero strength, so it has no amplitude until a caller
    // sets one.
    EXPECT_FLOAT_EQ(ps.noise.strength.Evaluate(0), 0.0f);
    EXPECT_FALSE(ps.textureSheetAnimation.enabled);
    EXPECT_EQ(ps.shape.shapeType, ShapeKind::Cone);
    EXPECT_EQ(ps.main.simulationSpace, SimulationSpace::Local);
    EXPECT_TRUE(field->forceField->enabled);
}

// Two instances of one template must not share state: a force set on a's field has to show in a's
// system and leave b's untouched.
TEST(ParticleTemplate, ForceFieldActsOnTheInstancesSystem) {
    const ParticleTemplate t = ParticleTemplate::Load();
    const auto a = t.Instantiate();
    const auto b = t.Instantiate();
    ParticleSystem& psA = *a->FindChild("ParticleSystem")->particleSystem;
    ParticleSystem& psB = *b->FindChild("ParticleSystem")->particleSystem;
    // Both systems get the same setup. Zero start speed leaves the force field as the source of
    // velocity, and zero rate with a single burst leaves one particle each to inspect.
    for (ParticleSystem* ps : {&psA, &psB}) {
        ps->main.startSpeed = 0.0f;
        ps->emission.rateOverTime = 0.0f;
        ps->emission.bursts = {Burst{0.0f, 1.0f, 1, 0.01f, 1.0f}};
    }
    // only a's field pulls: 4 steps of 0.25 at -4 units/s^2 give velocity -4
    a->FindChild("ForceField")->forceField->directionY = -4.0f;
    // Each step adds -4 * 0.25 = -1 to the y velocity. The total reaches -4 only if the burst
    // particle exists from the first step on and feels the field in all four.
    for (int i = 0; i < 4; ++i) {
        psA.Simulate(0.25f);
        psB.Simulate(0.25f);
    }
    ASSERT_EQ(psA.particleCount(), 1);
    ASSERT_EQ(psB.particleCount(), 1);
    EXPECT_NEAR(psA.particles()[0].velocity.y, -4.0f, 1e-4f);
    EXPECT_NEAR(psB.particles()[0].velocity.y, 0.0f, 1e-6f);
}

TEST(ParticleTemplate, WorldSpaceSystemsEmitFromTheirTransform) {
    // The zero shape scale collapses the emission volume to a point, so the spawn position is
    // exact: the shape offset of 1 and the object's own transform decide it, with no random
    // spread.
    const ParticleTemplate t = ParticleTemplate::FromJson(R"({
      "name": "root",
      "children": [{"name": "ParticleSystem",
                    "transform": {"position": [5, 0, 0], "scale": [2, 2, 2]},
                    "particleSystem": {"main": {"simulationSpace": 1, "startSpeed": 0},
                                       "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]},
                                       "shape": {"shapeType": 5, "scale": [0, 0, 0], "position": [1, 0, 0]}}}]
    })");
    const auto root = t.Instantiate();
    ParticleSceneObject* obj = root->FindChild("ParticleSystem");
    ParticleSystem& ps = *obj->particleSystem;
    // With zero start speed the particle stays where it was spawned, so the step length does not
    // affect the expected position.
    ps.Simulate(0.01f);
    ASSERT_EQ(ps.particleCount(), 1);
    // shape offset 1 scaled by 2, then moved by 5
    EXPECT_NEAR(ps.particles()[0].position.x, 7.0f, 1e-4f);
    // moving the emitter later leaves the emitted particle where it is in the world; the bake
    // is relative to the emitter's position
    obj->transform.localPosition = Vector3(6, 0, 0);
    ps.Simulate(0.01f);
    EXPECT_NEAR(ps.particles()[0].position.x, 7.0f, 1e-4f);
    ParticleCamera cam;
    const auto mesh = gpu::Mesh::Create();
    ps.Bake(*mesh, cam, Quaternion::identity, Vector3(1, 1, 1));
    // One particle bakes to one quad of four vertices. Corners 0 and 2 lie diagonally opposite, so
    // their mean is the quad's centre: world x 7 minus emitter x 6 gives 1.
    ASSERT_EQ(mesh->vertices().size(), 4u);
    EXPECT_NEAR((mesh->vertices()[0].x + mesh->vertices()[2].x) / 2, 1.0f, 1e-4f);
}

TEST(ParticleTemplate, ReadsValueFormsAndRejectsBadTemplates) {
    // The root carries no name here and is still accepted, whereas a child without one is rejected
    // in the list below. Colour keys hold red, green, blue and then the time; alpha keys hold
    // alpha and then the time.
    const ParticleTemplate t = ParticleTemplate::FromJson(R"({
      "children": [{"name": "P", "particleSystem": {
        "main": {"startLifetime": {"min": 1, "max": 3},
                 "startSize": {"curve": [[0, 0], [1, 1, 1, 1]], "multiplier": 2},
                 "startColor": {"colorMin": [0, 0, 0], "colorMax": [1, 1, 1, 0.5]}},
        "colorOverLifetime": {"enabled": true,
                              "color": {"gradient": {"colorKeys": [[1, 0, 0, 0], [0, 0, 1, 1]], "alphaKeys": [[1, 0]], "mode": 1}}}}}]
    })");
    const auto root = t.Instantiate();
    const ParticleSystem& ps = *root->FindChild("P")->particleSystem;
    EXPECT_EQ(ps.main.startLifetime.mode, MinMaxCurveMode::TwoConstants);
    // The second argument picks a point between the two constants: 1 + (3 - 1) * 0.5 = 2.
    EXPECT_FLOAT_EQ(ps.main.startLifetime.Evaluate(0, 0.5f), 2.0f);
    EXPECT_EQ(ps.main.startSize.mode, MinMaxCurveMode::Curve);
    // The last curve key has value 1 at time 1, and the multiplier of 2 scales it to 2.
    EXPECT_FLOAT_EQ(ps.main.startSize.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(ps.main.startColor.mode, MinMaxGradientMode::TwoColors);
    EXPECT_EQ(ps.main.startColor.colorMax, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(ps.colorOverLifetime.color.gradient.mode(), GradientMode::Fixed);
    // Fixed mode does not blend. Time 0.5 lies between the red key at 0 and the blue key at 1 and
    // takes the later one, while the single alpha key gives 1 everywhere.
    EXPECT_EQ(ps.colorOverLifetime.color.Evaluate(0.5f), Color(0, 0, 1, 1));

    struct Bad {
        std::string json, mentions;
    };
    // One input per kind of mistake: broken syntax, an unknown key, a shape number that is not
    // accepted, a number where a boolean belongs, a child without a name, and a curve object with
    // an unknown key.
    const std::vector<Bad> bad = {
        {"{", "JSON"},
        {R"({"children": [{"name": "P", "particleSystem": {"main": {"durration": 1}}}]})", "durration"},
        {R"({"children": [{"name": "P", "particleSystem": {"shape": {"shapeType": 3}}}]})", "shapeType"},
        {R"({"children": [{"name": "P", "particleSystem": {"main": {"loop": 1}}}]})", "loop"},
        {R"({"children": [{"particleSystem": {}}]})", "name"},
        {R"({"children": [{"name": "P", "particleSystem": {"main": {"startSpeed": {"lo": 1}}}}]})", "startSpeed"},
    };
    // The exception is caught by hand because its text matters: it must contain both the source
    // label passed to FromJson and the offending key. An exception of another type escapes the
    // handler and fails the test.
    for (const auto& b : bad) {
        try {
            (void)ParticleTemplate::FromJson(b.json, "bad.json");
            ADD_FAILURE() << "accepted: " << b.json;
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(b.mentions), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace orvik::particles::particle_template_test
