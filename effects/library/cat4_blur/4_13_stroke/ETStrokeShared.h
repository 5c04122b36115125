#pragma once
// What the stroke classes share: the schema of the blur-built strokes and the temporary they take.
#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::stroke {

// Schema of 4_13_0 (integerGrowth) or of 4_13_1 / 4_13_2 (real growth, their own defaults).
inline ETEffectParamList BlurStrokeParameters(bool integerGrowth) {
    ETEffectParamList l;
    auto slider = [](double a, double b) { return ETEffect::CreateSliderStyle(a, b); };
    ETEffect::AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(l, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    if (integerGrowth) {
        ETEffect::AddParamDesc(l, "_Intensity", ETParamType::Int, "0", "外凸", slider(0, 20));
        ETEffect::AddParamDesc(l, "_BlurSize", ETParamType::Double, "1", "宽度", slider(0, 4));
        ETEffect::AddParamDesc(l, "_Opacity", ETParamType::Double, "1", "阿尔法", slider(0, 1));
        ETEffect::AddParamDesc(l, "_Fill", ETParamType::Double, "1", "填充", slider(0, 1));
        ETEffect::AddParamDesc(l, "_Fade", ETParamType::Double, "0.01", "褪色", slider(0.01, 1));
        ETEffect::AddParamDesc(l, "_Feather", ETParamType::Double, "0.028", "抗锯齿", slider(0.01, 0.05));
        ETEffect::AddParamDesc(l, "_Iterations", ETParamType::Int, "3", "迭代次数", slider(1, 4));
    } else {
        ETEffect::AddParamDesc(l, "_Intensity", ETParamType::Double, "5", "外凸", slider(0, 10));
        ETEffect::AddParamDesc(l, "_BlurSize", ETParamType::Double, "0.3", "宽度", slider(0, 10));
        ETEffect::AddParamDesc(l, "_Opacity", ETParamType::Double, "1", "阿尔法", slider(0, 1));
        ETEffect::AddParamDesc(l, "_Fill", ETParamType::Double, "1", "填充", slider(0, 1));
        ETEffect::AddParamDesc(l, "_Fade", ETParamType::Double, "0.1", "外褪色", slider(0, 1));
        ETEffect::AddParamDesc(l, "_Feather", ETParamType::Double, "0.03", "内锯齿", slider(0, 2));
        ETEffect::AddParamDesc(l, "_Iterations", ETParamType::Int, "4", "迭代次数", slider(1, 4));
    }
    return l;
}

// SetupParams of the blur-built strokes 4_13_1 and 4_13_2: _InputTex (texture input, empty name),
// _Color, _Intensity, _BlurSize, _Opacity, _Fill, _Fade, _Feather (doubles) and _Iterations (int),
// in this order, each through the effect's own setter of that type.
inline void SetupBlurStrokeParams(ETEffect& e, const ETEffect::TexturePtr& inputTex, const orvik::Color& color,
                                  double intensity, double blurSize, double opacity, double fill, double fade,
                                  double feather, std::int32_t iterations) {
    using F = ETShaderFactory;
    e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    e.SetupColorValue(F::S_Color, F::P_Color, color);
    e.SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    e.SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    e.SetupDoubleValue(F::S_Opacity, F::P_Opacity, opacity);
    e.SetupDoubleValue(F::S_Fill, F::P_Fill, fill);
    e.SetupDoubleValue(F::S_Fade, F::P_Fade, fade);
    e.SetupDoubleValue(F::S_Feather, F::P_Feather, feather);
    e.SetupIntegerValue(F::S_Iterations, F::P_Iterations, iterations);
}

// The blur child's render: `_InputTex`, `_BlurSize` (double), `_Iterations` (int), then its pass 0
// into outputTex (rfi and nrfi -1).
inline void BlurRender(ETEffect& blur, const ETEffect::TexturePtr& inputTex, const ETEffect::RenderTexturePtr& outputTex,
                       double blurSize, std::int32_t iters) {
    using F = ETShaderFactory;
    blur.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    blur.SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, blurSize);
    blur.SetupIntegerValue(F::S_Iterations, F::P_Iterations, iters);
    blur.DoBlit(-1, -1, outputTex, 0);
}

// The input texture of a stroke; a render without one is an error of the caller.
ETEffect::TexturePtr RequireInput(const ETEffect& effect, const ETEffect::TexturePtr& input);

}  // namespace ET::stroke
