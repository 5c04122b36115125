// The emitter wrapper's environment, seeking and bake: frame indices, the emitter scale of a
// project, the camera's checks, steps counted through the simulation's own clock and through
// the reads of a keyframed key, determinism of re-simulation, reset and clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/debug/IOExtension.h"
#include "particles/ZRParticleImageLoader.h"
#include "platform/resources/Image.h"
#include "support/ScratchFolder.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "tests/particles_wrapper/WrapperTestSupport.h"

namespace wrapper_seek_test {
namespace {

using namespace wrapper_test;

// Drives a real wrapper through set-up, seeking, baking, reset and clean-up, and checks its state
// through its open members. Most tests start from Ready, which finishes a set-up with an empty
// parameter map. Those that count steps then put a RecordingIntParameter into
// generalParametersCache, so a simulated step leaves behind the time it read the key at. Meshes
// are copied out before they are compared, because a wrapper bakes into one mesh again and again.
// The image loader and the key lists are shared by the whole process, so the tests that touch them
// release or restore them at their end.
constexpr float kDt = 1.0f / 30.0f;

// A wrapper set up from an empty parameter map (the environment alone).
struct Ready {
    Wrapper wrapper;
    // The set-up is awaited inside the constructor, so a test body starts with a finished
    // environment, and a failing set-up throws out of the variable's declaration.
    explicit Ready(ZRParticleInfo info = MakeInfo()) { Await(wrapper.SetupParticles(std::move(info))); }
};

// The failure message of `f`, or "" when it does not fail with E.
template <class E, class F>
std::string MessageOf(F&& f) {
    // Only E is caught; an exception of another type passes through to the caller and is not
    // mistaken for a missing failure.
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "";
}

// Holds the mesh arrays by value, so a result survives the next Goto, which refills the wrapper's
// mesh.
struct MeshCopy {
    std::vector<Vector3> vertices;
    std::vector<orvik::Color> colors;
    std::vector<orvik::Vector2> uvs;
    std::vector<uint32_t> triangles;
};

// The braces fill MeshCopy by position, so the order here has to follow the order of its fields.
MeshCopy Copy(const orvik::gpu::Mesh& m) { return {m.vertices(), m.colors(), m.uv(), m.GetTriangles(0)}; }

// Compares with exact equality, since simulating the same frame again has to give the same bits
// and a tolerance would hide drift. Sizes are asserted before each loop so that the index stays
// inside both arrays. A failing ASSERT leaves only this helper; the calling test carries on after
// it.
void ExpectSameMesh(const MeshCopy& a, const MeshCopy& b) {
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    ASSERT_EQ(a.triangles, b.triangles);
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        ASSERT_EQ(a.vertices[i].x, b.vertices[i].x) << i;
        ASSERT_EQ(a.vertices[i].y, b.vertices[i].y) << i;
        ASSERT_EQ(a.vertices[i].z, b.vertices[i].z) << i;
    }
    ASSERT_EQ(a.colors.size(), b.colors.size());
    for (size_t i = 0; i < a.colors.size(); ++i) {
        ASSERT_EQ(a.colors[i].r, b.colors[i].r) << i;
        ASSERT_EQ(a.colors[i].a, b.colors[i].a) << i;
    }
    ASSERT_EQ(a.uvs.size(), b.uvs.size());
    for (size_t i = 0; i < a.uvs.size(); ++i) ASSERT_EQ(a.uvs[i].x, b.uvs[i].x) << i;
}

// A tie goes to the even neighbour on either side of zero: 2.5 gives 2, 3.5 gives 4 and -1.5 gives
// -2.
TEST(WrapperFrameIndex, RoundsTheSinglePrecisionProductHalfToEven) {
    struct Case {
        double time, fps;
        int index;
    };
    // The ties at 0.5 and 2.5 tell this rule from rounding half away from zero, which would give 1
    // and 3; 1.4, 1.6 and -0.6 check ordinary rounding to the nearest index.
    const Case cases[] = {
        {0.05, 30, 2},  // 1.5 rounds up to the even 2
        {2.5, 1, 2},    {3.5, 1, 4},   {-0.5, 1, 0},  {0.5, 1, 0},   {1.5, 1, 2},  {-1.5, 1, -2},
        {-2.5, 1, -2},  {1.4, 1, 1},   {1.6, 1, 2},   {-0.6, 1, -1}, {0.0, 30, 0},
        {1.0 / 30.0, 30, 1},           {40.0 / 30.0, 30, 40},        {10.0, 30, 300},
        // 0.1 x 25 is 2.5000000000000004 in double precision but exactly 2.5 once narrowed.
        {0.1, 25, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrapper::TimeToIndex(c.time, c.fps), c.index) << c.time << " x " << c.fps;
}

// The scale is the shorter side divided by 1080, times 5. For 540x960 that is 540 / 1080 x 5 =
// 2.5, and for 1920x1080 the height decides, giving 5.
TEST(WrapperEnvironment, TheEmitterScaleFollowsTheShorterProjectSide) {
    struct Case {
        float w, h, scale;
    };
    // Landscape, portrait and square sizes are all present, so a scale taken from a fixed side,
    // width or height, would miss at least one row.
    const Case cases[] = {{1920, 1080, 5.0f}, {720, 1280, 720.0f / 1080.0f * 5.0f}, {1080, 1080, 5.0f},
                          {540, 960, 2.5f}};
    for (const Case& c : cases) {
        ZRParticleInfo info = MakeInfo();
        info.projectSize = Vector2(c.w, c.h);
        Ready r(info);
        EXPECT_NEAR(r.wrapper.defaultParticleScale, c.scale, 1e-5f) << c.w << "x" << c.h;
        // Asserted first because the next check dereferences the transform.
        ASSERT_NE(r.wrapper.particleTransform, nullptr);
        ExpectVec(r.wrapper.particleTransform->localScale, Vector3(c.scale, c.scale, c.scale), "local scale", 1e-5f);
        // The layer TRS carries the emitter scale.
        ExpectVec(r.wrapper.GetSptrTRS().scale, Vector3(c.scale, c.scale, c.scale), "TRS scale", 1e-5f);
    }
    // Checks the arithmetic of the table's second row against a written decimal, independent of
    // the wrapper.
    EXPECT_NEAR(720.0f / 1080.0f * 5.0f, 3.33333f, 1e-4f);
}

TEST(WrapperEnvironment, ConstructionCreatesNothingOfTheSimulation) {
    Wrapper w;
    EXPECT_EQ(w.defaultParticleScale, 5.0f);
    EXPECT_TRUE(w.hasReset);
    EXPECT_TRUE(w.shapeTrans.empty());
    // The mesh exists from construction on, before there is a simulation to bake, so it can be
    // read without a null check.
    ASSERT_NE(w.particleMesh, nullptr);
    EXPECT_TRUE(w.particleMesh->vertices().empty());
    EXPECT_FALSE(w.particleTemplate.has_value());
    EXPECT_EQ(w.particleSceneObject, nullptr);
    EXPECT_EQ(w.GetParticleMaterial(), nullptr);
    // Nothing to reset or clean yet.
    Await(w.Reset());
    // Both tasks have to finish without failing on a wrapper that was never set up, and hasReset
    // has to stay true afterwards.
    Await(w.CleanUp());
    EXPECT_TRUE(w.hasReset);
    EXPECT_EQ(w.particleSceneObject, nullptr);
}

TEST(WrapperEnvironment, SetUpFindsTheTemplatePartsAndTheMaterialOfTheBlendMode) {
    // The position in this list is the number of the blend mode, so the order has to follow the
    // values 0 to 3 of ZRParticleLayerBlendMode.
    const char* shaders[] = {"Particles/mat_alpha_blend_via_depth", "Particles/mat_screen_blend_via_depth",
                             "Particles/mat_multiple_blend_via_depth", "Particles/mat_addtivesoft_blend_via_depth"};
    for (int mode = 0; mode < 4; ++mode) {
        ZRParticleInfo info = MakeInfo();
        info.blendMode = static_cast<ZRParticleLayerBlendMode>(mode);
        Ready r(info);
        Wrapper& w = r.wrapper;
        // A finished set-up turns hasReset off; Reset turns it on again.
        EXPECT_FALSE(w.hasReset);
        ASSERT_NE(w.particleSceneObject, nullptr);
        // The wrapper's pointers have to lead to the components of its own scene object, found by
        // child name. They are plain addresses of parts owned by that object and so last no longer
        // than it does.
        EXPECT_EQ(w.particleSystem, w.particleSceneObject->FindChild("ParticleSystem")->particleSystem.get());
        EXPECT_EQ(w.particleForceField, w.particleSceneObject->FindChild("ForceField")->forceField.get());
        EXPECT_EQ(w.camera, w.particleSceneObject->FindChild("ParticleCamera")->camera.get());
        // The modules are members of the particle system, and the wrapper keeps their addresses;
        // writing through mainModule changes the live system, not a copy.
        EXPECT_EQ(w.mainModule, &w.particleSystem->main);
        EXPECT_EQ(w.shapeModule, &w.particleSystem->shape);
        EXPECT_EQ(w.rotationOverLifetimeModule, &w.particleSystem->rotationOverLifetime);
        ASSERT_NE(w.GetParticleMaterial(), nullptr);
        EXPECT_EQ(w.GetParticleMaterial()->shader(), orvik::gpu::Shader::Find(shaders[mode])) << mode;
        // The renderer has to draw with the same material object the wrapper hands out, or changes
        // made to one would not show in the other.
        EXPECT_EQ(w.particleRenderer->material, w.GetParticleMaterial());
    }
}

TEST(WrapperEnvironment, ABlendModeChangeMakesANewMaterialAndAnUnchangedOneKeepsIt) {
    Ready r;
    Wrapper& w = r.wrapper;
    const auto first = w.GetParticleMaterial();
    // Kept only to compare addresses later; it is not dereferenced.
    const auto* scene = w.particleSceneObject.get();
    ZRParticleInfo same = MakeInfo();
    // One parameter is enough to make the map non-empty. With an empty map a ready wrapper would
    // ignore the call, and the test would prove nothing about keeping the material.
    same.parameters["PARTICLE_MAX_COUNT"] = Param(ZRValueType::Int, "PARTICLE_MAX_COUNT", "10");
    Await(w.SetupParticles(same));
    EXPECT_EQ(w.GetParticleMaterial(), first);
    EXPECT_EQ(w.particleSceneObject.get(), scene);  // the simulation is reused

    // Copied from the info with a parameter, so the blend mode is the only difference between the
    // two set-ups.
    ZRParticleInfo screen = same;
    screen.blendMode = ZRParticleLayerBlendMode::Screen;
    Await(w.SetupParticles(screen));
    ASSERT_NE(w.GetParticleMaterial(), nullptr);
    EXPECT_NE(w.GetParticleMaterial(), first);
    EXPECT_EQ(w.GetParticleMaterial()->shader(), orvik::gpu::Shader::Find("Particles/mat_screen_blend_via_depth"));
    EXPECT_EQ(w.curParticleInfo.blendMode, ZRParticleLayerBlendMode::Screen);
    // Replacing the material has to reach the renderer too, otherwise it would go on drawing with
    // the old blend mode.
    EXPECT_EQ(w.particleRenderer->material, w.GetParticleMaterial());

    // A blend mode outside the four is out of range.
    ZRParticleInfo bad = same;
    // The modes run from 0 to 3, so 4 is the first value past the end.
    bad.blendMode = static_cast<ZRParticleLayerBlendMode>(4);
    EXPECT_THROW(Await(w.SetupParticles(bad)), std::out_of_range);
    Wrapper fresh;
    ZRParticleInfo negative = MakeInfo();
    // The lower end is tried on a fresh wrapper, where even an empty map builds the environment
    // and so reaches the choice of the material.
    negative.blendMode = static_cast<ZRParticleLayerBlendMode>(-1);
    EXPECT_THROW(Await(fresh.SetupParticles(negative)), std::out_of_range);
}

TEST(WrapperEnvironment, AnEmptyMapOnAReadyWrapperChangesNothing) {
    Ready r;
    Wrapper& w = r.wrapper;
    const auto* scene = w.particleSceneObject.get();
    const auto material = w.GetParticleMaterial();
    ZRParticleInfo moved = MakeInfo();
    // The changed angle is the probe: had the set-up gone through, the camera would show 30
    // instead of the 60 of the first info.
    moved.fov = 30.0f;
    Await(w.SetupParticles(moved));
    EXPECT_EQ(w.particleSceneObject.get(), scene);
    EXPECT_EQ(w.GetParticleMaterial(), material);
    EXPECT_EQ(w.camera->fieldOfView, 60.0f);  // not even the camera
}

TEST(WrapperCamera, AZeroCanvasOrFieldOfViewFailsWithTheWrapperPrefix) {
    struct Case {
        Vector2 size;
        float fov;
        const char* message;
    };
    // The third row has both faults and expects the canvas message, which fixes the order of the
    // checks: canvas first, then field of view. The first two rows show that one zero side is
    // enough.
    const Case cases[] = {
        {Vector2(0, 1080), 60, "[ZRParticleWrapper] 粒子的画布不能为0"},
        {Vector2(1920, 0), 60, "[ZRParticleWrapper] 粒子的画布不能为0"},
        {Vector2(0, 0), 0, "[ZRParticleWrapper] 粒子的画布不能为0"},
        {Vector2(1920, 1080), 0, "[ZRParticleWrapper] 粒子的视口不能为0"},
    };
    for (const Case& c : cases) {
        ZRParticleInfo info = MakeInfo();
        info.projectSize = c.size;
        info.fov = c.fov;
        Wrapper w;
        // MessageOf gives an empty text when nothing fails, so a missing check shows up here as a
        // text mismatch.
        EXPECT_EQ(MessageOf<InvalidDataError>([&] { Await(w.SetupParticles(info)); }), c.message);
        // The same checks on the per-frame reload of a ready wrapper.
        Ready r;
        EXPECT_EQ(MessageOf<InvalidDataError>([&] { r.wrapper.ReloadParticleInfo(info); }), c.message);
    }
}

TEST(WrapperCamera, TheCameraTakesTheInfoAndKeepsClipPlanesOfOneOrLess) {
    Ready r;
    Wrapper& w = r.wrapper;
    // The template's planes stay for values of 1 or less.
    EXPECT_NEAR(w.camera->nearClipPlane, 0.3f, 1e-6f);
    // MakeInfo passes 0 for both planes, so what is read here are the values the template came
    // with.
    EXPECT_NEAR(w.camera->farClipPlane, 1000.0f, 1e-6f);
    ZRParticleInfo info = MakeInfo();
    info.fov = 45.0f;
    info.projectSize = Vector2(720, 1280);
    info.cameraPosition = Vector3(1, 2, -3);
    info.cameraRotation = Vector3(0, 90, 0);
    // Exactly 1 is the edge of the rule and still counts as not given, so the near plane stays at
    // 0.3 while the far plane of 500 is taken.
    info.near = 1.0f;
    info.far = 500.0f;
    w.ReloadParticleInfo(info);
    EXPECT_EQ(w.camera->fieldOfView, 45.0f);
    // Width over height, here 720 / 1280 = 0.5625.
    EXPECT_NEAR(w.camera->aspect, 720.0f / 1280.0f, 1e-6f);
    ExpectVec(w.camera->position, Vector3(1, 2, -3), "camera position");
    // 90 degrees about y turns the camera's +z view direction into +x.
    ExpectVec(w.camera->rotation * Vector3(0, 0, 1), Vector3(1, 0, 0), "view direction");
    EXPECT_NEAR(w.camera->nearClipPlane, 0.3f, 1e-6f);
    EXPECT_EQ(w.camera->farClipPlane, 500.0f);
    // The roles are swapped: now near is taken and far is ignored.
    info.near = 2.0f;
    info.far = 0.5f;
    w.ReloadParticleInfo(info);
    EXPECT_EQ(w.camera->nearClipPlane, 2.0f);
    // An ignored plane keeps the camera's current value, the 500 of the reload before, and does
    // not go back to the template's 1000.
    EXPECT_EQ(w.camera->farClipPlane, 500.0f);
    ExpectVec(w.curParticleInfo.cameraPosition, Vector3(1, 2, -3), "info camera position");
}

// Steps are counted twice: by the simulation's clock and by the reads of a keyframed key (every
// step reads each key once, at the step's time).
TEST(WrapperSeek, ConsecutiveFramesCostOneStepAndARepeatedFrameStepsFromTheStart) {
    Ready r;
    Wrapper& w = r.wrapper;
    auto recorder = std::make_shared<RecordingIntParameter>("PARTICLE_MAX_COUNT", 500);
    // Put straight into the cache after the set-up, so that the steps read this object and each
    // read can be counted.
    w.generalParametersCache["PARTICLE_MAX_COUNT"] = recorder;

    // Frame 0 costs a step of its own, so after frame k the clock stands at k + 1 steps: after
    // frame 4 it reads 5 / 30 of a second, while the last key read was at 4 / 30.
    for (int k = 0; k < 5; ++k) {
        recorder->times.clear();
        w.Goto(static_cast<float>(k) * kDt);
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(recorder->times.size(), 1u) << "frame " << k;
        EXPECT_NEAR(recorder->times[0], k * kDt, 1e-6f) << "frame " << k;
        EXPECT_NEAR(w.particleSystem->totalTime(), (k + 1) * kDt, 1e-5f) << "frame " << k;
    }
    // The recorder's value has arrived in the main module, so the key was applied and not just
    // read.
    EXPECT_EQ(w.mainModule->maxParticles, 500);

    // Frame 4 again: cleared, then frames 0..4 stepped (r + 1 = 5 steps).
    recorder->times.clear();
    // The simulation is already past frame 4 and cannot step backwards, so asking for the frame it
    // shows costs a full restart.
    w.Goto(4 * kDt);
    ASSERT_EQ(recorder->times.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(recorder->times[static_cast<size_t>(i)], i * kDt, 1e-6f);
    EXPECT_NEAR(w.particleSystem->totalTime(), 5 * kDt, 1e-5f);

    // An earlier frame: r + 1 steps from a cleared simulation as well.
    recorder->times.clear();
    // Frames 0, 1 and 2 are stepped again, three reads in all.
    w.Goto(2 * kDt);
    EXPECT_EQ(recorder->times.size(), 3u);
    EXPECT_NEAR(w.particleSystem->totalTime(), 3 * kDt, 1e-5f);

    // A jump forward steps only the frames in between.
    recorder->times.clear();
    // The simulation stands at frame 2, so frames 3, 4, 5 and 6 are stepped: four reads, the first
    // at 3 / 30, and the clock ends at 7 / 30.
    w.Goto(6 * kDt);
    ASSERT_EQ(recorder->times.size(), 4u);
    EXPECT_NEAR(recorder->times.front(), 3 * kDt, 1e-6f);
    EXPECT_NEAR(w.particleSystem->totalTime(), 7 * kDt, 1e-5f);
}

TEST(WrapperSeek, KeyframesAreReadOnTheLayerTimeAxis) {
    ZRParticleInfo info = MakeInfo();
    // A start other than zero separates the two time axes: keys are read at -0.5 plus the step's
    // time, while frame indices still count from 0.
    info.realStart = -0.5f;
    Ready r(info);
    auto recorder = std::make_shared<RecordingIntParameter>("PARTICLE_MAX_COUNT", 500);
    r.wrapper.generalParametersCache["PARTICLE_MAX_COUNT"] = recorder;
    r.wrapper.Goto(2 * kDt);
    // Goto's argument is not shifted by the start: 2 / 30 still means frame 2, hence three steps,
    // read at about -0.5, -0.467 and -0.433.
    ASSERT_EQ(recorder->times.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(recorder->times[static_cast<size_t>(i)], -0.5f + i * kDt, 1e-6f);
}

TEST(WrapperSeek, FrameFortyIsTheSameFrameByFrameAndAfterABackwardJump) {
    Ready a;
    // Includes frame 0, so 41 seeks of one step each lead to frame 40 without a restart.
    for (int k = 0; k <= 40; ++k) a.wrapper.Goto(static_cast<float>(k) * kDt);
    const MeshCopy byFrames = Copy(*a.wrapper.particleMesh);
    ASSERT_GT(byFrames.vertices.size(), 0u);
    // Each live particle is baked as a quad of four vertices.
    EXPECT_EQ(byFrames.vertices.size(), 4u * static_cast<size_t>(a.wrapper.particleSystem->particleCount()));

    Ready b;
    // Going past the target first forces the next seek to restart, so the two wrappers reach frame
    // 40 by different routes.
    b.wrapper.Goto(55 * kDt);
    // The size is taken now, because the next Goto bakes into the same mesh.
    const size_t later = b.wrapper.particleMesh->vertices().size();
    b.wrapper.Goto(40 * kDt);  // backwards: re-simulated from the start
    ExpectSameMesh(Copy(*b.wrapper.particleMesh), byFrames);
    EXPECT_NE(later, byFrames.vertices.size());  // frame 55 showed something else

    // The same frame twice in a row: the second seek re-simulates and bakes the same mesh.
    b.wrapper.Goto(40 * kDt);
    ExpectSameMesh(Copy(*b.wrapper.particleMesh), byFrames);
}

TEST(WrapperSeek, ANegativeIndexBakesAnEmptyMeshFromAClearedStartedSimulation) {
    Ready r;
    Wrapper& w = r.wrapper;
    // Fills the mesh first, so that the empty meshes below prove clearing and not merely a
    // simulation that had yet to emit.
    w.Goto(0.5f);
    ASSERT_GT(w.particleMesh->vertices().size(), 0u);
    auto recorder = std::make_shared<RecordingIntParameter>("PARTICLE_MAX_COUNT", 500);
    w.generalParametersCache["PARTICLE_MAX_COUNT"] = recorder;
    // At 30 frames per second these times are the indices -1 and -30, one just below the range and
    // one far below it.
    for (float t : {-kDt, -1.0f}) {
        const auto mesh = w.Goto(t);
        EXPECT_TRUE(mesh->vertices().empty()) << t;
        EXPECT_TRUE(mesh->GetTriangles(0).empty()) << t;
        EXPECT_EQ(w.particleSystem->particleCount(), 0);
        EXPECT_FALSE(w.particleSystem->isStopped());  // started and paused, no time passed
        EXPECT_EQ(w.particleSystem->totalTime(), 0.0f);
    }
    // A negative index runs no step, so no key is read either.
    EXPECT_TRUE(recorder->times.empty());
    // Frame 0 from there is one step.
    w.Goto(0.0f);
    EXPECT_EQ(recorder->times.size(), 1u);
}

TEST(WrapperSeek, TheBakeTakesTheLayerScaleAndRotationButNotItsPosition) {
    // Three seeks of the same frame with different layer transforms; the camera looks at the
    // emitter from (0, 0, 0) along +z, the particles sit in front of it.
    ZRParticleInfo info = MakeInfo();
    // Moves the camera back along z so that it faces the emitter from a distance.
    info.cameraPosition = Vector3(0, 0, -20);
    // Builds a new wrapper for each layer matrix, so the bakes share no simulation state and
    // differ only by the matrix.
    auto bake = [&](const Matrix4x4& layer) {
        ZRParticleInfo i = info;
        i.curLocalToWorldMatrix = layer;
        Ready r(i);
        // The info is handed over before the seek, since the bake works with the layer matrix of
        // the info taken last.
        r.wrapper.ReloadParticleInfo(i);
        const auto mesh = r.wrapper.Goto(30 * kDt);
        EXPECT_EQ(mesh, r.wrapper.particleMesh);  // the wrapper's one mesh
        // Returned as a copy because the wrapper goes away when the lambda ends.
        return Copy(*mesh);
    };
    const MeshCopy plain = bake(Matrix4x4::identity);
    ASSERT_GT(plain.vertices.size(), 0u);
    const MeshCopy moved = bake(Matrix4x4::Translate(Vector3(10, 20, 0)));
    // Exact equality holds although the layer moved by (10, 20, 0): the translation is left out of
    // the vertices and is supplied by GetSptrMatrix instead.
    ExpectSameMesh(moved, plain);
    const MeshCopy doubled = bake(Matrix4x4::Scale(Vector3(2, 2, 2)));
    // Asserted so that the loop can index both meshes; scaling the layer must not change the
    // number of particles.
    ASSERT_EQ(doubled.vertices.size(), plain.vertices.size());
    for (size_t i = 0; i < plain.vertices.size(); ++i)
        ExpectVec(doubled.vertices[i], plain.vertices[i] * 2.0f, "doubled vertex " + std::to_string(i), 1e-3f);
}

TEST(WrapperSeek, GotoPlacesTheEmitterByTheLayerTransform) {
    ZRParticleInfo info = MakeInfo();
    // Position, rotation and scale are all away from their defaults, so a part that Goto dropped
    // would show below.
    info.curLocalToWorldMatrix = Matrix4x4::TRS(Vector3(10, 20, 0), orvik::Quaternion::Euler(0, 0, -90),
                                                Vector3(2, 2, 2));
    Ready r(info);
    r.wrapper.ReloadParticleInfo(info);
    r.wrapper.Goto(0.0f);
    const auto& t = *r.wrapper.particleTransform;
    ExpectVec(t.localPosition, Vector3(10, 20, 0), "position");
    ExpectVec(t.localScale, Vector3(10, 10, 10), "scale");  // 2 x the default 5
    // A turn of -90 degrees about z takes +x to -y. Turning a vector avoids comparing angles,
    // which can be written in more than one way.
    ExpectVec(t.localRotation * Vector3(1, 0, 0), Vector3(0, -1, 0), "rotated x axis");
    // The layer TRS gives its angles in 0..360.
    ExpectVec(r.wrapper.GetSptrTRS().rotation, Vector3(0, 0, 270), "TRS rotation", 1e-3f);
}

TEST(WrapperLifecycle, ResetKeepsTheTemplateAndTheNextSetUpBuildsANewSimulation) {
    Ready r;
    Wrapper& w = r.wrapper;
    w.Goto(0.5f);
    Await(w.Reset());
    EXPECT_TRUE(w.hasReset);
    EXPECT_TRUE(w.particleTemplate.has_value());
    EXPECT_EQ(w.particleSceneObject, nullptr);
    // The pointer led into the scene object that is now gone, so it has to be null and not left
    // dangling.
    EXPECT_EQ(w.particleSystem, nullptr);
    // Reset drops the material, whereas CleanUp keeps it.
    EXPECT_EQ(w.GetParticleMaterial(), nullptr);
    // A seek needs a simulation; without one Goto fails with a logic error and does not return an
    // old mesh.
    EXPECT_THROW(w.Goto(0.5f), std::logic_error);

    // Even an empty map builds the environment again after a reset.
    Await(w.SetupParticles(MakeInfo()));
    ASSERT_NE(w.particleSceneObject, nullptr);
    EXPECT_FALSE(w.hasReset);
    EXPECT_NE(w.GetParticleMaterial(), nullptr);
    const auto mesh = w.Goto(0.5f);
    EXPECT_GT(mesh->vertices().size(), 0u);
}

TEST(WrapperLifecycle, CleanUpDropsTheTemplateAndReplacesTheMesh) {
    Ready r;
    Wrapper& w = r.wrapper;
    const auto oldMesh = w.Goto(0.5f);
    ASSERT_GT(oldMesh->vertices().size(), 0u);
    // Remembered to check that clean-up leaves this very material in place.
    const auto material = w.GetParticleMaterial();
    Await(w.CleanUp());
    EXPECT_FALSE(w.particleTemplate.has_value());
    EXPECT_EQ(w.particleSceneObject, nullptr);
    EXPECT_EQ(w.GetParticleMaterial(), material);  // kept until the next set-up replaces it
    ASSERT_NE(w.particleMesh, nullptr);
    // After a clean-up the wrapper points at another mesh, so whoever kept the one from an earlier
    // Goto has to fetch it again.
    EXPECT_NE(w.particleMesh, oldMesh);
    EXPECT_TRUE(w.particleMesh->vertices().empty());
    EXPECT_THROW(w.Goto(0.5f), std::logic_error);

    // Parameters load the template again and build everything anew.
    ZRParticleInfo info = MakeInfo();
    // The map is non-empty here; the reset test covers rebuilding from an empty one.
    info.parameters["PARTICLE_MAX_COUNT"] = Param(ZRValueType::Int, "PARTICLE_MAX_COUNT", "1000");
    Await(w.SetupParticles(info));
    EXPECT_TRUE(w.particleTemplate.has_value());
    ASSERT_NE(w.particleSceneObject, nullptr);
    EXPECT_GT(w.Goto(0.5f)->vertices().size(), 0u);
}

// The wrapper's three images are references of the particle image loader; cleaning the
// parameters gives each one back and forgets the paths.
TEST(WrapperLifecycle, CleaningTheParametersGivesTheImagesBack) {
    orvik::testing_support::ScratchFolder dir{"wrapper_images"};
    const std::string path = dir / "sprite.png";
    orvik::Image image(2, 2, 4);
    orvik::WritePNG(path, image);
    const auto loader = ZRParticleImageARCLoader::Instance();

    using Op = orvik::Task<void> (Wrapper::*)();
    // Each operation runs on its own wrapper but on the same shared loader. The exact counts
    // asserted below therefore also need the pass before to have given back everything.
    for (const Op op : {Op(&Wrapper::ClearCache), Op(&Wrapper::Reset), Op(&Wrapper::CleanUp)}) {
        Ready r;
        Wrapper& w = r.wrapper;
        // Sprite and shape texture from the flipped path (two references), style unflipped.
        w.spriteTex = Await(loader->LoadImageAndFlipVertical(path, true));
        // A second load of the same path adds a reference to the cached image, which is why the
        // flipped entry is expected to count 2.
        w.spriteBaseTex = Await(loader->LoadImageAndFlipVertical(path, true));
        w.styleTex = Await(loader->LoadImage(path, true));
        ASSERT_NE(w.spriteTex, nullptr);
        ASSERT_NE(w.styleTex, nullptr);
        // The images were placed by hand, so their paths are set by hand too; a path belongs to
        // each image the wrapper holds.
        w.spriteTexUrl = path;
        w.spriteBaseTexUrl = path;
        w.styleTexUrl = path;
        auto* cache = loader->textureLoader();
        // The flipped picture is cached under the path with ## added, apart from the unflipped
        // one, so one file has two entries with their own counts.
        ASSERT_EQ(cache->RefCount(path + "##"), 2);
        ASSERT_EQ(cache->RefCount(path), 1);

        Await((w.*op)());
        // The flipped entry goes only when both of its references are returned; giving back just
        // one would leave it loaded.
        EXPECT_FALSE(cache->IsLoaded(path + "##"));
        EXPECT_FALSE(cache->IsLoaded(path));
        EXPECT_EQ(w.spriteTex, nullptr);
        EXPECT_EQ(w.spriteBaseTex, nullptr);
        EXPECT_EQ(w.styleTex, nullptr);
        EXPECT_FALSE(w.spriteTexUrl.has_value());
        EXPECT_FALSE(w.spriteBaseTexUrl.has_value());
        EXPECT_FALSE(w.styleTexUrl.has_value());
    }
    // Ends the process-wide loader, so it does not outlive this test.
    Await(ZRParticleImageARCLoader::Release());
}

TEST(WrapperBase, TheOperationsTheWrapperDoesNotOverrideAreNotImplemented) {
    Ready r;
    Wrapper& w = r.wrapper;
    // The calls go through the interface, the way a caller that knows only ZRIParticleWrapper
    // makes them.
    ZRIParticleWrapper& i = w;
    // Held as a table of calls, so that one operation that does not fail is reported by name and
    // the rest are still tried.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"SetupLocalToWorldMatrix", [&] { i.SetupLocalToWorldMatrix(Matrix4x4::identity, Matrix4x4::identity, Matrix4x4::identity); }},
        {"GetViewMatrix", [&] { (void)i.GetViewMatrix(); }},
        {"GetProjectMatrix", [&] { (void)i.GetProjectMatrix(); }},
        {"GetMesh", [&] { (void)i.GetMesh(0.0f); }},
        {"GetMeshWithTrails", [&] { (void)i.GetMeshWithTrails(0.0f); }},
        {"GetParticleTrailsMaterial", [&] { (void)i.GetParticleTrailsMaterial(); }},
        {"HasMesh", [&] { (void)i.HasMesh(); }},
        {"IsParticleCurve", [&] { (void)i.IsParticleCurve("PARTICLE_EMIT_RATE"); }},
    };
    for (const auto& [name, call] : calls) {
        try {
            call();
            // Records the failure without leaving the loop, and it throws nothing that the catch
            // below could take for the expected error.
            ADD_FAILURE() << name << " did not fail";
        } catch (const ZRParticleNotImplementedError& e) {
            // The error carries no text, so the name streamed here is what identifies the
            // operation in the output.
            EXPECT_STREQ(e.what(), "") << name;
        }
    }
    // The bare base fails every operation, the overridden ones included.
    ZRParticleWrapperBase base;
    EXPECT_THROW((void)base.Goto(0.0f), ZRParticleNotImplementedError);
    EXPECT_THROW((void)base.IsGeneralCurve("PARTICLE_MAX_COUNT"), ZRParticleNotImplementedError);
    EXPECT_THROW((void)base.GetSptrMatrix(0.0f), ZRParticleNotImplementedError);
    // Nothing is awaited: the failure comes from the call itself and not from a task.
    EXPECT_THROW((void)base.SetupParticles(MakeInfo()), ZRParticleNotImplementedError);
}

TEST(WrapperKeys, GeneralKeysAreKnownOnlyOnceTheListsAreFilled) {
    // The lists as before any regrouping of the process (restored afterwards).
    const auto savedGeneral = Wrapper::generalKeys;
    // The lists are static and shared by every wrapper in the process, so both are copied before
    // they are emptied.
    const auto savedParticle = Wrapper::particleKeys;
    Wrapper::generalKeys.clear();
    Wrapper::particleKeys.clear();
    Wrapper w;
    EXPECT_FALSE(w.IsGeneralCurve("PARTICLE_MAX_COUNT"));
    EXPECT_FALSE(w.IsGeneralCurve("PARTICLE_FORCE_GRAVITY"));
    // Fills both static lists. The wrapper made before this call sees them at once, so the lookup
    // reads the lists when asked and keeps no copy from construction.
    Wrapper::SetupNames();
    EXPECT_TRUE(w.IsGeneralCurve("PARTICLE_MAX_COUNT"));
    EXPECT_TRUE(w.IsGeneralCurve("PARTICLE_FORCE_GRAVITY"));
    EXPECT_FALSE(w.IsGeneralCurve("PARTICLE_EMIT_RATE"));  // a particle key
    EXPECT_FALSE(w.IsGeneralCurve("NOT_A_KEY"));
    // The checks above are EXPECTs, which do not leave the test when they fail, so the lists are
    // put back even then. An ASSERT among them could skip this.
    Wrapper::generalKeys = savedGeneral;
    Wrapper::particleKeys = savedParticle;
}

}  // namespace
}  // namespace wrapper_seek_test
