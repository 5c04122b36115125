/*
 * Supports tests of transform generators at two levels. A Generator is driven directly: parameters
 * are set, Reload fills the record of a frame, Get fetches it and ExpectRecord checks it. At layer
 * level, the JSON builders turn PackageEffect entries into the package text that
 * SptrLayerTest::MakeLayer prepares, FrameParameters supplies the frame, and DeltaOn returns the
 * resulting transform for ExpectVector. The fixture keeps the layers it makes, so that TearDown
 * can clean them up before it empties the shared render-target manager.
 */
#pragma once
// Test helpers of the transform generators (1_1_5 to 1_1_8, 1_15_3): a generator created by key
// and fed values as a host feeds them, and the landed transform-effect layer (type 104) holding a
// package of generators in a project, at a render time.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/framework/layers/ZRSptrEffectRenderLayer.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/TaskAwait.h"

namespace transformgen {

using orvik::Vector3;
using orvik::Vector4;
using Record = std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity>;

// A generator of the key, created through the factory and loaded, with a frame context of `fps`.
struct Generator {
    std::shared_ptr<ET::ETEffect> effect;
    // Borrowed view of the object that effect owns, so it must not outlive effect. Copies of a
    // Generator share one effect and its parameters.
    Modrel::IMdSptrEffect* sptr = nullptr;

    // ETEffect and IMdSptrEffect are separate bases of a generator class, so the cast goes across
    // the object at run time and gives null for an effect that is no generator.
    explicit Generator(const std::string& key, int fps = 30) : effect(efftest::MakeLoaded(key)) {
        sptr = dynamic_cast<Modrel::IMdSptrEffect*>(effect.get());
        if (!sptr) throw std::runtime_error(key + " is not a layer-transform generator");
        ET::ETEffect_Ability_FPS_Struct context;
        context.FPS = fps;
        effect->SetFPSParameter(context);
    }
    void Double(const std::string& key, double v) { efftest::SetDouble(*effect, key, v); }
    void Vector(const std::string& key, Vector4 v) {
        effect->UpdateEffectParameterAsync(efftest::Param(key, ET::ETParamType::Vector4, v));
    }
    // Call it after Double or Vector: 1_15_3, for one, copies its size into the record here, so a
    // later change shows in Get only after another Reload of frame n.
    void Reload(std::int32_t n) { sptr->Reload(n, "0"); }
    Record Get(const std::string& type, std::int32_t n) { return sptr->GetSptr(type, n); }
};

// A null record ends only this helper, not the calling test.
inline void ExpectRecord(const Record& r, double x, double y, double z, double w, double tolerance = 1e-6) {
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->pkgValue_Vector4.x, x, tolerance);
    EXPECT_NEAR(r->pkgValue_Vector4.y, y, tolerance);
    EXPECT_NEAR(r->pkgValue_Vector4.z, z, tolerance);
    EXPECT_NEAR(r->pkgValue_Vector4.w, w, tolerance);
}

// ---- the landed layer ------------------------------------------------------------------------

struct PackageEffect {
    std::string key;
    std::string guid;
    // Pasted as is between the brackets of pkgParameters: objects separated by commas, without
    // brackets of their own. Empty gives an empty array.
    std::string parameters;  // JSON array members
};

// The type is written as its enum number, the value always as a quoted string, even for numbers.
// Neither key nor value is escaped, so they must hold no quote or backslash.
inline std::string ParamJson(const std::string& key, ET::ETParamType type, const std::string& value) {
    return R"({"pkgParamKey": ")" + key + R"(", "pkgParamType": )" + std::to_string(static_cast<int>(type)) +
           R"(, "pkgParamValue": ")" + value + R"("})";
}
// Six decimals for each component: {1, 0.5, 0, 0} becomes "(1.000000, 0.500000, 0.000000,
// 0.000000)".
inline std::string VectorJson(const std::string& key, Vector4 v) {
    return ParamJson(key, ET::ETParamType::Vector4,
                     "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ", " +
                         std::to_string(v.w) + ")");
}
// Six decimals, so a value such as 0.0000001 arrives as zero.
inline std::string DoubleJson(const std::string& key, double v) {
    return ParamJson(key, ET::ETParamType::Double, std::to_string(v));
}

// One track, one clip, the effects in order.
inline std::string PackageJson(const std::vector<PackageEffect>& effects) {
    std::string list;
    for (const auto& fx : effects) {
        if (!list.empty()) list += ", ";
        list += R"({"pkgEffectName": ")" + fx.key + R"(", "pkgEffectGuid": ")" + fx.guid + R"(", "pkgParameters": [)" +
                fx.parameters + R"(], "pkgAfterParameteres": []})";
    }
    return R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [)" + list +
           "]}]}]}";
}

// T is deduced from the argument and becomes the stored type: 1 is held as an int, 1.0 as a
// double. Pass the exact type that the reader of the parameter expects.
template <class T>
void SetLayerValue(ZRLayerParameters& p, const std::string& name, T value) {
    p.Set(name, std::make_shared<ZROrvikParameterValue<T>>(std::move(value)));
}

// The frame of a 2D layer in a project of `project` pixels (rendered at that size) at `time`
// seconds, `frameRate` frames per second.
inline std::shared_ptr<ZRLayerParameters> FrameParameters(orvik::Vector2 project, double time, double duration = 3.0,
                                                          double frameRate = 30.0) {
    auto p = std::make_shared<ZRLayerParameters>();
    p->setProjectSize(project);
    p->setRenderSize(project);
    // The shared default matrices, whatever the project size passed in; SptrLayerTest::SetUp
    // updates them with 64 by 64.
    p->setCameraMatrices(CameraMatrices::default2DMatrices);
    p->setRenderTime(time);
    p->setRenderDuration(duration);
    p->setRenderFrameRate(frameRate);
    return p;
}

// A host layer showing a fixed picture.
class PictureLayer : public ZRChildEffectHostRenderLayerBase {
public:
    // The picture must not be null, since the source size is read from it.
    explicit PictureLayer(std::shared_ptr<orvik::gpu::Texture> picture) : picture_(std::move(picture)) {}
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Photo; }
    orvik::Vector2Int CurrentLayerSourceSize() const override { return {picture_->width(), picture_->height()}; }
    orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(std::shared_ptr<orvik::gpu::Texture>) override {
        return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(picture_);
    }

private:
    std::shared_ptr<orvik::gpu::Texture> picture_;
};

class SptrLayerTest : public ::testing::Test {
protected:
    using Layer = ZRSptrEffectRenderLayer;

    // The default matrices are static and outlive a test, so each test sets them anew.
    void SetUp() override { CameraMatrices::UpdateDefaultMatrices(orvik::Vector2(64.0f, 64.0f)); }
    void TearDown() override {
        // Each Cleanup is awaited first, so the manager is emptied only when no layer is still
        // cleaning up.
        for (auto& layer : layers_) orvik::testing_support::Await(layer->Cleanup());
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }
    std::shared_ptr<Layer> MakeLayer(const std::vector<PackageEffect>& effects,
                                     std::shared_ptr<ZRLayerParameters> parameters) {
        auto layer = std::make_shared<Layer>();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A failed Prepare is reported, and the layer is still returned.
        EXPECT_TRUE(orvik::testing_support::Await(layer->Prepare(PackageJson(effects))));
        layer->currentFrameParameters(std::move(parameters));
        layers_.push_back(layer);
        return layer;
    }
    // The layer's delta added to the host vectors given.
    static Layer::TRSDelta DeltaOn(Layer& layer, Vector3 position = {0, 0, 0}, Vector3 rotation = {0, 0, 0},
                                   Vector3 scale = {1, 1, 1}) {
        // Starts as the host's own vectors, which the layer then changes in place. The defaults
        // are the neutral transform: no shift, no turn, scale 1.
        Layer::TRSDelta d{position, rotation, scale};
        layer.AddTransformDeltaAsChildEffect(d.position, d.rotation, d.scale);
        return d;
    }
    // The generator instance the layer holds for a package effect.
    static Modrel::IMdSptrEffect* InstanceOf(const Layer& layer, const std::string& guid) {
        // The first entry with the guid decides. Null means either that no entry has it or that
        // its effect is no generator. The pointer is borrowed from the layer's cache.
        for (const auto& [g, effect] : *layer.cacheEffects())
            if (g == guid) return dynamic_cast<Modrel::IMdSptrEffect*>(effect.get());
        return nullptr;
    }

    std::vector<std::shared_ptr<Layer>> layers_;
};

inline void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace transformgen
