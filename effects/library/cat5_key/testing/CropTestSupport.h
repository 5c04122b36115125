#pragma once
// Tests of the crops (5_10, 5_11, 5_45, 5_50, 5_51): the render of every key with its defaults on
// the shared fixtures, and the failure of the draws that read their target without one.
#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <initializer_list>
#include <string>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace croptest {

using namespace efftest;
// Every key as a host layer renders it with its defaults, on the two shared fixtures (16 x 16
// colour gradient with alpha, 32 x 16 bright pixel): the defaults remove nothing (an opaque white
// mask for the crop masks), except 5_11_0's square window on the 2:1 fixture, which keeps the
// middle 16 columns. Pixels are kept bit for bit; no temporary is left.
inline void ExpectDefaultsKeepThePictureOnBothFixtures(std::initializer_list<const char*> keys) {
    const Image fixtures[] = {GradientFixture(), BrightPixelFixture()};
    for (const char* key : keys)
        for (const Image& in : fixtures) {
            SCOPED_TRACE(std::string(key) + " on " + std::to_string(in.w) + "x" + std::to_string(in.h));
            auto e = MakeLoaded(key);
            if (std::string(key).rfind("5_51_", 0) == 0)
                SetTexture(*e, "_InputTexMask", MakeTexture(Flat(in.w, in.h, {255, 255, 255, 255})));
            const bool window = std::string(key) == "5_11_0" && in.w != in.h;
            const Image want = MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
                if (window && (x < 8 || x > 23)) return {0, 0, 0, 0};
                return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
            });
            EXPECT_EQ(RenderRoot(*e, in), want);
        }
}

// The draw reads the target before drawing (its format, its shape): without a render texture to
// look at it fails naming the effect instead of reading through a null target.
inline void ExpectMissingRenderTextureOutputFailsNamingTheKey(const char* key) {
    using F = ET::ETShaderFactory;
    SCOPED_TRACE(key);
    auto e = MakeLoaded(key);
    e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(GradientFixture()), "");
    orvik::gpu::DrawRecorder rec;
    try {
        e->DoBlit(0, 0, nullptr, 0);
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& ex) {
        EXPECT_EQ(std::string(ex.what()),
                  ET::ETDebug::AssertTag() + "裁剪 " + key + " 的输出 output 不是 RenderTexture");
    }
    EXPECT_EQ(rec.size(), 0u);
}

}  // namespace croptest
