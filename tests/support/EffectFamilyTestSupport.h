#pragma once
// Helpers of the effect family tests (the *_test.cpp of the family folders, one test binary per
// category): small fixture textures, effects created by key and fed like a host layer feeds them,
// rendering and reading back, schema checks, and draw recording. Each category's support header
// brings these into its own namespace (cat3test, cat4test, ...).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/framework/shaders/ETString.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Task.h"
#include "render/ZRTempRTManager.h"
#include "support/EffectByKey.h"

namespace efftest {

// Every test of a category starts with no free texture in the temporary pool. The pool hands a
// request any free texture less than 10 pixels off the size asked for, so what an earlier test of
// the same process left there could change this test's temporary sizes and so its pixels.
class EmptyThePoolBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked);
    }
};
inline const bool kPoolEmptiedBeforeEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyThePoolBeforeEachTest);
    return true;
}();

// RGBA8 pixels, rows bottom-up, with their size.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;

    std::uint8_t at(int x, int y, int c) const { return px[static_cast<size_t>((y * w + x) * 4 + c)]; }
    std::uint8_t& at(int x, int y, int c) { return px[static_cast<size_t>((y * w + x) * 4 + c)]; }
    // The sum of one channel over the image.
    long Sum(int c) const {
        long s = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s += at(x, y, c);
        return s;
    }
    bool operator==(const Image& o) const { return w == o.w && h == o.h && px == o.px; }
};

inline std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// A w x h image whose pixel (x, y) is fn(x, y) = {r, g, b, a}.
inline Image MakeImage(int w, int h, const std::function<std::array<int, 4>(int, int)>& fn) {
    Image img{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = fn(x, y);
            for (int k = 0; k < 4; ++k) img.at(x, y, k) = Byte(c[static_cast<size_t>(k)]);
        }
    return img;
}

inline Image Flat(int w, int h, std::array<int, 4> c) {
    return MakeImage(w, h, [c](int, int) { return c; });
}

// Fixture 1: 16x16, colour gradients with a checker on top (no channel is linear, so a blur
// changes it everywhere) and an alpha pattern.
inline Image GradientFixture() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        const int checker = ((x / 2 + y / 2) % 2) * 60;
        return {x * 12 + checker, y * 12 + 60 - checker, 128 + checker, 255 - ((x * 5 + y * 3) % 7) * 20};
    });
}

// Fixture 2: w x h black (opaque) with one white pixel at (px, py).
inline Image BrightPixelFixture(int w = 32, int h = 16, int px = 16, int py = 8) {
    return MakeImage(w, h, [=](int x, int y) -> std::array<int, 4> {
        const int v = (x == px && y == py) ? 255 : 0;
        return {v, v, v, 255};
    });
}

// A texture holding the image (bilinear filtering, clamped).
inline std::shared_ptr<orvik::gpu::Texture2D> MakeTexture(const Image& img) {
    auto t = orvik::gpu::Texture2D::Create(img.w, img.h);
    t->LoadRawTextureData(img.px);
    t->Apply();
    return t;
}

inline std::shared_ptr<orvik::gpu::RenderTexture> MakeTarget(int w, int h) {
    auto rt = orvik::gpu::RenderTexture::Make(w, h);
    rt->Create();
    return rt;
}

// A target whose content is a copy of the image.
inline std::shared_ptr<orvik::gpu::RenderTexture> TargetHolding(const Image& img) {
    auto rt = MakeTarget(img.w, img.h);
    orvik::gpu::Graphics::Blit(MakeTexture(img), rt);
    return rt;
}

// The bilinear read of img at texture coordinates (u, v) with clamped edges, as the GPU samples a
// linear, clamped texture: channels 0..1.
inline std::array<double, 4> SampleBilinearClamped(const Image& img, double u, double v) {
    const double x = u * img.w - 0.5, y = v * img.h - 0.5;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto texel = [&](int xi, int yi, int c) {
        return img.at(std::clamp(xi, 0, img.w - 1), std::clamp(yi, 0, img.h - 1), c) / 255.0;
    };
    std::array<double, 4> r{};
    for (int c = 0; c < 4; ++c)
        r[c] = (texel(x0, y0, c) * (1 - fx) + texel(x0 + 1, y0, c) * fx) * (1 - fy) +
               (texel(x0, y0 + 1, c) * (1 - fx) + texel(x0 + 1, y0 + 1, c) * fx) * fy;
    return r;
}

inline Image ReadBack(orvik::gpu::Texture& t) { return Image{t.width(), t.height(), orvik::gpu::ReadPixelsBlocking(t)}; }

// The largest channel difference of two images of one size (255 for different sizes).
inline int MaxDifference(const Image& a, const Image& b) {
    if (a.w != b.w || a.h != b.h) return 255;
    int d = 0;
    for (size_t i = 0; i < a.px.size(); ++i) d = std::max(d, std::abs(int(a.px[i]) - int(b.px[i])));
    return d;
}

// ---- effects by key (MakeLoaded, Param and SetTexture: support/EffectByKey.h) -------------------

template <class T>
std::shared_ptr<T> MakeLoadedAs(const std::string& key) {
    auto effect = std::dynamic_pointer_cast<T>(MakeLoaded(key));
    if (!effect) throw std::runtime_error("effect " + key + " is not of the expected class");
    return effect;
}

inline void SetDouble(ET::ETEffect& e, const std::string& key, double v) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::Double, v));
}
inline void SetInt(ET::ETEffect& e, const std::string& key, std::int32_t v) {
    e.UpdateEffectParameterAsync(Param(key, ET::ETParamType::Int, v));
}

// The status of a render's task. An effect that computes on a worker thread (co_await
// SwitchToThreadPool()) comes back to the main thread through its posted queue: while the task is
// pending, the calling thread (the bound main thread) runs frames, as the app's frame loop does.
// Throws what the render threw; std::runtime_error when it does not end within maxSeconds.
inline ET::ETRenderStatus AwaitRender(orvik::Task<ET::ETRenderStatus> task, double maxSeconds = 60.0) {
    if (!task.IsCompleted() && !orvik::FrameLoop::RunUntil([&] { return task.IsCompleted(); }, maxSeconds))
        throw std::runtime_error("AwaitRender: the render did not end");
    return task.GetResult();
}

// Renders the root effect once into `out`; checks that no temporary is held afterwards.
inline void RenderInto(ET::ETEffect& effect, const std::shared_ptr<orvik::gpu::RenderTexture>& out) {
    EXPECT_EQ(AwaitRender(effect.Render(nullptr, out)), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect.HeldTemporaryCount(), 0u);
}

// Renders the root effect with `input` as its _InputTex into a new w x h target (by default the
// input's size) and reads it back.
inline Image RenderRoot(ET::ETEffect& effect, const Image& input, int w = 0, int h = 0) {
    SetTexture(effect, "_InputTex", MakeTexture(input));
    auto out = MakeTarget(w > 0 ? w : input.w, h > 0 ? h : input.h);
    RenderInto(effect, out);
    return ReadBack(*out);
}

// ---- schemas: key, kind, default, label and style of every parameter, in order -----------------

using Style = ET::ETEffectParamStyle::Type;

struct ParamSpec {
    const char* key;
    ET::ETParamType type;
    const char* value;  // the value as ParamValueToString prints it
    const char* label;
    Style style = Style::None;
    double min = 0, max = 0;  // slider
    std::vector<std::pair<std::string, std::string>> items = {};  // list: title, value
};

// A Double parameter on a slider from min to max.
inline ParamSpec DoubleSlider(const char* key, const char* value, const char* label, double min, double max) {
    return {key, ET::ETParamType::Double, value, label, Style::Slider, min, max};
}

struct KeySpec {
    const char* key;
    std::string (*description)();
    const char* descriptionText;
    int version;
    std::vector<ParamSpec> params;
};
inline void PrintTo(const KeySpec& s, std::ostream* os) { *os << s.key; }
inline std::string KeySpecName(const ::testing::TestParamInfo<KeySpec>& info) { return std::string("k") + info.param.key; }

// The schema list against the rows: key, type, default, label and style in order (`trace` names
// the list in the failure messages).
inline void ExpectSchemaRows(const ET::ETEffectParamList& schema, const std::vector<ParamSpec>& rows,
                             const std::string& trace) {
    ASSERT_EQ(schema.size(), rows.size());
    for (size_t i = 0; i < schema.size(); ++i) {
        const auto& got = *schema[i];
        const ParamSpec& want = rows[i];
        SCOPED_TRACE(trace + " " + want.key);
        EXPECT_EQ(got.paramKey, want.key);
        EXPECT_EQ(got.paramType, want.type);
        EXPECT_EQ(ET::ParamValueToString(got.paramValue), want.value);
        EXPECT_EQ(got.paramDesc, want.label);
        if (want.style == Style::None) {
            EXPECT_FALSE(got.paramStyle);
            continue;
        }
        ASSERT_TRUE(got.paramStyle);
        EXPECT_EQ(got.paramStyle->type, want.style);
        if (want.style == Style::Slider) {
            EXPECT_EQ(got.paramStyle->slider_min, want.min);
            EXPECT_EQ(got.paramStyle->slider_max, want.max);
        }
        if (want.style == Style::List) {
            ASSERT_EQ(got.paramStyle->list_items.size(), want.items.size());
            for (size_t k = 0; k < want.items.size(); ++k) {
                EXPECT_EQ(got.paramStyle->list_items[k].title, want.items[k].first);
                EXPECT_EQ(got.paramStyle->list_items[k].value, want.items[k].second);
            }
        }
    }
}

// The key creates the class its table row names, with the schema, description and version.
inline void ExpectKeySpec(const KeySpec& s) {
    std::string className;
    for (const auto& row : ET::ETEffectFactory::TableRows())
        if (std::string(s.key) == row.key) className = row.className;
    ASSERT_FALSE(className.empty()) << s.key << " has no table row";
    auto effect = MakeLoaded(s.key);
    const ET::ETEffect& made = *effect;
    EXPECT_EQ(ET::ETString::SimpleClassName(typeid(made)), className);
    EXPECT_EQ(effect->ShaderName(), className);
    EXPECT_EQ(effect->EffectName(), s.key);
    EXPECT_EQ(effect->GetVersion(), s.version);
    EXPECT_EQ(s.description(), s.descriptionText);

    ExpectSchemaRows(effect->OrgParameters(), s.params, s.key);
}

}  // namespace efftest

// ---- frame context with keyframed values (the animated looks) ----------------------------------

namespace efftest {

using KeyFrames = std::shared_ptr<std::map<std::int64_t, double>>;

// A frame context at `frame` of a clip at `fps` in which the parameter `key` has the keyframe
// values `values` (read on every call, so changing the map changes the keyframes).
inline void SetFrameWithKeyFrames(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, const std::string& key,
                                  KeyFrames values) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.GetAllKeyFramesByParam = [key, values](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        if (asked == key)
            for (const auto& [i, v] : *values) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// The value v at frames 0 … frames - 1.
inline KeyFrames ConstantKeyFrames(double v, std::int64_t frames) {
    auto m = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t i = 0; i < frames; ++i) (*m)[i] = v;
    return m;
}

}  // namespace efftest
