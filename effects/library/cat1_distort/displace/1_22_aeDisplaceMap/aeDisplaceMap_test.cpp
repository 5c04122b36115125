// Layered displacement maps 1_22_0 … 1_22_4: schemas, SetupParams, the pass chosen by the map's
// format, _Mode and _Style, and the pixels moved by a constant map against a CPU reference.
//
// Offset formula (pixels of the picture): (dx, dy) = (2v - 1) x (_IntensityHorizontal,
// _IntensityVertical), v the map channel as byte / 255; output(x, y) = picture(x + dx, y + dy)
// under the tiling of _Style. Worked cases: v = 255, 3 px -> +3; v = 0, 2 px -> -2;
// v = 128, 255 px -> (256 - 255) = +1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/testing/DisplaceTestSupport.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_0_aeDisplaceMap.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_1_aeDisplaceMap.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETEffect_1_22_4_aeDisplaceMap.h"
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapShared.h"

namespace ae_displace_map_test {
namespace {

using namespace displacetest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// The same _Style number means another tiling in the two lists. Style 0 is mirror here but stretch
// in kStyle4, and style 2 is no tiling here but mirror there. The pixel cases therefore name the
// expected tiling themselves instead of deriving it from the number alone.
const std::vector<std::pair<std::string, std::string>> kStyle3 = {{"镜像", "0"}, {"正常", "1"}, {"无拼贴", "2"}};
const std::vector<std::pair<std::string, std::string>> kStyle4 = {
    {"拉伸", "0"}, {"正常", "1"}, {"镜像", "2"}, {"无拼贴", "3"}};
// Modes 0 to 2 drive both axes from one channel. Mode 3 reads R for the horizontal axis and G for
// the vertical one, as ChannelsOf models it.
const std::vector<std::pair<std::string, std::string>> kMode = {{"R", "0"}, {"G", "1"}, {"B", "2"}, {"正常", "3"}};

// Builds the expected rows in schema order. The flags are meant to exclude each other, since
// setting both would give two _Style rows. The mode text is the default of _Mode and is read only
// with style4, so the callers without that row pass an empty text.
std::vector<ParamSpec> Rows22(bool style3, bool style4, const char* mode) {
    std::vector<ParamSpec> p = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
        {"_InputTexTransform", ETParamType::UrlInput, "null", "输入变形图"},
        {"_IntensityHorizontal", ETParamType::Double, "5", "变形影响系数水平(0~1)", Style::Slider, -1000, 1000},
        {"_IntensityVertical", ETParamType::Double, "5", "变形影响系数竖直(0~1)", Style::Slider, -1000, 1000}};
    if (style3) p.push_back({"_Style", ETParamType::Int, "0", "拼贴方式", Style::List, 0, 0, kStyle3});
    // The four-item _Style and _Mode arrive together: a version has both rows or lacks _Mode
    // altogether.
    if (style4) {
        p.push_back({"_Style", ETParamType::Int, "0", "拼贴方式", Style::List, 0, 0, kStyle4});
        p.push_back({"_Mode", ETParamType::Int, mode, "模式", Style::List, 0, 0, kMode});
    }
    return p;
}

class AeDisplaceMapSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(AeDisplaceMapSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The row sets grow with the version: 1_22_0 has no list, 1_22_1 the three-item _Style, and 1_22_2
// to 1_22_4 the four-item _Style plus _Mode. 1_22_3 is the one whose _Mode starts at 3 (R and G)
// instead of 0 (R), so an effect left at its defaults displaces differently there.
INSTANTIATE_TEST_SUITE_P(AeDisplaceMap, AeDisplaceMapSchema,
                         ::testing::Values(KeySpec{"1_22_0", &ET::ETEffect_1_22_0_aeDisplaceMap::GetEffectDescription,
                                                   "<1_22_0>[AE][置换图]", 20220718, Rows22(false, false, "")},
                                           KeySpec{"1_22_1", &ET::ETEffect_1_22_1_aeDisplaceMap::GetEffectDescription,
                                                   "<1_22_1>[AE][置换图]", 20220718, Rows22(true, false, "")},
                                           KeySpec{"1_22_2", &ET::ETEffect_1_22_2_aeDisplaceMap::GetEffectDescription,
                                                   "<1_22_2>[AE][置换图]", 20230723, Rows22(false, true, "0")},
                                           KeySpec{"1_22_3", &ET::ETEffect_1_22_3_aeDisplaceMap::GetEffectDescription,
                                                   "<1_22_3>[AE][置换图]", 20230723, Rows22(false, true, "3")},
                                           KeySpec{"1_22_4", &ET::ETEffect_1_22_4_aeDisplaceMap::GetEffectDescription,
                                                   "<1_22_4>[AE][置换图][性能优化]", 20230723,
                                                   Rows22(false, true, "0")}),
                         KeySpecName);

// ---- SetupParams ---------------------------------------------------------------------------

TEST(AeDisplaceMap, SetupParamsSetsEveryPropertyFromItsOwnArgument) {
    // Two separate texture objects, because the checks below compare pointers: a picture and a map
    // handed over in the wrong order would show.
    const auto pic = ConstantMap(4, 4, {10, 20, 30, 255});
    const auto map = ConstantMap(4, 4, {128, 128, 128, 255});
    {
        // Horizontal 0, vertical 20: the vertical does not land on the horizontal.
        auto e = MakeLoadedAs<ET::ETEffect_1_22_2_aeDisplaceMap>("1_22_2");
        // The arguments run picture, map, horizontal, vertical, style, mode. Style 3 and mode 2
        // differ so that an exchange of the two integers fails the checks.
        e->SetupParams(pic, map, 0.0, 20.0, 3, 2);
        EXPECT_EQ(e->GetMatFloat(F::P_IntensityHorizontal), 0.0f);
        EXPECT_EQ(e->GetMatFloat(F::P_IntensityVertical), 20.0f);
        EXPECT_EQ(e->GetMatInteger(F::P_Style), 3);
        EXPECT_EQ(e->GetMatInteger(F::P_Mode), 2);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), pic);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTexTransform), map);
    }
    {
        auto e = MakeLoadedAs<ET::ETEffect_1_22_1_aeDisplaceMap>("1_22_1");
        // The two textures trade places against the block above, so the setter must follow the
        // argument position. This version takes no mode. The values -7.5 and 3.25 have exact float
        // forms, which lets EXPECT_EQ compare them without a tolerance.
        e->SetupParams(map, pic, -7.5, 3.25, 2);
        EXPECT_EQ(e->GetMatFloat(F::P_IntensityHorizontal), -7.5f);
        EXPECT_EQ(e->GetMatFloat(F::P_IntensityVertical), 3.25f);
        EXPECT_EQ(e->GetMatInteger(F::P_Style), 2);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), map);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTexTransform), pic);
    }
    {
        auto e = MakeLoadedAs<ET::ETEffect_1_22_3_aeDisplaceMap>("1_22_3");
        e->SetupParams(pic, map, 11.0, -4.0, 1, 0);
        EXPECT_EQ(e->GetMatFloat(F::P_IntensityHorizontal), 11.0f);
        EXPECT_EQ(e->GetMatFloat(F::P_IntensityVertical), -4.0f);
        EXPECT_EQ(e->GetMatInteger(F::P_Style), 1);
        EXPECT_EQ(e->GetMatInteger(F::P_Mode), 0);
    }
    {
        using E = ET::ETEffect_1_22_4_aeDisplaceMap;
        // The enumerators are checked as numbers because SetupParams ends in integer properties,
        // and those numbers also enter the pass index _Mode + 4 x _Style. Renumbering an
        // enumerator would select another pass.
        static_assert(static_cast<int>(E::Style::s0) == 0 && static_cast<int>(E::Style::s3) == 3);
        static_assert(static_cast<int>(E::Mode::m1) == 1 && static_cast<int>(E::Mode::m3) == 3);
        auto e = MakeLoadedAs<E>("1_22_4");
        // This version takes enums in place of integers. Style s2 and mode m1 must arrive as 2 and
        // 1.
        e->SetupParams(pic, map, 1.5, 2.5, E::Style::s2, E::Mode::m1);
        EXPECT_EQ(e->GetMatFloat(F::P_IntensityHorizontal), 1.5f);
        EXPECT_EQ(e->GetMatFloat(F::P_IntensityVertical), 2.5f);
        EXPECT_EQ(e->GetMatInteger(F::P_Style), 2);
        EXPECT_EQ(e->GetMatInteger(F::P_Mode), 1);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTexTransform), map);
    }
}

// ---- pass selection ------------------------------------------------------------------------

enum class MapKind { R8, Argb, Plain, Absent };

// One expected pass choice: the key, the kind of map bound, the two list values, and the pass
// index the draw must carry.
struct PassCase {
    const char* key;
    MapKind map;
    int style, mode;
    // The rule behind the numbers: 1_22_0 stays on 0; 1_22_1 and 1_22_2 take 1 for an R8 map and 0
    // otherwise; 1_22_3 takes mode, plus 4 for an R8 map; 1_22_4 takes mode + 4 x style and
    // ignores the format. For example, 1_22_3 with R8 and mode 3 gives 7, and 1_22_4 with style 2
    // and mode 1 gives 9.
    int pass;
};

// Makes a mid-level 8 x 8 map of the wanted kind. Argb and Plain hold the same colour and differ
// only in being a render texture or an ordinary one, so a pass that differed between them would
// come from the texture kind and not from its content.
std::shared_ptr<orvik::gpu::Texture> MapOf(MapKind k) {
    switch (k) {
        case MapKind::R8:
            return ConstantR8Map(8, 8, 128);
        case MapKind::Argb: {
            auto rt = orvik::gpu::RenderTexture::Make(8, 8, 0, orvik::gpu::RenderTextureFormat::ARGB32);
            rt->Create();
            // A render texture has no pixels of its own to start from, so the constant colour is
            // drawn into it. In the pass test this happens before the recorder exists, which keeps
            // this draw out of the recording.
            orvik::gpu::Graphics::Blit(ConstantMap(8, 8, {128, 128, 128, 255}), rt);
            return rt;
        }
        case MapKind::Plain:
            return ConstantMap(8, 8, {128, 128, 128, 255});
        case MapKind::Absent:
            return nullptr;
    }
    // Reached only by a value outside the enumerators; it gives the function a result on that path
    // too.
    return nullptr;
}

// Gives the map as a host gives it (no map: a null texture).
void SetMap(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& map) {
    // The parameter is typed UrlInput like its schema row, and the texture is wrapped in
    // ETTexturePtr, the form in which the parameter carries it.
    e.UpdateEffectParameterAsync(Param("_InputTexTransform", ETParamType::UrlInput, ET::ETTexturePtr(map)));
}

// The cases vary format, mode and style separately, so a pass that depends on the wrong one shows
// up. 1_22_2 with R8, for instance, must stay on pass 1 for mode 2 style 0 as well as for mode 3
// style 3.
TEST(AeDisplaceMap, PassFollowsTheMapFormatModeAndStyle) {
    const std::vector<PassCase> cases = {
        {"1_22_1", MapKind::R8, 0, 0, 1},     {"1_22_1", MapKind::Argb, 0, 0, 0},
        {"1_22_1", MapKind::Plain, 2, 0, 0},  {"1_22_1", MapKind::Absent, 1, 0, 0},
        {"1_22_2", MapKind::R8, 0, 2, 1},     {"1_22_2", MapKind::R8, 3, 3, 1},
        {"1_22_2", MapKind::Argb, 0, 3, 0},   {"1_22_2", MapKind::Plain, 1, 1, 0},
        {"1_22_2", MapKind::Absent, 0, 2, 0}, {"1_22_3", MapKind::R8, 0, 3, 7},
        {"1_22_3", MapKind::R8, 2, 0, 4},     {"1_22_3", MapKind::Argb, 0, 3, 3},
        {"1_22_3", MapKind::Plain, 0, 1, 1},  {"1_22_3", MapKind::Absent, 0, 2, 2},
        {"1_22_4", MapKind::Argb, 3, 3, 15},  {"1_22_4", MapKind::R8, 0, 0, 0},
        {"1_22_4", MapKind::Argb, 2, 1, 9},   {"1_22_4", MapKind::Plain, 1, 2, 6},
        {"1_22_0", MapKind::R8, 0, 0, 0},
    };
    // As a parent drives its child: the virtual setters (a null map binds nothing), then DoBlit.
    for (const PassCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " map " + std::to_string(static_cast<int>(c.map)) + " style " +
                     std::to_string(c.style) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(Checkerboard()), "");
        e->SetupUrlInputValue("_InputTexTransform", F::P_InputTexTransform, MapOf(c.map), "");
        // Both integers are set for every key, even those whose schema lacks the row; their cases
        // expect the pass not to react to them.
        e->SetupIntegerValue("_Style", F::P_Style, c.style);
        e->SetupIntegerValue("_Mode", F::P_Mode, c.mode);
        auto out = MakeTarget(64, 48);
        orvik::gpu::DrawRecorder rec;
        // The last argument is pass index 0, yet cases expect up to 15: the effect has to work out
        // the pass itself.
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        // Filtering by name leaves out draws of other shaders. The count is asserted, not merely
        // expected, because draws[0] is read next; a failure here ends the whole test and skips
        // the remaining cases.
        const auto draws = rec.DrawsOf(std::string("ETEffect_") + c.key + "_aeDisplaceMap");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].pass, c.pass);
    }
}

// Values outside their lists would reach another combination's pass (or, negative, every pass):
// they fail the draw, naming the values, and draw nothing.
TEST(AeDisplaceMap, ModeOrStyleOutsideTheirListsFailTheDraw) {
    // The message is compared in full, so the key, the wording and the order of the values in it
    // are part of what callers can rely on.
    struct Case {
        const char* key;
        int style, mode;
        const char* message;
    };
    // Why the limits matter: in 1_22_3, mode 4 would be pass 4, which belongs to an R8 map with
    // mode 0. In 1_22_4, mode 4 with style 1 would be 4 + 4 = 8, the pass of mode 0 with style 2,
    // and style 4 with mode 0 would be 16, beyond the last pass 15. 1_22_3 checks only the mode,
    // 1_22_4 both values.
    const std::vector<Case> cases = {
        {"1_22_3", 0, 4, "效果 key=1_22_3 DoBlit: _Mode 4 is outside 0..3"},
        {"1_22_3", 0, -1, "效果 key=1_22_3 DoBlit: _Mode -1 is outside 0..3"},
        {"1_22_4", 4, 0, "效果 key=1_22_4 DoBlit: _Mode 0 and _Style 4 are not both in 0..3"},
        {"1_22_4", 0, -1, "效果 key=1_22_4 DoBlit: _Mode -1 and _Style 0 are not both in 0..3"},
        {"1_22_4", 1, 4, "效果 key=1_22_4 DoBlit: _Mode 4 and _Style 1 are not both in 0..3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto e = MakeLoaded(c.key);
        e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(Checkerboard()), "");
        e->SetupIntegerValue("_Style", F::P_Style, c.style);
        e->SetupIntegerValue("_Mode", F::P_Mode, c.mode);
        auto out = MakeTarget(64, 48);
        orvik::gpu::DrawRecorder rec;
        // Only std::out_of_range is caught. Another exception type leaves the loop and fails the
        // test, and a normal return is reported by ADD_FAILURE.
        try {
            e->DoBlit(0, 0, out, 0);
            ADD_FAILURE() << "no failure";
        } catch (const std::out_of_range& ex) {
            EXPECT_EQ(std::string(ex.what()), c.message);
        }
        // The check has to come before any drawing: the recorder, alive since just before DoBlit,
        // must have seen nothing at all.
        EXPECT_EQ(rec.size(), 0u);
    }
}

// ---- pixels --------------------------------------------------------------------------------

struct ShiftCase {
    // One constant-map shift. The expected pixels are computed from map, strengths and mode, while
    // the tiling is stated by the case.
    const char* key;
    bool r8;                 // an R8 map holding map[0], else an RGBA map of `map`
    std::array<int, 4> map;  // bytes
    double horizontal, vertical;
    int style, mode;  // style/mode -1: not set (the key has none)
    // The tiling used by the CPU reference. It has to match what the style number means for this
    // key.
    Tiling tiling;
};

// (2v - 1) x strength, which the cases choose to be whole pixels.
int WholePixels(int byte, double strength) {
    // Example: byte 0 with strength 5 gives -5, and byte 255 with strength -6 gives -6. A
    // fractional shift would need filtering between pixels, which the whole-pixel reference does
    // not model.
    const double px = Amount(byte) * strength;
    // The tolerance absorbs double rounding, as in byte 128 with strength 255, where 1/255 is
    // multiplied back to 1. A failure is recorded but the rounded value is still returned.
    EXPECT_NEAR(px, std::round(px), 1e-9) << "case is not a whole-pixel shift";
    return static_cast<int>(std::lround(px));
}

// The channel pair (horizontal, vertical) a mode reads: R, G, B for both; 3 R and G.
std::pair<int, int> ChannelsOf(const ShiftCase& c) {
    // An R8 map has a single channel, so it moves both axes and the mode no longer matters.
    if (c.r8) return {c.map[0], c.map[0]};
    // Keys without a mode behave like mode 3. The map {255, 0, 128, 255} then gives 255
    // horizontally and 0 vertically, and its blue byte has no effect.
    const int mode = c.mode < 0 ? 3 : c.mode;
    if (mode == 3) return {c.map[0], c.map[1]};
    return {c.map[static_cast<size_t>(mode)], c.map[static_cast<size_t>(mode)]};
}

// A constant map gives the same offset at every pixel, so the result must equal the picture moved
// as a whole. The strengths differ between the axes in most cases, which reveals exchanged axes,
// and negative strengths check that the direction flips.
TEST(AeDisplaceMap, ConstantMapShiftsBothFixturesByTheExpectedPixels) {
    const std::vector<ShiftCase> cases = {
        {"1_22_0", false, {255, 0, 128, 255}, 3, 2, -1, -1, Tiling::Stretch},       // +3, -2
        {"1_22_0", false, {128, 128, 0, 255}, 255, -255, -1, -1, Tiling::Stretch},  // +1, -1
        {"1_22_1", false, {0, 255, 0, 255}, 5, 4, 0, -1, Tiling::Mirror},           // -5, +4
        {"1_22_1", true, {255, 0, 0, 0}, 6, -3, 1, -1, Tiling::Repeat},             // +6, -3
        {"1_22_1", false, {255, 255, 0, 255}, 7, 9, 2, -1, Tiling::None},
        {"1_22_2", false, {0, 255, 0, 255}, 2, 7, 3, 1, Tiling::None},       // G: +2, +7
        {"1_22_2", false, {255, 255, 0, 255}, 4, 5, 0, 2, Tiling::Stretch},  // B: -4, -5
        {"1_22_2", true, {0, 0, 0, 0}, 4, 4, 2, 1, Tiling::Mirror},          // R8: -4, -4
        {"1_22_3", false, {255, 0, 0, 255}, 5, 3, 1, 0, Tiling::Repeat},     // R: +5, +3
        {"1_22_3", true, {255, 0, 0, 0}, -6, 2, 3, 3, Tiling::None},         // R8: -6, +2
        {"1_22_3", false, {0, 255, 0, 255}, 3, 3, 2, 3, Tiling::Mirror},     // RG: -3, +3
        {"1_22_4", false, {0, 255, 0, 255}, 5, 6, 3, 3, Tiling::None},       // pass 15
        {"1_22_4", false, {0, 0, 255, 255}, 3, 8, 0, 2, Tiling::Stretch},    // pass 2
        {"1_22_4", false, {0, 255, 0, 255}, 4, 2, 1, 1, Tiling::Repeat},     // pass 5
        {"1_22_4", false, {255, 0, 0, 255}, 5, 5, 2, 0, Tiling::Mirror},     // pass 8
    };
    for (const ShiftCase& c : cases) {
        const auto [ch, cv] = ChannelsOf(c);
        const int dx = WholePixels(ch, c.horizontal), dy = WholePixels(cv, c.vertical);
        for (const Image& pic : {Checkerboard(), GradientWithAlpha()}) {
            SCOPED_TRACE(std::string(c.key) + " style " + std::to_string(c.style) + " mode " + std::to_string(c.mode) +
                         " shift " + std::to_string(dx) + "," + std::to_string(dy) + " on " + std::to_string(pic.w) +
                         "x" + std::to_string(pic.h));
            auto e = MakeLoaded(c.key);
            // The map has the size of the picture, and an R8 case uses only the first byte of its
            // four.
            if (c.r8)
                SetMap(*e, ConstantR8Map(pic.w, pic.h, c.map[0]));
            else
                SetMap(*e, ConstantMap(pic.w, pic.h, c.map));
            SetDouble(*e, "_IntensityHorizontal", c.horizontal);
            SetDouble(*e, "_IntensityVertical", c.vertical);
            // A value of -1 leaves the parameter untouched, so keys without that row are not sent
            // one.
            if (c.style >= 0) SetInt(*e, "_Style", c.style);
            if (c.mode >= 0) SetInt(*e, "_Mode", c.mode);
            const Image got = RenderRoot(*e, pic);
            // A difference of 1 is allowed for rounding between the GPU and the CPU reference.
            EXPECT_LE(MaxDifference(got, Shifted(pic, dx, dy, c.tiling)), 1);
        }
    }
}

// Every style x channel of the versions with a channel mode, on an RGBA map with one channel full
// and the others empty: R, G, B each move both axes by +/-3 and 2 px ("正常" R horizontally and G
// vertically), under the tiling of the style (1_22_4: pass _Mode + 4 x _Style).
TEST(AeDisplaceMap, EveryStyleAndChannelMovesByItsOwnChannelAndTiling) {
    // An empty channel still moves the picture, since byte 0 means -1 times the strength. With
    // {255, 0, 0, 255}, mode 0 shifts by (+3, +2), mode 1 by (-3, -2) and mode 3 by (+3, -2), so
    // reading the wrong channel changes the result.
    const std::vector<std::array<int, 4>> maps = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    // Indexed by the style number in the order of kStyle4, which the three keys of this test
    // share.
    const Tiling tilings[4] = {Tiling::Stretch, Tiling::Repeat, Tiling::Mirror, Tiling::None};
    const Image pic = Checkerboard();
    for (const char* key : {"1_22_2", "1_22_3", "1_22_4"})
        for (int style = 0; style < 4; ++style)
            for (int mode = 0; mode < 4; ++mode)
                for (const auto& map : maps) {
                    // Built only so that ChannelsOf can pick the channels; the effect gets its
                    // values through the setters below.
                    const ShiftCase c{key, false, map, 3, 2, style, mode, tilings[style]};
                    const auto [ch, cv] = ChannelsOf(c);
                    const int dx = WholePixels(ch, 3), dy = WholePixels(cv, 2);
                    SCOPED_TRACE(std::string(key) + " style " + std::to_string(style) + " mode " +
                                 std::to_string(mode) + " shift " + std::to_string(dx) + "," + std::to_string(dy));
                    auto e = MakeLoaded(key);
                    SetMap(*e, ConstantMap(pic.w, pic.h, map));
                    SetDouble(*e, "_IntensityHorizontal", 3);
                    SetDouble(*e, "_IntensityVertical", 2);
                    SetInt(*e, "_Style", style);
                    SetInt(*e, "_Mode", mode);
                    // Recording covers the same render whose pixels are compared, so the pass and
                    // the picture are checked on one draw.
                    orvik::gpu::DrawRecorder rec;
                    const Image got = RenderRoot(*e, pic);
                    const auto draws = rec.DrawsOf(std::string("ETEffect_") + key + "_aeDisplaceMap");
                    ASSERT_EQ(draws.size(), 1u);
                    // The map here is RGBA, so the R8 passes do not occur: 1_22_2 stays on 0,
                    // 1_22_3 follows the mode, and 1_22_4 uses both values, for example 3 + 4 x 2
                    // = 11 for mode 3 with style 2.
                    const int pass =
                        std::string(key) == "1_22_2" ? 0 : (std::string(key) == "1_22_3" ? mode : mode + 4 * style);
                    EXPECT_EQ(draws[0].pass, pass);
                    EXPECT_LE(MaxDifference(got, Shifted(pic, dx, dy, tilings[style])), 1);
                }
}

// Under strength 0 any map keeps the picture exactly, whatever the key.
TEST(AeDisplaceMap, ZeroStrengthKeepsThePicture) {
    for (const char* key : {"1_22_0", "1_22_1", "1_22_2", "1_22_3", "1_22_4"}) {
        SCOPED_TRACE(key);
        const Image pic = GradientWithAlpha();
        auto e = MakeLoaded(key);
        // The map holds the extremes 0 and 255, which would give the largest shifts at another
        // strength.
        SetMap(*e, ConstantMap(pic.w, pic.h, {0, 255, 0, 255}));
        SetDouble(*e, "_IntensityHorizontal", 0);
        SetDouble(*e, "_IntensityVertical", 0);
        // Exact equality, without the one-level tolerance of the shift tests: at offset 0 the
        // picture, alpha included, must come back unchanged.
        EXPECT_EQ(RenderRoot(*e, pic), pic);
    }
}

}  // namespace
}  // namespace ae_displace_map_test
