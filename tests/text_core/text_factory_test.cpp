// The text factory and the renderer handle on DejaVu Sans: what Get writes and caches, Delete
// and Clear releasing every font reference, the mesh pool and the shader cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/PackageFonts.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_TextFactory.h"
#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextPool.h"

namespace text_factory_test {
namespace {

namespace fs = std::filesystem;
using namespace ZR_Text;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::ScratchFolder;

// The path is empty when the font is not installed; SetUp tests for that.
const std::string& DejaVuSans() { return orvik::testing_support::PackageFont("DejaVuSans.ttf"); }

// Contents arrive as "\\u" escapes of UTF-16 code units.
const std::string kHi = "\\u0048\\u0069";
// Differs from kHi in the second code unit, so the Clear test has two texts with different
// content.
const std::string kHo = "\\u0048\\u006F";

// A pass that counts its clears.
struct CountingPass : IZRTextRender {
    // Goes up by one per Clear call; the other overrides do nothing, so this number is the whole
    // trace a pass leaves.
    int clears = 0;
    void Clear() override { ++clears; }
    std::vector<MaterialPtr> GetRenderMaterials() override { return {}; }
    void SetRenderInfo(const orvik::Matrix4x4&, const orvik::Matrix4x4&, const Vector3&, const Vector2&,
                       const Vector2&) override {}
    void Render(const RenderTargetPtr&, ZR_TextCore&, const orvik::Matrix4x4&, bool, bool, bool,
                const orvik::Color&) override {}
    void Render(const RenderTargetPtr&, ZR_TextCore&, std::vector<orvik::Matrix4x4>&, bool, bool, bool,
                const orvik::Color&) override {}
    void Render(const RenderTargetPtr&, ZR_TextCore&, ZR_TextMotionTileData, bool, bool, bool,
                const orvik::Color&) override {}
};

// The texts, fonts, meshes and materials checked here sit in static caches shared by the whole
// process, so the fixture has to leave them as empty as the next test's counts expect.
class TextFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_FAIL returns from SetUp, and googletest then skips the test body but still runs
        // TearDown.
        if (DejaVuSans().empty()) GTEST_FAIL() << "DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)";
        // The emoji folder exists but stays empty, as no test here draws an emoji.
        fs::create_directories(emoji());
    }
    void TearDown() override {
        // The texts go first, because clearing them gives their font references back; the font
        // factory then drops whatever a failed test left behind.
        ZR_TextFactory::Clear();
        ZR_TextFontFactory::Clear();
    }
    std::string emoji() const { return (scratch.path() / "emoji").string() + "/"; }
    ScratchFolder scratch{"text-factory"};
};

// Works without the fixture because no font is loaded: one update has no path and the other an
// empty one.
TEST(TextRendererHandle, ConstructionUpdateAndClear) {
    auto core = std::make_shared<ZR_TextCore>();
    ZR_TextRenderer renderer(core);
    EXPECT_EQ(renderer.TextCore, core);
    EXPECT_EQ(renderer.m_TextRenderer, nullptr);
    EXPECT_EQ(renderer.m_TextRenderType, TextRenderType::Normal);
    EXPECT_EQ(renderer.textParameters.baseParameters.textLoadFontSize, 250);
    // An unset path and an empty string are two different states, as the two updates further down
    // show.
    EXPECT_FALSE(renderer.textParameters.baseParameters.textFontPath.has_value());

    renderer.Clear();  // no pass yet: nothing to clear
    auto pass = std::make_shared<CountingPass>();
    renderer.m_TextRenderer = pass;
    renderer.Clear();
    // Exactly one: the earlier Clear ran before the pass was attached.
    EXPECT_EQ(pass->clears, 1);

    // UpdateText hands the input record to the core. No font path at all is no font change:
    // nothing is loaded or logged, and the text is invalid.
    ErrorLogCapture errors;
    renderer.textParameters.baseParameters.textContent = "x";
    renderer.UpdateText();
    EXPECT_FALSE(core->isVaild);
    // The record reaches the core even though the text turns out invalid.
    EXPECT_EQ(core->textParameterInfo.currentTextParameters.baseParameters.textContent, "x");
    EXPECT_TRUE(errors.lines.empty());
    // An empty path differs from none: the load is tried and fails.
    renderer.textParameters.baseParameters.textFontPath = "";
    renderer.UpdateText();
    EXPECT_FALSE(core->isVaild);
    // The capture has been open since before the first update, which logged nothing, so this
    // single line belongs to the second one.
    EXPECT_EQ(errors.lines, std::vector<std::string>{"[ZR_Text]  [Error]  【主字体包】加载字体包失败，资源路径为空"});
}

TEST_F(TextFactoryTest, GetWritesTheArgumentsAndCachesThePair) {
    // The last two numbers are the render size and then the load size; swapping them would turn
    // the scale of 2 expected below into 0.5.
    auto renderer = ZR_TextFactory::Get(kHi, DejaVuSans(), "", emoji(), 500, 250);
    ASSERT_NE(renderer, nullptr);
    const TextBaseParameters& base = renderer->textParameters.baseParameters;
    EXPECT_EQ(base.textContent, kHi);
    EXPECT_EQ(base.textFontPath, DejaVuSans());
    // The fallback path is stored as an empty string, not left unset.
    EXPECT_EQ(base.textFallbackFontPath, "");
    EXPECT_EQ(base.textEmojiFontPath, emoji());
    EXPECT_EQ(base.textRenderFontSize, 500);
    EXPECT_EQ(base.textLoadFontSize, 250);
    EXPECT_EQ(renderer->textParameters.layoutParameters.textAlignment, TextAlignmentType::Center);
    ASSERT_EQ(ZR_TextFactory::m_CacheText.size(), 1u);
    // The cache maps the renderer handle to its core, so the handle itself is the key for look-ups
    // and deletion.
    EXPECT_EQ(ZR_TextFactory::m_CacheText.at(renderer), renderer->TextCore);
    EXPECT_TRUE(renderer->TextCore->isVaild);
    EXPECT_EQ(renderer->TextCore->m_CacheCharacterInfo.size(), 2u);
    // 500 / 250 = 2.
    EXPECT_EQ(renderer->TextCore->textParameterInfo.currentTextParameters.trasnformParameters.textRenderFontScale, 2.0f);

    // The second form fits the text into the default box less its padding.
    auto fitted = ZR_TextFactory::Get(kHi, DejaVuSans(), "", emoji(), 500, 250, {1000, 500}, {10, 10, 20, 20});
    EXPECT_EQ(fitted->textParameters.baseParameters.NVPlanTextDefaultSize, (Vector2{1000, 500}));
    EXPECT_EQ(fitted->textParameters.baseParameters.NVPlanTextDefaultPadding, (Vector4{10, 10, 20, 20}));
    // The size without the transform scale, thus the box before fitting.
    const Vector2 size = fitted->TextCore->GetSize(false);
    // 980 is 1000 - 10 - 10 and 460 is 500 - 20 - 20; the smaller ratio wins so that both sides
    // fit.
    const float s = std::min(980 / size.x, 460 / size.y);
    // The render matrix is the fit applied after the load matrix, so multiplying by the inverse of
    // the load matrix leaves the fit alone and its diagonal can be compared with s.
    const orvik::Matrix4x4 fit = fitted->TextCore->renderFontSizeTransformMatrix *
                                 fitted->TextCore->loadFontSizeTransformMatrix.inverse();
    EXPECT_NEAR(fit.m00(), s, 1e-4f);
    EXPECT_NEAR(fit.m11(), s, 1e-4f);
    EXPECT_NEAR(fit.m22(), 1, 1e-4f);
    // Same content and fonts, yet a second entry: a call to Get makes its own pair and does not
    // reuse one with equal arguments.
    EXPECT_EQ(ZR_TextFactory::m_CacheText.size(), 2u);
}

TEST_F(TextFactoryTest, LoadSizesAboveWhatAnAtlasPageHoldsAreBroughtDownWithOneError) {
    // One page leaves 1023 - 2 x 9 = 1005 pixels for a glyph. The render size keeps the text's
    // size on screen: the scale is render size / loaded size.
    struct Case {
        // 1005 and 1006 sit on either side of the limit: the first passes unchanged and silently,
        // the second is lowered by one and logged.
        int load;
        int loaded;
        bool logs;
    } cases[] = {{40, 40, false}, {1005, 1005, false}, {1006, 1005, true}, {16000, 1005, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        ErrorLogCapture errors;
        auto renderer = ZR_TextFactory::Get(kHi, DejaVuSans(), "", emoji(), 2000, c.load, "text-title");
        const TextBaseParameters& base = renderer->textParameters.baseParameters;
        // The lowered size is written back into the renderer's own parameters, so a later
        // UpdateText would start from it.
        EXPECT_EQ(base.textLoadFontSize, c.loaded);
        ASSERT_NE(renderer->TextCore->mainFont(), nullptr);
        EXPECT_EQ(renderer->TextCore->mainFont()->fontPointSize, c.loaded);
        // The divisor is the loaded size, not the requested one. For a request of 16000 the scale
        // is 2000 / 1005, about 1.99; dividing by 16000 would give 0.125 and a far too small text.
        EXPECT_FLOAT_EQ(renderer->TextCore->textParameterInfo.currentTextParameters.trasnformParameters.textRenderFontScale,
                        2000.0f / static_cast<float>(c.loaded));
        if (c.logs)
            EXPECT_EQ(errors.lines, std::vector<std::string>{"[ZR_Text]  [Error]  text layer 'text-title': \"TextLoadFontSize\" " +
                                                             std::to_string(c.load) +
                                                             " is more than 1005, the largest point size a 1024 x 1024 "
                                                             "glyph atlas page holds; the glyphs are loaded at 1005"});
        else
            EXPECT_TRUE(errors.lines.empty());
        // Giving the font back before the next row makes that row load it at its own size,
        // whatever a font still in the cache would do.
        ZR_TextFactory::Delete(renderer);
    }
}

TEST_F(TextFactoryTest, TheContentErrorsOfATextNameItsLayer) {
    // The layer given to Get reaches the core: its translation names it, also when the text
    // changes later; a text made without one (a size query) says "text layer:".
    const std::string says = " the text content \"hello\" (5 bytes) holds no \"\\u\" escapes of UTF-16 code units, "
                             "so the text draws nothing";
    // One capture spans all three translations, so the order of the lines is checked as well.
    ErrorLogCapture errors;
    auto named = ZR_TextFactory::Get("hello", DejaVuSans(), "", emoji(), 100, 100, "text-title");
    auto unnamed = ZR_TextFactory::Get("hello", DejaVuSans(), "", emoji(), 100, 100);
    // Goes straight to the core, past the factory: the layer name must have been kept there. The
    // same string is translated again and logs again.
    named->TextCore->SetText(std::string("hello"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"[ZR_Text]  [Error]  text layer 'text-title':" + says,
                                                      "[ZR_Text]  [Error]  text layer:" + says,
                                                      "[ZR_Text]  [Error]  text layer 'text-title':" + says}));
    ZR_TextFactory::Delete(named);
    ZR_TextFactory::Delete(unnamed);
}

// Validity follows the main font, not the number of characters: a text with no characters is valid
// if its font loaded, while a missing font makes it invalid with no records. Get returns and
// caches a renderer in all these rows.
TEST_F(TextFactoryTest, EmptyTranslationAndMissingFontsAreStillCached) {
    struct Case {
        const char* what;
        std::string content, font;
        bool valid;
        size_t records;
        bool logs;  // whether an error is logged
    } cases[] = {
        {"empty content", "", DejaVuSans(), true, 0, false},
        // Plain text unescapes to nothing: the text is valid and empty, and says why.
        {"content without escapes", "Hi", DejaVuSans(), true, 0, true},
        {"missing main font", kHi, (scratch.path() / "none.ttf").string(), false, 0, true},
        {"two letters", kHi, DejaVuSans(), true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ErrorLogCapture errors;
        auto renderer = ZR_TextFactory::Get(c.content, c.font, "", emoji(), 250, 250);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(ZR_TextFactory::m_CacheText.count(renderer), 1u);
        EXPECT_EQ(renderer->TextCore->isVaild, c.valid);
        EXPECT_EQ(renderer->TextCore->m_CacheCharacterInfo.size(), c.records);
        // With no characters the box is empty, and the size must come out as zero rather than
        // infinite.
        if (c.records == 0) { EXPECT_EQ(renderer->TextCore->GetSize(false), (Vector2{0, 0})); }
        // Counting the lines also catches one problem being reported twice.
        EXPECT_EQ(errors.lines.size(), c.logs ? 1u : 0u);
        ZR_TextFactory::Delete(renderer);
    }
    // Deleting a text whose main font failed must give back its other references too, otherwise
    // the font cache would not be empty here.
    EXPECT_TRUE(ZR_TextFactory::m_CacheText.empty());
    EXPECT_TRUE(ZR_TextFontFactory::m_CacheFonts.empty());
}

// The first escape is well formed, so the failure comes in the middle of the translation, at a
// point where the main, fallback and emoji fonts are already held.
TEST_F(TextFactoryTest, FailedGetCachesNothingAndGivesTheFontsBack) {
    // "ZZ" is no hexadecimal code unit: the translation fails after the fonts were loaded.
    EXPECT_THROW(ZR_TextFactory::Get("\\u0048\\uZZ", DejaVuSans(), DejaVuSans(), emoji(), 250, 250),
                 std::invalid_argument);
    EXPECT_TRUE(ZR_TextFactory::m_CacheText.empty());
    EXPECT_TRUE(ZR_TextFontFactory::m_CacheFonts.empty());
    // The count entries must be gone, not merely at zero.
    EXPECT_TRUE(ZR_TextFontFactory::m_ReferenceCount.empty());
}

TEST_F(TextFactoryTest, DeleteTwiceIsHarmlessAndReleasesTheFonts) {
    auto renderer = ZR_TextFactory::Get(kHi, DejaVuSans(), DejaVuSans(), emoji(), 250, 250);
    auto pass = std::make_shared<CountingPass>();
    // Attached by hand after Get, so that Delete has a pass to clear.
    renderer->m_TextRenderer = pass;
    EXPECT_EQ(ZR_TextFontFactory::m_CacheFonts.size(), 2u);  // the font (main and fallback) and the emoji folder

    ZR_TextFactory::Delete(renderer);
    EXPECT_TRUE(ZR_TextFactory::m_CacheText.empty());
    // The font was held twice, as main and as fallback; a Delete that released it once would leave
    // it cached.
    EXPECT_TRUE(ZR_TextFontFactory::m_CacheFonts.empty());
    EXPECT_EQ(pass->clears, 1);
    // The test still owns the renderer, so the handle outlives its deletion, but its core has let
    // go of the fonts.
    EXPECT_EQ(renderer->TextCore->mainFont(), nullptr);

    // The renderer is no longer in the cache, so this call must stop at the look-up; clearing
    // again would raise the count to 2. A null renderer is accepted in the same way.
    ZR_TextFactory::Delete(renderer);
    ZR_TextFactory::Delete(nullptr);
    EXPECT_EQ(pass->clears, 1);

    // A renderer the factory did not make is not the factory's to clear.
    auto own = std::make_shared<ZR_TextRenderer>(std::make_shared<ZR_TextCore>());
    own->textParameters.baseParameters.textFontPath = DejaVuSans();
    own->textParameters.baseParameters.textEmojiFontPath = emoji();
    // Loads the fonts through the handle, without putting the pair into the factory's cache.
    own->UpdateText();
    ZR_TextFactory::Delete(own);
    // Still holding its font shows that Delete checks the cache before it touches a renderer.
    EXPECT_NE(own->TextCore->mainFont(), nullptr);
    // Since the factory does not know this pair, its font references have to be given back by
    // hand.
    own->TextCore->Clear();
}

TEST_F(TextFactoryTest, ClearEmptiesTheTextsFontsMeshPoolAndShaders) {
    auto a = ZR_TextFactory::Get(kHi, DejaVuSans(), "", emoji(), 250, 250);
    auto b = ZR_TextFactory::Get(kHo, DejaVuSans(), "", emoji(), 250, 250);
    // Given to b alone, so Clear has to cope both with a renderer that has a pass and with one
    // that has none.
    auto pass = std::make_shared<CountingPass>();
    b->m_TextRenderer = pass;
    // The returned mesh is not needed; the call makes sure that the pool has something to lose.
    TextMeshPool::Get();
    // Put into the cache directly, so the test does not depend on how the shader factory loads its
    // materials.
    TextShaderFactory::s_CacheMaterials["Text_Standard"] = std::make_shared<orvik::gpu::Material>(
        orvik::gpu::Shader::FromSource("#pass 0 blend=off\nvoid main() { fragColor = vec4(1.0); }\n", "t"));
    // These two checks guard the test itself: if the caches were empty already, the checks after
    // Clear would pass without proving anything.
    ASSERT_FALSE(ZR_TextFontFactory::m_CacheFonts.empty());
    ASSERT_GT(TextMeshPool::m_MeshPool->Count(), 0);

    ZR_TextFactory::Clear();
    EXPECT_TRUE(ZR_TextFactory::m_CacheText.empty());
    EXPECT_TRUE(ZR_TextFontFactory::m_CacheFonts.empty());
    EXPECT_TRUE(ZR_TextFontFactory::m_ReferenceCount.empty());
    // The pool object stays in place and can be asked for its count; its contents are what goes.
    EXPECT_EQ(TextMeshPool::m_MeshPool->Count(), 0);
    EXPECT_TRUE(TextShaderFactory::s_CacheMaterials.empty());
    EXPECT_EQ(pass->clears, 1);
    // Both handles are still owned here, so the cores can be checked for having dropped their font
    // and characters.
    for (const auto& renderer : {a, b}) {
        EXPECT_EQ(renderer->TextCore->mainFont(), nullptr);
        EXPECT_TRUE(renderer->TextCore->m_CacheCharacterInfo.empty());
    }
}

}  // namespace
}  // namespace text_factory_test
