/*
 * Exercises the pool of temporary render textures by taking and giving back targets through the
 * static calls of ZRTempRenderTexture, then reading the outcome from the manager's items, count
 * and sizes. Giving a texture back only marks its item; a later request may take the item again,
 * and Clean destroys items according to its mode. The manager is a single shared instance with a
 * static memory limit, so the fixture empties the pool around each test and restores the limit.
 * Tests that lower the limit refresh the pool's size before the next request or clean. The last
 * test runs in a child process because it looks at what happens during exit.
 */
#include "render/ZRTempRTManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Texture.h"
#include "render/ZRTempRenderTexture.h"

namespace zr_temp_rt_manager_test {
namespace {

using orvik::Vector2Int;
using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;
using TempRT = std::shared_ptr<ZRTempRenderTexture>;

// Gives each test an empty pool, a creation total of zero and the usual limit, since the pool
// outlives the single test.
class TempRTPool : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because the pool creates real GPU textures and
    // needs the device ready.
    static void SetUpTestSuite() { orvik::gpu::GpuDevice::Instance().Initialize(); }

    void SetUp() override {
        savedLimit_ = ZRTempRTManager::MaxMemorySize;
        pool().Clean(TempReleaseMode::ReleaseAllAnyWay);
        // Emptying the pool is not enough: the running total of created textures is separate from
        // the pool's size, and tests compare it with exact sums.
        pool().RecalculateTotalSizeOfTemporaryTextures();
    }
    void TearDown() override {
        ZRTempRTManager::MaxMemorySize = savedLimit_;
        // Takes away the query that the fallback test installs, which would otherwise decide about
        // formats in later tests.
        ZRTempRTManager::SetFormatSupportQuery(nullptr);
        pool().Clean(TempReleaseMode::ReleaseAllAnyWay);
    }

    static ZRTempRTManager& pool() { return ZRTempRTManager::Instance(); }
    // Requests a target without depth. The defaults make two plain calls equal in format and
    // anti-aliasing, so the size alone decides whether one can reuse the other's texture.
    static TempRT Get(int w, int h, const std::string& name = "tmp", int anti = 1,
                      RenderTextureFormat format = RenderTextureFormat::ARGB32) {
        return ZRTempRenderTexture::ZRGetTemporary(w, h, name, 0, anti, format);
    }
    // Reads the size from the GPU texture and not from the wrapper's own TextureSize(), so the two
    // can be checked against each other. The wrapper must still have its texture.
    static Vector2Int ActualSize(const TempRT& rt) { return {rt->texture()->width(), rt->texture()->height()}; }

    float savedLimit_ = 200.0f;
};

TEST_F(TempRTPool, NewTextureIsCreatedOnTheGpuWithTheRequest) {
    TempRT rt = ZRTempRenderTexture::ZRGetTemporary(64, 32, "layerOut", 24, 2, RenderTextureFormat::ARGBHalf);
    ASSERT_TRUE(rt && rt->texture());
    EXPECT_TRUE(rt->texture()->IsCreated());
    EXPECT_EQ(rt->texture()->width(), 64);
    EXPECT_EQ(rt->texture()->height(), 32);
    EXPECT_EQ(rt->texture()->depth(), 24);
    EXPECT_EQ(rt->texture()->antiAliasing(), 2);
    EXPECT_EQ(rt->texture()->format(), RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(rt->texture()->name(), "layerOut");
    // rfind with start position 0 can match only at the beginning, so this checks that the guid
    // starts with the name and an underscore.
    EXPECT_EQ(rt->guid().rfind("layerOut_", 0), 0u) << rt->guid();
    const auto* item = pool().FindItem(rt);
    ASSERT_NE(item, nullptr);
    // The creation itself counts as the first use; each later reuse adds one.
    EXPECT_EQ(item->recycleCount, 1);
    EXPECT_FALSE(item->isMarkRelease);
    EXPECT_EQ(item->guid, rt->guid());
    // The first texture is still in use, so this request makes another item. Name and size are the
    // same, which leaves the rest of the guid to tell them apart.
    EXPECT_NE(ZRTempRenderTexture::ZRGetTemporary(64, 32, "layerOut")->guid(), rt->guid()) << "guids are unique";
}

TEST_F(TempRTPool, FreeTextureWithinNinePixelsIsReusedAtTheRequestedSize) {
    // Both sides are five pixels off the later request for 500 x 500, one above and one below,
    // which is inside the tolerance.
    TempRT first = Get(505, 495, "first");
    ASSERT_TRUE(ZRTempRenderTexture::ZRReleaseTemporary(first));
    TempRT second = Get(500, 500, "second");
    EXPECT_EQ(second, first);
    // Drawn at 505 x 495 and sampled as a 500 x 500 picture, a pass's result would depend on which
    // texture the pool had free: the reused texture takes the requested size.
    EXPECT_EQ(ActualSize(second), Vector2Int(500, 500));
    EXPECT_EQ(second->TextureSize(), Vector2Int(500, 500));
    EXPECT_FLOAT_EQ(second->EstimateMemorySize(), 500.0f * 500.0f * 4.0f / (1024.0f * 1024.0f));
    // The creation total stays at 505 x 495 x 4 bytes, about 0.95358 MB, although the resized
    // texture now measures about 0.95367 MB.
    EXPECT_FLOAT_EQ(pool().CurrentTempRTMemorySize(), 505.0f * 495.0f * 4.0f / (1024.0f * 1024.0f))
        << "only the texture's creation counts towards the layer budget";
    EXPECT_EQ(second->texture()->name(), "second");
    const auto* item = pool().FindItem(second);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, "second");
    EXPECT_FALSE(item->isMarkRelease);
    EXPECT_EQ(item->recycleCount, 2);
    EXPECT_EQ(pool().Count(), 1u);
}

TEST_F(TempRTPool, AReusedTextureSamplesAsANewOne) {
    // The last user's sampling state must not reach the next user: a repeat left on a target
    // makes the next user's edge texels blend with the opposite edge.
    TempRT first = Get(64, 64, "tiling");
    first->texture()->setFilterMode(orvik::gpu::FilterMode::Point);
    first->texture()->setWrapMode(orvik::gpu::TextureWrapMode::Repeat);
    ASSERT_TRUE(ZRTempRenderTexture::ZRReleaseTemporary(first));
    // Serves as the reference for default sampling. It is 32 pixels smaller per side than the
    // freed texture, so the pool cannot answer with that one and has to create a new texture.
    TempRT fresh = Get(32, 32, "fresh");  // what a new texture starts with
    // Width 64 reuses the texture at its own size and 60 makes it change size, so the sampling
    // state has to be reset on both ways.
    for (int w : {64, 60}) {
        SCOPED_TRACE(w);
        TempRT again = Get(w, 64, "next");
        ASSERT_EQ(again, first);
        EXPECT_EQ(again->texture()->filterMode(), fresh->texture()->filterMode());
        EXPECT_EQ(again->texture()->wrapMode(), fresh->texture()->wrapMode());
        // Changes the wrap mode once more, so that the round with width 60 also starts from a
        // texture its last user altered.
        again->texture()->setWrapMode(orvik::gpu::TextureWrapMode::Mirror);
        ASSERT_TRUE(ZRTempRenderTexture::ZRReleaseTemporary(again));
    }
}

TEST_F(TempRTPool, ReuseNeedsEqualFormatAntiAliasingAndLessThanTenPixels) {
    struct Case {
        int freeW, freeH, freeAnti;
        RenderTextureFormat freeFormat;
        bool reused;
    };
    // The request is 500 x 500, one sample, ARGB32 in each case. A free 509 x 491 is 9 pixels off
    // on both sides and fits; at 510 x 500 a single side that is 10 off is enough to refuse it.
    const Case cases[] = {
        {509, 491, 1, RenderTextureFormat::ARGB32, true},
        {491, 509, 1, RenderTextureFormat::ARGB32, true},
        {510, 500, 1, RenderTextureFormat::ARGB32, false},  // difference 10
        {500, 490, 1, RenderTextureFormat::ARGB32, false},
        {500, 500, 2, RenderTextureFormat::ARGB32, false},  // other anti-aliasing
        {500, 500, 1, RenderTextureFormat::ARGBHalf, false},  // other format
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeW) + "x" + std::to_string(c.freeH));
        // The pool keeps its items after the local pointers are gone, so a texture from the
        // previous case could otherwise answer this one.
        pool().Clean(TempReleaseMode::ReleaseAllAnyWay);
        TempRT free = Get(c.freeW, c.freeH, "free", c.freeAnti, c.freeFormat);
        ZRTempRenderTexture::ZRReleaseTemporary(free);
        TempRT got = Get(500, 500, "want", 1, RenderTextureFormat::ARGB32);
        EXPECT_EQ(got == free, c.reused);
        // A reuse leaves the single item; a refusal adds a second one beside the free texture.
        EXPECT_EQ(pool().Count(), c.reused ? 1u : 2u);
        EXPECT_EQ(ActualSize(got), Vector2Int(500, 500)) << "reused or new, the texture has the requested size";
    }
}

TEST_F(TempRTPool, TextureInUseIsNeverHandedOutTwice) {
    // Neither texture is given back, so the equal second request must not be answered with the
    // first.
    TempRT a = Get(100, 100);
    TempRT b = Get(100, 100);
    EXPECT_NE(a, b);
    EXPECT_NE(a->texture(), b->texture());
}

TEST_F(TempRTPool, OverTheLimitAFreeTextureOfAnotherSizeIsRecreated) {
    TempRT a = Get(64, 64, "a");
    ZRTempRTManager::MaxMemorySize = 0.01f;  // the pool (0.015625 MB) is now over the limit
    // Assigning the static limit does nothing to the pool by itself, so its size is refreshed
    // before the next request is judged against the limit.
    pool().UpdateCurrentMemorySize();
    ZRTempRenderTexture::ZRReleaseTemporary(a);
    // The sides are 136 and 36 pixels away from the free 64 x 64, far outside the near-reuse
    // tolerance. Only being over the limit lets the pool take that texture and recreate it at the
    // new size.
    TempRT b = Get(200, 100, "b");
    EXPECT_EQ(b, a) << "the free texture is taken instead of adding one";
    EXPECT_EQ(ActualSize(b), Vector2Int(200, 100));
    EXPECT_EQ(b->TextureSize(), Vector2Int(200, 100));
    EXPECT_TRUE(b->texture()->IsCreated());
    EXPECT_FLOAT_EQ(b->EstimateMemorySize(), 200.0f * 100 * 4 / 1048576.0f);
    EXPECT_EQ(pool().Count(), 1u);
    EXPECT_EQ(pool().FindItem(b)->recycleCount, 2);
}

TEST_F(TempRTPool, OverTheLimitExactSizeIsPreferredWhateverTheAntiAliasing) {
    // This one is added and given back first, so a search that stopped at the first free texture
    // would return it instead of the exact match.
    TempRT other = Get(32, 32, "other");
    TempRT exact = Get(64, 64, "exact");
    ZRTempRTManager::MaxMemorySize = 0.001f;
    pool().UpdateCurrentMemorySize();
    ZRTempRenderTexture::ZRReleaseTemporary(other);
    ZRTempRenderTexture::ZRReleaseTemporary(exact);
    // Over the limit a different anti-aliasing no longer rules a texture out as it does for near
    // reuse: the one-sample texture is rebuilt with four, and its item records the new value.
    TempRT got = Get(64, 64, "aa", 4);
    EXPECT_EQ(got, exact) << "exact size wins over the earlier free texture of another size";
    EXPECT_EQ(got->texture()->antiAliasing(), 4);
    EXPECT_EQ(pool().FindItem(got)->anti, 4);
    EXPECT_EQ(ActualSize(got), Vector2Int(64, 64));
}

TEST_F(TempRTPool, UnderTheLimitOnlyNearReuseApplies) {
    TempRT a = Get(64, 64, "a");
    ZRTempRenderTexture::ZRReleaseTemporary(a);
    // The same sizes as in the over-limit test. With memory to spare, the free texture is left as
    // it is and a second one is added.
    TempRT b = Get(200, 100, "b");
    EXPECT_NE(b, a);
    EXPECT_EQ(pool().Count(), 2u);
}

TEST_F(TempRTPool, OverTheLimitWithoutFreeTextureOfTheFormatStillCreates) {
    TempRT a = Get(64, 64, "a");
    ZRTempRTManager::MaxMemorySize = 0.001f;
    pool().UpdateCurrentMemorySize();
    ZRTempRenderTexture::ZRReleaseTemporary(a);
    // Size and anti-aliasing are relaxed over the limit, but the format is not. The free texture
    // has the right size and still cannot serve, so the pool creates one in spite of the limit.
    TempRT b = Get(64, 64, "b", 1, RenderTextureFormat::ARGBHalf);
    ASSERT_TRUE(b && b->texture());
    EXPECT_NE(b, a);
    // The new texture's clean (over the limit) destroyed the free ARGB32 texture.
    EXPECT_FALSE(*a);
    EXPECT_EQ(pool().Count(), 1u);
}

TEST_F(TempRTPool, UnrenderableFormatFallsBackToTheDefaultFormat) {
    // Declares ARGBFloat unrenderable, which makes the fallback happen whatever the GPU supports.
    ZRTempRTManager::SetFormatSupportQuery([](RenderTextureFormat f) { return f != RenderTextureFormat::ARGBFloat; });
    TempRT rt = Get(16, 16, "float", 1, RenderTextureFormat::ARGBFloat);
    EXPECT_EQ(rt->texture()->format(), RenderTextureFormat::Default);
    // The item must record the format really used. Had it kept ARGBFloat, a later request that
    // also fell back to the default would not find it.
    EXPECT_EQ(pool().FindItem(rt)->format, RenderTextureFormat::Default);
    ZRTempRenderTexture::ZRReleaseTemporary(rt);
    // A second unrenderable request finds it under the default format.
    EXPECT_EQ(Get(16, 16, "again", 1, RenderTextureFormat::ARGBFloat), rt);
}

TEST_F(TempRTPool, ReleasingNoneOrAForeignTextureChangesNothing) {
    TempRT held = Get(32, 32, "held");
    // The two empty pointers have different types and so reach the two overloads, one for pool
    // wrappers and one for GPU textures.
    EXPECT_FALSE(ZRTempRenderTexture::ZRReleaseTemporary(TempRT{}));
    EXPECT_FALSE(ZRTempRenderTexture::ZRReleaseTemporary(std::shared_ptr<orvik::gpu::Texture>{}));
    // This texture and the wrapper below share size and format with the held item, so a lookup by
    // properties instead of identity would release the wrong one.
    std::shared_ptr<orvik::gpu::Texture> foreign = RenderTexture::Make(32, 32, 0, RenderTextureFormat::ARGB32);
    EXPECT_FALSE(ZRTempRenderTexture::ZRReleaseTemporary(foreign));
    auto stranger = std::make_shared<ZRTempRenderTexture>(32, 32, 0, 1, "stranger", RenderTextureFormat::ARGB32);
    EXPECT_FALSE(ZRTempRenderTexture::ZRReleaseTemporary(stranger));
    EXPECT_EQ(pool().Count(), 1u);
    EXPECT_FALSE(pool().FindItem(held)->isMarkRelease);
    // A release appends to the name, so the plain name shows that the held item was not touched.
    EXPECT_EQ(held->texture()->name(), "held");
}

TEST_F(TempRTPool, ReleaseMarksAndSuffixesTheName) {
    TempRT rt = Get(32, 32, "pass");
    EXPECT_TRUE(ZRTempRenderTexture::ZRReleaseTemporary(rt));
    EXPECT_TRUE(pool().FindItem(rt)->isMarkRelease);
    EXPECT_TRUE(rt->texture()->IsCreated()) << "release only marks";
    // Giving back a texture that is already marked succeeds again, and each call appends its own
    // suffix.
    EXPECT_TRUE(ZRTempRenderTexture::ZRReleaseTemporary(rt));
    EXPECT_EQ(rt->texture()->name(), "pass-Release-Release");
    // The GPU texture of a pool item is recognised as well.
    TempRT other = Get(300, 300, "other");
    // The conversion to the base texture pointer selects the overload that has to find the item by
    // its GPU texture.
    EXPECT_TRUE(ZRTempRenderTexture::ZRReleaseTemporary(std::shared_ptr<orvik::gpu::Texture>(other->texture())));
    EXPECT_TRUE(pool().FindItem(other)->isMarkRelease);
}

TEST_F(TempRTPool, ReleaseAllAnyWayDestroysEverythingEvenTexturesInUse) {
    TempRT held = Get(64, 64, "held");
    TempRT freed = Get(128, 128, "freed");
    ZRTempRenderTexture::ZRReleaseTemporary(freed);
    // A weak pointer, so that the test does not itself keep the GPU texture alive.
    std::weak_ptr<RenderTexture> gpu = held->texture();
    pool().Clean(TempReleaseMode::ReleaseAllAnyWay);
    EXPECT_EQ(pool().Count(), 0u);
    EXPECT_EQ(pool().CurrentMemorySize(), 0.0f);
    // The wrapper survives because the test still holds it, but it is emptied: it converts to
    // false and has neither texture nor guid.
    EXPECT_FALSE(*held);
    EXPECT_EQ(held->texture(), nullptr);
    EXPECT_EQ(held->guid(), "");
    EXPECT_TRUE(gpu.expired()) << "the GPU texture is destroyed, not just forgotten";
    EXPECT_FALSE(ZRTempRenderTexture::ZRReleaseTemporary(held)) << "a destroyed texture counts as none";
}

TEST_F(TempRTPool, MarkedTexturesSurviveOverheadCleanUnderTheLimit) {
    TempRT a = Get(64, 64, "a");
    TempRT b = Get(64, 64, "b");
    ZRTempRenderTexture::ZRReleaseTemporary(a);
    // Under the limit this mode does nothing, even to a marked texture, which stays ready for
    // reuse.
    pool().Clean(TempReleaseMode::ReleaseMarkIfOverhead);
    EXPECT_EQ(pool().Count(), 2u);
    EXPECT_TRUE(*a);
    // The value lies between one 64 x 64 texture (0.015625 MB) and two, so the pool is over the
    // limit now and back under it once the marked one is gone.
    ZRTempRTManager::MaxMemorySize = 0.02f;  // pool 0.03125 MB
    pool().UpdateCurrentMemorySize();
    pool().Clean(TempReleaseMode::ReleaseMarkIfOverhead);
    EXPECT_EQ(pool().Count(), 1u);
    EXPECT_FALSE(*a);
    EXPECT_TRUE(*b) << "a texture in use is never destroyed by a marked clean";
}

TEST_F(TempRTPool, JustReleaseMarkedKeepsTexturesInUse) {
    TempRT used = Get(64, 64, "used");
    TempRT free1 = Get(64, 64, "free1");
    TempRT free2 = Get(32, 32, "free2");
    ZRTempRenderTexture::ZRReleaseTemporary(free1);
    ZRTempRenderTexture::ZRReleaseTemporary(free2);
    pool().Clean(TempReleaseMode::JustReleaseMarked);
    EXPECT_EQ(pool().Count(), 1u);
    EXPECT_TRUE(*used);
    EXPECT_FALSE(*free1);
    EXPECT_FALSE(*free2);
    // The pool's size follows the clean at once and equals the one texture left.
    EXPECT_FLOAT_EQ(pool().CurrentMemorySize(), used->EstimateMemorySize());
}

TEST_F(TempRTPool, ReleaseNotRecycleDestroysAFreeTextureOnTheSecondCleanUnlessTaken) {
    // The three sizes are more than nine pixels apart, so the later request for 128 x 128 can
    // match only the one meant for it.
    TempRT idle = Get(64, 64, "idle");
    TempRT busy = Get(32, 32, "busy");
    TempRT retaken = Get(128, 128, "retaken");
    ZRTempRenderTexture::ZRReleaseTemporary(idle);
    ZRTempRenderTexture::ZRReleaseTemporary(retaken);

    // A free item is destroyed only if its count is already 0 when this clean reaches it.
    // Otherwise the clean sets the count to 0, which gives the item until the next clean to be
    // taken again.
    pool().Clean(TempReleaseMode::ReleaseNotRecycle);  // first clean: counts go to 0
    EXPECT_EQ(pool().Count(), 3u);
    EXPECT_EQ(pool().FindItem(idle)->recycleCount, 0);
    EXPECT_EQ(pool().FindItem(busy)->recycleCount, 1) << "items in use are untouched";

    // Taking it raises its count above 0 again, and that is what carries it through the second
    // clean although it is free by then. The idle texture has no such use and goes.
    EXPECT_EQ(Get(128, 128, "again"), retaken);  // taken in between
    ZRTempRenderTexture::ZRReleaseTemporary(retaken);

    pool().Clean(TempReleaseMode::ReleaseNotRecycle);  // second clean
    EXPECT_FALSE(*idle);
    EXPECT_TRUE(*retaken);
    EXPECT_TRUE(*busy);
    EXPECT_EQ(pool().Count(), 2u);
}

TEST_F(TempRTPool, OnlyNewTexturesCountTowardsTheLayerBudget) {
    EXPECT_EQ(pool().TempRTMemorySizeLimited(), 512.0f);
    // 256 x 256 pixels at 4 bytes are 262144 bytes, a quarter of 1048576.
    TempRT a = Get(256, 256, "a");  // 0.25 MB
    EXPECT_FLOAT_EQ(pool().CurrentTempRTMemorySize(), 0.25f);
    ZRTempRenderTexture::ZRReleaseTemporary(a);
    Get(256, 256, "reuse");
    EXPECT_FLOAT_EQ(pool().CurrentTempRTMemorySize(), 0.25f) << "reuse adds nothing";
    // Adds 512 x 256 x 4 bytes, 0.5 MB, to the 0.25 MB counted for the first creation.
    Get(512, 256, "b");
    EXPECT_FLOAT_EQ(pool().CurrentTempRTMemorySize(), 0.75f);
    // Sets only the creation total back to zero. The textures stay in the pool, whose own size
    // still reads 0.75 MB.
    pool().RecalculateTotalSizeOfTemporaryTextures();
    EXPECT_EQ(pool().CurrentTempRTMemorySize(), 0.0f);
    EXPECT_FLOAT_EQ(pool().CurrentMemorySize(), 0.75f);

    pool().TempRTMemorySizeLimited(64.5f);
    EXPECT_EQ(pool().TempRTMemorySizeLimited(), 64.5f);
    // The fixture does not restore this limit, so the test puts the expected starting value back
    // itself.
    pool().TempRTMemorySizeLimited(512.0f);
}

TEST_F(TempRTPool, ReleaseImmediateDestroysAndRemoves) {
    TempRT rt = Get(64, 64, "now");
    TempRT kept = Get(64, 64, "kept");
    // Works on a texture that is still in use and was never marked. Afterwards the wrapper is
    // empty, so a second call on it counts as releasing none.
    EXPECT_TRUE(ZRTempRenderTexture::ZRReleaseTemporaryImmediate(rt));
    EXPECT_FALSE(*rt);
    EXPECT_EQ(pool().Count(), 1u);
    EXPECT_FALSE(ZRTempRenderTexture::ZRReleaseTemporaryImmediate(rt));
    EXPECT_FALSE(ZRTempRenderTexture::ZRReleaseTemporaryImmediate(TempRT{}));
    EXPECT_TRUE(*kept);
}

TEST_F(TempRTPool, ListingNamesEveryItem) {
    Get(64, 32, "alpha", 2);
    TempRT b = Get(16, 16, "beta");
    ZRTempRenderTexture::ZRReleaseTemporary(b);
    // Items appear in the order they were added, each after a line break, with name,
    // anti-aliasing, size and megabytes. The first is 64 x 32 x 4 = 8192 bytes, tripled for two
    // samples to 0.0234 MB, printed as 0.02; the second is 1024 bytes and rounds to 0.00.
    EXPECT_EQ(pool().GetStrTemp(), "\nalpha,2 - (64, 32) - 0.02mb\nbeta-Release,1 - (16, 16) - 0.00mb");
}

TEST_F(TempRTPool, SteadyFramesCreateNoTextures) {
    // One "frame": a few passes take and give back targets, then the end-of-frame clean.
    const auto frame = [](int jitter) {
        std::vector<TempRT> taken;
        // The jitter moves one side by at most five pixels, which stays within near reuse. The
        // third target has nearly the size of the second but another format, so the two cannot
        // trade places.
        taken.push_back(Get(640 + jitter, 360, "layer"));
        taken.push_back(Get(320, 180 - jitter, "blurH"));
        taken.push_back(Get(320, 180, "blurV", 1, RenderTextureFormat::ARGBHalf));
        std::vector<RenderTexture*> gpu;
        for (const auto& rt : taken) {
            gpu.push_back(rt->texture().get());
            ZRTempRenderTexture::ZRReleaseTemporary(rt);
        }
        // Each target was taken in this frame, so this clean only resets its count. A target left
        // unused for a whole frame would be destroyed by the next one.
        ZRTempRTManager::Instance().Clean(TempReleaseMode::ReleaseNotRecycle);
        // The raw pointers serve only to compare identity and order between frames; the pool keeps
        // the textures themselves.
        return gpu;
    };
    const auto first = frame(0);
    // Drops the first frame's creations from the total, so any texture created in the later frames
    // would show as a value above zero.
    pool().RecalculateTotalSizeOfTemporaryTextures();
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame(i), first) << "the same GPU textures serve every frame";
        EXPECT_EQ(pool().Count(), 3u);
        EXPECT_EQ(pool().CurrentTempRTMemorySize(), 0.0f) << "nothing new was created";
    }
}

TEST(TempRTEstimate, MegabytesByFormatAndAntiAliasing) {
    struct Case {
        int w, h;
        RenderTextureFormat format;
        int anti;
        double expected;
    };
    // Two samples multiply the size by 3, while four and eight both multiply it by 5. For
    // ARGBFloat, 1920 x 1080 x 16 bytes are 31.640625 MB, and times 5 that is 158.203125. The
    // default format counts one bit per pixel: 2073600 bits are 259200 bytes, or 0.2471923828125
    // MB.
    const Case cases[] = {
        {1920, 1080, RenderTextureFormat::ARGBFloat, 4, 158.203125},
        {1920, 1080, RenderTextureFormat::Default, 1, 0.2471923828125},
        {1920, 1080, RenderTextureFormat::ARGB32, 1, 7.91015625},
        {1920, 1080, RenderTextureFormat::ARGB32, 2, 7.91015625 * 3},
        {1920, 1080, RenderTextureFormat::ARGBHalf, 8, 15.8203125 * 5},
        {1024, 1024, RenderTextureFormat::R8, 1, 0.125},     // one bit per pixel, like the default
        {3, 3, RenderTextureFormat::Default, 1, 1.0 / 1048576},  // 9 bits -> 1 byte
        {2, 2, RenderTextureFormat::Default, 1, 0.0},            // 4 bits -> 0 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + orvik::gpu::ToString(c.format));
        // Exact equality is possible because the bytes are divided by a power of two, so these
        // values fit a float without rounding.
        EXPECT_EQ(ZRTempRenderTexture::ConvertTextureSizeToMB(c.w, c.h, c.format, c.anti), static_cast<float>(c.expected));
    }
}

// A global holder, constructed before main and so destroyed among the exit handlers after the
// pool (made during the run), as a global effect holding a pool texture is. Its destructor gives
// the texture back both ways and answers, as the exit code, whether the pool was gone and both
// calls left it alone.
struct GivenBackAfterThePool {
    TempRT rt;
    std::shared_ptr<orvik::gpu::Texture> gpuTexture;
    ~GivenBackAfterThePool() {
        // In a process that never filled the holder, the destructor must leave at once; going on
        // would replace the exit code of the whole test run.
        if (!rt) return;
        const bool gone = ZRTempRTManager::Destroyed();
        const bool released = ZRTempRenderTexture::ZRReleaseTemporary(rt);
        const bool releasedByTexture = ZRTempRenderTexture::ZRReleaseTemporary(gpuTexture);
        const bool releasedAtOnce = ZRTempRenderTexture::ZRReleaseTemporaryImmediate(rt);
        // _Exit runs no further destructors, so the pointers are dropped by hand first. That way
        // the wrapper's own destruction without a pool is part of the test too.
        rt.reset();
        gpuTexture.reset();
        // Replaces the code given to std::exit: 0 only if the pool was gone and all three releases
        // returned false, otherwise 3.
        std::_Exit(gone && !released && !releasedByTexture && !releasedAtOnce ? 0 : 3);
    }
};
GivenBackAfterThePool g_givenBackAfterThePool;

TEST_F(TempRTPool, ATextureGivenBackAfterThePoolIsGoneIsLeftAlone) {
    EXPECT_FALSE(ZRTempRTManager::Destroyed());
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process with a device of its own
    // The block runs only in the child process, so the parent's global stays empty. There
    // std::exit destroys the static objects, the pool before the holder, and the holder's
    // destructor then decides the exit code that is checked here.
    EXPECT_EXIT(
        {
            g_givenBackAfterThePool.rt = Get(16, 16, "heldByAGlobal");
            g_givenBackAfterThePool.gpuTexture = g_givenBackAfterThePool.rt->texture();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zr_temp_rt_manager_test
