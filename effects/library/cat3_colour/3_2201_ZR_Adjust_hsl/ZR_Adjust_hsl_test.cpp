// HSL 3_2201_0 and its separate-parameter wrapper 3_2201_1: schemas, the per-hue amounts through
// the three lookups against a CPU reference and hand-worked colours, and what the wrapper routes
// to its child.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2201_ZR_Adjust_hsl/ETEffect_3_2201_0_ZR_Adjust_hsl.h"
#include "effects/library/cat3_colour/3_2201_ZR_Adjust_hsl/ETEffect_3_2201_1_ZR_Adjust_hsl.h"
#include "effects/library/cat3_colour/testing/ZRAdjustTestSupport.h"

namespace zr_adjust_hsl_test {
namespace {

using namespace zradjusttest;
using ET::ETParamType;
using ET::ETShaderFactory;
using orvik::Vector4;

// Index r stands for the same hue range in these names, in the vector arrays and in kCentres, from
// 0 for red to 7 for magenta. The parameter keys are built by putting a name after "_Intensity",
// so reordering this list alone would pair keys with the wrong amounts.
const char* const kRanges[] = {"Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Purple", "Magenta"};

// Both effects take the same four textures, so the two expected schemas start from these rows and
// append their own amounts after them.
std::vector<ParamSpec> TextureRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_InputTexLut", ETParamType::RetainInput, "null", "输入lut"},
            {"_InputTexLut1", ETParamType::RetainInput, "null", "输入lut1"},
            {"_InputTexLut2", ETParamType::RetainInput, "null", "输入lut2"}};
}
// The vector rows follow the textures in range order. Their default is the zero vector, the amount
// that leaves the picture unchanged.
std::vector<ParamSpec> HslSchema() {
    auto rows = TextureRows();
    rows.push_back({"_IntensityRed", ETParamType::Vector4, "(0, 0, 0, 0)", "HSL_Red"});
    rows.push_back({"_IntensityOrange", ETParamType::Vector4, "(0, 0, 0, 0)", "HSL_Orange"});
    rows.push_back({"_IntensityYellow", ETParamType::Vector4, "(0, 0, 0, 0)", "HSL_Yellow"});
    rows.push_back({"_IntensityGreen", ETParamType::Vector4, "(0, 0, 0, 0)", "HSL_Green"});
    rows.push_back({"_IntensityCyan", ETParamType::Vector4, "(0, 0, 0, 0)", "HSL_Cyan"});
    rows.push_back({"_IntensityBlue", ETParamType::Vector4, "(0, 0, 0, 0)", "HSL_Blue"});
    rows.push_back({"_IntensityPurple", ETParamType::Vector4, "(0, 0, 0, 0)", "HSL_Purple"});
    rows.push_back({"_IntensityMagenta", ETParamType::Vector4, "(0, 0, 0, 0)", "HSL_Magenta"});
    return rows;
}
// The 24 separate rows, H, S and L of each range before the next range.
std::vector<ParamSpec> HslSeparateSchema() {
    constexpr ETParamType D = ETParamType::Double;
    auto rows = TextureRows();
    const std::vector<ParamSpec> separate = {
        {"_IntensityRed_H", D, "0", "HSL_Red_H"}, {"_IntensityRed_S", D, "0", "HSL_Red_S"}, {"_IntensityRed_L", D, "0", "HSL_Red_L"},
        {"_IntensityOrange_H", D, "0", "HSL_Orange_H"}, {"_IntensityOrange_S", D, "0", "HSL_Orange_S"}, {"_IntensityOrange_L", D, "0", "HSL_Orange_L"},
        {"_IntensityYellow_H", D, "0", "HSL_Yellow_H"}, {"_IntensityYellow_S", D, "0", "HSL_Yellow_S"}, {"_IntensityYellow_L", D, "0", "HSL_Yellow_L"},
        {"_IntensityGreen_H", D, "0", "HSL_Green_H"}, {"_IntensityGreen_S", D, "0", "HSL_Green_S"}, {"_IntensityGreen_L", D, "0", "HSL_Green_L"},
        {"_IntensityCyan_H", D, "0", "HSL_Cyan_H"}, {"_IntensityCyan_S", D, "0", "HSL_Cyan_S"}, {"_IntensityCyan_L", D, "0", "HSL_Cyan_L"},
        {"_IntensityBlue_H", D, "0", "HSL_Blue_H"}, {"_IntensityBlue_S", D, "0", "HSL_Blue_S"}, {"_IntensityBlue_L", D, "0", "HSL_Blue_L"},
        {"_IntensityPurple_H", D, "0", "HSL_Purple_H"}, {"_IntensityPurple_S", D, "0", "HSL_Purple_S"}, {"_IntensityPurple_L", D, "0", "HSL_Purple_L"},
        {"_IntensityMagenta_H", D, "0", "HSL_Magenta_H"}, {"_IntensityMagenta_S", D, "0", "HSL_Magenta_S"}, {"_IntensityMagenta_L", D, "0", "HSL_Magenta_L"}};
    // Appending keeps the textures in front: 4 texture rows and then 24 scalars, 28 rows in all.
    rows.insert(rows.end(), separate.begin(), separate.end());
    return rows;
}

// The parameter carries a whole key specification, so one test body covers both the vector effect
// and its wrapper, and the fixture needs no state.
class ZRAdjustHslSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ZRAdjustHslSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(ZRAdjustHsl, ZRAdjustHslSchema,
                         ::testing::Values(KeySpec{"3_2201_0", &ET::ETEffect_3_2201_0_ZR_Adjust_hsl::GetEffectDescription,
                                                   "<3_2201_0>[HSL]", 20220725, HslSchema()},
                                           KeySpec{"3_2201_1", &ET::ETEffect_3_2201_1_ZR_Adjust_hsl::GetEffectDescription,
                                                   "<3_2201_1>[HSL参数分离]", 20220824, HslSeparateSchema()}),
                         KeySpecName);

// ---- the adjustment ------------------------------------------------------------------------------

// The range centres in turns of hue, red again at 1.
constexpr double kCentres[9] = {0, 1.0 / 12, 1.0 / 6, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 5.0 / 6, 1};

// One look for each component, in the order in which HslReference applies them.
struct HslLooks {
    Lookup hue, saturation, lightness;
};

// The documented formula: memberships of the two neighbouring centres by smoothstep, faded in by
// min(1, 10 chroma); then the hue, saturation and lightness lookups in turn.
Rgb HslReference(const Rgb& c, const std::array<Vector4, 8>& v, const HslLooks& looks) {
    // The hue is compared with kCentres, so it has to be in turns (0..1), not degrees.
    const double h = RgbToHsv(c[0], c[1], c[2])[0];
    int i = 0;
    // The centres ascend, so the last one not above h wins. The loop stops at 7 because entry 8 is
    // red again and serves only as the upper end of magenta's interval; this also keeps i + 1
    // inside the array. For h = 0.25 the result is i = 2, yellow, with green as the neighbour.
    for (int k = 1; k < 8; ++k)
        if (h >= kCentres[k]) i = k;
    // The position between the two centres, 0 at the lower and 1 at the upper. For h = 0.9,
    // between magenta at 5/6 and red at 1, t is 0.4 and s is 0.16 * 2.2 = 0.352.
    const double t = std::clamp((h - kCentres[i]) / (kCentres[i + 1] - kCentres[i]), 0.0, 1.0);
    const double s = t * t * (3 - 2 * t);
    const double chroma = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
    // Hue means little in an almost grey pixel, so the amounts grow with chroma: 0 gives none,
    // 0.05 gives half, and 0.1 or more gives them in full.
    const double fade = std::min(1.0, 10 * chroma);
    const Vector4& a = v[static_cast<size_t>(i)];
    // The modulo closes the hue circle: after magenta (7) comes the vector of red (0), not a ninth
    // one.
    const Vector4& b = v[static_cast<size_t>((i + 1) % 8)];
    // The weights 1 - s and s sum to 1, so two neighbours with equal amounts give that amount
    // anywhere between them. The w component takes no part.
    const double ax = ((1 - s) * a.x + s * b.x) * fade, ay = ((1 - s) * a.y + s * b.y) * fade,
                 az = ((1 - s) * a.z + s * b.z) * fade;
    // The innermost call runs first: saturation reads the colour already changed by hue, and
    // lightness reads the result of both. The three amounts still come from the hue and chroma of
    // the original c, and are not measured again between the steps.
    return AdjustByLookup(looks.lightness, AdjustByLookup(looks.saturation, AdjustByLookup(looks.hue, c, ax), ay), az);
}

// The effect receives only the texture of each look, while HslReference takes the whole Lookup.
// Calling both with the same v and looks keeps the render and its reference in step.
void SetHsl(ET::ETEffect& e, const std::array<Vector4, 8>& v, const HslLooks& looks) {
    SetTexture(e, "_InputTexLut", looks.hue.texture);
    SetTexture(e, "_InputTexLut1", looks.saturation.texture);
    SetTexture(e, "_InputTexLut2", looks.lightness.texture);
    for (size_t r = 0; r < 8; ++r) SetVector(e, std::string("_Intensity") + kRanges[r], v[r]);
}

// The three looks differ on purpose of the comparison: if they were equal, textures exchanged
// between the hue, saturation and lightness keys would give the same picture.
HslLooks SyntheticLooks() { return {MakeLookup(RotateChannels), MakeLookup(Squares), MakeLookup(Invert)}; }

// The neutral state: tests overwrite single ranges on top of it, and the wrapper's draw is
// compared with it when no amount is set.
const std::array<Vector4, 8> kZero{};

TEST(ZRAdjustHsl, ZeroVectorsLeaveTheInputWhateverTheLookups) {
    const HslLooks looks = SyntheticLooks();
    auto e = MakeLoaded("3_2201_0");
    SetHsl(*e, kZero, looks);
    // These looks change colours strongly, so an unchanged picture shows that zero amounts cancel
    // all three lookups. The tolerance of 1 leaves room for byte rounding.
    for (const Image& in : LookupFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);

    // Non-zero amounts through the bundled identity lookup change nothing either.
    const auto identity = BundledIdentityLookup();
    // A missing bundled texture ends the test here, before it can be bound and blur the cause of a
    // failure.
    ASSERT_TRUE(identity);
    auto id = MakeLoaded("3_2201_0");
    SetTexture(*id, "_InputTexLut", identity);
    SetTexture(*id, "_InputTexLut1", identity);
    SetTexture(*id, "_InputTexLut2", identity);
    // With an identity lookup lut(c) - c is 0, so c + a (lut(c) - c) stays c for positive,
    // negative and fractional a alike.
    for (size_t r = 0; r < 8; ++r) SetVector(*id, std::string("_Intensity") + kRanges[r], Vector4(1, -1, 0.5f, 0));
    for (const Image& in : LookupFixtures()) EXPECT_LE(MaxDifference(RenderRoot(*id, in), in), 1);
}

TEST(ZRAdjustHsl, PerHueAmountsMatchTheReference) {
    const HslLooks looks = SyntheticLooks();
    const std::array<std::array<Vector4, 8>, 3> cases = {{
        // every range its own amounts
        {Vector4(1, 0, 0, 0), Vector4(0.5f, 0.5f, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, 1, 0),
         Vector4(-1, 0, 0.5f, 0), Vector4(0.25f, -0.5f, 0, 0), Vector4(0, 0, -1, 0), Vector4(1, 1, 1, 0)},
        // one range only
        {Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0), Vector4(0.8f, 0.8f, 0.8f, 0),
         Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0), Vector4(0, 0, 0, 0)},
        // all the same: the memberships sum to 1, so every coloured pixel takes these amounts
        {Vector4(0.5f, 0.5f, 0.5f, 0), Vector4(0.5f, 0.5f, 0.5f, 0), Vector4(0.5f, 0.5f, 0.5f, 0),
         Vector4(0.5f, 0.5f, 0.5f, 0), Vector4(0.5f, 0.5f, 0.5f, 0), Vector4(0.5f, 0.5f, 0.5f, 0),
         Vector4(0.5f, 0.5f, 0.5f, 0), Vector4(0.5f, 0.5f, 0.5f, 0)},
    }};
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(k);
        // Each table gets a fresh effect, so no vector is carried over from the table before. The
        // parameters are set once and then serve for every fixture image.
        auto e = MakeLoaded("3_2201_0");
        SetHsl(*e, cases[k], looks);
        for (const Image& in : LookupFixtures()) {
            // The reference is worked out pixel by pixel from the input, and alpha is copied
            // because the adjustment must leave it alone.
            const Image want = MapPixels(in, [&](const Rgba& p) {
                const Rgb c = HslReference({p[0], p[1], p[2]}, cases[k], looks);
                return Rgba{c[0], c[1], c[2], p[3]};
            });
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 2);
        }
    }
}

// One flat input colour, the single range that gets amounts, and the colour expected from it.
// Input and output are in bytes; out has no alpha because the test compares that with the input's
// own.
struct HslHandCase {
    const char* what;
    std::array<int, 4> in;
    const char* range;  // the only range with a vector
    Vector4 amounts;
    std::array<double, 3> out;  // bytes
    double tolerance;
};

// With the negative as all three looks: an amount a moves a channel v to v + a (1 - 2v).
TEST(ZRAdjustHsl, HandWorkedColours) {
    const Lookup invert = MakeLookup(Invert);
    const HslHandCase cases[] = {
        // orange (hue 30.1 degrees) is all orange: lightness 1 inverts it
        {"orange", {255, 128, 0, 255}, "Orange", Vector4(0, 0, 1, 0), {0, 127, 255}, 1},
        // hue 15 degrees is half red, half orange (smoothstep(0.5) = 0.5): red's hue 1 is a = 0.5
        // (0.502 here), which takes every channel to 0.5
        {"red-orange", {255, 64, 0, 200}, "Red", Vector4(1, 0, 0, 0), {127.5, 127.5, 127.5}, 1.5},
        // green lies outside red's reach
        {"green", {0, 255, 0, 255}, "Red", Vector4(1, 1, 1, 0), {0, 255, 0}, 1},
        // a grey has no hue and keeps its colour even though its hue reads as red
        {"grey", {128, 128, 128, 255}, "Red", Vector4(1, 1, 1, 0), {128, 128, 128}, 1},
        // chroma 13/255 takes 130/255 of the amounts: lightness 0.5 is a = 65/255, so a byte v
        // becomes v (1 - 130/255) + 65
        {"near grey", {140, 127, 127, 255}, "Red", Vector4(0, 0, 0.5f, 0), {140 * 125 / 255.0 + 65, 127 * 125 / 255.0 + 65, 127 * 125 / 255.0 + 65}, 1},
    };
    for (const HslHandCase& hc : cases) {
        SCOPED_TRACE(hc.what);
        auto e = MakeLoaded("3_2201_0");
        // All eight vectors are zeroed first and one is then overwritten, so any change in colour
        // comes from the named range.
        SetHsl(*e, kZero, {invert, invert, invert});
        SetVector(*e, std::string("_Intensity") + hc.range, hc.amounts);
        // The image is a single flat colour, so one inner pixel stands for the whole result.
        const Image out = RenderRoot(*e, Flat(8, 8, hc.in));
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(out.at(3, 4, c), hc.out[static_cast<size_t>(c)], hc.tolerance) << c;
        // Alpha must match exactly, without the tolerance of the colours. The red-orange case uses
        // 200, so an output forced to opaque would fail.
        EXPECT_EQ(out.at(3, 4, 3), hc.in[3]);
    }
}

// ---- the wrapper ---------------------------------------------------------------------------------

const char* const kHslShader = "ETEffect_3_2201_0_ZR_Adjust_hsl";

// The eight vectors the child's draw saw, in range order.
std::array<Vector4, 8> VectorsDrawn(const orvik::gpu::RecordedDraw& d) {
    // The values are read by name from the recorded draw, so a vector stored in the wrapper but
    // not passed on would be noticed.
    std::array<Vector4, 8> v{};
    for (size_t r = 0; r < 8; ++r) v[r] = d.Vector(std::string("_Intensity") + kRanges[r]);
    return v;
}

// The checks do not stop at the first mismatch, so one run reports each wrong range under its
// name. The float comparison allows for the last-digit differences between amounts computed as
// double and as float.
void ExpectVectors(const std::array<Vector4, 8>& got, const std::array<Vector4, 8>& want) {
    for (size_t r = 0; r < 8; ++r) {
        SCOPED_TRACE(kRanges[r]);
        EXPECT_FLOAT_EQ(got[r].x, want[r].x);
        EXPECT_FLOAT_EQ(got[r].y, want[r].y);
        EXPECT_FLOAT_EQ(got[r].z, want[r].z);
        EXPECT_FLOAT_EQ(got[r].w, want[r].w);
    }
}

// Each separate key lands in x, y or z of its range's vector, nothing else changes, and w stays 0.
TEST(ZRAdjustHslSeparate, EachKeyFillsOneComponentOfItsRangeAndWStaysZero) {
    // The range is an index into kRanges; the component is 0 for x (H), 1 for y (S) and 2 for z
    // (L).
    struct Step {
        const char* key;
        double value;
        size_t range;
        int component;
    };
    // The fifth step sets "_IntensityRed_S" a second time: -0.5 has to replace the earlier 0.25,
    // not add to it, while magenta, orange and cyan keep their values.
    const Step steps[] = {{"_IntensityRed_S", 0.25, 0, 1},      {"_IntensityMagenta_L", 0.5, 7, 2},
                          {"_IntensityOrange_H", -0.75, 1, 0}, {"_IntensityCyan_L", 1.0, 4, 2},
                          {"_IntensityRed_S", -0.5, 0, 1},     {"_IntensityPurple_H", 0.125, 6, 0}};
    auto e = MakeLoaded("3_2201_1");
    SetTexture(*e, "_InputTexLut", BundledIdentityLookup());
    SetTexture(*e, "_InputTexLut1", BundledIdentityLookup());
    SetTexture(*e, "_InputTexLut2", BundledIdentityLookup());
    // The effect and this expectation both live through all the steps, so each draw is checked
    // against everything set so far and not just the newest key.
    std::array<Vector4, 8> want{};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        SetDouble(*e, s.key, s.value);
        (s.component == 0 ? want[s.range].x : s.component == 1 ? want[s.range].y : want[s.range].z) = float(s.value);
        // A new recorder for each step, made before the render, so a size of 1 means that this
        // render made a single draw: the child's, with none from the wrapper itself.
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {200, 40, 90, 255}));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kHslShader);
        ExpectVectors(VectorsDrawn(rec[0]), want);
    }

    // All 24 at once: (h, s, l, 0) for each range.
    auto all = MakeLoaded("3_2201_1");
    for (size_t r = 0; r < 8; ++r) {
        // Red gets (0.1, -0.05, 0.02) and magenta (0.8, -0.4, 0.16). The three components differ
        // within a range and each component differs from range to range, so swapped components or
        // ranges show up. Every element of want is overwritten, so nothing remains from the steps
        // above.
        want[r] = Vector4(0.1f * float(r + 1), -0.05f * float(r + 1), 0.02f * float(r + 1), 0);
        SetDouble(*all, std::string("_Intensity") + kRanges[r] + "_H", 0.1 * double(r + 1));
        SetDouble(*all, std::string("_Intensity") + kRanges[r] + "_S", -0.05 * double(r + 1));
        SetDouble(*all, std::string("_Intensity") + kRanges[r] + "_L", 0.02 * double(r + 1));
    }
    SetTexture(*all, "_InputTexLut", BundledIdentityLookup());
    SetTexture(*all, "_InputTexLut1", BundledIdentityLookup());
    SetTexture(*all, "_InputTexLut2", BundledIdentityLookup());
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*all, Flat(8, 8, {200, 40, 90, 255}));
    ASSERT_EQ(rec.size(), 1u);
    ExpectVectors(VectorsDrawn(rec[0]), want);
}

// At the defaults the child sees zero vectors and draws the input unchanged, whatever the looks.
TEST(ZRAdjustHslSeparate, DefaultsSendZeroVectorsAndKeepTheInput) {
    // No amount is set in this test, and the looks are far from neutral, so an unchanged picture
    // has to come from the zero defaults.
    const HslLooks looks = SyntheticLooks();
    auto e = MakeLoaded("3_2201_1");
    SetTexture(*e, "_InputTexLut", looks.hue.texture);
    SetTexture(*e, "_InputTexLut1", looks.saturation.texture);
    SetTexture(*e, "_InputTexLut2", looks.lightness.texture);
    for (const Image& in : LookupFixtures()) {
        orvik::gpu::DrawRecorder rec;
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
        ASSERT_EQ(rec.size(), 1u);
        ExpectVectors(VectorsDrawn(rec[0]), kZero);
    }
}

// Rendered as a host renders it, the separate values and the looks give the HSL adjustment.
TEST(ZRAdjustHslSeparate, RendersTheAdjustmentOfItsValues) {
    const HslLooks looks = SyntheticLooks();
    auto e = MakeLoaded("3_2201_1");
    SetTexture(*e, "_InputTexLut", looks.hue.texture);
    SetTexture(*e, "_InputTexLut1", looks.saturation.texture);
    SetTexture(*e, "_InputTexLut2", looks.lightness.texture);
    // This array repeats by hand what the scalars below set: index 0 is red, 3 green and 5 blue.
    // Keys that are not set, such as "_IntensityRed_S", correspond to the zeros, so a change to
    // one side needs the same change to the other.
    std::array<Vector4, 8> v{};
    v[0] = Vector4(0.5f, 0, 1, 0);
    v[3] = Vector4(0, 1, -0.5f, 0);
    v[5] = Vector4(-1, 0.25f, 0, 0);
    SetDouble(*e, "_IntensityRed_H", 0.5);
    SetDouble(*e, "_IntensityRed_L", 1);
    SetDouble(*e, "_IntensityGreen_S", 1);
    SetDouble(*e, "_IntensityGreen_L", -0.5);
    SetDouble(*e, "_IntensityBlue_H", -1);
    SetDouble(*e, "_IntensityBlue_S", 0.25);
    for (const Image& in : LookupFixtures()) {
        const Image want = MapPixels(in, [&](const Rgba& p) {
            const Rgb c = HslReference({p[0], p[1], p[2]}, v, looks);
            return Rgba{c[0], c[1], c[2], p[3]};
        });
        // The reference and the tolerance are the ones used for the vector effect, so the wrapper
        // is held to the same picture as its child.
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 2);
    }
}

// A double it does not know reaches neither its own material nor the child.
TEST(ZRAdjustHslSeparate, UnknownDoublesAreDropped) {
    // The concrete type is needed to reach GetHSLEffect and the _Red field.
    auto e = MakeLoadedAs<ET::ETEffect_3_2201_1_ZR_Adjust_hsl>("3_2201_1");
    auto child = e->GetHSLEffect();
    // "_IntensityRed" is a vector key of the child but not a key of the wrapper, whose schema has
    // only the _H, _S and _L forms, so a scalar under it has to be dropped like the others.
    for (const char* key : {"_Intensity", "_IntensityRed", "_Relative"}) {
        SCOPED_TRACE(key);
        const int id = orvik::gpu::Shader::PropertyToID(key);
        e->SetupDoubleValue(key, id, 0.7);
        EXPECT_EQ(e->GetMatFloat(id), 0.0f);
        EXPECT_EQ(child->GetMatFloat(id), 0.0f);
    }
    // One stored 0.7 would make this sum non-zero, so it shows that "_IntensityRed" was not taken
    // for one of red's components.
    const Vector4 red = e->_Red.TuVector4();
    EXPECT_EQ(red.x + red.y + red.z + red.w, 0.0f);
    orvik::gpu::DrawRecorder rec;
    const Image in = ColourSpreadFixture();
    // With inverting looks, an amount that slipped through would visibly move the colours, so the
    // picture check backs up the check of the vectors.
    SetTexture(*e, "_InputTexLut", MakeLookup(Invert).texture);
    SetTexture(*e, "_InputTexLut1", MakeLookup(Invert).texture);
    SetTexture(*e, "_InputTexLut2", MakeLookup(Invert).texture);
    EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
    ASSERT_EQ(rec.size(), 1u);
    ExpectVectors(VectorsDrawn(rec[0]), kZero);
}

TEST(ZRAdjustHslSeparate, HandsThePassIndexAndTexturesToTheChild) {
    auto e = MakeLoadedAs<ET::ETEffect_3_2201_1_ZR_Adjust_hsl>("3_2201_1");
    auto child = e->GetHSLEffect();
    // The same pointer has to come back on each call: the checks below look at this child, and a
    // newly made one would draw without their seeing it.
    EXPECT_EQ(child, e->GetHSLEffect());
    EXPECT_EQ(child->EffectName(), "3_2201_0");
    ExpectWrapperHandsPassAndTexturesToTheChild(*e, *child, kHslShader);
}

}  // namespace
}  // namespace zr_adjust_hsl_test
