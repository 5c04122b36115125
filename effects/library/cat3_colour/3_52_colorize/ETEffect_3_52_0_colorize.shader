// ETEffect_3_52_0_colorize: a gradient map. The Rec. 601 luma l of the input, moved onto the
// gradient as u = mix(_Shadow, _Highlight, l) clamped to 0..1, picks a colour between the stops of
// _ColorZoneArr (red, green, blue and weight of stop k at 4k .. 4k+3; stop k sits at the sum of
// the weights up to it, the first at 0, the last at 1), linear between neighbours. _Smooth
// (-100..100) bends the blend within a segment: towards a smoothstep above 0, towards a hard cut
// at the segment's middle below 0. _Opacity mixes the input's own colour back in; the alpha is
// kept.
#property _InputTex texture black
#property _ColorZoneArr float[25]
#property _Amount int 2
#property _Highlight float 1
#property _Shadow float 0
#property _Smooth float 0
#property _Opacity float 0
#pass 0 blend=off
#include "lib/color.glsl"
vec3 stopColour(int k) { return vec3(_ColorZoneArr[4 * k], _ColorZoneArr[4 * k + 1], _ColorZoneArr[4 * k + 2]); }
float bend(float f) {
    float k = clamp(_Smooth / 100.0, -1.0, 1.0);
    return k >= 0.0 ? mix(f, smoothstep(0.0, 1.0, f), k) : mix(f, step(0.5, f), -k);
}
void main() {
    vec4 s = texture(_InputTex, v_uv);
    float u = clamp(mix(_Shadow, _Highlight, orvikLuma601(s.rgb)), 0.0, 1.0);
    int n = clamp(_Amount, 2, 6);
    vec3 prev = stopColour(0);
    vec3 c = prev;
    float start = 0.0;
    for (int k = 1; k < 6; ++k) {
        if (k >= n) break;
        float w = _ColorZoneArr[4 * k + 3];
        vec3 next = stopColour(k);
        if (u > start) c = mix(prev, next, bend(w > 0.0 ? clamp((u - start) / w, 0.0, 1.0) : 1.0));
        prev = next;
        start += w;
    }
    fragColor = vec4(mix(c, s.rgb, clamp(_Opacity, 0.0, 1.0)), s.a);
}
