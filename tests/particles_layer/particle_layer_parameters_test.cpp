// The particle layer's parameters: the duration it makes or takes from the host, the real start,
// the particle target ("PARTICLE_AA" and the render size), the depth inputs and opacity of a
// particle material, linked groups received in part, the recycling hooks, and the gizmo data of
// the guide polling handed to the settable hook.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ErrorLogCapture.h"
#include "support/UnobservedExceptions.h"
#include "tests/particles_layer/ParticleLayerTestSupport.h"

namespace particle_layer_parameters_test {

using namespace particle_layer_test;

namespace {

// Drives a particle layer through parameter hand-over, PreRender and then AddToBatch or Render,
// and reads the outcome from the layer's caches and from the counters and requests stored by the
// RecordingWrapper. The layer owns that wrapper; the tests keep only the raw pointer `w`, so `w`
// is good for as long as the layer lives. SetFrame installs a new parameter set, so MarkRun, which
// writes into the current set, has to follow it. The gizmo hook and the batch list are static and
// shared between layers, which is why cases that use the hook set it again before they render.
class ParticleParameterTest : public ParticleLayerFixture {
protected:
    // The value at time 0 of a cached adapter.
    static float CachedFloat(const ZRParticleRenderLayer& layer, const std::string& key) {
        // A missing key adds a non-fatal failure and yields -1, which matches no duration expected
        // here, so the caller's comparison fails too but the rest of the case still runs.
        const auto it = layer.parametersCached().find(key);
        if (it == layer.parametersCached().end()) {
            ADD_FAILURE() << key << " is not cached";
            return -1.0f;
        }
        return it->second->ToGeneralCurveParameter()->GetValue<float>(0.0f);
    }
    // Reads the adapter's own `duration` field, which is stored apart from the curve value
    // CachedFloat evaluates. The cast is unchecked and relies on the layer caching this key as a
    // ZRParticleParamter. An absent key gives a silent -1, so CachedFloat is called first to name
    // the missing key.
    static float DurationField(const ZRParticleRenderLayer& layer) {
        const auto it = layer.parametersCached().find("PARTICLE_DURATION");
        if (it == layer.parametersCached().end()) return -1.0f;
        return std::static_pointer_cast<ZRParticleParamter>(it->second)->duration;
    }
};

TEST_F(ParticleParameterTest, ANeverSentDurationIsTheRenderDurationMinusTheRealStartPlusTheBurstExtra) {
    struct Case {
        const char* what;
        std::vector<OrvikParameter<>> parameters;
        // Summed in double and narrowed to float once, at the comparison. The burst extra is
        // written as 0.2f widened to double, so it carries the rounding of the float constant.
        double expected;  // seconds, for a render duration of 3 s
    };
    // The made duration is 3 minus the real start, plus 0.2 for burst emission. A burst from -1 s
    // gives 3 + 1 + 0.2 = 4.2; continuous emission from -0.5 s gives 3.5.
    const Case cases[] = {
        {"continuous emission", {}, 3.0},
        {"burst emission", {Int("PARTICLE_EMIT_TYPE", 1)}, 3.0 + static_cast<double>(0.2f)},
        {"continuous emission from -0.5 s", {Float("RealStart", -0.5)}, 3.5},
        {"burst emission from -1 s", {Int("PARTICLE_EMIT_TYPE", 1), Float("RealStart", -1.0)},
         4.0 + static_cast<double>(0.2f)},
    };
    for (const auto& c : cases) {
        RecordingWrapper* w = nullptr;
        ParticleSetup s;
        s.parameters = c.parameters;
        auto layer = Particle(s, w);
        Await(layer->PreRender());
        // The curve value, the adapter's field and the layer's current duration are three separate
        // readings of one number; checking them together catches an update that reaches only some
        // of them.
        EXPECT_FLOAT_EQ(CachedFloat(*layer, "PARTICLE_DURATION"), static_cast<float>(c.expected)) << c.what;
        EXPECT_FLOAT_EQ(DurationField(*layer), static_cast<float>(c.expected)) << c.what;
        EXPECT_FLOAT_EQ(layer->currentDuration(), static_cast<float>(c.expected)) << c.what;
        EXPECT_EQ(w->resets, 1) << c.what;
        ASSERT_EQ(w->setups.size(), 1u) << c.what;
        // After a duration change the wrapper is set up from everything the layer knows.
        EXPECT_EQ(w->setups[0].parameters.size(), layer->parametersCached().size()) << c.what;
        EXPECT_TRUE(w->setups[0].parameters.contains("PARTICLE_DURATION")) << c.what;
        // The duration in the particle info leaves out the burst extra: for the burst from -1 s
        // the cached parameter is 4.2 while the info carries 3 - (-1) = 4.0.
        EXPECT_FLOAT_EQ(w->setups[0].duration, static_cast<float>(3.0 - layer->clipRealStartTime())) << c.what;
    }
}

TEST_F(ParticleParameterTest, AMadeDurationIsRemadeOnlyWhenItsTextChanges) {
    RecordingWrapper* w = nullptr;
    // With an empty parameter list the fixture skips the hand-over altogether, so the duration
    // seen below is made by PreRender alone.
    auto layer = Particle({}, w);
    Await(layer->PreRender());
    ASSERT_EQ(w->resets, 1);

    // The same render duration: nothing changed, the wrapper is not called.
    Await(layer->PreRender());
    EXPECT_EQ(w->resets, 1);
    EXPECT_EQ(w->setups.size(), 1u);

    ParticleSetup longer;
    longer.renderDuration = 4.0;
    // Only the render duration differs from the first frame. The made value goes from 3 to 4,
    // which costs one more reset and one more set-up; no parameter is handed over.
    SetFrame(*layer, longer);
    Await(layer->PreRender());
    EXPECT_EQ(w->resets, 2);
    EXPECT_FLOAT_EQ(CachedFloat(*layer, "PARTICLE_DURATION"), 4.0f);
    EXPECT_EQ(w->setups.size(), 2u);
}

TEST_F(ParticleParameterTest, ADurationSentOnceIsNeverMadeByTheLayerAgain) {
    RecordingWrapper* w = nullptr;
    ParticleSetup s;
    s.parameters = {Float("PARTICLE_DURATION", 5.0)};
    auto layer = Particle(s, w);
    Await(layer->PreRender());
    // The flag is what separates this layer from one with a made duration: once it is set, a
    // change of the render duration from 3 to 8 must cause neither a reset nor a new value.
    EXPECT_TRUE(layer->clientSentDuration());
    EXPECT_FLOAT_EQ(layer->currentDuration(), 5.0f);
    EXPECT_EQ(w->resets, 1);

    // Another render duration: the host's duration stays.
    ParticleSetup longer;
    longer.renderDuration = 8.0;
    SetFrame(*layer, longer);
    Await(layer->PreRender());
    EXPECT_EQ(w->resets, 1);
    EXPECT_FLOAT_EQ(CachedFloat(*layer, "PARTICLE_DURATION"), 5.0f);
    // parametersCache() is not parametersCached(): the first is expected to be empty after the
    // pre-render, while the second still holds the 5 s read just above.
    EXPECT_TRUE(layer->parametersCache().empty());

    // Durations compared in whole milliseconds: 5.0004 s is 5000 ms as 5 s is; 5.0016 s is not.
    struct Step {
        double sent;
        int resets;
        float current;
    };
    // The steps run in order on one layer, so `resets` is a running total that starts from the 1
    // above. The float comparison tolerates about 0.000002 at 5, so taking over 5.0004 by mistake
    // would show in the current duration even without a reset.
    const Step steps[] = {{5.0004, 1, 5.0f}, {5.0016, 2, 5.0016f}};
    for (const auto& step : steps) {
        Await(layer->OnParameterResourceChanged(Provider({Float("PARTICLE_DURATION", step.sent)})));
        Await(layer->PreRender());
        EXPECT_EQ(w->resets, step.resets) << step.sent;
        EXPECT_FLOAT_EQ(layer->currentDuration(), step.current) << step.sent;
    }
}

TEST_F(ParticleParameterTest, TheParticleInfoAndTheSeekTimeComeFromTheFrameAndTheRealStart) {
    RecordingWrapper* w = nullptr;
    ParticleSetup s;
    s.renderTime = 0.5;
    s.translate = orvik::Vector3(3, 4, 5);
    s.parameters = {Float("RealStart", -0.25), Int("PARTICLE_STYLE_BLEND", 2)};
    auto layer = Particle(s, w);
    layer->entityGuid("sparks");
    // Goto hands back this mesh, so it has to be in place before AddToBatch below.
    w->mesh = Quad(-4, -4, 4, 4, 0, orvik::Color(1, 1, 1, 1));
    // Written into the parameter set that Particle() has just installed; a later SetFrame would
    // replace the set and lose the value. It leads to the PARTICLE_SELECTED keyword checked at the
    // end.
    framefx::SetValue(*layer->currentFrameParameters(), "PARTICLE_SELECTED_OUTLINE", true);
    Await(layer->PreRender());
    ASSERT_EQ(w->setups.size(), 1u);
    const ZRParticleInfo& info = w->setups[0];
    const CameraMatrices& camera = CameraMatrices::default3DMatrices;
    EXPECT_FLOAT_EQ(info.fov, camera.fov);
    EXPECT_FLOAT_EQ(info.near, camera.nearPlane);
    EXPECT_FLOAT_EQ(info.far, camera.farPlane);
    EXPECT_EQ(info.projectSize, orvik::Vector2(64, 64));
    EXPECT_FLOAT_EQ(info.fps, 30.0f);
    // 3 - (-0.25) = 3.25, with no burst extra because the emission type was not sent.
    EXPECT_FLOAT_EQ(info.duration, 3.25f);
    EXPECT_FLOAT_EQ(info.realStart, -0.25f);
    EXPECT_EQ(info.blendMode, ZRParticleLayerBlendMode::Multiply);
    EXPECT_TRUE(info.enable3D);
    EXPECT_FALSE(info.enableTrails);
    EXPECT_EQ(info.layerGuid, "sparks");  // named by the wrapper's refusals
    // Without a previous or next parameter set the current transform stands for them.
    const orvik::Matrix4x4 current = layer->currentFrameParameters()->currentCompoundTransform()->localToWorldMatrix();
    EXPECT_EQ(info.curLocalToWorldMatrix, current);
    EXPECT_EQ(info.prevLocalToWorldMatrix, current);
    EXPECT_EQ(info.nextLocalToWorldMatrix, current);
    // Keeps the three matrix comparisons above from passing on identity matrices: the x
    // translation of 3 from the set-up must really be in the transform.
    EXPECT_FLOAT_EQ(current.m03(), 3.0f);

    MarkRun(*layer, true, true);
    // Called directly, without Render, so the seek can be checked alone: 0.5 - (-0.25) = 0.75.
    // Both numbers are exact in binary, which allows the exact vector comparison, and that
    // comparison also requires that there was just one seek.
    layer->AddToBatch();
    // The wrapper seeks the layer time less the (non-positive) real start.
    EXPECT_EQ(w->gotoTimes, std::vector<float>{0.75f});
    EXPECT_EQ(w->reloads, 1);
    ASSERT_TRUE(layer->currentParticleInfo().has_value());
    EXPECT_TRUE(layer->selectedOutline());
    EXPECT_TRUE(w->material->IsKeywordEnabled("PARTICLE_SELECTED"));
}

TEST_F(ParticleParameterTest, APositiveRealStartFailsThePreRender) {
    RecordingWrapper* w = nullptr;
    ParticleSetup s;
    s.parameters = {Float("RealStart", 0.5)};
    auto layer = Particle(s, w);
    try {
        Await(layer->PreRender());
        ADD_FAILURE() << "a real start of 0.5 s was taken";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("RealStart"), std::string::npos) << e.what();
    }
    // The refused value must leave no trace: the real start stays at 0 and the wrapper is never
    // set up, so the check has to come before the set-up in PreRender.
    EXPECT_EQ(layer->clipRealStartTime(), 0.0f);
    EXPECT_TRUE(w->setups.empty());
}

TEST_F(ParticleParameterTest, TheParticleTargetFollowsTheAntiAliasingAndTheRenderSize) {
    RecordingWrapper* w = nullptr;
    ParticleSetup s;
    s.parameters = {Int("PARTICLE_AA", 1)};
    auto layer = Particle(s, w);
    Await(layer->PreRender());
    auto first = layer->renderTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->antiAliasing(), 1);
    EXPECT_EQ(first->depth(), 0);
    EXPECT_EQ(layer->CurrentLayerSourceSize(), orvik::Vector2Int(64, 64));

    // The same count again keeps the target.
    Await(layer->PreRender());
    EXPECT_EQ(layer->renderTexture(), first);

    Await(layer->OnParameterResourceChanged(Provider({Int("PARTICLE_AA", 4)})));
    Await(layer->PreRender());
    auto second = layer->renderTexture();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(layer->antiAliasing(), 4);
    EXPECT_EQ(second->antiAliasing(), 4);
    EXPECT_EQ(second->samples(), 4);

    struct Resize {
        const char* what;
        orvik::Vector2 renderSize;
        orvik::Vector2Int expected;
    };
    // Fractions round up: 47.5 becomes 48 and 31.2 becomes 32, where rounding to nearest would
    // give 31. The second case keeps the height of 48 from the first, so each case changes one
    // side only and a comparison that ignores a side is caught.
    const Resize resizes[] = {
        {"a height change", {64.0f, 47.5f}, {64, 48}},
        {"a width change", {31.2f, 48.0f}, {32, 48}},
    };
    for (const auto& r : resizes) {
        auto before = layer->renderTexture();
        ParticleSetup next;
        next.renderSize = r.renderSize;
        SetFrame(*layer, next);
        Await(layer->PreRender());
        EXPECT_NE(layer->renderTexture(), before) << r.what;
        EXPECT_EQ(layer->CurrentLayerSourceSize(), r.expected) << r.what;
        // The resized frames hand over no parameters, so the sample count of 4 must survive from
        // the earlier hand-over when the target is rebuilt for its new size.
        EXPECT_EQ(layer->renderTexture()->antiAliasing(), 4) << r.what;
    }
}

TEST_F(ParticleParameterTest, OnlyAMaterialWithAPreRenderCountGetsTheDepthInputsAndTheOpacity) {
    const int opacity = orvik::gpu::Shader::PropertyToID("_Opacity");
    struct Case {
        const char* what;
        const char* shader;
        bool getsInputs;
    };
    const Case cases[] = {
        {"a particle blend material", "Particles/mat_alpha_blend_via_depth", true},
        {"a material without \"_PreRenderCount\"", "Particles/mat_draw_sprite", false},
    };
    for (const auto& c : cases) {
        RecordingWrapper* w = nullptr;
        ParticleSetup s;
        s.opacity = 0.25f;
        auto layer = Particle(s, w);
        w->mesh = Quad(-4, -4, 4, 4, 0, orvik::Color(1, 1, 1, 1));
        // Swapped in before PreRender, so the layer never works on the wrapper's default blend
        // material in the second case.
        w->material = MaterialOf(c.shader);
        Await(layer->PreRender());
        MarkRun(*layer, true, true);
        layer->AddToBatch();
        const auto& m = *w->material;
        // The material starts without a value for this property, so its presence tells whether the
        // layer wrote it. The opacity of 0.25 differs from the default of 1, so the value check
        // below cannot pass on an untouched default.
        EXPECT_EQ(m.HasProperty(opacity), c.getsInputs) << c.what;
        if (c.getsInputs) {
            EXPECT_FLOAT_EQ(m.GetFloat(opacity), 0.25f) << c.what;
            EXPECT_EQ(m.GetInt(orvik::gpu::Shader::PropertyToID("_PreRenderCount")), 0) << c.what;
            // (project width, height) and the camera at the distance that fills the view.
            EXPECT_EQ(m.GetVector(orvik::gpu::Shader::PropertyToID("_CanvasSize")), orvik::Vector4(64, 64, 0, 0));
            EXPECT_FLOAT_EQ(m.GetVector(orvik::gpu::Shader::PropertyToID("_CameraPos")).z,
                            CameraMatrices::default3DMatrices.lookAtDistance);
        } else {
            EXPECT_FALSE(m.HasProperty("_CanvasSize")) << c.what;
        }
        EXPECT_FALSE(m.IsKeywordEnabled("NEED_CALCULATE_DEPTH")) << c.what;
    }
}

TEST_F(ParticleParameterTest, APartlyReceivedLinkedGroupIsFilledFromTheValuesCachedBefore) {
    RecordingWrapper* w = nullptr;
    ParticleSetup s;
    // Holds the full colour group of four keys and one key of the force group. The force key is
    // kept although its partner is absent, which makes 4 + 1 = 5 changed entries.
    s.parameters = {ColorWire("PARTICLE_COLOR_START", 1, 0, 0, 1), Text("PARTICLE_COLOR_LIFE", "life"),
                    Float("PARTICLE_OPACITY_START", 0.5), Text("PARTICLE_OPACITY_LIFE", "alpha"),
                    Float("PARTICLE_FORCE_GRAVITY", 2.0)};
    auto layer = Particle(s, w);
    // The force group arrived without its direction, which was never received: it is skipped.
    EXPECT_EQ(layer->parametersChanged().size(), 5u);
    EXPECT_FALSE(layer->parametersChanged().contains("PARTICLE_FORCE_DIRECTION"));
    // Keeps the adapter itself, so that the comparison further down can tell a reused object from
    // one made again with an equal value.
    const auto cachedLife = layer->parametersCached().at("PARTICLE_COLOR_LIFE");

    // A later change holding one key of the colour group: the three others come from the cache.
    ASSERT_NO_THROW(Await(layer->OnParameterResourceChanged(Provider({Float("PARTICLE_OPACITY_START", 0.75)}))));
    const auto& changed = layer->parametersChanged();
    // One key sent plus three filled in gives 4. The changed set describes the latest hand-over
    // only: the gravity value of the first one is gone from it, although no PreRender has run in
    // between.
    EXPECT_EQ(changed.size(), 4u);
    for (const char* key : {"PARTICLE_COLOR_START", "PARTICLE_COLOR_LIFE", "PARTICLE_OPACITY_START",
                            "PARTICLE_OPACITY_LIFE"})
        EXPECT_TRUE(changed.contains(key)) << key;
    // Compares pointers, not values: the filled entry must be the very adapter in the cache.
    EXPECT_EQ(changed.at("PARTICLE_COLOR_LIFE"), cachedLife);
    EXPECT_FLOAT_EQ(changed.at("PARTICLE_OPACITY_START")->ToGeneralCurveParameter()->GetValue<float>(0.0f), 0.75f);
    EXPECT_FALSE(changed.contains("PARTICLE_FORCE_GRAVITY"));

    // The whole group reaches the wrapper.
    Await(layer->PreRender());
    // Looks at the last set-up, the one that follows the partial change; a wrapper given the
    // opacity alone would miss the other three keys of the group.
    ASSERT_FALSE(w->setups.empty());
    for (const char* key : {"PARTICLE_COLOR_START", "PARTICLE_COLOR_LIFE", "PARTICLE_OPACITY_START",
                            "PARTICLE_OPACITY_LIFE"})
        EXPECT_TRUE(w->setups.back().parameters.contains(key)) << key;
}

TEST_F(ParticleParameterTest, TheRecyclingHooksReleaseByTheLastRenderTimeAndTheNextPreRenderSetsUpEverything) {
    struct Case {
        double renderTime;
        bool releasedBefore;
        bool releasedAfter;
    };
    // 0.005 s is early enough for the hook before rendering, 0.5 s late enough for the hook after
    // rendering, and 0.01 s triggers neither, so the before-limit excludes 0.01 itself.
    const Case cases[] = {{0.005, true, false}, {0.01, false, false}, {0.5, false, true}};
    for (const auto& c : cases) {
        // Each hook gets a fresh layer, because a release by one would hide what the other does.
        for (const bool before : {true, false}) {
            RecordingWrapper* w = nullptr;
            ParticleSetup s;
            s.renderTime = c.renderTime;
            s.parameters = {Float("PARTICLE_EMIT_RATE", 10.0)};
            auto layer = Particle(s, w);
            Await(layer->PreRender());
            // Taken after the first PreRender, which already resets the wrapper for the made
            // duration; only the growth from here on belongs to the release.
            const int resets = w->resets;
            if (before) Await(layer->LayerResourceRecyclingBeforeRender());
            else Await(layer->LayerResourceRecyclingAfterRender());
            const bool expected = before ? c.releasedBefore : c.releasedAfter;
            EXPECT_EQ(layer->particleReleased(), expected) << c.renderTime << (before ? " before" : " after");
            EXPECT_EQ(w->cleanUps, expected ? 1 : 0) << c.renderTime;
            Await(layer->LayerResourceRestore());
            EXPECT_EQ(w->cleanUps, expected ? 1 : 0) << "the restore hook releases nothing";

            Await(layer->PreRender());
            EXPECT_FALSE(layer->particleReleased());
            // Frame and parameters are unchanged, so an extra reset can only come from the
            // release. A layer that was not released must leave its wrapper alone.
            EXPECT_EQ(w->resets, resets + (expected ? 1 : 0)) << c.renderTime;
            if (expected) {
                ASSERT_FALSE(w->setups.empty());
                EXPECT_EQ(w->setups.back().parameters.size(), layer->parametersCached().size());
            }
        }
    }
}

// Gizmo data that reports a change.
class ChangedGizmo : public ZRParticleShapeData {
public:
    ChangedGizmo() {
        points_ = {{orvik::Vector2(1, 2), orvik::Vector2(3, 4)}};
        dataChanged_ = true;
    }
    // Leaves the points and the changed flag as the constructor set them, so the gizmo still
    // counts as changed although the mapping itself reports no change.
    bool UpdateScreenMapping(const orvik::Matrix4x4&, const orvik::Vector2&, float, float, const orvik::Vector3&,
                             float, float, float) override {
        return false;
    }
};

TEST_F(ParticleParameterTest, TheGuidePollingHandsChangedGizmoDataToTheHookAndItsFailuresStayInside) {
    ChangedGizmo gizmo;
    struct Case {
        const char* what;
        int mode;
        bool hook;
        std::size_t requests;
        int delivered;
    };
    // Any mode but 0 adds a second request, for the operation guide. The hook decides only about
    // delivery: without one, mode 1 still makes both requests.
    const Case cases[] = {
        {"mode 0: the shape guide only", 0, true, 1, 0},
        {"mode 1 with a hook", 1, true, 2, 1},
        {"mode 1 without a hook", 1, false, 2, 0},
    };
    for (const auto& c : cases) {
        int delivered = 0;
        std::string json;
        if (c.hook) {
            // The hook is static and captures this iteration's locals by reference, so it must be
            // replaced before the next layer renders; the start of each iteration does that, and
            // TearDown drops the last one.
            ZRParticleRenderLayer::SetShapeDataChangedHook([&](const std::string&, const std::string& text) {
                ++delivered;
                json = text;
            });
        } else {
            ZRParticleRenderLayer::SetShapeDataChangedHook(nullptr);
        }
        RecordingWrapper* w = nullptr;
        ParticleSetup s;
        // The two components of the scale go to different guides: x = 2 to the shape request and y
        // = 3 to the operation request. Unequal values expose a swap.
        s.parameters = {Bool("PARTICLE_SHAPE_HELPER_ENABLE", true), Int("PARTICLE_SHAPE_HELPER_MODE", c.mode),
                        Vec2("PARTICLE_SHAPE_HELPER_SCALE", 2.0f, 3.0f)};
        auto layer = Particle(s, w);
        w->mesh = Quad(-4, -4, 4, 4, 0, orvik::Color(1, 1, 1, 1));
        w->opData = &gizmo;
        Await(layer->PreRender());
        MarkRun(*layer, true, true);
        ASSERT_NO_THROW(Await(layer->Render(Target(), Target()))) << c.what;
        ASSERT_EQ(w->guideRequests.size(), c.requests) << c.what;
        EXPECT_EQ(w->guideRequests[0].pointType, ZRShapeHelperPointType::Shape);
        EXPECT_EQ(w->guideRequests[0].opMode, ZRParticleShapeOpMode::Nothing);
        EXPECT_FLOAT_EQ(w->guideRequests[0].scale, 2.0f);
        EXPECT_EQ(w->guideRequests[0].frameIdx, 15) << "0.5 s at 30 frames per second";
        if (c.requests > 1) {
            EXPECT_EQ(w->guideRequests[1].pointType, ZRShapeHelperPointType::Operate);
            EXPECT_EQ(static_cast<int>(w->guideRequests[1].opMode), c.mode);
            EXPECT_FLOAT_EQ(w->guideRequests[1].scale, 3.0f);
        }
        EXPECT_NE(layer->shapeHelper(), nullptr);
        EXPECT_NE(layer->guideHash(), 0u);
        EXPECT_EQ(delivered, c.delivered) << c.what;
        // The text is filled only when the hook has run, and parsing an empty string would throw.
        if (c.delivered) {
            const auto parsed = nlohmann::json::parse(json);
            EXPECT_TRUE(parsed.at("dataChanged").get<bool>());
            EXPECT_EQ(parsed.at("points")[0][1].at("y").get<float>(), 4.0f);
        }
        // Switched off: the helpers are dropped.
        Await(layer->OnParameterResourceChanged(Provider({Bool("PARTICLE_SHAPE_HELPER_ENABLE", false)})));
        // Called without a PreRender in between, so the hand-over alone must be enough for the
        // polling to see the switch.
        Await(layer->CheckShapeHelper());
        EXPECT_EQ(layer->shapeHelper(), nullptr);
        EXPECT_EQ(layer->guideHash(), 0u);
    }
}

TEST_F(ParticleParameterTest, AGuideResolutionBeyondItsLimitIsRefusedAndTheFrameStillRenders) {
    // The guides sample 20 points per unit of "PARTICLE_SHAPE_HELPER_COUNT", which is held to 0..100.
    struct Case {
        // Kept as text and sent through Wire, so the layer receives exactly these characters. 1e39
        // lies beyond the float range (about 3.4e38), while 1e30 still fits a float and has to be
        // caught by the limit.
        std::string value;  // as the host writes it
        bool refused;
    };
    // Both limits are inclusive: 100 and 0 pass, 100.5 and -1 do not. At 20 points per unit, 100
    // means 2000 points.
    const Case cases[] = {{"1e30", true}, {"1e39", true}, {"-1", true}, {"100.5", true}, {"100", false}, {"0", false}};
    for (const auto& c : cases) {
        RecordingWrapper* w = nullptr;
        ParticleSetup s;
        s.parameters = {Bool("PARTICLE_SHAPE_HELPER_ENABLE", true), Int("PARTICLE_SHAPE_HELPER_MODE", 0),
                        Wire("PARTICLE_SHAPE_HELPER_COUNT", ZRValueType::Float, c.value)};
        auto layer = Particle(s, w);
        layer->entityGuid("sparks");
        w->mesh = Quad(-4, -4, 4, 4, 0, orvik::Color(1, 1, 1, 1));
        Await(layer->PreRender());
        MarkRun(*layer, true, true);
        ASSERT_NO_THROW(Await(layer->Render(Target(), Target()))) << c.value;
        if (c.refused) {
            EXPECT_TRUE(w->guideRequests.empty()) << c.value;
            try {
                // Render keeps the refusal to itself, so the check is called directly to get at
                // the exception and its text.
                Await(layer->CheckShapeHelper());
                ADD_FAILURE() << c.value << " was not refused";
            } catch (const std::exception& e) {
                const std::string message = e.what();
                // rfind with position 0 can match only at the start, so this is a prefix test; it
                // requires the message to name the layer by its guid.
                EXPECT_EQ(message.rfind("[ParticleLayer] particle layer 'sparks': \"PARTICLE_SHAPE_HELPER_COUNT\" ", 0), 0u)
                    << message;
                EXPECT_NE(message.find("must be a number from 0 to 100"), std::string::npos) << message;
            }
        } else {
            ASSERT_EQ(w->guideRequests.size(), 1u) << c.value;
            // Reached for accepted values only; std::stof would itself throw out_of_range on 1e39.
            EXPECT_FLOAT_EQ(w->guideRequests[0].pointMultiplier, std::stof(c.value));
        }
    }
}

TEST_F(ParticleParameterTest, ValuesTheWrapperRefusesFailOnlyThisLayerUntilItTakesASetUp) {
    // Only a text for the wrapper to throw. The count really sent is 20, so the refusal comes from
    // the fake and not from the value.
    const std::string why = "[ZRParticleWrapper] \"PARTICLE_MAX_COUNT\" 2000000000: must be at most 1000000";
    // The two refusals arrive by different routes: SetupParticles is a coroutine, so its error
    // surfaces when the task is awaited, while Goto is a plain call that throws at once.
    for (const bool atGoto : {false, true}) {
        SCOPED_TRACE(atGoto ? "refused at the seek" : "refused at the set-up");
        RecordingWrapper* w = nullptr;
        ParticleSetup s;
        s.parameters = {Int("PARTICLE_MAX_COUNT", 20)};
        auto layer = Particle(s, w);
        layer->entityGuid("sparks");
        w->mesh = Quad(-4, -4, 4, 4, 0, orvik::Color(1, 1, 1, 1));
        (atGoto ? w->gotoRefusal : w->setupRefusal) = why;
        // Created after the layer is made and given its parameters, so the lines counted below
        // come from the frames alone.
        orvik::testing_support::ErrorLogCapture errors;
        // Two frames: the layer draws nothing and says so once, naming itself and the refusal.
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_NO_THROW(Await(layer->PreRender()));
            MarkRun(*layer, true, true);
            ASSERT_NO_THROW(Await(layer->Render(Target(), Target())));
            EXPECT_TRUE(ZRParticleRenderLayer::batches().empty()) << frame;
            EXPECT_EQ(layer->refusal(), why);
        }
        // Asserted, not just expected, because the next check indexes the first line. Two refused
        // frames must give one line, not two.
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(errors.lines[0], std::string(ZRParticleRenderLayer::kLogPrefix) + "layer 'sparks' draws nothing: " + why);
        // Sound values the wrapper takes: the layer draws again.
        w->setupRefusal.clear();
        w->gotoRefusal.clear();
        // The new value gives the next PreRender a change to set the wrapper up from; that
        // accepted set-up is what ends the refusal.
        Await(layer->OnParameterResourceChanged(Provider({Int("PARTICLE_MAX_COUNT", 30)})));
        Await(layer->PreRender());
        MarkRun(*layer, true, true);
        Await(layer->Render(Target(), Target()));
        EXPECT_EQ(ZRParticleRenderLayer::batches().size(), 1u);
        EXPECT_EQ(layer->refusal(), "");
        // Still the single line from the refused frames: recovering logs no further error.
        EXPECT_EQ(errors.lines.size(), 1u);
    }
}

TEST_F(ParticleParameterTest, AFailingGuideRequestOrHookEndsOnlyThePolling) {
    ChangedGizmo gizmo;
    struct Case {
        const char* what;
        bool wrapperFails;
        bool hookFails;
    };
    const Case cases[] = {{"the guide request fails", true, false}, {"the hook fails", false, true}};
    for (const auto& c : cases) {
        orvik::testing_support::UnobservedExceptionRecorder unobserved;
        int hookCalls = 0;
        // Counts before it throws, so a failing hook is still seen to have been called exactly
        // once.
        ZRParticleRenderLayer::SetShapeDataChangedHook([&](const std::string&, const std::string&) {
            ++hookCalls;
            if (c.hookFails) throw std::runtime_error("hook failure");
        });
        RecordingWrapper* w = nullptr;
        ParticleSetup s;
        // A mode other than 0 is needed here, since the gizmo that reaches the hook comes from the
        // operation request.
        s.parameters = {Bool("PARTICLE_SHAPE_HELPER_ENABLE", true), Int("PARTICLE_SHAPE_HELPER_MODE", 2)};
        auto layer = Particle(s, w);
        w->mesh = Quad(-8, -8, 8, 8, 0, orvik::Color(0, 1, 0, 1));
        w->opData = &gizmo;
        // The wrapper throws on the first request, for the shape guide, so the polling ends before
        // there is a gizmo and the hook count stays 0.
        w->guidesFail = c.wrapperFails;
        Await(layer->PreRender());
        MarkRun(*layer, true, true);
        const auto out = Target();
        ASSERT_NO_THROW(Await(layer->Render(Target(), out))) << c.what;
        // The quad spans 8 units either side of the centre, one unit to a pixel, so the centre
        // pixel is well inside it. Solid green there shows that the particles were drawn despite
        // the failure.
        EXPECT_EQ(framefx::ReadBack(out).AtTop(32, 32), (std::array<int, 4>{0, 255, 0, 255})) << c.what;
        EXPECT_EQ(hookCalls, c.hookFails ? 1 : 0) << c.what;
        EXPECT_TRUE(unobserved.Take().empty()) << c.what;
    }
}

TEST_F(ParticleParameterTest, CleanupEmptiesTheCachesAndALaterPreRenderMakesTheDurationAnew) {
    RecordingWrapper* w = nullptr;
    auto layer = Particle({}, w);
    Await(layer->PreRender());
    Await(layer->Cleanup());
    // The made duration sat in this cache too, so the next PreRender has nothing to compare with
    // and must make it again.
    EXPECT_TRUE(layer->parametersCached().empty());
    EXPECT_FALSE(layer->renderTexturePrepared());
    EXPECT_EQ(w->cleanUps, 1);
    EXPECT_TRUE(ZRParticleRenderLayer::batches().empty());
    // The layer is prepared again, as the factory does for a reloaded entity.
    EXPECT_TRUE(Await(layer->Prepare("{}")));
    // Installs a fresh parameter set for the prepared layer. The wrapper is not set again: the
    // layer still holds the one from Particle().
    SetFrame(*layer, {});
    Await(layer->PreRender());
    EXPECT_FLOAT_EQ(CachedFloat(*layer, "PARTICLE_DURATION"), 3.0f);
    EXPECT_TRUE(layer->renderTexturePrepared());
}

}  // namespace
}  // namespace particle_layer_parameters_test
