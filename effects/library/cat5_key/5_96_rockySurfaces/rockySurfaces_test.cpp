// Rocky surfaces 5_96_0: schema; the rock picture "_Type" picks; the rotation from the view angles
// and the angle; the lighting of a sloped rock against a CPU model; the four rock pictures of the
// resource folder as the host binds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_96_rockySurfaces/ETEffect_5_96_0_rockySurfaces.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/EffectFamilyTestSupport.h"

namespace rocky_surfaces_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using cat5test::SetColor;
using cat5test::SetVector;
using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;

constexpr const char* kShader = "ETEffect_5_96_0_rockySurfaces";

TEST(RockySurfaces, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_96_0",
                          &ET::ETEffect_5_96_0_rockySurfaces::GetEffectDescription,
                          "<5_96_0>[岩石]",
                          20240913,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_InputTex1", ETParamType::UrlInput, "null", "纹理"},  // the text names the picture only
                           {"_InputTex2", ETParamType::UrlInput, "null", "纹理"},
                           {"_InputTex3", ETParamType::UrlInput, "null", "纹理"},
                           {"_InputTex4", ETParamType::UrlInput, "null", "纹理"},
                           {"_Type", ETParamType::Int, "1", "纹理", Style::Slider, 1, 4},
                           DoubleSlider("_Depth", "1.5", "凸起", 0, 3),
                           {"_Position", ETParamType::Vector4, "(0, 0.2, -0.5, 0)", "位移"},
                           DoubleSlider("_Angle1", "0", "角度", -360, 360),
                           {"_AngleA", ETParamType::Vector4, "(0, 0, 0, 0)", "视角"},
                           {"_Color", ETParamType::Color, "RGBA(1, 0.6, 0, 1)", "颜色"},
                           DoubleSlider("_Strength", "1", "强度", 0, 20),
                           DoubleSlider("_Shadow", "0.5", "阴影", 0, 1),
                           {"_Angle", ETParamType::Vector4, "(0, 0.5, 2, 0)", "方向"}}});
}

void SetUrl(ET::ETEffect& e, const std::string& key, const TexturePtr& t) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::UrlInput, ET::ETTexturePtr(t)));
}

// The effect with four distinct rock textures bound as a host binds them.
struct Rocks {
    std::shared_ptr<ET::ETEffect> effect = MakeLoaded("5_96_0");
    std::array<TexturePtr, 4> tex;
    Rocks() {
        for (int k = 0; k < 4; ++k) {
            tex[k] = MakeTexture(Flat(4, 4, {40 * k, 60, 200 - 30 * k, 255}));
            SetUrl(*effect, "_InputTex" + std::to_string(k + 1), tex[k]);
        }
    }
};

TEST(RockySurfaces, TypePicksTheRockTexture) {
    struct Case {
        int type, picked;  // picked: 0 .. 3 for "_InputTex1" .. "_InputTex4"
    };
    const Case cases[] = {{0, 0}, {-3, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Rocks r;
        SetInt(*r.effect, "_Type", c.type);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*r.effect, GradientFixture());  // checks that no temporary is left
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].Texture("_InputTexA").id, r.tex[c.picked].get());
    }
}

TEST(RockySurfaces, RotationTakesTheViewAnglesAndTheAngle) {
    struct Case {
        orvik::Vector4 view;
        double angle;
    };
    const Case cases[] = {{{0, 0, 0, 0}, 0}, {{10, -20, 7, 9}, 45}, {{-35.5f, 60, 0, 0}, -300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Rocks r;
        SetVector(*r.effect, "_AngleA", c.view);
        SetDouble(*r.effect, "_Angle1", c.angle);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*r.effect, BrightPixelFixture());
        ASSERT_EQ(rec.size(), 1u);
        const orvik::Vector4 got = rec[0].Vector("_Rotation");
        EXPECT_FLOAT_EQ(got.x, c.view.x);
        EXPECT_FLOAT_EQ(got.y, c.view.y);
        EXPECT_FLOAT_EQ(got.z, float(c.angle));
        EXPECT_FLOAT_EQ(got.w, 0.0f);
    }
}

// A rock that rises evenly to the right: a 64 x 8 grey ramp, byte 4 x in column x, so the height
// rises by 4 x 64 / 255 per unit of the picture's width. Laid 1:1 over a square target (no turn,
// tilt, scale or offset), every pixel away from the picture's seam sees the same slope, so the
// normal is n = normalize(-k g, 0, 1), k = depth / 64, g = 256 / 255, and, with L = normalize(dir)
// and H = normalize(L + (0, 0, 1)):
//   shade = mix(1, max(n.L, 0) / L.z, shadow), gloss = max((n.H)^16 - H.z^16, 0),
//   out = layer x shade + colour x gloss x strength x 0.25 (layer alpha 1), clamped.
TEST(RockySurfaces, SlopeIsLitFromTheDirection) {
    const Image ramp = MakeImage(64, 8, [](int x, int) -> std::array<int, 4> { return {4 * x, 4 * x, 4 * x, 255}; });
    struct Case {
        orvik::Vector4 dir;
        double depth, shadow, strength;
    };
    const Case cases[] = {
        {{1, 0, 1, 0}, 64, 1, 0},     // light from the right: the slope turned away darkens
        {{-1, 0, 1, 0}, 64, 1, 0},    // from the left: brighter than flat
        {{-1, 0, 1, 0}, 64, 0.5, 0},  // half the shadow
        {{-1, 0, 2, 0}, 32, 1, 8},    // a gloss in the colour
        {{0, 0.5, 2, 0}, 0, 1, 20},   // no depth: flat, the layer unchanged
    };
    const std::array<int, 4> layer = {120, 100, 80, 255};
    const std::array<double, 3> colour = {1.0, 0.6, 0.0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir.x);
        SCOPED_TRACE(c.depth);
        Rocks r;
        SetUrl(*r.effect, "_InputTex1", MakeTexture(ramp));
        SetInt(*r.effect, "_Type", 1);
        SetVector(*r.effect, "_Position", {0, 0, 0, 0});
        SetVector(*r.effect, "_Angle", c.dir);
        SetDouble(*r.effect, "_Depth", c.depth);
        SetDouble(*r.effect, "_Shadow", c.shadow);
        SetDouble(*r.effect, "_Strength", c.strength);
        SetColor(*r.effect, "_Color", orvik::Color(1.0f, 0.6f, 0.0f, 1.0f));
        const Image got = RenderRoot(*r.effect, Flat(16, 16, layer));

        const double k = c.depth / 64.0, g = 256.0 / 255.0;
        const double nl = std::hypot(k * g, 1.0);
        const double n[3] = {-k * g / nl, 0, 1 / nl};
        const double ll = std::sqrt(c.dir.x * c.dir.x + c.dir.y * c.dir.y + c.dir.z * c.dir.z);
        const double l[3] = {c.dir.x / ll, c.dir.y / ll, c.dir.z / ll};
        const double hl = std::sqrt(l[0] * l[0] + l[1] * l[1] + (l[2] + 1) * (l[2] + 1));
        const double h[3] = {l[0] / hl, l[1] / hl, (l[2] + 1) / hl};
        const double ndl = std::max(n[0] * l[0] + n[1] * l[1] + n[2] * l[2], 0.0);
        const double shade = 1 + (ndl / l[2] - 1) * c.shadow;
        const double ndh = std::max(n[0] * h[0] + n[1] * h[1] + n[2] * h[2], 0.0);
        const double gloss = std::max(std::pow(ndh, 16) - std::pow(h[2], 16), 0.0);
        for (int y = 2; y < 14; ++y) {
            for (int x = 2; x < 14; ++x) {
                for (int ch = 0; ch < 3; ++ch) {
                    const double want = std::clamp(layer[ch] / 255.0 * shade + colour[ch] * gloss * c.strength * 0.25, 0.0, 1.0);
                    EXPECT_NEAR(got.at(x, y, ch), want * 255, 2.0) << x << "," << y << " channel " << ch;
                }
                EXPECT_EQ(got.at(x, y, 3), 255);
            }
        }
    }
}

// The rock pictures as the engine decodes them from the resource folder.
Image RockPicture(int k) {
    const std::string name = "FX_Nuvrel_Rock" + std::to_string(k);
    const orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes(name, "png"),
                                                orvik::Resources::ResolvePath(name, "png").string());
    EXPECT_EQ(img.channels, 4);
    return Image{img.width, img.height, img.pixels};
}

// Four opaque, tileable 256 x 256 rock surfaces with a real relief, each unlike the others.
TEST(RockySurfaces, RockPicturesAreOpaqueTileableAndDistinct) {
    std::vector<Image> pictures;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const Image p = RockPicture(k);
        ASSERT_EQ(p.w, 256);
        ASSERT_EQ(p.h, 256);
        int lo = 255, hi = 0;
        double innerX = 0, innerY = 0, seamX = 0, seamY = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                ASSERT_EQ(p.at(x, y, 3), 255);
                lo = std::min(lo, int(p.at(x, y, 1)));
                hi = std::max(hi, int(p.at(x, y, 1)));
                if (x < 255) innerX += std::abs(p.at(x + 1, y, 1) - p.at(x, y, 1));
                if (y < 255) innerY += std::abs(p.at(x, y + 1, 1) - p.at(x, y, 1));
            }
            seamX += std::abs(p.at(0, y, 1) - p.at(255, y, 1));
        }
        for (int x = 0; x < 256; ++x) seamY += std::abs(p.at(x, 0, 1) - p.at(x, 255, 1));
        EXPECT_GT(hi - lo, 60);
        // Across the wrap the picture changes no more than between neighbours inside it.
        EXPECT_LT(seamX / 256.0, 2.5 * innerX / (255.0 * 256.0) + 1);
        EXPECT_LT(seamY / 256.0, 2.5 * innerY / (255.0 * 256.0) + 1);
        pictures.push_back(p);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_GT(MaxDifference(pictures[a], pictures[b]), 60) << a << " " << b;
}

// The host binds the four pictures; each type shows its own rock on both fixtures.
TEST(RockySurfaces, RendersBothFixturesWithEachRockPicture) {
    std::array<TexturePtr, 4> rocks;
    for (int k = 0; k < 4; ++k) rocks[k] = MakeTexture(RockPicture(k + 1));
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        std::vector<Image> outs;
        for (int type = 1; type <= 4; ++type) {
            SCOPED_TRACE(type);
            auto e = MakeLoaded("5_96_0");
            for (int k = 0; k < 4; ++k) SetUrl(*e, "_InputTex" + std::to_string(k + 1), rocks[k]);
            SetInt(*e, "_Type", type);
            SetDouble(*e, "_Strength", 6);
            orvik::gpu::DrawRecorder rec;
            outs.push_back(RenderRoot(*e, fixture));  // checks that no temporary is left
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].Texture("_InputTexA").id, rocks[type - 1].get());
            EXPECT_GT(MaxDifference(outs.back(), fixture), 10);  // the relief shows
        }
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) EXPECT_GT(MaxDifference(outs[a], outs[b]), 5) << a << " " << b;
    }
}

}  // namespace
}  // namespace rocky_surfaces_test
