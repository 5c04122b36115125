#pragma once
// Helpers of the streak tests (linear, zoom and rotation families of category 4): stripe images
// whose columns (or rows) differ per channel, the per-channel CPU reference of the channel
// modes, the two render fixtures and a root render by key.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "effect_shaders/EffectShaderTestSupport.h"
#include "effects/framework/core/ETEffect.h"
#include "common/TextureExtension.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Readback.h"
#include "platform/math/Vector.h"

namespace streaktest {

using effectshadertest::Pixels;
using Channels = std::array<int, 4>;
using cat4test::MakeLoaded;

// Values as a host layer gives them to a root effect.
inline ET::ETEffectParamEntityPtr Double(const std::string& key, double v) { return cat4test::Param(key, ET::ETParamType::Double, v); }
inline ET::ETEffectParamEntityPtr Int(const std::string& key, std::int32_t v) { return cat4test::Param(key, ET::ETParamType::Int, v); }
inline ET::ETEffectParamEntityPtr Texture(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& t) {
    return cat4test::Param(key, ET::ETParamType::RetainInput, ET::ETTexturePtr(t));
}

// Renders the root effect once into a new w x h target, pre-filled with a marker colour no
// input holds so that pixels left unwritten show, and reads it back.
inline Pixels RenderOnce(ET::ETEffect& effect, int w, int h) {
    auto out = effectshadertest::MakeTarget(w, h);
    TextureExtension::Clear(out, false, orvik::Color(1.0f, 0.0f, 1.0f, 0.5f));
    cat4test::RenderInto(effect, out);
    return orvik::gpu::ReadPixelsBlocking(*out);
}

// The channel-mode list items of every mode row, for the schema checks.
inline std::vector<std::pair<std::string, std::string>> ModeItems() {
    return {{"最小", "0"}, {"最大", "1"}, {"平均", "2"}, {"关闭", "3"}};
}

// Channel c of pixel (x, y) of a w-wide RGBA8 image (rows bottom-up).
inline int Px(const Pixels& p, int w, int x, int y, int c) { return p[static_cast<size_t>((y * w + x) * 4 + c)]; }

// An image of w x h whose pixel value depends on one coordinate only: f(t) gives the four
// channels at t = x (vertical stripes, alongX) or t = y (horizontal stripes).
inline Pixels Stripes(int w, int h, bool alongX, const std::function<Channels(int)>& f) {
    Pixels p(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Channels c = f(alongX ? x : y);
            for (int k = 0; k < 4; ++k) p[static_cast<size_t>((y * w + x) * 4 + k)] = effectshadertest::Byte(c[k]);
        }
    return p;
}
// Two stripe patterns whose channels rise, fall and jump in different places.
inline Channels StripeA(int t) { return {t * 16, 255 - t * 16, (t % 3) * 100, (t % 2) * 200 + 55}; }
inline Channels StripeB(int t) { return {(t % 4) * 80, t * 10 + 5, 255 - (t % 5) * 50, 128 + (t % 3) * 40}; }

// The channel modes: 0 minimum, 1 maximum, 2 mean, 3 off (keeps the first value, the pixel's own).
inline double Combine(int mode, const std::vector<double>& samples) {
    switch (mode) {
        case 0: return *std::min_element(samples.begin(), samples.end());
        case 1: return *std::max_element(samples.begin(), samples.end());
        case 2: {
            double s = 0;
            for (double v : samples) s += v;
            return s / static_cast<double>(samples.size());
        }
        default: return samples.front();
    }
}

// Every pixel and channel within `tolerance` of the reference; reports the first miss.
inline void ExpectImage(const Pixels& got, int w, int h, const std::function<double(int x, int y, int c)>& want,
                        int tolerance) {
    ASSERT_EQ(got.size(), static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const double v = want(x, y, c);
                if (std::abs(Px(got, w, x, y, c) - v) > tolerance) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": got " << Px(got, w, x, y, c)
                                  << ", want " << v;
                    return;
                }
            }
}

// The render fixtures: a 16x16 gradient, and a 32x16 black opaque image with one bright pixel.
inline Pixels GradientFixture() { return effectshadertest::TopFixture(); }
inline Pixels BrightPixelFixture() {
    Pixels p(32 * 16 * 4, 0);
    for (size_t i = 3; i < p.size(); i += 4) p[i] = 255;
    const size_t at = static_cast<size_t>((7 * 32 + 13) * 4);
    p[at] = 250, p[at + 1] = 220, p[at + 2] = 180;
    return p;
}

struct Fixture {
    const char* name;
    Pixels pixels;
    int w, h;
};
inline std::vector<Fixture> Fixtures() { return {{"gradient", GradientFixture(), 16, 16}, {"bright pixel", BrightPixelFixture(), 32, 16}}; }

using Values = std::vector<ET::ETEffectParamEntityPtr>;

// Creates the key through the factory, gives it the input and the values as a host layer
// would, renders it once into a target of the input's size and reads it back (the render
// leaves no temporary held).
inline Pixels RenderKey(const std::string& key, const Pixels& input, int w, int h, const Values& values = {}) {
    auto effect = MakeLoaded(key);
    auto tex = effectshadertest::MakeTexture(input, w, h);
    effect->UpdateEffectParameterAsync(Texture("_InputTex", tex));
    for (const auto& v : values) effect->UpdateEffectParameterAsync(v);
    return RenderOnce(*effect, w, h);
}

// The largest channel difference of two images of equal size.
inline int MaxDifference(const Pixels& a, const Pixels& b) {
    int d = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return a.size() == b.size() ? d : 255;
}

// The initial values the effect's shader declares equal its schema defaults, so a child that
// its parent sets only in part starts from the documented values.
inline void ExpectShaderInitialsAreTheSchemaDefaults(const std::string& key) {
    auto e = MakeLoaded(key);
    for (const auto& row : e->OrgParameters()) {
        SCOPED_TRACE(key + " " + row->paramKey);
        const int id = row->shaderPropertyID;
        if (const double* d = std::get_if<double>(&row->paramValue)) { EXPECT_FLOAT_EQ(e->GetMatFloat(id), static_cast<float>(*d)); }
        if (const std::int32_t* i = std::get_if<std::int32_t>(&row->paramValue)) { EXPECT_EQ(e->GetMatInteger(id), *i); }
        if (const orvik::Vector4* v = std::get_if<orvik::Vector4>(&row->paramValue)) { EXPECT_EQ(e->GetMatVector(id), *v); }
    }
}

// ---- root renders under the draw recorder ---------------------------------------------------------

// One render of a key as a root effect (input of inW x inH, zero pixels: only the draws matter),
// with the draws it made.
struct RecordedRender {
    std::shared_ptr<ET::ETEffect> effect;
    std::shared_ptr<orvik::gpu::Texture2D> input;
    std::shared_ptr<orvik::gpu::RenderTexture> output;
    std::vector<orvik::gpu::RecordedDraw> draws;

    // The draws of the effect's own shader, in order.
    std::vector<orvik::gpu::RecordedDraw> Own() const {
        std::vector<orvik::gpu::RecordedDraw> own;
        for (const auto& d : draws)
            if (d.shader == effect->ShaderName()) own.push_back(d);
        return own;
    }
    // The distinct targets other than the output, in order of first use.
    std::vector<const orvik::gpu::Texture*> Temporaries() const {
        std::vector<const orvik::gpu::Texture*> t;
        for (const auto& d : draws)
            if (d.target.id != output.get() && std::find(t.begin(), t.end(), d.target.id) == t.end()) t.push_back(d.target.id);
        return t;
    }
};

inline RecordedRender RecordRender(const std::string& key, int inW, int inH, const Values& values, int outW = 0,
                                   int outH = 0) {
    RecordedRender r;
    r.effect = MakeLoaded(key);
    r.input = orvik::gpu::Texture2D::Create(inW, inH);
    r.output = effectshadertest::MakeTarget(outW > 0 ? outW : inW, outH > 0 ? outH : inH);
    r.effect->UpdateEffectParameterAsync(Texture("_InputTex", r.input));
    for (const auto& v : values) r.effect->UpdateEffectParameterAsync(v);
    {
        orvik::gpu::DrawRecorder recorder;
        EXPECT_EQ(r.effect->Render(nullptr, r.output).GetResult(), ET::ETRenderStatus::Rendered);
        r.draws = recorder.Draws();
    }
    EXPECT_EQ(r.effect->HeldTemporaryCount(), 0u);
    return r;
}

using Tex = const orvik::gpu::Texture*;

// The iterative scheme: copy S into A, n passes 0 alternating B, A, ..., then the blend child
// (mode 0 without alpha: 2_0_0) into the output with the texture written last over S.
// Every case writes `_Opacity` 0.4 among its values; the blend child must receive it.
struct IterativeCase {
    const char* name;
    Values values;
    int passes;
    double base;     // I after the mode adjustment
    double balance;
};
inline void PrintTo(const IterativeCase& c, std::ostream* os) { *os << c.name; }

inline void ExpectIterative(const std::string& key, const IterativeCase& c) {
    const auto r = RecordRender(key, 16, 16, c.values);
    const auto own = r.Own();
    ASSERT_EQ(own.size(), static_cast<size_t>(c.passes));
    ASSERT_EQ(r.draws.size(), own.size() + 2);  // the first copy and the blend child's draw
    const orvik::gpu::RecordedDraw& copy = r.draws.front();
    ASSERT_TRUE(copy.isCopy());
    EXPECT_EQ(copy.source.id, r.input.get());
    const Tex a = copy.target.id;
    const auto temps = r.Temporaries();
    ASSERT_EQ(temps.size(), 2u) << "two temporaries";
    const Tex b = temps[0] == a ? temps[1] : temps[0];
    EXPECT_EQ(copy.target.width, 16);
    const int n = c.passes, h = n / 2;
    for (int i = 0; i < n; ++i) {
        const orvik::gpu::RecordedDraw& d = own[static_cast<size_t>(i)];
        SCOPED_TRACE("pass " + std::to_string(i));
        EXPECT_EQ(d.pass, 0);
        EXPECT_EQ(d.Texture("_InputTex").id, i % 2 == 0 ? a : b);
        EXPECT_EQ(d.target.id, i % 2 == 0 ? b : a);
        EXPECT_EQ(d.Texture("_InputTex2").id, r.input.get());
        EXPECT_NEAR(d.Float("_Intensity"), c.base / n * (c.balance * h + (i - h)), 1e-6);
    }
    const orvik::gpu::RecordedDraw& blend = r.draws.back();
    EXPECT_EQ(blend.shader, "ETEffect_2_0_0_normal");
    EXPECT_EQ(blend.target.id, r.output.get());
    EXPECT_EQ(blend.Texture("_InputTexTop").id, n % 2 == 1 ? b : a);
    EXPECT_EQ(blend.Texture("_InputTexBottom").id, r.input.get());
    EXPECT_FLOAT_EQ(blend.Float("_Opacity"), 0.4f);
}

// ---- one pass of a streak shader against the CPU reference of the channel modes -------------------

// A pass drawn straight from an effect's shader on stripe images (_InputTex = StripeA,
// _InputTex2 = StripeB, varying along x or y): each output channel is that channel's mode over
// the samples the pass takes, and an off channel keeps the pixel's own value (_InputTex at the
// pixel: the streak so far, or the canvas).
struct PassCase {
    const char* name;
    const char* shader;
    int pass;
    bool alongX;
    std::vector<std::pair<const char*, float>> floats;
    std::vector<std::pair<const char*, int>> ints;
    orvik::Vector4 anchor{0.5f, 0.5f, 0.0f, 0.0f};
    // The sample positions along the stripes for output position t of n (clamped to the image
    // afterwards); from _InputTex2 when fromSecond, else from _InputTex.
    std::function<std::vector<int>(int t, int n)> taps;
    bool fromSecond = false;
    // The streak so far (_InputTex at t) is one of the samples (the iterative passes).
    bool ownIsSample = false;
};
inline void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
inline std::string PassCaseName(const ::testing::TestParamInfo<PassCase>& info) {
    std::string s = info.param.name;
    for (char& ch : s)
        if (ch == ' ' || ch == '-') ch = '_';
    return s;
}

constexpr int kStripeLong = 16, kStripeShort = 4;

inline void ExpectPassModes(const PassCase& c) {
    const int w = c.alongX ? kStripeLong : kStripeShort, h = c.alongX ? kStripeShort : kStripeLong;
    const int n = c.alongX ? w : h;
    const Pixels a = Stripes(w, h, c.alongX, StripeA), b = Stripes(w, h, c.alongX, StripeB);
    auto material = effectshadertest::MaterialOf(c.shader);
    material->SetTexture("_InputTex", effectshadertest::MakeTexture(a, w, h));
    material->SetTexture("_InputTex2", effectshadertest::MakeTexture(b, w, h));
    material->SetVector("_Anchor", c.anchor);
    for (const auto& [k, v] : c.floats) material->SetFloat(k, v);
    for (const auto& [k, v] : c.ints) material->SetInt(k, v);
    const Pixels& second = c.fromSecond ? b : a;
    for (const Channels& modes : {Channels{0, 1, 2, 3}, Channels{1, 2, 3, 0}, Channels{2, 3, 0, 1}, Channels{3, 0, 1, 2}}) {
        material->SetInt("_ModeR", modes[0]);
        material->SetInt("_ModeG", modes[1]);
        material->SetInt("_ModeB", modes[2]);
        material->SetInt("_ModeA", modes[3]);
        const Pixels got = effectshadertest::Draw(*material, c.pass, w, h);
        SCOPED_TRACE(std::string(c.name) + " modes " + std::to_string(modes[0]) + std::to_string(modes[1]) +
                     std::to_string(modes[2]) + std::to_string(modes[3]));
        ExpectImage(got, w, h, [&](int x, int y, int ch) {
            const int t = c.alongX ? x : y;
            const double own = Px(a, w, x, y, ch);
            std::vector<double> samples;
            if (c.ownIsSample) samples.push_back(own);
            for (int at : c.taps(t, n)) {
                at = std::clamp(at, 0, n - 1);  // reads clamp at the edge
                samples.push_back(c.alongX ? Px(second, w, at, y, ch) : Px(second, w, x, at, ch));
            }
            return modes[ch] == 3 ? own : Combine(modes[ch], samples);
        }, 1);
    }
}

}  // namespace streaktest
