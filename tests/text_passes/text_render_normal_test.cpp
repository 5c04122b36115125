// The plain text pass on DejaVu Sans: pixels read back from small targets drawn through the real
// programs, with expectations from the layout (where the quads sit, the glyph's ink width) and
// from the distance units of the glyph padding (ScaleRatio x gradient scale texels); the shader
// property figures; the main font that failed to load.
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
#include "support/ErrorLogCapture.h"
#include "support/PixelReadback.h"
#include "support/ScratchFolder.h"
#include "support/TextTestFonts.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextRenderPasses.h"
#include "text/ZR_TextUtilities.h"

namespace text_render_normal_test {
namespace {

namespace fs = std::filesystem;
using namespace ZR_Text;
using orvik::Color;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using orvik::gpu::RenderTexture;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::Pixels;
using orvik::testing_support::ReadBack;
using orvik::testing_support::ScratchFolder;
using P = TextShaderProperty;

using orvik::testing_support::DejaVuSans;
using orvik::testing_support::DejaVuSansFound;
using orvik::testing_support::WriteEmojiFolder;

constexpr int kW = 192, kH = 128;
// Glyphs load at 250 and draw at 125: one drawn pixel is two atlas texels.
constexpr float kRenderScale = 125.0f / 250.0f;

ColorArray Corners(const Color& c) { return std::make_shared<std::vector<Color>>(4, c); }

class TextRenderNormalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DejaVuSansFound());
        WriteEmojiFolder(emojiFolder(), {200, 20, 30, 255});
        BaseParameters().textContent = "\\u0049";                          // "I"
        BaseParameters().textFontPath = DejaVuSans();
        BaseParameters().textEmojiFontPath = emojiFolder().string() + "/";
        BaseParameters().textRenderFontSize = 125;
        BaseParameters().characterColor = Corners(Color(1, 1, 1, 1));
        target = RenderTexture::Make(kW, kH, 0, orvik::gpu::RenderTextureFormat::ARGB32, 1, "text-target");
        target->Create();
        pass = std::make_unique<ZR_TextRenderNormal>();
        // Text space is centred on the origin: one unit is one target pixel.
        pass->SetRenderInfo(Matrix4x4::identity, Matrix4x4::Ortho(-kW / 2.0f, kW / 2.0f, -kH / 2.0f, kH / 2.0f, -100, 100),
                            Vector3(0, 0, 0), Vector2(0, 0), Vector2(kW, kH));
    }
    void TearDown() override {
        pass->Clear();
        ZR_TextFontFactory::Clear();
    }

    TextBaseParameters& BaseParameters() { return input.baseParameters; }
    fs::path emojiFolder() const { return scratch.path() / "emoji"; }

    Pixels Draw(const Color& background = Color(0, 0, 0, 0)) {
        core.SetValues(input);
        pass->Render(target, core, Matrix4x4::identity, true, true, true, background);
        return ReadBack(target);
    }
    // Where a text-space point lands: column from the left, row from the top.
    static std::pair<int, int> PixelOf(const Vector3& p) {
        return {static_cast<int>(std::floor(p.x + kW / 2.0f)), kH - 1 - static_cast<int>(std::floor(p.y + kH / 2.0f))};
    }
    // The centre of a placed character's quad in text space (its padding is even on all sides).
    Vector3 QuadCentre(const ZR_CharacterBase& character) const {
        Vector3 sum(0, 0, 0);
        for (const Vector3& v : character.verticesInfo->runtimeVertices()) sum = sum + v;
        const Vector3 c = sum * 0.25f;
        const orvik::Vector4 t = core.renderFontSizeTransformMatrix * orvik::Vector4(c.x, c.y, c.z, 1);
        return {t.x, t.y, t.z};
    }
    // The run of columns on row y around column x whose pixels pass `covered`.
    template <class Pred>
    static std::pair<int, int> Run(const Pixels& px, int x, int y, Pred covered) {
        int left = x, right = x;
        while (left > 0 && covered(px.AtTop(left - 1, y))) --left;
        while (right < px.width - 1 && covered(px.AtTop(right + 1, y))) ++right;
        return {left, right};
    }

    ScratchFolder scratch{"text-passes"};
    TextParameters input;
    ZR_TextCore core;
    std::shared_ptr<RenderTexture> target;
    std::unique_ptr<ZR_TextRenderNormal> pass;
};

bool Opaque(const std::array<int, 4>& p) { return p[3] > 127; }

TEST_F(TextRenderNormalTest, GlyphsCoverWhereTheLayoutPutsThemAndNothingElse) {
    BaseParameters().textContent = "\\u0049\\u0020\\u0020\\u0049";  // "I  I"
    const Pixels px = Draw();
    ASSERT_TRUE(core.isVaild);
    const auto& characters = core.textLayout->GetTextInfo()->allCharacters;
    ASSERT_EQ(characters.size(), 2u);

    const Vector3 a = QuadCentre(*characters[0]), b = QuadCentre(*characters[1]);
    for (const Vector3& centre : {a, b}) {
        const auto [x, y] = PixelOf(centre);
        EXPECT_EQ(px.AtTop(x, y), (std::array<int, 4>{255, 255, 255, 255})) << "at " << x << "," << y;
        // The stem is as wide as the glyph's ink box.
        const auto [left, right] = Run(px, x, y, Opaque);
        EXPECT_NEAR(right - left + 1, characters[0]->glyph.metrics.width * kRenderScale, 1.5);
    }
    // Between the two letters (two spaces) and in the corners nothing is drawn.
    const auto [mx, my] = PixelOf((a + b) * 0.5f);
    EXPECT_EQ(px.AtTop(mx, my)[3], 0);
    EXPECT_EQ(px.AtTop(0, 0)[3], 0);
    EXPECT_EQ(px.AtTop(kW - 1, kH - 1)[3], 0);
}

TEST_F(TextRenderNormalTest, OutlineWidensTheCoverageByFaceDilateAndWidthInPaddingUnits) {
    const Pixels plain = Draw();
    const auto [x, y] = PixelOf(QuadCentre(*core.textLayout->GetTextInfo()->allCharacters[0]));
    const auto [l0, r0] = Run(plain, x, y, Opaque);

    input.outlineParameters.characterOutlineSwitch = true;
    input.outlineParameters.characterOutlineDilate = 0.3f;
    input.outlineParameters.characterOutlineColor = Color(1, 0, 0, 1);
    const Pixels outlined = Draw();
    const auto [l1, r1] = Run(outlined, x, y, Opaque);

    // A = 9 / (10 max(1, 0.3 + 0.1875 + 0.3)) = 0.9; the face dilates by 0.3 A and the outline
    // adds 0.3 A: 0.54 units of 10 texels = 5.4 texels = 2.7 pixels on each side.
    const float side = (0.3f + 0.3f) * 0.9f * 10.0f * kRenderScale;
    EXPECT_NEAR(l0 - l1, side, 1.0);
    EXPECT_NEAR(r1 - r0, side, 1.0);
    // The band outside the dilated face is the outline colour, the centre stays the face colour.
    const auto edge = outlined.AtTop(l1, y);
    EXPECT_EQ((std::array<int, 3>{edge[0], edge[1], edge[2]}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(outlined.AtTop(x, y), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST_F(TextRenderNormalTest, UnderlayOffsetMovesTheShadowRight) {
    const Pixels plain = Draw();
    const auto [x, y] = PixelOf(QuadCentre(*core.textLayout->GetTextInfo()->allCharacters[0]));
    const auto [l0, r0] = Run(plain, x, y, Opaque);

    input.shadowParameters.characterShadowSwitch = true;
    input.shadowParameters.characterShadowColor = Color(0, 0, 1, 1);
    input.shadowParameters.characterShadowOffset = Vector2(4, 0);
    const Pixels shadowed = Draw();
    const auto [l1, r1] = Run(shadowed, x, y, Opaque);

    // C = 9 (1 - 0.1875) / (10 max(1, 4)) = 0.1828; offset 4 C units of 10 texels = 7.3 texels
    // = 3.66 pixels to the right, nothing on the left.
    const float shift = 4.0f * (9.0f * (1 - 0.1875f) / 40.0f) * 10.0f * kRenderScale;
    EXPECT_EQ(l1, l0);
    EXPECT_NEAR(r1 - r0, shift, 1.0);
    EXPECT_EQ(shadowed.AtTop(r1 - 1, y), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(shadowed.AtTop(x, y), (std::array<int, 4>{255, 255, 255, 255}));
}

TEST_F(TextRenderNormalTest, FaceTintTextureAndEmojiColours) {
    auto face = orvik::gpu::Texture2D::Create(2, 2, orvik::gpu::TextureFormat::RGBA32, "face");
    face->SetPixels(std::vector<Color>(4, Color(0, 0, 1, 1)));
    face->Apply();
    struct Case {
        const char* name;
        Color colour;
        std::shared_ptr<orvik::gpu::Texture> faceTexture;
        std::array<int, 4> glyph;  // the stem's centre pixel
    };
    const Case cases[] = {
        // The corner colours colour the face and the post step multiplies by the first corner
        // colour again: (1, 0.5, 0.25) x (1, 0.5, 0.25) = (1, 0.25, 0.0625).
        {"tint", Color(1, 0.5f, 0.25f, 1), nullptr, {255, 64, 16, 255}},
        // Half alpha: 0.5 coverage of the face times the tint's 0.5.
        {"tint alpha", Color(1, 1, 1, 0.5f), nullptr, {255, 255, 255, 64}},
        // A blue face texture shows through a white text.
        {"face texture", Color(1, 1, 1, 1), face, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseParameters().characterColor = Corners(c.colour);
        BaseParameters().characterFaceTexture = c.faceTexture;
        const Pixels px = Draw();
        const auto [x, y] = PixelOf(QuadCentre(*core.textLayout->GetTextInfo()->allCharacters[0]));
        const auto got = px.AtTop(x, y);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.glyph[i], 2) << "channel " << i;
    }
}

TEST_F(TextRenderNormalTest, EmojiAreDrawnAfterTheTintAndUntinted) {
    BaseParameters().textContent = "\\u0049\\uD83D\\uDE00";  // "I" and U+1F600
    BaseParameters().characterColor = Corners(Color(0, 1, 0, 1));
    const Pixels px = Draw();
    const auto info = core.textLayout->GetTextInfo();
    ASSERT_NE(info->emojiTextInfo, nullptr);
    ASSERT_EQ(info->emojiTextInfo->GetCharacters().size(), 1u);

    const auto [gx, gy] = PixelOf(QuadCentre(*info->characterTextInfo->GetCharacters()[0]));
    EXPECT_EQ(px.AtTop(gx, gy), (std::array<int, 4>{0, 255, 0, 255}));
    const auto [ex, ey] = PixelOf(QuadCentre(*info->emojiTextInfo->GetCharacters()[0]));
    EXPECT_EQ(px.AtTop(ex, ey), (std::array<int, 4>{200, 20, 30, 255}));
}

TEST_F(TextRenderNormalTest, MainFontFailedLogsTheTextAndLeavesTheTarget) {
    BaseParameters().textFontPath = (scratch.path() / "missing.ttf").string();
    orvik::gpu::CommandBuffer fill;
    fill.SetRenderTarget(target);
    fill.ClearRenderTarget(true, true, Color(0.2f, 0.4f, 0.6f, 1));
    fill.Execute();

    ErrorLogCapture errors;
    const Pixels px = Draw(Color(1, 0, 0, 1));
    EXPECT_FALSE(core.isVaild);
    EXPECT_NE(std::find(errors.lines.begin(), errors.lines.end(),
                        std::string(ZR_TextUtilities::errorPrefix) +
                            "这个文本:【\\u0049】,渲染失败,一定是主字体包加载失败"),
              errors.lines.end());
    for (int y = 0; y < kH; y += 17)
        for (int x = 0; x < kW; x += 23) EXPECT_EQ(px.AtTop(x, y), (std::array<int, 4>{51, 102, 153, 255}));
}

TEST_F(TextRenderNormalTest, APageOfMoreQuadsThanOneMeshDrawsEveryMesh) {
    core.SetValues(input);
    auto page = core.textLayout->GetTextInfo()->characterTextInfo->GetTextRenderInfos().at(0);
    const auto character = page->characters.at(0);
    page->characters.assign(ZR_TextMesh::kMaxQuads + 1, character);
    ASSERT_EQ(page->textMeshes().size(), 2u);

    pass->textCB->SetupRenderTarget(target, Matrix4x4::identity, Matrix4x4::identity, false, false, false, Color());
    const size_t before = pass->textCB->m_CB->sizeInCommands();
    pass->DoRenderCharacter({page}, Matrix4x4::identity);
    EXPECT_EQ(pass->textCB->m_CB->sizeInCommands() - before, 2u);
    EXPECT_EQ(pass->propertyBlock.GetTexture(P::s_MainTex), page->atlasTex);
    EXPECT_EQ(pass->propertyBlock.GetFloat(P::s_AtlasTextureWidth), static_cast<float>(page->atlasTex->width()));
    pass->textCB->m_CB->Clear();
}

// ---- shader properties -------------------------------------------------------------------

TEST(TextShaderProperties, AntiAliasingSoftness) {
    struct Case {
        float scale, renderSize, softness;
    };
    const Case cases[] = {
        {2, 250, 0.06f},       // 0.5 x 0.12
        {0.01f, 250, 0.3f},    // 12, clamped
        {100, 1000, 0.0075f},  // 0.0003, clamped
        {0, 250, 0.3f},        // infinity
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ZR_TextRenderBase::CalculateAntiAliasing(c.scale, c.scale, c.renderSize), c.softness, 1e-7f)
            << c.scale << " at " << c.renderSize;
    // The larger of the two scales counts.
    EXPECT_NEAR(ZR_TextRenderBase::CalculateAntiAliasing(1, 2, 250), 0.06f, 1e-7f);
}

TEST(TextShaderProperties, LightAndOutlineValuesReachEveryMaterial) {
    auto material = TextShaderFactory::CreatMaterial("Text_Standard");
    auto emoji = TextShaderFactory::CreatMaterial("Text_Emoji");
    ASSERT_NE(material, nullptr);
    ASSERT_NE(emoji, nullptr);
    ZR_TextParameterInfo info;
    TextParameters& p = info.currentTextParameters;
    p.baseParameters.characterColor = std::make_shared<std::vector<Color>>(
        std::vector<Color>{Color(0.1f, 0.2f, 0.3f, 1), Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)});
    p.lightParameters.characterLightSwitch = true;
    p.lightParameters.characterLightAngle = 180;
    p.lightParameters.characterBevel = 0.5f;
    p.lightParameters.characterBevelClamp = 0.25f;
    p.outlineParameters.characterOutlineSwitch = false;
    p.outlineParameters.characterOutlineColor = Color(1, 0, 1, 1);
    p.outlineParameters.characterOutlineSoftness = 0.5f;
    p.shadowParameters.characterShadowSwitch = false;
    p.shadowParameters.characterShadowOffset = Vector2(4, 0);

    ZR_TextRenderBase::SetupShaderProperty({material, nullptr, emoji}, info, 2, 2);
    EXPECT_NEAR(p.baseParameters.characterSoftness, 0.06f, 1e-7f);
    for (const auto& m : {material, emoji}) {
        EXPECT_FLOAT_EQ(m->GetFloat(P::s_LightAngle), 3.1415927f);
        EXPECT_FLOAT_EQ(m->GetFloat(P::s_Bevel), 0.5f);
        EXPECT_FLOAT_EQ(m->GetFloat(P::s_BevelClamp), 0.25f);  // the current copy's value as it stands
        // Outline off: the first corner colour and the softness; width and dilate 0.
        EXPECT_EQ(m->GetVector(P::s_OutlineColor), Vector4(0.1f, 0.2f, 0.3f, 1));
        EXPECT_NEAR(m->GetFloat(P::s_OutlineSoftness), 0.06f, 1e-7f);
        EXPECT_EQ(m->GetFloat(P::s_OutlineWidth), 0.0f);
        EXPECT_EQ(m->GetFloat(P::s_FaceDilate), 0.0f);
        // Shadow off: no underlay whatever its record holds.
        EXPECT_EQ(m->GetFloat(P::s_UnderlayOffsetX), 0.0f);
        EXPECT_EQ(m->GetVector(P::s_UnderlayColor), Vector4(0, 0, 0, 0));
        EXPECT_EQ(m->GetVector(P::s_TileScale), Vector4(1, 1, 0, 0));
    }

    // Light off: bevel and angle 0, white specular; outline on: its own softness when larger.
    p.lightParameters.characterLightSwitch = false;
    p.outlineParameters.characterOutlineSwitch = true;
    ZR_TextRenderBase::SetupShaderProperty({material}, info, 2, 2);
    EXPECT_EQ(material->GetFloat(P::s_LightAngle), 0.0f);
    EXPECT_EQ(material->GetFloat(P::s_Bevel), 0.0f);
    EXPECT_EQ(material->GetVector(P::s_SpecularColor), Vector4(1, 1, 1, 1));
    EXPECT_EQ(material->GetVector(P::s_OutlineColor), Vector4(1, 0, 1, 1));
    EXPECT_FLOAT_EQ(material->GetFloat(P::s_OutlineSoftness), 0.5f);
}

TEST(TextCommandBuffer, InstancedIndirectArgumentsAndWeight) {
    auto mesh = orvik::gpu::Mesh::Create("quads");
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(1, 0, 0)});
    mesh->SetTriangles({0, 1, 2, 2, 3, 0});
    auto material = TextShaderFactory::CreatMaterial("Text_Standard");
    ZR_TextCommandBuffer cb("instanced");
    orvik::gpu::MaterialPropertyBlock block;
    cb.SetupDrawMeshInstancedIndirectContent(mesh, std::vector<Matrix4x4>(4, Matrix4x4::identity), material, block);

    EXPECT_EQ(cb.m_InstanceArgs, (std::array<uint32_t, 5>{6, 4, 0, 0, 0}));
    ASSERT_NE(cb.m_InstanceArgsBuffer, nullptr);
    EXPECT_EQ(cb.m_InstanceArgsBuffer->GetData<uint32_t>(), (std::vector<uint32_t>{6, 4, 0, 0, 0}));
    ASSERT_NE(cb.m_TransformBuffer, nullptr);
    EXPECT_EQ(cb.m_TransformBuffer->count(), 4);
    EXPECT_EQ(cb.m_TransformBuffer->stride(), 64);
    EXPECT_FLOAT_EQ(block.GetFloat(P::s_MotionBlurIntensity), 0.25f);
    EXPECT_EQ(block.sheet().GetBuffer(P::s_TransformBuffer), cb.m_TransformBuffer);
    EXPECT_EQ(cb.m_CB->sizeInCommands(), 1u);

    cb.Clear();
    EXPECT_EQ(cb.m_CB, nullptr);
    EXPECT_EQ(cb.m_TransformBuffer, nullptr);
    EXPECT_EQ(cb.m_InstanceArgsBuffer, nullptr);
}

}  // namespace
}  // namespace text_render_normal_test
