/*
 * Scores two pictures on the CPU, then lets the shader show the result. DoBlit copies both
 * material textures into CPU textures, compares their pixels, stores the score in the material and
 * hands over to the base draw. The read-back is repeated for each render, so its cost grows with
 * the picture size.
 */
#include "effects/library/cat10_light/10_11_qualityTest/ETEffect_10_11_0_qualityTest.h"

#include <vector>

#include "common/NumberText.h"
#include "common/effects/COMDebug.h"
#include "common/effects/COMTextureHelper.h"
#include "common/numerics/CpuImage.h"
#include "common/numerics/QualityTest.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {
using Items = std::vector<std::pair<std::string, std::string>>;

// A CPU texture in RGBA32 of the texture's size holding its pixels.
COMTextureHelper::Texture2DPtr CpuCopy(const ETEffect::TexturePtr& texture) {
    const auto format = orvik::gpu::TextureFormat::RGBA32;
    // One format serves both for reading the bytes and for loading them, so their layout fits the
    // new texture. The caller has to release the copy.
    return COMTextureHelper::LoadRawTextureData(COMTextureHelper::GetRawTextureData(texture, format), texture->width(),
                                                texture->height(), format);
}

orvik::CpuImage ImageOf(const COMTextureHelper::Texture2DPtr& cpu) {
    return orvik::CpuImage(cpu->width(), cpu->height(),
                           COMTextureHelper::GetPixels(cpu, orvik::gpu::TextureFormat::RGBA32));
}
}  // namespace

std::string ETEffect_10_11_0_qualityTest::GetEffectDescription() { return "<10_11_0>[质量测试]"; }

std::int32_t ETEffect_10_11_0_qualityTest::GetVersion() { return 20240328; }

ETEffectParamList ETEffect_10_11_0_qualityTest::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::UrlInput, "", "原图");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "", "对比图");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "效果对比",
                 CreateListStyle(Items{{"RGB", "0"}, {"A", "1"}, {"R", "2"}, {"G", "3"}, {"B", "4"}}));
    return list;
}

ETRenderStatus ETEffect_10_11_0_qualityTest::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                    const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                    const ExtProducer& ext) {
    using F = ETShaderFactory;
    COMTextureHelper::Texture2DPtr a = CpuCopy(GetMatTexture(F::P_InputTex));
    COMTextureHelper::Texture2DPtr b = CpuCopy(GetMatTexture(F::P_InputTex1));
    // The shapes may differ if the pixel counts agree: 8 x 8 against 16 x 4 is scored over 64
    // pixels, while 8 x 8 against 8 x 6 gives -1. Both images are taken before the copies are
    // released.
    const float score = QualityTest::SSIMior::Compare(ImageOf(a), ImageOf(b));
    // Has to be set before the base draw, because pass 0 takes the length of the bar from _Ratio.
    SetupDoubleValue(F::S_Ratio, F::P_Ratio, score);
    COMTextureHelper::ReleaseTexture2D(a);
    COMTextureHelper::ReleaseTexture2D(b);

    const float loadDiff = score;
    COMDebug::Log(
        COMDebug::LogType::Log, [loadDiff] { return "相似度：" + orvik::NumberText::FormatSingleGeneral(loadDiff); }, this);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_10_11_0_qualityTest);

}  // namespace ET
