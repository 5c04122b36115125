// ETEffect_4_4_8_bokehBlur: the lens blur by full convolution with a continuous reach
// (lens_blur.glsl). Pass 0 / 1: the kernel picture _InputTex turned by _Rotation and shown at
// _Scale of the k x k kernel target, its weight in red (pass 0 for an R8 target, pass 1 for a
// colour target). Pass 2: the mean-blurred layer prepared in floating point with the gamma
// _Exposure and the highlight boost. Pass 3: the prepared image _InputTex convolved with the
// kernel _InputTex1 (_BlurImageSize = (k, k, b, 1 / _BlurSigma)), its taps
// _StepSize x _BlurSize x _BlurImageSize.w / b texels apart, the gamma undone by _Exposure = 1 / e;
// _Mode 1 enhances.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Rotation vector 1 1 1 1
#property _Scale float 0.8
#property _Exposure float 1
#property _Brightness float 0
#property _Threshold float 0.8
#property _Shadow float 0.1
#property _ThresholdSmooth float 0.5
#property _Mode int 1
#property _Ratio vector 1 1 1 1
#property _BlurImageSize vector 1 1 0 0
#property _StepSize int 2
#property _BlurSize int 50
#property _BlurSigma int 5
#common
#include "lens_blur.glsl"
#pass 0 name=KernelR8 blend=off
void main() {
    float w = orvikLensKernel(_InputTex, _InputTex_TexelSize.zw, gl_FragCoord.xy, _ScreenParams.xy, _Rotation.xy, _Scale);
    fragColor = vec4(w, 0.0, 0.0, 1.0);
}
#pass 1 name=Kernel blend=off
void main() {
    float w = orvikLensKernel(_InputTex, _InputTex_TexelSize.zw, gl_FragCoord.xy, _ScreenParams.xy, _Rotation.xy, _Scale);
    fragColor = vec4(w, w, w, 1.0);
}
#pass 2 name=Prepare blend=off
void main() {
    fragColor = orvikLensPrepare(texture(_InputTex, v_uv), _Exposure, _Brightness, _Threshold, _Shadow, _ThresholdSmooth);
}
#pass 3 name=Convolve blend=off
void main() {
    int b = int(_BlurImageSize.z + 0.5);
    float spacing = float(max(_StepSize, 1)) * float(_BlurSize) * _BlurImageSize.w / float(max(b, 1));
    fragColor = orvikLensConvolveSpread(_InputTex, _InputTex1, v_uv, b, spacing, _Ratio.xy, _InputTex_TexelSize.xy,
                                        _Mode != 0 ? 1.0 : 0.0, _Exposure);
}
