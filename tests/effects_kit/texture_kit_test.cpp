// The counted texture factory, the four-slot render manager with its retain merge, and the
// motion-tile test switches component.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "effects/framework/kit/ETTextureFactory.h"
#include "effects/framework/kit/ETTextureRenderManager.h"
#include "effects/framework/kit/MotionTileTestScript.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/GameObject.h"
#include "platform/tasks/MainThread.h"
#include "tests/effects_kit/KitTestSupport.h"

namespace texture_kit_test {
namespace {

using ET::ETTextureFactory;
using ET::ETTextureRenderManager;

using kittest::Pixel0;
using kittest::Solid;

// The factory keeps its counters and its record of held textures in static state, so without this
// fixture one test's leftovers would change the next test's numbers.
class TextureFactory : public ::testing::Test {
protected:
    void SetUp() override {
        // Loops over a copy of the record, because releasing a texture takes it out of the record
        // and would disturb a loop over the original.
        for (auto held = ETTextureFactory::Held(); const auto& [id, rt] : held) ETTextureFactory::ReleaseTemporaryRT(rt);
        // Comes after the releases, since those raise the release count themselves.
        ETTextureFactory::ResetCount();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(TextureFactory, CountsNamesAndPeaks) {
    auto a = ETTextureFactory::GetTemporaryRT(1024, 1024);
    auto b = ETTextureFactory::GetTemporaryRT(1024, 1024);
    // Names are numbered by the create count, which starts again from one after a reset.
    EXPECT_EQ(a->name(), "TEMP_RT_1");
    EXPECT_EQ(b->name(), "TEMP_RT_2");
    EXPECT_EQ(ETTextureFactory::Held().size(), 2u);
    ETTextureFactory::ReleaseTemporaryRT(a);
    EXPECT_EQ(ETTextureFactory::CreateCount, 2);
    EXPECT_EQ(ETTextureFactory::ReleaseCount, 1);
    // In megabytes at four bytes a pixel: 1024 * 1024 * 4 is 4 MB, and two were held at once. The
    // release just before does not lower the peak.
    EXPECT_FLOAT_EQ(ETTextureFactory::GetTopMemorySize(), 8.0f);
    EXPECT_EQ(ETTextureFactory::TopMemoryCount, 2);
    // The value follows the counts: false at two created against one released, and true further
    // down when both are three.
    EXPECT_FALSE(ETTextureFactory::GetIsMemoryLeak());
    EXPECT_EQ(ETTextureFactory::RTUseReport("[帧1]"), "【查内存】出现错误！！！[帧1]申请纹理：2,释放纹理1");

    // The peak stays after the release; a smaller texture does not lower it.
    auto c = ETTextureFactory::GetTemporaryRT(512, 512);
    // With the second texture still held this makes 4 + 1 = 5 MB in use, below the peak of 8.
    EXPECT_FLOAT_EQ(ETTextureFactory::TopMemorySize, 8.0f);
    ETTextureFactory::ReleaseTemporaryRT(b);
    ETTextureFactory::ReleaseTemporaryRT(c);
    EXPECT_TRUE(ETTextureFactory::GetIsMemoryLeak());
    EXPECT_EQ(ETTextureFactory::RTUseReport(""), "【查内存】正常申请纹理：3,释放纹理3");
    EXPECT_TRUE(ETTextureFactory::Held().empty());
}

TEST_F(TextureFactory, NullReleaseAndResetKeepTheRecord) {
    ETTextureFactory::ReleaseTemporaryRT(nullptr);
    // Counting a null release would put the create and release counts out of step.
    EXPECT_EQ(ETTextureFactory::ReleaseCount, 0);
    auto a = ETTextureFactory::GetTemporaryRT(8, 8);
    ETTextureFactory::ResetCount();
    EXPECT_EQ(ETTextureFactory::CreateCount, 0);
    EXPECT_FLOAT_EQ(ETTextureFactory::TopMemorySize, 0.0f);
    // A reset clears the counters and the peak but not the record, so a texture handed out earlier
    // is still known and can be given back.
    EXPECT_EQ(ETTextureFactory::Held().size(), 1u);
    ETTextureFactory::ReleaseTemporaryRT(a);
}

TEST(TextureRenderManager, SlotsRotateAsDescribed) {
    ETTextureRenderManager m(8, 8);
    // The four slots are numbered 0 to 3. -1 stands for no retained slot, and the free index is
    // the lowest slot without a role.
    EXPECT_EQ(m.InputIndex(), 0);
    EXPECT_EQ(m.OutputIndex(), 1);
    EXPECT_EQ(m.RetainIndex(), -1);
    EXPECT_EQ(m.GetRetainTex(), nullptr);
    EXPECT_EQ(m.GetFreeIndex(), 2);

    // Moves roles and not pixels: the input slot 0 becomes the retained one and the free slot 2
    // becomes the input. With 1 as output, slot 3 is left free.
    m.RetainNotBlit("t");
    EXPECT_EQ(m.InputIndex(), 2);
    EXPECT_EQ(m.RetainIndex(), 0);
    EXPECT_EQ(m.GetFreeIndex(), 3);

    // Exchanges input 2 and output 1; the retained slot 0 stays out of it.
    m.SwapTex();
    EXPECT_EQ(m.InputIndex(), 1);
    EXPECT_EQ(m.OutputIndex(), 2);
    m.ResetInputTex();  // lowest slot that is neither output nor retained
    EXPECT_EQ(m.InputIndex(), 1);
    // Picks the lowest slot that is neither input (1) nor output (2). That is 0, so the retained
    // index does not change.
    m.ResetRetainTex();
    EXPECT_EQ(m.RetainIndex(), 0);
    m.EmptyRetainTex();
    EXPECT_EQ(m.RetainIndex(), -1);
    // Puts the roles back to where a new manager has them.
    m.Clear();
    EXPECT_EQ(m.InputIndex(), 0);
    EXPECT_EQ(m.OutputIndex(), 1);

    const auto& texs = m.RenderTexs();
    ASSERT_EQ(texs.size(), 4u);
    for (const auto& t : texs) {
        EXPECT_EQ(t->width(), 8);
        EXPECT_EQ(t->height(), 8);
    }
    EXPECT_EQ(m.GetInputTex(), texs[0]);
    EXPECT_EQ(m.GetOutputTex(), texs[1]);
}

TEST(TextureRenderManager, RetainForBlitMergesTheInputOverTheRetainedImage) {
    ETTextureRenderManager m(orvik::Vector2Int(4, 4));
    // Retained slot 2 holds opaque blue; the input is half-transparent red.
    m.ResetRetainTex();
    // Slot 2 is the lowest one beside input 0 and output 1. A retained slot must exist before
    // BlitRetainTex(), which throws without one.
    ASSERT_EQ(m.RetainIndex(), 2);
    m.BlitRetainTex(Solid(4, 4, orvik::Color(0.0f, 0.0f, 1.0f, 1.0f)));
    m.BlitInputTex(Solid(4, 4, orvik::Color(1.0f, 0.0f, 0.0f, 0.5f)));
    EXPECT_EQ(m.GetFreeIndex(), 3);

    // The merge reads the input and the retained slot 2 and draws into the free slot 3, because a
    // pass must not sample the texture it writes. The retained role then moves to 3.
    m.RetainForBlit("merge");
    EXPECT_EQ(m.RetainIndex(), 3);
    EXPECT_EQ(m.GetFreeIndex(), 2);  // the old retained slot is free again
    const std::vector<int> merged = Pixel0(*m.GetRetainTex());
    // Source-over: red at half coverage over blue.
    EXPECT_NEAR(merged[0], 128, 2);
    EXPECT_NEAR(merged[1], 0, 1);
    // Blue keeps 1 - 0.5 of its strength, about 128. Alpha is 0.5 + 1 * (1 - 0.5) = 1, so the
    // result is fully opaque.
    EXPECT_NEAR(merged[2], 128, 2);
    EXPECT_EQ(merged[3], 255);
    // The merge unbinds its top texture afterwards, so the material holds no reference to it
    // between merges.
    EXPECT_EQ(m.RetainEffect()->GetMaterial()->GetTexture("_InputTexTop"), nullptr);
}

TEST(TextureRenderManager, GetFinalOnAFreshManagerMergesTheInputAlone) {
    ETTextureRenderManager m(ET::ETSizeEntity(4, 4));
    m.BlitInputTex(Solid(4, 4, orvik::Color(0.0f, 1.0f, 0.0f, 1.0f)));
    auto final = m.GetFinal("f");
    EXPECT_EQ(m.RetainIndex(), 2);
    // The caller gets the manager's own slot texture and not a copy, so later drawing into that
    // slot changes it.
    EXPECT_EQ(final, m.RenderTexs()[2]);
    EXPECT_EQ(Pixel0(*final), (std::vector<int>{0, 255, 0, 255}));
    // With a retained slot, GetFinal draws nothing more.
    EXPECT_EQ(m.GetFinal("again"), final);
    EXPECT_EQ(m.RetainIndex(), 2);
}

TEST(TextureRenderManager, FailuresAndRelease) {
    EXPECT_THROW(ETTextureRenderManager(0, 4), std::invalid_argument);
    ETTextureRenderManager m(4, 4);
    EXPECT_THROW(m.BlitRetainTex(Solid(4, 4, orvik::Color(1, 1, 1, 1))), std::logic_error);
    const auto first = m.RenderTexs();
    m.Release();
    // Release() drops the merge effect too, which is why RetainForBlit() throws below.
    EXPECT_EQ(m.RetainEffect(), nullptr);
    EXPECT_THROW(m.RetainForBlit("x"), std::logic_error);
    // The next use makes four new textures.
    const auto& again = m.RenderTexs();
    ASSERT_EQ(again.size(), 4u);
    // Checks the shape and not the digits: a slash, the digit groups in brackets, the given tag
    // between asterisks, then <Retain>.
    EXPECT_EQ(std::regex_match(ETTextureRenderManager::GetFrameTag("T"),
                               std::regex(R"(/\[\d\d-\d\d-\d\d\.\d\d\d\]\*T\*<Retain>)")),
              true)
        << ETTextureRenderManager::GetFrameTag("T");
}

TEST(MotionTileTestSwitches, OneRegisteredInstance) {
    ET::MotionTileTestScript* first = ET::MotionTileTestScript::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "MotionTileTestScript");
    EXPECT_EQ(ET::MotionTileTestScript::Instance(), first);
    // Set through one pointer and read back through Instance(), which shows that the switches live
    // in one shared object.
    first->USE3D = true;
    first->TestNumber = orvik::Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(ET::MotionTileTestScript::Instance()->USE3D);

    // A second one removes its own object.
    orvik::GameObject* other = orvik::GameObject::Create("Second");
    auto* second = other->AddComponent<ET::MotionTileTestScript>();
    // The newcomer is disabled at once, but its object goes away later, when the main thread's
    // pending work runs.
    EXPECT_FALSE(second->enabled());
    orvik::MainThread::RunPending();
    EXPECT_EQ(orvik::GameObject::Find("Second"), nullptr);
    EXPECT_EQ(ET::MotionTileTestScript::Instance(), first);

    // Once the registered one is gone, a new one is made.
    orvik::GameObject::DestroyImmediate(&first->gameObject());
    ET::MotionTileTestScript* fresh = ET::MotionTileTestScript::Instance();
    ASSERT_NE(fresh, nullptr);
    // The true set on the first instance is not carried over: a new instance starts from the
    // defaults.
    EXPECT_FALSE(fresh->USE3D);
    // The instance is shared by the whole process, so it is removed here and not left for later
    // tests.
    orvik::GameObject::DestroyImmediate(&fresh->gameObject());
}

}  // namespace
}  // namespace texture_kit_test
