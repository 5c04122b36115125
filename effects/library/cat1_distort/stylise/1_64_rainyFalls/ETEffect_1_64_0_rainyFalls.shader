// ETEffect_1_64_0_rainyFalls: the picture behind a curtain of falling rain.
// Rain: the noise picture _InputTex1 (repeated) is stretched over the picture, one tile
// _Scale.x wide and _Scale.y high (picture units), and falls by _Intensity tiles (the phase plus the
// integrated speed): n = _InputTex1 at fract(v_uv.x / _Scale.x, v_uv.y / _Scale.y + _Intensity).
// The picture is read at v_uv + (n.rg - 0.5) x 2 _Warp.xy (edges repeated) and lit along the
// streaks: rgb + (1 - rgb) x 0.25 smoothstep(0.6, 0.9, n.b); alpha the read's.
// The result is mixed over the unchanged picture by clamp(_Opacity, 0, 1).
#property _InputTex texture black
#property _InputTex1 texture black
#property _Warp vector 0.05 0.01 0 0
#property _Scale vector 0.5 12 0 0
#property _Speed float 0
#property _Phase float 0
#property _Opacity float 1
#property _Intensity float 0
#pass 0 blend=off
void main() {
    vec2 tile = max(abs(_Scale.xy), vec2(1e-4));
    vec4 n = texture(_InputTex1, fract(vec2(v_uv.x / tile.x, v_uv.y / tile.y + _Intensity)));
    vec4 read = texture(_InputTex, v_uv + (n.rg - 0.5) * 2.0 * _Warp.xy);
    float streak = 0.25 * smoothstep(0.6, 0.9, n.b);
    vec4 rain = vec4(read.rgb + (1.0 - read.rgb) * streak, read.a);
    fragColor = mix(texture(_InputTex, v_uv), rain, clamp(_Opacity, 0.0, 1.0));
}
