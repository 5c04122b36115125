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
//       size), sampled out to 3 sigma with at most 12 reads on each side, the weights worked out in
//       the vertex stage (light_glow.glsl). The variant ORVIK_LIGHT_GLOW_SMOOTH_INPUT (enabled
//       from the fast Gaussian's second iteration on, when the input is already blurred by sigma
//       both ways) reads at most 5 per side, spaced 0.6 sigma and more.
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
#keywords ORVIK_LIGHT_GLOW_SMOOTH_INPUT
#pass 0 name=Glow blend=off
#include "lib/glow.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec4 g = texture(_InputTex1, v_uv);
    vec3 l = g.rgb * g.a * mix(vec3(1.0), _Color.rgb, _OpacityColor);
    vec3 k = _OpacityH * l;
    fragColor = vec4(orvikGlowScreen(c.rgb, k), orvikGlowAlpha(c.a, k));
}
#pass 1 name=Mix blend=off
void main() { fragColor = mix(texture(_InputTex, v_uv), texture(_InputTex1, v_uv), _Opacity); }
#pass 2 name=GaussH blend=off
#vertex
#include "light_glow.glsl"
flat out vec4 v_weights[3];
flat out vec4 v_info;
void main() { orvikLightGlowVertex(_BlurSigma * _SampleRange, v_weights, v_info); }
#fragment
#include "light_glow.glsl"
flat in vec4 v_weights[3];
flat in vec4 v_info;
void main() { fragColor = orvikLightGlowReads(_InputTex, v_uv, vec2(1.0 / _ScreenParams.x, 0.0), v_weights, v_info); }
#pass 3 name=GaussV blend=off
#vertex
#include "light_glow.glsl"
flat out vec4 v_weights[3];
flat out vec4 v_info;
void main() { orvikLightGlowVertex(_BlurSigma * _SampleRange, v_weights, v_info); }
#fragment
#include "light_glow.glsl"
flat in vec4 v_weights[3];
flat in vec4 v_info;
void main() { fragColor = orvikLightGlowReads(_InputTex, v_uv, vec2(0.0, 1.0 / _ScreenParams.y), v_weights, v_info); }
