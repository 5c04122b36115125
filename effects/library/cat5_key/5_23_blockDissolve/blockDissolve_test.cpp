// Block dissolves 5_23_0 .. 5_23_4: schemas, the pass plans (with and without R8), the size rule of
// 5_23_3, the blocks of the matte (whole blocks, their size, stretch and anchor, nested in the
// strength, moved by the seed, read from the noise picture in 5_23_2), the strengths 0 and 1, the
// fade and the feather, SetupParams, and the blur child's statuses.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "support/ChildStandIn.h"
#include "effects/library/cat5_key/5_23_blockDissolve/ETBlockDissolveEffects.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/TextureFormatOverride.h"
#include "support/ErrorLogCapture.h"

namespace block_dissolve_test {
namespace {

using namespace efftest;
using ET::ETRenderStatus;
using orvik::gpu::DrawRecorder;
using orvik::gpu::Texture;

const char* const kDissolveKeys[] = {"5_23_0", "5_23_1", "5_23_2", "5_23_3", "5_23_4"};

std::string ShaderOf(const std::string& key) {
    return key == "5_23_3" ? "ETEffect_5_23_3_块溶解" : "ETEffect_" + key + "_blockDissolve";
}

// Makes SupportsR8Texture answer `supported` while it lives.
using R8Answer = efftest::ScopedTextureFormatSupport;

// The noise picture of the resource root, rows bottom-up, as a texture.
std::shared_ptr<orvik::gpu::Texture2D> NoiseTexture(orvik::Image* keep = nullptr) {
    orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes("ET_Noise256", "png"),
                                          orvik::Resources::ResolvePath("ET_Noise256", "png").string());
    orvik::FlipRows(img);
    auto t = orvik::gpu::Texture2D::Create(img.width, img.height);
    t->LoadRawTextureData(img.pixels);
    t->Apply();
    if (keep) *keep = img;
    return t;
}

// 64 x 64, colours and alpha varying, no pixel transparent.
Image Picture() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> { return {x * 4, y * 4, 255 - x * 2, 120 + x + y}; });
}

struct Look {
    double strength = 0.5, size = 10, seed = 0, fade = 0, feather = 0;
    orvik::Vector4 stretch{1, 1, 0, 0}, offset{0, 0, 0, 0};
};

// Renders the key as a host layer does, the noise picture given to 5_23_2.
Image RenderLook(const std::string& key, const Look& l, const Image& input, int w = 0, int h = 0) {
    auto e = MakeLoaded(key);
    SetDouble(*e, "_Strength", l.strength);
    SetDouble(*e, "_Size", l.size);
    SetDouble(*e, "_Seed", l.seed);
    SetDouble(*e, "_Fade", l.fade);
    SetDouble(*e, "_Feather", l.feather);
    e->UpdateEffectParameterAsync(Param("_Stretch", ET::ETParamType::Vector4, l.stretch));
    e->UpdateEffectParameterAsync(Param("_Offset", ET::ETParamType::Vector4, l.offset));
    if (key == "5_23_2")
        e->UpdateEffectParameterAsync(Param("_InputTexNoise", ET::ETParamType::UrlInput, ET::ETTexturePtr(NoiseTexture())));
    return RenderRoot(*e, input, w, h);
}

TEST(BlockDissolve, EveryKeyHasItsSchemaDescriptionAndDate) {
    std::vector<ParamSpec> rows = {
        {"_InputTex", ET::ETParamType::RetainInput, "null", ""},
        {"_Strength", ET::ETParamType::Double, "0.75", "强度", Style::Slider, 0, 1},
        {"_Size", ET::ETParamType::Double, "10", "大小", Style::Slider, 1, 500},
        {"_Stretch", ET::ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
        {"_Seed", ET::ETParamType::Double, "0", "种子", Style::Slider, 0, 5},
        {"_Fade", ET::ETParamType::Double, "0", "渐隐", Style::Slider, 0, 0.5},
        {"_Offset", ET::ETParamType::Vector4, "(0, 0, 0, 0)", "锚点偏移"},
        {"_Feather", ET::ETParamType::Double, "0", "羽化", Style::Slider, 0, 5},
    };
    std::vector<ParamSpec> withNoise = rows;
    withNoise.push_back({"_InputTexNoise", ET::ETParamType::UrlInput, "null", "随机纹理"});  // no value from the text
    const KeySpec specs[] = {
        {"5_23_0", &ET::ETEffect_5_23_0_blockDissolve::GetEffectDescription, "<5_23_0>[MX][块溶解]", 20221214, rows},
        {"5_23_1", &ET::ETEffect_5_23_1_blockDissolve::GetEffectDescription, "<5_23_1>[MX][块溶解]", 20221214, rows},
        {"5_23_2", &ET::ETEffect_5_23_2_blockDissolve::GetEffectDescription, "<5_23_2>[MX][块溶解][随机纹理]", 20230525,
         withNoise},
        {"5_23_3", &ET::ETEffect_5_23_3_块溶解::GetEffectDescription, "<5_23_3>[MX][块溶解][性能优化]", 20230621, rows},
        {"5_23_4", &ET::ETEffect_5_23_4_blockDissolve::GetEffectDescription, "<5_23_4>[MX][块溶解][针对<5_23_1>进行优化]",
         20240423, rows},
    };
    for (const auto& s : specs) ExpectKeySpec(s);
}

// ---- pass plans ------------------------------------------------------------------------------------

// The draws in order: own passes as "pass N->target", each run of the blur child's draws as
// "blur source->target" (source of its first draw, target of its last); targets "out", else T1, T2...
// in order of first appearance, with ":R8" on single-channel ones.
std::vector<std::string> Plan(const DrawRecorder& rec, const std::string& shader, const Texture* out) {
    std::map<const Texture*, std::string> names{{out, "out"}};
    auto name = [&](const orvik::gpu::RecordedTexture& t) {
        auto it = names.find(t.id);
        std::string n = it != names.end() ? it->second : "T" + std::to_string(names.size());
        if (it == names.end()) names.emplace(t.id, n);
        return n + (t.format == orvik::gpu::GraphicsFormat::R8_UNorm ? ":R8" : "");
    };
    std::vector<std::string> plan;
    for (size_t i = 0; i < rec.size(); ++i) {
        if (rec[i].shader == shader) {
            plan.push_back("pass " + std::to_string(rec[i].pass) + "->" + name(rec[i].target));
            continue;
        }
        size_t j = i;
        while (j + 1 < rec.size() && rec[j + 1].shader != shader) ++j;
        const auto& first = rec[i];
        const std::string source = first.isCopy() ? name(first.source) : name(first.Texture("_InputTex"));
        // The pyramid's inner levels are the child's own temporaries: only the last target is named.
        plan.push_back("blur " + source + "->" + name(rec[j].target));
        i = j;
    }
    return plan;
}

struct PlanCase {
    const char* key;
    std::optional<bool> r8;
    double fade;
    std::vector<std::string> plan;
    size_t finalPassReadsDraw;  // index in `plan` of the draw whose target the final pass reads
};

TEST(BlockDissolve, EachVersionDrawsItsPassPlan) {
    const PlanCase cases[] = {
        {"5_23_0", std::nullopt, 0, {"pass 0->T1", "blur T1->T2", "pass 1->out"}, 1},
        {"5_23_1", std::nullopt, 0.2, {"pass 0->T1", "blur T1->T2", "pass 1->out"}, 1},
        {"5_23_2", std::nullopt, 0, {"pass 0->T1", "blur T1->T2", "pass 1->out"}, 1},
        {"5_23_4", std::nullopt, 0, {"pass 0->T1", "blur T1->T2", "pass 2->out"}, 1},
        {"5_23_4", std::nullopt, 0.2, {"pass 0->T1", "blur T1->T2", "pass 1->out"}, 1},
        {"5_23_3", true, 0, {"pass 1->T1:R8", "blur T1:R8->T2:R8", "pass 2->out"}, 1},
        {"5_23_3", true, 0.3, {"pass 1->T1:R8", "blur T1:R8->T2:R8", "pass 3->out"}, 1},
        {"5_23_3", false, 0, {"pass 0->out", "blur out->T1", "pass 2->out"}, 1},
        {"5_23_3", false, 0.3, {"pass 0->out", "blur out->T1", "pass 3->out"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " fade " + std::to_string(c.fade) + " r8 " +
                     (c.r8 ? std::to_string(*c.r8) : std::string("device")));
        R8Answer r8(c.r8);
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Fade", c.fade);
        SetDouble(*e, "_Feather", 1.5);  // the blur draws passes
        if (std::string(c.key) == "5_23_2")
            e->UpdateEffectParameterAsync(Param("_InputTexNoise", ET::ETParamType::UrlInput, ET::ETTexturePtr(NoiseTexture())));
        auto in = MakeTexture(Picture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(64, 64);
        DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(Plan(rec, ShaderOf(c.key), out.get()), c.plan);
        // The final pass reads the image and the blurred matte.
        const auto& last = rec[rec.size() - 1];
        EXPECT_EQ(last.Texture("_InputTex").id, in.get());
        EXPECT_EQ(last.Texture("_InputTex1").id, rec[rec.size() - 2].target.id);
    }
}

// 5_23_3: on outputs whose shorter side is below 1080 a size that would shrink below one unit is
// raised to 1; the matte pass gets the image as "_InputTex1".
TEST(BlockDissolve, TheTunedVersionRaisesSmallSizesOnSmallOutputsOnly) {
    struct SizeCase {
        int w, h;
        double size, sent;
    };
    const SizeCase cases[] = {{720, 1280, 1.2, 1.0}, {720, 1280, 2.0, 2.0}, {720, 1280, 1.5, 1.5},
                              {1080, 1920, 1.2, 1.2}, {1080, 1920, 0.5, 0.5}, {64, 64, 10, 1.0}};
    for (const auto& c : cases) {
        for (bool r8 : {true, false}) {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " size " + std::to_string(c.size) +
                         (r8 ? " R8" : " RGBA"));
            R8Answer answer(r8);
            auto e = MakeLoaded("5_23_3");
            SetDouble(*e, "_Size", c.size);
            auto in = MakeTexture(Flat(8, 8, {10, 200, 30, 255}));
            SetTexture(*e, "_InputTex", in);
            auto out = MakeTarget(c.w, c.h);
            DrawRecorder rec;
            RenderInto(*e, out);
            const auto draws = rec.DrawsOf(ShaderOf("5_23_3"));
            ASSERT_EQ(draws.size(), 2u);
            EXPECT_FLOAT_EQ(draws[0].Float("_Size"), static_cast<float>(c.sent));
            EXPECT_EQ(draws[0].Texture("_InputTex1").id, in.get());
        }
    }
}

// ---- pixels --------------------------------------------------------------------------------------

// Every version, both paths of 5_23_3, with and without feather and fade: strength 0 keeps the
// picture unchanged, strength 1 leaves nothing.
TEST(BlockDissolve, StrengthZeroKeepsEveryBlockAndOneRemovesEvery) {
    const Image pic = Picture();
    for (const char* key : kDissolveKeys) {
        for (std::optional<bool> r8 : {std::optional<bool>(), std::optional<bool>(false)}) {
            if (r8 && std::string(key) != "5_23_3") continue;
            R8Answer answer(r8);
            for (double feather : {0.0, 2.0})
                for (double fade : {0.0, 0.3}) {
                    SCOPED_TRACE(std::string(key) + " feather " + std::to_string(feather) + " fade " +
                                 std::to_string(fade) + (r8 ? " no R8" : ""));
                    Look l;
                    l.feather = feather;
                    l.fade = fade;
                    l.strength = 0;
                    EXPECT_EQ(MaxDifference(RenderLook(key, l, pic), pic), 0);
                    l.strength = 1;
                    EXPECT_EQ(RenderLook(key, l, pic).Sum(3), 0);
                }
        }
    }
}

// The removed blocks of one render: per block (bw x bh pixels from the origin ox, oy), whether its
// pixels are gone; fails when a block is partly removed.
std::vector<bool> RemovedBlocks(const Image& out, const Image& in, int ox, int oy, int bw, int bh) {
    std::vector<bool> removed;
    for (int by = oy; by + bh <= out.h; by += bh)
        for (int bx = ox; bx + bw <= out.w; bx += bw) {
            const bool gone = out.at(bx, by, 3) == 0;
            for (int y = by; y < by + bh; ++y)
                for (int x = bx; x < bx + bw; ++x) {
                    EXPECT_EQ(out.at(x, y, 3), gone ? 0 : in.at(x, y, 3)) << "block at " << bx << "," << by;
                    if (!gone) {
                        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(out.at(x, y, ch), in.at(x, y, ch));
                    }
                }
            removed.push_back(gone);
        }
    return removed;
}

int Count(const std::vector<bool>& v) {
    int n = 0;
    for (bool b : v) n += b;
    return n;
}

struct GeometryCase {
    double size;
    orvik::Vector4 stretch, offset;
    int ox, oy, bw, bh;  // the expected blocks on 64 x 64: size x 64 / 1080 pixels, stretched, about the centre
};

TEST(BlockDissolve, TheMatteRemovesWholeBlocksOfTheSizeStretchAndAnchor) {
    const Image pic = Picture();
    const GeometryCase cases[] = {
        {135, {1, 1, 0, 0}, {0, 0, 0, 0}, 0, 0, 8, 8},           // 8 px blocks from the centre (32, 32)
        {135, {2, 0.5, 0, 0}, {0, 0, 0, 0}, 0, 0, 16, 4},        // stretched
        {135, {1, 1, 0, 0}, {0.0625, -0.0625, 0, 0}, 4, 4, 8, 8},  // anchor moved by (4, -4) pixels
        {67.5, {1, 1, 0, 0}, {0, 0, 0, 0}, 0, 0, 4, 4},
    };
    for (const char* key : {"5_23_0", "5_23_3", "5_23_4"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + " size " + std::to_string(c.size) + " block " + std::to_string(c.bw) + "x" +
                         std::to_string(c.bh));
            Look l;
            l.size = c.size;
            l.stretch = c.stretch;
            l.offset = c.offset;
            std::vector<std::vector<bool>> byStrength;
            for (double s : {0.3, 0.6}) {
                l.strength = s;
                byStrength.push_back(RemovedBlocks(RenderLook(key, l, pic), pic, c.ox, c.oy, c.bw, c.bh));
            }
            const int blocks = static_cast<int>(byStrength[0].size());
            // About a share `strength` of the blocks goes (binomial, far outside 5 deviations fails).
            EXPECT_NEAR(Count(byStrength[0]), 0.3 * blocks, 5 * std::sqrt(0.21 * blocks));
            EXPECT_NEAR(Count(byStrength[1]), 0.6 * blocks, 5 * std::sqrt(0.24 * blocks));
            // A block gone at 0.3 is still gone at 0.6.
            for (int i = 0; i < blocks; ++i)
                if (byStrength[0][i]) { EXPECT_TRUE(byStrength[1][i]) << "block " << i; }
            // Another seed, another order.
            l.strength = 0.6;
            l.seed = 1.7;
            EXPECT_NE(RemovedBlocks(RenderLook(key, l, pic), pic, c.ox, c.oy, c.bw, c.bh), byStrength[1]);
        }
    }
}

// 5_23_2 takes each block's value from the noise picture: the red byte of texel (cell + seed shift)
// over 256 stays while it is at least the strength.
TEST(BlockDissolve, TheNoiseVersionRemovesTheBlocksTheNoisePictureOrders) {
    orvik::Image noise;
    NoiseTexture(&noise);
    ASSERT_EQ(noise.width, 256);
    const Image pic = Picture();
    for (double seed : {0.0, 1.0}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Look l;
        l.size = 135;       // 8 px blocks, cells -4 .. 3 about the centre
        l.strength = 0.503;  // between 128 / 256 and 129 / 256: a block stays when its byte is 129 or more
        l.seed = seed;
        const Image out = RenderLook("5_23_2", l, pic);
        const int shiftX = static_cast<int>(std::floor(seed * 51)), shiftY = static_cast<int>(std::floor(seed * 37));
        int removed = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int cx = ((x - 32) >> 3) + shiftX, cy = ((y - 32) >> 3) + shiftY;
                const int tx = ((cx % 256) + 256) % 256, ty = ((cy % 256) + 256) % 256;
                const int byte = noise.pixels[static_cast<size_t>((ty * 256 + tx) * 4)];
                const bool stays = byte >= 129;
                removed += stays ? 0 : 1;
                ASSERT_EQ(out.at(x, y, 3), stays ? pic.at(x, y, 3) : 0) << x << "," << y << " byte " << byte;
            }
        EXPECT_GT(removed, 0);
        EXPECT_LT(removed, 64 * 64);
    }
}

// With a fade the blocks near the strength fade out whole (one alpha per block, some between 0 and
// the picture's); without it a block is either there or gone. The feather softens the block edges.
TEST(BlockDissolve, FadeAndFeatherSoftenTheDissolve) {
    const Image flat = Flat(64, 64, {200, 100, 50, 255});
    for (const char* key : {"5_23_1", "5_23_3", "5_23_4"}) {
        SCOPED_TRACE(key);
        Look l;
        l.size = 135;
        l.strength = 0.5;
        auto alphas = [](const Image& img) {
            std::set<int> a;
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) a.insert(img.at(x, y, 3));
            return a;
        };
        const auto hard = alphas(RenderLook(key, l, flat));
        EXPECT_EQ(hard, (std::set<int>{0, 255}));
        l.fade = 0.5;
        const Image faded = RenderLook(key, l, flat);
        const auto soft = alphas(faded);
        EXPECT_GT(soft.size(), 3u);
        for (int by = 0; by < 64; by += 8)
            for (int bx = 0; bx < 64; bx += 8)
                for (int y = by; y < by + 8; ++y)
                    for (int x = bx; x < bx + 8; ++x) ASSERT_EQ(faded.at(x, y, 3), faded.at(bx, by, 3));
        l.fade = 0;
        l.feather = 3;
        const Image feathered = RenderLook(key, l, flat);
        EXPECT_GT(alphas(feathered).size(), 3u);
    }
}

// ---- setters and children ---------------------------------------------------------------------------

TEST(BlockDissolve, SetupParamsSetsEveryValue) {
    auto in = MakeTexture(Picture());
    auto noise = NoiseTexture();
    const orvik::Vector4 stretch{2, 3, 0, 0}, offset{0.1f, -0.2f, 0, 0};
    auto check = [&](ET::ETEffect& e, bool withNoise) {
        auto id = [](const char* n) { return orvik::gpu::Shader::PropertyToID(n); };
        EXPECT_EQ(e.GetMatTexture(id("_InputTex")).get(), in.get());
        if (withNoise) { EXPECT_EQ(e.GetMatTexture(id("_InputTexNoise")).get(), noise.get()); }
        EXPECT_FLOAT_EQ(e.GetMatFloat(id("_Strength")), 0.25f);
        EXPECT_FLOAT_EQ(e.GetMatFloat(id("_Size")), 42.0f);
        EXPECT_EQ(e.GetMatVector(id("_Stretch")), stretch);
        EXPECT_FLOAT_EQ(e.GetMatFloat(id("_Seed")), 3.5f);
        EXPECT_FLOAT_EQ(e.GetMatFloat(id("_Fade")), 0.125f);
        EXPECT_EQ(e.GetMatVector(id("_Offset")), offset);
        EXPECT_FLOAT_EQ(e.GetMatFloat(id("_Feather")), 1.75f);
        EXPECT_EQ(e.BoundInputIDs().count(id("_InputTex")), 1u);
        EXPECT_EQ(e.BoundInputIDs().count(id("_InputTexNoise")), withNoise ? 1u : 0u);
    };
    auto e0 = MakeLoadedAs<ET::ETEffect_5_23_0_blockDissolve>("5_23_0");
    e0->SetupParams(in, 0.25, 42, stretch, 3.5, 0.125, offset, 1.75);
    check(*e0, false);
    auto e1 = MakeLoadedAs<ET::ETEffect_5_23_1_blockDissolve>("5_23_1");
    e1->SetupParams(in, 0.25, 42, stretch, 3.5, 0.125, offset, 1.75);
    check(*e1, false);
    auto e2 = MakeLoadedAs<ET::ETEffect_5_23_2_blockDissolve>("5_23_2");
    e2->SetupParams(in, noise, 0.25, 42, stretch, 3.5, 0.125, offset, 1.75);
    check(*e2, true);
    // A composite that hands no noise picture: the passes still run with what the material holds.
    auto bare = MakeLoadedAs<ET::ETEffect_5_23_2_blockDissolve>("5_23_2");
    bare->SetupParams(in, nullptr, 0.0, 42, stretch, 3.5, 0.0, offset, 0.0);
    {
        DrawRecorder rec;
        auto out = MakeTarget(64, 64);
        EXPECT_EQ(bare->DoBlit(-1, -1, out, 0), ETRenderStatus::Rendered);
        EXPECT_EQ(rec.DrawsOf(ShaderOf("5_23_2")).size(), 2u);
        EXPECT_EQ(MaxDifference(ReadBack(*out), Picture()), 0);  // strength 0 keeps every block
    }
    auto e3 = MakeLoadedAs<ET::ETEffect_5_23_3_块溶解>("5_23_3");
    e3->SetupParams(in, 0.25, 42, stretch, 3.5, 0.125, offset, 1.75);
    check(*e3, false);
    auto e4 = MakeLoadedAs<ET::ETEffect_5_23_4_blockDissolve>("5_23_4");
    e4->SetupParams(in, 0.25, 42, stretch, 3.5, 0.125, offset, 1.75);
    check(*e4, false);
}

// The blur child of 5_23_0 .. 5_23_2 and 5_23_4 is told the matte, the feather as its size, 4
// iterations and scale 1, in this order, and draws pass 0 into the second temporary; a failing blur
// is logged once with the key and the dissolve still reports Rendered.
TEST(BlockDissolve, TheBlurChildIsSetAsWrittenAndItsFailureIsLogged) {
    for (const char* key : {"5_23_0", "5_23_1", "5_23_2", "5_23_4"}) {
        SCOPED_TRACE(key);
        auto log = std::make_shared<childstandin::CallLog>();
        auto reg = childstandin::BindStandIn("4_6_3", "blur", log, ETRenderStatus::RenderingError);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Feather", 2.25);
        SetTexture(*e, "_InputTex", MakeTexture(Picture()));
        if (std::string(key) == "5_23_2")
            e->UpdateEffectParameterAsync(Param("_InputTexNoise", ET::ETParamType::UrlInput, ET::ETTexturePtr(NoiseTexture())));
        orvik::testing_support::ErrorLogCapture errors;
        DrawRecorder rec;
        for (int i = 0; i < 2; ++i) {
            auto out = MakeTarget(64, 64);
            if (i == 1) {
                log->entries.clear();
                rec.Clear();
            }
            RenderInto(*e, out);
            if (i == 1) {
                EXPECT_EQ(childstandin::Sequence(*log, rec, nullptr, out.get()),
                          (std::vector<std::string>{"own pass 0->T1", "blur.Tex _InputTex=T1", "blur.Double _BlurSize=2.25",
                                                    "blur.Int _Iterations=4", "blur.Int _Scale=1", "blur.Draw pass 0=T2",
                                                    std::string("own pass ") + (std::string(key) == "5_23_4" ? "2" : "1") +
                                                        "->out"}));
            }
        }
        int mentions = 0;
        for (const auto& line : errors.lines) mentions += line.find(std::string("Effect=") + key) != std::string::npos;
        EXPECT_EQ(mentions, 1);
    }
}

// A 4_6_7 entry of another class (an overriding bundle, a stand-in) fails with a text naming the key
// instead of drawing through nothing.
TEST(BlockDissolve, TheTunedVersionRefusesABlurOfAnotherClass) {
    auto log = std::make_shared<childstandin::CallLog>();
    auto reg = childstandin::BindStandIn("4_6_7", "blur", log, ETRenderStatus::Rendered);
    for (bool r8 : {true, false}) {
        R8Answer answer(r8);
        auto e = MakeLoaded("5_23_3");
        SetTexture(*e, "_InputTex", MakeTexture(Picture()));
        std::string message = "<no exception>";
        try {
            e->Render(nullptr, MakeTarget(64, 64)).GetResult();
        } catch (const std::exception& ex) {
            message = ex.what();
        }
        EXPECT_EQ(message, "块溶解 Effect=5_23_3: the child 4_6_7 is not ETEffect_4_6_7_dualKawaseBlur");
    }
}

}  // namespace
}  // namespace block_dissolve_test
