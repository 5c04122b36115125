// The text motion-blur and motion-tile passes on the GPU device, on 64 x 64 targets seen by the
// default 2D camera (one unit one pixel, origin at the centre). The text is one full block
// (U+2588 of DejaVu Sans, a solid rectangle) fitted into a 12 x 12 box about the origin, or one
// emoji picture of a single colour; copies are placed 20 pixels apart so none overlaps another.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "platform/gpu/Graphics.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRenderTexture.h"
#include "support/GpuTestEnvironment.h"
#include "support/PixelReadback.h"
#include "support/ScratchFolder.h"
#include "support/TextTestFonts.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextRenderPasses.h"

namespace text_blur_passes_test {

ORVIK_GPU_TEST_ENVIRONMENT({});

namespace {

namespace fs = std::filesystem;
using namespace ZR_Text;
using orvik::Color;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::gpu::RenderTexture;
using orvik::testing_support::DejaVuSans;
using orvik::testing_support::DejaVuSansFound;
using orvik::testing_support::Pixels;
using orvik::testing_support::ReadBack;
using orvik::testing_support::ScratchFolder;
using orvik::testing_support::WriteEmojiFolder;

constexpr int kSize = 64;
constexpr float kBox = 12.0f;                  // the text's fitted box
const std::array<uint8_t, 4> kEmoji{200, 20, 30, 255};  // the emoji picture's one colour

Matrix4x4 At(float x, float y) { return Matrix4x4::Translate(Vector3{x, y, 0}); }

// Pixel (x from the left, y from the top) of the canvas point (px, py) (y up, origin centre).
std::array<int, 2> PixelOf(float px, float py) {
    return {static_cast<int>(std::floor(px + kSize / 2.0f)), static_cast<int>(std::floor(kSize / 2.0f - py))};
}

// A size x size target cleared to the fill.
std::shared_ptr<RenderTexture> Target(const Color& fill, int size = kSize, const std::string& name = "blur-test") {
    auto rt = RenderTexture::Make(size, size, 0, orvik::gpu::RenderTextureFormat::Default, 1, name);
    rt->Create();
    orvik::gpu::CommandBuffer cb("fill");
    cb.SetRenderTarget(rt);
    cb.ClearRenderTarget(false, true, fill);
    cb.Execute();
    return rt;
}

// A target whose left half is red and right half green.
std::shared_ptr<RenderTexture> Halves() {
    auto halves = orvik::gpu::Texture2D::Create(kSize, kSize);
    std::vector<Color> colors(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) colors[y * kSize + x] = x < kSize / 2 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1);
    halves->SetPixels(colors);
    halves->Apply();
    auto target = Target(Color(0, 0, 0, 0));
    orvik::gpu::Graphics::Blit(halves, target);
    return target;
}

int MaxDifference(const Pixels& a, const Pixels& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.data.size(); ++i) worst = std::max(worst, std::abs(a.data[i] - b.data[i]));
    return worst;
}

class TextBlurPasses : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DejaVuSansFound());
        WriteEmojiFolder(emojiFolder(), kEmoji);
        const CameraMatrices camera = CameraMatrices::Build2DDefault(Vector2{kSize, kSize});
        view = camera.view;
        projection = camera.projection;
    }
    void TearDown() override {
        ZR_TextFontFactory::Clear();
        TextShaderFactory::Clear();
    }
    fs::path emojiFolder() const { return scratch.path() / "emoji"; }

    // A core holding the escaped content, fitted into the kBox square about the origin.
    std::unique_ptr<ZR_TextCore> Core(const std::string& escapedContent) {
        TextParameters input;
        input.baseParameters.textContent = escapedContent;
        input.baseParameters.textFontPath = DejaVuSans();
        input.baseParameters.textEmojiFontPath = emojiFolder().string() + "/";
        input.baseParameters.NVPlanTextDefaultSize = Vector2{kBox, kBox};
        auto core = std::make_unique<ZR_TextCore>();
        core->SetValues(input);
        EXPECT_TRUE(core->isVaild);
        return core;
    }
    template <class Pass>
    void Prepare(Pass& pass) {
        pass.SetRenderInfo(view, projection, Vector3{0, 0, 0}, Vector2{kBox, kBox}, Vector2{kSize, kSize});
    }
    // The plain pass's picture of the core at the matrix.
    Pixels Plain(ZR_TextCore& core, const Matrix4x4& model) {
        ZR_TextRenderNormal plain;
        Prepare(plain);
        auto target = Target(Color(0, 0, 0, 0));
        plain.Render(target, core, model, true, true, true, Color(0, 0, 0, 0));
        return ReadBack(target);
    }

    ScratchFolder scratch{"text-blur-passes"};
    Matrix4x4 view, projection;
};

// Counts the merged draws: one call per page mesh, each with every matrix, and the weight the
// block carries after it.
class CountingCombine : public ZR_TextRenderMotionBlur_CombineMeshes {
public:
    struct Call {
        std::size_t matrices;
        float intensity;
        std::size_t vertices;
    };
    std::vector<Call> calls;
    void SetMotionBlurRenderContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh,
                                    const std::vector<Matrix4x4>& matrices, const MaterialPtr& material,
                                    orvik::gpu::MaterialPropertyBlock& block) override {
        ZR_TextRenderMotionBlur_CombineMeshes::SetMotionBlurRenderContent(mesh, matrices, material, block);
        calls.push_back({matrices.size(), block.GetFloat(TextShaderProperty::s_MotionBlurIntensity),
                         mesh->vertices().size()});
    }
};

// Both kinds of copy: the merged mesh (what the renderer makes) and the instanced indirect draw
// of the base class.
TEST_F(TextBlurPasses, FourEqualMatricesMatchThePlainDraw) {
    auto core = Core("\\u2588");
    const Pixels plain = Plain(*core, At(0, 0));
    ASSERT_GT(plain.AtTop(kSize / 2, kSize / 2)[3], 250) << "the block covers the centre";

    ZR_TextRenderMotionBlur_CombineMeshes merged;
    ZR_TextRenderMotionBlur instanced;
    for (ZR_TextRenderMotionBlur* blur : {static_cast<ZR_TextRenderMotionBlur*>(&merged), &instanced}) {
        Prepare(*blur);
        auto target = Target(Color(0, 0, 1, 1));  // the post blit replaces whatever the target held
        std::vector<Matrix4x4> matrices(4, At(0, 0));
        blur->Render(target, *core, matrices, true, true, true, Color(0, 0, 0, 0));
        EXPECT_LE(MaxDifference(ReadBack(target), plain), 2) << (blur == &merged ? "merged" : "instanced");
    }
    EXPECT_EQ(instanced.characterMotionBlurRenderMaterial->shader()->name(),
              "TextShaders/Text_Standard_MotionBlur_GPUInstance");
    EXPECT_EQ(merged.characterMotionBlurRenderMaterial->shader()->name(),
              "TextShaders/Text_Standard_MotionBlur_Iteration");
}

TEST_F(TextBlurPasses, FourMatricesDrawOneMergedCopyEachAtAQuarter) {
    auto core = Core("\\u2588");
    const std::vector<Matrix4x4> placed{At(-20, 10), At(0, 10), At(20, 10), At(0, -14)};
    const Pixels plain = Plain(*core, At(0, 0));
    const int centreAlpha = plain.AtTop(kSize / 2, kSize / 2)[3];

    CountingCombine blur;
    Prepare(blur);
    auto target = Target(Color(0, 0, 0, 0));
    std::vector<Matrix4x4> matrices = placed;
    blur.Render(target, *core, matrices, true, true, true, Color(0, 0, 0, 0));

    // One page, one merged draw with all four matrices at 1 / 4.
    ASSERT_EQ(blur.calls.size(), 1u);
    EXPECT_EQ(blur.calls[0].matrices, 4u);
    EXPECT_FLOAT_EQ(blur.calls[0].intensity, 0.25f);
    EXPECT_EQ(blur.calls[0].vertices, 4u) << "the page mesh of one glyph quad is what gets copied";

    // Every copy shows a quarter of the plain coverage at its own centre; between them nothing.
    const Pixels pixels = ReadBack(target);
    for (const Matrix4x4& m : placed) {
        const auto [x, y] = PixelOf(m.GetColumn(3).x, m.GetColumn(3).y);
        EXPECT_NEAR(pixels.AtTop(x, y)[3], centreAlpha * 0.25, 2.0) << "copy at pixel " << x << ", " << y;
        EXPECT_GT(pixels.AtTop(x, y)[0], 240) << "the white tint keeps its colour";
    }
    const auto [gx, gy] = PixelOf(10, 10);
    EXPECT_EQ(pixels.AtTop(gx, gy)[3], 0);
}

TEST_F(TextBlurPasses, CallersMatricesComeBackTimesTheFontSizeMatrix) {
    auto core = Core("\\u2588");
    const std::vector<Matrix4x4> given{At(-20, 0), At(3, 4) * Matrix4x4::Scale(Vector3{2, 2, 1}), At(20, 0)};
    ZR_TextRenderMotionBlur_CombineMeshes blur;
    Prepare(blur);
    std::vector<Matrix4x4> matrices = given;
    blur.Render(Target(Color(0, 0, 0, 0)), *core, matrices, true, true, true, Color(0, 0, 0, 0));
    ASSERT_EQ(matrices.size(), given.size());
    const Matrix4x4 fontSize = core->renderFontSizeTransformMatrix;
    ASSERT_FALSE(fontSize == Matrix4x4::identity) << "the fitted text is scaled, so the product differs";
    for (std::size_t i = 0; i < given.size(); ++i) {
        const Matrix4x4 expected = given[i] * fontSize;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(matrices[i].GetColumn(c)[r], expected.GetColumn(c)[r], 1e-4f);
    }
}

TEST_F(TextBlurPasses, EmojiAreDrawnOncePerMatrixAtTheSameWeight) {
    auto core = Core("\\ud83d\\ude00");
    struct Case {
        std::vector<Matrix4x4> matrices;
        std::vector<std::array<float, 2>> spots;
        int alpha;  // 255 x the number of copies on the spot / 4
    };
    const std::vector<Case> cases{
        {{At(-20, 0), At(0, 0), At(20, 0), At(0, 20)}, {{-20, 0}, {0, 0}, {20, 0}, {0, 20}}, 64},
        {{At(0, 0), At(0, 0), At(0, 0), At(0, 0)}, {{0, 0}}, 255},
    };
    for (const Case& c : cases) {
        ZR_TextRenderMotionBlur_CombineMeshes blur;
        Prepare(blur);
        auto target = Target(Color(0, 0, 0, 0));
        std::vector<Matrix4x4> matrices = c.matrices;
        blur.Render(target, *core, matrices, true, true, true, Color(0, 0, 0, 0));
        const Pixels pixels = ReadBack(target);
        for (const auto& spot : c.spots) {
            const auto [x, y] = PixelOf(spot[0], spot[1]);
            const auto p = pixels.AtTop(x, y);
            EXPECT_NEAR(p[3], c.alpha, 2) << "alpha at " << spot[0] << ", " << spot[1];
            for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(p[ch], kEmoji[ch], 3) << "channel " << ch << ": untinted picture";
        }
    }
}

// The tiles of a clipped motion tile: three copies 20 pixels apart, each clipped to a cell of
// kBox + 4 about its clip transform. Tile 1's clip transform is moved away from its copy in the
// second case, so its cell holds nothing of it.
TEST_F(TextBlurPasses, ClippedTilesAccumulateEarlierTilesAndEndInTheResult) {
    auto core = Core("\\u2588");
    struct Case {
        float tile1ClipX;
        bool tile1Shows;
    };
    for (const Case c : {Case{0.0f, true}, Case{-40.0f, false}}) {
        ZR_TextRenderMotionTile pass;
        pass.SetRenderInfo(view, projection, Vector3{0, 0, -100}, Vector2{kBox + 4, kBox + 4}, Vector2{kSize, kSize});
        ZR_TextMotionTileData data;
        data.needClip = true;
        data.modelMatrices = {At(-20, 0), At(0, 0), At(20, 0)};
        data.modelMatricesOnlySPTR = {At(-20, 0), At(c.tile1ClipX, 0), At(20, 0)};
        auto working = Target(Color(0, 0, 0, 0));
        auto result = Target(Color(0, 0, 0, 0));
        auto accumulation = Target(Color(0, 0, 0, 0));
        ZR_TextInfo& info = *core->textLayout->GetTextInfo();
        pass.RenderTileAndClip(working, result, accumulation, info, core->textParameterInfo, *core, data,
                               Color(0, 0, 0, 0), true, true);
        const Pixels a = ReadBack(accumulation);
        const Pixels r = ReadBack(result);
        const std::array<float, 3> xs{-20, 0, 20};
        for (int tile = 0; tile < 3; ++tile) {
            const auto [x, y] = PixelOf(xs[tile], 0);
            const bool shows = tile != 1 || c.tile1Shows;
            const int alphaA = a.AtTop(x, y)[3], alphaR = r.AtTop(x, y)[3];
            if (shows && tile < 2)
                EXPECT_GT(alphaA, 250) << "A holds tile " << tile;
            else
                EXPECT_EQ(alphaA, 0) << "A lacks tile " << tile;
            if (shows)
                EXPECT_GT(alphaR, 250) << "R holds tile " << tile;
            else
                EXPECT_EQ(alphaR, 0) << "R lacks tile " << tile;
        }
    }
}

// The whole tile pass into a target: one tile without clip, skew or 3D is the plain draw; three
// clipped tiles end in the target.
TEST_F(TextBlurPasses, TilePassDrawsItsTilesIntoTheTarget) {
    auto core = Core("\\u2588");
    const Pixels plain = Plain(*core, At(0, 0));
    {
        ZR_TextRenderMotionTile pass;
        Prepare(pass);
        ZR_TextMotionTileData one;
        one.modelMatrices = {At(0, 0)};
        one.modelMatricesOnlySPTR = {At(0, 0)};
        auto target = Target(Color(0, 0, 1, 1));
        pass.Render(target, *core, one, true, true, true, Color(0, 0, 0, 0));
        EXPECT_LE(MaxDifference(ReadBack(target), plain), 1);
    }
    {
        ZR_TextRenderMotionTile pass;
        pass.SetRenderInfo(view, projection, Vector3{0, 0, -100}, Vector2{kBox + 4, kBox + 4}, Vector2{kSize, kSize});
        ZR_TextMotionTileData three;
        three.needClip = true;
        three.modelMatrices = {At(-20, 0), At(0, 0), At(20, 0)};
        three.modelMatricesOnlySPTR = three.modelMatrices;
        auto target = Target(Color(0, 0, 0, 0));
        pass.Render(target, *core, three, true, true, true, Color(0, 0, 0, 0));
        const Pixels pixels = ReadBack(target);
        for (float x : {-20.0f, 0.0f, 20.0f}) {
            const auto [px, py] = PixelOf(x, 0);
            EXPECT_GT(pixels.AtTop(px, py)[3], 250) << "tile at " << x;
        }
        const auto [gx, gy] = PixelOf(10, 0);
        EXPECT_EQ(pixels.AtTop(gx, gy)[3], 0);
    }
}

// The 3D step: the input is the flat tile plane, as wide as the 3D tile area of a 16 x 16 tile;
// the clip transform moves the plane 10 pixels right in the canvas plane (z = 0), where the view
// ray from the camera meets it at the canvas point itself: the input's centre line (left half
// red, right half green) lands at canvas x = 10.
TEST_F(TextBlurPasses, ThreeDStepMapsTheInputPlaneThroughTheClipTransform) {
    ZR_TextRenderMotionTile pass;
    pass.SetRenderInfo(view, projection, Vector3{0, 0, -150}, Vector2{16, 16}, Vector2{kSize, kSize});
    auto input = Halves();
    const Vector2 plane = ZRMotionTileUtils::GetMotionTileMaxSize(true, Vector2{kSize, kSize}, Vector2{16, 16});
    ASSERT_GT(plane.x, 40.0f) << "the plane reaches beyond the points read below";
    ZR_TextMotionTileData data;
    data.layerSourceModelMatrix = At(10, 0);
    auto output = Target(Color(0, 0, 0, 0));
    pass.RenderTile3D(input, output, data);
    const Pixels pixels = ReadBack(output);
    const struct {
        float x;
        std::array<int, 4> color;
    } cases[] = {{-10, {255, 0, 0, 255}}, {7, {255, 0, 0, 255}}, {13, {0, 255, 0, 255}}, {25, {0, 255, 0, 255}}};
    for (const auto& c : cases) {
        const auto [x, y] = PixelOf(c.x, 0);
        EXPECT_EQ(pixels.AtTop(x, y), c.color) << "canvas x " << c.x;
    }
}

// The skew step with the renderer's values for skew 45 about axis 90 (the horizontal line
// through the layer centre, here the frame centre): worked through the shear, the output point
// (x, y) shows the tiled picture at (x - y, y). The picture is red left of x = 0 and green right
// of it; points fetched from beyond the frame come from the skew result texture, blue and twice
// the frame's size about the same centre.
TEST_F(TextBlurPasses, SkewStepShearsTheTilesAndFetchesBeyondTheFrameFromTheSkewResult) {
    ZR_TextRenderMotionTile pass;
    Prepare(pass);
    ZRLayersCommonUtils::SetPropMaterialSkew(*pass.m_MotionTileSkew, 45.0f, 90.0f, Vector2{kSize, kSize}, true,
                                             orvik::Vector4(0, 0, 0, 0));
    auto tiled = Halves();
    ZR_TextMotionTileData data;
    data.skewMotionTileResultRTWithUV = Target(Color(0, 0, 1, 1), 2 * kSize, "skew-result");
    auto output = Target(Color(0, 0, 0, 0));
    pass.RenderTileSkew(tiled, output, data);
    const Pixels pixels = ReadBack(output);
    const struct {
        float x, y;
        std::array<int, 4> color;
    } cases[] = {
        {5, 10, {255, 0, 0, 255}},   {15, 10, {0, 255, 0, 255}},  {-15, -10, {255, 0, 0, 255}},
        {-5, -10, {0, 255, 0, 255}}, {28, -20, {0, 0, 255, 255}}, {-28, 20, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        const auto [x, y] = PixelOf(c.x, c.y);
        EXPECT_EQ(pixels.AtTop(x, y), c.color) << "canvas point " << c.x << ", " << c.y;
    }
}

// The plain form of the tile pass draws nothing; a tile pass without tiles clears its working
// texture and draws nothing (formerly the post step brought the stale working texture in).
TEST_F(TextBlurPasses, TilePassWithoutTilesOrWithOneMatrixDrawsNothing) {
    auto core = Core("\\u2588");
    const Color red(1, 0, 0, 1);
    {
        ZR_TextRenderMotionTile pass;
        Prepare(pass);
        auto target = Target(red);
        pass.Render(target, *core, At(0, 0), true, true, true, Color(0, 0, 0, 0));
        const Pixels pixels = ReadBack(target);
        EXPECT_EQ(pixels.AtTop(kSize / 2, kSize / 2), (std::array<int, 4>{255, 0, 0, 255}));
    }
    {
        ZR_TextRenderMotionTile pass;
        Prepare(pass);
        ZR_TextMotionTileData none;
        auto working = Target(Color(0, 1, 0, 1));
        auto result = Target(red);
        pass.RenderTileAndClip(working, result, nullptr, *core->textLayout->GetTextInfo(), core->textParameterInfo,
                               *core, none, Color(0, 0, 0, 0), true, true);
        EXPECT_EQ(ReadBack(working).AtTop(kSize / 2, kSize / 2), (std::array<int, 4>{0, 0, 0, 0}));
        EXPECT_EQ(ReadBack(result).AtTop(kSize / 2, kSize / 2), (std::array<int, 4>{255, 0, 0, 255}));

        auto target = Target(red);
        pass.Render(target, *core, none, true, true, true, Color(0, 0, 0, 0));
        EXPECT_EQ(ReadBack(target).AtTop(kSize / 2, kSize / 2), (std::array<int, 4>{255, 0, 0, 255}));
    }
}

}  // namespace
}  // namespace text_blur_passes_test
