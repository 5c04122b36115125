// ETEffect_4_13_0_stroke, pass 0: the layer `_InputTex` laid over an outline of `_Color`.
// b = alpha of the grown copy `_InputTexBottom`, g = alpha of its blur `_InputTexGauss`;
// coverage = max(mix(smoothstep(0.5 - _Feather, 0.5 + _Feather, g), g, _Fade), b * (1 - _Fade))
// (stroke.glsl orvikStrokeBlurCoverage); result = content (alpha times `_Fill`) over the
// outline of alpha coverage * _Color.a * _Opacity (orvikStrokeUnder).
#property _InputTex texture black
#property _InputTexBottom texture black
#property _InputTexGauss texture black
#property _Color color 1 1 1 1
#property _Opacity float 1
#property _Fill float 1
#property _Fade float 0.1
#property _Feather float 0.03
#property _Intensity int 0
#property _BlurSize float 1
#property _Iterations int 3
#common
#include "stroke.glsl"
#pass 0 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float b = texture(_InputTexBottom, v_uv).a;
    float g = texture(_InputTexGauss, v_uv).a;
    fragColor = orvikStrokeUnder(c, _Fill, _Color, _Opacity, orvikStrokeBlurCoverage(b, g, _Fade, _Feather));
}
