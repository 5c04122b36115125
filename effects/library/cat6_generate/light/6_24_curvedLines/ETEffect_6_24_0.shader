// Curved lines: _Amount (0 to 30) thin glowing lines bending across the picture, each a sum of two
// waves of its own frequencies, height and drift, moving with the phase _ProgressA. The picture
// space is centred, turned by _Angle, moved by _Position.xy and divided by _Scale * 10. A line's
// glow at the distance d from it is 0.0025 / (d + 0.0025) * exp(-20 d) times _Brightness; the
// light in _Color1 becomes straight colour with coverage, times _Alpha.
#property _InputTex texture black
#property _Color1 color 1 1 1 1
#property _Amount int 10
#property _Position vector 0 0 0 0
#property _Scale float 0.1
#property _Brightness float 1.0
#property _Alpha float 1.0
#property _Angle float 0.0
#property _ProgressA float 0.0
#pass 0 blend=off
#include "lib/fbm.glsl"
#include "light_space.glsl"
void main() {
    vec2 p = orvikLightSpace(v_uv, _Angle, _Position.xy) / max(_Scale * 10.0, 0.01);
    float t = _ProgressA;
    int n = clamp(_Amount, 0, 30);
    float glow = 0.0;
    for (int i = 0; i < 30; ++i) {
        if (i >= n) break;
        float fi = float(i);
        float h1 = orvikLatticeHash(vec3(fi, 7.0, 1.0));
        float h2 = orvikLatticeHash(vec3(fi, 7.0, 2.0));
        float h3 = orvikLatticeHash(vec3(fi, 7.0, 3.0));
        float y = (h1 - 0.5) * 0.8 + 0.25 * sin(p.x * (1.0 + 2.0 * h2) + t * (0.4 + h3) + 6.2831853 * h1) +
                  0.08 * sin(p.x * (4.0 + 3.0 * h3) - t * (0.7 + h2));
        float d = abs(p.y - y);
        glow += 0.0025 / (d + 0.0025) * exp(-20.0 * d);
    }
    fragColor = orvikLightCoverage(_Color1.rgb * glow * _Brightness, _Alpha * _Color1.a);
}
