// The 1_44_scatterRepeat family. SKELETON: this test fails until the effect draws something; replace it
// with the family's real checks (values computed by hand or by a CPU formula, never read back
// from the effect), then delete this note.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace {

constexpr int kSize = 16;

// A known non-trivial input: red and green gradients, blue and alpha fixed.
std::vector<std::uint8_t> Gradient() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (int v : {x * 16, y * 16, 64, 255}) px.push_back(static_cast<std::uint8_t>(v));
    return px;
}

TEST(Skeleton_ETEffect_1_44_0_scatterRepeat, SkeletonDrawsSomethingOtherThanACopyOrBlack) {
    const std::vector<std::uint8_t> pixels = Gradient();
    auto input = orvik::gpu::Texture2D::Create(kSize, kSize);
    input->setFilterMode(orvik::gpu::FilterMode::Point);
    input->LoadRawTextureData(pixels);
    input->Apply();

    auto effect = ET::ETEffectFactory::GetEffect("1_44_0");
    ASSERT_TRUE(effect->LoadEffectAsync("").GetResult());
    effect->UpdateEffectParameterAsync(std::make_shared<ET::ETEffectParamEntity>(
        "_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(input), orvik::gpu::Shader::PropertyToID("_InputTex")));
    auto out = orvik::gpu::RenderTexture::Make(kSize, kSize);
    out->Create();
    effect->Render(nullptr, out).GetResult();
    const std::vector<std::uint8_t> got = orvik::gpu::ReadPixelsBlocking(*out);

    bool differsFromCopy = got.size() != pixels.size();
    for (size_t i = 0; i < got.size() && i < pixels.size(); ++i)
        differsFromCopy = differsFromCopy || got[i] > pixels[i] + 1 || pixels[i] > got[i] + 1;
    const bool black = got == std::vector<std::uint8_t>(got.size(), 0);
    EXPECT_TRUE(differsFromCopy && !black)
        << "ETEffect_1_44_0_scatterRepeat is a skeleton: it copies its input or draws nothing. Write the effect's schema and passes "
           "and replace this test with the family's real checks.";
}

}  // namespace
