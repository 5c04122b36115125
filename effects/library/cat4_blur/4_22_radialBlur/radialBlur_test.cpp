// Spin blurs 4_22_0 and 4_22_1: schemas, the order of the steps and their targets, the copies
// (no amount, fewer than one iteration), the stretch of the mask, the anchor in the layer's zone,
// the canvas, and the pixels against CPU references of the step and the mix.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/4_22_radialBlur/ETEffect_4_22_0_radialBlur.h"
#include "effects/library/cat4_blur/4_22_radialBlur/ETEffect_4_22_1_radialBlur.h"
#include "effects/library/cat4_blur/testing/Cat4BilinearReference.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace radial_blur_4_22_test {
namespace {

using namespace cat4test;
using ET::ETParamType;

// Both effects differ in the key alone, so the shader name is built from it.
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_radialBlur"; }

Image Checkerboard64x48() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        // Neighbouring squares of 8 pixels swap their red and green levels, 20 against 230 and 235
        // against 25, so an arc across an edge changes both channels.
        const int v = ((x / 8 + y / 8) % 2) ? 230 : 20;
        return {v, 255 - v, 120, 255};
    });
}

// 48 x 64, an opaque disc of radius 18 about (24, 32) on transparent black, coloured by position.
Image AlphaDisc48x64() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        // Integer distances from the centre, compared squared; a pixel at exactly 18 still belongs
        // to the disc.
        const int dx = x - 24, dy = y - 32;
        if (dx * dx + dy * dy > 18 * 18) return {0, 0, 0, 0};
        // Inside the disc x reaches 42 and y reaches 50, so the colours peak at 210 and 200 and
        // stay within a byte.
        return {x * 5, y * 4, 90, 255};
    });
}

void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// Rows that both schemas share. They stay separate constants because 4_22_0 has its "_Mode" row
// between the amount and the step size.
const ParamSpec kInput{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"};
const ParamSpec kAnchor{"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"};
const ParamSpec kAmount{"_Amount", ETParamType::Double, "0", "数量", Style::Slider, 0, 100};
const ParamSpec kStep{"_StepSize", ETParamType::Double, "0.0075", "步长", Style::Slider, 0.0001, 0.01};
const ParamSpec kIterations{"_Iterations", ETParamType::Int, "4", "迭代次数", Style::Slider, 1, 20};

class SpinBlurSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SpinBlurSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The two keys differ in "_Mode" on one side and the three mask parameters on the other.
INSTANTIATE_TEST_SUITE_P(
    Members, SpinBlurSchema,
    ::testing::Values(
        KeySpec{"4_22_0", &ET::ETEffect_4_22_0_radialBlur::GetEffectDescription, "<4_22_0>[旋转模糊][引用<4_1_4>进行修改]",
                20231218,
                {kInput, kAnchor, kAmount,
                 {"_Mode", ETParamType::Int, "0", "模式 0=旋转 1=缩放", Style::List, 0, 0, {{"旋转", "0"}, {"缩放", "1"}}},
                 kStep, kIterations}},
        KeySpec{"4_22_1", &ET::ETEffect_4_22_1_radialBlur::GetEffectDescription, "<4_22_1>[旋转模糊][引用<4_22_0>进行修改]",
                20231225,
                {kInput, kAnchor, kAmount, kStep, kIterations,
                 {"_Scale", ETParamType::Double, "1", "拉伸", Style::Slider, 0, 2},
                 {"_RadiusA", ETParamType::Double, "0", "内径", Style::Slider, 0, 1},
                 {"_RadiusB", ETParamType::Double, "0.1", "羽化", Style::Slider, 0.001, 1}}}),
    KeySpecName);

struct Recorded {
    std::vector<orvik::gpu::RecordedDraw> all;
    // Input and output are for comparing identity. RecordRender's own handles are gone once it
    // returns, so these pointers must not be dereferenced.
    const orvik::gpu::Texture* input = nullptr;
    const orvik::gpu::Texture* output = nullptr;
    Image pixels;
};

// Renders the effect once into a target of the input's size and gathers the draws, the two end
// textures and the pixels.
Recorded RecordRender(ET::ETEffect& e, const Image& in) {
    auto tex = MakeTexture(in);
    SetTexture(e, "_InputTex", tex);
    auto out = MakeTarget(in.w, in.h);
    Recorded r;
    {
        // The inner block ends the recording before the pixels are read back. The draws are taken
        // out while the recorder still exists.
        orvik::gpu::DrawRecorder recorder;
        RenderInto(e, out);
        r.all = recorder.Draws();
    }
    // Checked on each recorded render: a temporary still held here was not released by the effect.
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
    r.input = tex.get();
    r.output = out.get();
    r.pixels = ReadBack(*out);
    return r;
}

// 4_22_0: N steps, the last straight into the output, the others alternately into A and B, each
// reading the one before; the mode changes nothing.
TEST(SpinBlurSteps, V0DrawsTheLastStepIntoTheOutput) {
    // One iteration is the case without temporaries, two use A alone, and from three on both A and
    // B take part.
    for (int n : {1, 2, 3, 4}) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE("iterations " + std::to_string(n) + " mode " + std::to_string(mode));
            auto e = MakeLoaded("4_22_0");
            SetDouble(*e, "_Amount", 50);
            SetInt(*e, "_Iterations", n);
            SetInt(*e, "_Mode", mode);
            const Recorded r = RecordRender(*e, Checkerboard64x48());
            // Exactly n draws, so there is no extra copy into the output at the end.
            ASSERT_EQ(r.all.size(), static_cast<size_t>(n));
            // The chain begins at the layer; at the end of each round this becomes the texture the
            // next step has to read.
            const orvik::gpu::Texture* previous = r.input;
            const orvik::gpu::Texture* a = nullptr;
            const orvik::gpu::Texture* b = nullptr;
            for (int i = 0; i < n; ++i) {
                SCOPED_TRACE("step " + std::to_string(i));
                const orvik::gpu::RecordedDraw d = r.all[static_cast<size_t>(i)];
                EXPECT_FALSE(d.isCopy());
                EXPECT_EQ(d.shader, ShaderOf("4_22_0"));
                EXPECT_EQ(d.pass, 0);
                EXPECT_EQ(d.Texture("_InputTex").id, previous);
                // Width over height of the render, 64 / 48.
                EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), 64.0f / 48.0f);
                if (i == n - 1) {
                    EXPECT_EQ(d.target.id, r.output);
                } else {
                    EXPECT_NE(d.target.id, r.output);
                    EXPECT_EQ(d.target.width, 64);
                    EXPECT_EQ(d.target.height, 48);
                    // A reference to the pointer for even or odd steps. The first step of each
                    // kind stores its target there, and later ones must come back to the same
                    // texture. For n = 4 the targets are A, B, A, output.
                    const orvik::gpu::Texture*& slot = (i % 2 == 0) ? a : b;
                    if (slot) {
                        EXPECT_EQ(d.target.id, slot);
                    }
                    slot = d.target.id;
                }
                // Updated after the checks, as the step must read its predecessor's target and not
                // its own.
                previous = d.target.id;
            }
            // B stays null below three iterations, so the comparison waits until both slots are
            // filled.
            if (a && b) {
                EXPECT_NE(a, b);
            }
        }
    }
}

// No amount, or fewer than one iteration (the mended case: nothing would reach the output, or
// the mix would read a temporary nothing wrote), passes the layer on bit for bit.
TEST(SpinBlurCopies, NoAmountOrNoIterationCopiesTheLayer) {
    // Either condition is enough on its own, so each case breaks one of them and keeps the other
    // valid.
    struct Case {
        const char* key;
        double amount;
        int iterations;
    };
    // Zero and a negative value are tried for both parameters: the amount must be above 0 and the
    // iterations at least 1.
    const std::vector<Case> cases = {{"4_22_0", 0, 4},  {"4_22_0", -5, 4}, {"4_22_0", 50, 0}, {"4_22_0", 50, -3},
                                     {"4_22_1", 0, 4},  {"4_22_1", -5, 4}, {"4_22_1", 50, 0}, {"4_22_1", 50, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " amount " + std::to_string(c.amount) + " iterations " +
                     std::to_string(c.iterations));
        // One landscape picture without transparency and one portrait picture with it.
        for (const Image& in : {Checkerboard64x48(), AlphaDisc48x64()}) {
            auto e = MakeLoaded(c.key);
            SetDouble(*e, "_Amount", c.amount);
            SetInt(*e, "_Iterations", c.iterations);
            const Recorded r = RecordRender(*e, in);
            // A single copy straight into the output; neither a spin step nor a mix may precede or
            // follow it.
            ASSERT_EQ(r.all.size(), 1u);
            EXPECT_TRUE(r.all[0].isCopy());
            EXPECT_EQ(r.all[0].target.id, r.output);
            // Equality without tolerance, alpha included.
            EXPECT_TRUE(r.pixels == in);
        }
    }
}

// 4_22_1: N steps alternately into A and B, then the mix of the layer and the last step.
TEST(SpinBlurSteps, V1MixesTheLayerWithTheLastStep) {
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE("iterations " + std::to_string(n));
        auto e = MakeLoaded("4_22_1");
        SetDouble(*e, "_Amount", 50);
        SetInt(*e, "_Iterations", n);
        const Recorded r = RecordRender(*e, Checkerboard64x48());
        // The n steps and the mix.
        ASSERT_EQ(r.all.size(), static_cast<size_t>(n + 1));
        const orvik::gpu::Texture* previous = r.input;
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const orvik::gpu::RecordedDraw d = r.all[static_cast<size_t>(i)];
            EXPECT_EQ(d.shader, ShaderOf("4_22_1"));
            EXPECT_EQ(d.pass, 0);
            EXPECT_EQ(d.Texture("_InputTex").id, previous);
            // Unlike in 4_22_0, the last step also goes to a temporary, because the mix has to
            // read it while it writes the output.
            EXPECT_NE(d.target.id, r.output);
            // Reached with three iterations: step 2 returns to the texture of step 0, so two
            // temporaries serve any number of steps.
            if (i >= 2) {
                EXPECT_EQ(d.target.id, r.all[static_cast<size_t>(i - 2)].target.id);
            }
            // A step must not draw into the texture it is reading.
            if (i >= 1) {
                EXPECT_NE(d.target.id, r.all[static_cast<size_t>(i - 1)].target.id);
            }
            previous = d.target.id;
        }
        const orvik::gpu::RecordedDraw mix = r.all.back();
        EXPECT_EQ(mix.pass, 1);
        EXPECT_EQ(mix.target.id, r.output);
        // The steps had bound their own results to "_InputTex"; here it must be the layer once
        // more.
        EXPECT_EQ(mix.Texture("_InputTex").id, r.input);
        // After the loop this is the target of the last step, which is A or B depending on n.
        EXPECT_EQ(mix.Texture("_InputTexGauss").id, previous);
    }
}

// "拉伸": below 1 it narrows x, above 1 it narrows y; the values reach the steps and the mix, and
// are written even when the layer is only copied.
TEST(SpinBlurStretch, ScaleSplitsIntoScaleXAndScaleY) {
    struct Case {
        double scale;
        float sx, sy;
    };
    // The ends of the range are included: 0 gives (0, 1) and 2 gives (1, 0). At 1 the stretch has
    // no effect on either axis.
    const std::vector<Case> cases = {{0.5, 0.5f, 1}, {1.5, 1, 0.5f}, {1, 1, 1}, {0, 0, 1}, {2, 1, 0}, {0.25, 0.25f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        {
            auto e = MakeLoaded("4_22_1");
            SetDouble(*e, "_Amount", 30);
            // One step and the mix make two draws, and both must carry the split values.
            SetInt(*e, "_Iterations", 1);
            SetDouble(*e, "_Scale", c.scale);
            const Recorded r = RecordRender(*e, Checkerboard64x48());
            ASSERT_EQ(r.all.size(), 2u);
            for (const auto& d : r.all) {
                EXPECT_FLOAT_EQ(d.Float("_ScaleX"), c.sx);
                EXPECT_FLOAT_EQ(d.Float("_ScaleY"), c.sy);
            }
        }
        {
            // The amount keeps its default 0 here, so this render takes the copy path.
            auto e = MakeLoaded("4_22_1");
            SetDouble(*e, "_Scale", c.scale);
            SetVector(*e, "_Anchor", {0.2f, 0.4f, 0.9f, 0.9f});
            const Recorded r = RecordRender(*e, Checkerboard64x48());
            ASSERT_EQ(r.all.size(), 1u);
            EXPECT_TRUE(r.all[0].isCopy());
            // Read from the effect's own material, since the recorded draw is a plain copy.
            EXPECT_FLOAT_EQ(e->GetMatFloat(ET::ETShaderFactory::GetShaderPropertyID("_ScaleX")), c.sx);
            EXPECT_FLOAT_EQ(e->GetMatFloat(ET::ETShaderFactory::GetShaderPropertyID("_ScaleY")), c.sy);
            // The mapping ran as well. Here the zone spans the whole layer, so x and y keep their
            // values, while z and w are replaced by 0.
            EXPECT_EQ(e->GetMatVector(ET::ETShaderFactory::GetShaderPropertyID("_Anchor")), orvik::Vector4(0.2f, 0.4f, 0, 0));
        }
    }
}

// 4_22_1 maps the anchor into the layer's zone; 4_22_0 takes it as given.
TEST(SpinBlurAnchor, V1MapsTheAnchorIntoTheZone) {
    auto e = MakeLoaded("4_22_1");
    // A 32 x 24 layer in the middle of a 64 x 48 canvas covers the range 0.25 to 0.75 on both
    // axes.
    auto sizes = std::make_shared<Modrel::MdExpandSizeEntity>();
    sizes->oriRenderSize = sizes->renderSize = sizes->privExpandedSize = {32, 24};
    sizes->expandedSize = {64, 48};
    e->ExpandSize(sizes);
    SetDouble(*e, "_Amount", 30);
    SetInt(*e, "_Iterations", 2);
    // The corner (0, 1) of the layer has to land on the corner (0.25, 0.75) of the zone; the 0.5
    // in z and w must disappear.
    SetVector(*e, "_Anchor", {0, 1, 0.5f, 0.5f});
    // Rendered twice because the mapped anchor is written over the original in the material.
    // Mapping the mapped value again would give (0.375, 0.625) in the second frame.
    for (int frame = 0; frame < 2; ++frame) {
        const Recorded r = RecordRender(*e, Checkerboard64x48());
        // Two steps and the mix.
        ASSERT_EQ(r.all.size(), 3u);
        for (const auto& d : r.all) {
            EXPECT_EQ(d.Vector("_Anchor"), orvik::Vector4(0.25f, 0.75f, 0, 0)) << "frame " << frame;
            EXPECT_EQ(d.Vector("_VREffectZone"), orvik::Vector4(0.25f, 0.25f, 0.75f, 0.75f));
        }
    }
    // The same canvas for 4_22_0, whose anchor must arrive as it was set.
    auto v0 = MakeLoaded("4_22_0");
    v0->ExpandSize(sizes);
    SetDouble(*v0, "_Amount", 30);
    SetInt(*v0, "_Iterations", 1);
    SetVector(*v0, "_Anchor", {0, 1, 0, 0});
    const Recorded r0 = RecordRender(*v0, Checkerboard64x48());
    ASSERT_EQ(r0.all.size(), 1u);
    EXPECT_EQ(r0.all[0].Vector("_Anchor"), orvik::Vector4(0, 1, 0, 0));
}

TEST(SpinBlurCanvas, V1NeverChangesTheCanvas) {
    auto e = MakeLoaded("4_22_1");
    ET::ETEffect_Ability_FPS_Struct ctx;
    // A preview larger than the layer is what would make the adapter enlarge the canvas.
    ctx.PreviewSize = {300, 600};
    e->SetFPSParameter(ctx);
    auto* rv = dynamic_cast<ET::ETEffectRVAdapter*>(e.get());
    ASSERT_NE(rv, nullptr);
    Modrel::MdExpandSizeEntity s;
    s.oriRenderSize = s.renderSize = s.expandedSize = {100, 200};
    s.privExpandedSize = {120, 210};
    // Called through the interface, so the effect's override is reached the way a caller holding
    // that interface reaches it.
    const orvik::Vector2Int viaExpand = dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s);
    // The result is privExpandedSize, which was given a value different from the other sizes so
    // that it can be told apart.
    EXPECT_EQ(viaExpand.x, 120);
    EXPECT_EQ(viaExpand.y, 210);
    // The adapter alone would have grown it (x 2.5).
    const orvik::Vector2Int adapter = rv->ETEffectRVAdapter::ExpandResourceLayer(0, s, false);
    EXPECT_EQ(adapter.x, 300);
}

// ---- pixels ----------------------------------------------------------------------------------

// One step: the mean of 15 bilinear reads on the circle through p about c, 0.1 x step x amount
// radians apart, offsets with x scaled by w / h.
Image SpinStepReference(const Image& in, double cx, double cy, double amount, double step) {
    // Scaling x by this ratio measures both axes in picture heights, so the path is a circle in
    // pixels and not an ellipse.
    const double r = static_cast<double>(in.w) / in.h;
    // With amount 100 and step 0.01 the angle between samples is 0.1 radian, and the 15 samples
    // span 1.4 radians.
    const double a = 0.1 * step * amount;
    return ReferenceImage(in.w, in.h, [&](double u, double v) {
        const double dx = (u - cx) * r, dy = v - cy;
        Rgba sum{};
        // Symmetric about the pixel: k = 0 reads the pixel itself and seven samples lie on either
        // side.
        for (int k = -7; k <= 7; ++k) {
            const double cs = std::cos(a * k), sn = std::sin(a * k);
            // The rotated x offset is divided by the ratio to return to UV; y needs no correction.
            const Rgba t = SampleBilinear(in, cx + (cs * dx - sn * dy) / r, cy + sn * dx + cs * dy);
            // A plain mean over all four channels; the colour is not weighted by alpha.
            for (size_t i = 0; i < 4; ++i) sum[i] += t[i] / 15.0;
        }
        return sum;
    });
}

TEST(SpinBlurPixels, V0ArcsAboutTheAnchorStepByStep) {
    struct Case {
        const char* name;
        Image input;
        double cx, cy, amount, step;
        int iterations;
    };
    // The cases vary picture, anchor and number of steps together, with two of the anchors off the
    // centre.
    const std::vector<Case> cases = {
        {"checker one step", Checkerboard64x48(), 0.4, 0.55, 100, 0.01, 1},
        {"checker two steps", Checkerboard64x48(), 0.5, 0.5, 60, 0.0075, 2},
        {"disc three steps", AlphaDisc48x64(), 0.3, 0.6, 80, 0.005, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("4_22_0");
        SetVector(*e, "_Anchor", {static_cast<float>(c.cx), static_cast<float>(c.cy), 0, 0});
        SetDouble(*e, "_Amount", c.amount);
        SetDouble(*e, "_StepSize", c.step);
        SetInt(*e, "_Iterations", c.iterations);
        Image want = c.input;
        // Each round spins the result of the round before, just as the passes chain their
        // temporaries.
        for (int i = 0; i < c.iterations; ++i) want = SpinStepReference(want, c.cx, c.cy, c.amount, c.step);
        const Image got = RenderRoot(*e, c.input);
        EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
        // Guards against a reference and a render that agree because nothing was blurred.
        EXPECT_FALSE(got == c.input);
        ExpectNear(got, want, 3);
    }
}

TEST(SpinBlurPixels, V1KeepsTheCoreAndBlursPastTheFeather) {
    struct Case {
        const char* name;
        Image input;
        double cx, cy, scale, radiusA, radiusB;
        int iterations;
    };
    const std::vector<Case> cases = {
        {"checker narrowed x", Checkerboard64x48(), 0.45, 0.5, 0.5, 0.1, 0.2, 1},
        {"checker narrowed y", Checkerboard64x48(), 0.5, 0.4, 1.5, 0.05, 0.3, 2},
        {"disc round", AlphaDisc48x64(), 0.5, 0.5, 1.0, 0.2, 0.1, 2},
    };
    // Shared by the cases, which vary the mask; the angle per sample is 0.1 * 0.008 * 90 = 0.072
    // radian.
    const double amount = 90, step = 0.008;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("4_22_1");
        SetVector(*e, "_Anchor", {static_cast<float>(c.cx), static_cast<float>(c.cy), 0, 0});
        SetDouble(*e, "_Amount", amount);
        SetDouble(*e, "_StepSize", step);
        SetInt(*e, "_Iterations", c.iterations);
        SetDouble(*e, "_Scale", c.scale);
        SetDouble(*e, "_RadiusA", c.radiusA);
        SetDouble(*e, "_RadiusB", c.radiusB);
        Image blur = c.input;
        // The stretch is absent from the steps: it shapes the mask and not the arcs.
        for (int i = 0; i < c.iterations; ++i) blur = SpinStepReference(blur, c.cx, c.cy, amount, step);
        // The same split as in the effect, so scale 0.5 gives (0.5, 1) and 1.5 gives (1, 0.5).
        const double sx = c.scale < 1 ? c.scale : 1, sy = c.scale < 1 ? 1 : 2 - c.scale;
        const Image want = ReferenceImage(c.input.w, c.input.h, [&](double u, double v) {
            // Dividing by 0.5 doubles the distance along that axis, which halves the core's width
            // there. The distance is in UV with no correction for the picture's shape, unlike in
            // the step.
            const double d = std::hypot((u - c.cx) / sx, (v - c.cy) / sy);
            // 0 up to the inner radius, 1 from inner radius plus feather. With 0.1 and 0.2 a
            // distance of 0.2 gives 0.5.
            const double m = std::clamp((d - c.radiusA) / c.radiusB, 0.0, 1.0);
            const Rgba i = SampleBilinear(c.input, u, v), g = SampleBilinear(blur, u, v);
            Rgba o{};
            // Mixes from the layer at m = 0 to the blur at m = 1, alpha included.
            for (size_t k = 0; k < 4; ++k) o[k] = i[k] + (g[k] - i[k]) * m;
            return o;
        });
        const Image got = RenderRoot(*e, c.input);
        EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
        ExpectNear(got, want, 3);
        // Inside the inner radius the layer is kept as it was.
        const int ax = static_cast<int>(c.cx * c.input.w), ay = static_cast<int>(c.cy * c.input.h);
        // Looks at the pixel under the anchor, where the mask is 0; red alone is compared, with a
        // small tolerance.
        EXPECT_NEAR(got.at(ax, ay, 0), c.input.at(ax, ay, 0), 2);
    }
}

}  // namespace
}  // namespace radial_blur_4_22_test
