// A particle layer made by the layer factory for type 106 with its own emitter wrapper renders
// its particles in a 3D group, after an earlier 3D card: the frame differs from the card alone
// exactly where particles were baked, and the run leaves one item in the batch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/particles_layer/ParticleLayerTestSupport.h"

namespace particle_layer_emitter_test {

using namespace particle_layer_test;

namespace {

class ParticleEmitterTest : public ParticleLayerFixture {};

TEST_F(ParticleEmitterTest, AFactoryMadeParticleLayerDrawsItsEmitterInA3DGroup) {
    auto grey = framefx::WritePatternPng(dir_ / "grey.png", 8, [](int, int) { return std::array<int, 4>{40, 40, 40, 255}; });
    auto card = Photo(grey, {});

    auto made = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::ParticleSystem);
    auto layer = std::dynamic_pointer_cast<ZRParticleRenderLayer>(made);
    ASSERT_NE(layer, nullptr);
    layers_.push_back(layer);
    ASSERT_TRUE(Await(layer->Prepare("{}")));
    ParticleSetup s;
    s.renderTime = 0.3;
    // The emitter in front of the card, scaled up so that its particles cover pixels.
    s.scale = orvik::Vector3(60, 60, 60);
    s.translate = orvik::Vector3(0, 0, -10);
    SetFrame(*layer, s);
    Await(layer->OnParameterResourceChanged(Provider({ColorWire("PARTICLE_COLOR_START", 1, 1, 1, 1),
                                                        Float("PARTICLE_OPACITY_START", 1.0)})));
    Await(layer->PreRender());
    ASSERT_TRUE(layer->HasWrapper());

    const auto image = RenderJob({card, layer});
    ASSERT_EQ(ZRParticleRenderLayer::batches().size(), 1u);
    const auto& item = ZRParticleRenderLayer::batches()[0];
    ASSERT_NE(item.mesh, nullptr);
    ASSERT_FALSE(item.mesh->vertices().empty()) << "no particle was baked";
    int brighter = 0;
    int card_ = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto px = image.AtTop(x, y);
            if (px[0] > 45) ++brighter;
            else if (std::abs(px[0] - 40) <= 1 && px[3] == 255) ++card_;
        }
    EXPECT_GT(brighter, 0) << "no particle pixel over the card";
    EXPECT_GT(card_, 0) << "the card is gone";
}

TEST_F(ParticleEmitterTest, TheGizmoOfTheOwnWrapperReachesTheHookOnceUntilItChanges) {
    std::vector<std::string> delivered;
    ZRParticleRenderLayer::SetShapeDataChangedHook(
        [&](const std::string&, const std::string& json) { delivered.push_back(json); });
    auto layer = std::dynamic_pointer_cast<ZRParticleRenderLayer>(
        ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::ParticleSystem));
    ASSERT_NE(layer, nullptr);
    layers_.push_back(layer);
    ASSERT_TRUE(Await(layer->Prepare("{}")));
    ParticleSetup s;
    s.renderTime = 0.1;
    s.scale = orvik::Vector3(60, 60, 60);
    SetFrame(*layer, s);
    Await(layer->OnParameterResourceChanged(
        Provider({Bool("PARTICLE_SHAPE_HELPER_ENABLE", true), Int("PARTICLE_SHAPE_HELPER_MODE", 1)})));
    Await(layer->PreRender());
    MarkRun(*layer, true, true);
    Await(layer->Render(Target(), Target()));
    ASSERT_NE(layer->opHelper(), nullptr);
    ASSERT_EQ(delivered.size(), 1u) << "a first gizmo is a change";
    const auto first = nlohmann::json::parse(delivered[0]);
    EXPECT_TRUE(first.at("dataChanged").get<bool>());
    EXPECT_FALSE(first.at("points").empty());
    // The same frame again: the gizmo is unchanged and nothing is handed over.
    Await(layer->Render(Target(), Target()));
    EXPECT_EQ(delivered.size(), 1u);
}

}  // namespace
}  // namespace particle_layer_emitter_test
