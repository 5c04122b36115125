// ETEffect_1_50_0_rainDrops: the drops (raindrops.glsl) and the composite in one pass. Between the
// drops _InputTexGauss (the blurred input, or a copy of it) over the input at _Opacity; in the
// drops the refracted input; without the blur (_Type not 0) the drops' rim is darkened by
// _BlurSize (already x 0.01).
#property _InputTex texture black
#property _InputTexGauss texture black
#property _Speed float 0
#property _Phase float 0
#property _Position vector 0 0 0 0
#property _Scale float 1.5
#property _Amount float 1
#property _Type int 1
#property _BlurSize float 0.08
#property _Opacity float 1
#pass 0 blend=off
#include "raindrops.glsl"
void main() {
    float ratio = _InputTex_TexelSize.z / max(_InputTex_TexelSize.w, 1.0);
    vec4 drop = orvikRainDrops(v_uv, ratio, _Speed, _Phase, _Position.xy, _Scale, _Amount);
    vec4 back = mix(texture(_InputTex, v_uv), texture(_InputTexGauss, v_uv), clamp(_Opacity, 0.0, 1.0));
    vec4 seen = orvikRainRefract(_InputTex, v_uv, drop, ratio);
    if (_Type != 0) seen.rgb *= 1.0 - clamp(drop.w * _BlurSize * 2.0, 0.0, 1.0);
    fragColor = mix(back, seen, drop.z);
}
