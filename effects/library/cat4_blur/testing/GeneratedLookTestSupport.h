#pragma once
// Test helpers of the generated looks (glowing fibres, dot tunnel, glowing tunnels): a frame
// context with a keyframed `_Speed`, and CPU references of the two blends with alpha that lay
// a look over its source (normal 0 and add 20).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace lookstest {

using cat4test::Image;
using Ctx = ET::ETEffect_Ability_FPS_Struct;

// A context at `frame` of `fps` whose `_Speed` has the value speeds[i] at frame i (and nothing
// else has keyframes).
inline Ctx SpeedContext(std::int32_t fps, std::int64_t frame, const std::map<std::int64_t, double>& speeds) {
    Ctx c;
    c.FPS = fps;
    c.CurrentFrame = frame;
    c.RFI = frame;
    c.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& key) {
        Ctx::KeyFrameMap m;
        if (key != "_Speed") return m;
        for (const auto& [f, v] : speeds) m[f] = std::make_shared<Ctx::AllKeyFramesStruct<double>>(v);
        return m;
    };
    return c;
}

// A constant speed at frames 0 .. frames - 1.
inline std::map<std::int64_t, double> Constant(double speed, std::int64_t frames) {
    std::map<std::int64_t, double> m;
    for (std::int64_t i = 0; i < frames; ++i) m[i] = speed;
    return m;
}

inline void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(cat4test::Param(key, ET::ETParamType::Vector4, v));
}
inline void SetColor(ET::ETEffect& e, const std::string& key, orvik::Color c) {
    e.UpdateEffectParameterAsync(cat4test::Param(key, ET::ETParamType::Color, c));
}

// Normal blend with alpha: straight-alpha source-over of the look L onto the source S.
inline Image NormalOver(const Image& look, const Image& src) {
    return cat4test::MakeImage(src.w, src.h, [&](int x, int y) -> std::array<int, 4> {
        const double la = look.at(x, y, 3) / 255.0, sa = src.at(x, y, 3) / 255.0;
        const double ao = la + sa * (1 - la);
        std::array<int, 4> o{0, 0, 0, 0};
        if (ao <= 0) return o;
        for (int c = 0; c < 3; ++c) {
            const double co = (la * look.at(x, y, c) / 255.0 + (1 - la) * sa * src.at(x, y, c) / 255.0) / ao;
            o[c] = static_cast<int>(std::lround(std::clamp(co, 0.0, 1.0) * 255));
        }
        o[3] = static_cast<int>(std::lround(ao * 255));
        return o;
    });
}

// Add blend with alpha: premultiplied colours and alphas summed, each clamped to 1.
inline Image AddOver(const Image& look, const Image& src) {
    return cat4test::MakeImage(src.w, src.h, [&](int x, int y) -> std::array<int, 4> {
        const double la = look.at(x, y, 3) / 255.0, sa = src.at(x, y, 3) / 255.0;
        const double ao = std::min(la + sa, 1.0);
        std::array<int, 4> o{0, 0, 0, 0};
        if (ao <= 0) return o;
        for (int c = 0; c < 3; ++c) {
            const double sum = std::min(look.at(x, y, c) / 255.0 * la + src.at(x, y, c) / 255.0 * sa, 1.0);
            o[c] = static_cast<int>(std::lround(std::clamp(sum / ao, 0.0, 1.0) * 255));
        }
        o[3] = static_cast<int>(std::lround(ao * 255));
        return o;
    });
}

// Renders `effect` on `input` at the context and reads the output back.
inline Image RenderAt(ET::ETEffect& effect, const Image& input, const Ctx& ctx) {
    effect.SetFPSParameter(ctx);
    return cat4test::RenderRoot(effect, input);
}

// The schedule and the pixels of the blend modes, for the look of `key` as configured by
// `setup`: 999 is one pass 0 of the look's shader straight into the output; 0 and 20 draw that
// pass into a temporary of the output's size, then the dispatcher's blend with alpha writes the
// output, equal to the CPU blend of the look alone over the source.
inline void ExpectBlendModes(const std::string& key, const std::function<void(ET::ETEffect&)>& setup) {
    for (const Image& src : {cat4test::GradientFixture(), cat4test::BrightPixelFixture()}) {
        SCOPED_TRACE(std::to_string(src.w) + "x" + std::to_string(src.h));
        auto alone = cat4test::MakeLoaded(key);
        setup(*alone);
        Image look;
        {
            orvik::gpu::DrawRecorder rec;
            look = RenderAt(*alone, src, SpeedContext(30, 10, Constant(1, 10)));
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_EQ(rec[0].shader, alone->ShaderName());
        }
        for (int mode : {0, 20}) {
            SCOPED_TRACE("mode " + std::to_string(mode));
            auto e = cat4test::MakeLoaded(key);
            setup(*e);
            cat4test::SetInt(*e, "_BlendMode", mode);
            e->SetFPSParameter(SpeedContext(30, 10, Constant(1, 10)));
            cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(src));
            auto out = cat4test::MakeTarget(src.w, src.h);
            orvik::gpu::DrawRecorder rec;
            cat4test::RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 2u);
            EXPECT_EQ(rec[0].shader, e->ShaderName());
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_NE(rec[0].target.id, out.get());
            EXPECT_EQ(rec[0].target.width, src.w);
            EXPECT_EQ(rec[0].target.height, src.h);
            EXPECT_NE(rec[1].shader.find("2_" + std::to_string(mode) + "_1"), std::string::npos) << rec[1].shader;
            EXPECT_EQ(rec[1].target.id, out.get());
            EXPECT_EQ(rec[1].Texture("_InputTexTop").id, rec[0].target.id);
            const Image got = cat4test::ReadBack(*out);
            const Image want = mode == 0 ? NormalOver(look, src) : AddOver(look, src);
            EXPECT_LE(cat4test::MaxDifference(got, want), 2);
        }
    }
}

}  // namespace lookstest
