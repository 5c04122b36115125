/*
 * Drives ZRCurveMaker through its markup text, its point lists and MakeCurveChannel, then reads
 * the result back from pCurveMaker->FData, which interleaves four channels for each of 256 levels.
 * Expected values mostly come from ETCurve fed with the same pairs, or from the identity table, so
 * these checks cover parsing, channel choice and reset rather than the curve's shape. The spline
 * test is the exception and holds fixed numbers. Texture checks use the raw bytes, which are the
 * table values rescaled. Failing and random texts are fed in last.
 */
#include "curves/colour/ZRCurveMaker.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "common/NumberText.h"
#include "curves/colour/ETCurve.h"

namespace xml_curve_test {
namespace {

using ZRCoreRender::Algorithm::ZRCurveMaker;
using PointList = ZRCurveMaker::PointList;

// The table ETCurve builds from the pairs, for comparison.
std::array<std::int32_t, 256> Expected(const PointList& list) {
    // Append runs in list order before MakeCurve, because Table is read only after the curve is
    // made.
    ETCurve c;
    for (const auto& p : list) c.Append(p.x, p.y);
    c.MakeCurve();
    return c.Table;
}

void ExpectChannel(const ZRCurveMaker& maker, int channel, const std::array<std::int32_t, 256>& table) {
    // Level i of a channel sits at 4 * i + channel, so level 50 of channel 1 is entry 201. A
    // failed ASSERT leaves this helper only; the calling test goes on.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(maker.pCurveMaker->FData[static_cast<size_t>(4 * i + channel)], table[static_cast<size_t>(i)])
            << "channel " << channel << " level " << i;
}

std::array<std::int32_t, 256> Identity() {
    std::array<std::int32_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = i;
    return t;
}

TEST(XmlCurves, PairTexts) {
    struct Case {
        const char* text;
        PointList pairs;
    };
    // A piece between commas counts only if it has exactly one '='. "12" and "1=2=3" are therefore
    // dropped without an error, and so is the empty piece in "0=0,,255=255". Spaces around numbers
    // and a leading sign are accepted.
    const Case cases[] = {
        {"0=0,128=150,255=255", {{0, 0}, {128, 150}, {255, 255}}},
        {"0=0,,255=255", {{0, 0}, {255, 255}}},
        {"", {}},
        {"12", {}},
        {"1=2=3,4=5", {{4, 5}}},
        {" 5 = 6 ,-7=+8", {{5, 6}, {-7, 8}}},
    };
    for (const Case& c : cases) {
        const PointList got = ZRCurveMaker::GetChannelValues(c.text);
        // The sizes must agree before the loop indexes both lists, hence ASSERT here and EXPECT
        // inside.
        ASSERT_EQ(got.size(), c.pairs.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.pairs[i].x) << c.text;
            EXPECT_EQ(got[i].y, c.pairs[i].y) << c.text;
        }
    }
    // These pieces do have one '=', so both sides must be whole decimal numbers; an empty side
    // throws as well.
    for (const char* bad : {"x=1", "1=2.5", "1=", "=", "0x10=3", "99999999999=1"})
        EXPECT_THROW(ZRCurveMaker::GetChannelValues(bad), std::exception) << bad;
    EXPECT_THROW(ZRCurveMaker::GetChannelValues("1=2.5"), orvik::NumberFormatError);
    EXPECT_THROW(ZRCurveMaker::GetChannelValues("99999999999=1"), orvik::NumberOverflowError);
}

TEST(XmlCurves, EmptyParamsGiveTheIdentityTexture) {
    ZRCurveMaker maker;
    maker.SetCurveParams("");
    for (int c = 0; c < 4; ++c) ExpectChannel(maker, c, Identity());
    auto tex = maker.RunWithXmlparams();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 256);
    EXPECT_EQ(tex->height(), 1);
    EXPECT_EQ(tex->filterMode(), orvik::gpu::FilterMode::Bilinear);
    const auto& raw = tex->GetRawTextureData();
    // A value v becomes v / 256 * 255 in the texture. Level 128 gives 127.5, and the tolerance of
    // 0.5 accepts either neighbouring byte; level 255 gives about 254, not 255.
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c)
            ASSERT_NEAR(raw[static_cast<size_t>(4 * i + c)], i / 256.0 * 255.0, 0.5) << "texel " << i;
    maker.pCurveMaker->Release();
    EXPECT_EQ(maker.pCurveMaker->CurveTexture, nullptr);
}

TEST(XmlCurves, ChannelElementsBuildTheirChannels) {
    const PointList all = {{0, 20}, {128, 100}, {255, 235}};
    const PointList red = {{0, 0}, {128, 150}, {255, 255}};
    const PointList blue = {{0, 255}, {255, 0}};
    ZRCurveMaker maker;
    maker.SetCurveParams("<ALL>0=20,128=100,255=235</ALL><R>0=0,128=150,255=255</R><X>0=9</X><!-- c -->"
                         "<B>0=255,255=0</B>");
    // ALL reaches all four channels, then R and B replace theirs, so green and alpha keep the ALL
    // curve. The unknown element X and the markup comment change nothing.
    ExpectChannel(maker, 0, Expected(red));
    ExpectChannel(maker, 1, Expected(all));
    ExpectChannel(maker, 2, Expected(blue));
    ExpectChannel(maker, 3, Expected(all));

    // A new text starts from identity; an element without pairs leaves its channel alone.
    maker.SetCurveParams("<A>0=0,64=200,255=255</A><A></A><G>junk</G>");
    ExpectChannel(maker, 0, Identity());
    // "junk" has no '=', so it yields no pairs and no error.
    ExpectChannel(maker, 1, Identity());
    ExpectChannel(maker, 3, Expected({{0, 0}, {64, 200}, {255, 255}}));
}

TEST(XmlCurves, ListFrontsCommitTheirChannels) {
    const PointList list = {{0, 0}, {100, 180}, {255, 255}};
    ZRCurveMaker maker;
    auto tex = maker.RGBChannel(list);
    ASSERT_TRUE(tex);
    for (int c = 0; c < 3; ++c) ExpectChannel(maker, c, Expected(list));
    ExpectChannel(maker, 3, Identity());
    EXPECT_EQ(maker.RChannel({{0, 50}, {255, 200}}), tex);  // the same texture, refreshed
    ExpectChannel(maker, 0, Expected({{0, 50}, {255, 200}}));
    maker.GChannel({});
    ExpectChannel(maker, 1, Expected(list));  // an empty list changes nothing
    maker.BChannel({{0, 255}, {255, 0}});
    ExpectChannel(maker, 2, Expected({{0, 255}, {255, 0}}));
    const auto& raw = tex->GetRawTextureData();
    // Entry 2 is the blue byte of level 0. Its table value 255 is stored as 255 / 256 * 255, which
    // rounds to 254.
    EXPECT_EQ(raw[2], static_cast<uint8_t>(std::lround(255.0 / 256.0 * 255.0)));
}

TEST(XmlCurves, NaturalSplineModeWhenAsked) {
    ZRCurveMaker maker;
    maker.bUseNewCurve = true;
    // The points are given out of x order. Through (0, 0), (100, 50), (200, 0) a natural spline is
    // 34.375 at x = 50, stored as 34; straight segments would give 25.
    maker.MakeCurveChannel({{0, 0}, {200, 0}, {100, 50}}, 1);
    EXPECT_EQ(maker.pCurveMaker->FData[4 * 50 + 1], 34);
    EXPECT_EQ(maker.pCurveMaker->FData[4 * 100 + 1], 50);
}

TEST(XmlCurves, ErrorsLeaveEarlierChannelsBuilt) {
    ZRCurveMaker maker;
    EXPECT_THROW(maker.SetCurveParams("<R>0=0,128=200,255=255</R><G>x=1</G>"), orvik::NumberFormatError);
    // Red was built before the bad number in G was reached, and it stays built; green still holds
    // the identity from the reset at the start of the call.
    ExpectChannel(maker, 0, Expected({{0, 0}, {128, 200}, {255, 255}}));
    ExpectChannel(maker, 1, Identity());
    for (const char* bad : {"<R>0=0", "<R></G>", "</xml><R>", "<R a=>1=1</R>"})
        EXPECT_THROW(maker.SetCurveParams(bad), std::invalid_argument) << bad;
}

TEST(XmlCurves, CorruptTextsNeverCrash) {
    // The fixed seed repeats the same texts on every run, so a failing round can be reproduced.
    std::mt19937 rng(77);
    const std::string alphabet = "<>/=,RGBAL 0123456789-&;!x\"'";
    ZRCurveMaker maker;
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = round % 2 ? "<R>0=0,128=150,255=255</R><ALL>10=20</ALL>" : "";
        // The new length is at most one less than the old, so the valid text always loses its tail
        // before up to 29 random characters are added.
        if (!text.empty()) text.resize(rng() % text.size());
        for (int k = static_cast<int>(rng() % 30); k > 0; --k) text.push_back(alphabet[rng() % alphabet.size()]);
        try {
            maker.SetCurveParams(text);
            ++accepted;
            for (int i = 0; i < 1024; ++i) ASSERT_LE(maker.pCurveMaker->FData[static_cast<size_t>(i)], 255);
        } catch (const std::exception&) {
            // parse and number errors are the expected failures
        }
    }
    // Without this the loop could pass with every text rejected and no table ever checked.
    EXPECT_GT(accepted, 0);
    // Deep nesting is handled without recursion trouble.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += "<R>";
    EXPECT_THROW(maker.SetCurveParams(deep), std::invalid_argument);
}

}  // namespace
}  // namespace xml_curve_test
