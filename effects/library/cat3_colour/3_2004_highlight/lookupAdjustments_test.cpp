// The lookup adjustments 3_2004_0 (highlights), 3_2005_0 (shadows), 3_2006_0 (tint) and 3_2007_0
// (colour temperature): schemas, what the colour lookup child receives, the bundled lookup
// images graded into the pixels against the CPU lookup, a missing image, and the lookup texture
// kept from the first request until release.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2004_highlight/ETEffect_3_2004_0_highlight.h"
#include "effects/library/cat3_colour/3_2005_shadow/ETEffect_3_2005_0_shadow.h"
#include "effects/library/cat3_colour/3_2006_tonal/ETEffect_3_2006_0_tonal.h"
#include "effects/library/cat3_colour/3_2007_colorTemperature/ETEffect_3_2007_0_colorTemperature.h"
#include "effects/library/cat3_colour/Cat3TestSupport.h"
#include "effects/library/cat3_colour/PhotoLookupTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

// The four adjustments declare the same three parameters, so one list serves every schema row
// below.
std::vector<ParamSpec> LookupSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_InputTexLut", ETParamType::AutoCreateInput, "null", "2000lut图"},
            {"_Intensity", ETParamType::Double, "0", "程度 -1.0 - 1.0 默认0"}};
}

class LookupAdjustmentSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(LookupAdjustmentSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    LookupAdjustments, LookupAdjustmentSchema,
    ::testing::Values(KeySpec{"3_2004_0", &ET::ETEffect_3_2004_0_highlight::GetEffectDescription, "<3_2004_0>[高光]",
                              20211021, LookupSchema()},
                      KeySpec{"3_2005_0", &ET::ETEffect_3_2005_0_shadow::GetEffectDescription, "<3_2005_0>[阴影]",
                              20211021, LookupSchema()},
                      KeySpec{"3_2006_0", &ET::ETEffect_3_2006_0_tonal::GetEffectDescription, "<3_2006_0>[色调]",
                              20211021, LookupSchema()},
                      KeySpec{"3_2007_0", &ET::ETEffect_3_2007_0_colorTemperature::GetEffectDescription,
                              "<3_2007_0>[色温]", 20211021, LookupSchema()}),
    KeySpecName);

// className is more than a label: it is also the name of the bundled lookup image and the name
// expected in the error when that image is missing.
struct LookupKey {
    const char* key;
    const char* className;
};
const LookupKey kKeys[] = {{"3_2004_0", "ETEffect_3_2004_0_highlight"},
                           {"3_2005_0", "ETEffect_3_2005_0_shadow"},
                           {"3_2006_0", "ETEffect_3_2006_0_tonal"},
                           {"3_2007_0", "ETEffect_3_2007_0_colorTemperature"}};

// control is the expected _ParamControl: x stays 0.5, y is 0.5 for a positive strength and 0
// otherwise, z stays 0, and w is the magnitude of the strength.
struct ControlCase {
    double intensity;
    orvik::Vector4 control;
};

TEST(LookupAdjustments, ChildReceivesTheLayoutAndTheControlOfTheStrength) {
    // So -0.3 becomes (0.5, 0, 0, 0.3) and 0.6 becomes (0.5, 0.5, 0, 0.6). Zero shares y = 0 with
    // the negative strengths, and its w is 0.
    const std::vector<ControlCase> cases = {{-0.3, {0.5f, 0, 0, 0.3f}},
                                            {0.6, {0.5f, 0.5f, 0, 0.6f}},
                                            {1.0, {0.5f, 0.5f, 0, 1}},
                                            {0.0, {0.5f, 0, 0, 0}},
                                            {-1.0, {0.5f, 0, 0, 1}}};
    for (const LookupKey& k : kKeys)
        for (const ControlCase& c : cases) {
            SCOPED_TRACE(testing::Message() << k.key << " " << c.intensity);
            auto e = MakeLoaded(k.key);
            SetDouble(*e, "_Intensity", c.intensity);
            // Created before the render, so that it records both the copy of the loaded image and
            // the draw of the child.
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, Flat(8, 8, {100, 150, 200, 255}));
            const auto draws = rec.DrawsOf("ETEffect_3_2000_0_lut");
            // This has to be an assert and not an expectation, because the checks below index
            // draws[0].
            ASSERT_EQ(draws.size(), 1u);
            // The child's draw is the only pass drawn (the other draw copies the loaded image).
            size_t passes = 0;
            for (const auto& d : rec.Draws()) passes += d.isCopy() ? 0 : 1;
            EXPECT_EQ(passes, 1u);
            EXPECT_EQ(draws[0].pass, 0);
            const orvik::Vector4 data = draws[0].Vector("_ParamData"), control = draws[0].Vector("_ParamControl");
            // y and z are reciprocals (1/8 and 8), and w is 1/512, the reciprocal of the lookup
            // image's width. All four values have an exact float form, so they are compared for
            // equality.
            EXPECT_EQ(data.x, 63.0f);
            EXPECT_EQ(data.y, 0.125f);
            EXPECT_EQ(data.z, 8.0f);
            EXPECT_EQ(data.w, 0.001953125f);
            EXPECT_EQ(control.x, c.control.x);
            EXPECT_EQ(control.y, c.control.y);
            EXPECT_EQ(control.z, c.control.z);
            // Strengths such as 0.3 and 0.6 have no exact binary form, so w is compared with a
            // float tolerance, unlike the other three components.
            EXPECT_FLOAT_EQ(control.w, c.control.w);
            // The lookup bound to the child is the image named after the class, 512 x 512.
            EXPECT_EQ(draws[0].Texture("_InputTexLut").width, 512);
            EXPECT_EQ(draws[0].Texture("_InputTexLut").height, 512);
            // The strength is not written into the effect's own material.
            EXPECT_EQ(e->GetMatFloat(ETShaderFactory::P_Intensity), 0.0f);
        }
}

// The bundled image of the class, read on the CPU (decoded rows run top row first).
LookupImage BundledLookup(const std::string& name) {
    // The lambda below captures this shared pointer by value, so the decoded pixels live as long
    // as the returned LookupImage or a copy of it.
    auto img = std::make_shared<orvik::Image>(orvik::DecodeImage(orvik::Resources::LoadBytes(name, "png")));
    LookupImage l;
    l.texel = [img](int x, int y) {
        // Rows are stepped by rowBytes(), which need not equal width * channels. Three bytes are
        // read at each texel, so the image must have at least three channels.
        const uint8_t* p = img->pixels.data() + static_cast<size_t>(y) * img->rowBytes() + static_cast<size_t>(x * img->channels);
        return std::array<double, 3>{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    };
    EXPECT_EQ(img->width, 512);
    EXPECT_EQ(img->height, 512);
    return l;
}

TEST(LookupAdjustments, PixelsAreTheBundledGradeInBothDirections) {
    // With x and y from 0 to 7, red and blue rise from 0 to 252 and green falls from 255 to 45, so
    // each value stays within a byte.
    const std::vector<Image> inputs = {GradientFixture(), MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
                                           return {x * 36, 255 - x * 30, y * 36, 255};
                                       })};
    for (const LookupKey& k : kKeys) {
        const LookupImage ref = BundledLookup(k.className);
        // Full and partial strength in the positive direction, partial strength in the negative
        // one, and zero.
        for (double v : {1.0, 0.45, -0.7, 0.0})
            for (const Image& in : inputs) {
                SCOPED_TRACE(testing::Message() << k.key << " " << v << " on " << in.w);
                auto e = MakeLoaded(k.key);
                SetDouble(*e, "_Intensity", v);
                // LookupMix takes the magnitude and the direction apart: -0.7 is passed as 0.7
                // with -1. Zero is passed with -1 too, the same side on which the effect's own
                // control puts it.
                const Image want = MapPixels(in, [&](const Rgba& p) { return LookupMix(ref, p, std::abs(v), v > 0 ? 1 : -1); });
                const Image got = RenderRoot(*e, in);
                EXPECT_LE(MaxDifference(got, want), 1);
                // At zero the output must also match the input directly, which holds the effect to
                // it without the reference lookup.
                if (v == 0.0) EXPECT_LE(MaxDifference(got, in), 1);
            }
    }
}

// Each bundled image is a visible grade of its own kind (positive direction, full strength);
// the negative direction moves the other way.
TEST(LookupAdjustments, EachGradeMovesItsOwnWay) {
    // sign describes the positive direction only; the loop runs each row at 1 and at -1 and turns
    // the measured change round for the second.
    struct Grade {
        const char* key;
        std::array<int, 4> colour;
        std::array<int, 3> sign;  // per channel: +1 up, -1 down, 0 within 2
    };
    const Grade grades[] = {{"3_2004_0", {210, 210, 210, 255}, {1, 1, 1}},   // a highlight brightens
                            {"3_2004_0", {20, 20, 20, 255}, {0, 0, 0}},      // a shadow is left alone
                            {"3_2005_0", {40, 40, 40, 255}, {1, 1, 1}},      // a shadow lifts
                            {"3_2005_0", {250, 250, 250, 255}, {0, 0, 0}},   // white is left alone
                            {"3_2006_0", {128, 128, 128, 255}, {1, -1, 1}},  // towards magenta
                            {"3_2007_0", {128, 128, 128, 255}, {1, 1, -1}}}; // warmer
    for (const Grade& g : grades)
        for (double v : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << g.key << " " << v << " on " << g.colour[0]);
            auto e = MakeLoaded(g.key);
            SetDouble(*e, "_Intensity", v);
            const Image out = RenderRoot(*e, Flat(8, 8, g.colour));
            for (int c = 0; c < 3; ++c) {
                // Multiplying by the direction lets one expected sign serve both runs: a channel
                // that drops from 128 to 120 at v = -1 gives d = 8 and counts as up.
                const int d = (out.at(4, 4, c) - g.colour[static_cast<size_t>(c)]) * (v > 0 ? 1 : -1);
                const int s = g.sign[static_cast<size_t>(c)];
                // The limits leave a gap between them: a move needs at least 4 levels and standing
                // still allows at most 2, so a change of 3 fails in either case.
                if (s > 0) EXPECT_GE(d, 4) << "channel " << c;
                if (s < 0) EXPECT_LE(d, -4) << "channel " << c;
                if (s == 0) EXPECT_LE(std::abs(d), 2) << "channel " << c;
            }
            EXPECT_EQ(out.at(4, 4, 3), 255);
        }
}

// Points the resource root at an empty folder for the life of the object.
class EmptyResourceRoot {
public:
    // The old root is saved before SetRoot replaces it. The process id keeps test processes that
    // run at the same time in separate folders, but two objects in one process would share a
    // folder, so only one should be alive at a time.
    EmptyResourceRoot()
        : saved_(orvik::Resources::Root()),
          dir_(std::filesystem::temp_directory_path() / ("orvik-lookup-none-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        orvik::Resources::SetRoot(dir_);
    }
    ~EmptyResourceRoot() {
        // The root goes back before the folder is deleted, so it does not point at a folder that
        // is gone. The error_code overload reports a file system failure in ec, where the other
        // one would throw out of a destructor.
        orvik::Resources::SetRoot(saved_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path saved_, dir_;
};

TEST(LookupAdjustments, MissingLookupImageFailsNamingIt) {
    for (const LookupKey& k : kKeys) {
        SCOPED_TRACE(k.key);
        auto e = MakeLoaded(k.key);
        SetDouble(*e, "_Intensity", 0.5);
        // Placed after MakeLoaded, so the effect is created under the normal root and only what
        // the render loads is missing.
        EmptyResourceRoot none;
        SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {1, 2, 3, 255})));
        std::string message;
        // message stays empty if nothing is thrown, so a render that succeeds fails the comparison
        // below as well.
        try {
            e->Render(nullptr, MakeTarget(8, 8)).GetResult();
        } catch (const std::exception& ex) {
            message = ex.what();
        }
        // The whole text is compared, so each of the four keys has to name its own image and not
        // one shared by all.
        EXPECT_EQ(message, std::string("不应该 没有找到 ") + k.className + " 资源");
    }
}

TEST(LookupAdjustments, LookupTextureIsLoadedOnceAndFreedOnRelease) {
    auto e = MakeLoadedAs<ET::ETLookupAdjustmentBase>("3_2004_0");
    EXPECT_EQ(e->texKey, "ETEffect_3_2004_0_highlight");
    // Creating the effect loads no lookup; the texture appears with the first render.
    EXPECT_FALSE(e->_tex);
    SetDouble(*e, "_Intensity", 0.5);
    RenderRoot(*e, Flat(8, 8, {200, 200, 200, 255}));
    // This second reference keeps the texture object reachable after DoRelease clears the field,
    // and it lets the later frame be checked for the same pointer.
    const auto first = e->_tex;
    ASSERT_TRUE(first && first->IsCreated());
    EXPECT_EQ(first->width(), 512);
    EXPECT_TRUE(e->GetCacheEffect("3_2000_0"));
    // The persistent copy holds the image (top-left texel of the image = bottom row here).
    const Image held = ReadBack(*first);
    const LookupImage ref = BundledLookup("ETEffect_3_2004_0_highlight");
    // Rows are flipped between the two: row 0 of the copy matches row 511 of the decoded image,
    // and row 511 matches row 0. Columns are not, so x stays 511 and 3.
    EXPECT_EQ(held.at(511, 0, 0), std::lround(ref.texel(511, 511)[0] * 255));
    EXPECT_EQ(held.at(3, 511, 1), std::lround(ref.texel(3, 0)[1] * 255));

    // Without the resource a second frame still renders: the texture is kept, not reloaded.
    {
        // A reload under the empty root would fail as in the missing image test, so a render that
        // succeeds shows the kept texture in use. The braces end this object's life, and with it
        // the empty root, before the release is checked.
        EmptyResourceRoot none;
        EXPECT_NO_THROW(RenderRoot(*e, Flat(8, 8, {200, 200, 200, 255})));
    }
    EXPECT_EQ(e->_tex, first);
    e->DoRelease();
    EXPECT_FALSE(e->_tex);
    // Clearing the field is not enough: the texture itself has to be freed even though this test
    // still holds a reference to it.
    EXPECT_FALSE(first->IsCreated());
}

}  // namespace
