// ETEffect_4_4_9_bokehBlur: the lens blur in one pass (lens_blur.glsl, orvikLensDisc). Pass 5:
// the layer _InputTex gathered over a disc of taps, the reach _BlurSize / _BlurSigma taps scaled by
// _Scale, the taps _StepSize x that reach / b texels apart, the rim softened over _Radius / 100
// taps, each tap prepared with the gamma _Balance and the highlight boost, _Mode 1 enhancing; the
// layer itself where _BlurSigma or _BlurSize is below 1. Passes 0 to 4 are not drawn.
#property _InputTex texture black
#property _Balance float 1
#property _Scale float 0.8
#property _Radius float 1
#property _BlurSize int 50
#property _BlurSigma int 5
#property _StepSize int 2
#property _Mode int 1
#property _Brightness float 0
#property _Threshold float 0.8
#property _Shadow float 0.1
#property _ThresholdSmooth float 0.5
#common
#include "lens_blur.glsl"
#pass 0 name=Unused0 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 1 name=Unused1 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 2 name=Unused2 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 3 name=Unused3 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 4 name=Unused4 blend=off
void main() { fragColor = texture(_InputTex, v_uv); }
#pass 5 name=LensDisc blend=off
void main() {
    fragColor = orvikLensDisc(_InputTex, v_uv, _InputTex_TexelSize.xy, _BlurSize, _BlurSigma, _StepSize, _Scale, _Radius,
                              _Balance, _Brightness, _Threshold, _Shadow, _ThresholdSmooth, _Mode != 0 ? 1.0 : 0.0);
}
