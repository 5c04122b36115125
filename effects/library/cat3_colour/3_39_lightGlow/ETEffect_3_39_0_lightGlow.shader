// ETEffect_3_39_0_lightGlow: the light glow's own passes (straight colours, channels in [0, 1]).
//   pass 0 (glow over the picture): c = _InputTex, g = _InputTex1 (the keyed, brightened, blurred
//       bright parts; what the key removed has alpha 0):
//       l = g.rgb g.a mix(1, _Color.rgb, _OpacityColor)     (the light, tinted by _Color)
//       k = clamp(_OpacityH l, 0, 1)
//       out.rgb = c.rgb + k (1 - c.rgb)                       (a screen of the light)
//       out.a = max(c.a, max(k.r, k.g, k.b))
//   pass 1 (mix): out = mix(_InputTex, _InputTex1, _Opacity)
//   passes 2 and 3 (fast Gaussian, horizontal and vertical): a Gaussian of sigma
//       _BlurSigma x _SampleRange pixels of the target (sigma _BlurSigma at the full working
//       size), sampled out to 3 sigma with at most 12 taps on each side (light_glow.glsl).
#property _InputTex texture black
#property _InputTex1 texture black
#property _Color color 0.9921 0.9933 0 1
#property _Threshold float 70
#property _Feather float 0.5
#property _Strength float 0.6
#property _OpacityColor float 0.25
#property _Opacity float 0.5
#property _Top int 2
#property _Iterations int 7
#property _SampleRange float 1
#property _OpacityH float 0.6
#property _BlurSigma float 1
#pass 0 name=Glow blend=off
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec4 g = texture(_InputTex1, v_uv);
    vec3 l = g.rgb * g.a * mix(vec3(1.0), _Color.rgb, _OpacityColor);
    vec3 k = clamp(_OpacityH * l, 0.0, 1.0);
    fragColor = vec4(c.rgb + k * (1.0 - c.rgb), max(c.a, max(k.r, max(k.g, k.b))));
}
#pass 1 name=Mix blend=off
void main() { fragColor = mix(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), _Opacity); }
#pass 2 name=GaussH blend=off
#include "light_glow.glsl"
void main() { fragColor = orvikLightGlowGauss(_InputTex, v_uv, vec2(dFdx(v_uv.x), 0.0), _BlurSigma * _SampleRange); }
#pass 3 name=GaussV blend=off
#include "light_glow.glsl"
void main() { fragColor = orvikLightGlowGauss(_InputTex, v_uv, vec2(0.0, dFdy(v_uv.y)), _BlurSigma * _SampleRange); }
