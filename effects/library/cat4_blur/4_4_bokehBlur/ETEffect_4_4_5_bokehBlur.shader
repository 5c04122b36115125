// ETEffect_4_4_5_bokehBlur (also 4_4_7): the lens blur by full convolution (lens_blur.glsl).
// Pass 0 / 1: the kernel picture _InputTex turned by _Rotation over the k x k kernel target, its
// weight in red (pass 0 for an R8 target, pass 1 for a colour target). Pass 2: the layer prepared
// in floating point with the gamma _Exposure and the highlight boost, averaged over each working
// texel's footprint. Pass 3: the prepared image _InputTex convolved with the whole kernel
// _InputTex1 (_BlurSize.x = k, kernel read every _Ratio.xy = 1 / k, the taps one texel of the
// prepared image apart), the gamma undone by _Exposure = 1 / e; _Mode 1 enhances.
#property _InputTex texture black
#property _InputTex1 texture black
#property _Rotation vector 1 1 1 1
#property _Exposure float 1
#property _Brightness float 0
#property _Threshold float 0.8
#property _Shadow float 0.1
#property _ThresholdSmooth float 0.5
#property _Mode int 1
#property _Ratio vector 1 1 1 1
#property _BlurSize vector 1 1 0 0
#common
#include "lens_blur.glsl"
#pass 0 name=KernelR8 blend=off
void main() {
    float w = orvikLensKernel(_InputTex, _InputTex_TexelSize.zw, gl_FragCoord.xy, _ScreenParams.xy, _Rotation.xy, 1.0);
    fragColor = vec4(w, 0.0, 0.0, 1.0);
}
#pass 1 name=Kernel blend=off
void main() {
    float w = orvikLensKernel(_InputTex, _InputTex_TexelSize.zw, gl_FragCoord.xy, _ScreenParams.xy, _Rotation.xy, 1.0);
    fragColor = vec4(w, w, w, 1.0);
}
#pass 2 name=Prepare blend=off
void main() {
    fragColor = orvikBokehPrefilterArea(_InputTex, _InputTex_TexelSize.zw, gl_FragCoord.xy, _ScreenParams.xy, _Exposure,
                                        _Brightness, _Threshold, _Shadow, _ThresholdSmooth, true);
}
#pass 3 name=Convolve blend=off
void main() {
    fragColor = orvikLensConvolve(_InputTex, _InputTex1, v_uv, int(_BlurSize.x + 0.5), _Ratio.xy, _InputTex_TexelSize.xy,
                                  _Mode != 0 ? 1.0 : 0.0, _Exposure);
}
