// ETEffect_5_31_0_ellipse: the advanced vignette. With the target's aspect a = width / height:
//   p  = v_uv - _Center.xy, x scaled by mix(1, a, k), k = clamp(_Roundness / 100, 0, 1)
//        (0: an ellipse of the picture's shape, 1: a circle in pixels);
//   d  = |p| / sqrt(0.5) (1 at the corners of a centred, unrounded ellipse);
//   r  = clamp(0.5 + 0.5 * _MidPoint / 100, 0, 1) the radius where the cover starts;
//   f  = max(_Feather / 100, 1e-4) the width of the rim over which it grows;
//   t  = smoothstep(0, 1, (d - r) / f), 1 - t when _Invert is not 0;
// the picture's colour moves toward _Color.rgb by t * _Color.a; its alpha stays.
#property _InputTex texture black
#property _Center vector 0.5 0.5 0 0
#property _Color color 0 0 0 1
#property _MidPoint float 0
#property _Roundness float 0
#property _Feather float 0.2
#property _Invert int 0
#pass 0 blend=off
void main() {
    vec4 src = texture(_InputTex, v_uv);
    float aspect = _ScreenParams.x / max(_ScreenParams.y, 1.0);
    float k = clamp(_Roundness / 100.0, 0.0, 1.0);
    vec2 p = v_uv - _Center.xy;
    p.x *= mix(1.0, aspect, k);
    float d = length(p) / 0.70710678;
    float r = clamp(0.5 + 0.5 * _MidPoint / 100.0, 0.0, 1.0);
    float f = max(_Feather / 100.0, 1e-4);
    float t = smoothstep(0.0, 1.0, (d - r) / f);
    if (_Invert != 0) t = 1.0 - t;
    fragColor = vec4(mix(src.rgb, _Color.rgb, t * _Color.a), src.a);
}
