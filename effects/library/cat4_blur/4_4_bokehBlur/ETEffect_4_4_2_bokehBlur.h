#pragma once
// ETEffect_4_4_2_bokehBlur: the bokeh, lens and iris blur with a kernel file read at every
// render. The blur size is _BlurSigma x the preview width / 480 pixels, stretched by _Scale and
// made odd (getMaterialInfo); the layer is prepared in a gamma space (pass 4) at its size, brought
// to 0.7 or half of it by _Quality 1 or 0, blurred by the components of the ".svd" kernel
// (ETBokehKernel, passes 0, 1 and 2, turned by _Degree) and mapped back into the output.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_4_2_bokehBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // _Balance -> the gamma only; _BlurSigma -> _width = _height = value x preview width / 480
    // (not written); other keys written.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // _Scale -> _scalex, _scaley (not written); other keys written.
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;
    // _Quality -> _quality (not written); an integer _Degree -> _angle; other keys written.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // A new "_Intensity" path is kept for the next render; other keys are ignored.
    void SetupUrlDataValue(const std::string& key, const std::string& value) override;
    // passIndex is not used. Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    void DoRelease() override;

    // Frees the kernel when present and reads the file again.
    void CreateSVD();
    void clearSVD();
    static std::vector<std::uint8_t> SubByte(const std::vector<std::uint8_t>& srcBytes, std::int32_t startIndex,
                                             std::int32_t length);
    // (odd(nearest(_width x _scalex)), odd(nearest(_height x _scaley)), nearest(_angle)): nearest
    // with ties to even, odd(n) = n for odd n, n - 1 for even n, 0 for 0.
    orvik::Vector3 getMaterialInfo() const;
    // 1 for a _Quality above 1, 0.7 for 1, else 0.5.
    double getCompressRatio() const;

    const std::shared_ptr<orvik::gpu::Texture2D>& KernelTexture() const { return _svdTxt; }

private:
    friend class ETBokehKernel;

    // The step between taps of each pass in working pixels, for the blur size `info` (x, y).
    ETBokehKernel::TapSteps TapSteps(const orvik::Vector3& info) const;

    std::shared_ptr<orvik::gpu::Texture2D> _svdTxt;
    std::string _svdFile;
    double _exposure = 0.0;
    bool _svdChanged = true;
    double _width = 0.0, _height = 0.0;
    double _scalex = 0.0, _scaley = 0.0;
    std::int32_t _quality = 0;
    std::int32_t _angle = 0;
};

}  // namespace ET
