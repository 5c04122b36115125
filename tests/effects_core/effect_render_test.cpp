// Rendering through the effect base: schema, parameter kinds, a child effect created by key,
// temporaries from the pool and the input reset after the render.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core_test_effects.h"
#include "effects/framework/cache/ETRenderTextureCacheManager.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "render/ZRTempRTManager.h"
#include "render/ZRTempRenderTexture.h"

namespace effect_render_test {
namespace {

using core_test::ETEffect_9_900_0_coreTestMix;
using core_test::ETEffect_9_901_0_coreTestScale;
using ET::ETEffect;
using ET::ETEffectFactory;
using ET::ETEffectParamEntity;
using ET::ETParamType;

// Renders small test effects into a pooled 4x4 target and checks the pixels, the pool and the
// bound inputs afterwards. The fixture registers the scale and mix classes under their keys, and
// MakeLoaded gets the mix parent from the factory. In a normal render the parent's DoBlit has a
// cached child draw into a temporary, then mixes that temporary with its own input. Public
// switches on the parent make it keep a temporary or fail midway. The pool is shared by the whole
// process, so a test that left an Effect_Temp item held would disturb the counts of later tests.
constexpr int kSize = 4;

// One pixel as fractions from 0 to 1, used both for computed expectations and for values read
// back.
struct Rgba {
    float r, g, b, a;
};

// Rounds to the nearest of the 256 levels an 8-bit channel can hold, after clamping: 0.05 * 255 =
// 12.75 becomes 13/255, and 1.2 becomes 1. Expectations pass through it wherever the real value is
// stored in 8 bits.
float Q(float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; }

// Input pixel (x, y): distinct values in every channel.
Rgba InputPixel(int x, int y) {
    // Red depends only on the column and green only on the row, so a mirrored or transposed
    // picture fails the comparison. The values stay inside 0 to 1 at kSize 4; in a wider image red
    // would reach 1.1 at x = 5 and be clamped.
    return {Q(0.1f + 0.2f * x), Q(0.9f - 0.2f * y), Q(0.05f * (x + y)), Q(0.8f)};
}

// Builds the input row by row with x running fastest, the same order in which the tests index the
// pixels they read back.
std::shared_ptr<orvik::gpu::Texture2D> MakeInput() {
    auto tex = orvik::gpu::Texture2D::Create(kSize, kSize);
    std::vector<orvik::Color> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba p = InputPixel(x, y);
            pixels.emplace_back(p.r, p.g, p.b, p.a);
        }
    tex->SetPixels(pixels);
    tex->Apply();
    // Point filtering keeps neighbouring texels from blending, so each output pixel can be
    // computed from exactly one input pixel.
    tex->setFilterMode(orvik::gpu::FilterMode::Point);
    tex->setName("core_test_input");
    return tex;
}

// Turns the RGBA bytes into fractions, four bytes to a pixel. The loop condition drops an
// incomplete group at the end instead of reading past it.
std::vector<Rgba> ReadBack(orvik::gpu::Texture& tex) {
    const std::vector<uint8_t> bytes = orvik::gpu::ReadPixelsBlocking(tex);
    std::vector<Rgba> out;
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
        out.push_back({bytes[i] / 255.0f, bytes[i + 1] / 255.0f, bytes[i + 2] / 255.0f, bytes[i + 3] / 255.0f});
    return out;
}

// Pool items requested as effect temporaries that are not marked free (a released item's name
// gains "-Release").
int HeldEffectTemporariesInPool() {
    // Counts over the whole pool, so it also sees temporaries that no effect tree owns.
    // HeldTemporaryCount, by contrast, is asked of one effect.
    const std::string listing = ZRTempRTManager::Instance().GetStrTemp();
    int held = 0;
    // Each search resumes one character after the last hit, so every occurrence is counted once.
    // 19 is the length of "Effect_Temp-Release"; compare shortens the range at the end of the
    // listing, so a bare name standing last still counts as held.
    for (size_t at = listing.find("Effect_Temp"); at != std::string::npos; at = listing.find("Effect_Temp", at + 1))
        if (listing.compare(at, 19, "Effect_Temp-Release") != 0) ++held;
    return held;
}

// Builds a parameter the way a host passes it, with the property id looked up from the key.
// Nothing here checks that type and value fit together, so callers choose the C++ type themselves,
// such as std::int32_t{2} for Int or a string for the cache kinds.
ET::ETEffectParamEntityPtr Param(const std::string& key, ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ETEffectParamEntity>(key, type, std::move(value), orvik::gpu::Shader::PropertyToID(key));
}

// GoogleTest builds a new fixture object for every test, so each one starts with its own
// registrations and its own output target.
class EffectRenderTest : public ::testing::Test {
protected:
    ETEffectFactory::ScopedTestRegistration scale_{core_test::kScaleKey,
                                                   [] { return ETEffect::New<ETEffect_9_901_0_coreTestScale>(); }};
    ETEffectFactory::ScopedTestRegistration mix_{core_test::kMixKey,
                                                 [] { return ETEffect::New<ETEffect_9_900_0_coreTestMix>(); }};

    // The cast to the concrete class gives tests access to the parent's switches and to lastChild
    // and lastTemporary. The child does not exist yet at this point; the first DoBlit creates it.
    std::shared_ptr<ETEffect_9_900_0_coreTestMix> MakeLoaded() {
        auto effect = std::dynamic_pointer_cast<ETEffect_9_900_0_coreTestMix>(ETEffectFactory::GetEffect(core_test::kMixKey));
        EXPECT_TRUE(effect);
        EXPECT_TRUE(effect->LoadEffectAsync("").GetResult());
        return effect;
    }

    // The name differs from Effect_Temp, so this target never shows up in the held count.
    std::shared_ptr<ZRTempRenderTexture> output_ = ZRTempRenderTexture::ZRGetTemporary(kSize, kSize, "core_test_output");

    // Runs even after a fatal assertion in the test body, so the target goes back to the pool in
    // that case too.
    void TearDown() override { ZRTempRenderTexture::ZRReleaseTemporary(output_); }
};

// Covers the whole path in one render: values of every parameter kind reach the shader, the child
// contributes its picture, and the after-blit save runs.
TEST_F(EffectRenderTest, RendersThroughShaderAndChildWithHostValues) {
    auto effect = MakeLoaded();
    auto input = MakeInput();
    auto cache = std::make_shared<Modrel::ETRenderTextureCacheManager>();
    ET::ETEffect_Ability_FPS_Struct fps;
    fps.FPS = 30;
    fps.CurrentFrame = fps.RFI = 7;
    // The cache has to be attached before the render, because the save requested below looks for
    // it there.
    fps.packageCache = cache;
    effect->SetFPSParameter(fps);

    const orvik::Color tint(0.5f, 1.0f, 0.75f, 1.0f);
    const orvik::Vector4 offset(0.02f, 0.0f, 0.04f, 0.0f);
    // Arrives as MainInput although the schema declares _InputTex as RetainInput; the pixel checks
    // below show that the value still takes effect.
    effect->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput, ET::ETTexturePtr(input)));
    effect->UpdateEffectParameterAsync(Param("_Amount", ETParamType::Double, 0.25));
    effect->UpdateEffectParameterAsync(Param("_Steps", ETParamType::Int, std::int32_t{2}));
    effect->UpdateEffectParameterAsync(Param("_Tint", ETParamType::Color, tint));
    effect->UpdateEffectParameterAsync(Param("_Offset", ETParamType::Vector4, offset));
    // The string is the cache key under which the output is stored, not a shader value.
    effect->UpdateEffectParameterAfterAsync(Param("_Saved", ETParamType::CacheSave, std::string("saved")));
    effect->childGain = 0.5;

    ASSERT_EQ(effect->Render(nullptr, output_->texture()).GetResult(), ET::ETRenderStatus::Rendered);

    // Values as the shaders compute them: the child gives c * 0.5 + (0.1, 0.2, 0.3, 0) (its
    // _Bias keeps the shader file's initial value), quantised to 8 bits.
    const auto pixels = ReadBack(*output_->texture());
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba c = InputPixel(x, y);
            // The child's result is rounded because the parent reads it from a temporary. For
            // alpha, 0.8 * 0.5 gives 0.4, which is exactly 102/255.
            const Rgba s{Q(c.r * 0.5f + 0.1f), Q(c.g * 0.5f + 0.2f), Q(c.b * 0.5f + 0.3f), Q(c.a * 0.5f)};
            // Repeats the parent's formula with the values set above: 0.75 and 0.25 come from
            // _Amount = 0.25, and the factor 2 from _Steps. For alpha this is (0.8 * 0.75 + 0.4 *
            // 0.25) * 1 + 0 = 0.7.
            auto expect = [&](float a, float b, float t, float o) { return (a * 0.75f + b * 0.25f) * t + o * 2.0f; };
            const Rgba& got = pixels[y * kSize + x];
            SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
            // Rounding the output costs up to half a step of 1/255; the remaining full step allows
            // for small differences in the shader's arithmetic.
            EXPECT_NEAR(got.r, expect(c.r, s.r, tint.r, offset.x), 1.5 / 255);
            EXPECT_NEAR(got.g, expect(c.g, s.g, tint.g, offset.y), 1.5 / 255);
            EXPECT_NEAR(got.b, expect(c.b, s.b, tint.b, offset.z), 1.5 / 255);
            EXPECT_NEAR(got.a, expect(c.a, s.a, tint.a, offset.w), 1.5 / 255);
        }

    // Every temporary is back in the pool, and every input bound during the render reads black.
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    // Proves that the blit did take a temporary, without which the zero counts would say nothing.
    ASSERT_TRUE(effect->lastTemporary);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0) << ZRTempRTManager::Instance().GetStrTemp();
    const auto black = orvik::gpu::Texture2D::blackTexture();
    const int inputId = orvik::gpu::Shader::PropertyToID("_InputTex");
    const int secondId = orvik::gpu::Shader::PropertyToID("_SecondTex");
    // Compares texture identity, not pixels: the slot must hold the shared black texture itself.
    EXPECT_EQ(effect->GetMatTexture(inputId), black);
    EXPECT_EQ(effect->GetMatTexture(secondId), black);
    ASSERT_TRUE(effect->lastChild);
    // The child's slot was set by the parent's DoBlit, so the reset has to reach down the tree and
    // not stop at the root.
    EXPECT_EQ(effect->lastChild->GetMatTexture(inputId), black);
    EXPECT_TRUE(effect->BoundInputIDs().empty());
    EXPECT_TRUE(effect->lastChild->BoundInputIDs().empty());

    // The after-blit CacheSave copied the finished output into the package cache.
    auto saved = cache->Get("saved");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), kSize);
    const auto savedPixels = ReadBack(*saved);
    ASSERT_EQ(savedPixels.size(), pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Half a step is less than the distance between two 8-bit levels, so the copy must match
        // the output byte for byte.
        EXPECT_NEAR(savedPixels[i].r, pixels[i].r, 0.5 / 255);
        EXPECT_NEAR(savedPixels[i].g, pixels[i].g, 0.5 / 255);
        EXPECT_NEAR(savedPixels[i].b, pixels[i].b, 0.5 / 255);
        EXPECT_NEAR(savedPixels[i].a, pixels[i].a, 0.5 / 255);
    }
    cache->Clear();
    effect->Cleanup().GetResult();
}

TEST_F(EffectRenderTest, UnwrittenChildPropertiesKeepShaderFileInitialValues) {
    auto effect = MakeLoaded();
    effect->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput, ET::ETTexturePtr(MakeInput())));
    effect->childGain = 0.0;  // the child's picture is then exactly its _Bias
    ASSERT_EQ(effect->Render(nullptr, output_->texture()).GetResult(), ET::ETRenderStatus::Rendered);
    auto child = effect->lastChild;
    ASSERT_TRUE(child);
    // _Bias is absent from the child's schema and nobody writes it, so what the material reports
    // can only come from the shader file.
    const orvik::Vector4 bias = child->GetMatVector(orvik::gpu::Shader::PropertyToID("_Bias"));
    EXPECT_FLOAT_EQ(bias.x, 0.1f);
    EXPECT_FLOAT_EQ(bias.y, 0.2f);
    EXPECT_FLOAT_EQ(bias.z, 0.3f);
    EXPECT_FLOAT_EQ(bias.w, 0.0f);
    // The parent wrote _Gain; the child's own schema default (1) was never applied to it.
    EXPECT_FLOAT_EQ(child->GetMatFloat(orvik::gpu::Shader::PropertyToID("_Gain")), 0.0f);
    // The child's draw used the initial bias: render it once more into a target of our own.
    auto target = ZRTempRenderTexture::ZRGetTemporary(kSize, kSize, "core_test_child");
    // Draws the child directly, outside Render. Its input was reset by the earlier render, which
    // does not matter here because a gain of 0 cancels it.
    child->DoBlit(0, 0, target->texture(), 0);
    for (const Rgba& p : ReadBack(*target->texture())) {
        // A full step of tolerance is needed since 0.1 * 255 = 25.5 lies between two levels and
        // may be rounded either way.
        EXPECT_NEAR(p.r, 0.1f, 1.0 / 255);
        EXPECT_NEAR(p.g, 0.2f, 1.0 / 255);
        EXPECT_NEAR(p.b, 0.3f, 1.0 / 255);
        EXPECT_NEAR(p.a, 0.0f, 1.0 / 255);
    }
    ZRTempRenderTexture::ZRReleaseTemporary(target);
    effect->Cleanup().GetResult();
}

TEST_F(EffectRenderTest, TemporariesKeptPastTheBlitAreReleasedByTheCheck) {
    auto effect = MakeLoaded();
    effect->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput, ET::ETTexturePtr(MakeInput())));
    // Makes DoBlit take an 8x8 temporary and drop the handle, so only the check at the end of the
    // render can return it.
    effect->keepExtraTemporary = true;
    ASSERT_EQ(effect->Render(nullptr, output_->texture()).GetResult(), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0) << ZRTempRTManager::Instance().GetStrTemp();

    // A failed blit gives its temporaries back at once; the next render starts from none.
    effect->keepExtraTemporary = false;
    // The exception leaves DoBlit before its own ReleaseTemporary call, so the parent's temporary
    // depends on the failure path.
    effect->failAfterTemporary = true;
    auto failed = effect->Render(nullptr, output_->texture());
    // The call itself does not throw: the error is kept in the returned task, and GetResult raises
    // it.
    ASSERT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.GetResult(), std::runtime_error);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0) << ZRTempRTManager::Instance().GetStrTemp();
    effect->failAfterTemporary = false;
    // Uses the same instance again to show that a failed blit does not spoil the effect for later
    // frames.
    ASSERT_EQ(effect->Render(nullptr, output_->texture()).GetResult(), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0) << ZRTempRTManager::Instance().GetStrTemp();
    effect->Cleanup().GetResult();
}

TEST_F(EffectRenderTest, AThrowingChildLeavesNoTemporaryAndNoBoundInputBehind) {
    // Registered only for this test, since no other test sets throwingChild.
    ETEffectFactory::ScopedTestRegistration thrower{core_test::kThrowKey,
                                                    [] { return ETEffect::New<core_test::ETEffect_9_903_0_coreTestThrowingChild>(); }};
    auto effect = MakeLoaded();
    effect->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput, ET::ETTexturePtr(MakeInput())));
    // A temporary held outside the tree stays held: the check returns only the tree's own.
    const auto outside = ZRTempRenderTexture::ZRGetTemporary(kSize, kSize, "Effect_Temp");
    const int heldBefore = HeldEffectTemporariesInPool();
    ASSERT_EQ(heldBefore, 1) << ZRTempRTManager::Instance().GetStrTemp();

    effect->throwingChild = true;
    // The second pass starts from whatever the first failure left behind and finds the thrower
    // child already cached, so leaks that add up would show.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        auto failed = effect->Render(nullptr, output_->texture());
        ASSERT_TRUE(failed.IsFaulted());
        try {
            failed.GetResult();
            // Reached only if GetResult returns normally.
            ADD_FAILURE() << "the render succeeded";
        } catch (const std::runtime_error& e) {
            // The text tells the child's failure apart from the parent's own, which reads "test
            // blit failure".
            EXPECT_STREQ(e.what(), "test child failure");
        }
        // The parent's temporary and the child's two went back to the pool.
        EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
        EXPECT_EQ(HeldEffectTemporariesInPool(), heldBefore) << ZRTempRTManager::Instance().GetStrTemp();
        // No input of the tree stays bound into the next frame.
        EXPECT_TRUE(effect->BoundInputIDs().empty());
        // The child stays cached although its blit failed. It had bound one of its temporaries as
        // input before throwing, and that binding must be gone.
        const auto child = effect->GetCacheEffect("thrower");
        ASSERT_TRUE(child);
        EXPECT_TRUE(child->BoundInputIDs().empty());
    }

    effect->throwingChild = false;
    // The same parent has to render normally once the switch is off; the held count stays at the
    // baseline because the outside temporary is still in use.
    ASSERT_EQ(effect->Render(nullptr, output_->texture()).GetResult(), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(HeldEffectTemporariesInPool(), heldBefore);
    ZRTempRenderTexture::ZRReleaseTemporary(outside);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
    effect->Cleanup().GetResult();
}

TEST_F(EffectRenderTest, ChildrenByCacheKeyAreCreatedOnceAndIndependent) {
    auto effect = MakeLoaded();
    // The first argument is the name in the parent's cache and the second the effect to create, so
    // one effect key can yield several children.
    auto a = effect->GetOrCreateCacheEffect("a", core_test::kScaleKey);
    auto b = effect->GetOrCreateCacheEffect("b", core_test::kScaleKey);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(effect->GetOrCreateCacheEffect("a", core_test::kScaleKey), a);
    EXPECT_EQ(effect->GetCacheEffect("a"), a);
    EXPECT_EQ(effect->GetCacheEffect("missing"), nullptr);
    EXPECT_EQ(a->WeakFatherEffect(), effect);
    EXPECT_NE(a->GetMaterial(), b->GetMaterial());
    // Children were loaded by their creation and share the tree's session.
    EXPECT_FALSE(a->OrgParameters().empty());
    EXPECT_EQ(a->RenderSession(), effect->RenderSession());
    const int gain = orvik::gpu::Shader::PropertyToID("_Gain");
    // Writing to one child and reading both shows that they do not share material state: a changes
    // to 3 while b still reads 1.
    a->SetupDoubleValue("_Gain", gain, 3.0);
    EXPECT_FLOAT_EQ(a->GetMatFloat(gain), 3.0f);
    EXPECT_FLOAT_EQ(b->GetMatFloat(gain), 1.0f);
    // The child under the effect key itself.
    const auto byKey = effect->GetOrCreateCacheEffect(core_test::kScaleKey);
    EXPECT_EQ(effect->GetCacheEffect(core_test::kScaleKey), byKey);
    EXPECT_NE(byKey, a);

    // Children hold their parent weakly; release ends the tree.
    std::weak_ptr<ETEffect> weakParent = effect;
    auto material = a->GetMaterial();
    // The test still holds a, so the object outlives the cleanup, but it is no longer cached and
    // has lost its material.
    effect->Cleanup().GetResult();
    EXPECT_EQ(effect->GetCacheEffect("a"), nullptr);
    EXPECT_EQ(a->GetMaterial(), nullptr);
    // Drops the last strong reference to the parent. If a held its parent strongly, the weak
    // pointer would not expire here.
    effect.reset();
    EXPECT_TRUE(weakParent.expired());
    EXPECT_EQ(a->WeakFatherEffect(), nullptr);
}

TEST_F(EffectRenderTest, UnknownChildKeyFailsWithTheFactoryMessage) {
    auto effect = MakeLoaded();
    try {
        // No registration exists for this key, so creation has to fail, and the message must name
        // the key.
        effect->GetOrCreateCacheEffect("x", "9_999_9");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "没得这种效果 key=9_999_9");
    }
    // The failed creation must not leave an empty entry under the cache name.
    EXPECT_EQ(effect->GetCacheEffect("x"), nullptr);
}

TEST_F(EffectRenderTest, KeyedPersistentTexturesLiveUntilFreed) {
    auto effect = MakeLoaded();
    struct Access : ETEffect_9_900_0_coreTestMix {
        static auto New(ETEffect& e, const std::string& k, int w, int h) {
            // Naming the member through the derived struct is what grants access to it; the
            // resulting pointer can then be called on any ETEffect, and Access itself is never
            // instantiated.
            return (e.*(&Access::NewRenderTexture))(k, w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                                    RenderTextureReadWrite::Default, 1);
        }
    };
    auto child = effect->GetOrCreateCacheEffect("c", core_test::kScaleKey);
    // The request goes through the child, yet the texture is found again through the parent by the
    // same key.
    auto first = Access::New(*child, "lut", 8, 8);
    ASSERT_TRUE(first);
    EXPECT_EQ(Access::New(*effect, "lut", 16, 16), first);  // the root's store, unchanged size
    // The second request asked for 16x16, but an existing texture is returned as it is and not
    // resized.
    EXPECT_EQ(first->width(), 8);
    effect->Cleanup().GetResult();
}
// The parameter carries only a name, which the render must resolve through the attached package
// cache.
TEST_F(EffectRenderTest, CacheInputReadsThePackageCacheAtRenderTime) {
    auto effect = MakeLoaded();
    auto cache = std::make_shared<Modrel::ETRenderTextureCacheManager>();
    auto cached = cache->GetOrCreate("shared", kSize, kSize, 0, orvik::gpu::RenderTextureFormat::ARGB32,
                                     RenderTextureReadWrite::Default, 1, false);
    ASSERT_TRUE(cached);
    // Fills the cached texture with the known input, so the output can be compared with
    // InputPixel.
    orvik::gpu::Graphics::Blit(MakeInput(), cached);
    ET::ETEffect_Ability_FPS_Struct fps;
    fps.packageCache = cache;
    effect->SetFPSParameter(fps);
    effect->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::CacheInput, std::string("shared")));
    effect->UpdateEffectParameterAsync(Param("_Amount", ETParamType::Double, 0.0));  // the output is the input
    ASSERT_EQ(effect->Render(nullptr, output_->texture()).GetResult(), ET::ETRenderStatus::Rendered);
    const auto pixels = ReadBack(*output_->texture());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The input is already quantised and _Tint and _Offset keep their neutral defaults, so
            // half a step of tolerance demands the exact byte.
            EXPECT_NEAR(pixels[y * kSize + x].r, InputPixel(x, y).r, 0.5 / 255);
            EXPECT_NEAR(pixels[y * kSize + x].g, InputPixel(x, y).g, 0.5 / 255);
        }
    // An input taken from the cache is unbound after the render like one passed in directly.
    EXPECT_EQ(effect->GetMatTexture(orvik::gpu::Shader::PropertyToID("_InputTex")), orvik::gpu::Texture2D::blackTexture());
    cache->Clear();
    effect->Cleanup().GetResult();
}

// Needs no effect object: the local struct only makes the inherited static function callable from
// the test.
TEST_F(EffectRenderTest, MissingResourceFileFailsNamingThePath) {
    struct Access : ETEffect_9_900_0_coreTestMix {
        using ETEffect::ResourceData;
    };
    try {
        Access::ResourceData("/nonexistent/core_test.bin");
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        // Searches for a part of the message, so text around the path and the reason may vary.
        EXPECT_NE(std::string(e.what()).find("path：/nonexistent/core_test.bin, 没有文件存在"), std::string::npos) << e.what();
    }
}
}  // namespace
}  // namespace effect_render_test
