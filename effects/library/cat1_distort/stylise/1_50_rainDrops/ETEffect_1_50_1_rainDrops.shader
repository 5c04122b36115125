// ETEffect_1_50_1_rainDrops: pass 0 the drop layer (raindrops.glsl, encoded by orvikRainEncode) at
// the working size; passes 3 (single-channel target) and 4 (four-channel target) its coverage
// averaged over the reduction _Ratio; passes 1 and 2 the composite from the input, the reduced
// coverage _InputTex1 (a soft halo around the drops) and the drop layer _InputTex2.
#property _InputTex texture black
#property _InputTex1 texture black
#property _InputTex2 texture black
#property _InputTexGauss texture black
#property _RatioWtoH float 1
#property _Ratio float 1
#property _Speed float 0
#property _Phase float 0
#property _Position vector 0 0 0 0
#property _Scale float 1.5
#property _Amount float 1
#property _Type int 1
#property _BlurSize float 8
#property _Opacity float 1
#common
#include "raindrops.glsl"
// The coverage of the drop layer averaged over the target texel, _Ratio layer texels wide (four
// reads a quarter of it from its centre, each a bilinear mean of the layer).
float orvikRainReducedCover() {
    vec2 q = 0.25 * _Ratio * _InputTex1_TexelSize.xy;
    float c = texture(_InputTex1, v_uv + vec2(-q.x, -q.y)).b + texture(_InputTex1, v_uv + vec2(q.x, -q.y)).b +
              texture(_InputTex1, v_uv + vec2(-q.x, q.y)).b + texture(_InputTex1, v_uv + vec2(q.x, q.y)).b;
    return c * 0.25;
}
#pass 0 blend=off
void main() {
    fragColor = orvikRainEncode(orvikRainDrops(v_uv, _RatioWtoH, _Speed, _Phase, _Position.xy, _Scale, _Amount));
}
#pass 1 blend=off
// Between the drops the blurred picture at _Opacity, cleared a little in the halo of each drop.
void main() {
    vec4 drop = orvikRainDecode(texture(_InputTex2, v_uv));
    float halo = texture(_InputTex1, v_uv).r;
    vec4 src = texture(_InputTex, v_uv);
    vec4 back = mix(src, texture(_InputTexGauss, v_uv), clamp(_Opacity, 0.0, 1.0) * (1.0 - 0.5 * halo));
    fragColor = mix(back, orvikRainRefract(_InputTex, v_uv, drop, _RatioWtoH), drop.z);
}
#pass 2 blend=off
// No blur: the picture between the drops, a soft shadow in the halo just outside each drop and the
// rim of the drops darkened by _BlurSize (already x 0.01); _InputTexGauss is the drop layer.
void main() {
    vec4 drop = orvikRainDecode(texture(_InputTexGauss, v_uv));
    float halo = texture(_InputTex1, v_uv).r;
    vec4 back = texture(_InputTex, v_uv);
    back.rgb *= 1.0 - clamp(max(halo - drop.z, 0.0) * _BlurSize * 4.0, 0.0, 1.0);
    vec4 seen = orvikRainRefract(_InputTex, v_uv, drop, _RatioWtoH);
    seen.rgb *= 1.0 - clamp(drop.w * _BlurSize * 2.0, 0.0, 1.0);
    fragColor = mix(back, seen, drop.z);
}
#pass 3 blend=off
void main() {
    float c = orvikRainReducedCover();
    fragColor = vec4(c, 0.0, 0.0, 1.0);
}
#pass 4 blend=off
void main() {
    float c = orvikRainReducedCover();
    fragColor = vec4(c, c, c, 1.0);
}
