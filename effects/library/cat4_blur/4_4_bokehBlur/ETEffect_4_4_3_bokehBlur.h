#pragma once
// ETEffect_4_4_3_bokehBlur: the bokeh blur 4_4_1 under its own key and description. The layer is
// prepared in a gamma space at a working size that shrinks as the blur grows
// (calDownsampleRatio), blurred by the components of a ".svd" kernel (ETBokehKernel, passes 0, 1
// and 2) stretched by _Scale, turned by _Rotation and spaced _BlurSigma working pixels apart, and
// mapped back into the output.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/Texture.h"

namespace ET {

class ETEffect_4_4_3_bokehBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Degree -> _Rotation, _Balance -> the gamma only, _BlurSigma times the preview width / 480.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // A new "_Intensity" path frees the kernel; the next render loads the file.
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // See ETBokehFileBlur::DoBlitVersions1And3; passIndex is not used. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    void DoRelease() override;

    // Loads the kernel file once per path into _svdTxt, with _WaveWidth and _WaveHeight.
    void CreateSVD();
    void clearSVD();
    static std::vector<std::uint8_t> SubByte(const std::vector<std::uint8_t>& srcBytes, std::int32_t startIndex,
                                             std::int32_t length);
    float calDownsampleRatio() const;

    // The kernel texture (RGBAFloat, W x H), or nullptr.
    const std::shared_ptr<orvik::gpu::Texture2D>& KernelTexture() const { return _svdTxt; }

private:
    friend class ETBokehKernel;
    friend struct ETBokehFileBlur;

    std::shared_ptr<orvik::gpu::Texture2D> _svdTxt;
    std::string _svdFile;
    double _exposure = 0.0;
    std::int32_t blurCoreSize = 21;
};

}  // namespace ET
