/*
 * Layer doubles here append the names of the hooks they receive to one process-wide log, so a test
 * can compare the order of calls across layers. A ScopedTestLayerClasses object registers them
 * with ZRLayerFactory, and layers the factory then creates for those kinds are these doubles.
 * TestLayer holds the shared behaviour, and its subclasses each add one capability interface. The
 * object must therefore exist before the code under test asks the factory for a layer, and it must
 * outlive that use.
 */
#pragma once
// Test layers for the frame preload, the move and bind and the recycler: every capability the
// preload tests a layer for, with the calls they receive recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerFactory.h"
#include "render/renderer/ZRLayerRenderer.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "render/layers/ZRRenderLayerBase.h"

namespace preloadtest {

// Every hook call of every test layer, as "<name>:<hook>".
inline std::vector<std::string>& CallLog() {
    // The static sits inside an inline function, so the test files share one vector. Nothing here
    // empties it: a test that reads the log clears it first.
    static std::vector<std::string> log;
    return log;
}

class TestLayer : public ZRRenderLayerBase, public IOrvikChildEffectHost, public IZRLayerResourceRecyclingReceiver {
public:
    explicit TestLayer(ZRRenderLayerType type, std::string layerName = {}) : name(std::move(layerName)), type_(type) {}
    ZRRenderLayerType LayerType() const override { return type_; }
    bool PerformRendering() const override { return performRendering; }
    orvik::Task<bool> Prepare(std::string) override { co_return true; }
    orvik::Task<void> PreRender() override {
        CallLog().push_back(name + ":PreRender");
        co_return;
    }
    // Replaces the whole list and keeps the optional as received, so a test can tell "no list"
    // from "an empty list".
    void UpdateChildEffects(std::optional<std::vector<std::shared_ptr<IOrvikChildEffect>>> effects) override {
        childEffects = std::move(effects);
    }
    orvik::Task<void> LayerResourceRecyclingAfterRender() override { return Record("After"); }
    orvik::Task<void> LayerResourceRecyclingBeforeRender() override { return Record("Before"); }
    orvik::Task<void> LayerResourceRestore() override { return Record("Restore"); }

    // Gives the layer a current parameter set (what the preload does), with the 3D flag.
    void SetCurrent(bool enable3D) {
        // Builds a new set on each call, so the flags that grouping writes for one test layer
        // never land in a set shared with another.
        auto set = std::make_shared<ZRLayerParameters>();
        set->setEnable3D(enable3D);
        currentFrameParameters(std::move(set));
    }

    // Returned by PerformRendering(). Setting it to false before grouping makes the layer a hidden
    // one.
    bool performRendering = true;
    std::string name;
    std::optional<std::vector<std::shared_ptr<IOrvikChildEffect>>> childEffects;

private:
    // The coroutine keeps only the pointer, not the characters, so pass a string literal as the
    // hook name.
    orvik::Task<void> Record(const char* hook) {
        CallLog().push_back(name + ":" + hook);
        co_return;
    }
    ZRRenderLayerType type_;
};

class TestRootLayer : public TestLayer, public IOrvikRootProvider {
public:
    TestRootLayer() : TestLayer(ZRRenderLayerType::Root) {}
    bool ParameterChanged() const override { return true; }
    bool HasPreRenderedVideo() const override { return false; }
    std::shared_ptr<ZRTempRenderTexture> RootLayerTemporaryInputTexture() const override { return input_; }
    void RootLayerTemporaryInputTexture(std::shared_ptr<ZRTempRenderTexture> t) override { input_ = std::move(t); }

private:
    std::shared_ptr<ZRTempRenderTexture> input_;
};

class TestCameraLayer : public TestLayer, public IOrvikCameraProvider {
public:
    TestCameraLayer() : TestLayer(ZRRenderLayerType::Camera) {}
    // Every test camera reports itself active, so with several in a group only the order of
    // visiting decides which one supplies the matrices.
    bool IsActive() const override { return true; }
    bool OnlyRender3DLayer() const override { return false; }
    CameraMatrices GetCameraMatrices() const override { return matrices; }
    // Public so that a test can change it on the live layer; a frame prepared earlier keeps the
    // values it has read.
    CameraMatrices matrices{};
};

class TestEffectLayer : public TestLayer, public IOrvikChildEffect {
public:
    TestEffectLayer() : TestLayer(ZRRenderLayerType::MdEffect) {}
    bool LayerNeedRender() const override { return true; }
    // The call is qualified because a plain Cleanup() would call this override again without end.
    orvik::Task<void> Cleanup() override { return ZRRenderLayerBase::Cleanup(); }
    ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return nullptr; }
    void HostRenderLayer(ZRChildEffectHostRenderLayerBase*) override {}
    void AddTransformDeltaAsChildEffect(orvik::Vector3&, orvik::Vector3&, orvik::Vector3&) override {}
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                     orvik::Vector2 scale, orvik::Vector2) override {
        co_return std::pair<orvik::Vector2, bool>(scale, false);
    }
};

// An adjustment layer that moves the layers below it by (5, 0, 0).
class TestAdjustLayer : public TestLayer, public IOrvikLayerTransformModifier {
public:
    TestAdjustLayer() : TestLayer(ZRRenderLayerType::Adjust) {}
    void IncrementalUpdateLayerTransform(MdTransform& transform) override {
        // Sets the position outright instead of adding to it, so a second call on the same
        // transform still gives (5, 0, 0) and not (10, 0, 0).
        transform.setLocalPosition(orvik::Vector3(5.0f, 0.0f, 0.0f));
    }
};

// Registers the test layers for the kinds the tests use, and puts the engine's classes back.
class ScopedTestLayerClasses {
public:
    // Registration changes the factory for the whole process, not just for the owner of this
    // object.
    ScopedTestLayerClasses() {
        ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Root, [] { return std::make_shared<TestRootLayer>(); });
        ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Camera, [] { return std::make_shared<TestCameraLayer>(); });
        ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::MdEffect, [] { return std::make_shared<TestEffectLayer>(); });
        ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::Adjust, [] { return std::make_shared<TestAdjustLayer>(); });
        for (auto type : kPlain) {
            // The kind is captured by value because the factory runs the lambda after this loop
            // variable is gone.
            ZRLayerFactory::RegisterLayerClass(type, [type] { return std::make_shared<TestLayer>(type); });
        }
    }
    ~ScopedTestLayerClasses() {
        for (auto type : {ZRRenderLayerType::Root, ZRRenderLayerType::Camera, ZRRenderLayerType::MdEffect,
                          ZRRenderLayerType::Adjust}) {
            ZRLayerFactory::UnregisterLayerClass(type);
        }
        // Must walk the same list as the constructor. A kind registered there but not removed here
        // would stay registered when the object is gone.
        for (auto type : kPlain) ZRLayerFactory::UnregisterLayerClass(type);
        // Give the engine's own layer classes back to the tests that run after.
        ZRLayerRenderer::RegisterLayerClasses();
    }
    // A copy would unregister the classes in its own destructor while the first object still
    // relies on them.
    ScopedTestLayerClasses(const ScopedTestLayerClasses&) = delete;
    ScopedTestLayerClasses& operator=(const ScopedTestLayerClasses&) = delete;

private:
    static constexpr ZRRenderLayerType kPlain[] = {ZRRenderLayerType::Photo, ZRRenderLayerType::Text,
                                                   ZRRenderLayerType::ParticleSystem};
};

}  // namespace preloadtest
