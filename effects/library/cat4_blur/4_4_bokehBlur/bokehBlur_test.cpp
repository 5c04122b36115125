// The separable bokeh machinery (ETBokehKernel: kernel files, picture decomposition, component
// loop), the shipped kernel resources, and the bokeh blurs with file kernels 4_4_1 to 4_4_4.
// Expected pixels come from CPU references built on the kernel file's own numbers, read here
// independently of the engine's loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/TextureExtension.h"
#include "common/effects/COMTextureHelper.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehFileBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_2_bokehBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_4_bokehBlur.h"
#include "effects/library/cat4_blur/testing/BokehTestSupport.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/resources/Image.h"
#include "render/ZRTempRenderTexture.h"
#include "support/RecordingDebugSink.h"

namespace bokeh_blur_test {
namespace {

using cat4test::Image;
using ET::ETBokehKernel;
using ET::ETParamType;
using Bytes = std::vector<std::uint8_t>;
using Style = cat4test::Style;
using orvik::testing_support::ScopedDebugSink;

// ---- kernel files, read here on their own ---------------------------------------------------------

Bytes ReadFile(const std::string& path) {
    // A file that cannot be opened yields an empty vector here, not an error. The stream buffer
    // iterators copy every byte, including those that formatted reading would skip as white space.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string HexagonFile() { return ZREffectRenderBase::ResolveResourcePath("bokeh_hexagon.svd"); }

// A kernel file's numbers: W, H and the floats of each texel (raw-data row r, column c).
struct Kernel {
    int w = 0, h = 0;
    std::vector<std::array<float, 4>> texels;
    // U takes the position as its row and the component as its column; VT takes them the other way
    // round. W is read on its diagonal only when the kernel is summed.
    float U(int r, int c) const { return texels[static_cast<size_t>(r * w + c)][0]; }
    float W(int r, int c) const { return texels[static_cast<size_t>(r * w + c)][1]; }
    float VT(int r, int c) const { return texels[static_cast<size_t>(r * w + c)][2]; }
    // The first `rank` components summed: M(x, y) = sum_i U(x, i) W(i, i) VT(i, y).
    double M(int x, int y, int rank) const {
        double s = 0;
        // The first factor is widened to double, which makes the whole product double, so the
        // reference adds no single-precision rounding of its own to the stored numbers.
        for (int i = 0; i < rank; ++i) s += double(U(x, i)) * W(i, i) * VT(i, y);
        return s;
    }
    // The total weight of the first `rank` components.
    double Total(int rank) const {
        double s = 0;
        // x runs over the h rows because it indexes U by row, and y over the w columns because it
        // indexes VT by column. The rank must not exceed the smaller of w and h, since W(i, i) has
        // to lie inside the block.
        for (int x = 0; x < h; ++x)
            for (int y = 0; y < w; ++y) s += M(x, y, rank);
        return s;
    }
};

Kernel ReadKernel(const Bytes& b) {
    Kernel k;
    // The fields sit at fixed places: width in bytes 8 to 10, height in 11 to 13, a four-byte
    // number in 14 to 17 that is not used here, and the floats from byte 18. The caller must pass
    // a complete kernel file, as the lengths are not checked.
    k.w = std::stoi(std::string(b.begin() + 8, b.begin() + 11));
    k.h = std::stoi(std::string(b.begin() + 11, b.begin() + 14));
    k.texels.resize(static_cast<size_t>(k.w * k.h));
    // Each texel is four floats, 16 bytes. They are copied rather than read in place because
    // offset 18 is not aligned for a float.
    std::memcpy(k.texels.data(), b.data() + 18, k.texels.size() * 16);
    return k;
}

const Kernel& Hexagon() {
    // Read and parsed at the first call and shared by all later ones, so tests may hold the
    // reference for as long as they run.
    static const Kernel k = ReadKernel(ReadFile(HexagonFile()));
    return k;
}

// A kernel file: 8 header bytes, the three number fields as given, then the block.
Bytes SvdBytes(const std::string& header8, const std::string& w, const std::string& h, const std::string& number,
               const Bytes& block) {
    // The width and height must be three characters each and the number four, or the block no
    // longer starts at byte 18. The tests of malformed fields keep these widths and change only
    // the characters.
    const std::string text = header8 + w + h + number;
    Bytes b(text.begin(), text.end());
    b.insert(b.end(), block.begin(), block.end());
    return b;
}

// A block of n texels whose floats are k * 0.25 + channel (distinct, exact in single precision).
Bytes CountingBlock(int n) {
    Bytes b(static_cast<size_t>(n) * 16);
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 4; ++c) {
            // Texel 5, for example, holds 1.25, 2.25, 3.25 and 4.25. Quarters are exact in binary,
            // so a block can be compared byte by byte after a trip through the parser or the GPU.
            const float f = static_cast<float>(k) * 0.25f + static_cast<float>(c);
            std::memcpy(b.data() + k * 16 + c * 4, &f, 4);
        }
    return b;
}

// Puts a reader in place for the kernel files and counts the reads by path.
class ReaderOverride {
public:
    explicit ReaderOverride(std::function<Bytes(const std::string&)> read) {
        // The installed reader writes to this object's counts through `this`, which is why copying
        // is deleted below: a copy would leave the reader tied to the first object. The count goes
        // up before the read, so a read that throws is counted too.
        ETBokehKernel::OverrideReaderForTesting([this, read](const std::string& path) {
            ++reads[path];
            return read(path);
        });
    }
    ReaderOverride() : ReaderOverride(ReadFile) {}
    // Without this the engine would go on holding a reader whose `this` is gone once the test's
    // scope ends.
    ~ReaderOverride() { ETBokehKernel::OverrideReaderForTesting(nullptr); }
    ReaderOverride(const ReaderOverride&) = delete;
    ReaderOverride& operator=(const ReaderOverride&) = delete;
    // Looking up a path with [] adds it with 0 when it has not been read, so a test can compare
    // the count of any path directly.
    std::map<std::string, int> reads;
};

// ---- effects ------------------------------------------------------------------------------------

void SetPreview(ET::ETEffect& e, int w, int h) {
    // The blurs scale their sizes by the preview, so a test that expects exact numbers has to set
    // it before it renders.
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = {w, h};
    e.SetFPSParameter(ctx);
}

void SetUrl(ET::ETEffect& e, const std::string& key, const std::string& v) {
    e.UpdateEffectParameterAsync(cat4test::Param(key, ETParamType::UrlData, v));
}
void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(cat4test::Param(key, ETParamType::Vector4, v));
}

// A loaded effect of the key with the preview size and the kernel file.
std::shared_ptr<ET::ETEffect> Bokeh(const std::string& key, int previewWidth, const std::string& kernel = HexagonFile()) {
    auto e = cat4test::MakeLoaded(key);
    // The height follows in integer arithmetic, 960 giving 1706, so the width is the shorter side.
    // The expected values in the tests below are worked out from that width, as in 0.5 x 960 / 480
    // = 1.
    SetPreview(*e, previewWidth, previewWidth * 16 / 9);
    SetUrl(*e, "_Intensity", kernel);
    return e;
}

// The name under which the draw recorder lists an effect's own draws. Draws by other shaders, such
// as plain copies, do not show up under it.
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_bokehBlur"; }

// An RGBAFloat image: rgb(x, y) from f, alpha 1.
std::shared_ptr<orvik::gpu::Texture2D> FloatTexture(int w, int h, const std::function<float(int, int)>& f) {
    std::vector<float> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Values above 1 are meant to get through: the bright pixel test stores 172 in one
            // texel block, which an 8-bit texture would cut to 1.
            const float v = f(x, y);
            px.insert(px.end(), {v, v, v, 1.0f});
        }
    auto t = orvik::gpu::Texture2D::Create(w, h, orvik::gpu::TextureFormat::RGBAFloat);
    t->LoadRawTextureData(px.data(), px.size() * sizeof(float));
    t->Apply();
    return t;
}

Image RenderWith(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::Texture>& input, int w, int h) {
    cat4test::SetTexture(e, "_InputTex", input);
    // The target's size is independent of the input's. Several tests use this to render the small
    // gradient into a larger output, where the working size is easy to tell from the layer's.
    auto out = cat4test::MakeTarget(w, h);
    cat4test::RenderInto(e, out);
    return cat4test::ReadBack(*out);
}

// Pool textures of w x h (ARGBFloat) that hold a bright value when given back: a temporary that
// an effect reads without drawing into it first shows.
void DirtyThePool(int w, int h) {
    std::vector<std::shared_ptr<ZRTempRenderTexture>> held;
    for (int i = 0; i < 4; ++i) {
        // All four textures are held at the same time, which forces the pool to give out four
        // different ones. Releasing each within this loop could hand back the same texture every
        // time and leave the others untouched.
        held.push_back(ZRTempRenderTexture::ZRGetTemporary(w, h, "Effect_Temp", 0, 1, orvik::gpu::RenderTextureFormat::ARGBFloat));
        TextureExtension::Clear(held.back()->texture(), false, orvik::Color(4, 4, 4, 4));
    }
    for (const auto& t : held) ZRTempRenderTexture::ZRReleaseTemporary(t);
}

// The value is clamped before it is scaled, and halves round away from zero: 0.5 becomes 127.5 and
// then 128, and a negative sum becomes 0.
int Byte(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// ---- schemas --------------------------------------------------------------------------------------

std::vector<cat4test::ParamSpec> HighlightRows() {
    return {{"_Brightness", ETParamType::Double, "0", "亮度增强", Style::Slider, 0, 1},
            {"_Threshold", ETParamType::Double, "0.8", "高光阈值", Style::Slider, 0, 1},
            {"_Shadow", ETParamType::Double, "0.1", "阴影阈值", Style::Slider, 0, 1},
            {"_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", Style::Slider, 0, 1}};
}

std::vector<cat4test::ParamSpec> Rows(std::vector<std::vector<cat4test::ParamSpec>> parts) {
    std::vector<cat4test::ParamSpec> all;
    // The parts are joined in the order given, so that order is also the order of the expected
    // rows.
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<cat4test::KeySpec> Specs() {
    const cat4test::ParamSpec input{"_InputTex", ETParamType::RetainInput, "null", "输入"};
    const cat4test::ParamSpec balance{"_Balance", ETParamType::Double, "3", "Gamma", Style::Slider, 1, 10};
    const cat4test::ParamSpec rank{"_Rank", ETParamType::Int, "3", "迭代次数", Style::Slider, 1, 8};
    const std::vector<cat4test::ParamSpec> kernel{{"_Intensity", ETParamType::UrlData, "bokeh_hexagon.svd", "素材"},
                                                  {"_Scale", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"},
                                                  {"_Degree", ETParamType::Double, "0", "旋转角度", Style::Slider, 0, 360}};
    // 4_4_1 and 4_4_3 share this list, with the rank and the quality at its end. 4_4_2 and 4_4_4
    // place both near the front and differ in the quality itself: an integer choice from 0 to 2
    // for the one, a ratio from 0.1 to 1 for the other. That is why they spell out their own rows.
    const auto v13 = Rows({{input, balance, {"_BlurSigma", ETParamType::Double, "0.5", "模糊程度", Style::Slider, 0, 1}},
                           HighlightRows(),
                           kernel,
                           {rank, {"_Quality", ETParamType::Double, "0.8", "模糊质量", Style::Slider, 0.1, 1}}});
    return {
        {"4_4_1", &ET::ETEffect_4_4_1_bokehBlur::GetEffectDescription, "<4_4_1>[散景模糊]", 20220615, v13},
        {"4_4_2", &ET::ETEffect_4_4_2_bokehBlur::GetEffectDescription, "<4_4_2>[散景模糊、镜头模糊、光圈模糊]", 20220829,
         Rows({{input, rank, balance, {"_Quality", ETParamType::Int, "1", "模糊质量", Style::Slider, 0, 2},
                {"_BlurSigma", ETParamType::Double, "20", "模糊程度", Style::Slider, 0, 100}},
               HighlightRows(),
               kernel})},
        {"4_4_3", &ET::ETEffect_4_4_3_bokehBlur::GetEffectDescription, "<4_4_3>[散景模糊]", 20220615, v13},
        {"4_4_4", &ET::ETEffect_4_4_4_bokehBlur::GetEffectDescription, "<4_4_4>[散景模糊]", 20220615,
         Rows({{input, rank, balance, {"_Quality", ETParamType::Double, "0.5", "模糊质量", Style::Slider, 0.1, 1},
                {"_BlurSigma", ETParamType::Double, "0.5", "模糊程度", Style::Slider, 0, 1}},
               HighlightRows(),
               kernel})},
    };
}

class BokehSchema : public ::testing::TestWithParam<cat4test::KeySpec> {};
TEST_P(BokehSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { cat4test::ExpectKeySpec(GetParam()); }
// Makes one test out of each spec, named by its key, so a failing schema is reported for the
// effect it belongs to.
INSTANTIATE_TEST_SUITE_P(Keys, BokehSchema, ::testing::ValuesIn(Specs()), cat4test::KeySpecName);

// ---- SubByte and the kernel file -------------------------------------------------------------------

TEST(BokehKernelFile, SubByteTakesTheRestForShortOrOverlongLengths) {
    const Bytes src = {10, 11, 12, 13, 14};
    struct Case {
        int start, length;
        Bytes want;
    };
    // A negative start counts as 0 and does not shorten the length: (-2, 2) still gives two bytes.
    // A length of 0 or less, or one past the end, takes all that is left, and a start at or beyond
    // the end gives nothing.
    for (const Case& c : {Case{0, 3, {10, 11, 12}}, Case{-2, 2, {10, 11}}, Case{3, 0, {13, 14}}, Case{3, -1, {13, 14}},
                          Case{3, 10, {13, 14}}, Case{4, 1, {14}}, Case{5, 1, {}}, Case{9, 2, {}}}) {
        EXPECT_EQ(ETBokehKernel::SubByte(src, c.start, c.length), c.want) << c.start << "," << c.length;
        // The class offers the same function under its own name; both have to agree on each case.
        EXPECT_EQ(ET::ETEffect_4_4_2_bokehBlur::SubByte(src, c.start, c.length), c.want);
    }
    EXPECT_TRUE(ETBokehKernel::SubByte({}, 0, 3).empty());
}

TEST(BokehKernelFile, NumberFieldsReadAsTextWhateverTheFirstEightBytesHold) {
    struct Case {
        const char* name;
        std::string header, w, h, number;
        int width, height;
    };
    // The last case shows what the number fields tolerate: white space on either side and a sign.
    // Its third field reads as -7 and has no influence on the result, but it still has to be a
    // number. The first cases change only the eight header bytes, which must not be interpreted.
    const std::vector<Case> cases = {
        {"zeros", std::string(8, '\0'), "021", "021", "0001", 21, 21},
        {"high bytes", std::string(8, '\xff'), "021", "021", "0001", 21, 21},
        {"text", "BOKEHSVD", "021", "021", "0001", 21, 21},
        {"white space and signs", "........", " 3 ", "+02", "  -7", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes block = CountingBlock(c.width * c.height);
        const auto file = ETBokehKernel::ParseSvdFile(SvdBytes(c.header, c.w, c.h, c.number, block), "k.svd");
        ASSERT_TRUE(file);
        EXPECT_EQ(file->width, c.width);
        EXPECT_EQ(file->height, c.height);
        // Equality with the whole block also proves where it starts: an offset wrong by a single
        // byte would shift each float.
        EXPECT_EQ(file->texels, block);
    }
}

TEST(BokehKernelFile, MalformedNumberFieldsFailTheParse) {
    const Bytes block = CountingBlock(1);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // One case for each way to fail. The third field has to be an integer although the size does
    // not depend on it. The last case has 12 bytes, so the data ends after the first character of
    // the height.
    const std::vector<Case> cases = {
        {"hexadecimal", SvdBytes("HHHHHHHH", "0x1", "001", "0001", block)},
        {"space inside", SvdBytes("HHHHHHHH", "2 1", "001", "0001", block)},
        {"third field", SvdBytes("HHHHHHHH", "001", "001", "1.00", block)},
        {"too short for the fields", Bytes{'H', 'H', 'H', 'H', 'H', 'H', 'H', 'H', '0', '0', '1', '0'}},
    };
    // A bad number field throws, whereas a block of the wrong length, tested next, is logged and
    // gives an empty result. Callers have to cope with both.
    for (const Case& c : cases) EXPECT_THROW(ETBokehKernel::ParseSvdFile(c.bytes, "k.svd"), orvik::NumberFormatError) << c.name;
}

TEST(BokehKernelFile, TexelBlockOfTheWrongLengthIsRefusedWithTheFileAndTheSizes) {
    struct Case {
        const char* name;
        std::string w, h;
        Bytes block;
        const char* sizes;  // what the logged error says of W, H and the bytes
    };
    // The last two cases need a check of the sizes themselves. Zero width asks for 0 x 5 x 16 = 0
    // bytes and gets exactly 0, so comparing lengths alone would let it pass. The negative height
    // comes with 32 bytes, which is the size without its sign.
    const std::vector<Case> cases = {
        {"one texel short", "004", "003", CountingBlock(11), "W=4 H=3 需要 W x H x 16 = 192 字节，实际 176 字节"},
        {"one byte over", "004", "003", [] { Bytes b = CountingBlock(12); b.push_back(0); return b; }(),
         "W=4 H=3 需要 W x H x 16 = 192 字节，实际 193 字节"},
        {"no block", "021", "021", {}, "W=21 H=21 需要 W x H x 16 = 7056 字节，实际 0 字节"},
        {"zero width", "000", "005", {}, "W=0 H=5"},
        {"negative height", "002", "-01", CountingBlock(2), "W=2 H=-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedDebugSink sink;
        EXPECT_FALSE(ETBokehKernel::ParseSvdFile(SvdBytes("HHHHHHHH", c.w, c.h, "0001", c.block), "/k/bad.svd"));
        const auto errors = sink->Errors();
        // Exactly one error, so the refusal is not logged a second time on the way out. The ASSERT
        // also guards the reads of errors[0] that follow.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("filePath:/k/bad.svd"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.sizes), std::string::npos) << errors[0];
    }
}

TEST(BokehKernelFile, A21By21FileGivesA21By21KernelUploadedAsStored) {
    const Bytes block = CountingBlock(21 * 21);
    // The reader answers for any path, so the name given to the effect below need not exist on
    // disk. The header bytes are again arbitrary.
    ReaderOverride reader([&](const std::string&) { return SvdBytes(std::string(8, '\x7f'), "021", "021", "0001", block); });
    auto e = cat4test::MakeLoadedAs<ET::ETEffect_4_4_1_bokehBlur>("4_4_1");
    SetPreview(*e, 960, 540);
    SetUrl(*e, "_Intensity", "any.svd");
    orvik::gpu::DrawRecorder rec;
    RenderWith(*e, cat4test::MakeTexture(cat4test::Flat(16, 16, {50, 50, 50, 255})), 16, 16);
    ASSERT_TRUE(e->KernelTexture());
    EXPECT_EQ(e->KernelTexture()->width(), 21);
    EXPECT_EQ(e->KernelTexture()->height(), 21);
    EXPECT_EQ(e->KernelTexture()->format(), orvik::gpu::TextureFormat::RGBAFloat);
    // On the GPU exactly as stored: raw row 0 of the file is the texture's row 0.
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*e->KernelTexture()), block);
    const auto h = rec.DrawsOf("ETEffect_4_4_1_bokehBlur");
    ASSERT_FALSE(h.empty());
    // Draw 0 is the preparation of the layer. Draw 1 is the first horizontal pass, the first one
    // to use the kernel, so the kernel's size and texture are looked up there.
    EXPECT_EQ(h[1].Int("_WaveWidth"), 21);
    EXPECT_EQ(h[1].Int("_WaveHeight"), 21);
    EXPECT_EQ(h[1].Texture("_InputTex1").id, e->KernelTexture().get());
}

// No bytes, a refused block, a missing file: no kernel.
TEST(BokehKernelFile, WithoutAKernelTheLayerIsCopiedAndTheReasonLogged) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* logged;
    };
    // The two cases stop at different stages: empty data is reported as a kernel that was not
    // found, a block of 20 texels instead of 441 as one of the wrong size. Both must end in the
    // same visible result.
    const std::vector<Case> cases = {
        {"no bytes", {}, "没有找到 svd filePath:/k/none.svd"},
        {"short block", SvdBytes("HHHHHHHH", "021", "021", "0001", CountingBlock(20)), "svd 纹素数据大小不符 filePath:/k/none.svd W=21 H=21"},
    };
    const Image input = cat4test::GradientFixture();
    for (const std::string key : {"4_4_1", "4_4_2", "4_4_3"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(key + " " + c.name);
            ReaderOverride reader([&](const std::string&) { return c.bytes; });
            ScopedDebugSink sink;
            auto e = Bokeh(key, 960, "/k/none.svd");
            orvik::gpu::DrawRecorder rec;
            // The render still succeeds. The output equals the input exactly, and the effect's own
            // shader has drawn nothing, so the copy did not go through a gamma round trip.
            EXPECT_EQ(RenderWith(*e, cat4test::MakeTexture(input), 16, 16), input);
            EXPECT_TRUE(rec.DrawsOf(ShaderOf(key)).empty());
            const auto errors = sink->Errors();
            ASSERT_EQ(errors.size(), 1u);
            // rfind with position 0 tests whether the message begins with the expected text; what
            // follows it is left open.
            EXPECT_EQ(errors[0].rfind(c.logged, 0), 0u) << errors[0];
        }
    }
}

TEST(BokehKernelFile, AMissingFileEndsTheRenderWithTheReadersError) {
    auto e = Bokeh("4_4_1", 960, "/no/such/folder/kernel.svd");
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    try {
        // The failure surfaces when the result is asked for. Unlike empty data, which leads to a
        // copy, a file that does not exist ends the render, and the error has to name its path.
        e->Render(nullptr, cat4test::MakeTarget(16, 16)).GetResult();
        ADD_FAILURE() << "rendered without the kernel file";
    } catch (const std::exception& ex) {
        EXPECT_NE(std::string(ex.what()).find("path：/no/such/folder/kernel.svd, 没有文件存在"), std::string::npos) << ex.what();
    }
}

// ---- picture decomposition ---------------------------------------------------------------------------

// The packed kernel texture's floats.
Kernel Unpack(const Bytes& texels, int n) {
    Kernel k;
    // The packed texture has no header, so the side must be passed in. The bytes have to number n
    // x n x 16, which the callers' kernels fulfil.
    k.w = k.h = n;
    k.texels.resize(static_cast<size_t>(n * n));
    std::memcpy(k.texels.data(), texels.data(), texels.size());
    return k;
}

TEST(BokehKernelPicture, DecompositionRebuildsTheNormalisedKernelWithDecreasingValues) {
    const int n = 7;
    Bytes rgba;
    double sum = 0;
    std::vector<double> red;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The x y term and the wrap at 256 keep the picture from being a product of a row and
            // a column. One component therefore cannot rebuild it, and the later ones are tested
            // as well.
            const int r = (x * 37 + y * 11 + x * y * 5) % 256;
            red.push_back(r);
            sum += r;
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(r), 200, 17, 99});  // only red counts
        }
    const auto texels = ETBokehKernel::DecomposeKernelSamples(rgba, n);
    ASSERT_TRUE(texels);
    ASSERT_EQ(texels->size(), static_cast<size_t>(n * n * 16));
    const Kernel k = Unpack(*texels, n);
    // With all n components the sum has to give back red / sum at each texel. The picture is
    // stored row by row, so (x, y) is found at y x n + x, while M takes x first.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) EXPECT_NEAR(k.M(x, y, n), red[static_cast<size_t>(y * n + x)] / sum, 1e-6) << x << "," << y;
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(k.texels[static_cast<size_t>(i * n + i)][3], 0.0f);
        if (i > 0) {
            // Components sorted by weight are what makes a small _Rank useful: leaving out the
            // last ones loses the least of the kernel.
            EXPECT_LE(k.W(i, i), k.W(i - 1, i - 1));
        }
        for (int j = 0; j < n; ++j) {
            if (j != i) {
                // Weights sit on the diagonal only; the rest of that channel must be exactly zero.
                EXPECT_EQ(k.W(i, j), 0.0f);
            }
        }
    }
}

TEST(BokehKernelPicture, APictureOnlyInItsFirstRowGivesOneComponentAtYZero) {
    const int n = 5;
    const int row0[n] = {0, 51, 102, 51, 0};  // sum 204, |row| = sqrt(15606)
    Bytes rgba(static_cast<size_t>(n * n * 4), 0);
    for (int x = 0; x < n; ++x) rgba[static_cast<size_t>(x * 4)] = static_cast<std::uint8_t>(row0[x]);
    for (int k = 0; k < n * n; ++k) rgba[static_cast<size_t>(k * 4 + 3)] = 255;
    const auto texels = ETBokehKernel::DecomposeKernelSamples(rgba, n);
    ASSERT_TRUE(texels);
    const Kernel k = Unpack(*texels, n);
    // A picture that is one row has one component, whose weight is the length of that row after
    // normalising: 124.92 / 204 = 0.612. The other weights must vanish.
    EXPECT_NEAR(k.W(0, 0), std::sqrt(15606.0) / 204.0, 1e-6);
    for (int i = 1; i < n; ++i) EXPECT_LT(k.W(i, i), 1e-6) << i;
    // Component 0: vertical profile only at y = 0, horizontal profile along the row.
    EXPECT_NEAR(std::fabs(k.VT(0, 0)), 1.0, 1e-6);
    for (int y = 1; y < n; ++y) EXPECT_NEAR(k.VT(0, y), 0.0, 1e-6) << y;
    // A decomposition fixes its profiles only up to a common sign: U and VT may both be negated
    // without changing their product. The sign found in VT is therefore taken out of U before
    // comparing, while the check of M below needs no such step.
    const double sign = k.VT(0, 0) > 0 ? 1.0 : -1.0;
    for (int x = 0; x < n; ++x) EXPECT_NEAR(sign * k.U(x, 0), row0[x] / std::sqrt(15606.0), 1e-6) << x;
    for (int x = 0; x < n; ++x) EXPECT_NEAR(k.M(x, 0, 1), row0[x] / 204.0, 1e-6) << x;
}

TEST(BokehKernelPicture, AnAllBlackPictureBuildsNoKernel) {
    Bytes rgba;
    // Green, blue and alpha are full on purpose. Only red counts, so its sum is zero and there is
    // nothing to normalise by: the result is empty.
    for (int k = 0; k < 9 * 9; ++k) rgba.insert(rgba.end(), {0, 255, 255, 255});
    EXPECT_FALSE(ETBokehKernel::DecomposeKernelSamples(rgba, 9));
    // Arguments that do not fit together throw instead. A side of 3 needs 3 x 3 x 4 = 36 bytes and
    // gets 35, and a side of 0 is refused even with matching empty data.
    EXPECT_THROW(ETBokehKernel::DecomposeKernelSamples(Bytes(35, 1), 3), std::invalid_argument);
    EXPECT_THROW(ETBokehKernel::DecomposeKernelSamples({}, 0), std::invalid_argument);
}

// The picture path on the GPU, through a probe whose kernel pass is the mean blur's pass 0 at
// radius 0: the picture itself, drawn at N x N.
class PictureKernelProbe : public ET::ETEffect {
public:
    PictureKernelProbe() : ET::ETEffect("ETEffect_4_9_0_avgblur") {}
    ET::ETBokehKernel::RenderTexturePtr Build(const std::string& picture, int n) {
        SetMatFloat(orvik::gpu::Shader::PropertyToID("_Radius"), 0.0f);
        // The rotation (1, 0) is the cosine and sine of no turn, so the picture should arrive
        // upright.
        return ETBokehKernel::BuildPictureKernel(*this, textMaterial, picture, n, orvik::Vector4(1, 0, 0, 0), {0, 0});
    }
    // Public so that a test can see whether the picture stayed loaded. The probe does not free it;
    // the test does.
    ET::ETBokehKernel::RenderTexturePtr textMaterial;

private:
    // The builder works on the effect it is given, and friendship opens the effect's own members
    // to it.
    friend class ET::ETBokehKernel;
};

// A PNG of w x h (rows top-down as the file stores them) with red level f(x, row).
std::string WritePicture(const std::string& name, int w, int h, const std::function<int(int, int)>& f) {
    orvik::Image img(w, h, 4);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, row);
            p[0] = static_cast<std::uint8_t>(f(x, row));
            // Green and blue get constant levels different from red, so a kernel built from the
            // wrong channel would come out flat and fail.
            p[1] = 40;
            p[2] = 200;
            p[3] = 255;
        }
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    orvik::WritePNG(path, img);
    return path;
}

TEST(BokehKernelPicture, APictureOnTheGpuBecomesItsNormalisedKernelWithItsBottomRowAsRowZero) {
    // 6 x 6, red 30 + 10 x + 30 row where the file's row 0 is the top: texture row y = 5 - row.
    const std::string picture = WritePicture("bokeh_test_picture.png", 6, 6, [](int x, int row) { return 30 + 10 * x + 30 * row; });
    // The levels add up to 4680. Texel (0, 0) lies on the file's bottom row, where red is 30 + 30
    // x 5 = 180, so it must hold 180 / 4680 = 0.0385. The largest level is 230, so none is cut off
    // at 255.
    double sum = 0;
    for (int row = 0; row < 6; ++row)
        for (int x = 0; x < 6; ++x) sum += 30 + 10 * x + 30 * row;
    for (const bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8 target" : "colour target");
        COMTextureHelper::OverrideSupportsR8TextureForTesting(r8);
        auto probe = ET::ETEffect::New<PictureKernelProbe>();
        const std::int64_t counted = COMTextureHelper::NewCount;
        orvik::gpu::DrawRecorder rec;
        const auto kernel = probe->Build(picture, 6);
        // The override is taken back directly after the build, before the first ASSERT. A failure
        // there leaves the function at once and would otherwise carry the override into later
        // tests.
        COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt);
        ASSERT_TRUE(kernel);
        EXPECT_EQ(COMTextureHelper::NewCount - counted, 2);  // the picture and the kernel
        const auto draws = rec.DrawsOf("ETEffect_4_9_0_avgblur");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].target.width, 6);
        EXPECT_EQ(draws[0].target.format, r8 ? orvik::gpu::GraphicsFormat::R8_UNorm : orvik::gpu::GraphicsFormat::R8G8B8A8_UNorm);
        EXPECT_EQ(draws[0].Texture("_InputTex").id, probe->textMaterial.get());
        EXPECT_EQ(kernel->width(), 6);
        EXPECT_EQ(kernel->format(), orvik::gpu::RenderTextureFormat::ARGBFloat);
        // The texture is read back and unpacked like a kernel file's block, so the whole route is
        // checked: drawing, reading the picture back, decomposing and uploading.
        const Kernel k = Unpack(orvik::gpu::ReadPixelsBlocking(*kernel), 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) EXPECT_NEAR(k.M(x, y, 6), (30 + 10 * x + 30 * (5 - y)) / sum, 1e-6) << x << "," << y;
        // Both textures were counted when they were made and belong to the caller, so they are
        // freed by hand in each round.
        COMTextureHelper::FreeRenderTexture(kernel);
        COMTextureHelper::FreeRenderTexture(probe->textMaterial);
    }
}

TEST(BokehKernelPicture, NoKernelFromABlackPictureOrASizeBelowOneAndAnUnreadablePictureFails) {
    const std::string black = WritePicture("bokeh_test_black.png", 4, 4, [](int, int) { return 0; });
    auto probe = ET::ETEffect::New<PictureKernelProbe>();
    EXPECT_FALSE(probe->Build(black, 4));
    EXPECT_TRUE(probe->textMaterial);  // the picture stays loaded for the next try
    // A size of 0 gives no kernel quietly here, whereas DecomposeKernelSamples throws for it.
    EXPECT_FALSE(probe->Build(black, 0));
    COMTextureHelper::FreeRenderTexture(probe->textMaterial);
    // A fresh probe is needed because the first one has held a picture, and only an effect without
    // one goes to the file.
    auto missing = ET::ETEffect::New<PictureKernelProbe>();
    try {
        missing->Build("/no/such/picture.png", 4);
        ADD_FAILURE() << "no error for a missing picture";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "素材读取失败");
    }
}

// ---- shipped resources -------------------------------------------------------------------------------

std::filesystem::path ResourceFolder() { return std::filesystem::path(HexagonFile()).parent_path(); }

TEST(BokehResources, EveryShippedKernelFileIsA21By21NormalisedEightBitKernel) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ResourceFolder())) {
        // The kernel pictures lie in the same folder and are passed over.
        if (entry.path().extension() != ".svd") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const Bytes bytes = ReadFile(entry.path().string());
        const auto file = ETBokehKernel::ParseSvdFile(bytes, entry.path().string());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->width, 21);
        EXPECT_EQ(file->height, 21);
        const Kernel k = ReadKernel(bytes);
        double sum = 0, top = 0;
        for (int x = 0; x < 21; ++x)
            for (int y = 0; y < 21; ++y) {
                // Rank 21 is the full kernel, so this sum checks the complete file and not an
                // approximation. The brightest value found on the way is the unit for the levels
                // below.
                sum += k.M(x, y, 21);
                top = std::max(top, k.M(x, y, 21));
            }
        EXPECT_NEAR(sum, 1.0, 1e-5);
        // Every value is an 8-bit level of the brightest one, nothing negative.
        for (int x = 0; x < 21; ++x)
            for (int y = 0; y < 21; ++y) {
                // Dividing by the brightest value undoes the normalising: a kernel made from 8-bit
                // levels, with its peak at 255, lands on whole numbers again. The margin of 0.02
                // of a level leaves room for the single-precision storage.
                const double level = k.M(x, y, 21) / top * 255.0;
                EXPECT_NEAR(level, std::round(level), 0.02) << x << "," << y;
                EXPECT_GE(level, -0.02);
            }
    }
    // Without this a folder that holds no kernel files would pass, as the loop would have checked
    // nothing.
    EXPECT_GE(files, 1);
}

TEST(BokehResources, TheHexagonKernelHasItsCornersLeftAndRight) {
    const Kernel& k = Hexagon();
    const double centre = k.M(10, 10, 21);
    for (int x = 0; x < 21; ++x)
        for (int y = 0; y < 21; ++y) {
            // The centre is texel 10, so x is mirrored to 20 - x. Equality in both directions
            // means that the hexagon is neither tilted nor shifted.
            EXPECT_NEAR(k.M(x, y, 21), k.M(20 - x, y, 21), 1e-6);
            EXPECT_NEAR(k.M(x, y, 21), k.M(x, 20 - y, 21), 1e-6);
        }
    // Circumradius 10.5 texels along x, 10.5 cos 30 = 9.09 along y.
    EXPECT_GT(k.M(0, 10, 21), 0.3 * centre);
    // Row 0 is 10 texels from the centre and so beyond the 9.09 of the flat side, while row 1, at
    // 9 texels, is still inside. Column 0 above is also 10 texels out, but a corner reaches 10.5.
    // A hexagon turned by 90 degrees would swap these results.
    EXPECT_LT(std::fabs(k.M(10, 0, 21)), 1e-6 * centre);
    EXPECT_GT(k.M(10, 1, 21), 0.5 * centre);
    EXPECT_LT(std::fabs(k.M(1, 1, 21)), 1e-6 * centre);
}

TEST(BokehResources, KernelPicturesAreWhiteShapesOnOpaqueBlack) {
    struct Case {
        const char* name;
        std::array<int, 2> inside, outside;  // a pixel in the shape and one outside it (top-down rows)
    };
    // Each shape has its own pair of points, chosen so that another shape, or the same one turned,
    // is likely to miss them. They are counted from the top left, as the decoded image stores its
    // rows.
    for (const Case& c : {Case{"bokeh_hexagon.png", {2, 64}, {64, 4}}, Case{"ET_Bokeh_12.png", {64, 2}, {3, 3}},
                          Case{"ET_BCCLensBlur_aixin.png", {30, 30}, {64, 8}}}) {
        SCOPED_TRACE(c.name);
        const orvik::Image img = orvik::DecodeImageFile(ResourceFolder() / c.name);
        ASSERT_EQ(img.width, 128);
        ASSERT_EQ(img.height, 128);
        ASSERT_EQ(img.channels, 4);
        EXPECT_EQ(img.at(64, 64)[0], 255);
        EXPECT_EQ(img.at(0, 0)[0], 0);
        EXPECT_GT(img.at(c.inside[0], c.inside[1])[0], 200);
        EXPECT_EQ(img.at(c.outside[0], c.outside[1])[0], 0);
        // Four bytes make a pixel. ASSERT stops at the first bad one; with EXPECT a wrong picture
        // could report 16384 failures.
        for (size_t i = 0; i < img.pixels.size(); i += 4) {
            ASSERT_EQ(img.pixels[i + 3], 255);
            ASSERT_EQ(img.pixels[i], img.pixels[i + 1]);
        }
    }
}

// ---- component loop ------------------------------------------------------------------------------------

TEST(BokehComponentLoop, RankTwoDrawsHVHVThenOneSumIntoTheOutputMappedBackByOneOverE) {
    auto e = cat4test::MakeLoadedAs<ET::ETEffect_4_4_1_bokehBlur>("4_4_1");
    SetPreview(*e, 960, 540);
    SetUrl(*e, "_Intensity", HexagonFile());
    cat4test::SetInt(*e, "_Rank", 2);
    cat4test::SetDouble(*e, "_Balance", 2.5);
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    const auto d = rec.DrawsOf("ETEffect_4_4_1_bokehBlur");
    ASSERT_EQ(d.size(), 6u);
    const std::vector<int> passes = {d[0].pass, d[1].pass, d[2].pass, d[3].pass, d[4].pass, d[5].pass};
    // Pass 4 prepares the layer, each component then takes a horizontal pass 0 and a vertical pass
    // 1, and pass 2 adds two images. Two components need one sum: 1 + 2 x 2 + 1 = 6 draws.
    EXPECT_EQ(passes, (std::vector<int>{4, 0, 1, 0, 1, 2}));
    const auto* source = d[0].target.id;
    for (int i : {1, 3}) {
        // Both horizontal passes start from the prepared layer, not from the previous component's
        // result: components are added, not chained.
        EXPECT_EQ(d[i].Texture("_InputTex").id, source);
        EXPECT_EQ(d[i].Texture("_InputTex1").id, e->KernelTexture().get());
        EXPECT_EQ(d[i].Int("_Position"), (i - 1) / 2);
        EXPECT_FLOAT_EQ(d[i].Float("_Exposure"), 2.5f);
        EXPECT_EQ(d[i + 1].Texture("_InputTex").id, d[i].target.id);  // vertical after horizontal
        // The intermediate images are floating point because a component's profiles can be
        // negative, and an 8-bit target would cut those values to zero.
        EXPECT_EQ(d[i].target.format, orvik::gpu::GraphicsFormat::R32G32B32A32_SFloat);
    }
    // Component 0 is the running sum as it is; the one sum adds component 1 into the output.
    EXPECT_EQ(d[5].Texture("_InputTex").id, d[2].target.id);
    EXPECT_EQ(d[5].Texture("_InputTex1").id, d[4].target.id);
    // The two components must end in different textures, or the second would overwrite the first
    // before the sum reads it.
    EXPECT_NE(d[2].target.id, d[4].target.id);
    EXPECT_EQ(d[5].target.id, out.get());
    EXPECT_FLOAT_EQ(d[5].Float("_Exposure"), 0.4f);
}

TEST(BokehComponentLoop, RankThreeAddsTheMiddleComponentWithExposureZero) {
    auto e = Bokeh("4_4_1", 960);
    cat4test::SetInt(*e, "_Rank", 3);
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    const auto d = rec.DrawsOf("ETEffect_4_4_1_bokehBlur");
    // One preparation, three pairs of passes and two sums: 1 + 6 + 2 = 9 draws. The sums come as
    // soon as their component is ready, so the images of a pair can be used again.
    ASSERT_EQ(d.size(), 9u);
    std::vector<int> passes;
    for (const auto& x : d) passes.push_back(x.pass);
    EXPECT_EQ(passes, (std::vector<int>{4, 0, 1, 0, 1, 2, 0, 1, 2}));
    // Sum 0 + 1 into the scratch, then that sum + component 2 into the output.
    EXPECT_FLOAT_EQ(d[5].Float("_Exposure"), 0.0f);
    EXPECT_EQ(d[5].Texture("_InputTex").id, d[2].target.id);
    EXPECT_EQ(d[5].Texture("_InputTex1").id, d[4].target.id);
    EXPECT_EQ(d[8].Texture("_InputTex").id, d[5].target.id);
    EXPECT_EQ(d[8].Texture("_InputTex1").id, d[7].target.id);
    EXPECT_FLOAT_EQ(d[8].Float("_Exposure"), 1.0f / 3.0f);
    EXPECT_EQ(d[8].target.id, out.get());
}

// With rank 1 the only sum gets a zero running sum, so a flat layer v comes out as
// v k0^(1 / e), k0 the total weight of component 0 - whatever the pool's textures held before.
TEST(BokehComponentLoop, RankOneIsComponentZeroMappedBackByOneOverE) {
    const double k0 = Hexagon().Total(1);
    for (const double e : {3.0, 1.0}) {
        SCOPED_TRACE(e);
        // 0.4 x 32 = 12.8 is cut to 12. The size has to match the effect's working image, or the
        // pool would hand out other textures and the bright values would not be met. It must also
        // happen before the render.
        DirtyThePool(12, 12);  // 0.4 x 32
        auto fx = Bokeh("4_4_1", 960);
        cat4test::SetInt(*fx, "_Rank", 1);
        cat4test::SetDouble(*fx, "_Balance", e);
        const Image got = RenderWith(*fx, cat4test::MakeTexture(cat4test::Flat(32, 32, {128, 64, 200, 255})), 32, 32);
        // The layer enters as v^e, is weighted by k0 and mapped back: (k0 v^e)^(1 / e) = v k0^(1 /
        // e). Alpha takes no part in the gamma and so comes out as k0 itself. With e = 1 both
        // factors are the same.
        const double f = std::pow(k0, 1.0 / e);
        const std::array<int, 4> want = {Byte(128 / 255.0 * f), Byte(64 / 255.0 * f), Byte(200 / 255.0 * f), Byte(k0)};
        int worst = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(got.at(x, y, c) - want[static_cast<size_t>(c)]));
        // The largest error over all pixels and channels is collected first, so that a failure
        // gives one number and not thousands of lines.
        EXPECT_LE(worst, 1);
    }
}

// ---- 4_4_1 to 4_4_4 --------------------------------------------------------------------------------------

TEST(BokehFileBlur, Version1BlurSigmaAndWorkingRatioFollowThePreviewWidth) {
    struct Case {
        int previewWidth;
        double sigma;
        float materialSigma, ratio;
        int sw, sh;  // the working image for a 100 x 50 output
    };
    // The sigma is scaled by the preview width over 480: 0.5 x 1080 / 480 = 1.125 and 0.2 x 480 /
    // 480 = 0.2. The ratio starts from the default quality of 0.8 and falls as the blur grows: 0.4
    // turns 100 x 50 into 40 x 20, and 0.64 turns it into 64 x 32.
    for (const Case& c : {Case{1080, 0.5, 1.125f, 0.4f, 40, 20}, Case{480, 0.2, 0.2f, 0.64f, 64, 32}}) {
        SCOPED_TRACE(c.previewWidth);
        auto e = cat4test::MakeLoadedAs<ET::ETEffect_4_4_1_bokehBlur>("4_4_1");
        SetPreview(*e, c.previewWidth, c.previewWidth * 16 / 9);
        SetUrl(*e, "_Intensity", HexagonFile());
        cat4test::SetDouble(*e, "_BlurSigma", c.sigma);
        orvik::gpu::DrawRecorder rec;
        RenderWith(*e, cat4test::MakeTexture(cat4test::GradientFixture()), 100, 50);
        EXPECT_FLOAT_EQ(e->calDownsampleRatio(), c.ratio);
        const auto d = rec.DrawsOf("ETEffect_4_4_1_bokehBlur");
        ASSERT_GE(d.size(), 2u);
        EXPECT_EQ(d[0].pass, 4);
        EXPECT_FLOAT_EQ(d[0].Float("_BlurSigma"), c.materialSigma);
        // This effect prepares the layer at the working size directly, so the first target already
        // has the reduced size.
        EXPECT_EQ(d[0].target.width, c.sw);
        EXPECT_EQ(d[0].target.height, c.sh);
        EXPECT_EQ(d[1].Int("_Width"), c.sw);
        EXPECT_EQ(d[1].Int("_Height"), c.sh);
        // The blur size is the kernel's own side, 21, in both cases: the preview changes the
        // sigma, not the number of taps.
        EXPECT_EQ(d[1].Int("_BlurSize"), 21);
    }
}

TEST(BokehFileBlur, DegreeBecomesTheRotationAndZeroGivesAllZeros) {
    struct Case {
        double degree;
        orvik::Vector4 rotation;
    };
    // t = degree x -3.1415926 / 180.
    const std::vector<Case> cases = {{0, {0, 0, 0, 0}},
                                     {-10, {0, 0, -10, 0}},
                                     {30, {0.8660254f, -0.5f, 30, 0}},
                                     {90, {0, -1, 90, 0}},
                                     {200, {-0.9396926f, 0.3420201f, 200, 0}}};
    for (const std::string key : {"4_4_1", "4_4_3", "4_4_4"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(key + " " + std::to_string(c.degree));
            auto e = Bokeh(key, 960);
            cat4test::SetDouble(*e, "_Degree", c.degree);
            orvik::gpu::DrawRecorder rec;
            RenderWith(*e, cat4test::MakeTexture(cat4test::GradientFixture()), 16, 16);
            const auto d = rec.DrawsOf(ShaderOf(key));
            ASSERT_GE(d.size(), 2u);
            const orvik::Vector4 r = d[1].Vector("_Rotation");
            EXPECT_NEAR(r.x, c.rotation.x, 1e-6);
            EXPECT_NEAR(r.y, c.rotation.y, 1e-6);
            // The angle is passed on unchanged and can be compared exactly, unlike the cosine and
            // sine, which are computed.
            EXPECT_EQ(r.z, c.rotation.z);
            EXPECT_EQ(r.w, 0.0f);
        }
    }
}

TEST(BokehFileBlur, Version2BlurSizeIsTheOddNearestSizeAndZeroCopies) {
    struct Case {
        const char* name;
        int previewWidth;
        double sigma;
        orvik::Vector4 scale;
        float x, y;  // 0: a copy
    };
    // The span is sigma x preview width / 480 x scale, rounded to the nearest integer, and an even
    // result goes one down. So 20 x 960 / 480 = 40 gives 39, and with a scale of (2, 0.5) the 80
    // and 20 give 79 and 19. Going down also holds below zero, hence -1000 gives -1001. Only 0
    // itself stays as it is and means a copy.
    const std::vector<Case> cases = {
        {"960, 20: 40 is even", 960, 20, {1, 1, 1, 1}, 39, 39},
        {"480, 2.5: ties to even 2", 480, 2.5, {1, 1, 1, 1}, 1, 1},
        {"stretched", 960, 20, {2, 0.5f, 1, 1}, 79, 19},
        {"odd stays", 480, 7, {1, 1, 1, 1}, 7, 7},
        {"nearest 0 copies", 480, 0.2, {1, 1, 1, 1}, 0, 0},
        // Far outside the slider (0 to 100) the sigma is held at 1000 either way: 1000 -> 999.
        {"1e6 held at 1000", 480, 1e6, {1, 1, 1, 1}, 999, 999},
        {"-1e6 held at -1000", 480, -1e6, {1, 1, 1, 1}, -1001, -1001},
        // A span past the int range is held at 1e6 working pixels (even: one down).
        {"span held", 960, 1000, {1e6f, 1, 1, 1}, 999999, 1999},
    };
    const Image input = cat4test::GradientFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = cat4test::MakeLoadedAs<ET::ETEffect_4_4_2_bokehBlur>("4_4_2");
        SetPreview(*e, c.previewWidth, c.previewWidth * 16 / 9);
        SetUrl(*e, "_Intensity", HexagonFile());
        cat4test::SetDouble(*e, "_BlurSigma", c.sigma);
        SetVector(*e, "_Scale", c.scale);
        orvik::gpu::DrawRecorder rec;
        const Image got = RenderWith(*e, cat4test::MakeTexture(input), 16, 16);
        EXPECT_EQ(e->getMaterialInfo().x, c.x);
        EXPECT_EQ(e->getMaterialInfo().y, c.y);
        const auto d = rec.DrawsOf("ETEffect_4_4_2_bokehBlur");
        // A size of 0 means that no pass of the blur may run, and the output must be the input to
        // the last bit. The remaining checks need draws and are skipped.
        if (c.x == 0) {
            EXPECT_TRUE(d.empty());
            EXPECT_EQ(got, input);
            continue;
        }
        ASSERT_GE(d.size(), 2u);
        const orvik::Vector4 b = d[1].Vector("_BlurSize");
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.y, c.y);
        EXPECT_EQ(b.z, 0.0f);
        EXPECT_EQ(b.w, 0.0f);
    }
}

TEST(BokehFileBlur, Version2QualityPicksTheWorkingSize) {
    struct Case {
        int quality, sw, sh;
        double compress;
    };
    for (const Case& c : {Case{2, 100, 60, 1.0}, Case{1, 70, 42, 0.7}, Case{0, 50, 30, 0.5}}) {
        SCOPED_TRACE(c.quality);
        auto e = cat4test::MakeLoadedAs<ET::ETEffect_4_4_2_bokehBlur>("4_4_2");
        SetPreview(*e, 960, 540);
        SetUrl(*e, "_Intensity", HexagonFile());
        cat4test::SetInt(*e, "_Quality", c.quality);
        // The sigma only has to be large enough for a blur to run: 3 x 960 / 480 = 6 gives a size
        // of 5. A size of 0 would copy and leave no draws to look at.
        cat4test::SetDouble(*e, "_BlurSigma", 3);
        orvik::gpu::DrawRecorder rec;
        RenderWith(*e, cat4test::MakeTexture(cat4test::MakeImage(100, 60, [](int x, int y) { return std::array<int, 4>{x, y, 9, 255}; })),
                   100, 60);
        EXPECT_EQ(e->getCompressRatio(), c.compress);
        const auto d = rec.DrawsOf("ETEffect_4_4_2_bokehBlur");
        ASSERT_GE(d.size(), 2u);
        EXPECT_EQ(d[0].pass, 4);
        // The layer is prepared at its full size, whatever the quality. The reduction comes
        // between the two draws and is not one of this shader's own, so it shows only in the size
        // of the image that the first horizontal pass reads.
        EXPECT_EQ(d[0].target.width, 100);
        EXPECT_EQ(d[1].pass, 0);
        EXPECT_EQ(d[1].Texture("_InputTex").width, c.sw);
        EXPECT_EQ(d[1].Texture("_InputTex").height, c.sh);
        EXPECT_EQ(d[1].Int("_Width"), c.sw);
        EXPECT_EQ(d[1].Int("_Height"), c.sh);
    }
}

TEST(BokehFileBlur, Version2ReadsItsFileAtEveryRenderTheOthersOnce) {
    struct Case {
        const char* key;
        int reads;
    };
    for (const Case& c : {Case{"4_4_1", 1}, Case{"4_4_2", 3}, Case{"4_4_3", 1}, Case{"4_4_4", 1}}) {
        SCOPED_TRACE(c.key);
        // This override reads the real files and only counts, so the effects behave as usual.
        ReaderOverride reader;
        auto e = Bokeh(c.key, 960);
        // The same effect renders three times with unchanged parameters. One read means that the
        // kernel was kept between renders; three mean that it was fetched anew each time.
        for (int i = 0; i < 3; ++i) RenderWith(*e, cat4test::MakeTexture(cat4test::GradientFixture()), 16, 16);
        EXPECT_EQ(reader.reads[HexagonFile()], c.reads);
    }
}

TEST(BokehFileBlur, ANewKernelPathFreesTheKernelAtOnceAndLoadsAtTheNextRender) {
    const std::string copy = (std::filesystem::temp_directory_path() / "bokeh_test_copy.svd").string();
    // The copy has the same content under another name, so only the change of path can cause the
    // second load.
    std::filesystem::copy_file(HexagonFile(), copy, std::filesystem::copy_options::overwrite_existing);
    ReaderOverride reader;
    auto e = cat4test::MakeLoadedAs<ET::ETEffect_4_4_1_bokehBlur>("4_4_1");
    SetPreview(*e, 960, 540);
    SetUrl(*e, "_Intensity", HexagonFile());
    RenderWith(*e, cat4test::MakeTexture(cat4test::GradientFixture()), 16, 16);
    ASSERT_TRUE(e->KernelTexture());
    // The setter is called directly so that its effect is visible before any render: the old
    // kernel must be gone at once. The same path then goes through the usual parameter update for
    // the render that follows.
    e->SetupUrlDataValue("_Intensity", copy);
    EXPECT_FALSE(e->KernelTexture());
    SetUrl(*e, "_Intensity", copy);
    RenderWith(*e, cat4test::MakeTexture(cat4test::GradientFixture()), 16, 16);
    EXPECT_TRUE(e->KernelTexture());
    EXPECT_EQ(reader.reads[copy], 1);
    // The first file must not be read again, which shows that the second render went straight to
    // the new path.
    EXPECT_EQ(reader.reads[HexagonFile()], 1);
    std::filesystem::remove(copy);
}

TEST(BokehFileBlur, NoBlurCopiesTheLayerAfterLoadingTheKernelAndVersion4MapsItBack) {
    struct Case {
        const char* what;
        int rank;
        double sigma;
    };
    const Image input = cat4test::GradientFixture();
    for (const std::string key : {"4_4_1", "4_4_3", "4_4_4"}) {
        // Two separate reasons not to blur: no components to add, or no width to spread them over.
        // Each is tried with the other value at a working setting.
        for (const Case& c : {Case{"rank 0", 0, 0.5}, Case{"sigma 0", 3, 0.0}}) {
            SCOPED_TRACE(key + " " + c.what);
            ReaderOverride reader;
            auto e = Bokeh(key, 960);
            cat4test::SetInt(*e, "_Rank", c.rank);
            cat4test::SetDouble(*e, "_BlurSigma", c.sigma);
            orvik::gpu::DrawRecorder rec;
            const Image got = RenderWith(*e, cat4test::MakeTexture(input), 16, 16);
            // The kernel file is read even though nothing is blurred, so a bad path shows up
            // independently of these two values.
            EXPECT_EQ(reader.reads[HexagonFile()], 1);
            const auto d = rec.DrawsOf(ShaderOf(key));
            if (key != "4_4_4") {
                EXPECT_TRUE(d.empty());
                EXPECT_EQ(got, input);
                continue;
            }
            // 4_4_4: prepared (pass 4) and mapped back (pass 3): the layer within rounding.
            ASSERT_EQ(d.size(), 2u);
            EXPECT_EQ(d[0].pass, 4);
            EXPECT_EQ(d[1].pass, 3);
            EXPECT_FLOAT_EQ(d[1].Float("_Exposure"), 1.0f / 3.0f);
            EXPECT_EQ(d[1].Texture("_InputTex").id, d[0].target.id);
            // The trip to the power of 3 and back may move a value by one level, so this path
            // cannot ask for exact equality as the plain copy does.
            EXPECT_LE(cat4test::MaxDifference(got, input), 1);
        }
    }
}

// ---- pixels ---------------------------------------------------------------------------------------

// A flat layer stays flat, each channel v scaled by k^(1 / e), k the total weight of the rank's
// components (3 by default, e = 3).
TEST(BokehFileBlur, AFlatLayerStaysFlatAtTheKernelsTotalWeight) {
    struct Case {
        const char* key;
        int previewWidth;
    };
    // The exponent is 1 / e and the argument of Total is the rank; both happen to be 3 by default.
    // The preview widths below differ to make the sigma differ, which must not matter for a flat
    // layer, since reads past the border are clamped to the same colour.
    const double f = std::pow(Hexagon().Total(3), 1.0 / 3.0);
    const std::array<int, 4> want = {Byte(100 / 255.0 * f), Byte(150 / 255.0 * f), Byte(200 / 255.0 * f),
                                     Byte(Hexagon().Total(3))};
    for (const Case& c : {Case{"4_4_1", 960}, Case{"4_4_2", 480}, Case{"4_4_3", 1080}, Case{"4_4_4", 960}}) {
        SCOPED_TRACE(c.key);
        auto e = Bokeh(c.key, c.previewWidth);
        const Image got = RenderWith(*e, cat4test::MakeTexture(cat4test::Flat(32, 24, {100, 150, 200, 255})), 32, 24);
        int worst = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::abs(got.at(x, y, ch) - want[static_cast<size_t>(ch)]));
        EXPECT_LE(worst, 1);
    }
}

// Bilinear read of a w x h float image at texel coordinates (x, y) (texel centres at integers),
// clamped to the edge; nearest where the device filters float textures by nearest texel.
double Sample(const std::vector<double>& img, int w, int h, double x, double y) {
    const auto at = [&](int i, int j) {
        // Each index is clamped by itself, so a read past a corner finds the corner texel, as a
        // clamped sampler does.
        return img[static_cast<size_t>(std::clamp(j, 0, h - 1) * w + std::clamp(i, 0, w - 1))];
    };
    if (!orvik::gpu::GpuDevice::Instance().SupportsFloatLinearFiltering())
        return at(static_cast<int>(std::floor(x + 0.5)), static_cast<int>(std::floor(y + 0.5)));
    // floor and not a cast, because a cast rounds negative values towards zero. At x = -0.25 the
    // neighbours are -1 and 0, both clamped to texel 0; at x = 2.25 texel 2 counts 0.75 and texel
    // 3 counts 0.25.
    const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
    const double fx = x - i, fy = y - j;
    return (at(i, j) * (1 - fx) + at(i + 1, j) * fx) * (1 - fy) + (at(i, j + 1) * (1 - fx) + at(i + 1, j + 1) * fx) * fy;
}

// A kernel file of an n x n picture given by its red level at (x, y), written once into the
// temporary folder.
std::string PictureKernelFile(const std::string& name, int n, const std::function<int(int, int)>& red) {
    Bytes rgba;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(red(x, y)), 0, 0, 255});
    const auto texels = ETBokehKernel::DecomposeKernelSamples(rgba, n);
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream out(file, std::ios::binary);
    // Pads the side to the three characters of its field: 2 becomes 002 and 35 becomes 035. This
    // holds for sides of 1 to 99.
    const std::string size = (n < 10 ? "00" : "0") + std::to_string(n);
    // The decomposition is empty for a picture without red, so the given function has to light at
    // least one texel.
    const Bytes bytes = SvdBytes("TESTTEST", size, size, "0001", *texels);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// An "L" of two brightnesses, bottom-left: neither symmetric nor separable, so a mirrored or
// turned kernel shows.
std::string LShapedKernelFile() {
    static const std::string path = PictureKernelFile("bokeh_test_L.svd", 21, [](int x, int y) {
        // The stem covers x 3 to 6 and y 3 to 17, the foot y 3 to 6 and x 3 to 14. Where they
        // overlap the stem is asked first, so the corner is 255 and only the rest of the foot is
        // 128.
        const bool stem = x >= 3 && x <= 6 && y >= 3 && y <= 17, foot = y >= 3 && y <= 6 && x >= 3 && x <= 14;
        return stem ? 255 : foot ? 128 : 0;
    });
    return path;
}

// A 35 x 35 kernel (longer profiles than the passes take per vertex): a disc with a notch.
std::string LongKernelFile() {
    static const std::string path = PictureKernelFile("bokeh_test_long.svd", 35, [](int x, int y) {
        const int dx = x - 17, dy = y - 17;
        // The disc has radius 16 around (17, 17), and the notch removes the texels more than 4 to
        // the right of and above the centre, so a turned or mirrored result can be told from a
        // correct one.
        return dx * dx + dy * dy <= 256 && !(dx > 4 && dy > 4) ? 255 : 0;
    });
    return path;
}

// A kernel of two texels a side has two components: a rank of 3 runs those two (passes 0, 1, 0, 1
// and the one sum), never a third that would read past the kernel texture.
TEST(BokehComponentLoop, ARankAboveTheKernelSizeRunsEveryComponentOnce) {
    // The levels 255, 255, 255 and 60 do not form a product of a row and a column, so the second
    // component has a real weight and is not just a zero that could be dropped.
    const std::string file = PictureKernelFile("bokeh_test_2x2.svd", 2, [](int x, int y) { return x == 0 || y == 0 ? 255 : 60; });
    auto e = Bokeh("4_4_1", 960, file);
    cat4test::SetInt(*e, "_Rank", 3);
    cat4test::SetTexture(*e, "_InputTex", cat4test::MakeTexture(cat4test::GradientFixture()));
    auto out = cat4test::MakeTarget(16, 16);
    orvik::gpu::DrawRecorder rec;
    cat4test::RenderInto(*e, out);
    const auto d = rec.DrawsOf("ETEffect_4_4_1_bokehBlur");
    std::vector<int> passes;
    for (const auto& x : d) passes.push_back(x.pass);
    EXPECT_EQ(passes, (std::vector<int>{4, 0, 1, 0, 1, 2}));
    ASSERT_EQ(d.size(), 6u);
    // The second and last horizontal pass reads component 1, the highest index that a kernel of
    // side 2 has.
    EXPECT_EQ(d[3].Int("_Position"), 1);
    EXPECT_EQ(d[5].target.id, out.get());
}

// One bright pixel of the working image (a 2 x 2 block of the layer, which works at half size)
// comes out as the kernel: R(24 + dx, 24 + dy) = V M8(kx, ky) with (kx, ky) the kernel texel that
// the offset (dx, dy) falls on, read back through the final pass's bilinear upsampling.
TEST(BokehFileBlur, OneBrightPixelComesOutInTheKernelsShape) {
    struct Case {
        const char* name;
        std::function<std::string()> file;
        double degree;
        orvik::Vector4 scale;
        int previewWidth;
        // The kernel texel at offset (dx, dy) of the working image for the kernel's centre c, or false.
        std::function<bool(int, int, int, int&, int&)> texel;
        // Working pixels between taps along x (the texel's neighbours lend their share past 1).
        double stepX = 1;
    };
    // These two functions go backwards, from an offset in the image to the kernel texel that lands
    // there. They return true in each case; whether the texel lies inside the kernel is checked by
    // the loop that uses them.
    const auto asDrawn = [](int dx, int dy, int c, int& kx, int& ky) { kx = c + dx, ky = c + dy; return true; };
    // _Degree 90 turns by -90 degrees: kernel x runs down the image, kernel y to the right.
    const auto turned = [](int dx, int dy, int c, int& kx, int& ky) { kx = c - dy, ky = c + dx; return true; };
    const std::vector<Case> cases = {
        {"hexagon as drawn", HexagonFile, 0, {1, 1, 1, 1}, 960, asDrawn},
        {"hexagon turned: corners up and down", HexagonFile, 90, {1, 1, 1, 1}, 960, turned},
        // Taps two working pixels apart along x, each filled over its step (FilledTapWeight):
        // kernel column kx weighs 1/2 at dx = 2 (kx - c) and 1/4 on either side, so the odd
        // columns between two taps are lit too, not left dark.
        {"hexagon stretched twice along x", HexagonFile, 0, {2, 1, 1, 1}, 960, asDrawn, 2},
        {"L as drawn", LShapedKernelFile, 0, {1, 1, 1, 1}, 960, asDrawn},
        {"L turned", LShapedKernelFile, 90, {1, 1, 1, 1}, 960, turned},
        // _BlurSigma 0.5 x 1600 / 480 = 5 / 3 spreads 21 kernel sizes over 35 taps: one pixel apart.
        {"35 x 35 notched disc", LongKernelFile, 0, {1, 1, 1, 1}, 1600, asDrawn},
    };
    // The kernel shares one pixel's light among all its texels, so a normal brightness would
    // vanish in 8 bits. 172 / 286 = 0.6 gives levels near 153, bright enough to compare and still
    // below the limit of 1.
    const double v = 172;  // about 0.6 inside the hexagon (area about 286 texels)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Kernel k = ReadKernel(ReadFile(c.file()));
        const int centre = (k.w - 1) / 2;
        // _BlurSigma 0.5 x 960 / 480 = 1: the 21 taps of a 21 x 21 kernel one working pixel apart.
        auto e = Bokeh("4_4_1", c.previewWidth, c.file());
        // Eight is the top of the slider, not the full kernel, so the reference below also sums
        // eight components.
        cat4test::SetInt(*e, "_Rank", 8);
        // With e = 1 the gamma does nothing, and the output is the plain weighted sum that the
        // reference computes.
        cat4test::SetDouble(*e, "_Balance", 1);
        cat4test::SetDouble(*e, "_Quality", 1);  // ratio 1 x 0.5 (_BlurSigma >= 0.5): the layer works at 48 x 48
        cat4test::SetDouble(*e, "_Degree", c.degree);
        SetVector(*e, "_Scale", c.scale);
        // The lit block covers pixels 48 and 49 in both directions, which is exactly pixel 24 of
        // the half-size image. A block at an odd place would spread over two working pixels and
        // blur the expected shape.
        const Image got = RenderWith(
            *e, FloatTexture(96, 96, [&](int x, int y) { return (x == 48 || x == 49) && (y == 48 || y == 49) ? float(v) : 0.0f; }),
            96, 96);
        std::vector<double> r(48 * 48, 0.0);
        for (int j = 0; j < 48; ++j)
            for (int i = 0; i < 48; ++i) {
                int kx = 0, ky = 0;
                if (c.stepX == 1) {
                    // Offsets outside the kernel keep the 0 with which r was filled, so light
                    // beyond the kernel's edge counts as an error.
                    if (c.texel(i - 24, j - 24, centre, kx, ky) && kx >= 0 && kx < k.w && ky >= 0 && ky < k.h)
                        r[static_cast<size_t>(j * 48 + i)] = v * k.M(kx, ky, 8);
                    continue;
                }
                ky = centre + (j - 24);
                if (ky < 0 || ky >= k.h) continue;
                // When the taps are spread out, a working pixel can receive light from more than
                // one kernel column, so the shares of all columns are added. At dx = 1, halfway
                // between two taps, the columns c and c + 1 each give a quarter.
                for (kx = 0; kx < k.w; ++kx)
                    r[static_cast<size_t>(j * 48 + i)] +=
                        v * k.M(kx, ky, 8) * bokehtest::FilledTapWeight(i - 24 - c.stepX * (kx - centre), c.stepX);
            }
        int worst = 0, lit = 0;
        for (int py = 0; py < 96; ++py)
            for (int px = 0; px < 96; ++px) {
                // Turns an output pixel's centre into working texel coordinates: pixel 48 lies at
                // 48.5 / 2 - 0.5 = 23.75 and pixel 49 at 24.25, on either side of texel 24.
                const int want = Byte(Sample(r, 48, 48, (px + 0.5) / 2 - 0.5, (py + 0.5) / 2 - 0.5));
                lit += want > 20 ? 1 : 0;
                worst = std::max(worst, std::abs(got.at(px, py, 0) - want));
                // The input is grey, so red and blue must agree exactly. With this the comparison
                // with the reference can be limited to red.
                ASSERT_EQ(got.at(px, py, 0), got.at(px, py, 2)) << px << "," << py;
            }
        EXPECT_LE(worst, 2);
        EXPECT_GT(lit, 400);  // the shape, not a dot
    }
}

// 4_4_4 works at the layer's size with _BlurSigma 0.5 x 960 / 480 = 1 and _BlurSize 30: taps
// 30 / 21 working pixels apart along the kernel's axes, stretched by _Scale and turned by
// _Rotation, each filled over its step. The result against a CPU run of the same passes: gamma 3, prefilter, for each of the
// 3 components a horizontal and a vertical pass of bilinear reads clamped to the edge, the sum,
// gamma back.
TEST(BokehFileBlur, Version4MatchesACpuRunOfThePassesOnTheGradientFixture) {
    struct Case {
        const char* name;
        double degree;
        orvik::Vector4 scale;
    };
    const Image input = cat4test::GradientFixture();
    const int n = 16;
    const Kernel& k = Hexagon();
    // These are the default gamma and the distance between neighbouring taps, about 1.43 working
    // pixels, before any stretching.
    const double e = 3.0, step = 30.0 / 21.0;
    for (const Case& c : {Case{"along the axes", 0, {1, 1, 1, 1}}, Case{"turned by 30 degrees", 30, {1, 1, 1, 1}},
                          Case{"stretched", 0, {1.5f, 0.7f, 1, 1}}, Case{"turned a quarter", 90, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.name);
        auto e4 = Bokeh("4_4_4", 960);
        cat4test::SetDouble(*e4, "_Degree", c.degree);
        SetVector(*e4, "_Scale", c.scale);
        const Image got = RenderWith(*e4, cat4test::MakeTexture(input), n, n);
        // t = degree x -pi / 180; no turn at all for 0.
        const double t = -c.degree * 3.14159265358979 / 180.0;
        // For an angle of 0 the effect passes a zero rotation, which stands for no turn, so the
        // reference uses cosine 1 and sine 0.
        const double cs = c.degree > 0 ? std::cos(t) : 1.0, sn = c.degree > 0 ? std::sin(t) : 0.0;
        // For 90 degrees t is -90, so the cosine is about 0 and the sine -1: the horizontal pass
        // steps along y, and the vertical one along x. Each scale belongs to a kernel axis and is
        // applied before the turn, so a stretched kernel turns with its stretch.
        const double hx = cs * step * c.scale.x, hy = sn * step * c.scale.x;    // (1, 0) turned
        const double vx = -sn * step * c.scale.y, vy = cs * step * c.scale.y;   // (0, 1) turned
        for (int ch = 0; ch < 4; ++ch) {
            SCOPED_TRACE(ch);
            std::vector<double> s(n * n), sum(n * n, 0.0);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const double v = input.at(x, y, ch) / 255.0;
                    // Alpha is filtered without gamma, here and when the result is mapped back.
                    s[static_cast<size_t>(y * n + x)] = ch == 3 ? v : std::pow(v, e);
                }
            // A tap whose step is longer than a pixel reads the mean of its sub-taps spread over
            // the step (30 / 21 along the axes: three sub-taps).
            const auto filled = [&](const std::vector<double>& img, double x, double y, double sx, double sy) {
                const std::vector<double> o = bokehtest::SubTapOffsets(std::hypot(sx, sy));
                double acc = 0;
                // The offsets are fractions of one step, so they are multiplied by the step vector
                // and spread along the tap direction, whichever way it is turned. Dividing by
                // their number keeps the tap's weight unchanged.
                for (double t : o) acc += Sample(img, n, n, x - t * sx, y - t * sy);
                return acc / static_cast<double>(o.size());
            };
            for (int i = 0; i < 3; ++i) {
                std::vector<double> b(n * n);
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x) {
                        double acc = 0;
                        // Tap 10 is the middle of the 21 and reads the pixel itself; the others
                        // lie at up to 10 steps on either side.
                        for (int tap = 0; tap < 21; ++tap)
                            acc += double(k.U(tap, i)) * filled(s, x - (tap - 10) * hx, y - (tap - 10) * hy, hx, hy);
                        b[static_cast<size_t>(y * n + x)] = acc;
                    }
                // The vertical pass reads the finished image b, including pixels far from its own,
                // so it can start only after the loop above has filled all of it.
                for (int y = 0; y < n; ++y)
                    for (int x = 0; x < n; ++x) {
                        double acc = 0;
                        for (int tap = 0; tap < 21; ++tap)
                            acc += double(k.VT(i, tap)) * filled(b, x - (tap - 10) * vx, y - (tap - 10) * vy, vx, vy);
                        // The component's weight is applied once, after both passes, because the
                        // profiles in U and VT do not contain it.
                        sum[static_cast<size_t>(y * n + x)] += double(k.W(i, i)) * acc;
                    }
            }
            int worst = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    // Three components only approximate the kernel, so a sum can fall slightly
                    // below zero. It must be raised to 0 first, since pow of a negative value with
                    // the exponent 1 / 3 is not a number.
                    const double v = std::max(0.0, sum[static_cast<size_t>(y * n + x)]);
                    worst = std::max(worst, std::abs(got.at(x, y, ch) - Byte(ch == 3 ? v : std::pow(v, 1.0 / e))));
                }
            // Two levels of room, because the reference runs in double precision while the GPU
            // filters and stores with less.
            EXPECT_LE(worst, 2);
        }
    }
}

}  // namespace
}  // namespace bokeh_blur_test
