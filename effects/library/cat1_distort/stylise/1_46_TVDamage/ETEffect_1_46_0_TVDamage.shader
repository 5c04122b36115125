// ETEffect_1_46_0_TVDamage: ripple bands. The picture's height holds _Amount cells that scroll with
// the phase: t = v_uv.y x _Amount / _Height - _Evolution, cell floor(t). In each cell a band of
// the fraction _Range about its middle (edges softened over 0.15 of a cell) pushes its rows
// sideways by _Intensity x (0.5 sin(2 pi (40 _Width v_uv.y + _Evolution)) + 2 n - 1), n the red
// of the noise picture _InputTexNoise at (fract(8 _Width v_uv.y), fract((cell + 0.5) / 256)). The pushed read
// leaves the picture transparent (_MotionTileMode 0), mirrored (1) or repeated (2); the result is
// mixed over the picture by _Opacity.
#property _InputTex texture black
#property _InputTexNoise texture black
#property _Intensity float 0.1
#property _Amount float 2
#property _Range float 0.1
#property _Speed float 1
#property _Phase float 0
#property _MotionTileMode int 0
#property _Width float 1
#property _Opacity float 1
#property _Height float 1
#property _Evolution float 0
#pass 0 blend=off
#include "lib/sampling.glsl"
vec4 tvDamageRead(vec2 uv) {
    if (_MotionTileMode == 1) return texture(_InputTex, 1.0 - abs(1.0 - mod(uv, 2.0)));
    if (_MotionTileMode == 2) return texture(_InputTex, fract(uv));
    return orvikSampleInside(_InputTex, uv);
}
void main() {
    float t = v_uv.y * _Amount / max(_Height, 0.1) - _Evolution;
    float cell = floor(t);
    float f = fract(t);
    float half_ = 0.5 * clamp(_Range, 0.0, 1.0);
    float band = smoothstep(0.5 - half_ - 0.15, 0.5 - half_, f) * (1.0 - smoothstep(0.5 + half_, 0.5 + half_ + 0.15, f));
    float n = texture(_InputTexNoise, vec2(fract(8.0 * _Width * v_uv.y), fract((cell + 0.5) / 256.0))).r;
    float wave = 0.5 * sin(6.28318531 * (40.0 * _Width * v_uv.y + _Evolution));
    float dx = _Intensity * band * (wave + 2.0 * n - 1.0);
    vec4 c = texture(_InputTex, v_uv);
    fragColor = mix(c, tvDamageRead(v_uv + vec2(dx, 0.0)), clamp(_Opacity, 0.0, 1.0));
}
