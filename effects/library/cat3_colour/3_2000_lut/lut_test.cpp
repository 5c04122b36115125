// Colour lookup 3_2000_0: schema, the identity lookup image reproduces the input whatever the
// mix control, and a graded lookup image against the CPU trilinear read with the mix by
// strength and direction.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/library/cat3_colour/3_2000_lut/ETEffect_3_2000_0_lut.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/library/cat3_colour/testing/PhotoLookupTestSupport.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace lut_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::Vector4;

TEST(Lut, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_2000_0", &ET::ETEffect_3_2000_0_lut::GetEffectDescription, "<3_2000_0>[颜色lut]", 20211021,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_InputTexLut", ETParamType::UrlInput, "null", "Texture (lut)"},
                    {"_ParamData", ETParamType::Vector4, "(0, 0, 0, 0)", "_ParamData"},
                    {"_ParamControl", ETParamType::Vector4, "(0, 0, 0, 0)", "_ParamControl"}}});
}

// The image as a texture (rows flipped: decoded images run top row first).
Image FromDecoded(const orvik::Image& d) {
    return MakeImage(d.width, d.height, [&](int x, int y) -> std::array<int, 4> {
        const uint8_t* p = d.pixels.data() + static_cast<size_t>(d.height - 1 - y) * d.rowBytes() +
                           static_cast<size_t>(x * d.channels);
        return {p[0], p[1], p[2], d.channels == 4 ? p[3] : 255};
    });
}

Image RenderLut(const Image& input, const Image& lut, Vector4 data, Vector4 control) {
    auto e = MakeLoaded("3_2000_0");
    SetTexture(*e, "_InputTexLut", MakeTexture(lut));
    SetVector(*e, "_ParamData", data);
    SetVector(*e, "_ParamControl", control);
    return RenderRoot(*e, input);
}

const Vector4 kStandardLayout{63.0f, 0.125f, 8.0f, 0.001953125f};

TEST(Lut, IdentityLookupReproducesTheInputForAnyControl) {
    const std::string name = "CubeFile/lut64_org";
    const Image identity = FromDecoded(orvik::DecodeImage(orvik::Resources::LoadBytes(name, "png")));
    ASSERT_EQ(identity.w, 512);
    const std::vector<Vector4> controls = {{0, 0, 0, 0},       {0.5f, 0.5f, 0, 1},   {0.5f, 0, 0, 1},
                                           {0, 0, 0, 1},       {0.3f, 0.9f, 0.1f, 0.7f}, {2, -1, 3, 0.25f}};
    const std::vector<Image> inputs = {GradientFixture(), Flat(8, 8, {37, 201, 129, 180}),
                                       MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
                                           return {x * 17, 255 - y * 17, (x * y * 3) % 256, 255};
                                       })};
    for (const Vector4& c : controls)
        for (const Image& in : inputs) {
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y << "," << c.z << "," << c.w << " on " << in.w << "x" << in.h);
            EXPECT_LE(MaxDifference(RenderLut(in, identity, kStandardLayout, c), in), 1);
        }
    // A layout left at its default (no levels) reads as the standard one.
    EXPECT_LE(MaxDifference(RenderLut(GradientFixture(), identity, {0, 0, 0, 0}, {0, 0, 0, 1}), GradientFixture()), 1);
}

// A small graded lookup: 4 levels in 2 x 2 tiles of 4 x 4 texels (8 x 8), the layout
// (3, 0.5, 2, 0.125); the grade is (1 - r, g^2, (b + r) / 2), stored as bytes.
int GradeByte(double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
std::array<int, 3> SmallGrade(int x, int yFromTop) {
    const double r = (x % 4) / 3.0, g = (yFromTop % 4) / 3.0, b = (2 * (yFromTop / 4) + x / 4) / 3.0;
    return {GradeByte(1 - r), GradeByte(g * g), GradeByte((b + r) / 2)};
}
LookupImage SmallLookup() {
    LookupImage l{3, 2, 8, 8, {}};
    l.texel = [](int x, int y) {
        const auto b = SmallGrade(x, y);
        return std::array<double, 3>{b[0] / 255.0, b[1] / 255.0, b[2] / 255.0};
    };
    return l;
}
Image SmallLookupImage() {
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        const auto b = SmallGrade(x, 7 - y);  // image rows bottom-up
        return {b[0], b[1], b[2], 255};
    });
}

struct MixCase {
    Vector4 control;
    double w, k;  // the strength and the direction the control stands for
};

TEST(Lut, GradedLookupMatchesTheTrilinearReadMixedByTheControl) {
    const std::vector<MixCase> cases = {
        {{0.5f, 0.5f, 0, 1}, 1.0, 1.0},     // 2 (0.5 - 0) / 0.5 - 1 = +1
        {{0.5f, 0.5f, 0, 0.4f}, 0.4, 1.0},
        {{0.5f, 0, 0, 0.6f}, 0.6, -1.0},    // 2 (0 - 0) / 0.5 - 1 = -1: the mirrored grade
        {{0, 0, 0, 0.5f}, 0.5, 1.0},        // no x: the grade itself
        {{0.8f, 0.6f, 0.2f, 1}, 1.0, 0.0},  // 2 (0.4) / 0.8 - 1 = 0: unchanged
        {{0.5f, 0.5f, 0, 0}, 0.0, 1.0},     // strength 0
    };
    const LookupImage ref = SmallLookup();
    const Image lut = SmallLookupImage();
    for (const Image& in : {GradientFixture(), Flat(8, 8, {90, 160, 220, 255})})
        for (const MixCase& mc : cases) {
            SCOPED_TRACE(testing::Message() << "k=" << mc.k << " w=" << mc.w << " on " << in.w);
            const Image want = MapPixels(in, [&](const Rgba& p) { return LookupMix(ref, p, mc.w, mc.k); });
            EXPECT_LE(MaxDifference(RenderLut(in, lut, {3, 0.5f, 2, 0.125f}, mc.control), want), 1);
        }
}

// Hand-computed corners of the small grade: black maps to (1, 0, 0), white to (0, 1, 1).
TEST(Lut, GradedLookupCornersByHand) {
    const Image in = MakeImage(2, 1, [](int x, int) -> std::array<int, 4> {
        return x == 0 ? std::array<int, 4>{0, 0, 0, 255} : std::array<int, 4>{255, 255, 255, 128};
    });
    const Image out = RenderLut(in, SmallLookupImage(), {3, 0.5f, 2, 0.125f}, {0.5f, 0.5f, 0, 1});
    const std::vector<int> want = {255, 0, 0, 255, 0, 255, 255, 128};
    EXPECT_EQ(std::vector<int>(out.px.begin(), out.px.end()), want);
}

}  // namespace
}  // namespace lut_test
