// Chromatic aberration 3_17_0 and 3_17_1: schemas, each channel shifted horizontally by its own
// amount in input pixels (edge pixels repeated beyond the edges, colours shifted premultiplied)
// against a CPU reference, zero amounts keeping the input, and 3_17_1's typed setup.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_17_aeChromaticAberration/ETChromaticAberration.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace ae_chromatic_aberration_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

std::vector<ParamSpec> ShiftSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_IntensityRed", ETParamType::Double, "0", "红色偏移", Style::Slider, -200, 200},
            {"_IntensityGreen", ETParamType::Double, "0", "绿色偏移", Style::Slider, -200, 200},
            {"_IntensityBlue", ETParamType::Double, "0", "蓝色偏移", Style::Slider, -200, 200}};
}

class ChannelShiftSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ChannelShiftSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    ChannelShift, ChannelShiftSchema,
    ::testing::Values(KeySpec{"3_17_0", &ET::ETEffect_3_17_0_aeChromaticAberration::GetEffectDescription,
                              "<3_17_0>[AE][Looks色差]", 20220129, ShiftSchema()},
                      KeySpec{"3_17_1", &ET::ETEffect_3_17_1_aeChromaticAberration::GetEffectDescription,
                              "<3_17_1>[AE][Looks色差]", 20220129, ShiftSchema()}),
    KeySpecName);

// Opaque columns: every column has its own red, green and blue, so any horizontal shift shows.
Image StripeFixture() {
    return MakeImage(16, 8, [](int x, int y) -> std::array<int, 4> {
        return {x * 15 + y, 255 - x * 13, (x * 37 + 20) % 256, 255};
    });
}

// The input read at pixel x - amount of row y with linear filtering between pixel centres, the
// position clamped to the centres of the edge pixels.
Rgba ReadShifted(const Image& in, int x, int y, double amount) {
    const double u = std::clamp(x - amount, 0.0, double(in.w - 1));
    const int x0 = static_cast<int>(std::floor(u)), x1 = std::min(x0 + 1, in.w - 1);
    const double f = u - x0;
    Rgba r{};
    for (int c = 0; c < 4; ++c) r[static_cast<size_t>(c)] = ((1 - f) * in.at(x0, y, c) + f * in.at(x1, y, c)) / 255.0;
    return r;
}

struct Shift {
    double red, green, blue;
};

// Channel k premultiplied from its own read; alpha the largest of the three reads.
Image ShiftReference(const Image& in, const Shift& s) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const Rgba r = ReadShifted(in, x, y, s.red), g = ReadShifted(in, x, y, s.green), b = ReadShifted(in, x, y, s.blue);
        const double a = std::max({r[3], g[3], b[3]});
        if (a <= 0) return {0, 0, 0, 0};
        const auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
        return {byte(r[0] * r[3] / a), byte(g[1] * g[3] / a), byte(b[2] * b[3] / a), byte(a)};
    });
}

void SetShift(ET::ETEffect& e, const Shift& s) {
    SetDouble(e, "_IntensityRed", s.red);
    SetDouble(e, "_IntensityGreen", s.green);
    SetDouble(e, "_IntensityBlue", s.blue);
}

// A red shift moves only the red channel, by that many pixels; green and blue stay bit-exact.
TEST(ChannelShift, RedOffsetMovesOnlyRed) {
    const Image in = StripeFixture();
    for (const double amount : {3.0, -2.0, 7.0}) {
        SCOPED_TRACE(amount);
        auto e = MakeLoaded("3_17_0");
        SetShift(*e, {amount, 0, 0});
        const Image out = RenderRoot(*e, in);
        const int d = static_cast<int>(amount);
        for (int y = 0; y < in.h; ++y)
            for (int x = 0; x < in.w; ++x) {
                EXPECT_EQ(out.at(x, y, 0), in.at(std::clamp(x - d, 0, in.w - 1), y, 0)) << x << "," << y;
                EXPECT_EQ(out.at(x, y, 1), in.at(x, y, 1)) << x << "," << y;
                EXPECT_EQ(out.at(x, y, 2), in.at(x, y, 2)) << x << "," << y;
                EXPECT_EQ(out.at(x, y, 3), 255);
            }
    }
}

TEST(ChannelShift, ShiftsMatchTheReference) {
    const Shift cases[] = {{3, 0, 0}, {0, -2, 0}, {0, 0, 5}, {2, -3, 1}, {-40, 0, 40}, {1.5, 0, -0.5}};
    for (const char* key : {"3_17_0", "3_17_1"}) {
        for (const Shift& s : cases) {
            SCOPED_TRACE(::testing::Message() << key << " " << s.red << " " << s.green << " " << s.blue);
            auto e = MakeLoaded(key);
            SetShift(*e, s);
            for (const Image& in : {StripeFixture(), GradientFixture()})
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), ShiftReference(in, s)), 2);
        }
    }
}

// A channel shifted onto a transparent area shows there at its own coverage: an opaque white pixel
// at x = 4 on transparent black with red shifted by 2 gives pure red at x = 6 (alpha 1) and
// cyan at x = 4.
TEST(ChannelShift, ShiftOntoTransparentKeepsTheChannelsCoverage) {
    const Image in = MakeImage(12, 4, [](int x, int) -> std::array<int, 4> {
        return x == 4 ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    auto e = MakeLoaded("3_17_0");
    SetShift(*e, {2, 0, 0});
    const Image out = RenderRoot(*e, in);
    for (int y = 0; y < 4; ++y) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(out.at(6, y, c), (std::array<int, 4>{255, 0, 0, 255})[static_cast<size_t>(c)]);
            EXPECT_EQ(out.at(4, y, c), (std::array<int, 4>{0, 255, 255, 255})[static_cast<size_t>(c)]);
            EXPECT_EQ(out.at(0, y, c), 0);
        }
    }
}

TEST(ChannelShift, ZeroAmountsKeepTheInput) {
    for (const char* key : {"3_17_0", "3_17_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetShift(*e, {0, 0, 0});
        for (const Image& in : {StripeFixture(), GradientFixture()}) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    }
}

// 3_17_1's SetupParams binds the input and sets the three amounts; the child draws with them.
TEST(ChannelShift, SetupParamsSetsWhatItSays) {
    const Image in = StripeFixture();
    const auto tex = MakeTexture(in);
    auto parent = MakeLoaded("3_17_0");
    auto child = std::dynamic_pointer_cast<ET::ETEffect_3_17_1_aeChromaticAberration>(
        parent->GetOrCreateCacheEffect("3_17_1", "3_17_1"));
    ASSERT_TRUE(child);
    const Shift s{4, -1, 2};
    child->SetupParams(tex, s.red, s.green, s.blue);
    using F = ETShaderFactory;
    EXPECT_EQ(child->GetMatTexture(F::P_InputTex), tex);
    EXPECT_TRUE(child->BoundInputIDs().count(F::P_InputTex));
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_IntensityRed), 4.0f);
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_IntensityGreen), -1.0f);
    EXPECT_FLOAT_EQ(child->GetMatFloat(F::P_IntensityBlue), 2.0f);
    auto out = MakeTarget(in.w, in.h);
    EXPECT_EQ(child->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_LE(MaxDifference(ReadBack(*out), ShiftReference(in, s)), 1);
}

}  // namespace
}  // namespace ae_chromatic_aberration_test
