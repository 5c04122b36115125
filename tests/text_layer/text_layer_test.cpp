// The text layer and its vector base: the child-effect order, the source size and texture, the
// text's life through parameter changes, recycling and clean-up, and the registration for type 6.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gpu/Texture.h"
#include "render/ZRLayerFactory.h"
#include "render/layers/ZRChildEffectKinds.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "tests/text_layer/TextLayerTestSupport.h"
#include "text/ZR_TextFactory.h"
#include "text/ZR_TextRenderer.h"

namespace text_layer_test {
namespace {

using namespace textlayer;
using ZR_Text::ZR_TextFactory;
using ChildEffectList = ZRChildEffectHostRenderLayerBase::ChildEffectList;

// A child effect of no drawing kind, named by its effect key.
class KeyedChild : public IOrvikChildEffect {
public:
    // The key is taken by value and moved into the member, so a caller's temporary string is not
    // copied again.
    explicit KeyedChild(std::string key) : key(std::move(key)) {}
    std::string key;
    // The co_return turns the empty body into a coroutine, so a caller that awaits it gets a real
    // Task. Without it the function would run off its end with no return value. The empty render
    // methods below rely on the same thing.
    orvik::Task<void> Cleanup() override { co_return; }
    ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return nullptr; }
    // The host handed in is dropped and the getter above answers null, so this child never points
    // back at a layer.
    void HostRenderLayer(ZRChildEffectHostRenderLayerBase*) override {}
    void AddTransformDeltaAsChildEffect(orvik::Vector3&, orvik::Vector3&, orvik::Vector3&) override {}
    bool LayerNeedRender() const override { return true; }
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture>,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                     orvik::Vector2 s, orvik::Vector2) override {
        // Draws nothing into the target and hands the incoming scale back unchanged.
        co_return std::pair<orvik::Vector2, bool>(s, false);
    }
};

// A motion-tile child: only its kind matters to the reordering.
class TileChild : public KeyedChild, public IOrvikMotionTileChild {
public:
    using KeyedChild::KeyedChild;
    int motionTileMode() const override { return 1; }
    float motionTileScale() const override { return 1; }
    float motionTileSize() const override { return 1; }
    // Both accessors return the child's own member, so the reference is valid only while the child
    // lives, and what is written through it stays with this child.
    ZRMotionTileHostSettings& motionTileHostSettings() override { return settings; }
    const ZRMotionTileHostSettings& motionTileHostSettings() const override { return settings; }
    orvik::Task<void> RenderMotionTileMotionBlurByShaderIteration(std::shared_ptr<orvik::gpu::Texture>,
                                                                  std::shared_ptr<orvik::gpu::Texture>,
                                                                  std::shared_ptr<orvik::gpu::RenderTexture>,
                                                                  std::shared_ptr<orvik::gpu::Mesh>,
                                                                  std::shared_ptr<orvik::gpu::ComputeBuffer>,
                                                                  std::shared_ptr<orvik::gpu::ComputeBuffer>) override {
        co_return;
    }
    orvik::Task<void> RenderMotionTileMotionBlurByGPUInstance(std::shared_ptr<orvik::gpu::Texture>,
                                                              std::shared_ptr<orvik::gpu::RenderTexture>,
                                                              std::shared_ptr<orvik::gpu::Mesh>,
                                                              std::shared_ptr<orvik::gpu::ComputeBuffer>,
                                                              std::shared_ptr<orvik::gpu::ComputeBuffer>,
                                                              std::shared_ptr<orvik::gpu::ComputeBuffer>) override {
        co_return;
    }
    orvik::Task<void> RenderMotionTileMotionBlurByIteration(std::shared_ptr<orvik::gpu::Texture>,
                                                            std::shared_ptr<orvik::gpu::RenderTexture>,
                                                            std::vector<orvik::Matrix4x4>,
                                                            std::vector<orvik::Matrix4x4>) override {
        co_return;
    }
    ZRMotionTileHostSettings settings;
};

// "t:" marks a motion tile.
ChildEffectList Children(const std::vector<std::string>& keys) {
    ChildEffectList list;
    for (const auto& k : keys) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "t:tile" passes, while a key with "t:" further in would not. The mark stays
        // in the key, so expected lists spell it too.
        if (k.rfind("t:", 0) == 0)
            list.push_back(std::make_shared<TileChild>(k));
        else
            list.push_back(std::make_shared<KeyedChild>(k));
    }
    return list;
}

std::vector<std::string> Keys(const ChildEffectList& list) {
    std::vector<std::string> keys;
    // The downcast is unchecked. It holds because both kinds that Children makes derive from
    // KeyedChild; a list with another kind of child or a null entry must not come here.
    for (const auto& child : list) keys.push_back(static_cast<KeyedChild&>(*child).key);
    return keys;
}

TEST(VectorLayerBase, ASingleMotionTileMovesToTheFrontAndOtherwiseTheOrderStays) {
    struct Case {
        std::vector<std::string> in, out;
    };
    // One tile goes to the front from the middle or the end, and the other children keep their
    // relative order. With two tiles nothing moves, even when a plain child comes first as in the
    // fourth case. The last case is an empty list.
    const Case cases[] = {
        {{"2_6_0", "t:tile", "2_11_0"}, {"t:tile", "2_6_0", "2_11_0"}},
        {{"2_6_0", "2_11_0", "t:tile"}, {"t:tile", "2_6_0", "2_11_0"}},
        {{"t:A", "2_6_0", "t:B"}, {"t:A", "2_6_0", "t:B"}},
        {{"2_6_0", "t:A", "t:B"}, {"2_6_0", "t:A", "t:B"}},
        {{"2_6_0", "2_11_0"}, {"2_6_0", "2_11_0"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ZRTextRenderLayer layer;
        layer.UpdateChildEffects(Children(c.in));
        // Must hold for the empty list too: it stays a present but empty list, which differs from
        // having none. It also guards the dereference on the next line.
        ASSERT_TRUE(layer.childEffects().has_value());
        EXPECT_EQ(Keys(*layer.childEffects()), c.out);
    }
    ZRTextRenderLayer layer;
    layer.UpdateChildEffects(Children({"2_6_0"}));
    // Passing no list after a real one must remove the stored children, not keep the earlier ones.
    layer.UpdateChildEffects(std::nullopt);
    EXPECT_FALSE(layer.childEffects().has_value());
}

TEST(VectorLayerBase, SourceSizeIsTheRoundedRenderSizeAndTheSourceIsBlack) {
    struct Case {
        orvik::Vector2 render;
        orvik::Vector2Int source;
    };
    // Exact halves go to the even neighbour: 1079.5 gives 1080 but 1920.5 gives 1920, and 1080.5
    // and 720.5 give 1080 and 720. Rounding halves up would yield 1921, 1081 and 721. The last
    // case shows ordinary rounding, with 63.4 down to 63 and 64.6 up to 65.
    const Case cases[] = {{{1079.5f, 1920.5f}, {1080, 1920}}, {{1080.5f, 720.5f}, {1080, 720}}, {{63.4f, 64.6f}, {63, 65}}};
    for (const Case& c : cases) {
        ZRTextRenderLayer layer;
        auto p = Frame(64);
        p->setRenderSize(c.render);
        layer.currentFrameParameters(p);
        EXPECT_EQ(layer.CurrentLayerSourceSize(), c.source);
    }
    ZRTextRenderLayer layer;
    // The input is white on purpose: a layer that simply passed its input through would fail the
    // check for black.
    auto input = orvik::gpu::Texture2D::whiteTexture();
    EXPECT_EQ(Await(layer.GetLayerSourceTexture(input)), orvik::gpu::Texture2D::blackTexture());
}

// Adds nothing to the base fixture; it only gives these tests a suite name of their own.
class TextLayerLifeTest : public TextLayerTest {};

TEST_F(TextLayerLifeTest, ASecondParameterChangeKeepsTheTextAndTheNewProvider) {
    MakeLayer();
    EXPECT_TRUE(layer->IsVectorMode);
    EXPECT_EQ(layer->LayerType(), ZRRenderLayerType::Text);
    // Kept so that the checks after the second change can tell a reused text from a newly made
    // one.
    const auto renderer = layer->ZRTextRenderer;
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(ZR_TextFactory::m_CacheText.contains(renderer));
    auto second = Provider(TextWires("\\u0048\\u006F", DejaVuSans(), "", emoji()));
    Await(layer->OnParameterResourceChanged(second));
    EXPECT_EQ(layer->ZRTextRenderer, renderer);
    EXPECT_EQ(layer->m_ParameterProvider, second);
    // The cache is static and shared by all layers, so a size of one shows that no second text was
    // made beside the first. It also means that a text left over from another test would break
    // this count.
    EXPECT_EQ(ZR_TextFactory::m_CacheText.size(), 1u);
}

TEST_F(TextLayerLifeTest, AnEmptyFontPathTakesTheFirstFallbackFontAndKeepsTheFallbackText) {
    // The fallback text is a list separated by "|". The first entry alone becomes the font path,
    // while the whole string, second entry included, must survive as the fallback text.
    const std::string fallback = DejaVuSans() + "|/nowhere/other.ttf";
    MakeLayer(TextWires(kHi, "", fallback, emoji()));
    const auto& base = layer->ZRTextRenderer->textParameters.baseParameters;
    EXPECT_EQ(base.textFontPath, std::optional<std::string>(DejaVuSans()));
    EXPECT_EQ(base.textFallbackFontPath, std::optional<std::string>(fallback));

    // The same from a text's JSON record.
    ZRTextRenderLayer fromJson;
    // The record has no entry for the main font path, so the fallback must supply it. In the raw
    // string the doubled backslash reaches the JSON parser as written and comes out as a single
    // one, leaving the same escaped form of the text that the wires carry. The fallback is pasted
    // in unescaped, so it must hold no quote or backslash.
    const auto data = ZRTextRenderLayer::ZRTextRenderLayerData::FromJsonText(
        R"({"parameters":[{"name":"TextContent","valueType":200,"value":"\\u0048"},)"
        R"({"name":"TextFallbackFontPath","valueType":200,"value":")" + fallback + R"("},)"
        R"({"name":"TextRenderFontSize","valueType":2,"value":"40"},{"name":"TextLoadFontSize","valueType":2,"value":"40"}]})");
    ASSERT_EQ(data.parameters.size(), 4u);
    // Called directly with the parsed parameters, so this path needs neither a provider nor a
    // frame.
    fromJson.InitText(data.parameters);
    ASSERT_TRUE(fromJson.ZRTextRenderer);
    EXPECT_EQ(fromJson.ZRTextRenderer->textParameters.baseParameters.textFontPath, std::optional<std::string>(DejaVuSans()));
    // This layer is a local one that the fixture does not know, so its text is deleted by hand
    // rather than left to the static cache.
    ZR_TextFactory::Delete(fromJson.ZRTextRenderer);
}

TEST_F(TextLayerLifeTest, AMissingOrMistypedTextParameterMakesNoText) {
    auto wires = TextWires(kHi, DejaVuSans(), "", emoji());
    // Index 1 must be the load font size in the order TextWires lists its entries. The name and
    // the value "40" are fine, so the declared type alone causes the failure. The erase below
    // removes the same entry for the missing case.
    wires[1] = Wire("TextLoadFontSize", ZRValueType::Float, "40");  // not an integer
    ZRTextRenderLayer mistyped;
    EXPECT_THROW(Await(mistyped.OnParameterResourceChanged(Provider(wires))), std::invalid_argument);
    EXPECT_FALSE(mistyped.ZRTextRenderer);
    wires.erase(wires.begin() + 1);
    ZRTextRenderLayer missing;
    EXPECT_THROW(Await(missing.OnParameterResourceChanged(Provider(wires))), std::invalid_argument);
    EXPECT_FALSE(missing.ZRTextRenderer);
    // Neither failed attempt may leave a text behind in the shared cache, even though both layers
    // report none.
    EXPECT_TRUE(ZR_TextFactory::m_CacheText.empty());
}

TEST_F(TextLayerLifeTest, RecyclingDeletesTheTextAndRestoreRebuildsItFromTheKeptProvider) {
    MakeLayer();
    // The colour is set on the frame and reaches the layer's field through the update that
    // follows; the check after recycling depends on both steps.
    SetValue(*frame, "CharacterColor", orvik::Color(1, 0, 0, 1));
    Await(layer->UpdateTextParameters());
    const auto before = layer->ZRTextRenderer;
    Await(layer->LayerResourceRecyclingAfterRender());  // does nothing
    EXPECT_EQ(layer->ZRTextRenderer, before);
    Await(layer->LayerResourceRecyclingBeforeRender());
    EXPECT_FALSE(layer->ZRTextRenderer);
    EXPECT_FALSE(ZR_TextFactory::m_CacheText.contains(before));
    // The colour fields stay.
    EXPECT_EQ(layer->characterColor, orvik::Color(1, 0, 0, 1));
    // Takes no argument, so the new text can only be built from what the layer kept from its
    // earlier parameter change.
    Await(layer->LayerResourceRestore());
    ASSERT_TRUE(layer->ZRTextRenderer);
    EXPECT_NE(layer->ZRTextRenderer, before);
    EXPECT_TRUE(ZR_TextFactory::m_CacheText.contains(layer->ZRTextRenderer));
    const auto restored = layer->ZRTextRenderer;
    Await(layer->LayerResourceRestore());  // has a text: nothing
    EXPECT_EQ(layer->ZRTextRenderer, restored);

    Await(layer->Cleanup());
    EXPECT_FALSE(layer->ZRTextRenderer);
    // An empty cache shows that the rebuilt text is gone as well as the one recycled earlier.
    EXPECT_TRUE(ZR_TextFactory::m_CacheText.empty());
    layer.reset();
}

TEST_F(TextLayerLifeTest, TheLayerFactoryMakesTextLayersForType6) {
    // Registration comes before the request so that the test does not depend on another one having
    // registered the class.
    ZRTextRenderLayer::RegisterLayerClass();
    auto made = ZRLayerFactory::CreateRenderLayer(ZRRenderLayerType::Text);
    // The cast gives null both for a missing layer and for one of another class, so one check
    // covers both.
    EXPECT_NE(std::dynamic_pointer_cast<ZRTextRenderLayer>(made), nullptr);
    // The recycling interface must be reachable at run time from the pointer the factory returns,
    // without naming the text layer's class.
    EXPECT_NE(std::dynamic_pointer_cast<IZRLayerResourceRecyclingReceiver>(made), nullptr);
}

}  // namespace
}  // namespace text_layer_test
