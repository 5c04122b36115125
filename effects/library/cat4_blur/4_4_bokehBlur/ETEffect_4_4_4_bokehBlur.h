#pragma once
// ETEffect_4_4_4_bokehBlur: the bokeh blur with a kernel file at the layer's full size. The layer
// is prepared in a gamma space (pass 4) into a working image S of its own size, blurred by the
// components of a ".svd" kernel (ETBokehKernel, passes 0, 1 and 2; _BlurSize 30) into the output;
// without a blur (rank or _BlurSigma 0, no kernel) S is only mapped back (pass 3).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/Texture.h"

namespace ET {

class ETEffect_4_4_4_bokehBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // As 4_4_1: _Degree -> _Rotation, _Balance -> the gamma only, _BlurSigma times the preview
    // width / 480.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // passIndex is not used. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    void DoRelease() override;

    void CreateSVD();
    void clearSVD();
    static std::vector<std::uint8_t> SubByte(const std::vector<std::uint8_t>& srcBytes, std::int32_t startIndex,
                                             std::int32_t length);

    const std::shared_ptr<orvik::gpu::Texture2D>& KernelTexture() const { return _svdTxt; }

private:
    friend class ETBokehKernel;
    friend struct ETBokehFileBlur;

    // The kernel's extent on the working image, in kernel sizes (the shaders' _BlurSize).
    static constexpr std::int32_t kBlurSize = 30;

    std::shared_ptr<orvik::gpu::Texture2D> _svdTxt;
    std::string _svdFile;
    double _exposure = 0.0;
};

}  // namespace ET
