// The text renderer's draw operations: which pass each one draws through, what it hands the pass,
// and the skew it writes into the pass's materials. The passes load their programs from a shader
// root of the test's own (one trivial program per name), so only the renderer's choices are
// under test here; the passes' drawing is tested with the passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/gpu/Shader.h"
#include "render/ZRLayerCommonUtils.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_TextRenderer.h"

namespace text_renderer_test {
namespace {

namespace fs = std::filesystem;
using orvik::Color;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::ScratchFolder;
using namespace ZR_Text;

constexpr float kDegToRad = 0.017453292f;

Matrix4x4 Translation(float x, float y, float z) {
    Matrix4x4 m = Matrix4x4::identity;
    m.SetColumn(3, Vector4(x, y, z, 1));
    return m;
}

Matrix4x4 Scaled(float s) {
    Matrix4x4 m = Matrix4x4::identity;
    m(0, 0) = s;
    m(1, 1) = s;
    return m;
}

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root.path() / "TextShaders");
        for (const char* name : {"TextBG", "Text_Standard", "Text_Emoji", "Text_PostEffect",
                                 "Text_Standard_MotionBlur_Iteration", "Text_Emoji_MotionBlur_Iteration",
                                 "Text_Standard_MotionBlur_GPUInstance", "Text_MotionBlurAlphaBlendAndroid",
                                 "Text_MotionTilePostprocessor", "Text_MotionTileSkew"})
            std::ofstream(root.path() / "TextShaders" / (std::string(name) + ".shader"))
                << "#property _MainTex texture black\n#pass 0 blend=off\n"
                   "void main() { fragColor = texture(_MainTex, v_uv); }\n";
        orvik::gpu::SetShaderRoot(root.path().string());
    }
    void TearDown() override {
        TextShaderFactory::Clear();
        orvik::gpu::SetShaderRoot("");
    }
    ScratchFolder root{"text-renderer"};
};

// The five skew properties a material holds.
struct Skew {
    Vector4 abcTheta, t1t2t3t4, size, translate;
    float skew = 0;
};
Skew SkewOf(const orvik::gpu::PropertyContainer& m) {
    return {m.GetVector("_SkewABCTheta"), m.GetVector("_SkewT1T2T3T4"), m.GetVector("_Size"),
            m.GetVector("_renderTranslate"), m.GetFloat("_Skew")};
}
void ExpectSkew(const Skew& actual, const Skew& expected, const std::string& what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual.abcTheta[i], expected.abcTheta[i], 1e-5f) << i;
        EXPECT_EQ(actual.t1t2t3t4[i], expected.t1t2t3t4[i]) << i;
        EXPECT_EQ(actual.size[i], expected.size[i]) << i;
        EXPECT_EQ(actual.translate[i], expected.translate[i]) << i;
    }
    EXPECT_NEAR(actual.skew, expected.skew, 1e-6f);
}
// What SetPropMaterialSkew writes for these arguments (applyInPS true).
Skew SkewFor(float skew, float axis, Vector2 full, Vector4 translate) {
    orvik::gpu::MaterialPropertyBlock block;
    ZRLayersCommonUtils::SetPropMaterialSkew(block, skew, axis, full, true, translate);
    return SkewOf(block);
}

TEST_F(TextRendererTest, SkewReachesThePassMaterialsWithTheAxisOfThePassKind) {
    // Skew 20 along axis 30 on a 100x50 frame; the translation comes from the render matrix.
    // Glyph materials of the plain and motion-blur passes: skew -20, axis -(360 - 30) = -330;
    // the tile pass's skew material: skew 20, axis 30, and "_LayerSize"; its glyph material:
    // skew -20, axis -30. SetPropMaterialSkew negates the skew once more, so the glyph
    // materials end with "_Skew" = +20 degrees in radians and the tile skew material with -20.
    const Vector2 full(100, 50);
    const Vector4 translate(3, 4, 5, 0);
    struct Case {
        TextRenderType type;
        float glyphAxis;   // the axis handed for the glyph materials
        float glyphSkewRadians;
    };
    const std::vector<Case> cases = {
        {TextRenderType::Normal, -330.0f, 20 * kDegToRad},
        {TextRenderType::MotionBlur, -330.0f, 20 * kDegToRad},
        {TextRenderType::MotionTile, -30.0f, 20 * kDegToRad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto core = std::make_shared<ZR_TextCore>();
        // An empty text: its size is the padding (6, 4) scaled by (2, 3) and the font scale 0.5.
        TextParameters& current = core->textParameterInfo.currentTextParameters;
        current.backgroundParameters.textSizePadding = Vector2(6, 4);
        current.trasnformParameters.textScale = Vector3(2, 3, 1);
        current.trasnformParameters.textRenderFontScale = 0.5f;
        ZR_TextRenderer renderer(core);
        renderer.SetSkewData(20, 30, full);
        renderer.UpdateTextRenderer(c.type, Translation(3, 4, 5) * Scaled(7));
        ASSERT_NE(renderer.m_TextRenderer, nullptr);
        EXPECT_EQ(renderer.m_TextRenderType, c.type);
        const std::vector<MaterialPtr> materials = renderer.m_TextRenderer->GetRenderMaterials();
        ASSERT_EQ(materials.size(), 2u);
        ASSERT_NE(materials[0], nullptr);
        ASSERT_NE(materials[1], nullptr);
        // Entry 0 is the glyph material of every pass.
        ExpectSkew(SkewOf(*materials[0]), SkewFor(-20, c.glyphAxis, full, translate), "glyph material");
        EXPECT_NEAR(materials[0]->GetFloat("_Skew"), c.glyphSkewRadians, 1e-6f);
        if (c.type == TextRenderType::MotionTile) {
            auto* tile = dynamic_cast<ZR_TextRenderMotionTile*>(renderer.m_TextRenderer.get());
            ASSERT_NE(tile, nullptr);
            ASSERT_EQ(materials[1], tile->m_MotionTileSkew);
            ExpectSkew(SkewOf(*materials[1]), SkewFor(20, 30, full, translate), "tile skew material");
            EXPECT_NEAR(materials[1]->GetFloat("_Skew"), -20 * kDegToRad, 1e-6f);
            const Vector4 layerSize = materials[1]->GetVector("_LayerSize");
            EXPECT_EQ(layerSize, Vector4(6, 6, 0, 0));
        } else {
            // The emoji material is a glyph material too.
            ExpectSkew(SkewOf(*materials[1]), SkewFor(-20, c.glyphAxis, full, translate), "emoji material");
        }
    }
}

TEST_F(TextRendererTest, SkewZeroWritesTheNeutralProperties) {
    auto core = std::make_shared<ZR_TextCore>();
    ZR_TextRenderer renderer(core);
    renderer.SetSkewData(0, 0, Vector2(64, 32));
    renderer.UpdateTextRenderer(TextRenderType::Normal, Matrix4x4::identity);
    for (const MaterialPtr& m : renderer.m_TextRenderer->GetRenderMaterials()) {
        EXPECT_EQ(m->GetVector("_SkewABCTheta"), Vector4(1, 1, 1, 1));
        EXPECT_EQ(m->GetVector("_SkewT1T2T3T4"), Vector4(1, 0, 0, 0));
        EXPECT_EQ(m->GetFloat("_Skew"), 0.0f);
        EXPECT_EQ(m->GetVector("_Size"), Vector4(64, 32, 0, 0));
    }
}

TEST_F(TextRendererTest, ThePassIsMadeOnTheFirstDrawAndReplacedOnlyByAnotherKind) {
    auto core = std::make_shared<ZR_TextCore>();  // no font: every draw logs and draws nothing
    ZR_TextRenderer renderer(core);
    auto target = orvik::gpu::RenderTexture::Make(8, 8);
    ErrorLogCapture errors;
    // The stored type is Normal from the start, yet the first plain draw makes the plain pass.
    renderer.RenderNormal(target, Matrix4x4::identity, Matrix4x4::identity, Matrix4x4::identity, Vector2(8, 8), true,
                          true, true, Color(0, 0, 0, 0));
    ASSERT_NE(renderer.m_TextRenderer, nullptr);
    EXPECT_EQ(typeid(*renderer.m_TextRenderer), typeid(ZR_TextRenderNormal));
    EXPECT_EQ(errors.lines.size(), 1u);  // the main-font error of the plain pass
    const std::shared_ptr<IZRTextRender> plain = renderer.m_TextRenderer;

    // A draw of the same kind keeps the pass.
    renderer.RenderNormal(target, Matrix4x4::identity, Matrix4x4::identity, Matrix4x4::identity, Vector2(8, 8), true,
                          true, true, Color(0, 0, 0, 0));
    EXPECT_EQ(renderer.m_TextRenderer, plain);

    // Each change of kind clears the old pass (it loses its command list) and makes a new one.
    struct Step {
        TextRenderType type;
        const std::type_info& pass;
    };
    const std::vector<Step> steps = {{TextRenderType::MotionBlur, typeid(ZR_TextRenderMotionBlur_CombineMeshes)},
                                     {TextRenderType::MotionTile, typeid(ZR_TextRenderMotionTile)},
                                     {TextRenderType::Normal, typeid(ZR_TextRenderNormal)}};
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.type));
        const std::shared_ptr<IZRTextRender> before = renderer.m_TextRenderer;
        renderer.UpdateTextRenderer(s.type, Matrix4x4::identity);
        EXPECT_NE(renderer.m_TextRenderer, before);
        EXPECT_EQ(typeid(*renderer.m_TextRenderer), s.pass);
        EXPECT_EQ(renderer.m_TextRenderType, s.type);
        auto* old = dynamic_cast<ZR_TextRenderBase*>(before.get());
        ASSERT_NE(old, nullptr);
        ASSERT_NE(old->textCB, nullptr);
        EXPECT_EQ(old->textCB->m_CB, nullptr);
    }
}

// A pass that records what the renderer hands it.
struct RecordingPass : IZRTextRender {
    std::vector<MaterialPtr> materials;
    std::vector<std::string> calls;
    Matrix4x4 view, proj, matrix;
    Vector3 cameraPos;
    Vector2 modelSize, canvasSize;
    std::vector<Matrix4x4> matrices;
    ZR_TextMotionTileData tile;
    bool clearTarget = false, clearDepth = false, clearColor = false;
    Color background;

    std::vector<MaterialPtr> GetRenderMaterials() override { return materials; }
    void SetRenderInfo(const Matrix4x4& v, const Matrix4x4& p, const Vector3& camera, const Vector2& model,
                       const Vector2& canvas) override {
        calls.push_back("SetRenderInfo");
        view = v, proj = p, cameraPos = camera, modelSize = model, canvasSize = canvas;
    }
    void Flags(bool t, bool d, bool c, const Color& bg) { clearTarget = t, clearDepth = d, clearColor = c, background = bg; }
    void Render(const RenderTargetPtr&, ZR_TextCore&, const Matrix4x4& m, bool t, bool d, bool c,
                const Color& bg) override {
        calls.push_back("Render matrix");
        matrix = m;
        Flags(t, d, c, bg);
    }
    void Render(const RenderTargetPtr&, ZR_TextCore&, std::vector<Matrix4x4>& ms, bool t, bool d, bool c,
                const Color& bg) override {
        calls.push_back("Render matrices");
        matrices = ms;
        Flags(t, d, c, bg);
    }
    void Render(const RenderTargetPtr&, ZR_TextCore&, ZR_TextMotionTileData data, bool t, bool d, bool c,
                const Color& bg) override {
        calls.push_back("Render tile");
        tile = std::move(data);
        Flags(t, d, c, bg);
    }
    void Clear() override { calls.push_back("Clear"); }
};

TEST(TextRendererDraws, EachDrawHandsThePassItsContextAndArguments) {
    // Distinct values everywhere, so a swapped argument shows. The recording pass stands in for
    // the pass of the draw's kind (a pass of the requested kind is kept, not replaced).
    const Matrix4x4 model = Translation(1, 2, 3), view = Translation(4, 5, 6), proj = Scaled(2),
                    current = Translation(7, 8, 9);
    const Vector2 canvas(320, 240);
    const Color bg(0.1f, 0.2f, 0.3f, 0.4f);
    auto target = std::shared_ptr<orvik::gpu::RenderTexture>();
    auto skewTexture = std::shared_ptr<orvik::gpu::RenderTexture>();
    struct Flags {
        bool target, depth, colour;
    };
    // (clearRenderTarget, clearDepth, clearColor) as the pass receives them.
    const std::vector<Flags> flagCases = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const Flags& f : flagCases) {
        SCOPED_TRACE(std::to_string(f.target) + std::to_string(f.depth) + std::to_string(f.colour));
        ZR_TextRenderer renderer(std::make_shared<ZR_TextCore>());
        renderer.cameraPos = Vector3(0, 0, 600);
        renderer.modelRenderSize = Vector2(50, 20);
        const auto expectContext = [&](const RecordingPass& pass) {
            EXPECT_EQ(pass.view, view);
            EXPECT_EQ(pass.proj, proj);
            EXPECT_EQ(pass.cameraPos, Vector3(0, 0, 600));
            EXPECT_EQ(pass.modelSize, Vector2(50, 20));
            EXPECT_EQ(pass.canvasSize, canvas);
            EXPECT_EQ(pass.clearTarget, f.target);
            EXPECT_EQ(pass.clearDepth, f.depth);
            EXPECT_EQ(pass.clearColor, f.colour);
            EXPECT_EQ(pass.background, bg);
        };

        auto normal = std::make_shared<RecordingPass>();
        renderer.m_TextRenderer = normal;
        renderer.RenderNormal(target, model, proj, view, canvas, f.target, f.depth, f.colour, bg);
        EXPECT_EQ(normal->calls, (std::vector<std::string>{"SetRenderInfo", "Render matrix"}));
        EXPECT_EQ(normal->matrix, model);
        expectContext(*normal);

        auto blur = std::make_shared<RecordingPass>();
        renderer.m_TextRenderer = blur;
        renderer.m_TextRenderType = TextRenderType::MotionBlur;
        std::vector<Matrix4x4> samples = {Translation(1, 0, 0), Translation(2, 0, 0), Translation(3, 0, 0)};
        renderer.RenderByMotionBlur(target, current, samples, proj, view, f.target, f.depth, canvas, bg, f.colour);
        EXPECT_EQ(blur->calls, (std::vector<std::string>{"SetRenderInfo", "Render matrices"}));
        EXPECT_EQ(blur->matrices, samples);
        expectContext(*blur);

        auto tile = std::make_shared<RecordingPass>();
        renderer.m_TextRenderer = tile;
        renderer.m_TextRenderType = TextRenderType::MotionTile;
        ZR_MotionTileParameterStruct parameters;
        parameters.modelMatrices = {Translation(10, 0, 0), Translation(20, 0, 0)};
        parameters.modelMatricesOnlySPTR = {Translation(0, 10, 0), Translation(0, 20, 0)};
        parameters.modelTransformMatrices = {Translation(0, 0, 99)};
        parameters.motionTileMaxSizeWith3D = Vector2(640, 480);
        renderer.RenderByMotionTile(target, skewTexture, parameters, model, proj, view, /*needClip*/ f.target, canvas,
                                    bg, /*is3D*/ f.depth, f.target, f.depth, f.colour);
        EXPECT_EQ(tile->calls, (std::vector<std::string>{"SetRenderInfo", "Render tile"}));
        EXPECT_EQ(tile->tile.layerSourceModelMatrix, model);
        EXPECT_EQ(tile->tile.modelMatrices, parameters.modelMatrices);
        EXPECT_EQ(tile->tile.modelMatricesOnlySPTR, parameters.modelMatricesOnlySPTR);
        EXPECT_EQ(tile->tile.needClip, f.target);
        EXPECT_EQ(tile->tile.is3D, f.depth);
        EXPECT_EQ(tile->tile.skewMotionTileResultRTWithUV, skewTexture);
        EXPECT_EQ(tile->tile.motionTileMaxSizeWith3D, Vector2(640, 480));
        expectContext(*tile);
        // No pass was cleared: each draw found a pass of its kind.
        for (const auto* pass : {normal.get(), blur.get(), tile.get()})
            EXPECT_EQ(std::count(pass->calls.begin(), pass->calls.end(), "Clear"), 0);
    }
}

TEST(TextRendererDraws, TheTileDataSkewsWhenSkewOrAxisIsSet) {
    struct Case {
        float skew, axis;
        bool isSkew;
    };
    const std::vector<Case> cases = {{0, 0, false}, {0, 30, true}, {10, 0, true}, {-5, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skew) + " " + std::to_string(c.axis));
        ZR_TextRenderer renderer(std::make_shared<ZR_TextCore>());
        auto pass = std::make_shared<RecordingPass>();
        renderer.m_TextRenderer = pass;
        renderer.m_TextRenderType = TextRenderType::MotionTile;
        renderer.SetSkewData(c.skew, c.axis, Vector2(10, 10));
        renderer.RenderByMotionTile(nullptr, nullptr, ZR_MotionTileParameterStruct{}, Matrix4x4::identity,
                                    Matrix4x4::identity, Matrix4x4::identity, false, Vector2(10, 10), Color(), false,
                                    true, true, true);
        EXPECT_EQ(pass->tile.isSkew, c.isSkew);
    }
}

}  // namespace
}  // namespace text_renderer_test
