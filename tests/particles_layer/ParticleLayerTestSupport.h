#pragma once
// The set-up the particle-layer suites share: the 3D composite fixture (64 x 64 output, photo
// layers, one render job rebuilt as the frame preload rebuilds it), particle layers made by the
// layer factory for type 106, a recording emitter wrapper that bakes a quad the test chooses,
// and parameters in their wire form handed over through a parameter provider.
//
// Geometry of the default 3D camera on the 64 x 64 project: the camera sits at
// z = L = -32 / tan(23 deg) = -75.39 and sees the canvas plane z = 0 one unit to one pixel; a
// point at depth z appears scaled by |L| / (|L| + z) about the centre (z = +10: 0.883).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/debug/IOExtension.h"
#include "particles/ZRParticleRenderLayer.h"
#include "particles/ZRParticleWrapper.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "project/parameters/OrvikParameter.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "render/ZRLayerFactory.h"
#include "tests/render_3d/Render3DTestSupport.h"

namespace particle_layer_test {

using framefx::Await;

// One wire parameter.
inline OrvikParameter<> Wire(std::string key, ZRValueType type, std::string value) {
    OrvikParameter<> w;
    w.name = std::move(key);
    w.valueType = type;
    w.value = std::move(value);
    return w;
}
inline std::string Num(double v) { return nlohmann::json(v).dump(); }
inline OrvikParameter<> Float(std::string key, double v) { return Wire(std::move(key), ZRValueType::Float, Num(v)); }
inline OrvikParameter<> Int(std::string key, int v) { return Wire(std::move(key), ZRValueType::Int, std::to_string(v)); }
inline OrvikParameter<> Bool(std::string key, bool v) {
    return Wire(std::move(key), ZRValueType::Bool, v ? "True" : "False");
}
inline OrvikParameter<> Text(std::string key, std::string v) { return Wire(std::move(key), ZRValueType::String, std::move(v)); }
inline OrvikParameter<> Vec2(std::string key, float x, float y) {
    return Wire(std::move(key), ZRValueType::Vector2, R"({"x":)" + Num(x) + R"(,"y":)" + Num(y) + "}");
}
inline OrvikParameter<> ColorWire(std::string key, float r, float g, float b, float a) {
    return Wire(std::move(key), ZRValueType::Color,
                R"({"r":)" + Num(r) + R"(,"g":)" + Num(g) + R"(,"b":)" + Num(b) + R"(,"a":)" + Num(a) + "}");
}

// A provider holding exactly these parameters.
inline std::shared_ptr<ZROrvikParameterProvider> Provider(std::vector<OrvikParameter<>> wires) {
    auto provider = std::make_shared<ZROrvikParameterProvider>();
    Await(provider->UpdateParameters(std::move(wires)));
    return provider;
}

// A flat quad of one colour at depth z, corners (x0, y0) and (x1, y1) in world units.
inline std::shared_ptr<orvik::gpu::Mesh> Quad(float x0, float y0, float x1, float y1, float z, orvik::Color c) {
    auto mesh = orvik::gpu::Mesh::Create("test_particles");
    mesh->SetVertices({{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetColors({c, c, c, c});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

inline std::shared_ptr<orvik::gpu::Material> MaterialOf(const char* shader) {
    auto found = orvik::gpu::Shader::Find(shader);
    EXPECT_NE(found, nullptr) << shader;
    return std::make_shared<orvik::gpu::Material>(found);
}
inline std::shared_ptr<orvik::gpu::Material> AlphaBlendMaterial() {
    return MaterialOf("Particles/mat_alpha_blend_via_depth");
}

// An emitter wrapper that records what the layer asks of it and bakes `mesh`.
class RecordingWrapper : public ZRParticleWrapperBase {
public:
    std::shared_ptr<orvik::gpu::Mesh> mesh;
    std::shared_ptr<orvik::gpu::Material> material = AlphaBlendMaterial();
    std::shared_ptr<orvik::gpu::Texture2D> spriteTexture;
    orvik::Matrix4x4 shapeMatrix = orvik::Matrix4x4::identity;
    std::set<std::string> generalKeys;
    ZRParticleShapeData* opData = nullptr;
    bool guidesFail = false;
    // When set, SetupParticles or Goto refuse with an InvalidDataError of this text, as the real
    // wrapper refuses a key beyond its limit.
    std::string setupRefusal;
    std::string gotoRefusal;

    int resets = 0;
    int cleanUps = 0;
    int reloads = 0;
    int shapeMatrixCalls = 0;
    std::vector<ZRParticleInfo> setups;
    std::vector<float> gotoTimes;
    std::vector<ZRShapeHelperInput> guideRequests;

    orvik::Task<void> SetupParticles(ZRParticleInfo info) override {
        setups.push_back(std::move(info));
        if (!setupRefusal.empty()) throw InvalidDataError(setupRefusal);
        co_return;
    }
    void ReloadParticleInfo(const ZRParticleInfo&) override { ++reloads; }
    orvik::Task<void> CleanUp() override {
        ++cleanUps;
        co_return;
    }
    orvik::Task<void> Reset() override {
        ++resets;
        co_return;
    }
    std::shared_ptr<orvik::gpu::Mesh> Goto(float time) override {
        gotoTimes.push_back(time);
        if (!gotoRefusal.empty()) throw InvalidDataError(gotoRefusal);
        return mesh;
    }
    std::shared_ptr<orvik::gpu::Material> GetParticleMaterial() override { return material; }
    orvik::Matrix4x4 GetSptrMatrix(float) override { return orvik::Matrix4x4::identity; }
    orvik::Matrix4x4 GetShapeMatrix(float) override {
        ++shapeMatrixCalls;
        return shapeMatrix;
    }
    std::shared_ptr<orvik::gpu::Texture2D> GetSpriteTexture() override { return spriteTexture; }
    bool IsGeneralCurve(const std::string& key) override { return generalKeys.contains(key); }
    orvik::Task<ZRIParticleShapeData*> GetShapeLine(ZRIShapeHelper&, ZRShapeHelperInput request) override {
        guideRequests.push_back(request);
        if (guidesFail) throw std::runtime_error("guide failure");
        co_return request.pointType == ZRShapeHelperPointType::Operate ? opData : nullptr;
    }
};

struct ParticleSetup {
    double renderTime = 0.5;
    double renderDuration = 3.0;
    orvik::Vector2 renderSize{64.0f, 64.0f};
    float opacity = 1.0f;
    orvik::Vector3 scale{1.0f, 1.0f, 1.0f};
    orvik::Vector3 translate{0.0f, 0.0f, 0.0f};  // host convention
    std::vector<OrvikParameter<>> parameters;
};

class ParticleLayerFixture : public render3d::Render3DFixture<> {
protected:
    void SetUp() override {
        Render3DFixture::SetUp();
        ZRParticleRenderLayer::RegisterLayerClass();
        ZRParticleRenderLayer::batches().clear();
    }
    void TearDown() override {
        ZRParticleRenderLayer::batches().clear();
        ZRParticleRenderLayer::SetShapeDataChangedHook(nullptr);
        Render3DFixture::TearDown();
    }

    // A particle layer made by the factory for type 106, driven by a recording wrapper, with its
    // parameters handed over and a current 3D parameter set; not pre-rendered.
    std::shared_ptr<ZRParticleRenderLayer> Particle(const ParticleSetup& s, RecordingWrapper*& wrapper) {
        auto made = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::ParticleSystem);
        auto layer = std::dynamic_pointer_cast<ZRParticleRenderLayer>(made);
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        EXPECT_TRUE(Await(layer->Prepare("{}")));
        auto fake = std::make_unique<RecordingWrapper>();
        wrapper = fake.get();
        layer->SetWrapper(std::move(fake));
        SetFrame(*layer, s);
        if (!s.parameters.empty()) Await(layer->OnParameterResourceChanged(Provider(s.parameters)));
        layers_.push_back(layer);
        return layer;
    }

    // A new current parameter set for the layer.
    static void SetFrame(ZRParticleRenderLayer& layer, const ParticleSetup& s) {
        const orvik::Vector2 side(static_cast<float>(render3d::kFrameSide), static_cast<float>(render3d::kFrameSide));
        auto p = framefx::MakeParameters(side, s.renderSize);
        p->setEnable3D(true);
        p->setRenderTime(s.renderTime);
        p->setRenderDuration(s.renderDuration);
        p->setCameraMatrices(CameraMatrices::default3DMatrices);
        if (s.opacity != 1.0f) framefx::SetValue(*p, "Opacity", s.opacity);
        framefx::SetValue(*p, "Scale", s.scale);
        framefx::SetValue(*p, "Translate", s.translate);
        layer.currentFrameParameters(p);
        layer.IncrementalUpdateCurrentLayerTransformIfNeeded();
    }

    // Marks the layer as first and/or last of its run (what the frame preload writes).
    static void MarkRun(ZRParticleRenderLayer& layer, bool first, bool last, bool onlyParticles = false) {
        auto& p3d = layer.currentFrameParameters()->layer3DParameters;
        p3d.isFirstParticleLayer = first;
        p3d.isLastParticleLayer = last;
        layer.currentFrameParameters()->setOnlyParticleLayers(onlyParticles);
    }

    // A 64 x 64 render texture holding a pattern no layer draws.
    static std::shared_ptr<orvik::gpu::RenderTexture> PatternTexture() {
        auto image = orvik::gpu::Texture2D::Create(64, 64, orvik::gpu::TextureFormat::RGBA32, "pattern");
        std::vector<std::uint8_t> bytes(64 * 64 * 4);
        for (int i = 0; i < 64 * 64; ++i) {
            bytes[i * 4 + 0] = static_cast<std::uint8_t>(i * 7);
            bytes[i * 4 + 1] = static_cast<std::uint8_t>(i * 13 + 5);
            bytes[i * 4 + 2] = static_cast<std::uint8_t>(i / 64 * 4);
            bytes[i * 4 + 3] = static_cast<std::uint8_t>(255 - (i % 64) * 2);
        }
        image->LoadRawTextureData(bytes);
        image->Apply();
        auto rt = orvik::gpu::RenderTexture::Make(64, 64);
        rt->Create();
        orvik::gpu::Graphics::Blit(image, rt);
        return rt;
    }
    static std::shared_ptr<orvik::gpu::RenderTexture> Target() {
        auto rt = orvik::gpu::RenderTexture::Make(64, 64);
        rt->Create();
        return rt;
    }
};

}  // namespace particle_layer_test
