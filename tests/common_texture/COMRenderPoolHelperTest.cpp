/*
 * Exercises the render texture pool and how its lists move together with the texture counter of
 * COMTextureHelper. GetTemporary puts a texture in cacheUse, ReleaseTemporary moves it to
 * cachePool, and a later request with an equal key takes it from there instead of creating one.
 * Lists, log callback and counter are static, so the fixture empties the pool around each test,
 * and the tests compare the counter with a value read at their start.
 */
#include "common/effects/COMRenderPoolHelper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/RecordingDebugSink.h"
#include "common/effects/COMTextureHelper.h"

namespace com_render_pool_helper_test {
namespace {

using orvik::gpu::RenderTexture;
using orvik::gpu::RenderTextureFormat;
using orvik::testing_support::ScopedDebugSink;
using Pool = COMRenderPoolHelper;

class RenderPool : public ::testing::Test {
protected:
    void SetUp() override { Pool::ReleaseAll(); }
    void TearDown() override {
        // The callback goes before the cleanup, so ReleaseAll does not run with a test's callback
        // installed and the next test starts without one.
        Pool::enableRTLogBlock = nullptr;
        Pool::ReleaseAll();
    }
};

TEST_F(RenderPool, AGivenBackTextureIsReusedForTheSameKey) {
    const int64_t count = COMTextureHelper::NewCount;
    auto a = Pool::GetTemporary(32, 16, 0, RenderTextureFormat::ARGB32, 1);
    EXPECT_EQ(COMTextureHelper::NewCount, count + 1);
    EXPECT_TRUE(COMTextureHelper::IsLiveCounted(a.get()));
    Pool::ReleaseTemporary(a);
    EXPECT_EQ(Pool::cachePool.size(), 1u);
    EXPECT_TRUE(Pool::cacheUse.empty());
    // The name is not part of the key: this named request gets the texture that an unnamed one
    // created, and the counter stays put.
    auto again = Pool::GetTemporary(32, 16, "named", 0, RenderTextureFormat::ARGB32, 1);
    EXPECT_EQ(again, a);
    EXPECT_EQ(COMTextureHelper::NewCount, count + 1);
    EXPECT_TRUE(Pool::cachePool.empty());
    ASSERT_EQ(Pool::cacheUse.size(), 1u);
    EXPECT_EQ(Pool::cacheUse[0], a);
}

TEST_F(RenderPool, EveryPartOfTheKeyMatters) {
    struct Key {
        int w, h, depth;
        RenderTextureFormat format;
        int aa;
    };
    const Key base{16, 16, 0, RenderTextureFormat::ARGB32, 1};
    // Each entry differs from the base in a single field, so a lookup that ignored that field
    // would return the parked texture. One size is larger and one smaller, which also rules out a
    // "big enough" match.
    const Key others[] = {{17, 16, 0, RenderTextureFormat::ARGB32, 1},
                          {16, 15, 0, RenderTextureFormat::ARGB32, 1},
                          {16, 16, 24, RenderTextureFormat::ARGB32, 1},
                          {16, 16, 0, RenderTextureFormat::ARGBHalf, 1},
                          {16, 16, 0, RenderTextureFormat::ARGB32, 2}};
    for (const Key& k : others) {
        auto parked = Pool::GetTemporary(base.w, base.h, base.depth, base.format, base.aa);
        Pool::ReleaseTemporary(parked);
        auto other = Pool::GetTemporary(k.w, k.h, k.depth, k.format, k.aa);
        // The parked pointer keeps its object alive, so a newly made texture cannot land on the
        // same address by chance.
        EXPECT_NE(other, parked) << k.w << "x" << k.h << " d" << k.depth << " aa" << k.aa;
        EXPECT_EQ(other->width(), k.w);
        EXPECT_EQ(other->height(), k.h);
        EXPECT_EQ(other->depth(), k.depth);
        EXPECT_EQ(other->format(), k.format);
        EXPECT_EQ(other->antiAliasing(), k.aa);
        Pool::ReleaseAll();
    }
}

TEST_F(RenderPool, TheTextureGivenBackLongestAgoWins) {
    auto a = Pool::GetTemporary(8, 8, 0, RenderTextureFormat::ARGB32, 1);
    auto b = Pool::GetTemporary(8, 8, 0, RenderTextureFormat::ARGB32, 1);
    // Given back in the reverse of creation order, so the expected order b, a can only come from
    // the order of return.
    Pool::ReleaseTemporary(b);
    Pool::ReleaseTemporary(a);
    EXPECT_EQ(Pool::GetTemporary(8, 8, 0, RenderTextureFormat::ARGB32, 1), b);
    EXPECT_EQ(Pool::GetTemporary(8, 8, 0, RenderTextureFormat::ARGB32, 1), a);
}

TEST_F(RenderPool, GivingBackTwiceOrAForeignTextureIsReported) {
    auto a = Pool::GetTemporary(8, 8, 0, RenderTextureFormat::ARGB32, 1);
    Pool::ReleaseTemporary(a);
    auto foreign = COMTextureHelper::NewRenderTexture(8, 8, 0, RenderTextureFormat::ARGB32, 1, false);
    ScopedDebugSink sink;
    // By now a sits in cachePool and no longer in cacheUse, so it is refused just like a texture
    // the pool never handed out.
    Pool::ReleaseTemporary(a);
    Pool::ReleaseTemporary(foreign);
    Pool::ReleaseTemporary(nullptr);
    EXPECT_EQ(sink->Count(COMDebug::LogType::Error), 3u);
    EXPECT_TRUE(sink->Contains("这个对象不是本类实例化的"));
    // A second entry for the same texture would let two later requests share it.
    EXPECT_EQ(std::count(Pool::cachePool.begin(), Pool::cachePool.end(), a), 1);
    EXPECT_EQ(Pool::cachePool.size(), 1u);
    // The pool refused this counted texture, so it is still up to the test to free it.
    COMTextureHelper::FreeRenderTexture(foreign);
}

TEST_F(RenderPool, ReleasePoolAndReleaseAllFreeTheirTextures) {
    const int64_t count = COMTextureHelper::NewCount;
    auto held = Pool::GetTemporary(4, 4, 0, RenderTextureFormat::ARGB32, 1);
    auto parked1 = Pool::GetTemporary(4, 4, 0, RenderTextureFormat::ARGB32, 1);
    auto parked2 = Pool::GetTemporary(8, 4, 0, RenderTextureFormat::ARGB32, 1);
    Pool::ReleaseTemporary(parked1);
    Pool::ReleaseTemporary(parked2);
    EXPECT_EQ(COMTextureHelper::NewCount, count + 3);

    // Frees the two parked textures but not the one in use: the counter goes from count + 3 to
    // count + 1.
    Pool::ReleasePool();
    EXPECT_TRUE(Pool::cachePool.empty());
    EXPECT_EQ(Pool::cacheUse.size(), 1u);
    EXPECT_EQ(COMTextureHelper::NewCount, count + 1);
    EXPECT_FALSE(COMTextureHelper::IsLiveCounted(parked1.get()));
    EXPECT_TRUE(held->IsCreated());

    // Unlike ReleasePool, this also frees textures that are still handed out, so held loses its
    // GPU texture although the test keeps the pointer.
    Pool::ReleaseAll();
    EXPECT_TRUE(Pool::cacheUse.empty());
    EXPECT_EQ(COMTextureHelper::NewCount, count);
    EXPECT_FALSE(held->IsCreated());
    // A texture freed by the pool is no longer the pool's to take back.
    ScopedDebugSink sink;
    Pool::ReleaseTemporary(held);
    EXPECT_TRUE(Pool::cachePool.empty());
    EXPECT_EQ(sink->Count(COMDebug::LogType::Error), 1u);
}

TEST_F(RenderPool, LogsAreBuiltOnlyWhenTheBlockSaysSo) {
    {
        ScopedDebugSink sink;
        auto a = Pool::GetTemporary(8, 8, "x", 0, RenderTextureFormat::ARGB32, 1);
        Pool::ReleaseTemporary(a);
        Pool::enableRTLogBlock = [] { return false; };
        // Takes the parked 8x8 texture and parks it again, which leaves it in cachePool for the
        // reuse message further down.
        Pool::ReleaseTemporary(Pool::GetTemporary(8, 8, 0, RenderTextureFormat::ARGB32, 1));
        EXPECT_TRUE(sink->entries.empty());
    }
    Pool::enableRTLogBlock = [] { return true; };
    ScopedDebugSink sink;
    auto reused = Pool::GetTemporary(8, 8, "层", 0, RenderTextureFormat::ARGB32, 1);
    Pool::ReleaseTemporary(reused);
    // No parked texture is 2x2, so one is created, and the message lists what the pool held at
    // that moment: the single 8x8 texture.
    auto fresh = Pool::GetTemporary(2, 2, 0, RenderTextureFormat::ARGB32, 1);
    const std::string reusedName = reused->name();
    // 8 x 8 pixels of 4 bytes are about 0.0002 MB, which is printed as 0.
    EXPECT_TRUE(sink->Contains("复用纹理:层  大小:8,8  所占内存:0  当前纹理总数:1   当前纹理总内存:0"));
    EXPECT_TRUE(sink->Contains("放到缓存池  " + reusedName + " 8, 8的纹理"));
    EXPECT_TRUE(sink->Contains("需要new 2, 2的纹理, [(" + reusedName + ":8, 8)]"));
    EXPECT_EQ(sink->Count(COMDebug::LogType::Warning), 2u);
    EXPECT_EQ(sink->Count(COMDebug::LogType::Log), 1u);
    (void)fresh;
}

}  // namespace
}  // namespace com_render_pool_helper_test
