// Render-target copies, CPU texture building, scaling and resizing, image files, pixel bounds,
// change detection, texture draws and the blit forms of the command-list helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/CommandBufferExtension.h"
#include "common/TextureExtension.h"
#include "common/ZRLogger.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/resources/Image.h"
#include "support/ScratchFolder.h"

namespace texture_ops_test {
namespace {

using orvik::Color32;
using orvik::Vector2Int;
using orvik::gpu::RenderTexture;
using orvik::gpu::Texture2D;
using orvik::gpu::TextureFormat;

// Every pixel different: (x * 16 + 7, y * 32 + 3, x ^ y, 255 - x), rows bottom-up.
std::vector<Color32> Pattern(int w, int h) {
    // Values wrap at 256, so the pattern repeats in red from x = 16 on; the tests stay within 8 x
    // 4, where red reaches 119 and green 99. Alpha changes with x too, so a copy that blends or
    // drops alpha does not match.
    std::vector<Color32> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.emplace_back(static_cast<uint8_t>(x * 16 + 7), static_cast<uint8_t>(y * 32 + 3),
                            static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(255 - x));
    return px;
}

// Flattens colours to the RGBA byte order in which raw texture data and blocking readbacks are
// compared, keeping the row order of the input.
std::vector<uint8_t> Bytes(const std::vector<Color32>& px) {
    std::vector<uint8_t> b;
    for (const auto& c : px) b.insert(b.end(), {c.r, c.g, c.b, c.a});
    return b;
}

std::shared_ptr<Texture2D> Cpu(int w, int h, const std::vector<Color32>& px) {
    auto t = Texture2D::Create(w, h);
    // Point filtering makes a sample return one exact texel. With blending between neighbours the
    // byte-for-byte comparisons of copies and blits could fail.
    t->setFilterMode(orvik::gpu::FilterMode::Point);
    t->SetPixels32(px);
    t->Apply();
    return t;
}

// Collects the texts of ZRLogger::LogError while alive.
class ErrorLog {
public:
    // The handler keeps a pointer to this object, so the log must stay where it was built until
    // the destructor removes the handler. The texts member is declared before the id, so it exists
    // before the handler that fills it is registered.
    ErrorLog() : id_(ZRLogger::OnErrorAction.Add([this](const std::string& t) { texts.push_back(t); })) {}
    ~ErrorLog() { ZRLogger::OnErrorAction.Remove(id_); }
    std::vector<std::string> texts;

private:
    ZRLogger::ErrorAction::HandlerId id_;
};

// The shader returns the sampled texel unchanged, so a blit through this material must give the
// same bytes as a plain copy.
std::shared_ptr<orvik::gpu::Material> SamplingMaterial() {
    return std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::FromSource(
        "#property _MainTex texture black\n#pass 0\nvoid main() { fragColor = texture(_MainTex, v_uv); }\n",
        "ops-sample"));
}

TEST(TextureExtensionRenderCopy, CopyIsBitExactInANewDepthlessTarget) {
    const auto px = Pattern(8, 4);
    auto copy = TextureExtension::CreateRenderTextureCopy(Cpu(8, 4, px), orvik::gpu::RenderTextureFormat::ARGB32);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 8);
    EXPECT_EQ(copy->height(), 4);
    EXPECT_EQ(copy->depth(), 0);
    EXPECT_EQ(copy->format(), orvik::gpu::RenderTextureFormat::ARGB32);
    // Equality over the full pattern also fixes the row order: a flipped copy would differ in
    // green, which depends on y alone.
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*copy), Bytes(px));
    EXPECT_THROW(TextureExtension::CreateRenderTextureCopy(nullptr, orvik::gpu::RenderTextureFormat::ARGB32),
                 std::invalid_argument);
}

TEST(TextureExtensionRenderCopy, R8TemporaryComesFromThePool) {
    auto rt = TextureExtension::GetR8TemporaryRT(6, 3);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->width(), 6);
    EXPECT_EQ(rt->height(), 3);
    EXPECT_EQ(rt->depth(), 0);
    // The format depends on the device: R8 where it can be rendered to, otherwise the default
    // format. The test asks the same question, so it passes on both kinds of device.
    EXPECT_EQ(rt->format(), orvik::gpu::GpuDevice::Instance().SupportsRenderTextureFormat(
                                orvik::gpu::RenderTextureFormat::R8)
                                ? orvik::gpu::RenderTextureFormat::R8
                                : orvik::gpu::RenderTextureFormat::Default);
    // A pooled temporary: releasing it is accepted (a non-temporary would be refused) and it
    // stays in the pool for the next request of that description.
    const size_t pooled = RenderTexture::TemporaryPoolSize();
    EXPECT_NO_THROW(RenderTexture::ReleaseTemporary(rt));
    EXPECT_EQ(RenderTexture::TemporaryPoolSize(), pooled);
    EXPECT_EQ(TextureExtension::GetR8TemporaryRT(6, 3), rt);  // the same target handed out again
    // The second request borrowed the target again, so it is handed back once more and does not
    // stay in use after the test.
    RenderTexture::ReleaseTemporary(rt);
}

TEST(TextureExtensionRenderCopy, TargetTextureReceivesPixelsOnlyAtTheSameSize) {
    const auto px = Pattern(4, 4);
    auto rt = TextureExtension::CreateRenderTextureCopy(Cpu(4, 4, px), orvik::gpu::RenderTextureFormat::ARGB32);
    auto same = Texture2D::Create(4, 4);
    // The pixels are written into the texture the caller passes in; its size must match the render
    // target exactly.
    TextureExtension::ToTargetTexture2D(rt, same);
    EXPECT_EQ(same->GetRawTextureData(), Bytes(px));

    auto other = Texture2D::Create(4, 2);
    const auto before = other->GetRawTextureData();
    // The log is opened just before the failing call, so it must contain exactly that call's
    // message and nothing from the steps above.
    ErrorLog log;
    TextureExtension::ToTargetTexture2D(rt, other);
    // A target of the wrong size is reported through the logger and keeps its old bytes, whereas a
    // null target throws.
    EXPECT_EQ(other->GetRawTextureData(), before);
    EXPECT_EQ(log.texts, std::vector<std::string>{"ToTargetTexture2D : Invalid TargetTexture"});
    EXPECT_THROW(TextureExtension::ToTargetTexture2D(rt, nullptr), std::invalid_argument);
}

TEST(TextureExtensionColors, BuildsUploadedTexturesFromColourArrays) {
    const auto px = Pattern(5, 2);
    auto t32 = TextureExtension::ToTexture2D(px, Vector2Int{5, 2});
    ASSERT_TRUE(t32);
    EXPECT_EQ(t32->GetRawTextureData(), Bytes(px));
    EXPECT_EQ(t32->wrapMode(), orvik::gpu::TextureWrapMode::Clamp);
    // Uploaded: a GPU copy shows the same pixels.
    auto rt = TextureExtension::CreateRenderTextureCopy(t32, orvik::gpu::RenderTextureFormat::ARGB32);
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*rt), Bytes(px));

    // Float channels are scaled by 255 and rounded: 0.5 gives 127.5, stored as 128. The second
    // pixel keeps its green of 255 although its alpha is 0, so colour is not multiplied by alpha.
    const std::vector<orvik::Color> fc = {{1, 0, 0.5f, 1}, {0, 1, 0, 0}};
    auto tf = TextureExtension::ToTexture2D(fc, Vector2Int{1, 2});
    ASSERT_TRUE(tf);
    EXPECT_EQ(tf->GetRawTextureData(), (std::vector<uint8_t>{255, 0, 128, 255, 0, 255, 0, 0}));

    // The colour count must equal width times height. For 10 x 10, one short (99) and one too many
    // (101) both return null rather than throwing or padding.
    EXPECT_EQ(TextureExtension::ToTexture2D(std::vector<Color32>(99), Vector2Int{10, 10}), nullptr);
    EXPECT_EQ(TextureExtension::ToTexture2D(std::vector<orvik::Color>(101), Vector2Int{10, 10}), nullptr);
}

TEST(TextureExtensionScale, SameSizeIsKeptAndOtherSizesAreNewScaledCopies) {
    auto big = Texture2D::Create(64, 64);
    // The size is rounded before it is compared: 64.4 and 63.5 both become 64, so the source
    // itself comes back. The second value tells the caller whether a new texture was made, and so
    // whether the result is separate from the source.
    const auto [same, created] = TextureExtension::Scale(big, orvik::Vector2(64.4f, 63.5f));
    EXPECT_EQ(same, big);
    EXPECT_FALSE(created);

    // Left half red, right half blue: halving keeps the halves.
    std::vector<Color32> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px.push_back(x < 2 ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
    auto src = Cpu(4, 4, px);
    const auto [scaled, made] = TextureExtension::Scale(src, Vector2Int{2, 2});
    ASSERT_TRUE(made);
    ASSERT_NE(scaled, src);
    EXPECT_EQ(scaled->width(), 2);
    EXPECT_EQ(scaled->height(), 2);
    const std::vector<uint8_t> red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
    std::vector<uint8_t> expected;
    // Each target pixel covers a 2 x 2 source block of a single colour, so both rows must read
    // red, blue with no mixing at the border.
    for (int i = 0; i < 2; ++i) {
        expected.insert(expected.end(), red.begin(), red.end());
        expected.insert(expected.end(), blue.begin(), blue.end());
    }
    EXPECT_EQ(scaled->GetRawTextureData(), expected);
    EXPECT_EQ(src->GetRawTextureData(), Bytes(px));  // source untouched
    EXPECT_THROW(TextureExtension::Scale(nullptr, Vector2Int{2, 2}), std::invalid_argument);
}

TEST(TextureExtensionCpuResize, ResizesOrReformatsOnlyWhenNeeded) {
    struct Case {
        orvik::Vector2 size;
        std::optional<TextureFormat> format;
        bool changed;
        int w, h;
        TextureFormat resultFormat;
    };
    // Halves go to the even neighbour, so 8.5 x 3.5 becomes 8 x 4 and counts as unchanged. An
    // empty format means keep the current one; a different format alone is enough to replace the
    // texture, even at the same size.
    for (const Case c : {Case{{8, 4}, std::nullopt, false, 8, 4, TextureFormat::RGBA32},
                         Case{{8.5f, 3.5f}, TextureFormat::RGBA32, false, 8, 4, TextureFormat::RGBA32},
                         Case{{3, 4}, std::nullopt, true, 3, 4, TextureFormat::RGBA32},
                         Case{{8, 4}, TextureFormat::R8, true, 8, 4, TextureFormat::R8}}) {
        auto original = Texture2D::Create(8, 4, TextureFormat::RGBA32, "kept-name");
        // ResizeIfNeeded may put a new object into the pointer it is given, so the first pointer
        // is kept aside to tell a replacement from an untouched texture.
        auto texture = original;
        EXPECT_EQ(TextureExtension::ResizeIfNeeded(texture, c.size, c.format), c.changed) << c.size.x;
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), c.w);
        EXPECT_EQ(texture->height(), c.h);
        EXPECT_EQ(texture->format(), c.resultFormat);
        // The name survives a replacement, so code that finds or logs a texture by name does not
        // notice the change.
        EXPECT_EQ(texture->name(), "kept-name");
        EXPECT_EQ(texture == original, !c.changed);
    }
    auto t = Texture2D::Create(2, 2);
    EXPECT_THROW(TextureExtension::ResizeIfNeeded(t, Vector2Int{0, 2}), std::invalid_argument);
}

class TextureExtensionImageFile : public ::testing::Test {
protected:
    // The reference below points into this object, so the folder must be declared first and live
    // as long as the fixture.
    orvik::testing_support::ScratchFolder scratch_{"texops"};
    const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(TextureExtensionImageFile, DecodesPngBottomRowFirstWithTheSamplingModes) {
    // Image rows top-down: top row red, bottom row semi-transparent green.
    orvik::Image image(3, 2, 4);
    for (int x = 0; x < 3; ++x) {
        // The alpha of 100 is chosen to reveal premultiplying: green would then drop from 200 to
        // about 78.
        const uint8_t top[4] = {255, 0, 0, 255}, bottom[4] = {0, 200, 0, 100};
        std::copy(top, top + 4, image.at(x, 0));
        std::copy(bottom, bottom + 4, image.at(x, 1));
    }
    const auto path = dir_ / "two-rows.png";
    orvik::WritePNG(path, image);
    auto t = TextureExtension::ImagePathToTexture2D(path.string(), orvik::gpu::TextureWrapMode::Repeat,
                                                    orvik::gpu::FilterMode::Point);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->format(), TextureFormat::RGBA32);
    EXPECT_EQ(t->wrapMode(), orvik::gpu::TextureWrapMode::Repeat);
    EXPECT_EQ(t->filterMode(), orvik::gpu::FilterMode::Point);
    const auto& px = t->GetRawTextureData();
    ASSERT_EQ(px.size(), 24u);
    // The image stores its top row first and the texture its bottom row first. Bytes 0 to 3 are
    // therefore the green bottom row, and the red top row starts at 3 pixels * 4 bytes = 12.
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{0, 200, 0, 100}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 12, px.begin() + 16), (std::vector<uint8_t>{255, 0, 0, 255}));

    // A gray JPEG expands to opaque RGB.
    orvik::Image gray(2, 2, 1);
    std::fill(gray.pixels.begin(), gray.pixels.end(), uint8_t{128});
    const auto jpg = dir_ / "gray.jpg";
    {
        const auto bytes = orvik::EncodeJPG(gray, 100);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is loaded.
        std::ofstream(jpg, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
    }
    auto g = TextureExtension::ImagePathToTexture2D(jpg.string(), orvik::gpu::TextureWrapMode::Clamp,
                                                    orvik::gpu::FilterMode::Bilinear);
    ASSERT_TRUE(g);
    const auto& gp = g->GetRawTextureData();
    // JPEG is lossy, so the level may be off by 2. The three colour channels must still be exactly
    // equal, because they come from one gray value.
    EXPECT_NEAR(gp[0], 128, 2);
    EXPECT_EQ(gp[0], gp[1]);
    EXPECT_EQ(gp[0], gp[2]);
    EXPECT_EQ(gp[3], 255);
}

TEST_F(TextureExtensionImageFile, MissingOrUndecodableFilesGiveNull) {
    const auto garbage = dir_ / "garbage.png";
    // The file exists but is no image, which separates a decoding failure from a missing file.
    std::ofstream(garbage) << "not an image at all";
    const auto missing = (dir_ / "missing.png").string();
    ErrorLog log;
    EXPECT_EQ(TextureExtension::ImagePathToTexture2D(missing, orvik::gpu::TextureWrapMode::Clamp,
                                                     orvik::gpu::FilterMode::Point),
              nullptr);
    EXPECT_EQ(TextureExtension::ImagePathToTexture2D("", orvik::gpu::TextureWrapMode::Clamp,
                                                     orvik::gpu::FilterMode::Point),
              nullptr);
    EXPECT_EQ(TextureExtension::ImagePathToTexture2D(garbage.string(), orvik::gpu::TextureWrapMode::Clamp,
                                                     orvik::gpu::FilterMode::Point),
              nullptr);
    // The list is compared as a whole: the missing path and the empty path each log one message,
    // and the undecodable file returns null without adding to it.
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Extension ImagePathToTexture2D , File Not Found : " + missing,
                                                   "Extension ImagePathToTexture2D , File Not Found : "}));
}

TEST(TextureExtensionBounds, SinglePixelAndEmptyTextures) {
    std::vector<Color32> px(16, Color32(200, 0, 0, 0));
    // Index 2 * 4 + 1 = 9 is column 1 of row 2, counted from the bottom.
    px[2 * 4 + 1] = Color32(0, 0, 0, 255);  // (1, 2)
    auto t = Cpu(4, 4, px);
    using B = TextureExtension::PixelBounds;
    // The bounds hold the lowest corner, the highest corner, the number of matching pixels and the
    // total. Both corners are inclusive, so one pixel gives the same corner twice.
    EXPECT_EQ(TextureExtension::AABBWithColorAlphaChannel(t, 0), (B{{1, 2}, {1, 2}, 1, 16}));
    // Alpha 255 is not above 255, so nothing matches. The empty result is recognisable by its
    // crossed corners: the minimum is the texture size (4, 4) and the maximum (0, 0).
    EXPECT_EQ(TextureExtension::AABBWithColorAlphaChannel(t, 255), (B{{4, 4}, {0, 0}, 0, 16}));
    // Red 200 everywhere but at (1, 2); strictly above the threshold only.
    EXPECT_EQ(TextureExtension::AABBWithColorRedChannel(t, 199), (B{{0, 0}, {3, 3}, 15, 16}));
    EXPECT_EQ(TextureExtension::AABBWithColorRedChannel(t, 200), (B{{4, 4}, {0, 0}, 0, 16}));
    EXPECT_THROW(TextureExtension::AABBWithColorRedChannel(nullptr, 0), std::invalid_argument);
}

TEST(TextureExtensionBounds, BoxOfADrawnTexture) {
    // A white texture drawn over the right half of a 20 x 10 target.
    auto rt = RenderTexture::Make(20, 10);
    TextureExtension::Clear(rt, false, orvik::Color(0, 0, 0, 0));
    orvik::gpu::CommandBuffer cmd("ops-draw");
    CommandBufferExtension::SetOrthoRenderMatrices(&cmd, {20, 10}, 0, 100);
    CommandBufferExtension::SetRenderTarget(&cmd, rt);
    CommandBufferExtension::DrawTexture(
        &cmd, Texture2D::whiteTexture(),
        orvik::Matrix4x4::Translate({5, 0, 0}) * orvik::Matrix4x4::Scale({10, 10, 1}));
    CommandBufferExtension::ExecuteAndClear(&cmd);
    // The bounds are computed from CPU pixels, so the drawn target is first read back at its own
    // size.
    auto cpu = TextureExtension::ToTexture2D(rt, Vector2Int{20, 10});
    using B = TextureExtension::PixelBounds;
    // The quad covers columns 10 to 19 over 10 rows, so 100 of 200 pixels match. Its background
    // has alpha 0, which is why the alpha channel gives the same box as red.
    EXPECT_EQ(TextureExtension::AABBWithColorRedChannel(cpu, 128), (B{{10, 0}, {19, 9}, 100, 200}));
    EXPECT_EQ(TextureExtension::AABBWithColorAlphaChannel(cpu, 128), (B{{10, 0}, {19, 9}, 100, 200}));
}

TEST(TextureExtensionModify, CountsChosenChannelsAboveTen) {
    // `lit` pixels around the middle of a 10 x 10 target are set to (0, 50, 11, 255);
    // every other pixel is (10, 10, 10, 255): at the level, so never counted.
    struct Case {
        int lit;
        int chanel;
        bool modified;
    };
    // More than 10 pixels must lie above the level: 11 count as a change, 10 do not. Channel -1
    // looks at the colour channels together but counts a pixel once; otherwise 10 pixels lit in
    // both green and blue would give 20. Alpha is 255 everywhere, yet neither 3 nor -1 reports it.
    for (const Case c : {Case{11, 1, true}, Case{11, 2, true}, Case{11, -1, true}, Case{11, 0, false},
                         Case{11, 3, false}, Case{10, 1, false}, Case{10, -1, false}, Case{0, -1, false}}) {
        std::vector<Color32> px(100, Color32(10, 10, 10, 255));
        // With 11 lit pixels the indices run from 45 to 55, so they lie on both sides of index 50.
        for (int i = 0; i < c.lit; ++i) px[static_cast<size_t>(45 + i)] = Color32(0, 50, 11, 255);
        auto rt = TextureExtension::CreateRenderTextureCopy(Cpu(10, 10, px), orvik::gpu::RenderTextureFormat::ARGB32);
        EXPECT_EQ(TextureExtension::CheckRenderTextureHasModify(rt, c.chanel), c.modified)
            << "lit " << c.lit << " chanel " << c.chanel;
    }
    // Pixels on both sides of the middle count together.
    std::vector<Color32> px(100, Color32(0, 0, 0, 255));
    // Five pixels lie below index 50 and six from 50 on. Neither half exceeds 10 alone, but the
    // sum of 11 does.
    for (int i : {0, 1, 2, 3, 4, 95, 96, 97, 98, 99, 50}) px[static_cast<size_t>(i)] = Color32(255, 0, 0, 255);
    auto rt = TextureExtension::CreateRenderTextureCopy(Cpu(10, 10, px), orvik::gpu::RenderTextureFormat::ARGB32);
    EXPECT_TRUE(TextureExtension::CheckRenderTextureHasModify(rt, 0));
    EXPECT_THROW(TextureExtension::CheckRenderTextureHasModify(nullptr, 0), std::invalid_argument);
}

TEST(CommandBufferExtensionTexture, EachDrawKeepsItsOwnTexture) {
    auto rt = RenderTexture::Make(4, 2);
    TextureExtension::Clear(rt, false, orvik::Color(0, 0, 0, 1));
    auto red = Cpu(1, 1, {Color32(255, 0, 0, 255)});
    auto blue = Cpu(1, 1, {Color32(0, 0, 255, 255)});
    orvik::gpu::CommandBuffer cmd("ops-two-textures");
    CommandBufferExtension::SetOrthoRenderMatrices(&cmd, {4, 2}, 0, 100);
    CommandBufferExtension::SetRenderTarget(&cmd, rt);
    // In a 4 x 2 view centred on the origin, a quad 2 wide at x = -1 fills columns 0 and 1, and
    // the one at x = 1 fills columns 2 and 3.
    CommandBufferExtension::DrawTexture(&cmd, red, orvik::Matrix4x4::Translate({-1, 0, 0}) *
                                                       orvik::Matrix4x4::Scale({2, 2, 1}));
    // An empty property block is passed to the second draw to show that the texture still reaches
    // the shader when the caller supplies a block.
    orvik::gpu::MaterialPropertyBlock none;
    CommandBufferExtension::DrawTexture(&cmd, blue,
                                        orvik::Matrix4x4::Translate({1, 0, 0}) * orvik::Matrix4x4::Scale({2, 2, 1}),
                                        &none);
    CommandBufferExtension::ExecuteAndClear(&cmd);
    const auto px = orvik::gpu::ReadPixelsBlocking(*rt);
    // Both draws are recorded before either runs. If they shared one texture slot, the later blue
    // would also show in column 0; byte 12 is the start of column 3.
    EXPECT_EQ(std::vector<uint8_t>(px.begin(), px.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(px.begin() + 12, px.begin() + 16), (std::vector<uint8_t>{0, 0, 255, 255}));
    CommandBufferExtension::DrawTexture(nullptr, red, orvik::Matrix4x4::identity);  // no list: nothing recorded
}

TEST(CommandBufferExtensionBlit, FormsCopyIntoTheTarget) {
    const auto px = Pattern(8, 4);
    auto src = Cpu(8, 4, px);
    auto material = SamplingMaterial();
    struct Case {
        const char* form;
        // One signature for the different overloads lets the same checks run over each form, with
        // and without a list.
        std::function<void(orvik::gpu::CommandBuffer*, const std::shared_ptr<RenderTexture>&)> blit;
    };
    // The lambdas hold this block by reference, so it must outlive the table, and clearing it in
    // the loop affects what they use.
    orvik::gpu::MaterialPropertyBlock block;
    const Case cases[] = {
        {"plain", [&](auto* c, auto& dst) { CommandBufferExtension::Blit(c, src, dst); }},
        {"material+pass", [&](auto* c, auto& dst) { CommandBufferExtension::Blit(c, src, dst, material, 0); }},
        {"material", [&](auto* c, auto& dst) { CommandBufferExtension::Blit(c, src, dst, material); }},
        {"identity uv", [&](auto* c, auto& dst) { CommandBufferExtension::Blit(c, src, dst, {1, 1}, {0, 0}); }},
        {"material+pass+block",
         [&](auto* c, auto& dst) { CommandBufferExtension::Blit(c, src, dst, material, 0, block); }},
        {"material+block", [&](auto* c, auto& dst) { CommandBufferExtension::Blit(c, src, dst, material, block); }},
    };
    for (const auto& c : cases) {
        auto dst = RenderTexture::Make(8, 4);
        TextureExtension::Clear(dst, false, orvik::Color(0, 0, 0, 0));
        // Removes what an earlier form stored in the shared block, so a form cannot pass by using
        // a source bound before it.
        block.Clear();
        orvik::gpu::CommandBuffer cmd("ops-blit");
        c.blit(&cmd, dst);
        CommandBufferExtension::ExecuteAndClear(&cmd);
        EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*dst), Bytes(px)) << c.form;
        // Without a list nothing is drawn.
        TextureExtension::Clear(dst, false, orvik::Color(0, 0, 0, 0));
        // The same form is run again without a list. The target was just cleared, so 128 zero
        // bytes show that it did not draw directly either.
        c.blit(nullptr, dst);
        EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*dst), std::vector<uint8_t>(8 * 4 * 4, 0)) << c.form;
    }
}

TEST(CommandBufferExtensionBlit, UvScaleAndOffsetPickTheSourceRegion) {
    const std::vector<Color32> px = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}};
    auto src = Cpu(4, 1, px);
    auto dst = RenderTexture::Make(2, 1);
    orvik::gpu::CommandBuffer cmd("ops-uv");
    // The source coordinate is u * scale + offset. The two target pixels have centres at u = 0.25
    // and 0.75, which become 0.625 and 0.875 and hit texels 2 and 3 of 4, values 30 and 40.
    CommandBufferExtension::Blit(&cmd, src, dst, {0.5f, 1}, {0.5f, 0});
    auto other = RenderTexture::Make(2, 1);
    // With offset 0 the centres become 0.125 and 0.375, which hit texels 0 and 1. Both blits wait
    // in the list together, so each must carry its own scale and offset.
    CommandBufferExtension::Blit(&cmd, src, other, {0.5f, 1}, {0, 0});  // recorded later, own values
    CommandBufferExtension::ExecuteAndClear(&cmd);
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*dst), (std::vector<uint8_t>{30, 0, 0, 255, 40, 0, 0, 255}));
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*other), (std::vector<uint8_t>{10, 0, 0, 255, 20, 0, 0, 255}));
}

TEST(CommandBufferExtensionBlit, BlockBlitCoversTheTargetUnderAnOrthoOfItsSize) {
    // The quad is scaled to the target: a tint covers every pixel of a non-square target.
    auto tint = std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::FromSource(
        "#property _MainTex texture black\n#pass 0\n"
        "void main() { fragColor = vec4(1.0, texture(_MainTex, v_uv).g, 0.0, 1.0); }\n",
        "ops-tint"));
    // The shader writes red itself and takes green from the source. Yellow therefore needs the
    // source to be bound; the black default texture would leave the pixel red.
    auto src = Cpu(1, 1, {Color32(0, 255, 0, 255)});
    auto dst = RenderTexture::Make(192, 108);
    TextureExtension::Clear(dst, false, orvik::Color(0, 0, 0, 0));
    orvik::gpu::MaterialPropertyBlock block;
    orvik::gpu::CommandBuffer cmd("ops-block");
    CommandBufferExtension::Blit(&cmd, src, dst, tint, 0, block);
    // The source is written into the caller's block while recording, before the list runs, so the
    // block is changed by the call.
    EXPECT_EQ(block.sheet().GetTexture(orvik::gpu::Shader::PropertyToID("_MainTex")), src);
    CommandBufferExtension::ExecuteAndClear(&cmd);
    const auto px = orvik::gpu::ReadPixelsBlocking(*dst);
    std::vector<uint8_t> yellow;
    // All 192 * 108 = 20736 pixels are compared, so a quad that kept a square shape or missed an
    // edge row would be noticed.
    for (int i = 0; i < 192 * 108; ++i) yellow.insert(yellow.end(), {255, 255, 0, 255});
    EXPECT_EQ(px, yellow);

    // Without a list only the block learns the source.
    orvik::gpu::MaterialPropertyBlock later;
    CommandBufferExtension::Blit(nullptr, src, dst, tint, 0, later);
    EXPECT_EQ(later.sheet().GetTexture(orvik::gpu::Shader::PropertyToID("_MainTex")), src);
}

TEST(CommandBufferExtensionBlit, NullTargetFailsBeforeTheListIsLookedAt) {
    auto src = Cpu(1, 1, {Color32(1, 2, 3, 4)});
    auto material = SamplingMaterial();
    const std::shared_ptr<RenderTexture> none;
    orvik::gpu::MaterialPropertyBlock block;
    orvik::gpu::CommandBuffer cmd("ops-null");
    // The forms run once without a list and once with one. Both must fail alike, which shows that
    // the target is checked first.
    for (orvik::gpu::CommandBuffer* list : {static_cast<orvik::gpu::CommandBuffer*>(nullptr), &cmd}) {
        const std::function<void()> forms[] = {
            [&] { CommandBufferExtension::Blit(list, src, none); },
            [&] { CommandBufferExtension::Blit(list, src, none, material, 0); },
            [&] { CommandBufferExtension::Blit(list, src, none, {1, 1}, {0, 0}); },
            [&] { CommandBufferExtension::Blit(list, src, none, material); },
            [&] { CommandBufferExtension::Blit(list, src, none, material, 0, block); },
        };
        for (const auto& form : forms) {
            // The message is part of what is checked, so the exception is caught by hand. An
            // exception of another type is not caught here and fails the test.
            try {
                form();
                ADD_FAILURE() << "no failure for a null target";
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(),
                             "command buffer extension: the command commit ignored. because target texture is null.");
            }
        }
    }
    // The rejected blits must leave no half-recorded commands behind in the list.
    EXPECT_TRUE(cmd.empty());
    // The material-and-block form without a list does nothing, not even fail.
    EXPECT_NO_THROW(CommandBufferExtension::Blit(nullptr, src, none, material, block));
    // With a list, this same form does check its target and throws, so its behaviour depends on
    // whether a list is given.
    EXPECT_THROW(CommandBufferExtension::Blit(&cmd, src, none, material, block), std::invalid_argument);
}

}  // namespace
}  // namespace texture_ops_test
