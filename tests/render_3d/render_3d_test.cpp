// 3D layer groups drawn through the layer renderer: per-pixel occlusion between the layers of a
// group, the growth and release of the shared mask arrays, and camera layers.
//
// Geometry of the 64 x 64 project used throughout: the default 3D camera sits at z = L with
// L = -32 / tan(23 deg) = -75.39 and sees the canvas plane z = 0 one unit to one pixel; a point at
// depth z appears scaled by |L| / (|L| + z) about the centre. Pixels are named from the top left.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gpu/Compute.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "project/entity/OrvikEntity.h"
#include "project/entity/ZREntityResolver.h"
#include "project/entity/ZREntityResolverPreloadPolicyV3.h"
#include "project/parameters/OrvikParameterWire.h"
#include "project/parameters/ZRValueType.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRLayerFactory.h"
#include "render/ZRTempRTManager.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRCameraRenderLayer.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/layers/ZRRootRenderLayer.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "tests/render_frame/FrameTestSupport.h"
#include "tests/render_3d/Render3DTestSupport.h"

namespace render_3d_test {

using namespace framefx;
namespace fs = std::filesystem;

namespace {

using Px = std::array<int, 4>;
const Px kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kClear{0, 0, 0, 0};
constexpr float kSide = 64.0f;

struct Placement {
    orvik::Vector3 translate;  // host convention: y grows downwards
    orvik::Vector3 rotation;   // host convention, degrees
    orvik::Vector2 size;
};

class Render3DTest : public render3d::Render3DFixture<> {
protected:
    void SetUp() override {
        Render3DFixture::SetUp();
        red_ = WritePatternPng(dir_ / "red.png", 8, [](int, int) { return kRed; });
        green_ = WritePatternPng(dir_ / "green.png", 8, [](int, int) { return kGreen; });
        blue_ = WritePatternPng(dir_ / "blue.png", 8, [](int, int) { return kBlue; });
        // Red top left, green top right, blue bottom left, white bottom right.
        quadrants_ = WritePatternPng(dir_ / "quadrants.png", 16, [](int x, int y) {
            return y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
        });
    }

    // A 3D photo layer seen through `camera`.
    std::shared_ptr<ZRPhotoRenderLayer> Photo(const fs::path& file, const Placement& at, const CameraMatrices& camera,
                                              float opacity = 1.0f) {
        render3d::PhotoSetup setup;
        setup.size = at.size;
        setup.translate = at.translate;
        setup.rotation = at.rotation;
        setup.camera = &camera;
        setup.opacity = opacity;
        return Render3DFixture::Photo(file, setup);
    }

    static void ExpectProbes(const Pixels& px, const std::vector<std::pair<std::pair<int, int>, Px>>& probes) {
        for (const auto& [at, colour] : probes)
            EXPECT_EQ(px.AtTop(at.first, at.second), colour) << "at " << at.first << "," << at.second;
    }

    fs::path red_, green_, blue_, quadrants_;
};

// Two quads turned 30 degrees about y in opposite senses cross along x = 0: the red one's left half
// is nearer the camera, the green one's right half. Whatever the drawing order, the left half of
// the view shows red and the right half green; drawing order alone would paint the later quad
// over both halves (its far half still covers the middle of the other side).
TEST_F(Render3DTest, CrossingLayersShowTheNearerOnePerPixelWhateverTheOrder) {
    const Placement redAt{{0, 0, 0}, {0, 30, 0}, {64, 64}};
    const Placement greenAt{{0, 0, 0}, {0, -30, 0}, {64, 64}};
    for (const bool redFirst : {true, false}) {
        SCOPED_TRACE(redFirst ? "red drawn first" : "green drawn first");
        auto red = Photo(red_, redAt, CameraMatrices::default3DMatrices);
        auto green = Photo(green_, greenAt, CameraMatrices::default3DMatrices);
        const Pixels px = redFirst ? RenderJob({red, green}) : RenderJob({green, red});
        ExpectProbes(px, {{{16, 32}, kRed}, {{24, 20}, kRed}, {{8, 50}, kRed},
                          {{48, 32}, kGreen}, {{40, 20}, kGreen}, {{56, 50}, kGreen}});
    }
}

// Red 32 x 32 at z = +20 centred at x = -8 spans x -19.0 .. 6.3, y +-12.6 on the view; green
// 32 x 32 at z = -20 centred at x = +8 spans x -10.9 .. 32.7, y +-21.8. The overlap is green
// (nearer) in either order; each layer keeps the part only it covers.
TEST_F(Render3DTest, TheNearerOfTwoParallelLayersCoversTheOverlap) {
    const Placement farRed{{-8, 0, 20}, {0, 0, 0}, {32, 32}};
    const Placement nearGreen{{8, 0, -20}, {0, 0, 0}, {32, 32}};
    for (const bool farFirst : {true, false}) {
        SCOPED_TRACE(farFirst ? "far layer drawn first" : "near layer drawn first");
        auto red = Photo(red_, farRed, CameraMatrices::default3DMatrices);
        auto green = Photo(green_, nearGreen, CameraMatrices::default3DMatrices);
        const Pixels px = farFirst ? RenderJob({red, green}) : RenderJob({green, red});
        ExpectProbes(px, {{{30, 32}, kGreen}, {{36, 40}, kGreen}, {{17, 32}, kRed}, {{50, 32}, kGreen},
                          {{2, 32}, kClear}, {{30, 5}, kClear}});
    }
}

// Three layers: blue at z = -30 (x -15.1 .. -4.4 for a 16-wide quad centred at x = -8, scale
// 1.66), red at z = 0 full 32 x 32 centred, green at z = +30 (scale 0.715) 64 wide. Drawn far to
// near, near to far and mixed, the centre column shows red, blue shows left of it, green only at
// the sides beyond red.
TEST_F(Render3DTest, ThreeLayersResolveToTheNearestAtEveryPixel) {
    const Placement nearBlue{{-6, 0, -30}, {0, 0, 0}, {8, 8}};
    const Placement midRed{{0, 0, 0}, {0, 0, 0}, {32, 32}};
    const Placement farGreen{{0, 0, 30}, {0, 0, 0}, {80, 80}};
    const int orders[][3] = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& order : orders) {
        SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
        std::vector<std::shared_ptr<ZRRenderLayerBase>> all = {
            Photo(blue_, nearBlue, CameraMatrices::default3DMatrices),
            Photo(red_, midRed, CameraMatrices::default3DMatrices),
            Photo(green_, farGreen, CameraMatrices::default3DMatrices)};
        const Pixels px = RenderJob({all[order[0]], all[order[1]], all[order[2]]});
        // Blue spans x -16.6 .. -3.3, y +-6.6; red x, y +-16; green x, y +-28.6.
        ExpectProbes(px, {{{22, 32}, kBlue}, {{40, 32}, kRed}, {{32, 20}, kRed}, {{8, 32}, kGreen}, {{32, 58}, kGreen},
                          {{1, 1}, kClear}});
    }
}

// A half-transparent nearer layer lets half of the farther one through where they overlap, in
// either drawing order: red at half opacity over opaque green is (128, 128, 0, 255).
TEST_F(Render3DTest, ANearerLayersOpacityLetsTheFartherOneShowThrough) {
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near layer drawn first" : "far layer drawn first");
        auto nearRed = Photo(red_, {{0, 0, -10}, {0, 0, 0}, {32, 32}}, CameraMatrices::default3DMatrices, 0.5f);
        auto farGreen = Photo(green_, {{0, 0, 10}, {0, 0, 0}, {64, 64}}, CameraMatrices::default3DMatrices);
        const Pixels px = nearFirst ? RenderJob({nearRed, farGreen}) : RenderJob({farGreen, nearRed});
        const Px centre = px.AtTop(32, 32);
        EXPECT_NEAR(centre[0], 128, 3);
        EXPECT_NEAR(centre[1], 128, 3);
        EXPECT_EQ(centre[2], 0);
        EXPECT_EQ(centre[3], 255);
        EXPECT_EQ(px.AtTop(10, 32), kGreen);
    }
}

// 42 layers in one group: the renderer grows the mask list to two arrays at the first layer; the
// last two layers (indices 40 and 41) keep their masks in the second array, and the near one of
// them (40, drawn first) still hides the far one. Cleanup releases the arrays.
TEST_F(Render3DTest, AGroupOfMoreThanFortyLayersGrowsTheMaskListAndStillOccludes) {
    ASSERT_EQ(ZRLayersCommonUtils::AlphaTexArrayWith3DList().size(), 1u);
    std::vector<std::shared_ptr<ZRRenderLayerBase>> queue;
    // Forty small layers along the top edge, far back.
    for (int i = 0; i < 40; ++i)
        queue.push_back(Photo(blue_, {{-30.0f + 1.5f * static_cast<float>(i), -28, 40}, {0, 0, 0}, {1, 1}},
                              CameraMatrices::default3DMatrices));
    queue.push_back(Photo(red_, {{0, 0, -20}, {0, 0, 0}, {16, 16}}, CameraMatrices::default3DMatrices));
    queue.push_back(Photo(green_, {{0, 0, 10}, {0, 0, 0}, {48, 48}}, CameraMatrices::default3DMatrices));
    const Pixels px = RenderJob(queue);
    const auto& list = ZRLayersCommonUtils::AlphaTexArrayWith3DList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->width(), 32);
    EXPECT_EQ(list[1]->height(), 32);
    EXPECT_EQ(list[1]->depth(), 10);
    ExpectProbes(px, {{{32, 32}, kRed}, {{32, 50}, kGreen}, {{60, 60}, kClear}});

    renderer_.Cleanup();
    EXPECT_TRUE(ZRLayersCommonUtils::AlphaTexArrayWith3DList().empty());
}

// Outside the renderer (which makes the arrays at its first size update and grows them for a
// group), a 3D layer drawn with no mask arrays fails naming them instead of drawing wrongly.
TEST_F(Render3DTest, A3DLayerWithoutMaskArraysFailsWithAClearError) {
    auto red = Photo(red_, {{0, 0, 0}, {0, 0, 0}, {16, 16}}, CameraMatrices::default3DMatrices);
    ZRLayersCommonUtils::AlphaTexArrayWith3DList().clear();
    auto below = ZRTempRenderTexture::ZRGetTemporary(64, 64, "below");
    auto target = ZRTempRenderTexture::ZRGetTemporary(64, 64, "target");
    try {
        Await(red->Render(below->texture(), target->texture()));
        ADD_FAILURE() << "rendered without mask arrays";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("alpha-mask arrays"), std::string::npos) << e.what();
    }
    ZRTempRenderTexture::ZRReleaseTemporary(below);
    ZRTempRenderTexture::ZRReleaseTemporary(target);
}

// The earlier layers' draw data goes to the pre-mask pass in four buffers as long as the group's
// arrays (also for the first layer, whose count is 0), and they are gone after the pass.
TEST_F(Render3DTest, TheEarlierLayersBuffersHoldTheGroupsArrays) {
    auto red = Photo(red_, {{0, 0, 0}, {0, 0, 0}, {16, 16}}, CameraMatrices::default3DMatrices);
    ZRLayer3DParameters p3d;
    p3d.previous.Init(3);
    const orvik::Matrix4x4 m = orvik::Matrix4x4::Translate(orvik::Vector3(1, 2, 3));
    p3d.previous.Set(1, m, m.inverse(), orvik::Vector4(5, 6, 0, 0), 2.0f);
    p3d.previous.count = 2;
    red->UpdateComputeBuffer(p3d);
    ASSERT_NE(red->m_PreModelMatricesBuffer(), nullptr);
    EXPECT_EQ(red->m_PreModelMatricesBuffer()->count(), 3);
    EXPECT_EQ(red->m_PreModelMatricesBuffer()->stride(), 64);
    EXPECT_EQ(red->m_PreModelSizeBuffer()->stride(), 16);
    EXPECT_EQ(red->m_PreBlendModeBuffer()->stride(), 4);
    const auto matrices = red->m_PreModelMatricesBuffer()->GetData<float>();
    EXPECT_FLOAT_EQ(matrices[16 + 12], 1.0f);  // entry 1, translation column
    EXPECT_FLOAT_EQ(matrices[16 + 14], 3.0f);
    const auto inverses = red->m_PreModelMatricesInvBuffer()->GetData<float>();
    EXPECT_FLOAT_EQ(inverses[16 + 13], -2.0f);
    EXPECT_EQ(red->m_PreModelSizeBuffer()->GetData<float>()[4], 5.0f);
    EXPECT_EQ(red->m_PreBlendModeBuffer()->GetData<float>()[1], 2.0f);

    // The first layer of a group renders with count 0 and buffers of the group's length; none
    // remain afterwards.
    Await(red->PreRender());
    const Pixels px = RenderJob({red});
    EXPECT_EQ(px.AtTop(32, 32), kRed);
    EXPECT_EQ(red->m_PreModelMatricesBuffer(), nullptr);
    EXPECT_EQ(red->m_PreBlendModeBuffer(), nullptr);
}

// ---- Camera layers -------------------------------------------------------------------------------

std::shared_ptr<ZRCameraRenderLayer> Camera(bool observation, const Placement& at, bool active = true) {
    std::shared_ptr<ZRCameraRenderLayer> camera = observation ? std::make_shared<ZRObservationCameraRenderLayer>()
                                                              : std::make_shared<ZRCameraRenderLayer>();
    EXPECT_TRUE(Await(camera->Prepare("{}")));
    auto p = MakeParameters({kSide, kSide}, {kSide, kSide});
    p->setEnable3D(true);
    SetValue(*p, "Translate", at.translate);
    SetValue(*p, "Rotation", at.rotation);
    if (active) SetValue(*p, "isActive", true);
    camera->currentFrameParameters(p);
    return camera;
}

TEST_F(Render3DTest, TheFactoryMakesBothCameraLayersAndTheyAreNeverDrawn) {
    auto camera = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::Camera);
    auto observation = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::ObservationCamera);
    ASSERT_NE(std::dynamic_pointer_cast<ZRCameraRenderLayer>(camera), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<ZRObservationCameraRenderLayer>(observation), nullptr);
    EXPECT_EQ(camera->LayerType(), ZRRenderLayerType::Camera);
    EXPECT_EQ(observation->LayerType(), ZRRenderLayerType::ObservationCamera);
    EXPECT_FALSE(camera->PerformRendering());
    EXPECT_FALSE(observation->PerformRendering());
    EXPECT_FALSE(std::dynamic_pointer_cast<IOrvikCameraProvider>(camera)->OnlyRender3DLayer());
    EXPECT_TRUE(std::dynamic_pointer_cast<IOrvikCameraProvider>(observation)->OnlyRender3DLayer());
}

TEST_F(Render3DTest, ACameraIsActiveOnlyWithItsFlagSet) {
    const float z = CameraMatrices::default3DMatrices.lookAtDistance;
    EXPECT_TRUE(Camera(false, {{0, 0, z}, {0, 0, 0}, {}})->IsActive());
    EXPECT_FALSE(Camera(false, {{0, 0, z}, {0, 0, 0}, {}}, false)->IsActive());
    ZRCameraRenderLayer bare;
    EXPECT_FALSE(bare.IsActive());
    EXPECT_THROW(bare.GetCameraMatrices(), std::logic_error);
}

// A camera at the default distance sees what the default 3D camera sees; its matrices follow from
// the project height (1080 x 1920: distance -2261.618).
TEST_F(Render3DTest, ACameraAtTheOriginOfATallProjectHasTheDocumentedDistance) {
    ZRCameraRenderLayer camera;
    ASSERT_TRUE(Await(camera.Prepare("{}")));
    auto p = MakeParameters({1080, 1920}, {540, 960});
    p->setEnable3D(true);
    camera.currentFrameParameters(p);
    const CameraMatrices m = camera.GetCameraMatrices();
    EXPECT_NEAR(m.lookAtDistance, -2261.618f, 0.01f);
    EXPECT_EQ(m.position, orvik::Vector3(0, 0, 0));
    EXPECT_EQ(m.rotation, orvik::Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(m.fov, 46.0f);
    // The view puts the camera at p: the world origin is 0 in front of it.
    const orvik::Vector4 origin = m.view * orvik::Vector4(0, 0, 0, 1);
    EXPECT_NEAR(origin.z, 0.0f, 1e-3f);
    // view == defalutView * relativeCameraTransformMatrix: the relative form draws the same image.
    const orvik::Matrix4x4 composed = m.defalutView * m.relativeCameraTransformMatrix;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed[i], m.view[i], 1e-2f) << i;
    Await(camera.Cleanup());
}

// The quadrant photo (16 x 16 at the centre) seen through a camera layer: moving the camera moves
// the image the other way one pixel per unit (the canvas plane is one unit to a pixel); moving it
// half-way to the canvas doubles the image.
TEST_F(Render3DTest, MovingTheCameraMovesTheImage) {
    const float z = CameraMatrices::default3DMatrices.lookAtDistance;
    struct Case {
        const char* what;
        orvik::Vector3 cameraAt;  // host convention
        std::vector<std::pair<std::pair<int, int>, Px>> probes;
    };
    const Case cases[] = {
        {"default place",
         {0, 0, z},
         {{{26, 26}, kRed}, {{37, 26}, kGreen}, {{26, 37}, kBlue}, {{37, 37}, kWhite}, {{20, 32}, kClear}}},
        {"10 to the right",
         {10, 0, z},
         {{{16, 26}, kRed}, {{27, 26}, kGreen}, {{16, 37}, kBlue}, {{27, 37}, kWhite}, {{34, 32}, kClear}}},
        {"8 down",
         {0, 8, z},
         {{{26, 18}, kRed}, {{37, 18}, kGreen}, {{26, 29}, kBlue}, {{37, 29}, kWhite}, {{32, 38}, kClear}}},
        {"half-way to the canvas",
         {0, 0, z * 0.5f},
         {{{20, 20}, kRed}, {{44, 20}, kGreen}, {{20, 44}, kBlue}, {{44, 44}, kWhite}, {{12, 32}, kClear}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto camera = Camera(false, {c.cameraAt, {0, 0, 0}, {}});
        layers_.push_back(camera);
        auto photo = Photo(quadrants_, {{0, 0, 0}, {0, 0, 0}, {16, 16}}, camera->GetCameraMatrices());
        ExpectProbes(RenderJob({photo}), c.probes);
    }
}

// Occlusion follows the camera: seen from a camera moved to the right of two layers, the depth
// order stays but the overlap moves. Red near (z = -20, 16 wide at x = 0), green far (z = +20,
// 64 wide): with the camera 20 to the right, red appears at x (-20 + (0 +- 8) ... ) scaled 1.361
// about the camera axis: x -38.1 .. -16.3; the view centre shows green.
TEST_F(Render3DTest, OcclusionIsResolvedFromTheCamerasPlace) {
    const float z = CameraMatrices::default3DMatrices.lookAtDistance;
    auto camera = Camera(false, {{20, 0, z}, {0, 0, 0}, {}});
    layers_.push_back(camera);
    const CameraMatrices m = camera->GetCameraMatrices();
    auto farGreen = Photo(green_, {{0, 0, 20}, {0, 0, 0}, {96, 96}}, m);
    auto nearRed = Photo(red_, {{0, 0, -20}, {0, 0, 0}, {16, 16}}, m);
    // Red spans view x -38.1 .. -16.3 (pixels -6 .. 15), y +-10.9.
    ExpectProbes(RenderJob({farGreen, nearRed}), {{{8, 32}, kRed}, {{32, 32}, kGreen}, {{8, 50}, kGreen}});
    auto farGreen2 = Photo(green_, {{0, 0, 20}, {0, 0, 0}, {96, 96}}, m);
    auto nearRed2 = Photo(red_, {{0, 0, -20}, {0, 0, 0}, {16, 16}}, m);
    ExpectProbes(RenderJob({nearRed2, farGreen2}), {{{8, 32}, kRed}, {{32, 32}, kGreen}, {{8, 50}, kGreen}});
}

// Turned 20 degrees about y, the plain camera looks away from the layer at the origin (its centre
// leaves the view centre by |L| tan 20 = 27.4 pixels) while the observation camera orbits the
// origin and keeps it in the middle.
TEST_F(Render3DTest, TheObservationCameraOrbitsTheOriginWhereThePlainCameraTurnsAway) {
    const float z = CameraMatrices::default3DMatrices.lookAtDistance;
    const Placement turned{{0, 0, z}, {0, 20, 0}, {}};
    {
        auto observation = Camera(true, turned);
        layers_.push_back(observation);
        auto photo = Photo(red_, {{0, 0, 0}, {0, 0, 0}, {12, 12}}, observation->GetCameraMatrices());
        const Pixels px = RenderJob({photo});
        EXPECT_EQ(px.AtTop(32, 32), kRed);
        EXPECT_EQ(px.AtTop(10, 32), kClear);
        EXPECT_EQ(px.AtTop(54, 32), kClear);
    }
    {
        auto plain = Camera(false, turned);
        layers_.push_back(plain);
        auto photo = Photo(red_, {{0, 0, 0}, {0, 0, 0}, {12, 12}}, plain->GetCameraMatrices());
        const Pixels px = RenderJob({photo});
        // A host angle of +20 turns the camera towards -x, so the layer shows 27.4 pixels right of
        // the centre (x 21.5 .. 33.5 after the slant: pixels 53 .. 63).
        EXPECT_EQ(px.AtTop(32, 32), kClear);
        EXPECT_EQ(px.AtTop(59, 32), kRed);
        EXPECT_EQ(px.AtTop(5, 32), kClear);
    }
}

}  // namespace

// ---- Through the frame preload -------------------------------------------------------------------

namespace {

OrvikParameterWire Wire(std::string name, ZRValueType type, std::string value) {
    OrvikParameterWire w;
    w.name = std::move(name);
    w.valueType = type;
    w.value = std::move(value);
    return w;
}

std::string V3(float x, float y, float z) {
    return "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + ",\"z\":" + std::to_string(z) + "}";
}

OrvikEntityPtr Entity(std::string guid, ZRRenderLayerType type, bool enable3D, std::vector<OrvikParameterWire> params) {
    auto e = std::make_shared<OrvikEntity>(std::move(guid), type);
    e->enable = true;
    e->enable3D = enable3D;
    e->start = 0.0;
    e->duration = 100.0;
    e->parameters = std::make_shared<OrvikParameterList>();
    for (auto& w : params) e->parameters->push_back(std::move(w));
    return e;
}

// A project whose root holds a full-frame red 2D photo, a small green 3D photo at the centre and a
// camera of the given type at the default distance: the observation camera leaves the 2D layer out
// of the frame, the plain camera keeps it.
TEST_F(Render3DTest, AnObservationCameraFrameShowsOnlyThe3DLayers) {
    const float z = CameraMatrices::default3DMatrices.lookAtDistance;
    for (const auto type : {ZRRenderLayerType::ObservationCamera, ZRRenderLayerType::Camera}) {
        const bool observation = type == ZRRenderLayerType::ObservationCamera;
        SCOPED_TRACE(observation ? "observation camera" : "camera");
        auto host = std::make_shared<orvik::host::RecordingHost>();
        orvik::host::HostEnvironment::InstallAll(host);
        auto root = Entity("root", ZRRenderLayerType::Root, false, {});
        auto flat = Entity("flat", ZRRenderLayerType::Photo, false,
                           {Wire("Size", ZRValueType::Vector2, "{\"x\":64,\"y\":64}")});
        auto deep = Entity("deep", ZRRenderLayerType::Photo, true,
                           {Wire("Size", ZRValueType::Vector2, "{\"x\":16,\"y\":16}")});
        auto camera = Entity("cam", type, true,
                             {Wire("Translate", ZRValueType::Vector3, V3(0, 0, z)), Wire("isActive", ZRValueType::Bool, "true")});
        root->childEntities.emplace();
        root->childEntities->push_back(flat);
        root->childEntities->push_back(deep);
        root->childEntities->push_back(camera);
        host->SetLayerJson("flat", "{\"imagePath\":\"" + red_.string() + "\"}");
        host->SetLayerJson("deep", "{\"imagePath\":\"" + green_.string() + "\"}");
        host->SetLayerJson("cam", std::string("{}"));
        host->SetLayerJson("root", std::string("{}"));

        auto resolver = std::make_shared<ZREntityResolver>(root);
        auto frame = Await(resolver->Preload(1.0, std::nullopt, std::nullopt, 30.0, {kSide, kSide}, {kSide, kSide}, true));
        ASSERT_NE(frame, nullptr);
        for (const auto& entity : {flat, deep}) {
            auto layer = frame->GetLayer(entity);
            ASSERT_NE(layer, nullptr);
            Await(layer->PreRender());
        }
        ASSERT_TRUE(Await(renderer_.Render(frame, orvik::Color(0, 0, 0, 0), 1.0, false)));
        const Pixels px = ReadBack(output_);
        EXPECT_EQ(px.AtTop(32, 32), kGreen);
        EXPECT_EQ(px.AtTop(4, 4), observation ? kClear : kRed);
        Await(resolver->Cleanup());
    }
}

}  // namespace
}  // namespace render_3d_test
