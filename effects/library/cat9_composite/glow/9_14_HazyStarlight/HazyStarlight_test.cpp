// Hazy starlight 9_14_0: schema, the eight child renders in order with their values (children
// replaced by logging stand-ins), the status it reports, and pixels with the real children: a high
// threshold leaves the layer, a bright dot grows a four-pointed star along the angle and the
// angle + 90, "_Modulus" changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat9_composite/glow/9_14_HazyStarlight/ETEffect_9_14_0_HazyStarlight.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace hazy_starlight_test {
namespace {

using namespace efftest;
using ET::ETParamType;

TEST(HazyStarlight, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"9_14_0",
                          &ET::ETEffect_9_14_0_HazyStarlight::GetEffectDescription,
                          "<9_14_0>[朦胧星光]",
                          20210410,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           DoubleSlider("_Rotation", "100", "星光角度", -3600, 3600),
                           DoubleSlider("_Radius", "100", "光线长度", 0, 100),
                           DoubleSlider("_Threshold", "178", "阈值", 0, 255),
                           {"_ColorTo", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                           {"_Modulus", ETParamType::Int, "0", "是否更柔和", Style::List, 0, 0, {{"否", "0"}, {"是", "1"}}}}});
}

// The five children replaced by stand-ins that log into one log and answer `status`.
struct StandIns {
    std::shared_ptr<childstandin::CallLog> log = std::make_shared<childstandin::CallLog>();
    std::vector<std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>> bindings;
    explicit StandIns(ET::ETRenderStatus status) {
        using childstandin::Setters;
        bindings.push_back(childstandin::BindStandIn("5_3_2", "key", log, status, Setters::All));
        bindings.push_back(childstandin::BindStandIn("3_72_0", "recolour", log, status, Setters::All));
        bindings.push_back(childstandin::BindStandIn("4_6_5", "haze", log, status, Setters::All));
        bindings.push_back(childstandin::BindStandIn("4_135_6", "streak", log, status, Setters::All));
        bindings.push_back(childstandin::BindStandIn("2_20_0", "add", log, status, Setters::All));
    }
};

// The log against a table whose texture entries end in "=<role>": "in" and "out" are the layer
// and the output; another role is bound to the texture of its first entry and must name that same
// texture wherever it appears again. Returns the role bindings.
std::map<std::string, const orvik::gpu::Texture*> ExpectLog(const childstandin::CallLog& log,
                                                            const orvik::gpu::Texture* in,
                                                            const orvik::gpu::Texture* out,
                                                            const std::vector<std::string>& want) {
    std::map<std::string, const orvik::gpu::Texture*> roles{{"in", in}, {"out", out}};
    std::vector<std::string> got;
    for (const auto& e : log.entries) {
        if (!e.texture) {
            got.push_back(e.text);
            continue;
        }
        // The role the table gives this entry, if the table has an entry here with this text.
        const size_t i = got.size();
        std::string role = "?";
        if (i < want.size() && want[i].rfind(e.text + "=", 0) == 0) {
            role = want[i].substr(e.text.size() + 1);
            const auto it = roles.find(role);
            if (it == roles.end()) {
                roles.emplace(role, e.texture);
            } else if (it->second != e.texture) {
                role = "(not " + role + ")";
            }
        }
        got.push_back(e.text + "=" + role);
    }
    EXPECT_EQ(got, want);
    return roles;
}

// The table of the render chain, written from the look's step list: a the angle, r the length,
// t the threshold, colour the "_ColorTo" text.
std::vector<std::string> ChainTable(const std::string& a, const std::string& a90, const std::string& r,
                                    const std::string& t, const std::string& colour) {
    return {
        "key.Tex _InputTex=in", "key.Int _Type=1", "key.Double _Threshold=" + t, "key.Double _Tolerance=0",
        "key.Int _EdgeThin=0", "key.Double _EdgeFeather=0", "key.Draw pass 0=out",
        "recolour.Tex _InputTex=out", "recolour.Color _ColorFrom=1,1,1,1", "recolour.Double _Limit=1",
        "recolour.Color _ColorTo=" + colour, "recolour.Draw pass 0=S",
        "haze.Tex _InputTex=S", "haze.Int _Mode=0", "haze.Double _Intensity=47", "haze.Draw pass 0=H",
        "add.Tex _InputTexTop=H", "add.Tex _InputTexBottom=in", "add.Double _Opacity=0.1",
        "add.Color _Color=0,0,0,0", "add.Draw pass 0=C",
        "streak.Tex _InputTex=S", "streak.Double _Angle=" + a, "streak.Double _Intensity=" + r,
        "streak.Draw pass 0=U",
        "add.Tex _InputTexTop=U", "add.Tex _InputTexBottom=C", "add.Double _Opacity=1",
        "add.Color _Color=0,0,0,0", "add.Draw pass 0=D",
        "streak.Tex _InputTex=S", "streak.Double _Angle=" + a90, "streak.Double _Intensity=" + r,
        "streak.Draw pass 0=U",
        "add.Tex _InputTexTop=U", "add.Tex _InputTexBottom=D", "add.Double _Opacity=1",
        "add.Color _Color=0,0,0,0", "add.Draw pass 0=out",
    };
}

// The temporaries held together are distinct textures: S, C, U and D at the second add, H beside
// S and C at the first one; none is the layer or the output.
void ExpectDistinctTemporaries(const std::map<std::string, const orvik::gpu::Texture*>& roles) {
    const std::vector<std::vector<std::string>> together = {{"S", "C", "U", "D", "in", "out"},
                                                            {"S", "H", "C", "in", "out"}};
    for (const auto& group : together)
        for (size_t i = 0; i < group.size(); ++i)
            for (size_t k = i + 1; k < group.size(); ++k) {
                ASSERT_TRUE(roles.count(group[i]) && roles.count(group[k])) << group[i] << " " << group[k];
                EXPECT_NE(roles.at(group[i]), roles.at(group[k])) << group[i] << " and " << group[k];
            }
}

TEST(HazyStarlight, RendersEightChildStepsInOrderWithTheirValues) {
    struct Case {
        double rotation, radius, threshold;
        orvik::Color colour;
        std::string a, a90, r, t, colourText;
    };
    // Defaults; and a rotation beyond a turn, passed on unwrapped (400 and 490).
    const Case cases[] = {
        {100, 100, 178, orvik::Color(1, 1, 1, 1), "100", "190", "100", "178", "1,1,1,1"},
        {400, 0, 255, orvik::Color(0.5f, 0.25f, 0, 1), "400", "490", "0", "255", "0.5,0.25,0,1"},
        {-3600, 37.5, 12, orvik::Color(0, 1, 0.5f, 0.75f), "-3600", "-3510", "37.5", "12", "0,1,0.5,0.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        StandIns standIns(ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded("9_14_0");
        SetDouble(*e, "_Rotation", c.rotation);
        SetDouble(*e, "_Radius", c.radius);
        SetDouble(*e, "_Threshold", c.threshold);
        e->UpdateEffectParameterAsync(Param("_ColorTo", ETParamType::Color, c.colour));
        auto in = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);
        const auto roles = ExpectLog(*standIns.log, in.get(), out.get(), ChainTable(c.a, c.a90, c.r, c.t, c.colourText));
        ExpectDistinctTemporaries(roles);
    }
}

// The children's statuses are not inspected: the look reports Rendered once it reaches the end.
TEST(HazyStarlight, ReportsRenderedWhateverTheChildrenAnswer) {
    for (ET::ETRenderStatus status : {ET::ETRenderStatus::RenderingError, ET::ETRenderStatus::UnRender}) {
        StandIns standIns(status);
        auto e = MakeLoaded("9_14_0");
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);  // Rendered, nothing held
        size_t draws = 0;
        for (const auto& entry : standIns.log->entries) draws += entry.text.find(".Draw ") != std::string::npos;
        EXPECT_EQ(draws, 8u);
    }
}

// ---- pixels with the real children ---------------------------------------------------------------

constexpr int kStar = 128;

// Opaque black with one white 2 x 2 dot at the centre.
Image DotFixture() {
    return MakeImage(kStar, kStar, [](int x, int y) -> std::array<int, 4> {
        const bool dot = (x == kStar / 2 || x == kStar / 2 - 1) && (y == kStar / 2 || y == kStar / 2 - 1);
        return dot ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
    });
}

int Luma(const Image& img, int x, int y) {
    return (img.at(x, y, 0) + img.at(x, y, 1) + img.at(x, y, 2)) / 3;
}

// The mean brightness of the ring of pixels at distance d from the dot's centre along the
// direction (dx, dy) and its opposite.
double Arm(const Image& img, int dx, int dy, int d) {
    const int cx = kStar / 2, cy = kStar / 2;
    return (Luma(img, cx + dx * d, cy + dy * d) + Luma(img, cx - 1 - dx * d, cy - 1 - dy * d)) / 2.0;
}

// A lone white dot on black: only the dot passes the key, so the streaks grow from it alone and the
// black around it stays black.
TEST(HazyStarlight, ABrightDotGrowsFourStreaksAlongTheAngleAndTheAnglePlusNinety) {
    // Angle 0: streaks along x and y; angle 45: along the diagonals.
    for (double angle : {0.0, 45.0}) {
        SCOPED_TRACE(angle);
        auto e = MakeLoaded("9_14_0");
        SetDouble(*e, "_Rotation", angle);
        const Image got = RenderRoot(*e, DotFixture());
        // Four pixels out along the axes, three diagonal steps (about 4.2 pixels) out.
        const double axisX = Arm(got, 1, 0, 4), axisY = Arm(got, 0, 1, 4);
        const double diagA = Arm(got, 1, 1, 3), diagB = Arm(got, 1, -1, 3);
        if (angle == 0.0) {
            EXPECT_GT(axisX, 8);
            EXPECT_GT(axisY, 8);
            EXPECT_GT(std::min(axisX, axisY), std::max(diagA, diagB) + 6);
        } else {
            EXPECT_GT(diagA, 8);
            EXPECT_GT(diagB, 8);
            EXPECT_GT(std::min(diagA, diagB), std::max(axisX, axisY) + 6);
        }
        // Far corners stay black.
        EXPECT_LE(Luma(got, 1, 1), 2);
        // A second render of the same frame is the same picture.
        EXPECT_EQ(RenderRoot(*e, DotFixture()), got);
    }
}

// A layer without white (every channel below 250), so the key at 255 keeps nothing.
Image NoWhiteFixture() {
    return MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {x * 15 + 10, y * 15 + 5, ((x + y) % 3) * 100 + 20, 255};
    });
}

// Nothing passes the key at the top threshold, so nothing is added to the layer.
TEST(HazyStarlight, ThresholdAtTheTopLeavesTheLayer) {
    auto e = MakeLoaded("9_14_0");
    SetDouble(*e, "_Threshold", 255);
    const Image input = NoWhiteFixture();
    const Image got = RenderRoot(*e, input);
    EXPECT_LE(MaxDifference(got, input), 2);
    // The default threshold keeps the bright corner: the picture changes there.
    auto lit = MakeLoaded("9_14_0");
    SetDouble(*lit, "_Threshold", 100);
    EXPECT_GT(MaxDifference(RenderRoot(*lit, input), input), 10);
}

// Created by key as its class, rendered like a host layer renders it on two fixtures: a picture,
// the same with "_Modulus" 1.
TEST(HazyStarlight, RendersBothFixturesAndModulusChangesNothing) {
    for (const Image& fixture : {GradientFixture(), DotFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoadedAs<ET::ETEffect_9_14_0_HazyStarlight>("9_14_0");
        SetInt(*e, "_Modulus", 0);
        const Image plain = RenderRoot(*e, fixture);
        SetInt(*e, "_Modulus", 1);
        EXPECT_EQ(RenderRoot(*e, fixture), plain);
        EXPECT_FALSE(plain == Flat(fixture.w, fixture.h, {0, 0, 0, 0}));
    }
}

}  // namespace
}  // namespace hazy_starlight_test
