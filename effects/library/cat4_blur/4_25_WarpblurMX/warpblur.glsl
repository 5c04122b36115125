// The warp blur of category 4 (both versions): the source smeared along a noise displacement.
// Reads the properties the including shader declares: _InputTex, _Parr, _Position1, _Seed,
// _Intensity, _Evolution, _Direction, _Scale1, _Stretch, _SingleAxis, _ScreenSpace, _Octaves and
// _Offs.
#include "lib/fbm.glsl"
//
// Noise domain: the texture coordinate (its x scaled by the aspect ratio when _ScreenSpace is 1,
// so the pattern is round on screen) plus _Position1, divided per axis by _Stretch (0.1 to 10)
// and by _Scale1 (the pattern size, one cell of the coarsest octave being 0.25 x _Scale1), with
// the phase _Evolution + _Seed as third coordinate and the seed _Parr shifting the domain.
// Two fractal sums n1, n2 (_Octaves octaves) give the signed amounts a = 2n - 1 + _Offs, and
// _Direction picks the displacement: 0 horizontal (a1, 0), 1 vertical (0, a1), 2 diagonal
// (a1, a1), 3 radial a1 x (uv - 0.5), 4 free (a1, a2), 5 around the centre a1 x perp(uv - 0.5).
// With _SingleAxis 1 the displacement keeps only its larger component. The colour is the mean of
// 9 reads from the pixel to the pixel + displacement x _Intensity x 0.04 (texture units), reads
// clamped to the picture; _Intensity 0 is the source.
vec4 orvikWarpBlur(vec2 uv) {
    vec2 p = uv;
    if (_ScreenSpace == 1) p.x *= _InputTex_TexelSize.z / _InputTex_TexelSize.w;
    p += _Position1.xy;
    p /= clamp(_Stretch.xy, vec2(0.1), vec2(10.0));
    p /= max(0.25 * _Scale1, 1e-4);
    vec3 q = vec3(p, _Evolution + _Seed) + _Parr.xyz * 13.7 + vec3(_Parr.w * 7.3);
    int oct = clamp(_Octaves, 1, 9);
    float a1 = 2.0 * orvikFbm(q, oct) - 1.0 + _Offs;
    float a2 = 2.0 * orvikFbm(q + vec3(31.4, 47.2, 11.9), oct) - 1.0 + _Offs;
    vec2 c = uv - 0.5;
    vec2 d;
    if (_Direction == 0) d = vec2(a1, 0.0);
    else if (_Direction == 1) d = vec2(0.0, a1);
    else if (_Direction == 2) d = vec2(a1, a1);
    else if (_Direction == 3) d = a1 * c;
    else if (_Direction == 5) d = a1 * vec2(-c.y, c.x);
    else d = vec2(a1, a2);
    if (_SingleAxis == 1) d = abs(d.x) >= abs(d.y) ? vec2(d.x, 0.0) : vec2(0.0, d.y);
    d *= _Intensity * 0.04;
    vec4 sum = vec4(0.0);
    for (int k = 0; k < 9; ++k) sum += texture(_InputTex, clamp(uv + d * (float(k) / 8.0), 0.0, 1.0));
    return sum / 9.0;
}
