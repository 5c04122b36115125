// ETEffect_3_76_0_rimLight: a light along the rim of the picture's shape. s = the picture, a = s.a,
// M = the red channel of _InputTexBottom (the picture's alpha, dilated or eroded and blurred):
//   pass 0 (mask of _InputTex): out = (a, a, a, 1)
//   pass 1 (rim): R = a (1 - M); out = (R, R, R, 1)
//   pass 2 (shaded picture): out = (s.rgb (1 - M (1 - 2^_Exposure)), a): the part under the mask
//       darkened by the exposure _Exposure (stops, -2..0)
//   pass 3 (final; _InputTex the rim, _InputTexBottom the shaded picture b):
//       R' = the rim read at uv - _Position.xy (0 outside the picture)
//       k  = R' _Opacity _Color.a (for _Mode 5, dissolve, k is 1 on a hashed share k of the pixels, else 0)
//       the light _Color.rgb at coverage k blended over b at coverage b.a _OpacityBottom with the
//       blend of number _Mode (0 normal, 30 overlay, 20 add, 22 screen, 11 multiply, 10 darken;
//       lib/blend.glsl orvikBlendByEffectNumber, composited by lib/alpha.glsl orvikBlendOver)
#property _InputTex texture black
#property _InputTexBottom texture black
#property _Color color 1 1 1 1
#property _Mode int 0
#property _Opacity float 1
#property _Exposure float 0
#property _BlurSize float 0
#property _Intensity float 0
#property _Position vector 0 0 0 0
#property _OpacityBottom float 1
#property _Invert int 0
#pass 0 name=Mask blend=off
void main() {
    float a = texture(_InputTex, v_uv).a;
    fragColor = vec4(a, a, a, 1.0);
}
#pass 1 name=Rim blend=off
void main() {
    float r = texture(_InputTex, v_uv).a * (1.0 - texture(_InputTexBottom, v_uv).r);
    fragColor = vec4(r, r, r, 1.0);
}
#pass 2 name=Shade blend=off
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float m = texture(_InputTexBottom, v_uv).r;
    fragColor = vec4(s.rgb * (1.0 - m * (1.0 - exp2(_Exposure))), s.a);
}
#pass 3 name=Final blend=off
#include "lib/blend.glsl"
void main() {
    vec2 uv = v_uv - _Position.xy;
    bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
    float rim = inside ? texture(_InputTex, uv).r : 0.0;
    vec4 b = texture(_InputTexBottom, v_uv);
    float k = orvikBlendCoverage(_Mode == 5 ? 13 : 0, rim * _Opacity * _Color.a, gl_FragCoord.xy);
    vec3 blended = orvikBlendByEffectNumber(_Mode, b.rgb, _Color.rgb);
    fragColor = orvikBlendOver(b.rgb, b.a * _OpacityBottom, _Color.rgb, k, blended);
}
