// ETEffect_3_19_3_spctralMap: pass 0 is the colour-loop map of 3_19_1 (spctral_map.glsl); pass 1
// lays that map over the input in Overlay (the input the base) and mixes it in by _Opacity:
//     out.rgb = mix(map, overlay(in.rgb, map), clamp(_Opacity, 0, 1))
// The class draws pass 1 whenever _Opacity is not 0.
#property _InputTex texture black
#property _Gradient0 color 1 0 0 1
#property _Gradient2 color 0 1 0 1
#property _Gradient4 color 0 0 1 1
#property _Offset float 0
#property _Intensity float 0
#property _Opacity float 0
#pass 0 blend=off
#include "spctral_map.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    fragColor = orvikSpctralMap(c, _Gradient0, _Gradient2, _Gradient4, _Offset, _Intensity);
}
#pass 1 blend=off
#include "spctral_map.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec4 m = orvikSpctralMap(c, _Gradient0, _Gradient2, _Gradient4, _Offset, _Intensity);
    fragColor = orvikSpctralOverlay(c, m, _Opacity);
}
