// COMFile::SaveTexture: CPU textures and render textures to PNG and JPEG files.
#include <gtest/gtest.h>

#include <filesystem>

#include "EffectsTestSupport.h"
#include "common/effects/COMFile.h"
#include "platform/gpu/Graphics.h"
#include "platform/resources/Image.h"

namespace save_texture_test {

using namespace orvik::gpu;
namespace fs = std::filesystem;

namespace {

using effects_test::DebugSinkTest;
using effects_test::ScratchFolder;

// Texel (x, y) gets red x/w and green y/h, so neither channel reaches 1: in an 8 by 4 gradient the
// last column holds 7/8 and the last row 3/4. Distinct values per column and row let a test notice
// a flipped or mirrored file.
std::shared_ptr<Texture2D> Gradient(int w, int h, TextureFormat format = TextureFormat::RGBA32) {
    auto t = Texture2D::Create(w, h, format, "gradient");
    std::vector<orvik::Color> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.emplace_back(x / float(w), y / float(h), 0.5f, 1.0f);
    // The list was filled row by row from y = 0, with x running fastest.
    t->SetPixels(px);
    t->Apply();
    // Point filtering makes a blit read single texels and not a blend of neighbours.
    t->setFilterMode(FilterMode::Point);
    return t;
}

TEST_F(DebugSinkTest, RenderTexturesAndCpuTexturesBecomeFilesWithTheirPixels) {
    ScratchFolder dir("savetex");
    auto rt = RenderTexture::Make(8, 4, 0, RenderTextureFormat::ARGBHalf, 1, "half target");
    Graphics::Blit(Gradient(8, 4), rt);
    COMFile::SaveTexture(dir / "out/rt.png", rt, true, false);
    COMFile::SaveTexture(dir / "out/cpu.png", Gradient(8, 4), true, false);
    // The float texture is saved with the last argument true. The same format with false produces
    // no file, as the second test shows.
    COMFile::SaveTexture(dir / "out/copy.png", Gradient(8, 4, TextureFormat::RGBAFloat), true, true);
    for (const char* name : {"rt.png", "cpu.png", "copy.png"}) {
        const orvik::Image image = orvik::DecodeImageFile(dir.path() / "out" / name);
        ASSERT_EQ(image.width, 8) << name;
        ASSERT_EQ(image.height, 4) << name;
        // Bottom-left of the texture is the last row of the file: red 0, green 0.
        EXPECT_EQ(image.at(0, 3)[0], 0) << name;
        EXPECT_EQ(image.at(0, 3)[1], 0) << name;
        // Top-right: x = 7 of 8, y = 3 of 4.
        EXPECT_NEAR(image.at(7, 0)[0], 7 * 255 / 8, 1) << name;
        // Integer division gives 223 for red and 191 for green. The exact values are 223.125 and
        // 191.25, and the tolerance of 1 absorbs rounding and the half-float step.
        EXPECT_NEAR(image.at(7, 0)[1], 3 * 255 / 4, 1) << name;
    }
    EXPECT_TRUE(sink->Errors().empty());
}

TEST_F(DebugSinkTest, JpegAndUnencodableAndRefusedTextures) {
    ScratchFolder dir("savetex");
    COMFile::SaveTexture(dir / "a.jpg", Gradient(16, 16), false, false);
    const orvik::Image jpeg = orvik::DecodeImageFile(dir.path() / "a.jpg");
    // With the third argument false the file is a JPEG, which carries no alpha, hence three
    // channels.
    EXPECT_EQ(jpeg.channels, 3);
    // A float CPU texture without the copy gives no bytes.
    COMFile::SaveTexture(dir / "f.png", Gradient(2, 2, TextureFormat::RGBAFloat), true, false);
    EXPECT_FALSE(fs::exists(dir.path() / "f.png"));
    COMFile::SaveTexture(dir / "n.png", nullptr, true, false);
    COMFile::SaveTexture(dir / "arr.png", Texture2DArray::Create(2, 2, 2), true, false);
    // Errors arrive in call order: f.png, n.png, arr.png. The JPEG call adds none, so the indices
    // below depend on this sequence.
    const auto errors = sink->Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "bytes = null, path = " + (dir / "f.png"));
    EXPECT_NE(errors[1].find("Texture2D"), std::string::npos);
    EXPECT_NE(errors[1].find("RenderTexture"), std::string::npos);
    EXPECT_NE(errors[1].find("null"), std::string::npos);
    // The full type name matters here, since a search for "Texture2D" would also match inside
    // "Texture2DArray".
    EXPECT_NE(errors[2].find("Texture2DArray"), std::string::npos) << errors[2];
    EXPECT_FALSE(fs::exists(dir.path() / "n.png"));
    EXPECT_FALSE(fs::exists(dir.path() / "arr.png"));
}

}  // namespace
}  // namespace save_texture_test
