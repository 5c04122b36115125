// Particle runs: the first layer of a run empties the shared batch, every layer adds its item,
// the last one draws them all; the earlier layers pass the picture through bit-exact; a job of
// particle layers only is brought out through the predivide material; the sprite base image is
// drawn under its particles; an emitter behind a 3D card is hidden where the card covers it.
//
// Expected pixels follow from the blend of the particle materials (source-over: colour
// c a + below (1 - a), alpha a + below alpha (1 - a)) and the camera geometry in the support
// header; results are 8-bit, compared within two steps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/particles_layer/ParticleLayerTestSupport.h"

namespace particle_layer_runs_test {

using namespace particle_layer_test;
using Px = std::array<int, 4>;

namespace {

constexpr int kTolerance = 2;
const orvik::Color kGreen(0, 1, 0, 1);
const orvik::Color kBlue(0, 0, 1, 1);
const orvik::Color kHalfGreen(0, 1, 0, 0.5f);

void ExpectPixel(const framefx::Pixels& image, int x, int y, Px expected, const std::string& what) {
    const Px got = image.AtTop(x, y);
    for (int k = 0; k < 4; ++k)
        EXPECT_LE(std::abs(got[k] - expected[k]), kTolerance)
            << what << " at (" << x << ", " << y << ") channel " << k << ": got " << got[k] << " expected "
            << expected[k];
}

class ParticleRunTest : public ParticleLayerFixture {
protected:
    std::shared_ptr<ZRParticleRenderLayer> Ready(RecordingWrapper*& w, std::shared_ptr<orvik::gpu::Mesh> mesh,
                                                 ParticleSetup s = {}) {
        auto layer = Particle(s, w);
        w->mesh = std::move(mesh);
        Await(layer->PreRender());
        return layer;
    }
    std::filesystem::path Solid(const char* name, Px colour) {
        return framefx::WritePatternPng(dir_ / name, 8, [colour](int, int) { return colour; });
    }
};

TEST_F(ParticleRunTest, TheFactoryMakesAParticleLayerForType106) {
    auto layer = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::ParticleSystem);
    ASSERT_NE(std::dynamic_pointer_cast<ZRParticleRenderLayer>(layer), nullptr);
    EXPECT_EQ(static_cast<int>(layer->LayerType()), 106);
    EXPECT_NE(dynamic_cast<IZRLayerResourceRecyclingReceiver*>(layer.get()), nullptr);
}

TEST_F(ParticleRunTest, ARunOfOneEmptiesTheListAddsItsItemAndDrawsIt) {
    // A stale item of an earlier frame covers the whole frame in red: it must not be drawn.
    ZRParticleRenderLayer::BatchItem stale;
    stale.mesh = Quad(-40, -40, 40, 40, -5, orvik::Color(1, 0, 0, 1));
    stale.drawMaterial = AlphaBlendMaterial();
    ZRParticleRenderLayer::batches().push_back(stale);

    auto card = Photo(Solid("blue.png", {0, 0, 255, 255}), {});
    RecordingWrapper* w = nullptr;
    // In front of the card (z = -5): 16 units appear 16 x 75.39 / 70.39 = 17.1 pixels wide.
    auto particle = Ready(w, Quad(-8, -8, 8, 8, -5, kGreen));
    const auto image = RenderJob({card, particle});

    ExpectPixel(image, 32, 32, {0, 255, 0, 255}, "the particle");
    ExpectPixel(image, 2, 2, {0, 0, 255, 255}, "the card beside the particle");
    ExpectPixel(image, 20, 32, {0, 0, 255, 255}, "the card beside the particle");
    ASSERT_EQ(ZRParticleRenderLayer::batches().size(), 1u);
    EXPECT_EQ(ZRParticleRenderLayer::batches()[0].mesh, w->mesh);
    EXPECT_EQ(w->gotoTimes, std::vector<float>{0.5f});
}

TEST_F(ParticleRunTest, TheSecondRunOfAFrameDrawsOnlyItsOwnItems) {
    // P1 | 2D photo | P2: the 2D layer ends the first run. P1 is half transparent: drawn once over
    // transparent black it leaves (0, 0.5, 0, 0.5); drawn again by the second run it would leave
    // (0, 0.75, 0, 0.75).
    RecordingWrapper* w1 = nullptr;
    RecordingWrapper* w2 = nullptr;
    auto p1 = Ready(w1, Quad(-28, -8, -14, 8, 0, kHalfGreen));
    render3d::PhotoSetup small;
    small.is3D = false;
    small.size = orvik::Vector2(4, 4);
    auto flat = Photo(Solid("red.png", {255, 0, 0, 255}), small);
    auto p2 = Ready(w2, Quad(14, -8, 28, 8, 0, kBlue));
    const auto image = RenderJob({p1, flat, p2});

    EXPECT_TRUE(p1->currentFrameParameters()->layer3DParameters.isFirstParticleLayer);
    EXPECT_TRUE(p1->currentFrameParameters()->layer3DParameters.isLastParticleLayer);
    ExpectPixel(image, 11, 32, {0, 128, 0, 128}, "the first run's particle, drawn once");
    ExpectPixel(image, 53, 32, {0, 0, 255, 255}, "the second run's particle");
    ExpectPixel(image, 32, 32, {255, 0, 0, 255}, "the 2D layer between the runs");
    ASSERT_EQ(ZRParticleRenderLayer::batches().size(), 1u);
    EXPECT_EQ(ZRParticleRenderLayer::batches()[0].mesh, w2->mesh);
}

TEST_F(ParticleRunTest, TheEarlierLayersOfARunPassThePictureThroughAndTheLastDrawsTheWholeBatch) {
    RecordingWrapper* w1 = nullptr;
    RecordingWrapper* w2 = nullptr;
    auto p1 = Ready(w1, Quad(-28, -8, -14, 8, 0, kGreen));
    auto p2 = Ready(w2, Quad(14, -8, 28, 8, 0, kBlue));
    MarkRun(*p1, true, false);
    MarkRun(*p2, false, true);
    const auto src = PatternTexture();
    const auto between = Target();
    const auto out = Target();

    Await(p1->Render(src, between));
    const auto before = framefx::ReadBack(src);
    const auto passed = framefx::ReadBack(between);
    EXPECT_EQ(passed.data, before.data) << "the first layer of the run changes the picture";
    EXPECT_EQ(ZRParticleRenderLayer::batches().size(), 1u);

    Await(p2->Render(between, out));
    const auto image = framefx::ReadBack(out);
    ExpectPixel(image, 11, 32, {0, 255, 0, 255}, "the first layer's item, drawn by the last");
    ExpectPixel(image, 53, 32, {0, 0, 255, 255}, "the last layer's own item");
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {32, 32}, {60, 60}, {32, 5}})
        EXPECT_EQ(image.AtTop(x, y), before.AtTop(x, y)) << "the picture beside the particles at " << x << "," << y;
    EXPECT_EQ(ZRParticleRenderLayer::batches().size(), 2u);
}

TEST_F(ParticleRunTest, AJobOfParticleLayersOnlyComesOutThroughThePredivideMaterial) {
    struct Case {
        const char* what;
        bool onlyParticles;
        Px centre;  // half-green over transparent black: (0, 0.5, 0, 0.5), divided (0, 1, 0, 0.5)
        bool predivideMade;
    };
    const Case cases[] = {
        {"particle layers only", true, {0, 255, 0, 128}, true},
        {"with other layers", false, {0, 128, 0, 128}, false},
    };
    for (const auto& c : cases) {
        RecordingWrapper* w = nullptr;
        auto layer = Ready(w, Quad(-8, -8, 8, 8, 0, kHalfGreen));
        MarkRun(*layer, true, true, c.onlyParticles);
        const auto src = Target();
        const auto out = Target();
        Await(layer->Render(src, out));
        const auto image = framefx::ReadBack(out);
        ExpectPixel(image, 32, 32, c.centre, c.what);
        ExpectPixel(image, 2, 2, {0, 0, 0, 0}, c.what);
        EXPECT_EQ(layer->predivideMaterialInstance() != nullptr, c.predivideMade) << c.what;
    }
    // Through the layer renderer: a job whose queue holds only a particle layer.
    RecordingWrapper* w = nullptr;
    auto alone = Ready(w, Quad(-8, -8, 8, 8, 0, kHalfGreen));
    const auto image = RenderJob({alone});
    EXPECT_TRUE(alone->currentFrameParameters()->onlyParticleLayers());
    ExpectPixel(image, 32, 32, {0, 255, 0, 128}, "a job of one particle layer");
}

TEST_F(ParticleRunTest, TheSpriteBaseImageIsDrawnUnderItsParticlesOnlyForASpriteShapeWithAnImage) {
    auto red = orvik::gpu::Texture2D::Create(4, 4, orvik::gpu::TextureFormat::RGBA32, "sprite");
    red->LoadRawTextureData(std::vector<std::uint8_t>(4 * 4 * 4, 0));
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 16; ++i) bytes.insert(bytes.end(), {255, 0, 0, 255});
    red->LoadRawTextureData(bytes);
    red->Apply();
    struct Case {
        const char* what;
        int shapeType;
        bool visible;
        bool withImage;
        bool drawn;
    };
    const Case cases[] = {
        {"a sprite emitter with its base image", 19, true, true, true},
        {"a box emitter", 5, true, true, false},
        {"a sprite emitter whose base is hidden", 19, false, true, false},
        {"a sprite emitter without a loaded base image", 19, true, false, false},
    };
    for (const auto& c : cases) {
        RecordingWrapper* w = nullptr;
        ParticleSetup s;
        s.parameters = {Int("PARTICLE_SHAPE_TYPE", c.shapeType), Bool("PARTICLE_SHAPE_BASE_VISIBLE", c.visible)};
        auto layer = Particle(s, w);
        w->mesh = Quad(-4, -4, 4, 4, 0, kGreen);
        if (c.withImage) w->spriteTexture = red;
        // The unit quad scaled to 32 x 32 units at the canvas plane: pixels 16 to 48.
        w->shapeMatrix = orvik::Matrix4x4::Scale(orvik::Vector3(32, 32, 1));
        Await(layer->PreRender());
        MarkRun(*layer, true, true);
        const auto out = Target();
        Await(layer->Render(Target(), out));
        const auto image = framefx::ReadBack(out);
        ExpectPixel(image, 32, 32, {0, 255, 0, 255}, std::string(c.what) + ": the particles over the base");
        ExpectPixel(image, 20, 20, c.drawn ? Px{255, 0, 0, 255} : Px{0, 0, 0, 0}, std::string(c.what) + ": the base");
        EXPECT_EQ(w->shapeMatrixCalls, c.drawn ? 1 : 0) << c.what;
    }
}

TEST_F(ParticleRunTest, AnEmitterBehindACardIsHiddenWhereTheCardCoversItAndVisibleBesideIt) {
    // The card covers the left half of the canvas plane (32 x 64 at x = -16). The emitter's square
    // of 40 units at depth z spans 40 x 75.39 / (75.39 + z) pixels about the centre: behind the
    // card (z = +10) pixels 14.3 to 49.7, in front of it (z = -10) 9.0 to 55.0.
    struct Case {
        const char* what;
        float z;
        Px underCard;  // pixel (20, 32)
    };
    const Case cases[] = {
        {"behind the card", 10.0f, {255, 0, 0, 255}},
        {"in front of the card", -10.0f, {0, 255, 0, 255}},
    };
    for (const auto& c : cases) {
        render3d::PhotoSetup setup;
        setup.size = orvik::Vector2(32, 64);
        setup.translate = orvik::Vector3(-16, 0, 0);
        auto card = Photo(Solid("red.png", {255, 0, 0, 255}), setup);
        RecordingWrapper* w = nullptr;
        auto particle = Ready(w, Quad(-20, -20, 20, 20, c.z, kGreen));
        const auto image = RenderJob({card, particle});
        EXPECT_TRUE(w->material->IsKeywordEnabled("NEED_CALCULATE_DEPTH")) << c.what;
        ExpectPixel(image, 20, 32, c.underCard, std::string(c.what) + ": where the card covers it");
        ExpectPixel(image, 5, 32, {255, 0, 0, 255}, std::string(c.what) + ": the card alone");
        ExpectPixel(image, 40, 32, {0, 255, 0, 255}, std::string(c.what) + ": beside the card");
        ExpectPixel(image, 60, 60, {0, 0, 0, 0}, std::string(c.what) + ": neither");
    }
}

}  // namespace
}  // namespace particle_layer_runs_test
