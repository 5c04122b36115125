// The quality test 10_11_0: its schema, the similarity score it writes to _Ratio (against a
// hand-computed score), its view of the two pictures with the score bar, and its log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat10_light/10_11_qualityTest/ETEffect_10_11_0_qualityTest.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/RecordingDebugSink.h"

namespace quality_test_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::testing_support::ScopedDebugSink;

TEST(QualityTest, KeySpec) {
    ExpectKeySpec({"10_11_0",
                   &ET::ETEffect_10_11_0_qualityTest::GetEffectDescription,
                   "<10_11_0>[质量测试]",
                   20240328,
                   {{"_InputTex", ETParamType::UrlInput, "null", "原图"},
                    {"_InputTex1", ETParamType::UrlInput, "null", "对比图"},
                    {"_Mode", ETParamType::Int, "0", "效果对比", Style::List, 0, 0,
                     {{"RGB", "0"}, {"A", "1"}, {"R", "2"}, {"G", "3"}, {"B", "4"}}}}});
}

// The similarity score by hand: (s + 1 - q + hs) / 3 with the global structural similarity s of
// the Rec. 601 lumas, the mean squared channel difference q and the histogram overlap hs.
double ReferenceScore(const Image& a, const Image& b) {
    const size_t n = static_cast<size_t>(a.w * a.h);
    if (n != static_cast<size_t>(b.w * b.h)) return -1;
    auto ch = [](const Image& img, size_t i, int c) { return img.px[i * 4 + static_cast<size_t>(c)] / 255.0; };
    auto luma = [&](const Image& img, size_t i) { return 0.299 * ch(img, i, 0) + 0.587 * ch(img, i, 1) + 0.114 * ch(img, i, 2); };
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i) ma += luma(a, i), mb += luma(b, i);
    ma /= n, mb /= n;
    double va = 0, vb = 0, cov = 0, q = 0;
    for (size_t i = 0; i < n; ++i) {
        const double da = luma(a, i) - ma, db = luma(b, i) - mb;
        va += da * da, vb += db * db, cov += da * db;
        double sq = 0;
        for (int c = 0; c < 4; ++c) sq += (ch(a, i, c) - ch(b, i, c)) * (ch(a, i, c) - ch(b, i, c));
        q += sq / 4;
    }
    va /= n, vb /= n, cov /= n, q /= n;
    const double s = (2 * ma * mb + 0.00001) * (2 * cov + 0.00009) /
                     ((ma * ma + mb * mb + 0.00001) * (va + vb + 0.00009));
    double overlap = 0;
    for (int c = 0; c < 4; ++c) {
        std::array<int, 256> ha{}, hb{};
        for (size_t i = 0; i < n; ++i) ++ha[a.px[i * 4 + c]], ++hb[b.px[i * 4 + c]];
        for (int k = 0; k < 256; ++k) overlap += std::min(ha[k], hb[k]) / 4.0;
    }
    const double hs = overlap / static_cast<double>(n);
    return (s + 1 - q + hs) / 3;
}

// Pictures whose channels take only multiples of 51 (one histogram bin each, far apart).
Image Steps(int w, int h, int shift) {
    return MakeImage(w, h, [shift](int x, int y) -> std::array<int, 4> {
        return {((x + shift) % 6) * 51, ((y * 2 + shift) % 6) * 51, ((x + y) % 3) * 102, 255 - ((x * y + shift) % 2) * 51};
    });
}

void SetPicture(ET::ETEffect& e, const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& t) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::UrlInput, ET::ETTexturePtr(t)));
}

// Renders the comparison of a with b into a target of twice a's width (each half then shows one
// picture texel for texel) and returns the view with the score left in _Ratio.
struct Outcome {
    Image view;
    float ratio;
};
Outcome Compare(const Image& a, const Image& b, int mode = 0, bool asRenderTextures = false) {
    auto e = MakeLoaded("10_11_0");
    SetPicture(*e, "_InputTex", asRenderTextures ? std::shared_ptr<orvik::gpu::Texture>(TargetHolding(a)) : MakeTexture(a));
    SetPicture(*e, "_InputTex1", asRenderTextures ? std::shared_ptr<orvik::gpu::Texture>(TargetHolding(b)) : MakeTexture(b));
    SetInt(*e, "_Mode", mode);
    auto out = MakeTarget(2 * a.w, a.h);
    RenderInto(*e, out);
    return {ReadBack(*out), e->GetMatFloat(F::P_Ratio)};
}

struct ScoreCase {
    const char* name;
    Image a, b;
    bool renderTextures;
};

TEST(QualityTest, ScoreOfTheTwoPictures) {
    const std::vector<ScoreCase> cases = {
        {"identical", GradientFixture(), GradientFixture(), false},
        {"identical render textures", Steps(8, 8, 0), Steps(8, 8, 0), true},
        {"different pixel counts", Steps(8, 8, 0), Steps(8, 6, 0), false},
        {"different pictures", Steps(8, 8, 0), Steps(8, 8, 1), false},
        {"different pictures, render textures", Steps(12, 6, 2), Steps(12, 6, 5), true},
        {"same pixel count, other shape", Steps(8, 8, 0), Steps(16, 4, 3), false},
    };
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        const double want = ReferenceScore(c.a, c.b);
        const Outcome got = Compare(c.a, c.b, 0, c.renderTextures);
        EXPECT_NEAR(got.ratio, want, 1e-4);
    }
    EXPECT_EQ(Compare(GradientFixture(), GradientFixture()).ratio, 1.0f);
    EXPECT_EQ(Compare(Steps(8, 8, 0), Steps(4, 4, 0)).ratio, -1.0f);
}

// The view: the reference on the left half, the compared picture on the right, in the channel
// view of _Mode, above a bar in the bottom sixteenth that is green up to the score.
TEST(QualityTest, ViewShowsBothPicturesAndTheScoreBar) {
    const Image a = Steps(8, 16, 0), b = Steps(8, 16, 3);
    const double score = ReferenceScore(a, b);
    ASSERT_GT(score, 0.1);
    ASSERT_LT(score, 0.9);
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const Outcome got = Compare(a, b, mode);
        const Image& v = got.view;
        for (int y = 1; y < v.h; ++y)
            for (int x = 0; x < v.w; ++x) {
                const Image& src = x < a.w ? a : b;
                const int sx = x % a.w;
                std::array<int, 3> want{};
                if (mode == 0) want = {src.at(sx, y, 0), src.at(sx, y, 1), src.at(sx, y, 2)};
                else {
                    const int channel = mode == 1 ? 3 : mode - 2;
                    want.fill(src.at(sx, y, channel));
                }
                for (int c = 0; c < 3; ++c) ASSERT_NEAR(v.at(x, y, c), want[c], 1) << x << "," << y;
                ASSERT_EQ(v.at(x, y, 3), 255);
            }
        // The bar: row 0 (the bottom), green while (x + 0.5) / width <= score.
        for (int x = 0; x < v.w; ++x) {
            const double u = (x + 0.5) / v.w;
            if (std::abs(u - score) < 1.0 / v.w) continue;
            EXPECT_EQ(v.at(x, 0, 1), u <= score ? 255 : 0) << x;
            EXPECT_EQ(v.at(x, 0, 0), 0);
            EXPECT_EQ(v.at(x, 0, 3), 255);
        }
    }
    // Score 1 fills the bar, -1 leaves it empty.
    const Image full = Compare(a, a).view, empty = Compare(a, Steps(8, 8, 0)).view;
    for (int x = 0; x < full.w; ++x) {
        EXPECT_EQ(full.at(x, 0, 1), 255) << x;
        EXPECT_EQ(empty.at(x, 0, 1), 0) << x;
    }
}

// Rendered by key like a host layer renders it, on two pairs of fixtures.
TEST(QualityTest, RendersOnTwoFixtures) {
    const Image gradient = GradientFixture();
    const Image photo = MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {40 + x * 10, 90 + y * 6, 200 - x * y / 2, 255};
    });
    for (const auto& [a, b] : {std::pair{gradient, photo}, std::pair{photo, gradient}}) {
        const Outcome got = Compare(a, b);
        EXPECT_FALSE(got.view == Flat(got.view.w, got.view.h, {0, 0, 0, 0}));
        EXPECT_GT(got.ratio, -1.0f);
        EXPECT_LT(got.ratio, 1.0f);
        EXPECT_NEAR(got.ratio, ReferenceScore(a, b), 2e-3);
    }
}

// Without a sink nothing is logged, now or later, and the render completes with its score.
TEST(QualityTest, WithoutASinkNothingIsLogged) {
    ASSERT_EQ(COMDebug::instance, nullptr);
    const Image a = Steps(8, 8, 0), b = Steps(8, 8, 1);
    EXPECT_NEAR(Compare(a, b).ratio, ReferenceScore(a, b), 1e-4);
    ScopedDebugSink later;
    EXPECT_TRUE(later->entries.empty());
}

// "相似度：" and the score, once per render, at the ordinary level, when a sink is installed.
TEST(QualityTest, LogsTheScoreToAnInstalledSink) {
    struct LogCase {
        Image a, b;
        const char* text;
    };
    const std::vector<LogCase> cases = {
        {Steps(8, 8, 0), Steps(8, 8, 0), "相似度：1"},
        {Steps(8, 8, 0), Steps(8, 4, 0), "相似度：-1"},
    };
    for (const LogCase& c : cases) {
        ScopedDebugSink sink;
        Compare(c.a, c.b);
        ASSERT_EQ(sink->entries.size(), 1u);
        EXPECT_EQ(sink->entries[0].type, COMDebug::LogType::Log);
        EXPECT_EQ(sink->entries[0].text, c.text);
    }
    ScopedDebugSink sink;
    const Image a = Steps(8, 8, 0), b = Steps(8, 8, 1);
    const float ratio = Compare(a, b).ratio;
    Compare(a, b);
    ASSERT_EQ(sink->Count(COMDebug::LogType::Log), 2u);
    const std::string prefix = "相似度：";
    for (const auto& entry : sink->entries) {
        ASSERT_EQ(entry.text.rfind(prefix, 0), 0u) << entry.text;
        EXPECT_NEAR(orvik::NumberText::ParseSingle(entry.text.substr(prefix.size())), ReferenceScore(a, b), 1e-4);
        EXPECT_EQ(entry.text, prefix + orvik::NumberText::FormatSingleGeneral(ratio));
    }
}

}  // namespace
}  // namespace quality_test_test
