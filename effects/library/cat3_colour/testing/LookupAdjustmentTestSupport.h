#pragma once
// Checks shared by the family tests of the lookup adjustments (highlights, shadows, tint, colour
// temperature): what the colour lookup child receives for a strength, the pixels against the CPU
// lookup of the bundled image, the direction of each grade, and a missing image.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "effects/library/cat3_colour/testing/PhotoLookupTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace cat3test {

inline std::vector<ParamSpec> LookupAdjustmentSchema() {
    return {{"_InputTex", ET::ETParamType::RetainInput, "null", "输入"},
            {"_InputTexLut", ET::ETParamType::AutoCreateInput, "null", "2000lut图"},
            {"_Intensity", ET::ETParamType::Double, "0", "程度 -1.0 - 1.0 默认0"}};
}

// The bundled image of the class, read on the CPU (decoded rows run top row first).
inline LookupImage BundledLookup(const std::string& name) {
    auto img = std::make_shared<orvik::Image>(orvik::DecodeImage(orvik::Resources::LoadBytes(name, "png")));
    EXPECT_EQ(img->width, 512);
    EXPECT_EQ(img->height, 512);
    LookupImage l;
    l.texel = [img](int x, int y) {
        const uint8_t* p =
            img->pixels.data() + static_cast<size_t>(y) * img->rowBytes() + static_cast<size_t>(x * img->channels);
        return std::array<double, 3>{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
    };
    return l;
}

// The child 3_2000_0 draws once, pass 0, with _ParamData (63, 0.125, 8, 1/512) and _ParamControl
// (0.5, 0.5, 0, v) for v > 0, (0.5, 0, 0, -v) otherwise, and the 512 x 512 lookup image; the
// strength itself stays out of the effect's own material.
inline void ExpectChildControls(const std::string& key) {
    struct ControlCase {
        double intensity;
        orvik::Vector4 control;
    };
    const std::vector<ControlCase> cases = {{-0.3, {0.5f, 0, 0, 0.3f}},
                                            {0.6, {0.5f, 0.5f, 0, 0.6f}},
                                            {1.0, {0.5f, 0.5f, 0, 1}},
                                            {0.0, {0.5f, 0, 0, 0}},
                                            {-1.0, {0.5f, 0, 0, 1}}};
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(testing::Message() << key << " " << c.intensity);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Intensity", c.intensity);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(8, 8, {100, 150, 200, 255}));
        const auto draws = rec.DrawsOf("ETEffect_3_2000_0_lut");
        ASSERT_EQ(draws.size(), 1u);
        // The child's draw is the only pass drawn (the other draw copies the loaded image).
        size_t passes = 0;
        for (const auto& d : rec.Draws()) passes += d.isCopy() ? 0 : 1;
        EXPECT_EQ(passes, 1u);
        EXPECT_EQ(draws[0].pass, 0);
        const orvik::Vector4 data = draws[0].Vector("_ParamData"), control = draws[0].Vector("_ParamControl");
        EXPECT_EQ(data.x, 63.0f);
        EXPECT_EQ(data.y, 0.125f);
        EXPECT_EQ(data.z, 8.0f);
        EXPECT_EQ(data.w, 0.001953125f);
        EXPECT_EQ(control.x, c.control.x);
        EXPECT_EQ(control.y, c.control.y);
        EXPECT_EQ(control.z, c.control.z);
        EXPECT_FLOAT_EQ(control.w, c.control.w);
        EXPECT_EQ(draws[0].Texture("_InputTexLut").width, 512);
        EXPECT_EQ(draws[0].Texture("_InputTexLut").height, 512);
        EXPECT_EQ(e->GetMatFloat(ET::ETShaderFactory::P_Intensity), 0.0f);
    }
}

// Pixels = c + |v| k (L - c) with k = +1 for v > 0, -1 otherwise, L the CPU lookup of the bundled
// image; strength 0 leaves the input.
inline void ExpectBundledGradePixels(const std::string& key, const std::string& className) {
    const std::vector<Image> inputs = {GradientFixture(), MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
                                           return {x * 36, 255 - x * 30, y * 36, 255};
                                       })};
    const LookupImage ref = BundledLookup(className);
    for (double v : {1.0, 0.45, -0.7, 0.0})
        for (const Image& in : inputs) {
            SCOPED_TRACE(testing::Message() << key << " " << v << " on " << in.w);
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Intensity", v);
            const Image want =
                MapPixels(in, [&](const Rgba& p) { return LookupMix(ref, p, std::abs(v), v > 0 ? 1 : -1); });
            const Image got = RenderRoot(*e, in);
            EXPECT_LE(MaxDifference(got, want), 1);
            if (v == 0.0) { EXPECT_LE(MaxDifference(got, in), 1); }
        }
}

// At full strength a flat colour moves per channel by sign: +1 up (by 4 or more), -1 down, 0
// within 2; the negative direction moves the other way. Alpha stays.
struct GradeCase {
    std::array<int, 4> colour;
    std::array<int, 3> sign;
};
inline void ExpectGradeMoves(const std::string& key, const std::vector<GradeCase>& grades) {
    for (const GradeCase& g : grades)
        for (double v : {1.0, -1.0}) {
            SCOPED_TRACE(testing::Message() << key << " " << v << " on " << g.colour[0]);
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Intensity", v);
            const Image out = RenderRoot(*e, Flat(8, 8, g.colour));
            for (int c = 0; c < 3; ++c) {
                const int d = (out.at(4, 4, c) - g.colour[static_cast<size_t>(c)]) * (v > 0 ? 1 : -1);
                const int s = g.sign[static_cast<size_t>(c)];
                if (s > 0) { EXPECT_GE(d, 4) << "channel " << c; }
                if (s < 0) { EXPECT_LE(d, -4) << "channel " << c; }
                if (s == 0) { EXPECT_LE(std::abs(d), 2) << "channel " << c; }
            }
            EXPECT_EQ(out.at(4, 4, 3), g.colour[3]);
        }
}

// Points the resource root at an empty folder for the life of the object.
class EmptyResourceRoot {
public:
    EmptyResourceRoot()
        : saved_(orvik::Resources::Root()),
          dir_(std::filesystem::temp_directory_path() / ("orvik-lookup-none-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        orvik::Resources::SetRoot(dir_);
    }
    ~EmptyResourceRoot() {
        orvik::Resources::SetRoot(saved_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    EmptyResourceRoot(const EmptyResourceRoot&) = delete;
    EmptyResourceRoot& operator=(const EmptyResourceRoot&) = delete;

private:
    std::filesystem::path saved_, dir_;
};

inline void ExpectMissingLookupFails(const std::string& key, const std::string& className) {
    auto e = MakeLoaded(key);
    SetDouble(*e, "_Intensity", 0.5);
    EmptyResourceRoot none;
    SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {1, 2, 3, 255})));
    std::string message;
    try {
        e->Render(nullptr, MakeTarget(8, 8)).GetResult();
    } catch (const std::exception& ex) {
        message = ex.what();
    }
    EXPECT_EQ(message, "不应该 没有找到 " + className + " 资源");
}

}  // namespace cat3test
