// Starry sky. q = the pixel in units of the shorter side of the input (origin at the centre),
// turned by _Angle degrees, moved by _Offset.xy and divided by the cell size 0.025 * _Scale. In
// each of the 3 x 3 cells around q, the cell (i, j) holds a star when its hash
// h = orvikLatticeHash(i, j, floor(_Seed) * 7) exceeds _Highlight; the star sits at the cell
// point (hash 1, hash 2) and has the strength 0.5 + 0.5 * hash 3. Its light at distance d
// (in units of the shorter side) is strength * _Brightness / max(d, 0.0005), at most 1. The
// light of the stars is added to the input's colour (alpha: the larger of the input's and the
// light).
#property _InputTex texture black
#property _Offset vector 0 0 0 0
#property _Scale float 1.0
#property _Brightness float 0.0015
#property _Highlight float 0.97
#property _Seed float 0.0
#property _Angle float 0.0
#pass 0 blend=off
#include "lib/fbm.glsl"
void main() {
    vec4 c = texture(_InputTex, v_uv);
    vec2 size = vec2(textureSize(_InputTex, 0));
    float side = min(size.x, size.y);
    vec2 p = (v_uv - 0.5) * size / side;
    float a = radians(_Angle);
    p = mat2(cos(a), sin(a), -sin(a), cos(a)) * p + _Offset.xy;
    float cell = 0.025 * max(_Scale, 0.01);
    vec2 q = p / cell;
    vec2 base = floor(q);
    float seed = floor(_Seed) * 7.0;
    float light = 0.0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            vec2 id = base + vec2(float(i), float(j));
            float h = orvikLatticeHash(vec3(id, seed));
            if (h <= _Highlight) continue;
            vec2 star = id + vec2(orvikLatticeHash(vec3(id, seed + 1.0)), orvikLatticeHash(vec3(id, seed + 2.0)));
            float strength = 0.5 + 0.5 * orvikLatticeHash(vec3(id, seed + 3.0));
            float d = length(q - star) * cell;
            light += strength * _Brightness / max(d, 0.0005);
        }
    light = min(light, 1.0);
    fragColor = vec4(clamp(c.rgb + light, 0.0, 1.0), max(c.a, light));
}
