// Water reflection (1_51_0, 1_51_1; 1_51_2 compiles it with ORVIK_WATER_OPACITY 1).
// Pass 0, the strip (a target of the strip's size): the picture mirrored about the water line
// (water_reflection.glsl), its alpha faded by _Fade toward the viewer (and, in 1_51_2, times
// _Opacity1); premultiplied, so that the moves and the pin's anti-aliased edge (which scales
// every channel by its coverage) filter it correctly.
// Pass 1, the ripple map: R and G = 0.5 + 4 (n - 0.5) d, clamped, n the grey noise of _InputTex1
// at the pixel (R) and mirrored across (G), d = 0.3 + 0.7 (1 - s) so that the ripples grow toward
// the viewer; B 0.5, A 1.
// Pass 2, the result: above the strip the picture; in it the finished strip _InputTex1 (s as its
// row, premultiplied) source-over the picture; 1_51_2 mixes that with the picture by _Opacity2.
#property _InputTex texture black
#property _InputTex1 texture black
#property _StripRatio float 0.2
#property _Fade float 0.3
#property _Opacity1 float 1
#property _Opacity2 float 1
#pass 0 name=Strip blend=off
#include "lib/alpha.glsl"
#include "water_reflection.glsl"
void main() {
    float f = _StripRatio;
    vec4 c = texture(_InputTex, vec2(v_uv.x, orvikWaterMirrorRow(v_uv.y, f)));
    float a = c.a * orvikWaterFade(v_uv.y, _Fade);
#if ORVIK_WATER_OPACITY
    a *= clamp(_Opacity1, 0.0, 1.0);
#endif
    fragColor = orvikPremultiply(vec4(c.rgb, a));
}
#pass 1 name=RippleMap blend=off
#include "water_reflection.glsl"
void main() {
    float n1 = texture(_InputTex1, v_uv).r;
    float n2 = texture(_InputTex1, vec2(1.0 - v_uv.x, v_uv.y)).r;
    float d = 0.3 + 0.7 * (1.0 - v_uv.y);
    vec2 m = clamp(0.5 + 4.0 * (vec2(n1, n2) - 0.5) * d, 0.0, 1.0);
    fragColor = vec4(m, 0.5, 1.0);
}
#pass 2 name=Compose blend=off
#include "lib/alpha.glsl"
#include "water_reflection.glsl"
void main() {
    vec4 pic = texture(_InputTex, v_uv);
    float f = _StripRatio;
    if (v_uv.y >= f) {
        fragColor = pic;
        return;
    }
    vec4 s = texture(_InputTex1, vec2(v_uv.x, v_uv.y / f));
    vec4 water = orvikSourceOver(orvikUnpremultiply(s).rgb, s.a, pic.rgb, pic.a);
#if ORVIK_WATER_OPACITY
    water = mix(pic, water, clamp(_Opacity2, 0.0, 1.0));
#endif
    fragColor = water;
}
