/*
 * Blurs the layer with a separable kernel derived from a picture, and caches that kernel between
 * renders. The setters store their values and raise _svdChanged when the picture, the angle, the
 * stretch or the blur amount changes; only a successful CreateSVD lowers it again. DoBlit works
 * out the kernel size, copies the layer if there is nothing to blur, rebuilds a marked kernel,
 * prefilters the layer into a smaller float image, runs the components over it and copies the
 * result out.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_6_bokehBlur.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_4_4_6_bokehBlur::GetEffectDescription() { return "<4_4_6>[散景模糊][CPU分解]"; }

std::int32_t ETEffect_4_4_6_bokehBlur::GetVersion() { return 20230607; }

ETEffectParamList ETEffect_4_4_6_bokehBlur::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Rank", ETParamType::Int, "8", "迭代次数", CreateSliderStyle(1, 8));
    AddParamDesc(list, "_Balance", ETParamType::Double, "3.5", "Gamma", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_Quality", ETParamType::Double, "0.5", "模糊质量", CreateSliderStyle(0.1, 1));
    AddParamDesc(list, "_BlurSigma", ETParamType::Double, "0.5", "模糊程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度增强", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.8", "高光阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0.1", "阴影阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::UrlData, "ET_Bokeh_12.png", "素材");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "拉伸", CreateSliderStyle(0.1, 5));
    AddParamDesc(list, "_Degree", ETParamType::Int, "0", "旋转角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_ModeA", ETParamType::Int, "0", "采样", CreateListStyle(Items{{"正常", "0"}, {"增强", "1"}}));
    return list;
}

void ETEffect_4_4_6_bokehBlur::SetupUrlDataValue(const std::string& key, const std::string& value) {
    // Setting the same path again returns here, so the picture and kernel on the GPU survive
    // repeated parameter updates.
    if (key != F::S_Intensity || value == _fileMaterial) return;
    releaseSVD();
    _fileMaterial = value;
    // The mark makes the next render rebuild the kernel that was just freed.
    _svdChanged = true;
}

void ETEffect_4_4_6_bokehBlur::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_Degree) {
        // _degree starts at 0, so comparing values alone would skip a first _Degree of 0 and leave
        // _rotation at its initial ones. _degreeApplied lets that first call through.
        if (!_degreeApplied || value != _degree) {
            _degreeApplied = true;
            _degree = value;
            // The kernel is turned a quarter further than the parameter says: _Degree 0 passes 90,
            // _Degree 45 passes 135.
            _rotation = ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value + 90), 0, true);
            _svdChanged = true;
        }
        return;
    }
    if (key == F::S_ModeA) {
        // No kernel mark is needed, because this flag only alters the working image size in
        // DoBlit.
        _compress = value == 1;
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_4_4_6_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Balance) {
        _exposure = value;
    } else if (key == F::S_Scale) {
        // The comparison must come before the assignment; an unchanged value keeps the cached
        // kernel. _BlurSigma below follows the same rule, since both enter KernelSize.
        if (value != _scalex) _svdChanged = true;
        _scalex = value;
    } else if (key == F::S_BlurSigma) {
        if (value != _blurSigma) _svdChanged = true;
        _blurSigma = value;
    } else if (key == F::S_Quality) {
        // The quality scales the working image and not the kernel, so the kernel stays valid.
        _quality = value;
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

double ETEffect_4_4_6_bokehBlur::maxBlurSize() {
    // The first positive result is kept, so a later change of the preview size does not alter the
    // kernel size.
    if (_preRatio > 0) return _preRatio;
    const ETSizeEntity preview = PreviewSize();
    // For a 1080 x 1920 preview this is 1080 / 480 x 15 = 33.75.
    _preRatio = static_cast<double>(std::min(preview.width, preview.height)) / 480.0 * 15.0;
    return _preRatio;
}

// The cast drops the fraction: _BlurSigma 0.5, a reference of 33.75 and _Scale 1 give 16.875,
// hence 16.
int ETEffect_4_4_6_bokehBlur::KernelSize() { return static_cast<int>(_blurSigma * maxBlurSize() * _scalex); }

orvik::Vector4 ETEffect_4_4_6_bokehBlur::getMaterialInfo() {
    const float size = static_cast<float>(KernelSize());
    return {size, size, _rotation.z, 0};
}

void ETEffect_4_4_6_bokehBlur::releaseSVD() {
    if (_textMaterial) COMTextureHelper::FreeRenderTexture(_textMaterial);
    // Resetting the pointer after freeing keeps a second call from freeing the same texture twice.
    _textMaterial.reset();
    if (_textSVD) COMTextureHelper::FreeRenderTexture(_textSVD);
    _textSVD.reset();
}

bool ETEffect_4_4_6_bokehBlur::CreateSVD() {
    RenderTexturePtr kernel =
        ETBokehKernel::BuildPictureKernel(*this, _textMaterial, _fileMaterial, KernelSize(), _rotation, {0, 1});
    // A failed build returns before the old kernel or the mark is touched.
    if (!kernel) return false;
    if (_textSVD) COMTextureHelper::FreeRenderTexture(_textSVD);
    _textSVD = std::move(kernel);
    _svdChanged = false;
    return true;
}

ETRenderStatus ETEffect_4_4_6_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t rank = GetMatInteger(F::P_Rank);
    // Taken once and used for the tests, the resolution and the shader values; it matches the size
    // CreateSVD computes, as no parameter changes during the render.
    const int size = KernelSize();
    // A rank below 1 has no component to draw: the layer goes through as for 0.
    if (size <= 1 || rank < 1) {
        DoBlitByShaderID(F::P_InputTex, output, ext);
        return ETRenderStatus::Rendered;
    }
    const TexturePtr layer = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(layer != nullptr, [] { return std::string("<4_4_6> 散景模糊：没有输入纹理 _InputTex"); });
    // The smaller image by area sets the working resolution, with the layer winning a tie. The
    // products are formed in 64 bits so that large sizes cannot overflow an int.
    const bool outputSmaller = static_cast<long long>(output->width()) * output->height() <
                               static_cast<long long>(layer->width()) * layer->height();
    const int refW = outputSmaller ? output->width() : layer->width();
    const int refH = outputSmaller ? output->height() : layer->height();
    double q = _quality;
    // With r = size / maxBlurSize this equals q x (0.5 + r / 3): near half of q for small kernels,
    // and q itself at r = 1.5. For q 0.5, size 16 and a reference of 33.75, r is 0.474 and q
    // becomes 0.329, so a width of 1920 gives m = 631. The division is defined because a size
    // above 1 needs a nonzero reference.
    if (_compress) q = q + (q * -0.5) * ((size / maxBlurSize()) / -1.5 + 1);
    // A working image needs one texel at least.
    const int m = std::max(1, static_cast<int>(q * refW));
    const int n = std::max(1, static_cast<int>(q * refH));

    // The rebuild runs only for a marked kernel, and before the temporary is taken, so this return
    // has nothing to release.
    if (_svdChanged && !CreateSVD()) {
        Blit(layer, output);
        return ETRenderStatus::Rendered;
    }

    const RenderTexturePtr source = GetTemporary(m, n, 0, orvik::gpu::RenderTextureFormat::ARGBFloat);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, layer, "");
    SetMatFloat(F::P_Exposure, static_cast<float>(_exposure));
    ETEffect::DoBlit(rfi, nrfi, source, 2, ext);
    const float sizeF = static_cast<float>(size);
    // The kernel covers size texels of the working image: 16 taps on a width of 631 span 0.0254 of
    // it, about 49 pixels of a 1920 wide layer. A lower working resolution therefore widens the
    // blur seen in the output.
    SetMatVector(F::P_BlurSize, orvik::Vector4(sizeF, sizeF, sizeF / static_cast<float>(source->width()),
                                               sizeF / static_cast<float>(source->height())));
    ETBokehKernel::Temporaries loop = ETBokehKernel::RunComponents(
        *this, rank, source, _textSVD, _exposure, {3, 4, 5}, [](ETBokehKernel::Temporaries& t) { return t.b; }, rfi,
        nrfi);
    // The result lies in the loop's own temporary b, so it must be copied out before Release gives
    // the loop's images back.
    Blit(loop.b, output);
    ETBokehKernel::Release(*this, loop);
    ReleaseTemporary(source);
    return ETRenderStatus::Rendered;
}

void ETEffect_4_4_6_bokehBlur::DoRelease() {
    releaseSVD();
    ETEffect::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_4_4_6_bokehBlur);

}  // namespace ET
