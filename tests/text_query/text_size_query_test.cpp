// The host's text-size query on DejaVu Sans (found in the fonts package's install folder): sizes
// checked against the glyph quads worked out by hand from FreeType's metrics, the request's
// value conversions read back from the query's renderer, the failure path, and the caches the
// query and the layer renderer's clean-up leave empty.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "render/renderer/ZRLayerRenderer.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "text/TextParameters.h"
#include "text/ZRTextHelper.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextEngineCleanup.h"
#include "text/ZR_TextFactory.h"
#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextRenderer.h"
#include "text_query/TextBoxByHand.h"

namespace text_size_query_test {
namespace {

namespace fs = std::filesystem;
using namespace ZR_Text;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::ScratchFolder;
using text_query_support::DejaVuFont;
using text_query_support::Escaped;
using text_query_support::OneLineBox;
using text_query_support::SizeReply;

using Parameters = std::vector<std::pair<std::string, std::string>>;

// The start of the line logged for a request that fails; the failure cases match it as a prefix
// and also require more text after it.
constexpr const char* kFailure = "GetTextSize 计算发生错误";
// GetPadding with outline, shadow and face all zero.
constexpr double kPlainPadding = 1.25;

// Packs name/value pairs into the request JSON. The list is an array, not an object keyed by name,
// so order and repeated names survive; several tests append a second value for the same name and
// rely on that. Every value travels as a string, even numbers, switches and vectors.
std::string Request(const Parameters& parameters) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, value] : parameters)
        list.push_back({{"name", name}, {"valueType", 0}, {"value", value}, {"curve", nullptr}});
    // dump() writes compact text, so a request ends in exactly "]}"; the malformed JSON case cuts
    // those two characters off.
    return nlohmann::json{{"parameters", list}}.dump();
}

// rfind with start position 0 can only match at the very beginning, so the rest of the text is not
// searched.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size check must come first: with a suffix longer than the text the unsigned subtraction
    // would wrap around.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// True when no text, no font and no font reference count is left. These containers are static and
// outlive a test, so the check sees whatever an earlier query failed to release.
bool NothingCached() {
    return ZR_TextFactory::m_CacheText.empty() && ZR_TextFontFactory::m_CacheFonts.empty() &&
           ZR_TextFontFactory::m_ReferenceCount.empty();
}

// Each test starts from empty static caches and a fresh scratch folder, and captures the error
// lines logged while it runs. SetUp checks the first condition and TearDown restores it for the
// next test.
class TextQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path stands for a font that was not found. GTEST_FAIL returns from SetUp as a
        // fatal failure, and gtest then leaves out the test body but still runs TearDown.
        if (sans.empty() || mono.empty())
            GTEST_FAIL() << "DejaVuSans.ttf / DejaVuSansMono.ttf not found under /usr/share/fonts (fonts-dejavu-core)";
        fs::create_directories(emoji);
        ASSERT_TRUE(NothingCached());
    }
    // Runs after a failed assertion too, so one broken test does not pass its cached texts and
    // fonts on to the next. Resetting the static renderer keeps a later test from reading
    // parameters that an earlier query wrote.
    void TearDown() override {
        ZR_TextFactory::Clear();
        ZR_TextFontFactory::Clear();
        ZRTextHelper::ZRTextRenderer.reset();
    }

    // A request with a valid main font and emoji folder at 100 pt, then `more`.
    Parameters WithFonts(const std::string& content, Parameters more = {}) const {
        Parameters p{{"TextContent", Escaped(content)}, {"TextFontPath", sans},        {"TextEmojiFontPath", emoji},
                     {"TextLoadFontSize", "100"},      {"TextRenderFontSize", "100"}};
        // `more` goes last because the later of two equal names wins, so a test can override any
        // of the defaults above.
        p.insert(p.end(), more.begin(), more.end());
        return p;
    }

    const std::string sans = DejaVuFont("DejaVuSans.ttf");
    const std::string mono = DejaVuFont("DejaVuSansMono.ttf");
    // Must be declared before `emoji`, whose initialiser uses it: members are initialised in
    // declaration order.
    ScratchFolder scratch{"text_query"};
    const std::string emoji = scratch / "emoji";
    ErrorLogCapture errors;
};

// Traced for "Hello", loaded at 100 and drawn at 200: the render scale is 2, so the width is (box
// + 10) x 1.5 x 2 and the height (box + 4) x 1 x 2. For "Tiq" at 64 and 32 the scale is 0.5, which
// cancels the x scale of 2 and leaves a quarter of the box height.
TEST_F(TextQueryTest, MeasuresTheLaidOutBoxWithPaddingTheTextScaleAndTheRenderScale) {
    // size = (box + TextSizePadding) x TextScale x (render size / load size).
    struct Case {
        const char* content;
        int load, render;
        Parameters more;
        double paddingX, paddingY, scaleX, scaleY;
    } cases[] = {
        {"AV", 250, 250, {}, 0, 0, 1, 1},
        {"Hello", 100, 200,
         {{"TextScale", R"({"x":1.5,"y":1,"z":1})"}, {"TextSizePadding", R"({"x":10,"y":4})"}}, 10, 4, 1.5, 1},
        {"Tiq", 64, 32, {{"TextScale", R"({"x":2,"y":0.5})"}}, 0, 0, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        errors.lines.clear();
        Parameters p = WithFonts(c.content, c.more);
        // These follow the sizes of 100 that WithFonts put in, and so replace them.
        p.push_back({"TextLoadFontSize", std::to_string(c.load)});
        p.push_back({"TextRenderFontSize", std::to_string(c.render)});
        // The box is measured at the load size, padding included; the render size enters only
        // through fontScale.
        const auto box = OneLineBox(sans, c.load, c.content, kPlainPadding);
        const double fontScale = static_cast<double>(c.render) / c.load;
        EXPECT_EQ(ZRTextHelper::GetZRTextSize(Request(p)),
                  SizeReply((box.width() + c.paddingX) * c.scaleX * fontScale,
                            (box.height() + c.paddingY) * c.scaleY * fontScale));
        // gtest evaluates the streamed message only when the check fails, so front() is reached
        // only when there is a line to show.
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        EXPECT_TRUE(NothingCached());
    }
}

// TextLoadFontSize and TextRenderFontSize each occur three times (100, 100, 50) and TextContent
// twice. The expected box is that of "AV" at 50; with both sizes equal the render scale is 1.
TEST_F(TextQueryTest, LaterOccurrencesOfANameOverrideEarlierOnes) {
    Parameters p = WithFonts("x", {{"TextLoadFontSize", "100"}, {"TextRenderFontSize", "100"}});
    p.push_back({"TextContent", Escaped("AV")});
    p.push_back({"TextLoadFontSize", "50"});
    p.push_back({"TextRenderFontSize", "50"});
    const auto box = OneLineBox(sans, 50, "AV", kPlainPadding);
    EXPECT_EQ(ZRTextHelper::GetZRTextSize(Request(p)), SizeReply(box.width(), box.height()));
}

// Sends one parameter per case and reads the converted value back from the renderer the query
// leaves behind. The expected numbers fit these conversions: bevel width is clamped to 0..1 and
// lowered by 0.5 (3 gives 0.5), bevel offset is clamped, halved and lowered by 0.5 (-2 gives
// -0.5), light angle is a fraction of 360 degrees, and specular power is multiplied by 4.
TEST_F(TextQueryTest, WritesEveryValueIntoTheRenderersInputParameters) {
    using Read = std::function<float(const TextParameters&)>;
    // Turns a pointer to a float member of the light parameters into a reader, so that the light
    // rows need no lambda of their own.
    const auto light = [](float TextLightParameters::*field) {
        return Read([field](const TextParameters& t) { return t.lightParameters.*field; });
    };
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        const char* value;
        Read read;
        float expected;
    } cases[] = {
        {"CharacterReflectivity", "2", light(&TextLightParameters::characterReflectivity), 15},    // min(2, 1) 10 + 5
        {"CharacterReflectivity", "-1", light(&TextLightParameters::characterReflectivity), 5},
        {"CharacterReflectivity", "0.25", light(&TextLightParameters::characterReflectivity), 7.5f},
        {"CharacterReflectivity", "", light(&TextLightParameters::characterReflectivity), nan},    // NaN passes
        {"CharacterBevelWidth", "0.25", light(&TextLightParameters::characterBevelWidth), -0.25f},  // 0.25 - 0.5
        {"CharacterBevelWidth", "3", light(&TextLightParameters::characterBevelWidth), 0.5f},
        {"CharacterBevelWidth", "-0.1", light(&TextLightParameters::characterBevelWidth), -0.5f},
        {"CharacterBevelOffset", "0.5", light(&TextLightParameters::characterBevelOffset), -0.25f},  // 0.25 - 0.5
        {"CharacterBevelOffset", "-2", light(&TextLightParameters::characterBevelOffset), -0.5f},
        {"CharacterBevelOffset", "", light(&TextLightParameters::characterBevelOffset), nan},
        {"CharacterLightAngle", "0.5", light(&TextLightParameters::characterLightAngle), 180},
        {"CharacterSpecularPower", "2", light(&TextLightParameters::characterSpecularPower), 8},
        {"CharacterBevelClamp", "0.25", light(&TextLightParameters::characterBevelClamp), 0.25f},  // as written
        {"CharacterAmbientShadow", "1,000.5", light(&TextLightParameters::characterAmbientShadow), 1000.5f},
        {"TextWordSpacing", "12", [](const TextParameters& t) { return t.layoutParameters.textWordSpacing; }, 12},
        {"TextPosition", R"({"x":1,"y":2,"z":3})",
         [](const TextParameters& t) { return t.trasnformParameters.textPosition.z; }, 3},
        {"CharacterShadowOffset", R"({"y":-4})",
         [](const TextParameters& t) { return t.shadowParameters.characterShadowOffset.y; }, -4},
        {"CharacterShadowOffset", R"({"y":-4})",
         [](const TextParameters& t) { return t.shadowParameters.characterShadowOffset.x; }, 0},  // missing key
        {"CharacterBoldSwitch", " TRUE ",
         [](const TextParameters& t) { return t.baseParameters.characterBoldSwitch ? 1.0f : 0.0f; }, 1},
        {"TextLayout", "1",
         [](const TextParameters& t) { return static_cast<float>(t.layoutParameters.textLayout); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = '" + c.value + "'");
        errors.lines.clear();
        const std::string reply = ZRTextHelper::GetZRTextSize(Request(WithFonts("Ab", {{c.name, c.value}})));
        EXPECT_NE(reply, "");
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        // Fatal, because the next line dereferences the renderer.
        ASSERT_NE(ZRTextHelper::ZRTextRenderer, nullptr);
        const float got = c.read(ZRTextHelper::ZRTextRenderer->textParameters);
        // NaN compares unequal to everything, itself included, so these rows need isnan instead of
        // a float comparison.
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(got)) << got;
        else
            EXPECT_FLOAT_EQ(got, c.expected);
    }
}

TEST_F(TextQueryTest, TheFirstFallbackFontStandsInForAnEmptyMainFont) {
    // a.ttf and b.ttf are different fonts, so the size tells which one measured the text.
    const std::string a = scratch / "a.ttf", b = scratch / "b.ttf";
    fs::copy_file(sans, a);
    fs::copy_file(mono, b);
    const std::string text = "Wim";
    const auto sansBox = OneLineBox(a, 100, text, kPlainPadding);
    const auto monoBox = OneLineBox(b, 100, text, kPlainPadding);
    // If both fonts gave the same width, the cases below could not show which one was used, so the
    // test stops here.
    ASSERT_NE(sansBox.width(), monoBox.width());
    struct Case {
        std::string fallback;
        text_query_support::Box expected;
    } cases[] = {{a + "|" + b, sansBox}, {b + "|" + a, monoBox}, {a, sansBox}};
    // The fallback list is separated by "|" and its first entry should measure the text: "b|a"
    // must give the mono box, "a|b" the sans box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fallback);
        errors.lines.clear();
        // Built without WithFonts, since the main font path has to be empty here.
        const Parameters p{{"TextContent", Escaped(text)},        {"TextFontPath", ""},
                           {"TextFallbackFontPath", c.fallback}, {"TextEmojiFontPath", emoji},
                           {"TextLoadFontSize", "100"},   {"TextRenderFontSize", "100"}};
        EXPECT_EQ(ZRTextHelper::GetZRTextSize(Request(p)), SizeReply(c.expected.width(), c.expected.height()));
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        EXPECT_TRUE(NothingCached());
    }
}

TEST_F(TextQueryTest, AFailingRequestAnswersEmptyAfterOneErrorAndKeepsNothing) {
    // A request that would succeed; the bad values below are added to this same set, so each case
    // differs from it in one respect.
    const std::string good = Request(WithFonts("Ab"));
    struct Case {
        const char* what;
        std::string request;
    } cases[] = {
        {"a vector that is no JSON object", Request(WithFonts("Ab", {{"TextPosition", "1,2,3"}}))},
        {"a vector that is a number", Request(WithFonts("Ab", {{"TextScale", "2"}}))},
        {"a float that does not parse", Request(WithFonts("Ab", {{"TextWordSpacing", "wide"}}))},
        {"a switch that is no boolean", Request(WithFonts("Ab", {{"TextBgSwitch", "yes"}}))},
        {"an integer with a fraction", Request(WithFonts("Ab", {{"TextLoadFontSize", "2.5"}}))},
        {"malformed JSON", good.substr(0, good.size() - 2)},
        {"a request that is no object", "[1,2]"},
        {"a parameter list that is no array", R"({"parameters":{"name":"TextContent"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one below belongs to this request alone.
        errors.lines.clear();
        EXPECT_EQ(ZRTextHelper::GetZRTextSize(c.request), "");
        ASSERT_EQ(errors.lines.size(), 1u) << errors.lines.front();
        EXPECT_TRUE(StartsWith(errors.lines[0], kFailure)) << errors.lines[0];
        EXPECT_GT(errors.lines[0].size(), std::string(kFailure).size());  // the failure's own text follows
        EXPECT_TRUE(NothingCached());
    }
}

// A missing font is not a failed request: the reply keeps its "(width, height)" form and the
// errors come from the font loading, not under kFailure.
TEST_F(TextQueryTest, WithoutFontsTheFontFactoryReportsAndTheSizeIsStillFormatted) {
    // Accepts two decimals or the words NaN and Infinity, since only the form of the reply is
    // checked here, not its numbers.
    const std::regex size(R"(\((-?[0-9]+\.[0-9]{2}|NaN|-?Infinity), (-?[0-9]+\.[0-9]{2}|NaN|-?Infinity)\))");
    struct Case {
        const char* what;
        std::string request;
        std::vector<std::string> errorEnds;
    } cases[] = {
        {"an empty parameter list", R"({"parameters":[]})",
         {"【表情资源包】加载字体包失败，资源路径为空", "【主字体包】加载字体包失败，资源路径为空"}},
        {"an empty font path", Request({{"TextContent", Escaped("Ab")}, {"TextFontPath", ""}, {"TextEmojiFontPath", emoji}}),
         {"【主字体包】加载字体包失败，资源路径为空"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.lines.clear();
        const std::string reply = ZRTextHelper::GetZRTextSize(c.request);
        EXPECT_TRUE(std::regex_match(reply, size)) << reply;
        // Fatal, because the loop indexes the captured lines by the expected ones. The order
        // counts as well: with no parameters the emoji message comes before the main font's.
        ASSERT_EQ(errors.lines.size(), c.errorEnds.size());
        for (std::size_t i = 0; i < c.errorEnds.size(); ++i) {
            EXPECT_TRUE(StartsWith(errors.lines[i], "[ZR_Text]  [Error]  ")) << errors.lines[i];
            EXPECT_TRUE(EndsWith(errors.lines[i], c.errorEnds[i])) << errors.lines[i];
        }
        EXPECT_TRUE(NothingCached());
    }
}

// Alternates failing and good requests, so that anything a failure leaves behind would show in the
// next good reply or in the caches.
TEST_F(TextQueryTest, AHundredFailedAndAHundredGoodQueriesLeaveNothingCached) {
    const std::string a = scratch / "a.ttf";
    fs::copy_file(mono, a);
    const std::string good = Request(WithFonts("Hi", {{"TextFallbackFontPath", a}}));
    // The same request as the good one plus a vector that does not parse, placed after the font
    // parameters.
    const std::string failing = Request(WithFonts("Hi", {{"TextFallbackFontPath", a}, {"TextPosition", "1,2,3"}}));
    const std::string expected = ZRTextHelper::GetZRTextSize(good);
    ASSERT_NE(expected, "");
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(ZRTextHelper::GetZRTextSize(failing), "") << i;
        ASSERT_EQ(ZRTextHelper::GetZRTextSize(good), expected) << i;
        ASSERT_TRUE(NothingCached()) << i;
    }
    // The lines are not cleared in this test: one per failing request and none from the 101 good
    // ones.
    EXPECT_EQ(errors.lines.size(), 100u);
}

TEST_F(TextQueryTest, TheLayerRenderersCleanupEmptiesTheTextAndFontCaches) {
    RegisterTextEngineCleanup();
    RegisterTextEngineCleanup();  // once only: a second registration adds no hook
    const auto renderer = ZR_TextFactory::Get(Escaped("Ab"), sans, mono, emoji, 250, 250);
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->TextCore->isVaild);
    // Shows that the caches are filled first; without this the emptiness after Cleanup would prove
    // nothing.
    EXPECT_EQ(ZR_TextFactory::m_CacheText.size(), 1u);
    EXPECT_EQ(ZR_TextFontFactory::m_CacheFonts.size(), 3u);  // main, fallback and emoji fonts
    ZRLayerRenderer layerRenderer;
    // The test calls neither factory's Clear itself, so the caches can only be emptied through the
    // registered hook.
    layerRenderer.Cleanup();
    EXPECT_TRUE(NothingCached());
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

}  // namespace
}  // namespace text_size_query_test
