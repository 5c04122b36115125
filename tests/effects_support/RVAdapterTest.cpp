// ETEffectRVAdapter: effect zone, rotation info and canvas enlargement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "effects/framework/support/ETEffectRVAdapter.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace rv_adapter_test {
namespace {

using orvik::Vector2;
using orvik::Vector2Int;
using orvik::Vector4;

// The smallest concrete adapter: it fixes the shader name so that ETEffect::New can build it
// without arguments.
class TestRVEffect : public ET::ETEffectRVAdapter {
public:
    TestRVEffect() : ETEffectRVAdapter("Test/Solid") {}
};

// Compares within 1e-5, since the values come from float trigonometry. The label tells which
// vector was wrong, as the reported line is the same for each call.
void ExpectVec(const Vector4& actual, const Vector4& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-5) << what;
}

class RVAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        orvik::gpu::GpuDevice::Instance().Initialize();
        // Set before the effect is created, because the effect names a shader that has to be found
        // below this root.
        orvik::gpu::SetShaderRoot(std::string(ORVIK_SOURCE_DIR) + "/resources/shaders");
        effect = ET::ETEffect::New<TestRVEffect>();
        // A 2:1 preview; the tests that depend on the aspect ratio or on pixel positions count on
        // it unless they set their own.
        context.PreviewSize = {200, 100};
    }
    // Changing context alone does not reach the effect; each test calls this after editing it and
    // before the method under test.
    void Push() { effect->SetFPSParameter(context); }
    Vector4 ShaderVector(const char* name) const { return effect->GetMaterial()->GetVector(name); }

    std::shared_ptr<TestRVEffect> effect;
    ET::ETEffect_Ability_FPS_Struct context;
};

TEST_F(RVAdapterTest, CanvasGrowsToFitOrCoverThePreviewAndNeverShrinks) {
    struct Case {
        Vector2Int preview;
        ET::ETVector4Entity scale;
        bool fill;
        Vector2Int expected;
    };
    // For a 100x100 canvas and a 200x150 preview the ratios are 2 and 1.5: fitting takes the
    // smaller, 150, and filling the larger, 200. A 50x50 preview would give 0.5, so the size
    // stays. The scale divides the preview first: at 0.5 it counts as 400x300, which fits at 300.
    const Case cases[] = {
        {{200, 150}, {}, false, {150, 150}},    {{200, 150}, {}, true, {200, 200}},
        {{50, 50}, {}, false, {100, 100}},      {{50, 50}, {}, true, {100, 100}},
        {{200, 150}, {2, 2}, false, {100, 100}}, {{200, 150}, {0.5, 0.5}, false, {300, 300}},
    };
    Modrel::MdExpandSizeEntity size;
    // One record serves all cases, so the expected sizes hold only if a call leaves this starting
    // size untouched.
    size.privExpandedSize = {100, 100};
    for (const Case& c : cases) {
        context.PreviewSize = c.preview;
        context.SPTR.currentScale.pkgValue_Vector4 = c.scale;
        Push();
        EXPECT_EQ(effect->ExpandResourceLayer(0, size, c.fill), c.expected)
            << c.preview.x << "x" << c.preview.y << " fill " << c.fill << " scale " << c.scale.x;
        // Expand without a fill argument must agree with the fitting form.
        if (!c.fill) { EXPECT_EQ(effect->Expand(0, size), c.expected); }
    }
    // A side of zero gives no ratio to grow by, so it is rejected instead of producing a
    // meaningless size.
    size.privExpandedSize = {0, 100};
    EXPECT_THROW(effect->Expand(0, size), std::invalid_argument);
}

TEST_F(RVAdapterTest, RotationInfoAndRotation) {
    // The divisor is the number of degrees in a radian, so this is about 0.5236.
    const float theta = static_cast<float>(30 / 57.29577951308232);
    // The layout is cosine, sine, radians, degrees. The first three describe the turn by the
    // negated angle, while the last keeps the degrees as given.
    ExpectVec(effect->buildRotateInfo(30), {std::cos(theta), std::sin(-theta), -theta, 30}, "30");
    // The two angles add up to a turn of 30 degrees, but the last component reports the first
    // argument alone.
    ExpectVec(effect->buildRotateInfo(20, 10), {std::cos(theta), std::sin(-theta), -theta, 20}, "20 + 10");
    // Counter-clockwise: 360 - start - angle, reported as angle.
    const float ccw = static_cast<float>(std::fmod(360.0f - 10 - 20, 360.0f) / 57.29577951308232);
    ExpectVec(ET::ETEffectRVAdapter::BuildRotateInfo(20, 10, false), {std::cos(ccw), std::sin(-ccw), -ccw, 20}, "ccw");
    // The remainder keeps the sign: -390 degrees is -30.
    ExpectVec(effect->buildRotateInfo(-390), {std::cos(-theta), std::sin(theta), theta, -390}, "-390");

    const Vector4 quarter = effect->buildRotateInfo(-90);  // (0, 1, pi/2, -90)
    // The offset from the centre is (2, 0). A quarter turn makes it (0, 2), and adding the centre
    // back gives (1, 3).
    const Vector2 p = ET::ETEffectRVAdapter::Rotate({3, 1}, {1, 1}, quarter);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    const Vector2 same = ET::ETEffectRVAdapter::Rotate({3, 1}, {1, 1}, effect->buildRotateInfo(0));
    EXPECT_EQ(same.x, 3);
    EXPECT_EQ(same.y, 1);
}

TEST_F(RVAdapterTest, AVectorLayerGetsItsRotatedRectangleAsZone) {
    context.LayerType = ET::ETClipType::VectorLayer;
    // Corner points are measured from the middle of the preview, so (-50, -25) lies at pixel (50,
    // 25) of the 200x100 preview.
    context.SPTR.rectangleUiPoint.bottom_left = {-50, -25};
    context.SPTR.rectangleUiPoint.top_right = {50, 25};
    context.SPTR.currentRotation.pkgValue_Vector4 = {0, 0, 450};  // 90 after the remainder
    Push();
    // The corner offset (-50, -25) turns into (25, -50), which is pixel (125, 0) or (0.625, 0).
    // The opposite corner ends at (75, 100) or (0.375, 1). The corners are not sorted afterwards,
    // so the zone's first x may be larger than its second.
    effect->prepareEffectZoneInfo(0);
    const float halfPi = std::numbers::pi_v<float> / 2;
    ExpectVec(effect->rotateCenter, {0.5f, 0.5f, 0, 0}, "centre");
    // Revert and apply hold opposite angles, both taken from the reduced 90 degrees and not from
    // the 450 that was set.
    ExpectVec(effect->rotateRevert, {0, 1, halfPi, -90}, "revert");
    ExpectVec(effect->rotateApply, {0, -1, -halfPi, 90}, "apply");
    // Corners (50, 25) and (150, 75) in pixels, turned back by 90 degrees about (100, 50).
    ExpectVec(effect->effectZone, {0.625f, 0, 0.375f, 1}, "zone");
    // The fields alone do not affect drawing; the same values must also have reached the material.
    ExpectVec(ShaderVector("_VREffectZone"), {0.625f, 0, 0.375f, 1}, "_VREffectZone");
    ExpectVec(ShaderVector("_VRRotateRevert"), {0, 1, halfPi, -90}, "_VRRotateRevert");
    EXPECT_EQ(effect->GetMaterial()->GetInt("_VRVectorLayer"), 1);
}

TEST_F(RVAdapterTest, AVectorLayerWithAnotherAspectRatioOrWithoutAdaptationGetsTheFullZone) {
    // A text layer goes down the same path as a vector layer, as the adapted zone at the end of
    // this test shows.
    context.LayerType = ET::ETClipType::TextLayer;
    context.SPTR.rectangleUiPoint.bottom_left = {-50, -25};
    context.SPTR.rectangleUiPoint.top_right = {50, 25};
    context.SPTR.currentRotation.pkgValue_Vector4 = {0, 0, 90};
    Push();
    effect->GetMaterial()->SetTexture("_InputTex", orvik::gpu::RenderTexture::Make(100, 100));  // 1:1, preview 2:1
    effect->prepareEffectZoneInfo(0);
    ExpectVec(effect->effectZone, {0, 0, 1, 1}, "zone");
    // The identity turn, cosine 1 and sine 0: without adaptation the layer's 90 degrees must not
    // leak into the rotation.
    ExpectVec(effect->rotateRevert, {1, 0, 0, 0}, "revert");
    ExpectVec(effect->rotateApply, {1, 0, 0, 0}, "apply");

    effect->GetMaterial()->SetTexture("_InputTex", orvik::gpu::RenderTexture::Make(400, 200));  // same aspect
    // The second argument switches the adaptation to the layer's rectangle off, even though the
    // aspect ratios now match.
    effect->prepareEffectZoneInfo(0, false, false);
    ExpectVec(effect->effectZone, {0, 0, 1, 1}, "not adapting");
    effect->prepareEffectZoneInfo(0, true, false);
    ExpectVec(effect->effectZone, {0.625f, 0, 0.375f, 1}, "adapting");
}

TEST_F(RVAdapterTest, OtherLayersUseTheOriginalCanvasInsideTheEnlargedOne) {
    auto size = std::make_shared<Modrel::MdExpandSizeEntity>();
    size->oriRenderSize = {100, 100};
    size->expandedSize = {200, 400};
    context.SPTR.currentRotation.pkgValue_Vector4 = {0, 0, 90};  // ignored off vector layers
    Push();
    // No size record has been given yet, so the zone covers the whole canvas.
    effect->prepareEffectZoneInfo(0);
    ExpectVec(effect->effectZone, {0, 0, 1, 1}, "no record");
    effect->ExpandSize(size);
    // The original canvas sits centred in the enlarged one: (200 - 100) / 2 / 200 = 0.25 across
    // and (400 - 100) / 2 / 400 = 0.375 up.
    effect->prepareEffectZoneInfo(0);
    ExpectVec(effect->effectZone, {0.25f, 0.375f, 0.75f, 0.625f}, "enlarged");
    ExpectVec(effect->rotateApply, {1, 0, 0, 0}, "apply");
    EXPECT_EQ(effect->GetMaterial()->GetInt("_VRVectorLayer"), 0);

    // After a motion tile the preview size replaces the original size as the inner rectangle:
    // 100x200 inside 200x400 leaves a quarter on every side.
    context.AfterTheMotionTile = true;
    context.PreviewSize = {100, 200};
    Push();
    effect->prepareEffectZoneInfo(0);
    ExpectVec(effect->effectZone, {0.25f, 0.25f, 0.75f, 0.75f}, "after a motion tile");
}

TEST_F(RVAdapterTest, ScaleAdaptationRecentresTheScaledZoneAndResetKeepsTheExtraComponents) {
    context.SPTR.currentScale.pkgValue_Vector4 = {0.5, 0.25};
    Push();
    // The third argument turns scale adaptation on. The zone shrinks about the centre: 0.5 ± 0.25
    // across for a scale of 0.5, and 0.5 ± 0.125 up for 0.25.
    effect->prepareEffectZoneInfo(0, true, true);
    ExpectVec(effect->effectZone, {0.25f, 0.375f, 0.75f, 0.625f}, "scaled");
    EXPECT_FLOAT_EQ(effect->scaleInfo.x, 0.5f);

    // Distinct values in every component, so that the checks after Reset show which ones it writes
    // and which it leaves alone.
    effect->rotateCenter = {0.1f, 0.2f, 7, 8};
    effect->rotateRevert = {0, 1, 2, 3};
    effect->rotateApply = {0, 1, 2, 4};
    effect->Reset();
    ExpectVec(effect->rotateCenter, {0.5f, 0.5f, 7, 8}, "centre");
    ExpectVec(effect->rotateRevert, {1, 0, 0, 3}, "revert");
    ExpectVec(effect->rotateApply, {1, 0, 0, 4}, "apply");
    ExpectVec(effect->effectZone, {0, 0, 1, 1}, "zone");
    // The call above asked for both adaptations; Reset goes back to vector adaptation on and scale
    // adaptation off.
    EXPECT_TRUE(effect->adaptVector);
    EXPECT_FALSE(effect->adaptScale);
}

}  // namespace
}  // namespace rv_adapter_test
