// The core-render kit's base classes: texture sizing and camera of the render core, the render
// item's defaults, and the resource loader's material and texture cache.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "platform/runtime/GameObject.h"
#include "render/kit/ZRCoreRenderBase.h"

namespace core_render_base_test {
namespace {

using namespace ZRCoreRender;

// Adds nothing of its own, so the test sees the behaviour of the base class alone.
class TestCore : public ZRCoreRenderBase {};
class TestLoader : public ZRRenderCoreResourceLoaderBase {};

TEST(CoreRenderBase, InitializeAndTextureInfo) {
    orvik::GameObject* object = orvik::GameObject::Create("Core");
    // The component belongs to its object: this raw pointer is good until DestroyImmediate() at
    // the end of the test.
    auto* core = object->AddComponent<TestCore>();
    EXPECT_TRUE(core->IsEnableRender);
    EXPECT_TRUE(core->RenderDictionary.empty());
    core->Initialize();
    EXPECT_TRUE(core->IsInitialized);
    EXPECT_NE(core->_commandRender, nullptr);
    // The base version has nothing to wait for; its task is complete on return, even with a null
    // argument.
    EXPECT_TRUE(core->RenderOneFrameAsync(nullptr, false).IsCompleted());

    // Only the cache textures that exist are sized; the output always is.
    core->Cache2Texture = orvik::gpu::RenderTexture::Make(4, 4);
    // Has to be set before UpdateTextureInfo(), which builds the view matrix from the position at
    // that moment.
    core->position = orvik::Vector3(10.0f, 0.0f, 0.0f);
    // The first size goes to the textures, the second to the camera.
    core->UpdateTextureInfo(orvik::Vector2Int(64, 32), orvik::Vector2Int(1080, 1920));
    EXPECT_EQ(core->CurrentRenderSize, orvik::Vector2Int(64, 32));
    EXPECT_EQ(core->Cache1Texture, nullptr);
    ASSERT_NE(core->Cache2Texture, nullptr);
    EXPECT_EQ(core->Cache2Texture->width(), 64);
    EXPECT_EQ(core->Cache2Texture->name(), "Cache2Texture");
    ASSERT_NE(core->OutputTexture, nullptr);
    EXPECT_EQ(core->OutputTexture->height(), 32);
    EXPECT_EQ(core->OutputTexture->name(), "RenderOutput");
    // 1080 x 1920 is scaled by 2/3 to 720 x 1280, which keeps the aspect ratio. The 64 x 32
    // texture size plays no part.
    EXPECT_FLOAT_EQ(core->InnderRenderSize.x, 720.0f);
    EXPECT_FLOAT_EQ(core->InnderRenderSize.y, 1280.0f);
    // The projection is centred on the origin, so its bounds are half the inner size to either
    // side: 720 / 2 = 360 and 1280 / 2 = 640.
    EXPECT_EQ(core->_p_matrix, orvik::Matrix4x4::Ortho(-360.0f, 360.0f, -640.0f, 640.0f, 0.0f, 500.0f));
    // The eye stands 100 units from the core's position along negative z and looks straight at it,
    // so moving the core moves the camera along.
    EXPECT_EQ(core->_v_matrix, orvik::Matrix4x4::LookAt(orvik::Vector3(10.0f, 0.0f, -100.0f),
                                                        orvik::Vector3(10.0f, 0.0f, 0.0f), orvik::Vector3(0, 1, 0)));
    // A zero side leaves no aspect ratio to scale by, so it is refused.
    EXPECT_THROW(core->UpdateTextureInfo(orvik::Vector2Int(8, 8), orvik::Vector2Int(0, 8)), std::invalid_argument);

    core->Dispose(true);
    EXPECT_EQ(core->OutputTexture, nullptr);
    EXPECT_EQ(core->Cache2Texture, nullptr);
    orvik::GameObject::DestroyImmediate(object);
}

TEST(CoreRenderItemBase, Defaults) {
    ZRCoreRenderItemBase item;
    EXPECT_TRUE(item.IsEnableRender);
    item.Initialize();
    EXPECT_TRUE(item.IsInitialized);
    orvik::gpu::CommandBuffer cmd;
    auto in = orvik::gpu::RenderTexture::Make(2, 2);
    // This overload answers directly with a bool and leaves InTexture unset; the one with three
    // arguments below stores the input and answers false through a task.
    EXPECT_TRUE(item.RenderWithCommandBuffer(cmd, in, nullptr, nullptr));
    EXPECT_EQ(item.InTexture, nullptr);
    auto answer = item.RenderWithCommandBuffer(cmd, in, nullptr);
    EXPECT_FALSE(answer.GetResult());
    EXPECT_EQ(item.InTexture, in);
    item.Dispose(false);
    EXPECT_FALSE(item.IsInitialized);
}

TEST(CoreRenderResourceLoader, CachesMaterialsAndTextures) {
    orvik::GameObject* object = orvik::GameObject::Create("Loader");
    auto* loader = object->AddComponent<TestLoader>();
    loader->Preload();
    auto material = loader->CreateMaterial("ZRVideoRender/FixedOrientation");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(loader->cache().size(), 1u);
    // A missing shader throws, unlike a missing texture, which falls back to black further down.
    EXPECT_ANY_THROW(loader->CreateMaterial("ZRVideoRender/NoSuchShader"));

    auto lut = loader->LoadTexture("CubeFile/lut64_org.png");
    ASSERT_NE(lut, nullptr);
    // Being non-null proves nothing here, because a failed load also returns a texture: the shared
    // black one.
    EXPECT_NE(lut, orvik::gpu::Texture2D::blackTexture());
    EXPECT_EQ(loader->LoadTexture("CubeFile/lut64_org.png"), lut);  // from the table
    EXPECT_EQ(loader->internalTextureResource().size(), 1u);

    // A missing resource and a file that is no image give the black texture, not stored.
    EXPECT_EQ(loader->LoadTexture("CubeFile/missing.png"), orvik::gpu::Texture2D::blackTexture());
    EXPECT_EQ(loader->LoadTexture("ZRVideoRender/FixedOrientation.shader"), orvik::gpu::Texture2D::blackTexture());
    EXPECT_EQ(loader->internalTextureResource().size(), 1u);

    // Paths and property names are paired by position, so both lists need the same length; two
    // paths against one name throw below.
    loader->LoadTexture(*material, {"CubeFile/lut64_org.png"}, {"_MainTex"});
    EXPECT_EQ(material->GetTexture("_MainTex"), lut);
    EXPECT_THROW(loader->LoadTexture(*material, {"a", "b"}, {"_MainTex"}), std::invalid_argument);

    loader->Dispose();
    EXPECT_TRUE(loader->internalTextureResource().empty());
    orvik::GameObject::DestroyImmediate(object);
}

}  // namespace
}  // namespace core_render_base_test
