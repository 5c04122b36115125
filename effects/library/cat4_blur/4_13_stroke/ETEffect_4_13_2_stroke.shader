// ETEffect_4_13_2_stroke (the masks are R8 where the device has it, so they are read from red).
// Pass 0: the layer's shape as a mask: (a, a, a, a) of `_InputTex`.
// Pass 1: b, g = red of the grown mask `_InputTexBottom` and of its blur `_InputTexGauss`;
// coverage = max(mix(smoothstep(0.5 - _Feather, 0.5 + _Feather, g), g, _Fade), b * (1 - _Fade));
// result = content (alpha times `_Fill`) over the outline of alpha coverage * _Color.a * _Opacity.
#property _InputTex texture black
#property _InputTexBottom texture black
#property _InputTexGauss texture black
#property _Color color 1 1 1 1
#property _Opacity float 1
#property _Fill float 1
#property _Fade float 0.1
#property _Feather float 0.03
#property _Intensity float 5
#property _BlurSize float 0.3
#property _Iterations int 4
#common
#include "stroke.glsl"
#pass 0 blend=off
void main() {
    fragColor = vec4(texture(_InputTex, v_uv).a);
}
#pass 1 blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    float b = texture(_InputTexBottom, v_uv).r;
    float g = texture(_InputTexGauss, v_uv).r;
    fragColor = orvikStrokeUnder(c, _Fill, _Color, _Opacity, orvikStrokeBlurCoverage(b, g, _Fade, _Feather));
}
