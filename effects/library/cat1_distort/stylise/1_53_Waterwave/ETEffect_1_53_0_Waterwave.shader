// ETEffect_1_53_0_Waterwave: horizontal waves running up the picture.
// Perspective: the row v (0 bottom, 1 top) lies at depth q = v (1 + A v) / (1 + A), A = max(_Angle, 0),
// so the waves crowd towards the top. Phase: theta = 2 pi (_Frequency q - (_Progress + _Speed)),
// _Speed being the integrated speed (wave cycles travelled).
// The picture is read at v_uv + (0, 0.05 _Height cos theta) (edges repeated), and the water colour
// is laid on the crests: k = clamp(_LoopTransparent, 0, 1) x _Color.a x c^max(_Strength, 0) with
// c = 0.5 + 0.5 sin theta, rgb = mix(read.rgb, _Color.rgb, k), alpha the read's.
// The result is mixed over the unchanged picture by clamp(_Opacity, 0, 1).
#property _InputTex texture black
#property _Color color 0.5 0.5 0.5 1
#property _Height float 0.2
#property _Strength float 3
#property _Frequency float 8
#property _LoopTransparent float 0.4
#property _Angle float 2
#property _Speed float 0
#property _Progress float 1
#property _Opacity float 1
#pass 0 blend=off
const float kTwoPi = 6.283185307179586;
void main() {
    float a = max(_Angle, 0.0);
    float q = v_uv.y * (1.0 + a * v_uv.y) / (1.0 + a);
    float theta = kTwoPi * (_Frequency * q - (_Progress + _Speed));
    vec4 read = texture(_InputTex, v_uv + vec2(0.0, 0.05 * _Height * cos(theta)));
    float crest = pow(max(0.5 + 0.5 * sin(theta), 1e-6), max(_Strength, 0.0));
    float k = clamp(_LoopTransparent, 0.0, 1.0) * clamp(_Color.a, 0.0, 1.0) * crest;
    vec4 waved = vec4(mix(read.rgb, _Color.rgb, k), read.a);
    fragColor = mix(texture(_InputTex, v_uv), waved, clamp(_Opacity, 0.0, 1.0));
}
