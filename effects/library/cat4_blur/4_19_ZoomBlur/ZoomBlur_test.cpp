// Zoom blur 4_19_0: schema, the strength of each type, the centre mapped into the layer's zone,
// the canvas growth capped at 2, and the pixels against a CPU reference of the ray sampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_19_ZoomBlur/ETEffect_4_19_0_ZoomBlur.h"
#include "effects/library/cat4_blur/testing/Cat4BilinearReference.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace zoom_blur_test {
namespace {

using namespace cat4test;
using ET::ETParamType;

const char* const kShader = "ETEffect_4_19_0_ZoomBlur";

Image Checkerboard64x48() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const int v = ((x / 8 + y / 8) % 2) ? 230 : 20;
        return {v, 255 - v, 120, 255};
    });
}

// 48 x 64, colour gradients with alpha falling towards the top.
Image GradientWithAlpha48x64() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, y * 4, 200 - x * 2, 255 - y * 3};
    });
}

void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// One render recorded; returns the draws of the effect's own shader (copied).
std::vector<orvik::gpu::RecordedDraw> RecordRender(ET::ETEffect& e, const Image& input) {
    SetTexture(e, "_InputTex", MakeTexture(input));
    auto out = MakeTarget(input.w, input.h);
    orvik::gpu::DrawRecorder recorder;
    RenderInto(e, out);
    EXPECT_EQ(recorder.CountTargetsExcept(out.get()), 0u);
    return recorder.DrawsOf(kShader);
}

TEST(ZoomBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"4_19_0", &ET::ETEffect_4_19_0_ZoomBlur::GetEffectDescription, "<4_19_0>[变焦模糊]", 20231225,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Strength", ETParamType::Double, "0.15", "模糊程度", Style::Slider, 0, 1},
                           {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
                           {"_Type", ETParamType::Int, "0", "自适应", Style::List, 0, 0, {{"点", "0"}, {"范围", "1"}}}}});
}

// "点" halves the strength for the draw, "范围" keeps it; the user's value is kept for the next frame.
TEST(ZoomBlurStrength, TypePointHalvesTheStrengthEveryFrame) {
    struct Case {
        int type;
        double strength;
        float drawn;
    };
    for (const Case& c : std::vector<Case>{{0, 0.15, 0.075f}, {1, 0.15, 0.15f}, {0, 1.0, 0.5f}, {1, 0.6, 0.6f}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " strength " + std::to_string(c.strength));
        auto e = MakeLoaded("4_19_0");
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Strength", c.strength);
        for (int frame = 0; frame < 2; ++frame) {
            const auto draws = RecordRender(*e, Checkerboard64x48());
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].pass, 0);
            EXPECT_FLOAT_EQ(draws[0].Float("_Strength"), c.drawn) << "frame " << frame;
        }
    }
}

// A canvas enlarged to twice the layer puts the layer in the zone (0.25, 0.25, 0.75, 0.75): the
// centre, given in the layer's UV, lands there; without enlargement the zone is the whole canvas.
TEST(ZoomBlurCentre, TheCentreIsMappedIntoTheLayersZone) {
    struct Case {
        bool enlarged;
        orvik::Vector4 centre;
        orvik::Vector4 drawn;
    };
    const std::vector<Case> cases = {
        {true, {0, 1, 0.3f, 0.7f}, {0.25f, 0.75f, 0, 0}},
        {true, {0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 0, 0}},
        {true, {1, 0.2f, 0, 0}, {0.75f, 0.35f, 0, 0}},
        {false, {0, 1, 0.3f, 0.7f}, {0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("enlarged " + std::to_string(c.enlarged) + " centre " + std::to_string(c.centre.x) + ", " +
                     std::to_string(c.centre.y));
        auto e = MakeLoaded("4_19_0");
        // The effect holds the record weakly: it lives as long as the case.
        auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
        sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {32, 24};
        sizes->expandedSize = {64, 48};
        if (c.enlarged) e->ExpandSize(sizes);
        SetVector(*e, "_Center", c.centre);
        for (int frame = 0; frame < 2; ++frame) {
            const auto draws = RecordRender(*e, Checkerboard64x48());
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].Vector("_Center"), c.drawn) << "frame " << frame;
            const orvik::Vector4 zone = c.enlarged ? orvik::Vector4(0.25f, 0.25f, 0.75f, 0.75f) : orvik::Vector4(0, 0, 1, 1);
            EXPECT_EQ(draws[0].Vector("_VREffectZone"), zone);
        }
    }
}

// The adapter grows the canvas by preview / (scale x size); the zoom blur follows it up to 2.
TEST(ZoomBlurCanvas, GrowsLikeTheAdapterButByAtMostTwo) {
    struct Case {
        orvik::Vector2Int preview;
        bool fill;
        orvik::Vector2Int want;  // P = 100 x 200, by hand
    };
    const std::vector<Case> cases = {
        {{300, 600}, false, {200, 400}},  // adapter x3 -> 2
        {{300, 600}, true, {200, 400}},
        {{100, 200}, false, {100, 200}},  // adapter unchanged -> unchanged
        {{100, 200}, true, {100, 200}},
        {{150, 600}, false, {150, 300}},  // adapter x min(1.5, 3) = 1.5
        {{150, 600}, true, {200, 400}},   // adapter x max(1.5, 3) = 3 -> 2
        {{130, 200}, true, {130, 260}},   // adapter x 1.3
        {{50, 100}, false, {100, 200}},   // a larger layer never shrinks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("preview " + std::to_string(c.preview.x) + "x" + std::to_string(c.preview.y) + " fill " +
                     std::to_string(c.fill));
        auto e = MakeLoaded("4_19_0");
        ET::ETEffect_Ability_FPS_Struct ctx;
        ctx.PreviewSize = c.preview;
        e->SetFPSParameter(ctx);
        auto* rv = dynamic_cast<ET::ETEffectRVAdapter*>(e.get());
        ASSERT_NE(rv, nullptr);
        Modrel::MdExpandSizeEntity s;
        s.oriRenderSize = s.renderSize = s.expandedSize = s.privExpandedSize = {100, 200};
        const orvik::Vector2Int got = rv->ExpandResourceLayer(0, s, c.fill);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        if (!c.fill) {
            const orvik::Vector2Int viaExpand = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
            EXPECT_EQ(viaExpand.x, c.want.x);
            EXPECT_EQ(viaExpand.y, c.want.y);
        }
    }
}

// CPU reference: the mean of 32 bilinear reads at c + (p - c) x (1 - s x k / 31), each clamped
// into the zone (x0, y0, x1, y1) (the whole canvas for an unenlarged layer).
Image ZoomReference(const Image& in, double cx, double cy, double s, double x0 = 0, double y0 = 0, double x1 = 1,
                    double y1 = 1) {
    return ReferenceImage(in.w, in.h, [&](double u, double v) {
        Rgba sum{};
        for (int k = 0; k < 32; ++k) {
            const double f = 1.0 - s * k / 31.0;
            const Rgba t = SampleBilinear(in, std::clamp(cx + (u - cx) * f, x0, x1), std::clamp(cy + (v - cy) * f, y0, y1));
            for (size_t i = 0; i < 4; ++i) sum[i] += t[i] / 32.0;
        }
        return sum;
    });
}

TEST(ZoomBlurPixels, StreaksRunAlongTheRaysFromTheCentre) {
    struct Case {
        const char* name;
        Image input;
        int type;
        double strength, cx, cy;
        double drawn;  // the strength the pass sees
    };
    const std::vector<Case> cases = {
        {"checker point", Checkerboard64x48(), 0, 0.6, 0.3, 0.6, 0.3},
        {"checker range", Checkerboard64x48(), 1, 0.4, 0.5, 0.5, 0.4},
        {"gradient alpha", GradientWithAlpha48x64(), 1, 1.0, 0.2, 0.9, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("4_19_0");
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_Strength", c.strength);
        SetVector(*e, "_Center", {static_cast<float>(c.cx), static_cast<float>(c.cy), 0, 0});
        const Image got = RenderRoot(*e, c.input);
        EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
        EXPECT_FALSE(got == c.input);
        ExpectNear(got, ZoomReference(c.input, c.cx, c.cy, c.drawn), 3);
    }
}

// On an enlarged canvas the reads stay in the layer's zone: the transparent margin is not drawn in.
TEST(ZoomBlurPixels, ReadsStayInsideTheZone) {
    auto e = MakeLoaded("4_19_0");
    auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
    sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {32, 24};
    sizes->expandedSize = {64, 48};
    e->ExpandSize(sizes);
    SetInt(*e, "_Type", 1);
    SetDouble(*e, "_Strength", 1.0);
    SetVector(*e, "_Center", {0.5f, 0.5f, 0, 0});
    // An opaque layer in the middle quarter, transparent black around it.
    const Image in = MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const bool inside = x >= 16 && x < 48 && y >= 12 && y < 36;
        return inside ? std::array<int, 4>{200, 100, 50, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    const Image got = RenderRoot(*e, in);
    // Next to the layer's edge all reads lie between the pixel and the centre: the layer's colour.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{17, 13}, {46, 34}, {32, 13}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_NEAR(got.at(x, y, 3), 255, 2);
        EXPECT_NEAR(got.at(x, y, 0), 200, 2);
    }
    ExpectNear(got, ZoomReference(in, 0.5, 0.5, 1.0, 0.25, 0.25, 0.75, 0.75), 3);
}

}  // namespace
}  // namespace zoom_blur_test
