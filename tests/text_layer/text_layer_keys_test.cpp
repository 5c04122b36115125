// The text layer's per-frame keys: conversions into the renderer's parameters (one table), the
// type-mismatch defaults, the failing keys, the colour gradients, the face texture and the main
// font taken from the fallback list.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/resources/Image.h"
#include "support/ErrorLogCapture.h"
#include "tests/text_layer/TextLayerTestSupport.h"
#include "text/TextParameters.h"
#include "text/ZR_TextRenderer.h"

namespace text_layer_keys_test {
namespace {

using namespace textlayer;
using orvik::Color;
using orvik::Vector2;
using orvik::Vector3;
using orvik::testing_support::ErrorLogCapture;
using ZR_Text::TextParameters;

// The four checks are non-fatal, so one call reports each channel that differs. EXPECT_FLOAT_EQ
// allows a few units in the last place, which a computed channel may need.
void ExpectColor(const Color& c, const Color& expected) {
    EXPECT_FLOAT_EQ(c.r, expected.r);
    EXPECT_FLOAT_EQ(c.g, expected.g);
    EXPECT_FLOAT_EQ(c.b, expected.b);
    EXPECT_FLOAT_EQ(c.a, expected.a);
}

// The first two checks are fatal because the loop below dereferences the array and indexes it by
// the expected size. A fatal failure in a helper returns from the helper, not from the test that
// called it, so the calling test goes on to its next check.
void ExpectCorners(const ZR_Text::ColorArray& corners, const std::vector<Color>& expected) {
    ASSERT_TRUE(corners);
    ASSERT_EQ(corners->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the corner's index to a failure message, since ExpectColor itself knows nothing of
        // corners.
        SCOPED_TRACE(i);
        ExpectColor((*corners)[i], expected[i]);
    }
}

// Adds access to the converted values, so that the tests can compare what a frame's keys turned
// into without drawing anything.
class TextLayerKeysTest : public TextLayerTest {
protected:
    // Goes through the layer's current renderer at each call, so call it anew instead of keeping
    // the reference: recycling the layer drops the renderer, and a kept reference would then
    // dangle. It needs MakeLayer to have run, and after a recycling also LayerResourceRestore.
    TextParameters& Record() { return layer->ZRTextRenderer->textParameters; }
};

// Each row: the key with a value (of the table's type, or of another type), and the field it must
// write. lerp(a, b, v) = a + (b - a) * clamp(v, 0, 1).
TEST_F(TextLayerKeysTest, EachKeyConvertsItsValueIntoItsField) {
    using Set = std::function<void(ZRLayerParameters&)>;
    using Check = std::function<void(const TextParameters&)>;
    struct Case {
        const char* what;
        Set set;
        Check check;
        bool mismatch;  // the value is of another type: one type-mismatch error
    };
    // The rows run in this order on one layer, so a field may still hold what an earlier row
    // wrote. The reflectivity rows use that: 0.5 gives 5 + (15 - 5) * 0.5 = 10, then the integer 3
    // must bring the field to 5, which shows that a mismatch writes its default and does not keep
    // the 10.
    const Case cases[] = {
        {"bevel offset 0.5 -> lerp(-0.5, 0) = -0.25", [](auto& p) { SetValue(p, "CharacterBevelOffset", 0.5f); },
         [](const auto& r) { EXPECT_FLOAT_EQ(r.lightParameters.characterBevelOffset, -0.25f); }, false},
        {"bevel offset 2 clamps to 0", [](auto& p) { SetValue(p, "CharacterBevelOffset", 2.0f); },
         [](const auto& r) { EXPECT_FLOAT_EQ(r.lightParameters.characterBevelOffset, 0.0f); }, false},
        {"bevel offset -1 clamps to -0.5", [](auto& p) { SetValue(p, "CharacterBevelOffset", -1.0f); },
         [](const auto& r) { EXPECT_FLOAT_EQ(r.lightParameters.characterBevelOffset, -0.5f); }, false},
        {"bevel width 0.25 -> lerp(-0.5, 0.5) = -0.25", [](auto& p) { SetValue(p, "CharacterBevelWidth", 0.25f); },
         [](const auto& r) { EXPECT_FLOAT_EQ(r.lightParameters.characterBevelWidth, -0.25f); }, false},
        {"reflectivity 0.5 -> lerp(5, 15) = 10", [](auto& p) { SetValue(p, "CharacterReflectivity", 0.5f); },
         [](const auto& r) { EXPECT_FLOAT_EQ(r.lightParameters.characterReflectivity, 10.0f); }, false},
        {"reflectivity of another type -> 5", [](auto& p) { SetValue(p, "CharacterReflectivity", 3); },
         [](const auto& r) { EXPECT_FLOAT_EQ(r.lightParameters.characterReflectivity, 5.0f); }, true},
        {"light angle passes in degrees", [](auto& p) { SetValue(p, "CharacterLightAngle", 180.0f); },
         [](const auto& r) { EXPECT_FLOAT_EQ(r.lightParameters.characterLightAngle, 180.0f); }, false},
        {"specular power unchanged", [](auto& p) { SetValue(p, "CharacterSpecularPower", 0.75f); },
         [](const auto& r) { EXPECT_FLOAT_EQ(r.lightParameters.characterSpecularPower, 0.75f); }, false},
        {"size padding of another type -> (1, 1)", [](auto& p) { SetValue(p, "TextSizePadding", 3.0f); },
         [](const auto& r) {
             // The float 3 is not spread to (3, 3); the key's default replaces it.
             EXPECT_EQ(r.backgroundParameters.textSizePadding, Vector2(1, 1));
         }, true},
        {"size padding", [](auto& p) { SetValue(p, "TextSizePadding", Vector2(4, 6)); },
         [](const auto& r) { EXPECT_EQ(r.backgroundParameters.textSizePadding, Vector2(4, 6)); }, false},
        {"scale of another type -> (1, 1, 1)", [](auto& p) { SetValue(p, "TextScale", Vector2(2, 2)); },
         [](const auto& r) { EXPECT_EQ(r.trasnformParameters.textScale, Vector3(1, 1, 1)); }, true},
        {"load font size of another type -> 30", [](auto& p) { SetValue(p, "TextLoadFontSize", 12.0f); },
         [](const auto& r) { EXPECT_EQ(r.baseParameters.textLoadFontSize, 30); }, true},
        {"layout and alignment as integers",
         [](auto& p) {
             // SetValue takes the stored type from its argument, so the literals are stored as
             // int, the type these two keys accept. The numbers are the enum values: 1 is
             // Vertical, 2 is Right.
             SetValue(p, "TextLayout", 1);
             SetValue(p, "TextAlignment", 2);
         },
         [](const auto& r) {
             EXPECT_EQ(r.layoutParameters.textLayout, ZR_Text::TextLayoutType::Vertical);
             EXPECT_EQ(r.layoutParameters.textAlignment, ZR_Text::TextAlignmentType::Right);
         }, false},
        {"outline colour of another type -> white", [](auto& p) { SetValue(p, "CharacterOutlineColor", 1.0f); },
         [](const auto& r) { ExpectColor(r.outlineParameters.characterOutlineColor, Color(1, 1, 1, 1)); }, true},
        {"shadow offset", [](auto& p) { SetValue(p, "CharacterShadowOffset", Vector2(4, 0)); },
         [](const auto& r) { EXPECT_EQ(r.shadowParameters.characterShadowOffset, Vector2(4, 0)); }, false},
        {"content of another type -> none", [](auto& p) { SetValue(p, "TextContent", 5); },
         [](const auto& r) { EXPECT_FALSE(r.baseParameters.textContent.has_value()); }, true},
    };
    MakeLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new frame for each row, so that no key of an earlier row is converted again and the
        // error count belongs to this row's keys.
        auto p = Frame(kSize);
        c.set(*p);
        layer->currentFrameParameters(p);
        // Made right before the update, after the layer is built and the value is set, so that the
        // captured lines are those of the conversion.
        ErrorLogCapture errors;
        Await(layer->UpdateTextParameters());
        c.check(Record());
        if (c.mismatch) {
            ASSERT_EQ(errors.lines.size(), 1u);
            // Compares just the fixed pieces of the message around the types and the key, so one
            // check serves every mismatch row. TheMismatchErrorNamesTheTypesAndTheKey compares the
            // whole text.
            EXPECT_NE(errors.lines[0].find("尝试用给定类型 "), std::string::npos) << errors.lines[0];
            EXPECT_NE(errors.lines[0].find(",类型不匹配。"), std::string::npos) << errors.lines[0];
        } else {
            EXPECT_TRUE(errors.lines.empty());
        }
    }
}

TEST_F(TextLayerKeysTest, ALoadSizeAboveWhatAnAtlasPageHoldsIsReportedOnceAndBroughtDown) {
    // The name in quotes is the guid that MakeLayer gives the layer; a change there has to be made
    // here too.
    const std::string error = "[ZR_Text]  [Error]  text layer 'text-title': \"TextLoadFontSize\" 16000 is more than 1005, "
                              "the largest "
                              "point size a 1024 x 1024 glyph atlas page holds; the glyphs are loaded at 1005";
    {
        // The capture has to exist before MakeLayer, because the size arrives with the provider's
        // wires and is already refused while the text is being built. The block ends the capture
        // before the steps below start their own.
        ErrorLogCapture errors;
        MakeLayer(TextWires(kHi, DejaVuSans(), "", emoji(), 16000, 16000));
        EXPECT_EQ(errors.lines, std::vector<std::string>{error});
        EXPECT_EQ(Record().baseParameters.textLoadFontSize, 1005);
        EXPECT_EQ(layer->ZRTextRenderer->TextCore->mainFont()->fontPointSize, 1005);
    }
    // Every frame carries the key; the same refused size is not reported again. The render size
    // (16000) keeps the text's size: the scale is render size / loaded size.
    struct Step {
        int size;
        int loaded;
        // Lines logged by this step alone, since each step has a capture of its own.
        size_t errors;
    } steps[] = {{16000, 1005, 0}, {16000, 1005, 0}, {20000, 1005, 1}, {300, 300, 0}, {16000, 1005, 1}};
    // The steps depend on their order. The build has already reported 16000, so the first two
    // steps log nothing; 20000 is a different refused size and logs once; 300 fits and is taken as
    // it is. The last 16000 is reported again, so the layer does not remember every size it has
    // ever refused.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.size);
        auto p = Frame(kSize);
        SetValue(*p, "TextLoadFontSize", std::int32_t{step.size});
        layer->currentFrameParameters(p);
        ErrorLogCapture errors;
        Await(layer->UpdateTextParameters());
        // The scale checked below is read from the text core's own current parameters and not from
        // the record, so UpdateText has to run after the conversion.
        layer->UpdateText();
        EXPECT_EQ(Record().baseParameters.textLoadFontSize, step.loaded);
        // The frames carry no render size, so the 16000 from the wires stays in force. Loaded at
        // 1005 the scale is about 15.92, loaded at 300 it is about 53.33.
        EXPECT_FLOAT_EQ(layer->ZRTextRenderer->TextCore->textParameterInfo.currentTextParameters.trasnformParameters.textRenderFontScale,
                        16000.0f / static_cast<float>(step.loaded));
        EXPECT_EQ(errors.lines.size(), step.errors);
    }
}

TEST_F(TextLayerKeysTest, TheMismatchErrorNamesTheTypesAndTheKey) {
    MakeLayer();
    SetValue(*frame, "TextSizePadding", 3.0f);
    ErrorLogCapture errors;
    Await(layer->UpdateTextParameters());
    ASSERT_EQ(errors.lines.size(), 1u);
    // The first type named is the one the key asks for, the second is the one the value has; a
    // float is called Single.
    EXPECT_EQ(errors.lines[0], "尝试用给定类型 Vector2 获取类型为 Single 的参数:TextSizePadding,类型不匹配。");
}

// These two keys have no default to fall back on: where other keys log an error and go on, a float
// here makes the update throw.
TEST_F(TextLayerKeysTest, LayoutOrAlignmentOfAnotherTypeFailsTheUpdate) {
    for (const char* key : {"TextLayout", "TextAlignment"}) {
        SCOPED_TRACE(key);
        MakeLayer();
        SetValue(*frame, key, 1.0f);
        EXPECT_THROW(Await(layer->UpdateTextParameters()), std::invalid_argument);
        // PreRender runs the same conversion and lets the exception through. The bad value is
        // still in the frame, so the second attempt fails like the first.
        EXPECT_THROW(Await(layer->PreRender()), std::invalid_argument);
        // The next round's MakeLayer overwrites the pointer, and TearDown cleans up just the layer
        // it finds there, so each layer is cleaned up here.
        Await(layer->Cleanup());
    }
    // The last layer has been cleaned up in the loop; without the reset TearDown would do it a
    // second time.
    layer.reset();
}

TEST_F(TextLayerKeysTest, GradientCornersFollowTheArrayUntilAnEmptyArrayBringsBackTheSolidColour) {
    const std::string four =
        R"([{"r":1,"g":0,"b":0,"a":1},{"r":0,"g":1,"b":0,"a":1},{"r":0,"g":0,"b":1,"a":1},{"r":1,"g":1,"b":0,"a":1}])";
    const std::vector<Color> gradient = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 1, 0, 1)};
    const Color white(1, 1, 1, 1);
    MakeLayer();
    struct Kind {
        const char* solid;
        const char* gradient;
        // Returns a reference into the record. The lambdas below spell out auto& for that reason:
        // returning by value would bind the reference to a temporary that is gone before the check
        // reads it.
        std::function<const ZR_Text::ColorArray&(const TextParameters&)> corners;
    };
    const Kind kinds[] = {
        {"CharacterColor", "CharacterGradientColor", [](const auto& r) -> auto& { return r.baseParameters.characterColor; }},
        {"TextBgColor", "TextBgGradientColor", [](const auto& r) -> auto& { return r.backgroundParameters.textBgColor; }},
        {"TextUnderlineColor", "TextUnderlineGradientColor",
         [](const auto& r) -> auto& { return r.underlineParameters.textUnderlineColor; }},
        {"TextStrikethroughColor", "TextStrikethroughGradientColor",
         [](const auto& r) -> auto& { return r.strikethroughParameters.textStrikethroughColor; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.gradient);
        auto p = Frame(kSize);
        // The solid colour is sent along with the gradient to show that the gradient decides the
        // corners when a frame has both.
        SetValue(*p, k.solid, white);
        SetValue(*p, k.gradient, four);
        layer->currentFrameParameters(p);
        Await(layer->UpdateTextParameters());
        ExpectCorners(k.corners(Record()), gradient);

        // A frame without the gradient key keeps the gradient in force.
        auto q = Frame(kSize);
        // White is sent again here, so the check also shows that a solid colour alone does not end
        // a gradient.
        SetValue(*q, k.solid, white);
        layer->currentFrameParameters(q);
        Await(layer->UpdateTextParameters());
        ExpectCorners(k.corners(Record()), gradient);

        // An empty array: the corners are four times the solid colour again.
        SetValue(*q, k.gradient, std::string("[]"));
        // The layer still holds q as its current frame, so the key added to it is seen without
        // handing the frame over again.
        Await(layer->UpdateTextParameters());
        ExpectCorners(k.corners(Record()), {white, white, white, white});
    }
    // The layer keeps the last four glyph gradient colours, with an empty gradient array.
    EXPECT_TRUE(layer->characterGradientColor.empty());
    // The numbers in these names count from one: colour 3 is the third entry of the array, blue,
    // and colour 4 is the last, yellow.
    ExpectColor(layer->characterColor3, Color(0, 0, 1, 1));
    ExpectColor(layer->textStrikethroughColor4, Color(1, 1, 0, 1));
}

// A missing corner takes the last colour given: with red and green, corners three and four are
// both green. The update still succeeds, unlike one whose gradient is not an array.
TEST_F(TextLayerKeysTest, AShortGradientRepeatsItsLastColourWithOneErrorNamingTheKey) {
    struct Case {
        std::string json;
        std::vector<Color> corners;
    };
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), yellow(1, 1, 0, 1);
    const Case cases[] = {
        {R"([{"r":1,"g":0,"b":0,"a":1}])", {red, red, red, red}},
        {R"([{"r":1,"g":0,"b":0,"a":1},{"r":0,"g":1,"b":0,"a":1}])", {red, green, green, green}},
        {R"([{"r":1,"g":0,"b":0,"a":1},{"r":0,"g":1,"b":0,"a":1},{"r":0,"g":0,"b":1,"a":1}])", {red, green, blue, blue}},
        // Five colours: the fifth is ignored, no error.
        {R"([{"r":1,"g":0,"b":0,"a":1},{"r":0,"g":1,"b":0,"a":1},{"r":0,"g":0,"b":1,"a":1},{"r":1,"g":1,"b":0,"a":1},{"r":0,"g":0,"b":0,"a":1}])",
         {red, green, blue, yellow}},
    };
    MakeLayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Every frame that carries the array succeeds.
        for (int frameIndex = 0; frameIndex < 2; ++frameIndex) {
            auto p = Frame(kSize);
            SetValue(*p, "CharacterGradientColor", c.json);
            layer->currentFrameParameters(p);
            ErrorLogCapture errors;
            Await(layer->UpdateTextParameters());
            ExpectCorners(Record().baseParameters.characterColor, c.corners);
            // Yellow ends the corners of the five-colour case and of no other, so it marks the
            // case that must log nothing.
            if (c.corners.back() == yellow) {
                EXPECT_TRUE(errors.lines.empty());
            } else {
                ASSERT_EQ(errors.lines.size(), 1u);
                EXPECT_NE(errors.lines[0].find("CharacterGradientColor"), std::string::npos) << errors.lines[0];
            }
        }
    }
}

TEST_F(TextLayerKeysTest, AGradientThatIsNotAColourArrayFailsTheUpdate) {
    MakeLayer();
    // Valid JSON, but an object where an array is needed.
    SetValue(*frame, "TextBgGradientColor", std::string(R"({"r":1})"));
    EXPECT_THROW(Await(layer->UpdateTextParameters()), std::invalid_argument);
    SetValue(*frame, "TextBgGradientColor", 2.0f);  // of another type: no text, no array
    // Unlike the check above, this one leaves the kind of exception open.
    EXPECT_ANY_THROW(Await(layer->UpdateTextParameters()));
}

TEST_F(TextLayerKeysTest, AnEmptyMainFontTakesTheFirstFallbackFontWhereverTheFallbackKeyStands) {
    // The fallback key holds a list of paths separated by a bar; the first entry is the one
    // expected as main font.
    const std::string fallback = DejaVuSans() + "|" + "/nowhere/second.ttf";
    MakeLayer();
    for (bool fallbackFirst : {true, false}) {
        SCOPED_TRACE(fallbackFirst ? "fallback before the font path" : "fallback after the font path");
        auto p = Frame(kSize);
        // The two rounds differ just in which key is set first, so the result must not depend on
        // the order in which the keys are met.
        if (fallbackFirst) SetValue(*p, "TextFallbackFontPath", fallback);
        SetValue(*p, "TextFontPath", std::string());
        if (!fallbackFirst) SetValue(*p, "TextFallbackFontPath", fallback);
        layer->currentFrameParameters(p);
        // A fresh text, so no fallback of an earlier frame stands in.
        Await(layer->LayerResourceRecyclingBeforeRender());
        Await(layer->LayerResourceRestore());
        // In the second round, a list left over from the first could fill in the main font before
        // this frame's own fallback key is met, and the test would pass without showing anything
        // about the order.
        Record().baseParameters.textFallbackFontPath.reset();
        Await(layer->UpdateTextParameters());
        EXPECT_EQ(Record().baseParameters.textFontPath, std::optional<std::string>(DejaVuSans()));
        // The list stays whole: the entry used as main font is not taken out of it.
        EXPECT_EQ(Record().baseParameters.textFallbackFontPath, std::optional<std::string>(fallback));
    }
    // A font path of its own wins; with neither, the empty value stays.
    auto p = Frame(kSize);
    // The check compares the recorded path and not a loaded font.
    SetValue(*p, "TextFontPath", std::string("/fonts/own.ttf"));
    SetValue(*p, "TextFallbackFontPath", fallback);
    layer->currentFrameParameters(p);
    Await(layer->UpdateTextParameters());
    EXPECT_EQ(Record().baseParameters.textFontPath, std::optional<std::string>("/fonts/own.ttf"));
    auto q = Frame(kSize);
    SetValue(*q, "TextFallbackFontPath", std::string());
    SetValue(*q, "TextFontPath", std::string());
    layer->currentFrameParameters(q);
    Await(layer->UpdateTextParameters());
    // The field holds an empty string, not an empty optional. The empty fallback key also replaces
    // the list recorded by the frame before, which would otherwise have supplied a font.
    EXPECT_EQ(Record().baseParameters.textFontPath, std::optional<std::string>(""));
}

TEST_F(TextLayerKeysTest, AnEmptyFaceTexturePathDestroysTheLoadedTexture) {
    const auto png = scratch.path() / "face.png";
    orvik::Image image(4, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.at(x, y)[0] = 255, image.at(x, y)[3] = 255;
    orvik::WritePNG(png, image);
    MakeLayer();
    SetValue(*frame, "CharacterFacTexture", png.string());
    Await(layer->PreRender());
    ASSERT_TRUE(layer->characterFacTexture);
    // Layer and record share one texture object, so both have to let go of it before it is
    // destroyed.
    EXPECT_EQ(Record().baseParameters.characterFaceTexture, layer->characterFacTexture);
    EXPECT_EQ(layer->characterFacTexture->wrapMode(), orvik::gpu::TextureWrapMode::Mirror);
    EXPECT_EQ(layer->characterFacTexture->filterMode(), orvik::gpu::FilterMode::Bilinear);
    EXPECT_EQ(layer->characterFacTexture->width(), 4);

    // Loaded again at every update: a new texture replaces (and destroys) the last one.
    std::weak_ptr<orvik::gpu::Texture2D> first = layer->characterFacTexture;
    Await(layer->PreRender());
    EXPECT_TRUE(first.expired());
    std::weak_ptr<orvik::gpu::Texture2D> second = layer->characterFacTexture;
    // Shows that the second texture is alive at this point, so its expiry further down is the work
    // of the empty path.
    ASSERT_FALSE(second.expired());

    // Built as std::string because SetValue stores the type it is given; a bare literal would be
    // stored as a character pointer.
    SetValue(*frame, "CharacterFacTexture", std::string());
    Await(layer->PreRender());
    EXPECT_FALSE(layer->characterFacTexture);
    EXPECT_FALSE(Record().baseParameters.characterFaceTexture);
    EXPECT_TRUE(second.expired());
    Await(layer->PreRender());  // nothing more to destroy
    EXPECT_FALSE(layer->characterFacTexture);
}

}  // namespace
}  // namespace text_layer_keys_test
