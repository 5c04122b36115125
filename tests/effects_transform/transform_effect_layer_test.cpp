// The transform effect layer: its effects' deltas summed and handed to the host layer (moving and
// turning the host's transform and its pixels), the frame index and the token the generators
// see, the reload that replaces the generators without ever using a cleaned-up one, and the
// layer's refusal to draw.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/framework/layers/ZRSptrEffectRenderLayer.h"
#include "host/ZREffectFrameworkService.h"
#include "platform/tasks/CompletionSource.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerFactory.h"
#include "support/ErrorLogCapture.h"
#include "support/PixelReadback.h"
#include "support/TaskAwait.h"
#include "tests/render_adjust_blur/AdjustBlurTestSupport.h"

namespace sptr_layer_test {

using adjustblur::ImageLayer;
using adjustblur::MakeImage;
using adjustblur::MakeTarget;
using adjustblur::Px;
using orvik::testing_support::Await;
using orvik::testing_support::ReadBack;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using Layer = ZRSptrEffectRenderLayer;

// The same key registers the generator in the fixture and names it in the package JSON, so the two
// have to stay equal for the layer to find the class.
constexpr const char* kGeneratorKey = "9_980_0";
constexpr const char* kPlainKey = "9_981_0";

// What the test generators did, shared by all instances.
struct Journal {
    // The instance is kept as a bare address for comparing and is not dereferenced. A test that
    // compares it has to hold the instance, or a later one could get the same address.
    struct ReloadCall {
        const void* instance;
        std::int32_t nrfi;
        std::string token;
    };
    std::vector<ReloadCall> reloads;
    // Raised by NoteUse() from both generator entry points, Reload and GetSptr. The reload tests
    // expect it to stay 0.
    int usesAfterCleanup = 0;
    int cleanups = 0;
    // While true, every load waits for a gate the test opens.
    bool gateLoads = false;
    // First in, first out, so gates open in the order in which the loads began to wait.
    std::deque<orvik::CompletionSource<void>> gates;

    // Also turns gateLoads off and drops waiting gates without opening them, so call it when no
    // load is pending; a load whose gate is dropped here can no longer be released by
    // OpenNextGate().
    void Reset() { *this = Journal{}; }
    void OpenNextGate() {
        // ASSERT returns from this helper alone: the failure is recorded, but the calling test
        // runs on.
        ASSERT_FALSE(gates.empty()) << "no load is waiting";
        auto gate = gates.front();
        // The gate leaves the queue before it completes. If the resumed code starts another gated
        // load, that load's gate joins a queue that no longer holds this one.
        gates.pop_front();
        gate.SetResult();
    }
};
// One object for the whole process, built at first use. The factory creates the generators, so a
// test has no chance to hand them a journal of its own.
Journal& TheJournal() {
    static Journal journal;
    return journal;
}

// A transform generator: its parameters are its values; _Parts says which parts it answers
// (1 position, 2 scale, 4 rotation). It records every Reload and every use after its clean-up.
class ETEffect_9_980_0_sptrTestGenerator : public ET::ETEffect, public Modrel::IMdSptrEffect {
public:
    ETEffect_9_980_0_sptrTestGenerator() : ET::ETEffect("Test/ETEffect_9_901_0_coreTestScale") {}
    // The defaults describe no movement, unit scale and no turn, with _Parts 7 = 1 + 2 + 4
    // answering all three. Tests that care only about calls can therefore pass an empty parameter
    // list.
    static ET::ETEffectParamList GetParameters() {
        ET::ETEffectParamList list;
        AddParamDesc(list, "_Position", ET::ETParamType::Vector4, "(0, 0, 0, 0)");
        AddParamDesc(list, "_Scale", ET::ETParamType::Vector4, "(1, 1, 1, 0)");
        AddParamDesc(list, "_Rotation", ET::ETParamType::Vector4, "(0, 0, 0, 0)");
        AddParamDesc(list, "_Parts", ET::ETParamType::Int, "7");
        return list;
    }
    std::int32_t GetVersion() override { return 20240101; }

    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override {
        NoteUse();
        TheJournal().reloads.push_back({this, nrfi, tokenGuid});
    }
    // The requested type is also the name of the parameter that is read, so asking for "_Scale"
    // returns the value of "_Scale". The second argument is ignored: the answer is the same for
    // each frame.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t) override {
        NoteUse();
        const int parts = FindParam<std::int32_t>("_Parts", 0);
        const int bit = type == "_Position" ? 1 : type == "_Scale" ? 2 : type == "_Rotation" ? 4 : 0;
        // With _Parts 5 = 1 + 4, "_Position" and "_Rotation" are answered and "_Scale" gives 5 & 2
        // = 0, hence null. An unknown type maps to bit 0 and gets null whatever _Parts says.
        if ((parts & bit) == 0) return nullptr;
        auto value = std::make_shared<Modrel::MdPackageEffectParameterKeyframeValueEntity>();
        value->pkgValue_Vector4 = ET::ETVector4Entity(FindParam<Vector4>(type, 0));
        // A large value, so that a layer reading w by mistake would give a plainly wrong sum.
        value->pkgValue_Vector4.w = 1000.0;  // ignored by the layer
        return value;
    }

    // Public so that a test can read it on an instance it still holds. Once true it stays true.
    bool cleaned = false;

protected:
    // The flag is read once, when the load starts. Turning it off later does not free a load that
    // already waits; its gate must still be opened.
    orvik::Task<bool> AsyncDoLoad() override {
        if (TheJournal().gateLoads) {
            orvik::CompletionSource<void> gate;
            // The queue gets a copy while the coroutine awaits the task of its own source, so
            // completing the copy has to complete that same task.
            TheJournal().gates.push_back(gate);
            co_await gate.GetTask();
        }
        co_return true;
    }
    void DoRelease() override {
        // Set before the base class releases anything, so that a use during or after the release
        // already counts as late.
        cleaned = true;
        ++TheJournal().cleanups;
        ET::ETEffect::DoRelease();
    }

private:
    // Counts instead of failing on the spot, because the calls come from inside the layer; the
    // test reads the total afterwards.
    void NoteUse() {
        if (cleaned) ++TheJournal().usesAfterCleanup;
    }
};
using Generator = ETEffect_9_980_0_sptrTestGenerator;

// An effect that is no transform generator.
class ETEffect_9_981_0_sptrTestPlain : public ET::ETEffect {
public:
    // It is built like the generator but lacks the IMdSptrEffect base, which is what the failure
    // test needs: an effect that loads and then cannot be asked for a delta.
    ETEffect_9_981_0_sptrTestPlain() : ET::ETEffect("Test/ETEffect_9_901_0_coreTestScale") {}
    static ET::ETEffectParamList GetParameters() { return {}; }
    std::int32_t GetVersion() override { return 20240101; }
};

// Guids within one package must differ, because the layer's effect table is keyed by guid. The
// parameters text goes between the array brackets as it is: members are joined with ", " and an
// empty text means no parameters.
struct Fx {
    std::string key;
    std::string guid;
    std::string parameters;  // JSON array members
};

// The value is put into a JSON string without escaping, so it must hold no quotes or backslashes.
// In these tests type 1 carries an int and type 3 a vector.
std::string Param(const std::string& key, int type, const std::string& value) {
    return R"({"pkgParamKey": ")" + key + R"(", "pkgParamType": )" + std::to_string(type) + R"(, "pkgParamValue": ")" +
           value + R"("})";
}
// std::to_string writes six decimals, so 0.1f travels as "0.100000". Smaller fractions would be
// lost on the way.
std::string VectorParam(const std::string& key, Vector4 v) {
    return Param(key, 3, "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ", " +
                             std::to_string(v.w) + ")");
}

// One track, one clip, the effects in order.
std::string PackageJson(const std::vector<Fx>& effects) {
    std::string list;
    for (const auto& fx : effects) {
        if (!list.empty()) list += ", ";
        list += R"({"pkgEffectName": ")" + fx.key + R"(", "pkgEffectGuid": ")" + fx.guid + R"(", "pkgParameters": [)" +
                fx.parameters + R"(], "pkgAfterParameteres": []})";
    }
    return R"({"pkgTracks": [{"pkgTrackGuid": "t", "pkgClips": [{"pkgClipGuid": "c", "pkgEffects": [)" + list +
           "]}]}]}";
}

// The layer shares the returned object. A test that keeps the pointer can change the layer's frame
// state later by setting a value on it, as the duration test does.
std::shared_ptr<ZRLayerParameters> ProjectParameters(Vector2 project, double time = 0.0, double duration = 2.0,
                                                     double frameRate = 30.0) {
    auto p = framefx::MakeParameters(project, project);
    p->setCameraMatrices(CameraMatrices::default2DMatrices);
    p->setRenderTime(time);
    p->setRenderDuration(duration);
    p->setRenderFrameRate(frameRate);
    return p;
}

// A provider holding the wire parameters (layer parameters are named "<key>:<guid>").
std::shared_ptr<ZROrvikParameterProvider> Provider(const std::vector<OrvikParameter<>>& wires) {
    auto provider = std::make_shared<ZROrvikParameterProvider>();
    // An empty list skips the update and gives a provider without parameters, enough for tests
    // that only need a reload to happen.
    if (!wires.empty()) {
        // EXPECT and not ASSERT: a failing ASSERT does a bare return, which does not compile in a
        // function that returns a value.
        EXPECT_TRUE(Await(provider->UpdateParameters(wires)));
    }
    return provider;
}
OrvikParameter<> Wire(const std::string& name, ZRValueType type, const std::string& value) {
    OrvikParameter<> wire;
    wire.name = name;
    wire.valueType = type;
    wire.value = value;
    return wire;
}
// Wire vectors are JSON objects, unlike the parenthesised text that VectorParam() writes for the
// package.
std::string VectorText(Vector4 v) {
    return R"({"x":)" + std::to_string(v.x) + R"(,"y":)" + std::to_string(v.y) + R"(,"z":)" + std::to_string(v.z) +
           R"(,"w":)" + std::to_string(v.w) + "}";
}

class TransformEffectLayer : public adjustblur::GpuLayerTest {
protected:
    void SetUp() override {
        adjustblur::GpuLayerTest::SetUp();
        // The journal outlives each test, so counts and recorded calls of the previous one are
        // cleared here.
        TheJournal().Reset();
    }
    void TearDown() override {
        // The order matters: with gating off, code resumed by a gate cannot queue a new one and
        // the loop ends. No load is left waiting on a gate when the layers are cleaned up, and the
        // base fixture goes last.
        TheJournal().gateLoads = false;
        while (!TheJournal().gates.empty()) TheJournal().OpenNextGate();
        // A layer that its test has already cleaned up is cleaned up again here, so Cleanup() has
        // to accept a second call.
        for (auto& layer : layers_) Await(layer->Cleanup());
        adjustblur::GpuLayerTest::TearDown();
    }

    // Prepare() is awaited here, so tests turn gateLoads on only after this returns; otherwise the
    // wait could hang on a gate that nobody opens.
    std::shared_ptr<Layer> MakeLayer(const std::vector<Fx>& effects, std::shared_ptr<ZRLayerParameters> parameters) {
        auto layer = std::make_shared<Layer>();
        EXPECT_TRUE(Await(layer->Prepare(PackageJson(effects))));
        layer->currentFrameParameters(std::move(parameters));
        layers_.push_back(layer);
        return layer;
    }
    // The layer's delta on identity vectors.
    static Layer::TRSDelta DeltaOf(Layer& layer) {
        // Starts at zero position, zero rotation and unit scale. The call is more than a query: it
        // runs the generators' Reload and, when the duration has changed, starts a reload of the
        // layer.
        Layer::TRSDelta d;
        layer.AddTransformDeltaAsChildEffect(d.position, d.rotation, d.scale);
        return d;
    }
    // The table's instances, held: an instance compared later must not be freed meanwhile.
    static std::vector<std::shared_ptr<ET::ETEffect>> Instances(const Layer& layer) {
        // Entries come in table order. The duration test matches entry i with the i-th recorded
        // Reload, so the layer must evaluate its effects in that same order.
        std::vector<std::shared_ptr<ET::ETEffect>> out;
        for (const auto& [guid, effect] : *layer.cacheEffects()) out.push_back(effect);
        return out;
    }

    // Members are destroyed in reverse order, so the layers in layers_ go before the two
    // registrations that their effects came from.
    ET::ETEffectFactory::ScopedTestRegistration generator_{kGeneratorKey, &ET::ETConstructEffect<Generator>};
    ET::ETEffectFactory::ScopedTestRegistration plain_{kPlainKey, &ET::ETConstructEffect<ETEffect_9_981_0_sptrTestPlain>};
    std::vector<std::shared_ptr<Layer>> layers_;
};

// The tolerance is absolute and per component. Callers widen it to 1e-3 for values in the
// hundreds, where neighbouring floats are already up to about 6e-5 apart.
void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- The delta on the host ---------------------------------------------------------------------

TEST_F(TransformEffectLayer, MovesAndTurnsItsHostInProjectPixels) {
    const Vector2 project(1920, 1080);
    // Position x and y are fractions of the project size: 0.1 * 1920 = 192 and 0.2 * 1080 = 216,
    // while z stays 5. _Parts 5 leaves the scale unanswered.
    auto child = MakeLayer({{kGeneratorKey, "e1",
                             VectorParam("_Position", {0.1f, 0.2f, 5.0f, 0}) + ", " +
                                 VectorParam("_Rotation", {0, 0, 30.0f, 0}) + ", " + Param("_Parts", 1, "5")}},
                           ProjectParameters(project));

    auto host = std::make_shared<ImageLayer>(MakeImage(16, 16, [](int, int) { return Px{255, 0, 0, 255}; }));
    ASSERT_TRUE(Await(host->Prepare("{}")));
    auto hostParameters = ProjectParameters(project);
    framefx::SetValue(*hostParameters, "Size", Vector2(100, 50));
    framefx::SetValue(*hostParameters, "Translate", Vector3(0, 0, 0));
    framefx::SetValue(*hostParameters, "Scale", Vector3(1, 1, 1));
    framefx::SetValue(*hostParameters, "Rotation", Vector3(0, 0, 0));
    host->currentFrameParameters(hostParameters);
    const MdTransform& before = host->currentLayerTransform();
    // Copied out now, because the reference above follows the host's live transform and would show
    // the moved values after the update.
    const Vector3 p0 = before.localPosition(), a0 = before.localEulerAngles(), s0 = before.localScale();

    // The child has to be in the host's list before the update, which is the step that adds the
    // child's delta.
    host->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{child});
    host->IncrementalUpdateCurrentLayerTransformIfNeeded();

    const MdTransform& t = host->currentLayerTransform();
    ExpectVector(t.localPosition(), p0 + Vector3(192, -216, 5), 1e-3f);
    ExpectVector(t.localEulerAngles(), a0 + Vector3(0, 0, -30));
    ExpectVector(t.localScale(), s0);  // the generator answers no scale
    // The child keeps its sums in pixels but before the change of sign: y is +216 and z is +30
    // here, and they reach the host as -216 and -30.
    ExpectVector(child->currentTRSDelat().position, {192, 216, 5}, 1e-3f);
    ExpectVector(child->currentTRSDelat().rotation, {0, 0, 30});
    // This host is not in layers_, so the fixture's TearDown does not clean it up.
    Await(host->Cleanup());
}

TEST_F(TransformEffectLayer, AHostMovedByTheChildDrawsLikeTheSameImagePlacedThere) {
    constexpr int kSize = 64;
    // Left half red, right half green: a turn and a move both show.
    auto image = MakeImage(16, 8, [](int x, int) { return x < 8 ? Px{255, 0, 0, 255} : Px{0, 255, 0, 255}; });
    // On a 64 pixel project this is 0.25 * 64 = 16 and 0.125 * 64 = 8 pixels. _Parts is left out,
    // so its default 7 lets all three parts through.
    auto child = MakeLayer({{kGeneratorKey, "e1",
                             VectorParam("_Position", {0.25f, 0.125f, 0, 0}) + ", " +
                                 VectorParam("_Rotation", {0, 0, 30.0f, 0}) + ", " +
                                 VectorParam("_Scale", {2, 2, 1, 0})}},
                           ProjectParameters({kSize, kSize}));
    auto placed = [&](Vector3 translate, Vector3 rotation, Vector3 scale) {
        auto layer = std::make_shared<ImageLayer>(image);
        EXPECT_TRUE(Await(layer->Prepare("{}")));
        // Mind the order: this lambda takes rotation before scale, while Parameters() takes scale
        // before rotation.
        layer->currentFrameParameters(adjustblur::Parameters(kSize, {16, 8}, translate, scale, rotation));
        return layer;
    };
    auto render = [&](ImageLayer& layer) {
        Await(layer.PreRender());
        auto target = orvik::gpu::RenderTexture::Make(kSize, kSize);
        // The background is opaque black, so any red or green in the result comes from the image
        // and can be counted below.
        Await(layer.Render(MakeTarget(kSize, kSize, Px{0, 0, 0, 255}), target));
        return ReadBack(target);
    };

    auto host = placed({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    const MdTransform& t0 = host->currentLayerTransform();
    const Vector3 p0 = t0.localPosition(), a0 = t0.localEulerAngles(), s0 = t0.localScale();
    host->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{child});
    host->IncrementalUpdateCurrentLayerTransformIfNeeded();
    const auto moved = render(*host);

    // The reference: no child, its transform set to what the child should have made.
    auto reference = placed({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    MdTransform& r = reference->currentLayerTransform();
    // The offsets start from values read off the host before it moved. That holds only while host
    // and reference are placed with the same arguments.
    r.SetLocalSpaceValue(p0 + Vector3(16, -8, 0), a0 + Vector3(0, 0, -30), Vector3(s0.x * 2, s0.y * 2, s0.z),
                         r.localSize(), r.localPivot(), false);
    const auto expected = render(*reference);
    const auto unmoved = render(*placed({0, 0, 0}, {0, 0, 0}, {1, 1, 1}));

    int differingFromUnmoved = 0, lit = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Exact equality is asked for, since both images take the same drawing path and should
            // differ only in how the transform was set. ASSERT stops at the first difference
            // instead of reporting up to 4096 pixels.
            ASSERT_EQ(moved.AtTop(x, y), expected.AtTop(x, y)) << x << "," << y;
            if (moved.AtTop(x, y) != unmoved.AtTop(x, y)) ++differingFromUnmoved;
            if (moved.AtTop(x, y)[0] > 128 || moved.AtTop(x, y)[1] > 128) ++lit;
        }
    // Without this check the comparison would also pass if neither image had moved.
    EXPECT_GT(differingFromUnmoved, 100);
    EXPECT_NEAR(lit, 16 * 8 * 4, 40);  // scaled by 2 in x and y, edges anti-aliased by the turn
    Await(host->Cleanup());
    Await(reference->Cleanup());
}

// ---- Summing the effects -------------------------------------------------------------------------

TEST_F(TransformEffectLayer, PositionsAndRotationsAddScalesMultiplyAndMissingPartsStayAlone) {
    const Vector2 project(200, 100);
    struct Case {
        const char* name;
        std::vector<Fx> effects;
        // Position y is listed before its flip and negated when checked, while rotation z is
        // listed already flipped: 30 + 15 is written as -45.
        Layer::TRSDelta expected;  // on identity vectors, after the layer's sign and unit rules
    };
    // On the 200x100 project the two positions give x = 0.1 * 200 + 0.2 * 200 = 60 and y = 0.25 *
    // 100 - 0.5 * 100 = -25. The scales give 0.5 * 2 = 1, 3 * 0.5 = 1.5 and 1 * 4 = 4.
    const std::vector<Case> cases = {
        {"empty table", {}, {}},
        {"two positions add",
         {{kGeneratorKey, "a", VectorParam("_Position", {0.1f, 0.25f, 1, 0}) + ", " + Param("_Parts", 1, "1")},
          {kGeneratorKey, "b", VectorParam("_Position", {0.2f, -0.5f, 2, 0}) + ", " + Param("_Parts", 1, "1")}},
         {{60, -25, 3}, {0, 0, 0}, {1, 1, 1}}},
        {"two scales multiply",
         {{kGeneratorKey, "a", VectorParam("_Scale", {0.5f, 3, 1, 0}) + ", " + Param("_Parts", 1, "2")},
          {kGeneratorKey, "b", VectorParam("_Scale", {2, 0.5f, 4, 0}) + ", " + Param("_Parts", 1, "2")}},
         {{0, 0, 0}, {0, 0, 0}, {1, 1.5f, 4}}},
        {"rotations add, z turns the other way",
         {{kGeneratorKey, "a", VectorParam("_Rotation", {10, 20, 30, 0}) + ", " + Param("_Parts", 1, "4")},
          {kGeneratorKey, "b", VectorParam("_Rotation", {1, 2, 15, 0}) + ", " + Param("_Parts", 1, "4")}},
         {{0, 0, 0}, {11, 22, -45}, {1, 1, 1}}},
        {"a part answered as null is left alone",
         {{kGeneratorKey, "a",
           VectorParam("_Position", {0.5f, 0.5f, 7, 0}) + ", " + VectorParam("_Scale", {9, 9, 9, 0}) + ", " +
               VectorParam("_Rotation", {0, 0, 90, 0}) + ", " + Param("_Parts", 1, "0")}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = MakeLayer(c.effects, ProjectParameters(project));
        Layer::TRSDelta d;
        // The start values are not the identity, so a layer that overwrote its arguments would
        // fail. In the scale case y must become 2 * 1.5 = 3, and in the empty and null cases the
        // start values must come back as they were.
        d.position = {1, 2, 3};
        d.rotation = {4, 5, 6};
        d.scale = {2, 2, 2};
        layer->AddTransformDeltaAsChildEffect(d.position, d.rotation, d.scale);
        ExpectVector(d.position, Vector3(1, 2, 3) + Vector3(c.expected.position.x, -c.expected.position.y,
                                                            c.expected.position.z));
        ExpectVector(d.rotation, Vector3(4, 5, 6) + c.expected.rotation);
        ExpectVector(d.scale, Vector3(2 * c.expected.scale.x, 2 * c.expected.scale.y, 2 * c.expected.scale.z));
    }
}

TEST_F(TransformEffectLayer, TheFrameIndexRoundsTiesToEvenAndTheTokenIsPassed) {
    // 2 fps: 1.25 s is frame 2.5, 1.75 s is 3.5, 1.3 s is 2.6.
    struct Case {
        double time;
        std::int32_t frame;
    };
    // 1.25 and 1.75 are exact in binary, so both are true ties. Rounding halves up would give 3
    // for 2.5, rounding them down 3 for 3.5, and cutting off the fraction 2 for 2.6.
    for (const Case c : {Case{1.25, 2}, Case{1.75, 4}, Case{1.3, 3}, Case{0.0, 0}}) {
        SCOPED_TRACE(c.time);
        TheJournal().Reset();
        auto layer = MakeLayer({{kGeneratorKey, "e1", ""}}, ProjectParameters({100, 100}, c.time, 2.0, 2.0));
        DeltaOf(*layer);
        ASSERT_FALSE(TheJournal().reloads.empty());
        EXPECT_EQ(TheJournal().reloads.back().nrfi, c.frame);
        // The token is read after the delta, because the first frame count can start a reload that
        // raises it; the generators must have been given the raised value.
        EXPECT_EQ(TheJournal().reloads.back().token, std::to_string(layer->guidSPTR()));
        EXPECT_EQ(Layer::FrameIndexAt(2.0, static_cast<float>(c.time)), c.frame);
    }
}

TEST_F(TransformEffectLayer, ItsOwnTransformTakesItsDeltaAtProjectScale) {
    auto layer = MakeLayer({{kGeneratorKey, "e1",
                             VectorParam("_Position", {0.5f, 0.25f, 0, 0}) + ", " +
                                 VectorParam("_Scale", {2, 3, 1, 0}) + ", " + Param("_Parts", 1, "3")}},
                           ProjectParameters({400, 200}));
    const Vector3 p0 = layer->currentLayerTransform().localPosition();
    layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
    const MdTransform& t = layer->currentLayerTransform();
    ExpectVector(t.localPosition(), p0 + Vector3(200, -50, 0), 1e-3f);
    // The layer's own scale is the delta times the project size: 2 * 400 = 800 and 3 * 200 = 600,
    // with z left at 1. Its position follows the same rule as on a host: 0.5 * 400 = 200 and
    // -(0.25 * 200) = -50.
    ExpectVector(t.localScale(), {800, 600, 1}, 1e-3f);
}

// ---- Parameters from the provider -----------------------------------------------------------------

TEST_F(TransformEffectLayer, AReloadTakesTheProviderWhoseLayerParametersDriveTheEffects) {
    auto layer = MakeLayer({{kGeneratorKey, "e1", VectorParam("_Position", {0.5f, 0, 0, 0}) + ", " + Param("_Parts", 1, "3")}},
                           ProjectParameters({100, 100}));
    const auto before = Instances(*layer);
    EXPECT_NEAR(DeltaOf(*layer).position.x, 50.0f, 1e-4f);  // the package's value before any reload

    // The first wire must replace the package's 0.5 and give x = 0.25 * 100 = 25 and y = -(0.5 *
    // 100) = -50. If either wire holding nines were applied, x would be 900.
    auto provider = Provider({Wire("_Position:e1", ZRValueType::Vector3, R"({"x":0.25,"y":0.5,"z":2})"),
                              Wire("_Scale:e1", ZRValueType::Vector4, VectorText({3, 2, 1, 0})),
                              Wire("_Parts:e1", ZRValueType::Int, "3"),
                              Wire("_Position", ZRValueType::Vector3, R"({"x":9,"y":9,"z":9})"),        // no effect named
                              Wire("_Position:nope", ZRValueType::Vector3, R"({"x":9,"y":9,"z":9})")}); // unknown effect
    // Read just before the reload, since the delta above may itself have raised the token. The
    // reload must then add exactly one.
    const std::int32_t token = layer->guidSPTR();
    Await(layer->OnParameterResourceChanged(provider));
    EXPECT_EQ(layer->guidSPTR(), token + 1);
    EXPECT_EQ(layer->provider(), provider);
    const auto after = Instances(*layer);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after[0], before[0]);  // a fresh instance of the same class
    EXPECT_NE(dynamic_cast<const Generator*>(after[0].get()), nullptr);

    const Layer::TRSDelta d = DeltaOf(*layer);
    ExpectVector(d.position, {25, -50, 2});
    ExpectVector(d.scale, {3, 2, 1});
    EXPECT_EQ(TheJournal().usesAfterCleanup, 0);
}

TEST_F(TransformEffectLayer, AReloadWithoutFrameParametersChangesNothing) {
    // Built by hand, because MakeLayer() would set the frame parameters this test needs to be
    // missing. It joins layers_ at once, so TearDown cleans it up even if the ASSERT below ends
    // the test.
    auto layer = std::make_shared<Layer>();
    layers_.push_back(layer);
    ASSERT_TRUE(Await(layer->Prepare(PackageJson({{kGeneratorKey, "e1", ""}}))));
    const auto before = Instances(*layer);
    Await(layer->OnParameterResourceChanged(Provider({})));
    EXPECT_EQ(layer->guidSPTR(), 0);
    EXPECT_EQ(layer->provider(), nullptr);
    // Compares the pointers themselves: the table must still hold the very same instances, not
    // equal replacements.
    EXPECT_EQ(Instances(*layer), before);
    EXPECT_EQ(TheJournal().cleanups, 0);
    EXPECT_THROW(DeltaOf(*layer), std::logic_error);  // no frame to compute a delta for
}

// ---- Reload order --------------------------------------------------------------------------------

TEST_F(TransformEffectLayer, ADurationChangeReloadsWithoutUsingCleanedUpEffects) {
    auto parameters = ProjectParameters({100, 100}, 0.5, 2.0);
    auto layer = MakeLayer({{kGeneratorKey, "e1", ""}, {kGeneratorKey, "e2", ""}, {kGeneratorKey, "e3", ""}}, parameters);
    DeltaOf(*layer);  // counts the frames: the first count starts a reload
    // Awaited so that the layer is settled before the old instances and the token are noted; from
    // here on, the duration change is the one cause of a reload.
    Await(layer->OnParameterResourceChanged(Provider({})));
    const auto old = Instances(*layer);
    const std::int32_t token = layer->guidSPTR();
    TheJournal().Reset();

    // The duration changes; every load of a fresh instance now waits.
    TheJournal().gateLoads = true;
    parameters->setRenderDuration(3.0);
    DeltaOf(*layer);
    EXPECT_EQ(layer->guidSPTR(), token + 1);  // increased before the effects were evaluated
    // The fresh instances still wait at their gates, so the three calls can only go to the old
    // ones, which already get the new token.
    ASSERT_EQ(TheJournal().reloads.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(TheJournal().reloads[i].instance, static_cast<const void*>(old[i].get()));  // still the old ones
        EXPECT_EQ(TheJournal().reloads[i].token, std::to_string(token + 1));
    }

    // Frames keep coming while the loads finish one by one.
    for (int opened = 0; opened < 3; ++opened) {
        TheJournal().OpenNextGate();
        DeltaOf(*layer);
        EXPECT_EQ(TheJournal().usesAfterCleanup, 0) << "after " << opened + 1 << " loads";
        // After the first and second gate the table must still be entirely old. Swapping effect by
        // effect, or cleaning up early, would mix generations or use a cleaned-up instance.
        if (opened < 2) {
            EXPECT_EQ(Instances(*layer), old);
            EXPECT_EQ(TheJournal().cleanups, 0);
        }
    }
    // Swapped in one step, then every old instance was cleaned up.
    const auto fresh = Instances(*layer);
    ASSERT_EQ(fresh.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(fresh[i], old[i]);
        // The old instances can still be read because the local list keeps them alive. The cast is
        // valid since this package uses the generator key throughout.
        EXPECT_TRUE(static_cast<const Generator&>(*old[i]).cleaned);
        EXPECT_FALSE(static_cast<const Generator&>(*fresh[i]).cleaned);
    }
    EXPECT_EQ(TheJournal().cleanups, 3);
    // The frame drawn after the third gate already ran on the new table, with its third effect
    // evaluated last.
    EXPECT_EQ(TheJournal().reloads.back().instance, static_cast<const void*>(fresh[2].get()));
    EXPECT_EQ(TheJournal().usesAfterCleanup, 0);
}

TEST_F(TransformEffectLayer, AReloadOverTakenByACleanupDropsItsFreshInstances) {
    auto layer = MakeLayer({{kGeneratorKey, "e1", ""}}, ProjectParameters({100, 100}));
    TheJournal().gateLoads = true;
    // Kept and not awaited: the load is stopped at its gate while the clean-up below runs to its
    // end.
    auto reload = layer->OnParameterResourceChanged(Provider({}));
    Await(layer->Cleanup());
    TheJournal().OpenNextGate();
    Await(reload);
    // The table must exist and stay empty: a reload that finishes late may not put its fresh
    // instance into a layer that was already cleaned up.
    EXPECT_TRUE(layer->cacheEffects() && layer->cacheEffects()->empty());
    EXPECT_EQ(TheJournal().cleanups, 2);  // the old instance by the clean-up, the fresh one by the reload
}

// ---- Failures and the layer's own render ----------------------------------------------------------

TEST_F(TransformEffectLayer, AnEffectThatIsNoTransformGeneratorFailsTheDelta) {
    auto layer = MakeLayer({{kGeneratorKey, "e1", ""}, {kPlainKey, "plain", ""}}, ProjectParameters({100, 100}));
    // Caught by hand rather than with EXPECT_THROW, because the message is checked too: it has to
    // name the effect by its quoted guid and the interface it lacks.
    try {
        DeltaOf(*layer);
        FAIL() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"plain\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("IMdSptrEffect"), std::string::npos) << e.what();
    }
}

TEST_F(TransformEffectLayer, ItNeverDrawsAndLogsWhenRenderedAlone) {
    // Engine boot's registration makes the factory build this class for type 104.
    ZRLayerFactory::UnregisterLayerClass(ZRRenderLayerType::MdSptrEffect);
    // The type was unregistered just above, so the layer made next can only come from this
    // registration and not from one left by an earlier test.
    orvik::ZREffectFrameworkService::Install();
    const auto made = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::MdSptrEffect);
    ASSERT_NE(std::dynamic_pointer_cast<Layer>(made), nullptr);

    auto layer = MakeLayer({{kGeneratorKey, "e1", ""}}, ProjectParameters({8, 8}));
    EXPECT_FALSE(layer->LayerNeedRender());
    EXPECT_EQ(layer->LayerType(), ZRRenderLayerType::MdSptrEffect);

    // Target and source get different colours, so clearing the target or copying the source into
    // it would both show.
    auto target = MakeTarget(8, 8, Px{10, 20, 30, 255});
    // Created right before Render(), so the single line expected below is the one that call logs.
    orvik::testing_support::ErrorLogCapture errors;
    Await(layer->Render(MakeTarget(8, 8, Px{200, 200, 200, 255}), target));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "SPRT特效必须绑定父级");
    const auto pixels = ReadBack(target);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(pixels.AtTop(x, y), (std::array<int, 4>{10, 20, 30, 255}));

    // With nothing drawn, the scale passed in must come back unchanged at (1.5, 2), and the target
    // keeps its colour.
    const auto [scale, drawn] =
        Await(layer->RenderAsChildEffect(MakeTarget(8, 8, Px{200, 200, 200, 255}), target, {1.5f, 2.0f}, {8, 8}));
    EXPECT_FALSE(drawn);
    EXPECT_EQ(scale, Vector2(1.5f, 2.0f));
    EXPECT_EQ(ReadBack(target).AtTop(3, 3), (std::array<int, 4>{10, 20, 30, 255}));
}

}  // namespace sptr_layer_test
