#pragma once
// Tests of the burning wipe, the film burn and the noise fade (5_46, 5_52, 5_97): the noise
// picture "ET_Noise256.png" of the resource root as a texture input, the fixtures they are drawn
// on, and the check that every key renders both fixtures.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/EffectFamilyTestSupport.h"

namespace burnfadetest {

using efftest::Image;

// The noise picture of the resource root as RGBA rows in texture order (bottom-up).
inline Image NoisePicture() {
    orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes("ET_Noise256", "png"),
                                          orvik::Resources::ResolvePath("ET_Noise256", "png").string());
    orvik::FlipRows(img);
    return efftest::MakeImage(img.width, img.height, [&](int x, int y) -> std::array<int, 4> {
        const std::uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * img.channels];
        const int g = img.channels >= 3 ? p[1] : p[0];
        const int b = img.channels >= 3 ? p[2] : p[0];
        const int a = img.channels == 4 ? p[3] : (img.channels == 2 ? p[1] : 255);
        return {p[0], g, b, a};
    });
}

// A picture handed to the effect as its noise input "_InputTexNoise", as a host layer hands it.
inline void SetNoise(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& noise) {
    e.UpdateEffectParameterAsync(efftest::Param("_InputTexNoise", ET::ETParamType::UrlInput, ET::ETTexturePtr(noise)));
}

// 32 x 32, colours varying, alpha 200 .. 255.
inline Image OpaqueishPicture(int w = 32, int h = 32) {
    return efftest::MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        return {40 + x * 5, 30 + y * 6, 220 - x * 4, 200 + (x + y) % 56};
    });
}

// Each key, loaded with its defaults at frame 4 of 30 fps (the keys with a noise input given the
// noise picture), renders the gradient fixture and a 24 x 10 picture: status Rendered, no
// temporary held, at the input's size, and changed from the input where `changes` says so.
struct FixtureKey {
    const char* key;
    bool takesNoise;
    bool defaultsChangeThePicture;
};
inline void ExpectEveryKeyRendersBothFixtures(std::initializer_list<FixtureKey> keys) {
    for (const FixtureKey& k : keys)
        for (const Image& fixture : {efftest::GradientFixture(), OpaqueishPicture(24, 10)}) {
            SCOPED_TRACE(std::string(k.key) + " " + std::to_string(fixture.w));
            auto e = efftest::MakeLoaded(k.key);
            cat5test::SetFrame(*e, 30, 4);
            if (k.takesNoise) SetNoise(*e, efftest::MakeTexture(NoisePicture()));
            const Image out = efftest::RenderRoot(*e, fixture);  // status Rendered, no temporary held
            EXPECT_EQ(out.w, fixture.w);
            EXPECT_EQ(out.h, fixture.h);
            if (k.defaultsChangeThePicture)
                EXPECT_GT(efftest::MaxDifference(out, fixture), 10);
            else
                EXPECT_LE(efftest::MaxDifference(out, fixture), 1);
        }
}

}  // namespace burnfadetest
