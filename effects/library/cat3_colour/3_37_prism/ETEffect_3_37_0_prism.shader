// ETEffect_3_37_0_prism: a prism dispersion of _InputTex about the image centre. The exposure is
// split into N = clamp(_Angle, 2, 64) spectral slices (the shutter angle;
// at least two, so every channel has a weight); slice i (0..N-1) at
// t = (i + 0.5) / N reads the input bilinearly at uv_i = 0.5 + (uv - 0.5) * (1 - 0.1 * _Limit * t)
// (_Limit 1: the last slice is drawn 10 % towards the centre) and has the spectral colour
// w_i = HSV(hue = 2/3 t, 1, 1), red at t = 0 through green to blue. Output rgb, per channel c:
// sum_i w_i.c * input(uv_i).c / sum_i w_i.c; alpha: the mean of the slices' alphas. _Limit 0
// gives the input unchanged. Straight colours in 0..1, uv in 0..1.
#property _InputTex texture black
#property _Limit float 0.2
#property _Angle int 12
#pass 0 blend=off
#include "lib/color.glsl"
void main() {
    int n = clamp(_Angle, 2, 64);
    vec3 rgb = vec3(0.0);
    vec3 weights = vec3(0.0);
    float alpha = 0.0;
    for (int i = 0; i < 64; ++i) {
        if (i >= n) break;
        float t = (float(i) + 0.5) / float(n);
        vec2 uv = 0.5 + (v_uv - 0.5) * (1.0 - 0.1 * _Limit * t);
        vec4 s = texture(_InputTex, uv);
        vec3 w = orvikHsvToRgb(vec3(t * (2.0 / 3.0), 1.0, 1.0));
        rgb += w * s.rgb;
        weights += w;
        alpha += s.a;
    }
    fragColor = vec4(rgb / weights, alpha / float(n));
}
