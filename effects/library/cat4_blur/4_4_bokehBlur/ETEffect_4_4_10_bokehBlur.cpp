/*
 * Blurs the layer with a kernel held in a texture, then smooths the result with a Gaussian child
 * effect. The setters only record values and raise _svdChanged; the kernel itself is loaded or
 * drawn inside DoBlit, when it is first needed. File kernels stay until clearSVD drops them, while
 * picture kernels are rebuilt whenever the flag is up. DoBlit then prefilters into a reduced float
 * image, runs the kernel components over it, and passes the sum through the child to the output.
 * Each working texture goes back to the pool as soon as its last reader is done.
 */
#include "effects/library/cat4_blur/4_4_bokehBlur/ETEffect_4_4_10_bokehBlur.h"

#include <algorithm>
#include <utility>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_2_guassBlur.h"
#include "effects/library/cat4_blur/4_4_bokehBlur/ETBokehKernel.h"

namespace ET {

using F = ETShaderFactory;

ETEffect_4_4_10_bokehBlur::ETEffect_4_4_10_bokehBlur() : blurCoreSize(21) {}

std::string ETEffect_4_4_10_bokehBlur::GetEffectDescription() { return "<4_4_10>[散景模糊][PNG+Blur]"; }

std::int32_t ETEffect_4_4_10_bokehBlur::GetVersion() { return 20220615; }

ETEffectParamList ETEffect_4_4_10_bokehBlur::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Balance", ETParamType::Double, "3", "Gamma", CreateSliderStyle(1, 10));
    AddParamDesc(list, "_BlurSigma", ETParamType::Double, "0.5", "模糊程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0", "亮度增强", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Threshold", ETParamType::Double, "0.8", "高光阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0.1", "阴影阈值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ThresholdSmooth", ETParamType::Double, "0.5", "增强柔和", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::UrlData, "bokeh_hexagon.svd", "素材");
    AddParamDesc(list, "_Scale", ETParamType::Double, "0.8", "拉伸", CreateSliderStyle(0.1, 5));
    AddParamDesc(list, "_Degree", ETParamType::Double, "0", "旋转角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Rank", ETParamType::Int, "3", "迭代次数", CreateSliderStyle(1, 8));
    AddParamDesc(list, "_Quality", ETParamType::Double, "0.8", "模糊质量", CreateSliderStyle(0.1, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "1", "模式");
    return list;
}

void ETEffect_4_4_10_bokehBlur::SetupUrlDataValue(const std::string& key, const std::string& value) {
    // Setting the same path again keeps the loaded kernel, so a host may repeat its parameters
    // before each frame without causing a reload.
    if (key != F::S_Intensity || value == _svdFile) return;
    clearSVD();
    _svdFile = value;
    _svdChanged = true;
}

void ETEffect_4_4_10_bokehBlur::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Degree) {
        _rotate = ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value), 180, false);
        ETEffect::SetupVector4Value(F::S_Rotation, F::P_Rotation, _rotate);
        _svdChanged = true;
    } else if (key == F::S_Balance) {
        // Kept here because DoBlit needs it twice: as the _Exposure uniform and as an argument of
        // the component loop.
        _exposure = value;
    } else if (key == F::S_BlurSigma) {
        // The strength is relative to a preview 480 wide: 0.5 on a preview 960 wide is stored as
        // 1.0. DoBlit divides the same factor out again for the Gaussian child, so the two places
        // must agree.
        ETEffect::SetupDoubleValue(key, shaderID, value * PreviewSize().width / 480.0);
        _svdChanged = true;
    } else if (key == F::S_Scale) {
        if (value != _scale) {
            _scale = value;
            _svdChanged = true;
        }
        ETEffect::SetupDoubleValue(key, shaderID, value);
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

float ETEffect_4_4_10_bokehBlur::calDownsampleRatio() { return GetMatFloat(F::P_Quality); }

float ETEffect_4_4_10_bokehBlur::mapValue(float min, float max, float value, float toMin, float toMax) {
    // A range that starts below zero is scaled separately on each side, so 0 stays 0. From [-10,
    // 20] to [-1, 1], 5 gives 0.25 and -5 gives -0.5. The other branch is linear: 3 in [1, 5]
    // becomes 5 in [0, 10].
    if (min < 0) return value > 0 ? value / max * toMax : value / min * toMin;
    return (value - min) / (max - min) * (toMax - toMin) + toMin;
}

void ETEffect_4_4_10_bokehBlur::clearSVD() {
    // Both pointers are reset after the free, so a second call, for example from DoRelease after a
    // path change, frees nothing twice.
    if (_textMaterial) COMTextureHelper::FreeRenderTexture(_textMaterial);
    _textMaterial.reset();
    if (_svdTxt) COMTextureHelper::FreeRenderTexture(_svdTxt);
    _svdTxt.reset();
}

void ETEffect_4_4_10_bokehBlur::CreateSVD() {
    // A kernel already present ends the call, so a new file is read only after clearSVD has
    // dropped the old kernel.
    if (_svdTxt) return;
    ETBokehKernel::Texture2DPtr cpu = ETBokehKernel::LoadSvdFile(*this, _svdFile);
    if (!cpu) return;
    _svdTxt = ETBokehKernel::ToCountedFloatTexture(cpu);
}

bool ETEffect_4_4_10_bokehBlur::CreateSVDImage() {
    const float core = static_cast<float>(blurCoreSize);
    // With _Scale 0.8 and a stored _BlurSigma of 1.0 the product is 16.8, cut to 16 taps. Larger
    // products stop at 21.
    const int n = static_cast<int>(std::min(core, GetMatFloat(F::P_Scale) * GetMatFloat(F::P_BlurSigma) * core));
    SetupIntegerValue(F::S_WaveWidth, F::P_WaveWidth, n);
    SetupIntegerValue(F::S_WaveHeight, F::P_WaveHeight, n);
    RenderTexturePtr kernel = ETBokehKernel::BuildPictureKernel(*this, _textMaterial, _svdFile, n, _rotate, {5, 6});
    if (!kernel) return false;
    // The old kernel is freed only once its replacement exists.
    if (_svdTxt) COMTextureHelper::FreeRenderTexture(_svdTxt);
    _svdTxt = std::move(kernel);
    // Lowered only on success, so a failed build is tried again at the next draw.
    _svdChanged = false;
    return true;
}

ETRenderStatus ETEffect_4_4_10_bokehBlur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const std::int32_t rank = GetMatInteger(F::P_Rank);
    const float sigma = GetMatFloat(F::P_BlurSigma);
    const TexturePtr layer = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(layer != nullptr, [] { return std::string("<4_4_10> 散景模糊：没有输入纹理 _InputTex"); });
    if (GetMatInteger(F::P_Mode) != 0) {
        CreateSVD();
    } else if (_svdChanged && !CreateSVDImage()) {
        Blit(layer, output);
        return ETRenderStatus::Rendered;
    }
    // A rank below 1 has no component to draw: the layer goes through as for 0.
    if (rank < 1 || sigma == 0.0f || !_svdTxt) {
        Blit(layer, output);
        return ETRenderStatus::Rendered;
    }

    const float ratio = calDownsampleRatio();
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, layer, "");
    SetMatFloat(F::P_Exposure, static_cast<float>(_exposure));
    // A working image needs one texel at least.
    const int w2 = std::max(1, static_cast<int>(ratio * static_cast<float>(output->width())));
    const int h2 = std::max(1, static_cast<int>(ratio * static_cast<float>(output->height())));
    RenderTexturePtr source = GetTemporary(w2, h2, 0, orvik::gpu::RenderTextureFormat::ARGBFloat);
    // The prefilter reads _InputTex, so the layer has to be bound before this draw.
    ETEffect::DoBlit(rfi, nrfi, source, 4, ext);
    SetMatInteger(F::P_Width, source->width());
    SetMatInteger(F::P_Height, source->height());
    SetMatInteger(F::P_BlurSize, blurCoreSize);

    RenderTexturePtr sum;
    ETBokehKernel::Temporaries loop = ETBokehKernel::RunComponents(
        *this, rank, source, _svdTxt, _exposure, {0, 1, 2},
        [&](ETBokehKernel::Temporaries& t) {
            // The callback supplies the target of the combined result. It returns b and source to
            // the pool before asking for sum, which lets the pool reuse their memory. Resetting
            // t.b keeps the Release call after the loop from meeting a texture that was already
            // given back.
            ReleaseTemporary(t.b);
            t.b.reset();
            ReleaseTemporary(source);
            source.reset();
            sum = GetTemporary(w2, h2);
            return sum;
        },
        rfi, nrfi);
    ETBokehKernel::Release(*this, loop);

    const RenderTexturePtr blurred = GetTemporary(w2, h2);
    auto gauss = std::dynamic_pointer_cast<ETEffect_4_0_2_guassBlur>(GetOrCreateCacheEffect("4_0_2"));
    ETDebug::Assert(gauss != nullptr, [] { return std::string("<4_4_10> 散景模糊：子效果 4_0_2 不是高斯模糊"); });
    const float previewScale = static_cast<float>(PreviewSize().width) / 480.0f;
    // Dividing by previewScale restores the strength as the user set it: a stored 1.0 on a preview
    // 960 wide becomes 0.5, and the child gets 0.4.
    gauss->SetupParams(sum, 2, static_cast<double>(sigma / previewScale * 0.8f), 2, 2, 1);
    gauss->DoBlit(rfi, nrfi, blurred, 0);
    ReleaseTemporary(sum);
    Blit(blurred, output);
    ReleaseTemporary(blurred);
    return ETRenderStatus::Rendered;
}

void ETEffect_4_4_10_bokehBlur::DoRelease() {
    clearSVD();
    // With the path forgotten, setting the same file after a release passes the early return in
    // SetupUrlDataValue and marks a rebuild.
    _svdFile.clear();
    ETEffect::DoRelease();
}

ET_REGISTER_EFFECT(ETEffect_4_4_10_bokehBlur);

}  // namespace ET
