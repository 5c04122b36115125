// The keyed object cache and its two render-texture forms.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/cache/ETObjectCacheManager.h"
#include "effects/framework/cache/ETRenderTextureCacheManager.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Texture.h"

namespace object_cache_test {
namespace {

using Obj = std::shared_ptr<std::string>;
using orvik::gpu::RenderTextureFormat;

// The callbacks capture this, so an instance must stay where it was built and not be copied or
// moved. The cache is declared last and therefore destroyed first, while the list its release
// callback writes to still exists.
struct RecordingCache {
    std::vector<std::string> released;
    int misses = 0;
    // What a miss answers. It is null unless a test sets it, so by default a missing key yields a
    // null object.
    Obj fallback;
    // Logs the text of the released object. It dereferences the pointer, so tests must not add
    // null objects to this cache.
    Modrel::ETObjectCacheManager<Obj> cache{[this](Obj& o) { released.push_back(*o); },
                                            [this] {
                                                ++misses;
                                                return fallback;
                                            }};
};

// Runs f and returns the message of the exception it throws. The marker text for a normal return
// cannot be mistaken for one of the expected messages, so a missing failure shows up as a plain
// mismatch.
std::string FailureText(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no failure>";
}

TEST(ObjectCacheTest, AddOverAUsedKeyReleasesTheFirstObjectOnce) {
    RecordingCache r;
    r.cache.Add("a", std::make_shared<std::string>("first"));
    r.cache.Add("a", std::make_shared<std::string>("second"));
    // The replaced object goes through the release callback once, and the new one is not released
    // while it is cached.
    EXPECT_EQ(r.released, (std::vector<std::string>{"first"}));
    EXPECT_EQ(*r.cache.Get("a"), "second");
    EXPECT_EQ(r.cache.Count(), 1);
}

TEST(ObjectCacheTest, MissesAskTheCallbackEveryTimeAndStoreNothing) {
    RecordingCache r;
    EXPECT_EQ(r.cache.Get("x"), nullptr);
    // Asked twice on purpose: if the first miss had been stored, the callback would not run again
    // and the counter would stay at 1.
    EXPECT_EQ(r.cache.Get("x"), nullptr);
    EXPECT_EQ(r.misses, 2);
    EXPECT_EQ(r.cache.Count(), 0);
    r.cache.Remove("x");  // absent: nothing
    EXPECT_TRUE(r.released.empty());
}

TEST(ObjectCacheTest, RemoveAndClearReleaseInKeyOrderAndTheDestructorReleasesTheRest) {
    // Declared outside the block so that it outlives the cache, whose destructor still writes to
    // it.
    std::vector<std::string> released;
    {
        Modrel::ETObjectCacheManager<Obj> cache([&](Obj& o) { released.push_back(*o); }, [] { return Obj(); });
        cache.Clear();  // empty: calls nothing
        EXPECT_TRUE(released.empty());
        // Added out of order, so that sorted keys in the next check cannot be mistaken for
        // insertion order.
        for (const char* k : {"c", "a", "b"}) cache.Add(k, std::make_shared<std::string>(k));
        EXPECT_EQ(cache.GetAllKeys(), (std::vector<std::string>{"a", "b", "c"}));
        cache.Remove("b");
        EXPECT_EQ(released, (std::vector<std::string>{"b"}));
        cache.Clear();
        // The b comes from the Remove above. Clear then releases a and c in key order and does not
        // release b a second time.
        EXPECT_EQ(released, (std::vector<std::string>{"b", "a", "c"}));
        EXPECT_EQ(cache.Count(), 0);
        // Left in the cache on purpose: nothing removes it, so its release can come from the
        // destructor alone.
        cache.Add("d", std::make_shared<std::string>("d"));
    }
    EXPECT_EQ(released.back(), "d");
}

TEST(ObjectCacheTest, ChangeKeyMovesWithoutReleasingAndFailsWithoutChanges) {
    RecordingCache r;
    r.cache.Add("old", std::make_shared<std::string>("o"));
    r.cache.Add("used", std::make_shared<std::string>("u"));
    // The object moves to the new key without passing through the release callback. A release here
    // would hand back an object that is still in use.
    r.cache.ChangeKey("old", "new");
    EXPECT_EQ(*r.cache.Get("new"), "o");
    EXPECT_TRUE(r.released.empty());

    // A taken target is refused rather than overwritten, and both entries stay as they were.
    EXPECT_EQ(FailureText([&] { r.cache.ChangeKey("new", "used"); }), "这个newKey存在");
    EXPECT_EQ(*r.cache.Get("new"), "o");
    EXPECT_EQ(*r.cache.Get("used"), "u");
    // The old key is checked before the new one: with an absent old key the message is the same
    // whether the target is free or taken.
    for (const char* target : {"free", "used"})
        EXPECT_EQ(FailureText([&] { r.cache.ChangeKey("absent", target); }), "这个oldKey不存在") << target;
    EXPECT_EQ(r.cache.GetAllKeys(), (std::vector<std::string>{"new", "used"}));
    EXPECT_TRUE(r.released.empty());
}

TEST(ObjectCacheTest, AFallbackThatAnswersAnObjectMakesEveryOldKeyPresent) {
    RecordingCache r;
    // A lookup that misses now answers this object, so the test for an absent old key passes and
    // the check of the new key is the one that fails.
    r.fallback = std::make_shared<std::string>("fallback");
    // Every new key also "exists" through the fallback, so the move is refused.
    EXPECT_EQ(FailureText([&] { r.cache.ChangeKey("absent", "new"); }), "这个newKey存在");
    EXPECT_EQ(r.cache.Count(), 0);
}

TEST(ObjectCacheTest, TheBaseClassCannotCreate) {
    RecordingCache r;
    // The base class throws from GetOrCreate, so creating on demand is left to derived caches. The
    // failed call must not leave an entry behind.
    EXPECT_EQ(FailureText([&] {
                  r.cache.GetOrCreate("k", 4, 4, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Default, 1,
                                      false);
              }),
              "必须实现");
    EXPECT_EQ(r.cache.Count(), 0);
}

// ---- Render-texture caches (GPU) ---------------------------------------------------------------

class RenderTextureCacheTest : public ::testing::Test {
protected:
    // The textures made by these tests need the device, so it is initialized before each one.
    void SetUp() override { orvik::gpu::GpuDevice::Instance().Initialize(); }
};

// Whether the pool hands rt out again for its own description (i.e. rt is free in the pool).
bool FreeInPool(const std::shared_ptr<orvik::gpu::RenderTexture>& rt) {
    // Asks for a texture of the same description. If rt is still in use, the pool has to answer
    // with a different one.
    auto again = orvik::gpu::RenderTexture::GetTemporary(rt->width(), rt->height(), rt->depth(), rt->format(),
                                                         rt->antiAliasing());
    const bool same = again == rt;
    // The probe's texture goes back in either case, so a free rt is free again after the check.
    orvik::gpu::RenderTexture::ReleaseTemporary(again);
    return same;
}

TEST_F(RenderTextureCacheTest, PackageCacheKeepsTheFirstTextureOfAKeyAndGivesItBackToThePool) {
    Modrel::ETRenderTextureCacheManager cache;
    EXPECT_EQ(cache.Get("missing"), nullptr);
    // Sizes no other test uses, so the pool holds no other free texture of this description.
    auto first = cache.GetOrCreate("k", 509, 509, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Default, 1,
                                   false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 509);
    EXPECT_FALSE(FreeInPool(first));  // in use while cached
    // Size and format differ from the first request, yet the first texture comes back: an existing
    // key decides, and the new description is ignored.
    auto again = cache.GetOrCreate("k", 1024, 1024, 0, RenderTextureFormat::ARGBHalf, RenderTextureReadWrite::Default,
                                   1, false);
    EXPECT_EQ(again, first);

    auto other = cache.GetOrCreate("j", 61, 37, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Default, 1,
                                   false);
    // The test still holds both pointers, so the objects outlive the cache entries and can be
    // probed in the pool afterwards.
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_TRUE(FreeInPool(first));
    EXPECT_TRUE(FreeInPool(other));
    EXPECT_TRUE(first->IsCreated());  // given back, not destroyed
}

TEST_F(RenderTextureCacheTest, ATextureDestroyedElsewhereIsReplaced) {
    Modrel::ETRenderTextureCacheManager cache;
    auto first = cache.GetOrCreate("k", 16, 16, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Default, 1,
                                   false);
    // Destroys the texture behind the cache's back; the entry for k is still there but no longer
    // usable.
    first->Release();
    // The same key must now yield a live texture, so a cached entry is checked for being created
    // before it is handed out.
    auto second = cache.GetOrCreate("k", 16, 16, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Default, 1,
                                    false);
    EXPECT_TRUE(second->IsCreated());
    EXPECT_EQ(cache.Get("k"), second);
    // The replacement takes the place of the dead entry and does not add another.
    EXPECT_EQ(cache.Count(), 1);
    cache.Clear();
}

TEST_F(RenderTextureCacheTest, PersistentStoreOwnsCountedTexturesAndDestroysThemWhenCleared) {
    // The counter is global and may already be above zero from other tests, so the checks below
    // compare with this starting value.
    const auto before = COMTextureHelper::NewCount;
    // Held outside the block so that both objects outlive the store. Their state can then be read
    // after the store has destroyed the textures.
    std::shared_ptr<orvik::gpu::RenderTexture> a, b;
    {
        Modrel::ETRenderTextureCacheManagerForNewRT store;
        a = store.GetOrCreate("a", 32, 32, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Default, 1, true);
        b = store.GetOrCreate("b", 8, 8, 0, RenderTextureFormat::R8, RenderTextureReadWrite::Default, 1, false);
        // A hit on an existing key, even with another size and flag, returns the stored texture.
        // It creates nothing, which is why the count below is up by 2 and not 3.
        EXPECT_EQ(store.GetOrCreate("a", 64, 64, 0, RenderTextureFormat::ARGB32, RenderTextureReadWrite::Default, 1,
                                    false),
                  a);
        EXPECT_EQ(COMTextureHelper::NewCount, before + 2);
        EXPECT_TRUE(COMTextureHelper::IsLiveCounted(a.get()));
        store.Remove("a");
        EXPECT_FALSE(COMTextureHelper::IsLiveCounted(a.get()));
        // The test still holds a pointer to a, so this shows that Remove destroys the texture
        // itself and does not just drop a reference.
        EXPECT_FALSE(a->IsCreated());
        EXPECT_EQ(COMTextureHelper::NewCount, before + 1);
    }
    // The store freed what it still held when it went.
    EXPECT_FALSE(COMTextureHelper::IsLiveCounted(b.get()));
    EXPECT_EQ(COMTextureHelper::NewCount, before);
}

}  // namespace
}  // namespace object_cache_test
