// The base view engine's own start-up and clean-up (which the preview view replaces), with the
// bridge-texture registry and frame-analysis singletons they use, and the magnifier.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HostViewSupport.h"
#include "host/view/ZR_CallNativeLiteEdit.h"
#include "native/bridge/ZRBridgeTextureManager.h"
#include "native/capability/ZRFrameCapability.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/Runtime.h"

namespace hostview::lite_edit_base_test {
namespace {

using Native = ZRCoreRender::LiteEdit::Native::ZR_CallNativeLiteEdit;

// The base with its own start-up (Initialize is not replaced).
class BaseLiteEdit : public ZRCoreRender::LiteEdit::ZRLiteEditEngine {
public:
    void UpdateViewInfoByTexture(const std::shared_ptr<orvik::gpu::Texture>&, std::optional<orvik::Vector2Int>) override {}
    // Hands back a task that is already finished with a default colour, so a caller has no frame
    // to wait for.
    orvik::Task<orvik::Color> ReadScreenColorAtPointAsync(orvik::Vector2) override {
        return orvik::Task<orvik::Color>::FromResult(orvik::Color());
    }
};

class LiteEditBaseTest : public ViewEngineTest {
protected:
    // Builds LiteEdit > Container > Final and Mask, and adds the engine component last. Its
    // start-up runs while it is being added, as the first test shows by reading sizes straight
    // after this call, so the quads must exist by then.
    BaseLiteEdit* MakeBase() {
        object = orvik::GameObject::Create("LiteEdit");
        auto* container = orvik::GameObject::Create("Container");
        container->SetParent(object);
        for (const char* name : {"Final", "Mask"}) {
            auto* quad = orvik::GameObject::Create(name);
            quad->SetParent(container);
            quad->AddComponent<ZRViewQuadRenderer>(
                std::make_shared<orvik::gpu::Material>(orvik::gpu::Shader::Find(ZR_OrvikAE_View::kBoardShader)));
        }
        return object->AddComponent<BaseLiteEdit>();
    }
    orvik::GameObject* object = nullptr;
};

TEST_F(LiteEditBaseTest, StartUpReadsTheViewSizeFromTheHostAndReportsPreparedTwoFramesLater) {
    std::vector<std::string> calls;
    // The listener is set before the base is made, because OnEditLiteWillLoad is sent during
    // start-up and would otherwise be missed.
    Native::SetListener([&](std::string_view name, const nlohmann::ordered_json&) { calls.emplace_back(name); });
    BaseLiteEdit* base = MakeBase();
    EXPECT_EQ(base->engineViewSize().x, 1080);
    EXPECT_EQ(base->engineViewSize().y, 1920);
    // The logical screen is 720 units wide here: 1080x1920 gives 1920 * 720 / 1080 = 1280 for the
    // height.
    EXPECT_FLOAT_EQ(base->CurrentScreenSize().x, 720.0f);
    EXPECT_FLOAT_EQ(base->CurrentScreenSize().y, 1280.0f);
    EXPECT_EQ(base->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::ToDefault);
    EXPECT_TRUE(base->hasMagnifier());
    EXPECT_TRUE(ZRCoreRender::ZRBridgeTextureManager::HasInstance());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "OnEditLiteWillLoad");
    const auto prepared = [&] { return std::count(calls.begin(), calls.end(), "OnEditLitePrepareSuccess"); };
    Step(1);
    EXPECT_EQ(prepared(), 0);
    Step(1);
    EXPECT_EQ(prepared(), 1);
    // The listener refers to the local vector, so it is removed before that vector goes away.
    Native::SetListener(nullptr);
}

TEST_F(LiteEditBaseTest, CleanUpReleasesTheNativeSingletonsAndTheMagnifier) {
    BaseLiteEdit* base = MakeBase();
    auto bridge = ZRCoreRender::ZRBridgeTextureManager::Instance()->GetBridgeTexture(2, 2);
    ASSERT_NE(bridge->texturePtr(), 0);
    // The frame capability holds a source copy, a cached person mask and a face query still waiting.
    auto capability = ZRCoreRender::ZRFrameCapability::Instance();
    capability->UpdateSourceFrameTextureAndReset(orvik::gpu::Texture2D::Create(4, 2));
    auto& library = host->frameAnalysis();
    // The order matters. The mask is asked for before DeliverAll, so it completes and is cached;
    // the faces are asked for after it, so that query is still open when the clean-up starts.
    auto mask = capability->GetPersonMaskingResult();
    library.DeliverAll();
    ASSERT_TRUE(mask.IsCompleted());
    auto cachedMask = std::dynamic_pointer_cast<ZRCoreRender::ZRBridgeTexture>(mask.GetResult());
    ASSERT_NE(cachedMask, nullptr);
    auto faces = capability->GetFaceDetectResult();
    ASSERT_FALSE(faces.IsCompleted());

    // The clean-up is a task that needs a frame to finish, hence the step before its result is
    // read.
    auto done = base->CleanUp();
    Step(1);
    ASSERT_TRUE(done.IsCompleted());
    done.GetResult();
    EXPECT_FALSE(ZRCoreRender::ZRBridgeTextureManager::HasInstance());
    EXPECT_FALSE(ZRCoreRender::ZRFrameCapability::HasInstance());
    // The registry released its texture: no GPU memory, no handle.
    EXPECT_EQ(bridge->texturePtr(), 0);
    EXPECT_FALSE(bridge->IsCreated());
    EXPECT_EQ(capability->sourceTexture, nullptr);
    EXPECT_EQ(capability->personMaskTexture, nullptr);
    EXPECT_EQ(cachedMask->texturePtr(), 0);
    // The waiting query ended with its empty result; its request holds no handle.
    ASSERT_TRUE(faces.IsCompleted());
    EXPECT_TRUE(faces.GetResult()->empty());
    EXPECT_EQ(ZRCoreRender::ZRFrameCapability::PendingRequestCount(), 0u);
    EXPECT_FALSE(base->hasMagnifier());
    // The quad itself survives the clean-up. Its main texture has become the shared black one, so
    // it no longer refers to a released output.
    const auto shown = base->previewQuad()->sharedMaterial()->GetTexture(orvik::gpu::Shader::PropertyToID("_MainTex"));
    EXPECT_EQ(shown, orvik::gpu::Texture2D::blackTexture());
}

TEST_F(LiteEditBaseTest, APaintStepWithTheMagnifierDrawsItAndReportsItsTexture) {
    BaseLiteEdit* base = MakeBase();
    std::vector<std::int64_t> handles;
    Native::SetListener([&](std::string_view name, const nlohmann::ordered_json& a) {
        if (name == "OnEditLiteMagnifierChanged") handles.push_back(a["tex"].get<std::int64_t>());
    });
    object->SendMessage("OnBrushPaintGesturePanChanged", "0.5,0.5,1");
    // The report comes from the frames, not from the message itself. Two frames still give a
    // single report, with a texture handle that is not 0.
    Step(2);
    Native::SetListener(nullptr);
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_NE(handles[0], 0);
    (void)base;
}

}  // namespace
}  // namespace hostview::lite_edit_base_test
