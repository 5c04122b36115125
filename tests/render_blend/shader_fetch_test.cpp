// The GPU layer's support for framebuffer fetch: a stage's #extension lines move before the
// generated declarations, and GL_EXT_shader_framebuffer_fetch makes fragColor inout.
#include <gtest/gtest.h>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"

namespace shader_fetch_test {
namespace {

// With blend=off the pipeline mixes in nothing of its own, so the target's pixel can reach the
// result just through the fetch: fragColor holds the cleared colour when main starts and is
// replaced by half of it plus _Add.
TEST(ShaderFramebufferFetch, FragmentReadsTheTargetPixelThroughInoutFragColor) {
    const char* text =
        "#property _Add vector 0 0 0 0\n"
        "#pass 0 blend=off\n"
        "#extension GL_EXT_shader_framebuffer_fetch : require\n"
        "void main() { fragColor = fragColor * 0.5 + _Add; }\n";
    auto shader = orvik::gpu::Shader::FromSource(text, "fetch-test");
    auto material = std::make_shared<orvik::gpu::Material>(shader);
    material->SetVector("_Add", orvik::Vector4(0.25f, 0.0f, 0.0f, 0.0f));
    auto target = orvik::gpu::RenderTexture::Make(4, 4);
    orvik::gpu::CommandBuffer cmd("fetch");
    cmd.SetRenderTarget(target);
    cmd.ClearRenderTarget(false, true, orvik::Color(0.5f, 1.0f, 0.0f, 1.0f));
    cmd.DrawMesh(orvik::gpu::Mesh::FullScreenQuad(), orvik::Matrix4x4::identity, material);
    cmd.Execute();
    const auto px = orvik::gpu::ReadPixelsBlocking(*target);
    // (0.5, 1, 0, 1) * 0.5 + (0.25, 0, 0, 0)
    EXPECT_NEAR(px[0], 128, 1);
    // Half of full scale is 127.5 of 255, so the tolerance of 1 accepts either rounding, 127 or
    // 128.
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    EXPECT_NEAR(px[3], 128, 1);
}

TEST(ShaderFramebufferFetch, ExtensionLinesKeepTheirLineNumbersInMessages) {
    const char* text =
        "#pass 0\n"
        "#extension GL_EXT_shader_framebuffer_fetch : enable\n"
        "void main() {\n"
        "    fragColor = undefinedThing;\n"
        "}\n";
    auto shader = orvik::gpu::Shader::FromSource(text, "fetch-lines", "fetch-lines.shader");
    try {
        // FromSource runs outside the try, so the expected error has to come from here, where the
        // pass is compiled.
        shader->GetProgram(0, {});
        FAIL() << "the undefined name compiled";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("fetch-lines.shader:4"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace shader_fetch_test
